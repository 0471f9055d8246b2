#pragma once
// The crisp outputs of one calculation as the calculator and the step-by-step
// viewer show them: each value, and whether no rule fired for it.

#include "defuzzification/bloque_concrecion.h"

#include <QString>
#include <QStringList>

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

// "No rule fired for Output 1, Output 2.", or empty when some rule fired for
// every output: a notice beside the values, which keep their own lines.
inline QString avisoSinReglas(const brumiax::Universo& salidas,
                              const std::vector<std::uint8_t>& sinReglas) {
    QStringList nombres;
    for (int k = 0; k < salidas.numeroVariables(); ++k)
        if (sinRegla(sinReglas, k))
            nombres << QString::fromStdString(salidas.variable(k).nombreVariable());
    if (nombres.isEmpty()) return QString();
    return QStringLiteral("No rule fired for ") + nombres.join(QStringLiteral(", ")) +
           QStringLiteral(".");
}
