#pragma once
// Plain descriptions of a system's parts, copied out of the system: they stay
// valid after the system is gone and changing them changes nothing in it.

#include <string>
#include <vector>

namespace brumiax {

// One fuzzy set (label) of a variable.
struct SetInfo {
    std::string name;
    std::string shape;          // "Triangle", "L - Type", ... "Singleton", "Gaussian", ... "Linear"
    int shapeId = 0;            // 0 to 20, as the .dif file stores it
    std::vector<float> points;  // the shape's key points, in increasing order
    float minimum = 0.0f;       // where the set's support begins
    float maximum = 0.0f;       // and where it ends
    // The parameters of a shape defined by them (identifiers 9 to 20), in the
    // order docs/file-format.md gives; empty for the nine classic shapes.
    std::vector<float> parameters;
    // A linear conclusion (shape 20, "Linear", an output's set only): the
    // conclusion of a first-order rule, z = c1*x1 + ... + cn*xn + k over the
    // crisp inputs. `parameters` holds c1 .. cn, one per input in order, then
    // k; `points` holds k alone, and the support is unbounded. `formula` reads
    // it over the inputs' names, terms of coefficient 0 left out:
    // "2*service - food + 1". Empty for any other set.
    std::string formula;
    // What System::addSet takes to make this set again: `parameters` for a
    // shape defined by them, else the classic shape's support and breakpoints
    // in increasing order ("Triangle": a, b, c; "L - Type": the start of the
    // plateau, its end and the end of the fall; "Singleton": its two ends).
    std::vector<float> definition;
};

// One input or output variable.
struct VariableInfo {
    std::string name;
    float minimum = 0.0f;
    float maximum = 0.0f;
    // The sampling grid: intervals + 1 points from minimum, `step` apart.
    int intervals = 0;
    float step = 0.0f;
    std::vector<SetInfo> sets;
    // Inputs: the fuzzifier's shape ("Singleton", "Triangle", ...); empty for outputs.
    std::string fuzzifier;
    // Inputs: the widths the fuzzifier keeps around each input, in the order
    // System::setFuzzifier takes them, and its evaluation points.
    std::vector<float> fuzzifierWidths;
    int fuzzifierPoints = 0;
    // Outputs: the defuzzification method ("Center of Gravity", ... "Height",
    // "Bisector", "Weighted Sum"); empty for inputs. Only "Height" (the
    // weighted average) and "Weighted Sum" give linear conclusions their value.
    std::string defuzzifier;
    // Outputs: what the output gives when no rule fires: "defuzzifier" (what
    // the method makes of an empty conclusion), "value" (`noRuleValue`),
    // "middle" (of the range) or "nan"; empty for inputs.
    std::string noRuleFires;
    float noRuleValue = 0.0f;
};

// One rule. Positions are 0-based indexes into the variables' sets.
struct RuleInfo {
    std::vector<int> antecedents;  // one set per input
    // One exponent per input applied to its degree: 1 plain, 2 "very",
    // 0.5 "somewhat"; 0 or less leaves the input out of the rule.
    std::vector<float> hedges;
    // One per input: NOT on the condition (1 minus its hedged degree).
    std::vector<bool> negated;
    // Whether the conditions are joined with OR (the system's OR norm)
    // rather than with AND.
    bool disjunction = false;
    // The conditions as an expression when they are not a plain list ("(a is
    // high OR b is NOT low) AND c is ok"), and then every hedge above is 0;
    // empty for a rule of the list form.
    std::string expression;
    std::vector<int> consequents;  // one set per output
    float weight = 1.0f;           // factor in [0, 1] on the antecedent's degree
};

// The inference operators, by name.
struct OperatorsInfo {
    std::string implication;
    std::string composition;  // t-norm of the sup-star composition
    std::string conjunction;  // norm that combines the antecedents (AND)
    std::string aggregation;  // norm that joins the rules' conclusions
    // The norm of OR rules and of OR in rule expressions (the maximum unless
    // the system names another).
    std::string disjunction;
    // Whether membership degrees below 0.0001 count as 0: true for systems
    // made here, false for systems imported from other tools, which compute
    // with every degree.
    bool degreeFloor = true;
};

}  // namespace brumiax
