// The bisector's reduction of sampled conclusions, against areas worked out
// by hand.

#include "defuzzification/bisector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace brumiax;

namespace {

using Vertices = std::vector<std::pair<double, double>>;

// The degrees at the points of the grid minimo + i * intervalo of a curve
// that runs straight between its vertices and is 0 outside them.
std::vector<float> muestras(const Vertices& v, float minimo, float intervalo, int puntos) {
    std::vector<float> g;
    for (int i = 0; i < puntos; ++i) {
        const double x = puntoMalla(minimo, intervalo, i);
        double grado = 0.0;
        for (std::size_t k = 0; k + 1 < v.size(); ++k)
            if (v[k].first <= x && x <= v[k + 1].first) {
                const double t = (x - v[k].first) / (v[k + 1].first - v[k].first);
                grado = v[k].second + t * (v[k + 1].second - v[k].second);
                break;
            }
        g.push_back(static_cast<float>(grado));
    }
    return g;
}

}  // namespace

TEST(Bisector, SplitsTheAreaOfPiecewiseLinearConclusionsExactly) {
    const double raiz2 = std::sqrt(2.0);
    const struct {
        const char* nombre;
        Vertices vertices;
        double esperado;  // worked out from the shape's areas
    } casos[] = {
        {"symmetric triangle", {{2, 0}, {5, 1}, {8, 0}}, 5.0},
        // Area 5; right of b the area is (10 - b)^2 / 10.
        {"falling ramp over the range", {{0, 1}, {10, 0}}, 10.0 - std::sqrt(50.0)},
        // Area 5; right of b, beyond the peak, it is (10 - b)^2 / 16.
        {"asymmetric triangle", {{0, 0}, {2, 1}, {10, 0}}, 10.0 - std::sqrt(40.0)},
        // 1 + 4 + 2: half is reached 2.5 into the plateau.
        {"trapezoid", {{0, 0}, {2, 1}, {6, 1}, {10, 0}}, 4.5},
        // The asymmetric triangle clipped at 0.5, as the minimum implication
        // concludes it: 0.25 + 2.5 + 1.
        {"clipped triangle", {{0, 0}, {1, 0.5}, {6, 0.5}, {10, 0}}, 4.25},
        // Equal areas: every abscissa in the gap splits them; its middle.
        {"two sets, the half in the gap", {{0, 0}, {1, 1}, {2, 0}, {6, 0}, {7, 1}, {8, 0}}, 4.0},
        // 1 on the left, 3 on the right: half is 1.5 into the right one.
        {"two sets, the half inside one",
         {{0, 0}, {1, 1}, {2, 0}, {6, 0}, {7, 1}, {9, 1}, {10, 0}},
         7.5},
        // 1 and 0.5: the half falls on the first set's falling side.
        {"two sets of other heights",
         {{0, 0}, {1, 1}, {2, 0}, {4, 0}, {6, 0.25}, {8, 0}},
         2.0 - 1.0 / raiz2},
        {"a single sample inside", {{2, 0}, {3, 0.6}, {4, 0}}, 3.0},
        // The spike's two half cells: only the right one lies in the range.
        {"a single sample at the start", {{0, 1}, {1, 0}}, 1.0 - 1.0 / raiz2},
        {"a single sample at the end", {{9, 0}, {10, 1}}, 9.0 + 1.0 / raiz2},
        {"flat over the range", {{0, 0.4}, {10, 0.4}}, 5.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<float> g = muestras(c.vertices, 0.0f, 1.0f, 11);
        const ValorConcreto v = bisectorEnMalla(g.data(), g.size(), 0.0f, 1.0f);
        EXPECT_FALSE(v.vacio);
        EXPECT_NEAR(v.valor, c.esperado, 1e-6);
        // Lower or higher, the conclusion splits at the same place.
        std::vector<float> bajo(g);
        for (float& x : bajo) x *= 0.3f;
        EXPECT_NEAR(bisectorEnMalla(bajo.data(), bajo.size(), 0.0f, 1.0f).valor, c.esperado, 1e-6);
    }
}

TEST(Bisector, TwoSetsAlmostAlikeSplitInTheGapAndOthersDoNot) {
    // Triangles (0, 1, 2) and (6, 7, 8), the right one `altura` high.
    const struct {
        const char* nombre;
        double altura;
        double esperado, tolerancia;
    } casos[] = {
        // Areas a float rounding apart, as mirrored sets on a float grid make
        // them: still the middle of the gap, not one of its ends.
        {"a ten-millionth apart", 1.0 + 1e-7, 4.0, 1e-3},
        {"a ten-millionth apart the other way", 1.0 - 1e-7, 4.0, 1e-3},
        // A real difference: 1.005 of 2.01 lies 0.005 into the right set,
        // where its area is 1.01 (x - 6)^2 / 2.
        {"one percent apart", 1.01, 6.0 + std::sqrt(0.01 / 1.01), 1e-6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<float> g =
            muestras({{0, 0}, {1, 1}, {2, 0}, {6, 0}, {7, c.altura}, {8, 0}}, 0.0f, 1.0f, 11);
        EXPECT_NEAR(bisectorEnMalla(g.data(), g.size(), 0.0f, 1.0f).valor, c.esperado,
                    c.tolerancia);
    }
}

TEST(Bisector, StaysExactOnAGridOfInexactSteps) {
    // [-1, 1] in steps of 0.1, a float the grid points only approach: a ramp
    // falling from 1 to 0 splits at sqrt(2) from its foot.
    const std::vector<float> g = muestras({{-1, 1}, {1, 0}}, -1.0f, 0.1f, 21);
    const ValorConcreto v = bisectorEnMalla(g.data(), g.size(), -1.0f, 0.1f);
    EXPECT_NEAR(v.valor, 1.0 - std::sqrt(2.0), 1e-6);
    // A triangle of area 0.6 with its peak at -0.6: right of b the area is
    // (0.4 - b)^2 / 2.
    const std::vector<float> t = muestras({{-0.8, 0}, {-0.6, 1}, {0.4, 0}}, -1.0f, 0.1f, 21);
    EXPECT_NEAR(bisectorEnMalla(t.data(), t.size(), -1.0f, 0.1f).valor, 0.4 - std::sqrt(0.6), 1e-6);
}

TEST(Bisector, ConvergesOnCurvesAsTheTrapezoidRuleDoes) {
    // x^2 on [0, 1]: the area up to b is b^3 / 3, half of it at b = 0.5^(1/3).
    const double exacto = std::cbrt(0.5);
    double errorAnterior = 0.0;
    for (int intervalos : {10, 100, 1000}) {
        SCOPED_TRACE(intervalos);
        const float h = 1.0f / static_cast<float>(intervalos);
        std::vector<float> g;
        for (int i = 0; i <= intervalos; ++i) {
            const double x = puntoMalla(0.0f, h, i);
            g.push_back(static_cast<float>(x * x));
        }
        const double error = std::fabs(bisectorEnMalla(g.data(), g.size(), 0.0f, h).valor - exacto);
        // Second order: a tenth of the step, a hundredth of the error, down
        // to where the float degrees and result round.
        EXPECT_LT(error, 0.1 * h * h + 2e-7);
        if (errorAnterior > 1e-5) {
            EXPECT_LT(error, errorAnterior / 50.0);
        }
        errorAnterior = error;
    }
}

TEST(Bisector, NoAreaIsAnEmptyConclusionWorthZero) {
    const float nan = std::nanf("");
    const struct {
        const char* nombre;
        std::vector<float> grados;
        float minimo;
        ValorConcreto esperado;
    } casos[] = {
        {"no degree anywhere", std::vector<float>(11, 0.0f), 2.0f, {0.0f, true}},
        {"no grid point", {}, 2.0f, {0.0f, true}},
        {"a degree that is not a number", {0.0f, nan, 0.5f}, 2.0f, {0.0f, true}},
        {"a lone grid point with no degree", {0.0f}, 2.0f, {0.0f, true}},
        // Nothing to split: the point is its own bisector.
        {"a lone grid point with a degree", {0.7f}, 2.0f, {2.0f, false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ValorConcreto v = bisectorEnMalla(c.grados.data(), c.grados.size(), c.minimo, 0.5f);
        EXPECT_EQ(v.vacio, c.esperado.vacio);
        EXPECT_EQ(v.valor, c.esperado.valor);
    }
}

TEST(Bisector, CellFractionSolvesTheCellsArea) {
    const struct {
        double a, b, r, t;
    } casos[] = {
        {1.0, 1.0, 0.25, 0.25},        // flat: linear in t
        {0.0, 1.0, 0.125, 0.5},        // rising: t^2 / 2
        {1.0, 0.0, 0.375, 0.5},        // falling: t - t^2 / 2
        {0.5, 0.5 + 1e-12, 0.2, 0.4},  // nearly flat, no cancellation
        {1.0, 0.0, 0.5, 1.0},          // the whole cell
        {0.3, 0.8, 0.0, 0.0},          // nothing yet
        {0.3, 0.8, 10.0, 1.0},         // more than the cell holds
        {0.0, 0.0, 0.1, 1.0},          // an empty cell is crossed whole
        {0.2, 0.6, 0.078, 0.3},        // 0.2 t + 0.2 t^2 at t = 0.3
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.r);
        EXPECT_NEAR(fraccionCelda(c.a, c.b, c.r), c.t, 1e-12);
    }
}
