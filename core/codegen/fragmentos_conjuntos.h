#pragma once
// The pieces of the exported programs that describe membership: for every set
// shape the C statements that set `ux` at `x` and the C++ constructor line,
// and the same for the five fuzzifier shapes.

#include "membership/conjunto_difuso.h"
#include "membership/difusor.h"

#include <string>

namespace brumiax {

// Statements that set `ux` to the set's degree at `x`, ending with the 0.0001
// cut unless the set is sinUmbral().
std::string codigoC(const ConjuntoDifuso& conjunto);
// "    cd=new <Shape>(...);" with the shape's defining points.
std::string codigoCPP(const ConjuntoDifuso& conjunto);

// Statements that set `ux` to the degree of input `indice`'s fuzzifier at `x`,
// reading its current points from the generated table `Difusores`.
std::string codigo_C(const Difusor& difusor, int indice);
// "    dif=new <Shape>(centre, widths...);".
std::string codigo_CPP(const Difusor& difusor);

}  // namespace brumiax
