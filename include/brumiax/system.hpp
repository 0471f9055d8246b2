#pragma once
// A fuzzy logic system loaded from a file: describe it, evaluate it, look
// inside one evaluation, save it. Every operation either does what it says
// or throws brumiax::Error with a clear message; bad input never crashes.
//
// Evaluation changes nothing in a System: one System may be evaluated from
// several threads at once, with no lock. Loading and saving are not meant to
// run beside evaluations of the same System.

#include "brumiax/description.hpp"
#include "brumiax/error.hpp"

#include <cstddef>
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

class System {
public:
    // Reads a .dif system, or imports a .fis or .fcl one (by the file's
    // extension, any case). An import that is not exact keeps its notes.
    static System load(const std::string& path);

    System(System&&) noexcept;
    System& operator=(System&&) noexcept;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    ~System();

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
