#pragma once
// The pieces of the exported programs that defuzzify: one complete C function
// per output, and the C++ line that creates the defuzzifier.

#include "defuzzification/concresor.h"

#include <string>

namespace brumiax {

// "float salidaConcreta<k>(float *ent)" for output k = numeroVariable(); the
// union over the rules starts from the engine implication's defecto().
std::string codigoC(const Concresor& concresor);
// "    conc=new <Method>(motor,<k>,Conjuncion);".
std::string codigoCPP(const Concresor& concresor);

}  // namespace brumiax
