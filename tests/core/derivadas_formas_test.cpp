/*
 * Compares, for a set of shapes and points, the degree and parameter derivatives that
 * gradoDerivable gives in one call with independent values. The degree is held against the
 * descriptor's own formula where there is one, and each derivative against a numerical slope.
 */
#include "membership/conjuntos_parametricos.h"
#include "membership/descriptor_forma.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace brumiax;

// The learning's degree is the shape's own formula, and its derivatives are
// the formula's: checked against the descriptor's degree and against central
// differences, at points off every kink.
TEST(DerivadasFormas, DegreesAreTheShapesAndDerivativesMatchDifferences) {
    struct Caso {
        int forma;
        std::vector<double> p;
    };
    const Caso casos[] = {
        {kConjuntoGaussiano, {1.3, 4.0}},
        {kConjuntoCampanaGeneralizada, {2.0, 3.0, 5.0}},
        {kConjuntoCampanaGeneralizada, {-1.5, 1.2, 4.0}},
        {kConjuntoSigmoide, {-2.0, 5.0}},
        {kConjuntoDiferenciaSigmoides, {3.0, 3.0, 2.0, 7.0}},
        {kConjuntoProductoSigmoides, {2.0, 3.0, -2.5, 7.0}},
        {kConjuntoGaussianoDoble, {1.0, 3.5, 1.7, 6.5}},
        {kConjuntoTriangulo, {1.0, 4.0, 8.5}},
        {kConjuntoPi, {0.5, 3.0, 6.0, 9.5}},
    };
    const double puntos[] = {0.3, 1.7, 2.9, 3.7, 4.6, 5.5, 6.1, 7.3, 8.8, 9.9};
    for (const Caso& c : casos) {
        const DescriptorForma* d = descriptorForma(c.forma);
        ASSERT_TRUE(d && d->gradoDerivable) << c.forma;
        // gradoDerivable writes derivatives on every call. `nada` takes those of the shifted
        // evaluations, so that `der` keeps the ones under test.
        std::vector<double> der(c.p.size()), nada(c.p.size());
        for (double x : puntos) {
            const double g = d->gradoDerivable(c.p.data(), x, der.data());
            // The triangle and the pi shape have no formulas, so only their derivatives are
            // checked. The formula takes float parameters, hence a tolerance instead of equality.
            if (d->formulas) {
                const std::vector<float> pf(c.p.begin(), c.p.end());
                EXPECT_NEAR(g, d->formulas->grado(pf, x), 1e-6) << d->tipo << " at " << x;
            }
            for (std::size_t k = 0; k < c.p.size(); ++k) {
                // One parameter is shifted both ways while the others stay, and the difference is
                // divided by 2h.
                const double h = 1e-6;
                std::vector<double> mas = c.p, menos = c.p;
                mas[k] += h;
                menos[k] -= h;
                const double numerica = (d->gradoDerivable(mas.data(), x, nada.data()) -
                                         d->gradoDerivable(menos.data(), x, nada.data())) /
                                        (2 * h);
                // The tolerance is absolute near zero and grows with the slope: a derivative of 3
                // may differ by 4e-5.
                EXPECT_NEAR(der[k], numerica, 1e-5 * (1 + std::fabs(numerica)))
                    << d->tipo << " parameter " << k << " at " << x;
            }
        }
    }
}
