#pragma once
// The crisp outputs of one calculation as the calculator and the step-by-step
// viewer show them: each value, and whether no rule fired for it.

#include "defuzzification/bloque_concrecion.h"

#include <cstdint>
#include <memory>
#include <vector>

// Computes every output into `sale`; returns, per output, 1 where no rule
// concluded anything.
inline std::vector<std::uint8_t> calcularConAviso(const brumiax::BloqueConcrecion& concreto,
                                                  const std::vector<float>& entra,
                                                  std::vector<float>& sale) {
    const std::unique_ptr<bool[]> vacias(new bool[sale.size() + 1]());
    concreto.salidaConcreta(entra.data(), sale.data(), vacias.get());
    return std::vector<std::uint8_t>(vacias.get(), vacias.get() + sale.size());
}

inline bool sinRegla(const std::vector<std::uint8_t>& sinReglas, int salida) {
    return salida >= 0 && static_cast<std::size_t>(salida) < sinReglas.size() &&
           sinReglas[static_cast<std::size_t>(salida)] != 0;
}
