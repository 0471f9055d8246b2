#pragma once
// A fuzzy logic system loaded from a file or made in code: describe it,
// change it, evaluate it, look inside one evaluation, save it. Every
// operation either does what it says or throws brumiax::Error with a clear
// message; bad input never crashes and a refused change changes nothing.
//
// Evaluation changes nothing in a System: one System may be evaluated from
// several threads at once, with no lock. Loading, changing and saving are not
// meant to run beside evaluations of the same System.

#include "brumiax/description.hpp"
#include "brumiax/error.hpp"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace brumiax {

struct EvaluationOptions {
    // Clamp every input to its variable's range first, as the workbench's
    // calculator and `brumiax-cli eval` do.
    bool clamp = true;
    // Worker threads for batches: 1 keeps the work on the calling thread,
    // 0 lets the library choose from the machine and the number of rows.
    int threads = 1;
};

// Whether a rule takes part in an evaluation, and how strongly.
struct RuleFiring {
    // False when an antecedent set does not overlap its input's fuzzifier
    // at these inputs: the rule then concludes nothing.
    bool fires = false;
    // The antecedent's degree at the crisp inputs, with hedges, the AND
    // operator and the rule's weight applied; 0 when the rule does not fire.
    float degree = 0.0f;
};

// The union of all rules' conclusions for one output, sampled on the
// output variable's grid, and the crisp value its defuzzifier gives.
struct AggregatedOutput {
    std::vector<float> points;   // grid points y_0 .. y_N
    std::vector<float> degrees;  // membership of the union at each point
    float crisp = 0.0f;
    // No rule concluded anything for the output: `crisp` is the output's
    // value when no rule fires (see VariableInfo::noRuleFires).
    bool noRuleFired = false;
};

// What System::learnRules does with the patterns.
struct LearningOptions {
    // "table": each pattern becomes the rule of the sets where its values
    // have the highest degree, the more certain of two rules with the same
    // conditions staying (rule learning with fixed universes).
    std::string method = "table";
    // Keep the rules the system has and learn on top of them, instead of
    // starting from an empty rule base.
    bool update = false;
};

// What genfis makes of the data.
struct InitialSystemOptions {
    // Grid partition: sets per input, one count for every input or one per input.
    std::vector<int> sets{2};
    // The grid's shape, by its .fis name ("gbellmf", "gaussmf", "gauss2mf",
    // "trimf", "trapmf", "dsigmf", "psigmf") or its description's name.
    std::string shape = "gbellmf";
    // Conclusions linear in the inputs, or constant.
    bool linear = true;
    // Above 0 (at most 1): subtractive clustering with this radius of
    // influence, a fraction of each column's range, instead of a grid.
    double clusterRadius = 0.0;
};

// How System::tune learns.
struct TuneOptions {
    // "hybrid" (least squares and gradient descent, for Sugeno systems with
    // the product AND and the weighted average or sum), "cobyla" or "isres"
    // (derivative-free, any system).
    std::string method = "hybrid";
    int epochs = 10;     // hybrid
    int budget = 2000;   // cobyla, isres: evaluations at most
    unsigned seed = 1;   // isres
    int folds = 0;       // above 1: k-fold cross-validation first
    bool rules = false;  // also the rules' weights and linear coefficients
};

// Root mean square errors over every row and output; checking is NaN
// without checking data.
struct TuneEpoch {
    int epoch = 0;
    double training = 0.0;
    double checking = std::numeric_limits<double>::quiet_NaN();
};

struct TuneResult {
    std::vector<TuneEpoch> history;
    // The epoch whose system is kept: the least checking error, or training
    // error without checking data.
    int keptEpoch = 0;
    bool stopped = false;
    // Computed by the engine on the system before and after.
    double initialError = 0.0;
    double trainingError = 0.0;
    double checkingError = std::numeric_limits<double>::quiet_NaN();
    double crossValidationError = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> outputErrors;
};

class System {
public:
    // Reads a .dif system, or imports a .fis or .fcl one (by the file's
    // extension, any case). An import that is not exact keeps its notes.
    static System load(const std::string& path);
    // An empty system to build in code: no variables and no rules; the
    // operators of a new system (minimum implication, composition and AND,
    // maximum OR and aggregation) and degrees below 0.0001 counted as 0.
    static System create(const std::string& description = "");
    // The system a .dif file's bytes hold (toBytes), as load reads a file.
    static System fromBytes(const std::string& bytes);

