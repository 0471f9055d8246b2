/*
 * Small hand-computed systems pin down how the inference engine turns crisp inputs into rule
 * strengths and how it fills in consequents on its own. In the evaluation tests a universe of
 * inputs and one of outputs are built by the helpers below and handed to an engine with one rule;
 * actualizarEntradas then moves the input fuzzifiers to x, which has to happen before activarRegla
 * or pertenenciaComposicion is asked about that x. The engine reads the universes live, so a
 * fuzzifier changed afterwards takes part in the next query. The last two tests check the
 * automatic increasing, decreasing and constant rule bases.
 */
#include "defuzzification/bloque_concrecion.h"
#include "inference/maquina_inferencia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace brumiax;

namespace {

// Gives the variable a grid whose step is the range divided by the interval count, for example 4 /
// 20 = 0.2, and takes ownership of the sets, leaving the caller's vector with empty pointers. The
// fuzzifier is a narrow singleton of width 0.01, so a test that needs a wide one replaces it
// later.
std::unique_ptr<Variable> variable(float r0, float r1, int intervalos,
                                   std::vector<std::unique_ptr<ConjuntoDifuso>> conjuntos) {
    auto v = std::make_unique<Variable>();
    v->rangoMinimo(r0);
    v->rangoMaximo(r1);
    v->numeroIntervalos(intervalos);
    v->intervalo((r1 - r0) / intervalos);
    for (auto& c : conjuntos) v->adicionarConjuntos(std::move(c));
    auto d = std::make_unique<DifusorSinglenton>(0.0f, 0.01f);
    d->recalcularIntervalo();
    v->difusorEntrada(std::move(d));
    return v;
}

template <typename... C>
std::vector<std::unique_ptr<ConjuntoDifuso>> conjuntos(C&&... c) {
    // An initializer list could not be used here, because its elements are const and a unique_ptr
    // cannot be moved out of them. The fold pushes from left to right, so the argument order
    // becomes the set index.
    std::vector<std::unique_ptr<ConjuntoDifuso>> v;
    (v.push_back(std::forward<C>(c)), ...);
    return v;
}

std::unique_ptr<ConjuntoDifuso> tri(float a, float b, float c) {
    return std::make_unique<ConjuntoTriangulo>("t", a, b, c);
}

}  // namespace

