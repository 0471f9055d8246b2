#pragma once
// The Mackey-Glass series, the standard benchmark of learning from data:
// dx/dt = 0.2 x(t-17) / (1 + x(t-17)^10) - 0.1 x(t), x(0) = 1.2, x(t) = 0 for
// t < 0. Rows for t = 118 ... 1117: inputs x(t-18), x(t-12), x(t-6), x(t),
// output x(t+6); the first 500 train, the last 500 check.
//
// The series is chaotic: an integration error grows some thousandfold by
// t = 1123, so a coarse integration gives a series of its own rather than
// the equation's. Fourth-order Runge-Kutta with a step of 0.001, the delayed
// value interpolated by a cubic at half steps (and taken as 0 up to t = 17,
// where it jumps), agrees with a step of 0.005 to 1e-5 over the whole range.

#include "learning/datos_numericos.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace brumiax::prueba {

inline std::vector<double> serieMackeyGlass(int ultimoT) {
    constexpr int pasosPorUnidad = 1000;
    constexpr double dt = 1.0 / pasosPorUnidad;
    constexpr long pasosRetardo = 17 * pasosPorUnidad;
    const long pasos = static_cast<long>(ultimoT) * pasosPorUnidad;
    std::vector<double> x(static_cast<std::size_t>(pasos) + 1, 0.0);
    x[0] = 1.2;
    const auto en = [&](long j) { return j < 0 ? 0.0 : x[static_cast<std::size_t>(j)]; };
    const auto medio = [&](long j) {
        if (j < 1) return j < 0 ? 0.0 : 0.5 * (en(j) + en(j + 1));
        return (-en(j - 1) + 9 * en(j) + 9 * en(j + 1) - en(j + 2)) / 16;
    };
    const auto derivada = [](double xt, double xr) {
        return 0.2 * xr / (1.0 + std::pow(xr, 10.0)) - 0.1 * xt;
    };
    for (long n = 0; n < pasos; ++n) {
        const long j = n - pasosRetardo;
        // The left limit at the step's end: before t = 0 the history is 0.
        const double r0 = en(j), rm = medio(j), r1 = j + 1 <= 0 ? 0.0 : en(j + 1);
        const double xt = x[static_cast<std::size_t>(n)];
        const double k1 = dt * derivada(xt, r0);
        const double k2 = dt * derivada(xt + 0.5 * k1, rm);
        const double k3 = dt * derivada(xt + 0.5 * k2, rm);
        const double k4 = dt * derivada(xt + k3, r1);
        x[static_cast<std::size_t>(n) + 1] = xt + (k1 + 2 * k2 + 2 * k3 + k4) / 6;
    }
    std::vector<double> muestras;
    for (long t = 0; t <= ultimoT; ++t)
        muestras.push_back(x[static_cast<std::size_t>(t * pasosPorUnidad)]);
    return muestras;
}

// Rows `desde` .. `desde + filas - 1` of the 1000 (0-based).
inline DatosNumericos datosMackeyGlass(int desde, int filas) {
    const std::vector<double> x = serieMackeyGlass(1123);
    DatosNumericos d;
    d.columnas = 5;
    for (int r = desde; r < desde + filas; ++r) {
        const std::size_t t = static_cast<std::size_t>(118 + r);
        for (std::size_t lag : {t - 18, t - 12, t - 6, t, t + 6}) d.valores.push_back(x[lag]);
        d.lineas.push_back(r + 1);
    }
    return d;
}

}  // namespace brumiax::prueba
