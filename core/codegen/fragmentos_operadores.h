#pragma once
// The pieces of the exported programs that compute the operators: C statements
// for norms (`z` from `x`, `y`) and implications (`rel` from `x`, `y`), and the
// constructor call that completes a C++ "new" line.

#include "inference/implicacion.h"
#include "inference/norma.h"

#include <string>

namespace brumiax {

std::string codigoC(const Norma& norma);
// "Minimo();", "FamiliaTp(1.000000);" ... with its line end.
std::string codigoCPP(const Norma& norma);

std::string codigoC(const Implicacion& implicacion);
std::string codigoCPP(const Implicacion& implicacion);

}  // namespace brumiax
