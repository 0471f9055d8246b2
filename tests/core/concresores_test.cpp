#include "defuzzification/bloque_concrecion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace brumiax;

namespace {

// One input on [-1, 1] with the straight 3-set partition, one output on
// [-1, 1] with a grid of 20 intervals and the given sets, one rule per set.
struct Sistema {
    Universo ent, sal;
    std::unique_ptr<MaquinaInferencia> motor;
    Maximo conj;
    BloqueConcrecion bloque{nullptr};

    explicit Sistema(std::vector<std::unique_ptr<ConjuntoDifuso>> salida) {
        ent.autodefinirUniversoRecto(1, 3);
        sal.autodefinirUniversoRecto(1, 3);
        sal.variable(0).limpiarListaConjuntos();
        for (auto& c : salida) sal.variable(0).adicionarConjuntos(std::move(c));
        motor = std::make_unique<MaquinaInferencia>(ent, sal, sal.variable(0).numeroConjuntos());
        for (int j = 0; j < motor->numeroReglas(); ++j) {
            motor->numConjuntoEntrada(j, 0, 1);  // "Label 2", triangle (-0.5, 0, 0.5)
            motor->numConjuntoSalida(j, 0, j);
        }
        bloque.autodefinirBloqueConcrecion(motor.get(), &conj);
    }
    float salida(int metodo, float x) {
        bloque.eliminarConcresor(0);
        bloque.insertarConcresor(crearConcresor(metodo, motor.get(), 0, &conj), 0);
        return bloque.salidaConcreta(0, &x);
    }
};

template <typename... C>
std::vector<std::unique_ptr<ConjuntoDifuso>> lista(C&&... c) {
    std::vector<std::unique_ptr<ConjuntoDifuso>> v;
    (v.push_back(std::forward<C>(c)), ...);
    return v;
}

}  // namespace

TEST(Concresor, NoRuleFiringGivesEachMethodsFallback) {
    Sistema s(lista(std::make_unique<ConjuntoTriangulo>("t", -1, 0, 1)));
    const float fuera = 5.0f;  // far from every antecedent set
    EXPECT_EQ(s.salida(kPrimerMaximo, fuera), -1.0f);
    EXPECT_NEAR(s.salida(kUltimoMaximo, fuera), 1.0f, 1e-6);
    EXPECT_NEAR(s.salida(kMediaDeMaximos, fuera), 0.0f, 1e-6);
    EXPECT_EQ(s.salida(kCentroDeGravedad, fuera), 0.0f);
    EXPECT_EQ(s.salida(kAltura, fuera), 0.0f);
    EXPECT_EQ(s.salida(kBisector, fuera), 0.0f);
}

TEST(Concresor, MaximaOfAFlatTop) {
    Sistema s(lista(std::make_unique<ConjuntoPi>("p", 0.15f, 0.2f, 0.4f, 0.45f)));
    EXPECT_NEAR(s.salida(kPrimerMaximo, 0.0f), 0.2f, 1e-6);
    EXPECT_NEAR(s.salida(kUltimoMaximo, 0.0f), 0.4f, 1e-6);
    EXPECT_NEAR(s.salida(kMediaDeMaximos, 0.0f), 0.3f, 1e-6);
}

TEST(Concresor, CentreOfGravityOfAClippedSymmetricTriangle) {
    Sistema s(lista(std::make_unique<ConjuntoTriangulo>("t", -0.2f, 0.3f, 0.8f)));
    // Input 0.25 fires "Label 2" at 0.5.
    EXPECT_NEAR(s.salida(kCentroDeGravedad, 0.25f), 0.3f, 1e-5);
}

