#include "learning/entrenador.h"
#include "inference/maquina_inferencia.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace brumiax;

namespace {

std::unique_ptr<ConjuntoDifuso> forma(int id, const char* nombre, std::vector<float> v) {
    return crearConjunto(id, nombre, v.data());
}

std::unique_ptr<Variable> variable(float minimo, float maximo,
                                   std::vector<std::unique_ptr<ConjuntoDifuso>> conjuntos) {
    auto v = std::make_unique<Variable>();
    v->rangoMinimo(minimo);
    v->rangoMaximo(maximo);
    for (auto& c : conjuntos) v->adicionarConjuntos(std::move(c));
    return v;
}

std::vector<std::unique_ptr<ConjuntoDifuso>> conjuntos(
    std::initializer_list<ConjuntoDifuso*> lista) {
    std::vector<std::unique_ptr<ConjuntoDifuso>> v;
    for (auto* c : lista) v.emplace_back(c);
    return v;
}

// Input on [0, 10]: Low, Medium, High. Output on [0, 1]: Small, Large.
// At 4.4 the input degrees are 0.2 / 0.8 / 0; at 0.4 the output's are 0.6 / 0.4.
struct SistemaTres {
    Universo entradas, salidas;
    std::unique_ptr<MaquinaInferencia> motor;

    SistemaTres() {
        entradas.adicionarVariable(variable(
            0, 10,
            conjuntos({new ConjuntoL("Low", 0, 2, 5), new ConjuntoTriangulo("Medium", 2, 5, 8),
                       new ConjuntoGamma("High", 5, 8, 10)})));
        salidas.adicionarVariable(variable(
            0, 1,
            conjuntos({new ConjuntoL("Small", 0, 0, 1), new ConjuntoGamma("Large", 0, 1, 1)})));
        motor = std::make_unique<MaquinaInferencia>(entradas, salidas, 1);
        Entrenador(*motor).limpia1();
    }
};

struct ReglaEsperada {
    int antecedente;
    int consecuente;
    float certeza;
};

void esperarReglas(const MaquinaInferencia& motor, const std::vector<ReglaEsperada>& esperadas,
                   const std::string& paso) {
    ASSERT_EQ(motor.numeroReglas(), static_cast<int>(esperadas.size())) << paso;
    for (int j = 0; j < motor.numeroReglas(); ++j) {
        const auto& e = esperadas[static_cast<std::size_t>(j)];
        EXPECT_EQ(motor.numConjuntoEntrada(j, 0), e.antecedente) << paso << ", rule " << j;
        EXPECT_EQ(motor.numConjuntoSalida(j, 0), e.consecuente) << paso << ", rule " << j;
        EXPECT_NEAR(motor.certeza(j), e.certeza, 1e-6) << paso << ", rule " << j;
        EXPECT_EQ(motor.modificador(j, 0), 1.0f) << paso << ", rule " << j;
    }
}

}  // namespace

TEST(AprendizajeReglas, FixedUniversesKeepTheMoreCertainRulePatternByPattern) {
    SistemaTres s;
    ASSERT_EQ(s.motor->numeroReglas(), 0);
    const struct {
        const char* paso;
        float x, y;
        std::vector<ReglaEsperada> reglas;
    } pasos[] = {
        {"Medium/Small at 0.8 * 0.6", 4.4f, 0.4f, {{1, 0, 0.48f}}},
        {"new antecedent appended", 9.0f, 0.9f, {{1, 0, 0.48f}, {2, 1, 0.9f}}},
        {"less certain (0.6 * 0.5) is dropped", 3.8f, 0.5f, {{1, 0, 0.48f}, {2, 1, 0.9f}}},
        {"more certain replaces and moves to the end", 5.0f, 0.1f, {{2, 1, 0.9f}, {1, 0, 0.9f}}},
        {"equally certain keeps the old rule", 5.0f, 0.9f, {{2, 1, 0.9f}, {1, 0, 0.9f}}},
        {"Low", 0.0f, 1.0f, {{2, 1, 0.9f}, {1, 0, 0.9f}, {0, 1, 1.0f}}},
    };
    for (const auto& p : pasos) {
        float ent[] = {p.x}, sal[] = {p.y};
        s.motor->EntrenaUniversoFijo(ent, sal);
        esperarReglas(*s.motor, p.reglas, p.paso);
    }
}

