/*
 * Tests the fuzzy sets that are defined by a list of parameters: their degrees, support, key
 * points, rescaling, cloning and validation. Most tests build a set from a Forma through crear and
 * read its parameters back through comoParametrico. The list in formas feeds the checks that must
 * hold for whatever shape is given, while exact values are checked on hand-picked cases. A
 * recurring rule is the floor of 0.0001, below which a degree counts as 0; it decides where a
 * support ends and how wide some tolerances are.
 */
#include "document/edicion_variables.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brumiax {
namespace {

// A shape identifier with its parameters in stored order, the form in which the factory and the
// validation take them.
struct Forma {
    int id;
    std::vector<float> parametros;
};

// One of each shape, with parameters as a FIS file would give them.
const std::vector<Forma>& formas() {
    // The static list is built on the first call and shared by reference afterwards. Some shapes
    // appear twice because a sign or an order changes their behaviour: sigmoids that rise or fall,
    // concave sets open to either side, and a double Gaussian whose first centre, 5, lies beyond
    // its second, 4.
    static const std::vector<Forma> f = {
        {kConjuntoGaussiano, {1.5f, 2.0f}},
        {kConjuntoCampanaGeneralizada, {2.0f, 4.0f, 6.0f}},
        {kConjuntoSigmoide, {2.0f, 4.0f}},
        {kConjuntoSigmoide, {-0.5f, 1.0f}},
        {kConjuntoDiferenciaSigmoides, {5.0f, 2.0f, 5.0f, 7.0f}},
        {kConjuntoDiferenciaSigmoides, {5.0f, 2.0f, -5.0f, 7.0f}},
        {kConjuntoProductoSigmoides, {2.0f, 3.0f, -5.0f, 8.0f}},
        {kConjuntoGaussianoDoble, {1.0f, 3.0f, 2.0f, 4.0f}},
        {kConjuntoGaussianoDoble, {1.0f, 5.0f, 2.0f, 4.0f}},
        {kConjuntoCoseno, {0.0f, 2.0f}},
        {kConjuntoConcavo, {0.0f, 1.0f}},
        {kConjuntoConcavo, {1.0f, 0.0f}},
        {kConjuntoPico, {0.0f, 10.0f}},
        {kConjuntoRectangulo, {1.0f, 2.0f}},
        {kConjuntoListaPuntos, {0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 0.5f}},
        {kConjuntoListaPuntos, {-1.0f, 0.0f, 0.0f, 1.0f, 3.0f, 0.0f}},
    };
    return f;
}

// Returns null when the parameters are refused, which the test of bad parameters relies on.
std::unique_ptr<ConjuntoDifuso> crear(const Forma& f) {
    return crearConjuntoParametrico(f.id, "s", f.parametros);
}

// The cast to a reference throws std::bad_cast for a set that is not parametric, so a wrong type
// fails the test instead of being read as something else.
const ConjuntoParametrico& comoParametrico(const ConjuntoDifuso& c) {
    return dynamic_cast<const ConjuntoParametrico&>(c);
}

TEST(ConjuntosParametricos, DegreesFollowTheFormulasOfTheirNames) {
    struct Caso {
        Forma forma;
        float x;
        double grado;
    };
    // Expected degrees come from the formulas by hand. The bell {2, 4, 6} at 8 is 1 / (1 + |(8 -
    // 6) / 2|^8) = 0.5, and the point list at 1.5 is halfway between 1 and 0.5, so 0.75. Past its
    // last point the list holds the last degree. The spike cases straddle the floor: exp(-9.3) is
    // about 0.000091 and becomes 0, while exp(-9.2) is about 0.000101 and is kept.
    const Caso casos[] = {
        {{kConjuntoGaussiano, {1.0f, 0.0f}}, 1.0f, std::exp(-0.5)},
        {{kConjuntoCampanaGeneralizada, {2.0f, 4.0f, 6.0f}}, 8.0f, 0.5},
        {{kConjuntoCampanaGeneralizada, {2.0f, 4.0f, 6.0f}}, 6.0f, 1.0},
        {{kConjuntoSigmoide, {2.0f, 4.0f}}, 4.0f, 0.5},
        {{kConjuntoSigmoide, {2.0f, 4.0f}}, 5.0f, 1.0 / (1.0 + std::exp(-2.0))},
        {{kConjuntoDiferenciaSigmoides, {5.0f, 2.0f, 5.0f, 7.0f}},
         2.0f,
         std::fabs(0.5 - 1.0 / (1.0 + std::exp(25.0)))},
        {{kConjuntoProductoSigmoides, {2.0f, 3.0f, -5.0f, 8.0f}},
         3.0f,
         0.5 / (1.0 + std::exp(-25.0))},
        {{kConjuntoGaussianoDoble, {1.0f, 3.0f, 2.0f, 4.0f}}, 3.5f, 1.0},
        {{kConjuntoGaussianoDoble, {1.0f, 3.0f, 2.0f, 4.0f}}, 6.0f, std::exp(-0.5)},
        {{kConjuntoGaussianoDoble, {1.0f, 3.0f, 2.0f, 4.0f}}, 2.0f, std::exp(-0.5)},
        {{kConjuntoCoseno, {0.0f, 2.0f}}, 0.5f, 0.5},
        {{kConjuntoCoseno, {0.0f, 2.0f}}, 1.5f, 0.0},
        {{kConjuntoConcavo, {0.0f, 1.0f}}, 0.0f, 0.5},
        {{kConjuntoConcavo, {0.0f, 1.0f}}, 3.0f, 1.0},
        {{kConjuntoConcavo, {1.0f, 0.0f}}, 1.0f, 0.5},
        {{kConjuntoConcavo, {1.0f, 0.0f}}, -3.0f, 1.0},
        {{kConjuntoPico, {0.0f, 10.0f}}, 1.0f, std::exp(-1.0)},
        {{kConjuntoPico, {0.0f, 10.0f}}, -1.0f, std::exp(-1.0)},
        {{kConjuntoRectangulo, {1.0f, 2.0f}}, 1.0f, 1.0},
        {{kConjuntoRectangulo, {1.0f, 2.0f}}, 2.0f, 1.0},
        {{kConjuntoRectangulo, {1.0f, 2.0f}}, 2.001f, 0.0},
        {{kConjuntoListaPuntos, {0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 0.5f}}, 1.5f, 0.75},
        {{kConjuntoListaPuntos, {0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 0.5f}}, -5.0f, 0.0},
        {{kConjuntoListaPuntos, {0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 0.5f}}, 5.0f, 0.5},
        // Below the floor of 0.0001 a degree is 0.
        {{kConjuntoGaussiano, {1.0f, 0.0f}}, 4.4f, 0.0},
        {{kConjuntoPico, {0.0f, 10.0f}}, 9.3f, 0.0},
        {{kConjuntoPico, {0.0f, 10.0f}}, 9.2f, std::exp(-9.2f)},
    };
    for (const Caso& c : casos) {
        auto s = crear(c.forma);
        ASSERT_TRUE(s) << c.forma.id;
        // The expected value is computed in double and narrowed to float, and EXPECT_FLOAT_EQ then
        // allows a difference of four units in the last place.
        EXPECT_FLOAT_EQ(s->pertenencia(c.x), static_cast<float>(c.grado))
            << s->tipo() << " at " << c.x;
    }
}

TEST(ConjuntosParametricos, TypeNamesAndIdentifiersFollowTheNineClassicShapes) {
    // The names must stand in the order of the identifiers, because the loop finds each one by its
    // distance from kConjuntoGaussiano.
    const char* tipos[] = {
        "Gaussian",        "Generalized Bell",   "Sigmoid",    "Sigmoid Difference",
        "Sigmoid Product", "Two-sided Gaussian", "Cosine",     "Concave",
        "Spike",           "Rectangle",          "Point List", "Linear"};
    for (int id = kConjuntoGaussiano; id < kNumeroIdentificadoresConjunto; ++id) {
        EXPECT_STREQ(tipoConjunto(id), tipos[id - kConjuntoGaussiano]);
        EXPECT_TRUE(esConjuntoParametrico(id));
        EXPECT_EQ(numeroValoresConjunto(id), 0);
    }
    // One identifier outside the parametric group and one past the last must be told apart from
    // the rest, the latter by an empty type name.
    EXPECT_FALSE(esConjuntoParametrico(kConjuntoSinglenton));
    EXPECT_STREQ(tipoConjunto(kNumeroIdentificadoresConjunto), "");
    EXPECT_EQ(crear({kConjuntoGaussiano, {1, 0}})->identificador(), kConjuntoGaussiano);
}

// Every x of nonzero degree lies within [minimo, maximo], and the bounds are
// tight: just inside a finite bound the degree is not 0.
TEST(ConjuntosParametricos, MinimumAndMaximumBoundTheNonzeroSupport) {
    for (const Forma& f : formas()) {
        auto s = crear(f);
        ASSERT_TRUE(s);
        const float mn = s->minimo(), mx = s->maximo();
        ASSERT_LE(mn, mx) << s->tipo();
        // Samples [-40, 40] in steps of 0.01. Multiplying an integer counter keeps rounding errors
        // from building up as they would with a float that is increased each time.
        for (int k = -4000; k <= 4000; ++k) {
            const float x = static_cast<float>(k * 0.01);
            if (s->pertenencia(x) > 0) {
                EXPECT_GE(x, mn) << s->tipo();
                EXPECT_LE(x, mx) << s->tipo();
            }
        }
        // Two sigmoids' difference is bounded by their transitions, not tightly.
        const bool ajustado = f.id != kConjuntoDiferenciaSigmoides;
        // An infinite bound has no point just inside it to test, so it is skipped.
        if (std::isfinite(mn) && ajustado) {
            // The step grows with the bound because floats get sparser. Near 9999, where a concave
            // set ends, neighbouring floats are about 0.001 apart, so a step of that size would
            // hardly leave the bound; the relative step gives about 0.1.
            const float paso = std::max(1e-3f, std::fabs(mn) * 1e-5f);
            EXPECT_GT(s->pertenencia(mn + paso), 0.0f) << s->tipo();
        }
        if (std::isfinite(mx) && ajustado) {
            const float paso = std::max(1e-3f, std::fabs(mx) * 1e-5f);
            EXPECT_GT(s->pertenencia(mx - paso), 0.0f) << s->tipo();
        }
        // The frame must be finite even where the support is not, since ajustar maps the shape by
        // its frame.
        EXPECT_TRUE(std::isfinite(s->marcoMinimo()) && std::isfinite(s->marcoMaximo()));
        EXPECT_LE(s->marcoMinimo(), s->marcoMaximo());
    }
}

TEST(ConjuntosParametricos, ShapesThatStayAboveTheFloorHaveInfiniteBounds) {
    const float inf = std::numeric_limits<float>::infinity();
    auto subida = crear({kConjuntoSigmoide, {2.0f, 4.0f}});
    EXPECT_EQ(subida->maximo(), inf);
    // The support starts where 1 / (1 + exp(-2(x - 4))) equals 0.0001, which gives x = 4 -
    // ln(9999) / 2, about -0.605.
    EXPECT_NEAR(subida->minimo(), 4.0 - std::log(9999.0) / 2.0, 1e-5);
    auto bajada = crear({kConjuntoConcavo, {1.0f, 0.0f}});
    EXPECT_EQ(bajada->minimo(), -inf);
    // To the right of 0 this set's degree is 1 / (1 + x), which falls to the floor of 0.0001 at x
    // = 9999.
    EXPECT_NEAR(bajada->maximo(), 10000.0 - 1.0, 1e-2);
    // One sigmoid rises at 2 and the other falls at 7, so their difference tends to 1 on both
    // sides and the support has no end.
    auto abierta = crear({kConjuntoDiferenciaSigmoides, {5.0f, 2.0f, -5.0f, 7.0f}});
    EXPECT_EQ(abierta->minimo(), -inf);
    EXPECT_EQ(abierta->maximo(), inf);
    auto gauss = crear({kConjuntoGaussiano, {2.0f, 1.0f}});
    EXPECT_NEAR(gauss->maximo(), 1.0 + 2.0 * std::sqrt(-2.0 * std::log(0.0001)), 1e-5);
}

TEST(ConjuntosParametricos, KeyPointsArePositionsAndMoveOneAtATime) {
    auto g = crear({kConjuntoGaussianoDoble, {1.0f, 3.0f, 2.0f, 4.0f}});
    ASSERT_EQ(g->numeroPuntosClaves(), 4);
    // The outer key points lie one sigma away from the centres: 3 - 1 = 2 and 4 + 2 = 6.
    EXPECT_EQ(g->listaPuntosClaves(), (std::vector<float>{2.0f, 3.0f, 4.0f, 6.0f}));
    g->nuevoPuntoClave(1, 3.5f);
    EXPECT_EQ(g->listaPuntosClaves(), (std::vector<float>{2.0f, 3.5f, 4.0f, 6.0f}));
    // Moving the first centre to 3.5 keeps the outer point at 2, so the first sigma becomes 3.5 -
    // 2 = 1.5.
    EXPECT_EQ(comoParametrico(*g).parametros(), (std::vector<float>{1.5f, 3.5f, 2.0f, 4.0f}));
    // Indices 4 and -1 are just outside the four key points and must change nothing.
    g->nuevoPuntoClave(4, 9.0f);
    g->nuevoPuntoClave(-1, 9.0f);
    EXPECT_EQ(g->listaPuntosClaves(), (std::vector<float>{2.0f, 3.5f, 4.0f, 6.0f}));

    // Writing back every key point unchanged keeps parameters that no float
    // sum reproduces.
    auto b = crear({kConjuntoCampanaGeneralizada, {0.1f, 2.5f, 0.3f}});
    const auto antes = comoParametrico(*b).parametros();
    const auto puntos = b->listaPuntosClaves();
    for (int i = 0; i < b->numeroPuntosClaves(); ++i) b->nuevoPuntoClave(i, puntos[i]);
    EXPECT_EQ(comoParametrico(*b).parametros(), antes);

    auto lista = crear({kConjuntoListaPuntos, {0, 0, 1, 1, 2, 0, 3, 0.5f, 4, 0, 5, 1}});
    EXPECT_EQ(lista->numeroPuntosClaves(), 6);
    lista->nuevoPuntoClave(2, 7.0f);  // kept between its neighbours
    // The target 7 lies beyond the next point at 3, so the move stops there and the list stays in
    // order.
    EXPECT_EQ(lista->listaPuntosClaves()[2], 3.0f);

    auto s = crear({kConjuntoSigmoide, {2.0f, 4.0f}});
    // Moving the key point of a sigmoid shifts its transition and leaves the slope at 2.
    s->nuevoPuntoClave(0, 5.0f);
    EXPECT_EQ(comoParametrico(*s).parametros(), (std::vector<float>{2.0f, 5.0f}));
    EXPECT_FLOAT_EQ(s->pertenencia(5.0f), 0.5f);
}

// ajustar maps the frame linearly: the degree at the image of x is the degree at x.
TEST(ConjuntosParametricos, AjustarMapsTheShapeWithItsFrame) {
    for (const Forma& f : formas()) {
        auto s = crear(f);
        // The copy is rescaled and the original stays as it was, to serve as the reference.
        auto t = s->clonar();
        const double m0 = s->marcoMinimo(), M0 = s->marcoMaximo();
        // The new frame starts at 10 and is three times as wide, so a shape that is merely shifted
        // or merely stretched fails.
        const double a = 10.0, b = a + 3.0 * (M0 - m0);
        t->ajustar(static_cast<float>(a), static_cast<float>(b));
        EXPECT_NEAR(t->marcoMinimo(), a, 1e-4) << s->tipo();
        // A frame of zero width cannot be stretched, so such a shape is just moved and the scale
        // is 1.
        const double escala = M0 == m0 ? 1.0 : 3.0;
        // u runs well past both ends of the frame, so the tails are compared too. The added 1.0
        // keeps the sampled span from collapsing when the frame has zero width.
        for (double u = -2.0; u <= 3.0; u += 0.125) {
            const double x = m0 + u * (M0 - m0 + 1.0);
            const double y = a + (x - m0) * escala;
            // The tolerance is twice the floor, because rounding can drop one of two matching
            // degrees near 0.0001 to 0 while the other is kept.
            EXPECT_NEAR(t->pertenencia(static_cast<float>(y)),
                        s->pertenencia(static_cast<float>(x)), 2e-4)
                << s->tipo() << " at " << x;
        }
        EXPECT_NEAR(t->centroAltura(), a + (s->centroAltura() - m0) * escala, 1e-3) << s->tipo();
    }
}

TEST(ConjuntosParametricos, CentreOfHeightIsWhereTheShapeTops) {
    for (const Forma& f : formas()) {
        auto s = crear(f);
        const float c = s->centroAltura();
        float tope = 0;
        // The highest sampled degree stands in for the true top, so the check needs no formula for
        // each shape.
        for (int k = -4000; k <= 4000; ++k) tope = std::max(tope, s->pertenencia(k * 0.01f));
        // Sigmoids top at 0.9999 by their definition of the centre.
        EXPECT_NEAR(s->pertenencia(c), tope, 2e-4f) << s->tipo() << " centre " << c;
    }
    // On a flat top the centre is its middle: (3 + 5) / 2 = 4 here, and 1.5 for the two shapes
    // below.
    EXPECT_FLOAT_EQ(crear({kConjuntoGaussianoDoble, {1.0f, 3.0f, 2.0f, 5.0f}})->centroAltura(),
                    4.0f);
    EXPECT_FLOAT_EQ(crear({kConjuntoRectangulo, {1.0f, 2.0f}})->centroAltura(), 1.5f);
    EXPECT_FLOAT_EQ(crear({kConjuntoListaPuntos, {0, 0, 1, 1, 2, 1, 3, 0}})->centroAltura(), 1.5f);
}

TEST(ConjuntosParametricos, ClonesAreEqualAndIndependent) {
    auto s = crear({kConjuntoGaussiano, {1.0f, 2.0f}});
    s->nombre("Near");
    auto c = s->clonar();
    EXPECT_EQ(c->nombre(), "Near");
    EXPECT_EQ(comoParametrico(*c).parametros(), comoParametrico(*s).parametros());
    EXPECT_EQ(c->minimo(), s->minimo());
    // Editing the clone must not reach the original, whose second parameter stays 2.
    c->nuevoPuntoClave(0, 5.0f);
    EXPECT_EQ(comoParametrico(*s).parametros()[1], 2.0f);
}

TEST(ConjuntosParametricos, ParametersThatMakeNoShapeAreRefusedWithAReason) {
    // The list covers widths that are zero or negative, a wrong number of values, values that are
    // not finite, points out of order or with a degree above 1, and an identifier that is not
    // parametric.
    const Forma malas[] = {
        {kConjuntoGaussiano, {0.0f, 1.0f}},
        {kConjuntoGaussiano, {1.0f}},
        {kConjuntoCampanaGeneralizada, {0.0f, 2.0f, 1.0f}},
        {kConjuntoSigmoide, {std::numeric_limits<float>::quiet_NaN(), 1.0f}},
        {kConjuntoGaussianoDoble, {1.0f, 0.0f, 0.0f, 1.0f}},
        {kConjuntoCoseno, {0.0f, -1.0f}},
        {kConjuntoPico, {0.0f, 0.0f}},
        {kConjuntoRectangulo, {0.0f, std::numeric_limits<float>::infinity()}},
        {kConjuntoListaPuntos, {}},
        {kConjuntoListaPuntos, {0.0f, 0.5f, 1.0f}},
        {kConjuntoListaPuntos, {1.0f, 0.5f, 0.0f, 0.5f}},
        {kConjuntoListaPuntos, {0.0f, 1.5f}},
        {kConjuntoSinglenton, {0.0f, 1.0f}},
    };
    for (const Forma& f : malas) {
        EXPECT_FALSE(problemaParametros(f.id, f.parametros).empty()) << f.id;
        // The factory must agree with the validation: parameters that have a problem yield no set.
        EXPECT_EQ(crear(f), nullptr) << f.id;
    }
    EXPECT_EQ(problemaParametros(kConjuntoGaussiano, {1.0f}),
              "a Gaussian set needs 2 parameters, not 1");
    // The good shapes must pass with an empty message, so a check that refused everything would
    // fail here.
    for (const Forma& f : formas()) EXPECT_EQ(problemaParametros(f.id, f.parametros), "");
}

TEST(ConjuntosParametricos, ParameterNamesFollowTheStoredOrder) {
    EXPECT_EQ(nombreParametroConjunto(kConjuntoGaussiano, 0), "sigma");
    EXPECT_EQ(nombreParametroConjunto(kConjuntoCampanaGeneralizada, 2), "c");
    EXPECT_EQ(nombreParametroConjunto(kConjuntoGaussianoDoble, 3), "c2");
    // A point list names its values in pairs, x1, y1, x2, y2, so index 3 is y2. An index past the
    // last parameter gives an empty name, as for the rectangle below.
    EXPECT_EQ(nombreParametroConjunto(kConjuntoListaPuntos, 3), "y2");
    EXPECT_EQ(nombreParametroConjunto(kConjuntoRectangulo, 2), "");
}

// A new range rescales a sigmoid's slope, though its support has no ends.
TEST(ConjuntosParametricos, ARangeChangeMapsShapesOfUnboundedSupport) {
    Variable v(3);
    v.rangoMinimo(0.0f);
    v.rangoMaximo(10.0f);
    v.adicionarConjuntos(crear({kConjuntoSigmoide, {2.0f, 4.0f}}));
    v.adicionarConjuntos(crear({kConjuntoGaussiano, {1.0f, 5.0f}}));
    // Doubling the range doubles positions and widths, so the centres go from 4 to 8 and from 5 to
    // 10 and sigma from 1 to 2. A slope is per unit of x, so it halves from 2 to 1.
    mapearVariable(v, 0.0f, 10.0f, 0.0f, 20.0f, false);
    const auto& sig = comoParametrico(*v.conjunto(0));
    EXPECT_NEAR(sig.parametros()[0], 1.0, 1e-6);
    EXPECT_NEAR(sig.parametros()[1], 8.0, 1e-5);
    const auto& gauss = comoParametrico(*v.conjunto(1));
    EXPECT_NEAR(gauss.parametros()[0], 2.0, 1e-5);
    EXPECT_NEAR(gauss.parametros()[1], 10.0, 1e-5);
}

}  // namespace
}  // namespace brumiax