TEST(Concresor, BisectorSplitsTheAreaOfTheConclusion) {
    // A triangle of area 1 whose corners lie on the grid, and the minimum
    // implication: at 0 the rule fires fully, at 0.25 the conclusion is
    // clipped at 0.5, with corners at -0.8 and 0.2.
    Sistema s(lista(std::make_unique<ConjuntoTriangulo>("t", -1.0f, -0.6f, 1.0f)));
    // Right of b the whole triangle's area is (1 - b)^2 / 3.2.
    EXPECT_NEAR(s.salida(kBisector, 0.0f), 1.0 - std::sqrt(1.6), 1e-5);
    // 0.05 up to the plateau, 0.5 on it, 0.2 after it: half of 0.75 lies 0.65 into it.
    EXPECT_NEAR(s.salida(kBisector, 0.25f), -0.15f, 1e-5);
    // Not the centre of gravity, which the long right side pulls further right.
    EXPECT_NEAR(s.salida(kCentroDeGravedad, 0.0f), -0.2f, 1e-3);
}

TEST(Concresor, HeightWeighsActiveRulesAtTheirCentres) {
    // Output sets centred on 0 and 1; the consequents are clipped at the
    // antecedent degrees 0.25 and 0.75 of two input labels.
    Sistema s(lista(std::make_unique<ConjuntoTriangulo>("a", -1, 0, 1),
                    std::make_unique<ConjuntoTriangulo>("b", 0, 1, 2)));
    s.motor->numConjuntoEntrada(0, 0, 0);  // "Label 1": L (-1, -0.5, 0)
    s.motor->numConjuntoEntrada(1, 0, 1);  // "Label 2": triangle (-0.5, 0, 0.5)
    const float x = -0.375f;               // Label 1: 0.75, Label 2: 0.25
    s.motor->numConjuntoSalida(0, 0, 1);
    s.motor->numConjuntoSalida(1, 0, 0);
    EXPECT_NEAR(s.salida(kAltura, x), 0.75f, 1e-6);
    // A rule that does not fire adds nothing, even with a logical implication
    // whose inactive contribution is 1.
    s.motor->numConjuntoEntrada(1, 0, 2);  // "Label 3": Gamma (0, 0.5, 1), far from -0.375
    s.motor->implicacion(std::make_unique<ImplicacionGodel>());
    EXPECT_NEAR(s.salida(kAltura, x), 1.0f, 1e-6);
}

// The same system in other units: the output range [0, 2] and its sets
// scaled by `escala`, the inputs unchanged.
float salidaEnUnidades(int metodo, float escala, float x) {
    Sistema s(lista(std::make_unique<ConjuntoTriangulo>("bajo", -escala, 0.0f, escala),
                    std::make_unique<ConjuntoTriangulo>("medio", 0.0f, escala, 2 * escala),
                    std::make_unique<ConjuntoTriangulo>("alto", escala, 2 * escala, 3 * escala)));
    Variable& v = s.sal.variable(0);
    v.rangoMinimo(0.0f);
    v.rangoMaximo(2 * escala);
    v.intervalo(2 * escala / v.numeroIntervalos());
    s.motor->numConjuntoEntrada(0, 0, 0);  // "Label 1": L (-1, -0.5, 0)
    s.motor->numConjuntoEntrada(1, 0, 1);  // "Label 2": triangle (-0.5, 0, 0.5)
    s.motor->numConjuntoEntrada(2, 0, 2);  // "Label 3": Gamma (0, 0.5, 1)
    return s.salida(metodo, x);
}

TEST(Concresor, ResultsScaleWithTheOutputsUnits) {
    // On [0, 0.002] the denominators are a thousandth of those on [0, 2]:
    // a centre of 0.001 must not collapse to 0.
    for (int metodo : {kCentroDeGravedad, kAltura, kBisector}) {
        for (float x : {-0.3f, 0.0f, 0.25f, 0.6f}) {
            const float referencia = salidaEnUnidades(metodo, 1.0f, x);
            ASSERT_GT(referencia, 0.1f) << nombreConcresor(metodo) << " at " << x;
            for (float escala : {1000.0f, 0.001f, 0.000001f}) {
                SCOPED_TRACE(testing::Message()
                             << nombreConcresor(metodo) << " at " << x << ", scale " << escala);
                EXPECT_NEAR(salidaEnUnidades(metodo, escala, x) / escala, referencia,
                            1e-5f * referencia);
            }
        }
    }
}

