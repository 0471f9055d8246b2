#pragma once
// The exported programs' pieces for the set shapes defined by parameters.
// The C statements compute each shape's formula in double on the exact float
// parameters, as the engine does, so that the degree rounds to the same float.

#include "membership/conjuntos_parametricos.h"

#include <string>

namespace brumiax {

// Statements that set `ux` to the set's degree at `x`, ending with the 0.0001 cut.
std::string codigoCParametrico(const ConjuntoParametrico& conjunto);
// "    cd=new <Shape>(<parameters>);" with the parameters in stored order.
std::string codigoCPPParametrico(const ConjuntoParametrico& conjunto);

// A bound of a set's support as a C float expression: exact, HUGE_VALF for no bound.
std::string limiteSoporte(float limite);

}  // namespace brumiax
