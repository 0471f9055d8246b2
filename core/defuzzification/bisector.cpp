#include "defuzzification/bisector.h"

#include <cmath>

namespace brumiax {

namespace {

// The trapezoid of one cell, in degrees times the cell's width.
double areaCelda(float izquierda, float derecha) {
    return (static_cast<double>(izquierda) + derecha) * 0.5;
}

// Between the cell's own grid points, so that the result never leaves them
// (the float grid's steps are not all exactly one width).
double abscisaEnCelda(const float* grados, std::size_t i, double r, float minimo, float intervalo) {
    const double t = fraccionCelda(grados[i], grados[i + 1], r);
    const double y0 = puntoMalla(minimo, intervalo, static_cast<int>(i));
    const double y1 = puntoMalla(minimo, intervalo, static_cast<int>(i + 1));
    return y0 + t * (y1 - y0);
}

}  // namespace

double fraccionCelda(double a, double b, double r) {
    if (!(r > 0.0)) return 0.0;
    // The root of (b - a) t^2 / 2 + a t = r in the form that neither divides
    // by b - a nor cancels when b is close to a.
    const double d = a * a + 2.0 * (b - a) * r;
    const double t = 2.0 * r / (a + std::sqrt(d > 0.0 ? d : 0.0));
    if (!(t >= 0.0)) return 0.0;
    return t > 1.0 ? 1.0 : t;
}

ValorConcreto bisectorEnMalla(const float* grados, std::size_t puntos, float minimo,
                              float intervalo) {
    if (puntos < 2) {
        const bool vacio = puntos == 0 || !(grados[0] > 0.0f);
        return {vacio ? 0.0f : minimo, vacio};
    }
    double total = 0.0;
    for (std::size_t i = 0; i + 1 < puntos; ++i) total += areaCelda(grados[i], grados[i + 1]);
    // Also a degree that is not a number: nothing can be split then.
    if (!(total > 0.0)) return {0.0f, true};
    // The abscissas where the running area reaches just below and just above
    // half, and their middle: the same point, to second order, where the
    // area grows there; the middle of the gap where half ends one set and
    // the next starts further on.
    const double margen = total * kMargenMitad;
    const double metas[2] = {total * 0.5 - margen, total * 0.5 + margen};
    const double ultimo = puntoMalla(minimo, intervalo, static_cast<int>(puntos - 1));
    double x[2] = {ultimo, ultimo};
    bool hallada[2] = {false, false};
    double antes = 0.0;
    for (std::size_t i = 0; i + 1 < puntos && !hallada[1]; ++i) {
        const double celda = areaCelda(grados[i], grados[i + 1]);
        for (int k = 0; k < 2; ++k) {
            if (hallada[k] || antes + celda < metas[k]) continue;
            x[k] = abscisaEnCelda(grados, i, metas[k] - antes, minimo, intervalo);
            hallada[k] = true;
        }
        antes += celda;
    }
    // Only an infinite total leaves the walk short of its targets.
    return {static_cast<float>((x[0] + x[1]) * 0.5), false};
}

}  // namespace brumiax
