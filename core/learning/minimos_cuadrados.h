#pragma once
// The conclusions of a Sugeno network that best fit the data in the least
// squares sense, the premises held fixed: the forward half of hybrid
// learning, and how an initial system from data gets its conclusions.

#include <vector>

namespace brumiax {

class RedSugeno;

// The most unknowns of one output's least squares problem: the rows needed.
int numeroIncognitas(const RedSugeno& red);

// `disparo` holds every row's firing degrees rule after rule; `x` the rows'
// clamped inputs, `t` their targets, output after output. An output no rule
// of which fires on any row keeps its conclusions.
void conclusionesPorMinimosCuadrados(RedSugeno& red, const std::vector<double>& disparo,
                                     const std::vector<double>& x, const std::vector<double>& t,
                                     int filas);

}  // namespace brumiax
