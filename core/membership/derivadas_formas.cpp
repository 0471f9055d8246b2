/*
 * Computes a shape's degree at x together with its partial derivative by each parameter. Each
 * public function reads its parameters from p in stored order, writes each derivative to the same
 * index of d and returns the degree. The sigmoid and Gaussian shapes combine the results of two
 * helpers, while the bell, triangle and trapezoid are differentiated directly. No state is kept,
 * and the caller supplies d with room for as many values as p.
 */
#include "membership/derivadas_formas.h"

#include "membership/formas_apoyo.h"

#include <cmath>

namespace brumiax {

using formas::gaussiana;
using formas::sigmoide;

namespace {

// A sigmoid of slope a and crossover c at x, with its derivatives by a and c.
double sigmoideDerivada(double a, double c, double x, double& da, double& dc) {
    const double s = sigmoide(a, c, x);
    // This is the derivative by the exponent a * (x - c); the chain rule multiplies it by x - c
    // for a and by -a for c.
    const double ds = s * (1.0 - s);
    da = ds * (x - c);
    dc = -a * ds;
    return s;
}

// The Gaussian factor of mean c and deviation s, with its derivatives.
double gaussianaDerivada(double s, double c, double x, double& ds, double& dc) {
    const double g = gaussiana(c, s, x);
    const double u = x - c;
    dc = g * u / (s * s);
    ds = g * u * u / (s * s * s);
    return g;
}

}  // namespace

double gradoGaussiano(const double* p, double x, double* d) {
    return gaussianaDerivada(p[0], p[1], x, d[0], d[1]);
}

double gradoCampanaGeneralizada(const double* p, double x, double* d) {
    const double a = p[0], b = p[1], c = p[2];
    const double t = std::fabs((x - c) / a);
    const double u = std::pow(t, 2.0 * b);
    const double g = 1.0 / (1.0 + u);
    d[0] = d[1] = d[2] = 0.0;
    // At x = c the logarithm and the division by x - c are not finite, and an infinite u would
    // give 0 times infinity, so both cases keep the zeros. With a = 2, b = 1, c = 0 and x = 2, u
    // is 1, the degree 0.5 and d is 0.25, 0, 0.25.
    if (t > 0.0 && std::isfinite(u)) {
        const double dgdu = -g * g;
        d[0] = dgdu * (-2.0 * b * u / a);
        d[1] = dgdu * (2.0 * u * std::log(t));
        d[2] = dgdu * (-2.0 * b * u / (x - c));
    }
    return g;
}

double gradoSigmoide(const double* p, double x, double* d) {
    return sigmoideDerivada(p[0], p[1], x, d[0], d[1]);
}

double gradoDiferenciaSigmoides(const double* p, double x, double* d) {
    double a1, c1, a2, c2;
    const double s1 = sigmoideDerivada(p[0], p[1], x, a1, c1);
    const double s2 = sigmoideDerivada(p[2], p[3], x, a2, c2);
    // The degree is |s1 - s2|: its derivative turns with the sign.
    const double signo = s1 >= s2 ? 1.0 : -1.0;
    d[0] = signo * a1;
    d[1] = signo * c1;
    d[2] = -signo * a2;
    d[3] = -signo * c2;
    return std::fabs(s1 - s2);
}

double gradoProductoSigmoides(const double* p, double x, double* d) {
    double a1, c1, a2, c2;
    const double s1 = sigmoideDerivada(p[0], p[1], x, a1, c1);
    const double s2 = sigmoideDerivada(p[2], p[3], x, a2, c2);
    d[0] = a1 * s2;
    d[1] = c1 * s2;
    d[2] = s1 * a2;
    d[3] = s1 * c2;
    return s1 * s2;
}

double gradoGaussianoDoble(const double* p, double x, double* d) {
    d[0] = d[1] = d[2] = d[3] = 0.0;
    double a = 1.0, b = 1.0;
    if (x < p[1]) a = gaussianaDerivada(p[0], p[1], x, d[0], d[1]);
    if (x > p[3]) b = gaussianaDerivada(p[2], p[3], x, d[2], d[3]);
    // Product rule: each side's derivatives are scaled by the other side's factor, which stays 1
    // unless x lies beyond both centres.
    d[0] *= b;
    d[1] *= b;
    d[2] *= a;
    d[3] *= a;
    return a * b;
}

double gradoTriangulo(const double* p, double x, double* d) {
    const double a = p[0], b = p[1], c = p[2];
    d[0] = d[1] = d[2] = 0.0;
    if (x < a || x >= c) return 0.0;
    // When a equals b no x reaches this branch, so w is not 0 here. For (0, 10, 20) at x = 5 the
    // degree is 0.5, and d[0] and d[1] are both -0.05.
    if (x < b) {
        const double w = b - a;
        d[0] = (x - b) / (w * w);
        d[1] = -(x - a) / (w * w);
        return (x - a) / w;
    }
    const double w = c - b;
    if (!(w > 0.0)) return 1.0;
    d[1] = (c - x) / (w * w);
    d[2] = (x - b) / (w * w);
    return (c - x) / w;
}

double gradoTrapecio(const double* p, double x, double* d) {
    const double a = p[0], b = p[1], c = p[2], e = p[3];
    d[0] = d[1] = d[2] = d[3] = 0.0;
    if (x < a || x >= e) return 0.0;
    if (x < b) {
        const double w = b - a;
        d[0] = (x - b) / (w * w);
        d[1] = -(x - a) / (w * w);
        return (x - a) / w;
    }
    // On the flat top no parameter changes the degree, so d stays 0.
    if (x < c) return 1.0;
    const double w = e - c;
    if (!(w > 0.0)) return 1.0;
    d[2] = (e - x) / (w * w);
    d[3] = (x - c) / (w * w);
    return (e - x) / w;
}

}  // namespace brumiax