TEST(AprendizajeReglas, LlenarReglaClampsIntoTheCallersArrayAndPrefersTheEarlierSet) {
    SistemaTres s;
    const struct {
        const char* caso;
        float x, y;
        float xDespues, yDespues;
        int antecedente, consecuente;
        float certeza;
    } casos[] = {
        {"above the maximum", 15.0f, 0.4f, 10.0f, 0.4f, 2, 0, 0.6f},
        {"below the minimum", -3.0f, -1.0f, 0.0f, 0.0f, 0, 0, 1.0f},
        {"input tie at 3.5 takes Low", 3.5f, 0.4f, 3.5f, 0.4f, 0, 0, 0.3f},
        {"output tie at 0.5 takes Small", 5.0f, 0.5f, 5.0f, 0.5f, 1, 0, 0.5f},
    };
    for (const auto& c : casos) {
        Regla r(1, 1);
        r.modificador(0, 0.0f);
        float ent[] = {c.x}, sal[] = {c.y};
        s.motor->llenarRegla(&r, ent, sal);
        EXPECT_EQ(ent[0], c.xDespues) << c.caso;
        EXPECT_EQ(sal[0], c.yDespues) << c.caso;
        EXPECT_EQ(r.antecedente(0), c.antecedente) << c.caso;
        EXPECT_EQ(r.consecuente(0), c.consecuente) << c.caso;
        EXPECT_NEAR(r.certeza(), c.certeza, 1e-6) << c.caso;
        EXPECT_EQ(r.modificador(0), 1.0f) << c.caso;
    }
}

TEST(AprendizajeReglas, NoSetAboveZeroNamesTheFirstSetWithCertaintyZero) {
    Universo entradas, salidas;
    // The range reaches where no set does.
    entradas.adicionarVariable(variable(
        0, 10,
        conjuntos({new ConjuntoTriangulo("A", 2, 3, 4), new ConjuntoTriangulo("B", 5, 6, 7)})));
    salidas.adicionarVariable(variable(0, 1, conjuntos({new ConjuntoGamma("Y", 0, 1, 1)})));
    MaquinaInferencia motor(entradas, salidas, 1);
    Entrenador(motor).limpia1();

    float ent[] = {9.0f}, sal[] = {1.0f};
    motor.EntrenaUniversoFijo(ent, sal);
    esperarReglas(motor, {{0, 0, 0.0f}}, "outside every set");
    ent[0] = 6.0f;
    motor.EntrenaUniversoFijo(ent, sal);
    esperarReglas(motor, {{0, 0, 0.0f}, {1, 0, 1.0f}}, "inside B");
    ent[0] = 3.0f;
    motor.EntrenaUniversoFijo(ent, sal);
    esperarReglas(motor, {{1, 0, 1.0f}, {0, 0, 1.0f}}, "a real degree replaces the empty one");
}

TEST(AprendizajeReglas, CompararAntecLooksOnlyAtAntecedents) {
    Regla a(2, 1), b(2, 1), c(2, 1), d(3, 1);
    a.antecedente(0, 1);
    a.antecedente(1, 2);
    b.antecedente(0, 1);
    b.antecedente(1, 2);
    b.modificador(0, 2.0f);
    b.consecuente(0, 4);
    b.certeza(0.1f);
    c.antecedente(0, 1);
    EXPECT_EQ(MaquinaInferencia::compararAntec(&a, &b), 1);
    EXPECT_EQ(MaquinaInferencia::compararAntec(&b, &a), 1);
    EXPECT_EQ(MaquinaInferencia::compararAntec(&a, &c), 0);
    EXPECT_EQ(MaquinaInferencia::compararAntec(&a, &d), 0);
}

