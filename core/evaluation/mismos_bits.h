#pragma once
// Whether two floats are the same value to the bit: what a cached table may be
// compared by, where == would take -0 for 0 and never match a NaN.

#include <cstring>

namespace brumiax {

inline bool mismosBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace brumiax
