/*
 * Checks the membership sets: degrees at chosen points, coinciding breakpoints, type names and
 * key-point counts, editing, rescaling and the value of centroAltura. Most tests are tables whose
 * rows hold a shape, its breakpoints and the expected result; a loop builds each set through
 * crearConjunto and compares. Tests that change a set with nuevoPuntoClave or ajustar construct
 * the concrete class instead, because they read its accessors back afterwards.
 */
#include "membership/conjunto_difuso.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace brumiax;

namespace {

// The shared pointer lets many rows use one set. That is sound because the loop only evaluates the
// sets and never alters them.
struct CasoPertenencia {
    const char* descripcion;
    std::shared_ptr<ConjuntoDifuso> conjunto;
    float x;
    float esperado;
};

// Only the data pointer is handed on, so the length is lost: the caller must give as many values
// as the shape reads. The vector dies on return while the set is used later, so the tests rely on
// the set not keeping the pointer.
std::shared_ptr<ConjuntoDifuso> forma(int id, std::vector<float> v) {
    return crearConjunto(id, "s", v.data());
}

}  // namespace

TEST(ConjuntoDifuso, MembershipAtBreakpointsAndCurves) {
    const auto tri = forma(kConjuntoTriangulo, {0, 1, 2});
    // The curve rises from 0 to 2 in two parabolic halves: at 0.5 the degree is 2 * (0.5/2)^2 =
    // 0.125, at 1.5 it is 1 - 2 * (0.5/2)^2 = 0.875.
    const auto s = forma(kConjuntoS, {0, 2, 2});
    // The first value is only the left end of the range; the fall runs from 0 to 2. Left of -5 the
    // degree is still 1, which the row at -10 checks.
    const auto z = forma(kConjuntoZ, {-5, 0, 2});
    const auto bell = forma(kConjuntoCampana, {0, 1, 2});
    const auto single = forma(kConjuntoSinglenton, {1, 3});
    const auto gamma = forma(kConjuntoGamma, {0, 1, 2});
    const auto ele = forma(kConjuntoL, {0, 1, 2});
    const auto pi = forma(kConjuntoPi, {0, 1, 2, 4});
    const auto pibell = forma(kConjuntoPiCampana, {0, 2, 3, 5});
    // One row sits near an end on purpose: at 1.99995 the straight line would give 0.00005, yet 0
    // is expected, so a degree that small must be flattened to zero. The sloped pi row gives (4 -
    // 3) / (4 - 2) = 0.5.
    const std::vector<CasoPertenencia> casos = {
        {"triangle at min", tri, 0.0f, 0.0f},
        {"triangle rising", tri, 0.5f, 0.5f},
        {"triangle peak", tri, 1.0f, 1.0f},
        {"triangle falling", tri, 1.5f, 0.5f},
        {"triangle at max", tri, 2.0f, 0.0f},
        {"triangle below floor", tri, 1.99995f, 0.0f},
        {"S quarter", s, 0.5f, 0.125f},
        {"S middle", s, 1.0f, 0.5f},
        {"S three quarters", s, 1.5f, 0.875f},
        {"S beyond max", s, 10.0f, 1.0f},
        {"Z quarter", z, 0.5f, 0.875f},
        {"Z middle", z, 1.0f, 0.5f},
        {"Z three quarters", z, 1.5f, 0.125f},
        {"Z left of min", z, -10.0f, 1.0f},
        {"bell peak", bell, 1.0f, 1.0f},
        {"bell left half", bell, 0.5f, 0.5f},
        {"bell right half", bell, 1.5f, 0.5f},
        {"bell ends", bell, 0.0f, 0.0f},
        {"bell right end", bell, 2.0f, 0.0f},
        {"singleton left end included", single, 1.0f, 1.0f},
        {"singleton inside", single, 2.9f, 1.0f},
        {"singleton right end excluded", single, 3.0f, 0.0f},
        {"gamma beyond max", gamma, 5.0f, 1.0f},
        {"gamma at shoulder", gamma, 1.0f, 1.0f},
        {"L left of min", ele, -3.0f, 1.0f},
        {"L falling", ele, 1.5f, 0.5f},
        {"pi plateau", pi, 1.5f, 1.0f},
        {"pi falling", pi, 3.0f, 0.5f},
        {"pi-bell plateau start", pibell, 2.0f, 1.0f},
        {"pi-bell left middle", pibell, 1.0f, 0.5f},
        {"pi-bell right middle", pibell, 4.0f, 0.5f},
    };
    // The comparison allows a few units in the last place, which around an expected 0 leaves
    // practically no slack.
    for (const auto& c : casos)
        EXPECT_FLOAT_EQ(c.conjunto->pertenencia(c.x), c.esperado) << c.descripcion;
}

