#include "membership/universo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brumiax;

namespace {

std::vector<float> puntos(const ConjuntoDifuso& c) {
    float p[4];
    c.puntosClaves(p);
    return std::vector<float>(p, p + c.numeroPuntosClaves());
}

struct ConjuntoEsperado {
    int id;
    std::string nombre;
    float minimo, corte, maximo;
};

void comprobarParticion(const Variable& v, const std::vector<ConjuntoEsperado>& esperado) {
    ASSERT_EQ(v.numeroConjuntos(), static_cast<int>(esperado.size()));
    for (int i = 0; i < v.numeroConjuntos(); ++i) {
        const auto& c = *static_cast<const ConjuntoUnCorte*>(v.conjunto(i));
        EXPECT_EQ(c.identificador(), esperado[i].id) << i;
        EXPECT_EQ(c.nombre(), esperado[i].nombre) << i;
        EXPECT_NEAR(c.minimo(), esperado[i].minimo, 1e-6) << i;
        EXPECT_NEAR(c.primerCorte(), esperado[i].corte, 1e-6) << i;
        EXPECT_NEAR(c.maximo(), esperado[i].maximo, 1e-6) << i;
    }
}

}  // namespace

TEST(Variable, StraightAndBellPartitions) {
    Variable v;
    v.rangoMinimo(-1);
    v.rangoMaximo(1);
    v.autodefinirConjuntosRectos(3);
    comprobarParticion(v, {{kConjuntoL, "Label 1", -1, -0.5f, 0},
                           {kConjuntoTriangulo, "Label 2", -0.5f, 0, 0.5f},
                           {kConjuntoGamma, "Label 3", 0, 0.5f, 1}});
    EXPECT_EQ(v.numeroIntervalos(), 20);
    EXPECT_FLOAT_EQ(v.intervalo(), 0.1f);
    EXPECT_EQ(v.pertenencia(0, 0.25f), 0.0f);
    EXPECT_FLOAT_EQ(v.pertenencia(1, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(v.pertenencia(2, 0.25f), 0.5f);

    v.rangoMinimo(0);
    v.rangoMaximo(6);
    v.autodefinirConjuntosCurvos(5);
    comprobarParticion(v, {{kConjuntoZ, "Label 1", 0, 1, 2},
                           {kConjuntoCampana, "Label 2", 1, 2, 3},
                           {kConjuntoCampana, "Label 3", 2, 3, 4},
                           {kConjuntoCampana, "Label 4", 3, 4, 5},
                           {kConjuntoS, "Label 5", 4, 5, 6}});
    EXPECT_EQ(v.numeroIntervalos(), 30);
    EXPECT_FLOAT_EQ(v.intervalo(), 0.2f);
}

TEST(Variable, SmallAndInvalidSetCountsStillPartitionTheRange) {
    Variable v;
    v.rangoMinimo(0);
    v.rangoMaximo(1);
    v.autodefinirConjuntosRectos(1);
    comprobarParticion(
        v, {{kConjuntoL, "Label 1", 0, 0.5f, 1}, {kConjuntoGamma, "Label 2", 0, 0.5f, 1}});
    EXPECT_EQ(v.numeroIntervalos(), 10);
    v.autodefinirConjuntosRectos(2);
    comprobarParticion(v, {{kConjuntoL, "Label 1", 0, 1.0f / 3, 2.0f / 3},
                           {kConjuntoGamma, "Label 2", 1.0f / 3, 2.0f / 3, 1}});
    // Negative counts (which would divide by zero or give a negative step) act as 1.
    for (int n : {-1, -7}) {
        v.autodefinirConjuntosCurvos(n);
        EXPECT_EQ(v.numeroConjuntos(), 2) << n;
        EXPECT_EQ(v.numeroIntervalos(), 10) << n;
        EXPECT_FLOAT_EQ(v.intervalo(), 0.1f) << n;
    }
    // Zero sets still makes the two-set form, with the step of the whole range.
    v.autodefinirConjuntosRectos(0);
    EXPECT_EQ(v.numeroConjuntos(), 2);
    EXPECT_EQ(v.numeroIntervalos(), 5);
}

TEST(Variable, OutOfRangePositionsYieldTheFirstSetAndEmptyVariablesAreSafe) {
    Variable v;
    EXPECT_EQ(v.conjunto(0), nullptr);
    EXPECT_EQ(v.pertenencia(0, 0.5f), 0.0f);
    v.rangoMinimo(-1);
    v.rangoMaximo(1);
    v.autodefinirConjuntosRectos(3);
    EXPECT_EQ(v.conjunto(3), v.conjunto(0));
    EXPECT_EQ(v.conjunto(-1), v.conjunto(0));
    v.eliminarConjuntos(7);
    EXPECT_EQ(v.numeroConjuntos(), 3);
    v.insertarConjuntos(std::make_unique<ConjuntoTriangulo>("new", 0, 0, 0), 1);
    EXPECT_EQ(v.conjunto(1)->nombre(), "new");
    EXPECT_EQ(v.conjunto(2)->nombre(), "Label 2");
    v.eliminarConjuntos(1);
    EXPECT_EQ(v.conjunto(1)->nombre(), "Label 2");
}

TEST(Universo, AutodefinitionBuildsNamedVariablesWithSingletonFuzzifiers) {
    Universo u;
    u.autodefinirUniversoRecto(2, 3);
    ASSERT_EQ(u.numeroVariables(), 2);
    EXPECT_EQ(u.nombreVariable(0), "Variable1");
    EXPECT_EQ(u.nombreVariable(1), "Variable2");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(u.rangoMinimoVariable(i), -1.0f);
        EXPECT_EQ(u.rangoMaximoVariable(i), 1.0f);
        EXPECT_EQ(u.numeroConjuntosEnVariable(i), 3);
        EXPECT_EQ(u.nombreDifusor(i), "Singleton");
        EXPECT_EQ(u.numeroPuntosDifusor(i), 1);
        EXPECT_FLOAT_EQ(u.minimoEnDifusor(i) + u.intervaloDifusor(i), 0.0f);
        EXPECT_EQ(puntos(*u.conjuntoEnVariable(i, 1)), (std::vector<float>{-0.5f, 0, 0.5f}));
    }
    u.autodefinirUniversoCurvo(1, 4);
    EXPECT_EQ(u.tipoConjuntoEnVariable(0, 0), "Z - Type");
    u.autodefinirUniversoRecto(0, 3);
    EXPECT_EQ(u.numeroVariables(), 0);
}

TEST(Universo, EntradaRealCentresEveryFuzzifier) {
    Universo u;
    u.autodefinirUniversoRecto(2, 3);
    const float x[] = {0.3f, -0.7f};
    u.entradaReal(x);
    EXPECT_FLOAT_EQ(u.minimoEnDifusor(0), 0.295f);
    EXPECT_FLOAT_EQ(u.maximoEnDifusor(0), 0.305f);
    EXPECT_FLOAT_EQ(u.minimoEnDifusor(1), -0.705f);
    EXPECT_FLOAT_EQ(u.maximoEnDifusor(1), -0.695f);
    EXPECT_EQ(u.centroEnDifusor(1), -0.7f);
}

TEST(Universo, CopiesAreDeepAndIndependent) {
    Universo u;
    u.autodefinirUniversoCurvo(2, 4);
    Universo copia(u);
    u.variable(0).conjunto(1)->nombre("changed");
    u.variable(1).difusorEntrada().entrada(0.5f);
    EXPECT_EQ(copia.nombreConjuntoEnVariable(0, 1), "Label 2");
    EXPECT_EQ(copia.centroEnDifusor(1), 0.0f);
    EXPECT_EQ(copia.tipoConjuntoEnVariable(1, 3), "S - Type");
}