    System(System&&) noexcept;
    System& operator=(System&&) noexcept;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    ~System();

    // An independent copy that computes exactly what this one computes.
    System copy() const;
    // The .dif file's bytes of the system, as save writes them.
    std::string toBytes() const;

    // Writes the system: .fis and .fcl by the extension (refused when the
    // format cannot say the whole system), the .dif format otherwise. The
    // file is replaced atomically; on failure the old one stays.
    void save(const std::string& path) const;

    // ---- description ---------------------------------------------------------
    std::string description() const;
    std::size_t inputCount() const;
    std::size_t outputCount() const;
    std::size_t ruleCount() const;
    std::vector<VariableInfo> inputs() const;
    std::vector<VariableInfo> outputs() const;
    std::vector<RuleInfo> rules() const;
    OperatorsInfo operators() const;
    // What an import of a .fis or .fcl file noted ("line 12: ..."); empty
    // for a .dif file and for an exact import.
    const std::vector<std::string>& importNotes() const;

    // ---- changing the system -----------------------------------------------------
    // Variables are named by their names (an input's or an output's; names are
    // unique among the inputs and among the outputs), sets by their names
    // within their variable. Shapes, fuzzifiers, operators and defuzzifiers
    // are named as the descriptions above name them ("Triangle", "Gaussian",
    // "Minimum", "Center of Gravity") or as .fis and .fcl files do ("gaussmf",
    // "min", "probor", "centroid"), in any case.
    void setDescription(const std::string& text);  // up to 29 characters kept

    // A new variable on [minimum, maximum] with a grid of `intervals`
    // intervals and no sets yet; an input gets the workbench's singleton
    // fuzzifier, an output the centre of gravity. An input added while there
    // are rules takes no part in them; an output cannot be added then.
    void addInput(const std::string& name, float minimum, float maximum, int intervals = 1000);
    void addOutput(const std::string& name, float minimum, float maximum, int intervals = 1000);
    // Removes the variable, its conditions from the rules (a rule left with
    // none goes) or its conclusions.
    void removeVariable(const std::string& variable);
    void renameVariable(const std::string& variable, const std::string& newName);
    // The sets (and an input's fuzzifier) move onto the new range, keeping
    // their places in it, as the variable editors move them.
    void setRange(const std::string& variable, float minimum, float maximum);
    void setIntervals(const std::string& variable, int intervals);
    // What an output gives when no rule fires: "defuzzifier" (the method's
    // reduction of an empty conclusion), "value" (`value`), "middle" (of the
    // range) or "nan".
    void setNoRuleValue(const std::string& output, const std::string& mode, float value = 0.0f);

    // A set of `shape` with `parameters`: a shape defined by parameters takes
    // them in the order SetInfo::parameters gives ("Gaussian": sigma, c;
    // "Linear": one coefficient per input, then the constant), a classic
    // shape its SetInfo::definition. Refused, with the reason, when they make
    // no such shape.
    void addSet(const std::string& variable, const std::string& name, const std::string& shape,
                const std::vector<float>& parameters);
    void changeSet(const std::string& variable, const std::string& set, const std::string& shape,
                   const std::vector<float>& parameters);
    void renameSet(const std::string& variable, const std::string& set, const std::string& newName);
    // Rules that name the set go, as in the rule editors.
    void removeSet(const std::string& variable, const std::string& set);
    // Replaces the variable's sets with an automatic partition of its range
    // into `sets` sets, straight-sided (L, triangles, Gamma) or bell-shaped
    // (Z, bells, S), as the autodefinition commands make them. Rules that
    // named the old sets go.
    void partition(const std::string& variable, int sets, bool curved = false);

    // An input's fuzzifier: "Singleton" (one width), "Triangle" and "Bell"
    // (left and right widths), "Pi - Type" and "Pi-Bell" (the outer and the
    // inner left widths, the inner and outer right ones). No widths take the
    // editors' defaults for the range; `points` 0 the shape's default.
    void setFuzzifier(const std::string& input, const std::string& shape,
                      const std::vector<float>& widths = {}, int points = 0);
    void setDefuzzifier(const std::string& output, const std::string& method);