TEST(ConjuntoDifuso, APeakAtAnEndOfTheSupportKeepsItsFullDegree) {
    // A breakpoint belongs to the piece on its right, and x >= Maximo is 0;
    // a peak that is also the right end is the one exception, so that a rule
    // over [4 6 6] fires at the top of its range. Next to the peak the shape
    // is as it always was.
    const struct {
        const char* descripcion;
        int id;
        std::vector<float> valores;
        float x;
        float esperado;
    } casos[] = {
        {"triangle, peak at the right end", kConjuntoTriangulo, {0, 1, 1}, 1.0f, 1.0f},
        {"triangle, just left of it", kConjuntoTriangulo, {0, 1, 1}, 0.5f, 0.5f},
        {"triangle, right of it", kConjuntoTriangulo, {0, 1, 1}, 1.5f, 0.0f},
        {"triangle, peak at the left end", kConjuntoTriangulo, {1, 1, 2}, 1.0f, 1.0f},
        {"triangle of zero width", kConjuntoTriangulo, {3, 3, 3}, 3.0f, 1.0f},
        {"triangle of zero width, beside it", kConjuntoTriangulo, {3, 3, 3}, 3.0001f, 0.0f},
        {"L whose fall has no width", kConjuntoL, {-1, 2, 2}, 2.0f, 1.0f},
        {"Z whose fall has no width", kConjuntoZ, {-1, 2, 2}, 2.0f, 1.0f},
        {"bell, peak at the right end", kConjuntoCampana, {0, 2, 2}, 2.0f, 1.0f},
        {"pi, plateau to the right end", kConjuntoPi, {0, 1, 2, 2}, 2.0f, 1.0f},
        {"pi, inside that plateau", kConjuntoPi, {0, 1, 2, 2}, 1.5f, 1.0f},
        {"pi-bell, plateau to the right end", kConjuntoPiCampana, {0, 1, 2, 2}, 2.0f, 1.0f},
        {"singleton of zero width", kConjuntoSinglenton, {5, 5}, 5.0f, 1.0f},
    };
    // Exact equality works here because the expected degrees are 0, 0.5 and 1, which float holds
    // exactly.
    for (const auto& c : casos)
        EXPECT_EQ(forma(c.id, c.valores)->pertenencia(c.x), c.esperado) << c.descripcion;
}

// Identifiers are written as plain numbers, not as the constants, so renumbering a constant cannot
// pass unnoticed. L, Gamma, Z and S count two key points although three values describe them: one
// end of the range is not a key point.
TEST(ConjuntoDifuso, TypeNamesIdentifiersAndKeyPointCounts) {
    const struct {
        int id;
        const char* tipo;
        int puntos;
    } tabla[] = {{0, "L - Type", 2},     {1, "Triangle", 3}, {2, "Pi - Type", 4},
                 {3, "Gamma - Type", 2}, {4, "Z - Type", 2}, {5, "Bell", 3},
                 {6, "Pi-Bell", 4},      {7, "S - Type", 2}, {8, "Singleton", 2}};
    // Four values are enough for the longest of these shapes, the pi ones; the shorter shapes use
    // the leading values.
    const float v[4] = {0, 1, 2, 3};
    for (const auto& t : tabla) {
        auto c = crearConjunto(t.id, "Label", v);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->identificador(), t.id);
        EXPECT_EQ(c->tipo(), t.tipo);
        EXPECT_EQ(c->numeroPuntosClaves(), t.puntos);
        EXPECT_EQ(c->nombre(), "Label");
    }
    // An identifier outside the table gives null, not a default shape, so callers have to check
    // the result.
    EXPECT_EQ(crearConjunto(9, "x", v), nullptr);
    EXPECT_EQ(crearConjunto(-1, "x", v), nullptr);
}

// Index 0 is the first key point, not the first constructor value. For L it is primerCorte:
// setting it to -0.7 leaves minimo at -1, and p[1] is the right end, 0.
TEST(ConjuntoDifuso, KeyPointsFollowTheShapeTableOrder) {
    float p[4];
    ConjuntoL ele("a", -1, -0.5f, 0);
    ele.nuevoPuntoClave(0, -0.7f);
    ele.puntosClaves(p);
    EXPECT_FLOAT_EQ(ele.primerCorte(), -0.7f);
    EXPECT_FLOAT_EQ(ele.minimo(), -1.0f);
    EXPECT_FLOAT_EQ(p[1], 0.0f);

    ConjuntoZ z("z", -1, -0.5f, 0);
    z.nuevoPuntoClave(0, -0.2f);
    EXPECT_FLOAT_EQ(z.primerCorte(), -0.2f);
    EXPECT_FLOAT_EQ(z.minimo(), -1.0f);

    ConjuntoPi pi("p", 0, 1, 2, 3);
    // Indices 4 and -1 fall just outside the four valid ones; both calls must leave the shape as
    // it was.
    pi.nuevoPuntoClave(4, 9.0f);
    pi.nuevoPuntoClave(-1, 9.0f);
    pi.puntosClaves(p);
    EXPECT_EQ((std::vector<float>(p, p + 4)), (std::vector<float>{0, 1, 2, 3}));

    ConjuntoSinglenton s("s", 2.0f, 1.0f);
    // For the singleton, index 0 is the left end. Moving it does not derive pico and delta again:
    // they keep the 2 and 1 given to the constructor.
    s.nuevoPuntoClave(0, 0.0f);
    EXPECT_FLOAT_EQ(s.minimo(), 0.0f);
    EXPECT_FLOAT_EQ(s.pico(), 2.0f);
    EXPECT_FLOAT_EQ(s.delta(), 1.0f);
}

