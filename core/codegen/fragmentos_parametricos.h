#pragma once
// The exported programs' pieces for the set shapes defined by parameters
// beyond each shape's own code, which its descriptor gives
// (membership/descriptor_forma.h).

#include <string>

namespace brumiax {

// A bound of a set's support as a C float expression: exact, HUGE_VALF for no bound.
std::string limiteSoporte(float limite);

}  // namespace brumiax