TEST(AprendizajeReglas, VariableUniversesAddTranslatedCopiesOfTheReferenceSet) {
    Universo entradas, salidas;
    entradas.adicionarVariable(variable(
        0, 10, conjuntos({new ConjuntoTriangulo("T", 4, 5, 6), new ConjuntoGamma("G", 6, 8, 10)})));
    salidas.adicionarVariable(variable(
        -1, 1, conjuntos({new ConjuntoSinglenton("P", 0.0f, 0.5f), new ConjuntoL("L", -1, 0, 1)})));
    MaquinaInferencia motor(entradas, salidas);
    Entrenador entrenador(motor);
    entrenador.limpia2();
    ASSERT_EQ(motor.numeroReglas(), 0);
    ASSERT_EQ(entradas.variable(0).numeroConjuntos(), 1);
    ASSERT_EQ(salidas.variable(0).numeroConjuntos(), 1);
    EXPECT_EQ(entradas.variable(0).conjunto(0)->nombre(), "Reference Set");
    EXPECT_EQ(salidas.variable(0).conjunto(0)->nombre(), "Reference Set");

    const struct {
        float x, y;
        const char* nombre;
    } patrones[] = {{7.0f, 0.25f, "Label 1"}, {2.0f, -0.5f, "Label 2"}, {15.0f, 3.0f, "Label 3"}};
    for (const auto& p : patrones) {
        float ent[] = {p.x}, sal[] = {p.y};
        motor.EntrenaUniversoVariable(ent, sal);
        EXPECT_EQ(ent[0], p.x) << "values are used as they are, not clamped";
    }

    ASSERT_EQ(motor.numeroReglas(), 3);
    for (int j = 0; j < 3; ++j) {
        const auto& p = patrones[j];
        EXPECT_EQ(motor.numConjuntoEntrada(j, 0), j + 1);
        EXPECT_EQ(motor.numConjuntoSalida(j, 0), j + 1);
        EXPECT_EQ(motor.modificador(j, 0), 1.0f);
        EXPECT_EQ(motor.certeza(j), 1.0f);

        const auto& tri =
            dynamic_cast<const ConjuntoTriangulo&>(*entradas.variable(0).conjunto(j + 1));
        EXPECT_EQ(tri.nombre(), p.nombre);
        EXPECT_EQ(tri.identificador(), kConjuntoTriangulo);
        EXPECT_EQ(tri.minimo(), p.x - 1.0f);
        EXPECT_EQ(tri.primerCorte(), p.x);
        EXPECT_EQ(tri.maximo(), p.x + 1.0f);

        const auto& pulso =
            dynamic_cast<const ConjuntoSinglenton&>(*salidas.variable(0).conjunto(j + 1));
        EXPECT_EQ(pulso.nombre(), p.nombre);
        EXPECT_EQ(pulso.pico(), p.y);
        EXPECT_EQ(pulso.delta(), 0.5f);
        EXPECT_EQ(pulso.minimo(), p.y - 0.25f);
        EXPECT_EQ(pulso.maximo(), p.y + 0.25f);
    }
}

TEST(AprendizajeReglas, VariableUniversesKeepEveryShape) {
    const struct {
        int id;
        std::vector<float> valores;
    } formas[] = {
        {kConjuntoL, {0, 1, 3}},
        {kConjuntoTriangulo, {0, 1, 3}},
        {kConjuntoPi, {0, 1, 2, 4}},
        {kConjuntoGamma, {0, 2, 3}},
        {kConjuntoZ, {0, 1, 3}},
        {kConjuntoCampana, {0, 1, 3}},
        {kConjuntoPiCampana, {0, 1, 2, 4}},
        {kConjuntoS, {0, 2, 3}},
        {kConjuntoSinglenton, {0, 1}},
    };
    for (const auto& f : formas) {
        Universo entradas, salidas;
        auto referencia = forma(f.id, "R", f.valores);
        const float centro = referencia->centroAltura();
        const float minimo = referencia->minimo(), maximo = referencia->maximo();
        std::vector<std::unique_ptr<ConjuntoDifuso>> lista;
        lista.push_back(std::move(referencia));
        entradas.adicionarVariable(variable(0, 10, std::move(lista)));
        MaquinaInferencia motor(entradas, salidas);

        float ent[] = {centro + 4.0f};
        motor.EntrenaUniversoVariable(ent, nullptr);
        const ConjuntoDifuso& nuevo = *entradas.variable(0).conjunto(1);
        EXPECT_EQ(nuevo.identificador(), f.id);
        EXPECT_EQ(nuevo.tipo(), tipoConjunto(f.id));
        EXPECT_EQ(nuevo.nombre(), "Label 1");
        EXPECT_EQ(nuevo.centroAltura(), centro + 4.0f) << tipoConjunto(f.id);
        EXPECT_EQ(nuevo.minimo(), minimo + 4.0f) << tipoConjunto(f.id);
        EXPECT_EQ(nuevo.maximo(), maximo + 4.0f) << tipoConjunto(f.id);
        EXPECT_EQ(nuevo.pertenencia(centro + 4.0f),
                  entradas.variable(0).conjunto(0)->pertenencia(centro))
            << tipoConjunto(f.id);
        EXPECT_EQ(nuevo.pertenencia(minimo + 4.5f),
                  entradas.variable(0).conjunto(0)->pertenencia(minimo + 0.5f))
            << tipoConjunto(f.id);
    }
}
