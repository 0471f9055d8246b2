#pragma once
// The output under the mouse, computed for the very inputs it points at.

#include <vector>

namespace brumiax {
class BloqueConcrecion;
class Universo;
} // namespace brumiax

// Output `salida` for `punto`; the input fuzzifiers are put back where the
// last calculation left them, since reading a plot is no calculation.
float salidaEnPunto(brumiax::BloqueConcrecion& concreto, const brumiax::Universo& entradas,
                    int salida, const std::vector<float>& punto);
