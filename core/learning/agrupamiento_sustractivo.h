#pragma once
// Subtractive clustering (Chiu, 1994), as MATLAB's subclust runs it: every
// row is a candidate centre with a potential that falls with the distance to
// the other rows; the row of highest potential becomes a centre, the
// potential near it is subtracted, and so on while the highest left is worth
// a centre (above half the first's; below 0.15 of it, never; between, only
// when far enough from the centres found).

#include "learning/datos_numericos.h"

#include <vector>

namespace brumiax {

// The centres in the data's units. Distances are taken after each column is
// mapped from [minimos, maximos] onto [0, 1]; `radio` is the radius of
// influence in those units.
std::vector<std::vector<double>> centrosSustractivos(const DatosNumericos& datos,
                                                     const std::vector<double>& minimos,
                                                     const std::vector<double>& maximos,
                                                     double radio);

}  // namespace brumiax