TEST(Concresor, HeightDoesNotJumpWhenProductDegreesGetSmall) {
    // Two inputs that both fall towards the end of their set, combined by
    // product: one rule concludes at 0 and three at 1 with the same degree
    // d^2, so the height is 0.75 however small d gets, until d is 0.
    Universo ent, sal;
    ent.autodefinirUniversoRecto(2, 1);
    sal.autodefinirUniversoRecto(1, 1);
    for (int i = 0; i < 2; ++i) {
        ent.variable(i).limpiarListaConjuntos();
        ent.variable(i).adicionarConjuntos(std::make_unique<ConjuntoL>("cae", -1.0f, -0.6f, 0.5f));
    }
    sal.variable(0).limpiarListaConjuntos();
    sal.variable(0).adicionarConjuntos(
        std::make_unique<ConjuntoTriangulo>("cero", -1.0f, 0.0f, 1.0f));
    sal.variable(0).adicionarConjuntos(
        std::make_unique<ConjuntoTriangulo>("uno", 0.0f, 1.0f, 2.0f));
    MaquinaInferencia motor(ent, sal, 4);
    motor.and (std::make_unique<Producto>());
    for (int j = 0; j < 4; ++j) motor.numConjuntoSalida(j, 0, j == 0 ? 0 : 1);
    Maximo conj;
    BloqueConcrecion bloque(&motor);
    bloque.adicionarConcresor(crearConcresor(kAltura, &motor, 0, &conj));
    for (float x : {0.4f, 0.4993f, 0.4995f}) {
        const float entradas[2] = {x, x};
        EXPECT_NEAR(bloque.salidaConcreta(0, entradas), 0.75f, 1e-6f) << "inputs at " << x;
    }
    // Below the membership floor of 0.0001 nothing fires, and the empty
    // conclusion still yields 0.
    const float lejos[2] = {0.49995f, 0.49995f};
    EXPECT_EQ(bloque.salidaConcreta(0, lejos), 0.0f);
}

TEST(BloqueConcrecion, InsertRenumbersAndNormIsShared) {
    Sistema s(lista(std::make_unique<ConjuntoTriangulo>("t", -1, 0, 1)));
    s.bloque.adicionarConcresor(crearConcresor(kAltura, s.motor.get(), 1, &s.conj));
    s.bloque.insertarConcresor(crearConcresor(kPrimerMaximo, s.motor.get(), 7, &s.conj), 0);
    ASSERT_EQ(s.bloque.numeroConcresores(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.bloque.concresor(i).numeroVariable(), i);
    EXPECT_EQ(s.bloque.concresor(0).nombre(), "First of Maximum");
    Minimo otra;
    s.bloque.conjuncion(&otra);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.bloque.concresor(i).conjuncion(), &otra);
    EXPECT_EQ(s.bloque.conjuncion(), &otra);
    // A defuzzifier left pointing past the output universe answers 0.
    const float x = 0.0f;
    EXPECT_EQ(s.bloque.salidaConcreta(2, &x), 0.0f);
    EXPECT_EQ(s.bloque.salidaConcreta(9, &x), 0.0f);
}

TEST(BloqueConcrecion, NamesAndIdentifiersOfTheFactory) {
    const std::vector<std::string> nombres = {
        "First of Maximum", "Last of Maximum", "Media of Maximum", "Center of Gravity",
        "Height",           "Bisector",        "Weighted Sum"};
    ASSERT_EQ(nombres.size(), static_cast<std::size_t>(kNumeroConcresores));
    for (int id = 0; id < kNumeroConcresores; ++id) {
        auto c = crearConcresor(id, nullptr, 0, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->identificador(), id);
        EXPECT_EQ(c->nombre(), nombres[static_cast<std::size_t>(id)]);
    }
    EXPECT_EQ(crearConcresor(7, nullptr, 0, nullptr), nullptr);
}