TEST(EvaluacionReglas, SingletonCompositionIsTheClippedConsequent) {
    Universo ent, sal;
    ent.adicionarVariable(variable(0, 4, 20, conjuntos(tri(0, 2, 4))));
    sal.adicionarVariable(variable(0, 4, 20, conjuntos(tri(0, 2, 4))));
    MaquinaInferencia m(ent, sal, 1);
    const float x = 1.0f;  // antecedent degree 0.5
    m.actualizarEntradas(&x);
    // At y = 2 the consequent has degree 1 and is cut down to the strength 0.5. At y = 0.5 its own
    // degree, 0.25, is already below the cut and passes unchanged; scaling by the strength would
    // give 0.125 instead.
    EXPECT_FLOAT_EQ(m.pertenenciaComposicion(0, 0, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(m.pertenenciaComposicion(0, 0, 0.5f), 0.25f);
    EXPECT_EQ(m.numeroReglasActivas(), 1);
}

TEST(EvaluacionReglas, InactiveRulesContributeTheImplicationsDefault) {
    Universo ent, sal;
    ent.adicionarVariable(variable(0, 4, 20, conjuntos(tri(2, 3, 4))));
    sal.adicionarVariable(variable(0, 4, 20, conjuntos(tri(0, 2, 4))));
    MaquinaInferencia m(ent, sal, 1);
    const float x = 1.0f;
    m.actualizarEntradas(&x);
    // The input 1 lies left of the antecedent's support [2, 4], so the strength is 0 and the
    // default implication yields 0 whatever the consequent's degree is.
    EXPECT_EQ(m.activarRegla(0), 0);
    for (float y : {0.0f, 2.0f, 3.5f}) EXPECT_EQ(m.pertenenciaComposicion(0, 0, y), 0.0f);
    // Gödel's implication is 1 whenever the antecedent does not exceed the consequent, so a
    // strength of 0 gives 1 even at y = 0, where the consequent itself is 0.
    m.implicacion(std::make_unique<ImplicacionGodel>());
    for (float y : {0.0f, 2.0f, 3.5f}) EXPECT_EQ(m.pertenenciaComposicion(0, 0, y), 1.0f);
    // Supports that merely touch still fire.
    const float toca = 2.0f - 0.005f;
    // The singleton reaches half its width, 0.005, to the right of 1.995 and so ends at 2, exactly
    // where the antecedent's support begins.
    m.actualizarEntradas(&toca);
    EXPECT_EQ(m.activarRegla(0), 1);
}

TEST(EvaluacionReglas, HedgesAndAndNorms) {
    Universo ent, sal;
    ent.adicionarVariable(variable(0, 4, 20, conjuntos(tri(0, 2, 4))));
    ent.adicionarVariable(variable(0, 4, 20, conjuntos(tri(0, 2, 4))));
    sal.adicionarVariable(variable(0, 4, 20, conjuntos(tri(0, 2, 4))));
    MaquinaInferencia m(ent, sal, 1);
    const struct {
        float x0, x1, m0, m1;
        int andId;
        float esperado;
    } casos[] = {
        {1.0f, 2.0f, 1, 2, kMinimo, 0.5f},     // 0.5 and 1^2
        {2.0f, 1.0f, 1, 2, kMinimo, 0.25f},    // only input 1 is squared
        {1.0f, 2.0f, 2, 1, kMinimo, 0.25f},    // 0.5^2
        {0.5f, 2.0f, 0.5f, 1, kMinimo, 0.5f},  // 0.25^0.5
        {0.0f, 2.0f, 0, 1, kMinimo, 1.0f},     // a zero modifier removes the input
        {1.0f, 0.8f, 1, 1, kProducto, 0.2f},   // 0.5 * 0.4
        {1.0f, 0.8f, 1, 1, kMinimo, 0.4f},
    };
    // The same engine serves all the cases, so each pass sets both modifiers and the AND again and
    // nothing carries over from the case before.
    for (const auto& c : casos) {
        m.modificador(0, 0, c.m0);
        m.modificador(0, 1, c.m1);
        m.and (crearNorma(c.andId));
        const float x[] = {c.x0, c.x1};
        // The antecedent is evaluated straight at x, which is why no actualizarEntradas comes
        // first. The tolerance absorbs the rounding of the powers and products.
        EXPECT_NEAR(m.pertenenciaAntecedente(0, x), c.esperado, 1e-6)
            << c.x0 << " " << c.x1 << " " << c.m0 << " " << c.m1 << " " << c.andId;
    }
}

TEST(EvaluacionReglas, SampleWalkAdvancesAllCountersTogether) {
    // Fuzzifier support [0, 4] with 3 points: dx = 1, so an odometer would
    // visit 1, 2 and 3; the walk visits only 1 and 2.
    Universo ent, sal;
    ent.adicionarVariable(variable(0, 6, 20, conjuntos(tri(2.5f, 3, 3.5f))));
    sal.adicionarVariable(variable(0, 4, 20, conjuntos(tri(0, 2, 4))));
    // Centre 2 and half-widths 2 give the support [0, 4]. With n points the step is 4 / (n + 1),
    // and the walk stops after n - 1 samples.
    auto ancho = std::make_unique<DifusorTriangulo>(2.0f, 2.0f, 2.0f);
    ancho->numeroPuntos(3);
    ancho->recalcularIntervalo();
    ent.variable(0).difusorEntrada(std::move(ancho));
    MaquinaInferencia m(ent, sal, 1);
    const float x = 2.0f;
    m.actualizarEntradas(&x);
    // The rule counts as active because the supports [0, 4] and [2.5, 3.5] overlap, yet its
    // strength is 0: the samples 1 and 2 both miss the antecedent. A sample at 3 would have hit
    // its peak.
    ASSERT_EQ(m.activarRegla(0), 1);
    EXPECT_EQ(m.pertenenciaComposicion(0, 0, 2.0f), 0.0f);
    // With 4 points (dx = 0.8) the walk reaches 0.8, 1.6 and 2.4 only.
    ent.variable(0).difusorEntrada().numeroPuntos(4);
    ent.variable(0).difusorEntrada().recalcularIntervalo();
    EXPECT_EQ(m.pertenenciaComposicion(0, 0, 2.0f), 0.0f);
    // With 6 points (dx = 4/7) the walk reaches 20/7, inside the antecedent.
    ent.variable(0).difusorEntrada().numeroPuntos(6);
    ent.variable(0).difusorEntrada().recalcularIntervalo();
    // The fifth sample, 20/7 or about 2.857, has antecedent degree (2.857 - 2.5) / 0.5, about
    // 0.71, so the strength is finally above 0.
    EXPECT_GT(m.pertenenciaComposicion(0, 0, 2.0f), 0.0f);
}

TEST(EvaluacionReglas, OneAndTwoPointFuzzifiersSampleTheMidpointOnly) {
    Universo ent, sal;
    ent.adicionarVariable(variable(0, 4, 20, conjuntos(tri(0, 2, 4))));
    sal.adicionarVariable(variable(0, 4, 20, conjuntos(tri(0, 2, 4))));
    auto d = std::make_unique<DifusorTriangulo>(0.0f, 1.0f, 1.0f);
    ent.variable(0).difusorEntrada(std::move(d));
    MaquinaInferencia m(ent, sal, 1);
    const float x = 1.0f;
    // Moved to x = 1, the fuzzifier spans [0, 2]. One point gives dx = 2/2 = 1 and two points give
    // dx = 2/3.
    for (int puntos : {1, 2}) {
        ent.variable(0).difusorEntrada().numeroPuntos(puntos);
        ent.variable(0).difusorEntrada().recalcularIntervalo();
        m.actualizarEntradas(&x);
        // Sample point(s) = minimo + dx: 1 for one point, 2/3 for two.
        const float esperado = puntos == 1 ? 0.5f : static_cast<float>((2.0f / 3) * 0.5);
        // With two points only 2/3 is sampled, where the antecedent has degree 1/3; a second
        // sample at 4/3 would have raised the result to 2/3. The consequent has degree 1 at y = 2,
        // so the strength comes through uncut.
        EXPECT_NEAR(m.pertenenciaComposicion(0, 0, 2.0f), esperado, 1e-6) << puntos;
    }
}

TEST(DefinicionRapida, TrendsFollowTheSumOfAntecedentPositions) {
    Universo ent, sal;
    ent.autodefinirUniversoRecto(2, 3);
    sal.autodefinirUniversoRecto(2, 3);
    MaquinaInferencia m(ent, sal);
    auto consecuentes = [&](int k) {
        std::vector<int> r;
        for (int j = 0; j < m.numeroReglas(); ++j) r.push_back(m.numConjuntoSalida(j, k));
        return r;
    };
    // With s the sum of the zero-based antecedent positions plus 1, and T the total of input sets
    // plus 1, the consequent is trunc(3 * s / T). Here T = 7, so rule 2, at positions 0 and 2, has
    // s = 3 and gets trunc(9 / 7) = 1, while rule 8 has s = 5 and gets 2.
    m.llenarSalidaCreciente(0);
    EXPECT_EQ(consecuentes(0), (std::vector<int>{0, 0, 1, 0, 1, 1, 1, 1, 2}));
    m.llenarSalidaDecreciente(0);
    EXPECT_EQ(consecuentes(0), (std::vector<int>{2, 2, 1, 2, 1, 1, 1, 1, 0}));
    // Filling output 1 must leave the decreasing trend already stored for output 0 untouched.
    m.llenarSalidaConstante(1, 2);
    EXPECT_EQ(consecuentes(1), std::vector<int>(9, 2));
    EXPECT_EQ(consecuentes(0), (std::vector<int>{2, 2, 1, 2, 1, 1, 1, 1, 0}));
}

TEST(DefinicionRapida, SingleInputTrendsAndSinglePrecisionRatio) {
    const struct {
        int entradaConjuntos, salidaConjuntos, antecedente, creciente;
    } casos[] = {
        {5, 5, 0, 0},
        {5, 5, 2, 2},
        {5, 5, 4, 4},
        {9, 10, 6, 6},  // 7/10 in single precision is just below 0.7
    };
    for (const auto& c : casos) {
        Universo ent, sal;
        ent.autodefinirUniversoRecto(1, c.entradaConjuntos);
        sal.autodefinirUniversoRecto(1, c.salidaConjuntos);
        MaquinaInferencia m(ent, sal);
        m.llenarSalidasBaseCreciente();
        EXPECT_EQ(m.numConjuntoSalida(c.antecedente, 0), c.creciente) << c.entradaConjuntos;
        m.llenarSalidasBaseDecreciente();
        // The decreasing trend mirrors the truncated increasing value rather than truncating anew:
        // for 10 output sets and an increasing value of 6 it gives 10 - 1 - 6 = 3.
        EXPECT_EQ(m.numConjuntoSalida(c.antecedente, 0), c.salidaConjuntos - 1 - c.creciente);
    }
    Universo ent, sal;
    ent.autodefinirUniversoRecto(2, 3);  // T = 7
    sal.autodefinirUniversoRecto(1, 9);
    // The trend also works on an engine with a single rule, since it depends on that rule's
    // antecedents and the set counts, not on the number of rules.
    MaquinaInferencia una(ent, sal, 1);
    una.llenarSalidaCreciente(0);
    EXPECT_EQ(una.numConjuntoSalida(0, 0), 1);  // trunc(9 / 7)
    una.llenarSalidaDecreciente(0);
    EXPECT_EQ(una.numConjuntoSalida(0, 0), 7);
}
