#pragma once
// The names the library takes for shapes, fuzzifiers, norms, implications and
// defuzzifiers: the model's own ("Triangle", "Minimum", "Center of Gravity")
// and the exchange files' ("gaussmf", "min", "centroid"), in any case and
// with or without spaces, hyphens and underscores. Each lookup either finds
// the identifier or throws InvalidArgument listing the names it knows.

#include <string>

namespace brumiax {

int shapeByName(const std::string& name);
// One of the five fuzzifier shapes (their set shape identifiers).
int fuzzifierByName(const std::string& name);
int implicationByName(const std::string& name);

struct NormByName {
    int identifier = -1;
    // The parameter an exchange name fixes for a family ("einstein_product"
    // is Hamacher's at 2); NaN when the name fixes none.
    float parameter = 0.0f;
    bool fixesParameter = false;
};
// `tNorm`: whether the role takes a t-norm (AND, composition) or an s-norm
// (OR, aggregation); `role` names the role in messages.
NormByName normByName(const std::string& name, bool tNorm, const std::string& role);
int defuzzifierByName(const std::string& name);

// "'x'", the form every message quotes a name in.
std::string quoted(const std::string& text);

}  // namespace brumiax