// Each breakpoint keeps its relative place in the frame. For the triangle, 0 lies halfway through
// [-1, 1], so it lands at 5 in [0, 10]; for L, -0.5 lies a quarter of the way and lands at 2.5.
// The singleton takes the new ends whole: [2, 4] gives peak 3 and width 2.
TEST(ConjuntoDifuso, AjustarMapsTheFrameLinearly) {
    ConjuntoTriangulo tri("t", -1, 0, 1);
    tri.ajustar(0, 10);
    EXPECT_FLOAT_EQ(tri.minimo(), 0.0f);
    EXPECT_FLOAT_EQ(tri.primerCorte(), 5.0f);
    EXPECT_FLOAT_EQ(tri.maximo(), 10.0f);

    ConjuntoL ele("l", -1, -0.5f, 1);
    ele.ajustar(0, 10);
    EXPECT_FLOAT_EQ(ele.primerCorte(), 2.5f);

    ConjuntoPi pi("p", 0, 1, 3, 4);
    pi.ajustar(0, 8);
    EXPECT_FLOAT_EQ(pi.primerCorte(), 2.0f);
    EXPECT_FLOAT_EQ(pi.segundoCorte(), 6.0f);

    ConjuntoSinglenton s("s", 0, 1);
    s.ajustar(2, 4);
    EXPECT_FLOAT_EQ(s.pico(), 3.0f);
    EXPECT_FLOAT_EQ(s.delta(), 2.0f);
}

// With no old width there is no ratio to keep, and dividing by it would give NaN. The breakpoints
// are spaced evenly instead: one at 4/2 = 2 for the triangle, two at 1 and 2 for the pi-bell.
TEST(ConjuntoDifuso, AjustarOnAZeroWidthFrameSpreadsTheBreakpoints) {
    ConjuntoTriangulo tri("t", 1, 1, 1);
    tri.ajustar(0, 4);
    EXPECT_FLOAT_EQ(tri.primerCorte(), 2.0f);
    ConjuntoPiCampana pb("p", 1, 1, 1, 1);
    pb.ajustar(0, 3);
    EXPECT_FLOAT_EQ(pb.primerCorte(), 1.0f);
    EXPECT_FLOAT_EQ(pb.segundoCorte(), 2.0f);
    // These bounds also catch NaN, since any comparison with it is false.
    for (float x : {-1.0f, 0.0f, 0.5f, 1.5f, 2.5f, 3.0f}) {
        EXPECT_GE(tri.pertenencia(x), 0.0f);
        EXPECT_LE(pb.pertenencia(x), 1.0f);
    }
}

// The expected value is the middle of the stretch where the degree is 1. L over {0, 2, 4} is full
// from 0 to 2, giving 1; Gamma is full from 2 to 4, giving 3; a triangle gives its peak, even off
// centre.
TEST(ConjuntoDifuso, CentroAltura) {
    const struct {
        int id;
        std::vector<float> v;
        float centro;
    } tabla[] = {
        {kConjuntoL, {0, 2, 4}, 1.0f},
        {kConjuntoTriangulo, {0, 3, 4}, 3.0f},
        {kConjuntoPi, {0, 1, 3, 4}, 2.0f},
        {kConjuntoGamma, {0, 2, 4}, 3.0f},
        {kConjuntoZ, {0, 2, 4}, 1.0f},
        {kConjuntoCampana, {0, 3, 4}, 3.0f},
        {kConjuntoPiCampana, {0, 1, 2, 3}, 1.5f},
        {kConjuntoS, {0, 2, 4}, 3.0f},
        {kConjuntoSinglenton, {1, 3}, 2.0f},
    };
    for (const auto& t : tabla)
        EXPECT_FLOAT_EQ(crearConjunto(t.id, "c", t.v.data())->centroAltura(), t.centro) << t.id;
}