    // The operators. A family of norms takes its parameter; NaN gives the
    // family's usual one (or the one an exchange name means: "einstein_product").
    static constexpr float kUsualParameter = std::numeric_limits<float>::quiet_NaN();
    void setImplication(const std::string& name);
    void setComposition(const std::string& name, float parameter = kUsualParameter);
    void setConjunction(const std::string& name, float parameter = kUsualParameter);  // AND
    void setDisjunction(const std::string& name, float parameter = kUsualParameter);  // OR
    void setAggregation(const std::string& name, float parameter = kUsualParameter);
    // False: degrees count down to 1e-6, as systems from other tools compute.
    void setDegreeFloor(bool floor);

    // A rule from text: "if service is poor or food is rancid then tip is
    // cheap with 0.5". The condition is what the rule editor reads: conditions
    // "input is [not] [very|somewhat] set" joined by AND and OR with
    // parentheses, NOT before any part; the conclusion "output is set" for
    // every output, joined by AND or commas; "with w" the weight in [0, 1].
    // Words in any case. Returns the rule's position.
    std::size_t addRule(const std::string& text);
    // A rule by positions, as rules() describes it (antecedents, hedges,
    // negated, disjunction or expression, consequents, weight).
    std::size_t addRule(const RuleInfo& rule);
    void setRule(std::size_t position, const std::string& text);
    void setRule(std::size_t position, const RuleInfo& rule);
    void removeRule(std::size_t position);
    void clearRules();

    // Learns the rule base from patterns: `rows` rows of inputCount() values
    // in `inputs`, and of outputCount() values in `outputs`. Values are clamped
    // to the variables' ranges. Returns the number of rules.
    std::size_t learnRules(const float* inputs, const float* outputs, std::size_t rows,
                           const LearningOptions& options = {});

    // A first Sugeno system from data (`rows` rows of `inputCount` inputs
    // and `outputCount` outputs), its conclusions fitted by least squares.
    static System genfis(const double* inputs, const double* outputs, std::size_t rows,
                         std::size_t inputCount, std::size_t outputCount,
                         const InitialSystemOptions& options = {});
    // Learns the system's parameters from the data (checking data optional:
    // null with 0 rows). `progress`, called after every epoch, stops the
    // learning by returning false; the best system so far is kept. Throws
    // InvalidArgument, the system unchanged, when the system or the data do
    // not suit the method.
    TuneResult tune(const double* inputs, const double* outputs, std::size_t rows,
                    const double* checkInputs, const double* checkOutputs, std::size_t checkRows,
                    const TuneOptions& options = {},
                    const std::function<bool(const TuneEpoch&)>& progress = {});

    // What keeps the system from being evaluated or saved, one line each
    // ("the system has no rule", "output 'tip' has no sets"); empty when
    // nothing does. Evaluation and saving refuse such a system with them.
    std::vector<std::string> problems() const;
    // Throws InvalidArgument with every problem when there is one.
    void validate() const;

    // ---- evaluation -----------------------------------------------------------
    // One vector of inputCount() values; returns outputCount() values.
    std::vector<float> evaluate(const std::vector<float>& inputs,
                                const EvaluationOptions& options = {}) const;
    // `rows` vectors stored row after row (rows × inputCount() floats) into
    // rows × outputCount() floats. The two arrays must not overlap.
    void evaluateBatch(const float* inputs, std::size_t rows, float* outputs,
                       const EvaluationOptions& options = {}) const;
    // The same on a vector of rows × inputCount() values.
    std::vector<float> evaluateBatch(const std::vector<float>& inputs,
                                     const EvaluationOptions& options = {}) const;
    // Per output, whether no rule concluded anything for it at these inputs.
    std::vector<bool> noRuleFired(const std::vector<float>& inputs,
                                  const EvaluationOptions& options = {}) const;

    // ---- one evaluation step by step --------------------------------------------
    // One entry per rule, in rule order.
    std::vector<RuleFiring> ruleFirings(const std::vector<float>& inputs,
                                        const EvaluationOptions& options = {}) const;
    AggregatedOutput aggregatedOutput(std::size_t output, const std::vector<float>& inputs,
                                      const EvaluationOptions& options = {}) const;

private:
    struct Impl;
    explicit System(std::unique_ptr<Impl> impl);
    Impl& impl() const;
    std::unique_ptr<Impl> impl_;
};

}  // namespace brumiax
