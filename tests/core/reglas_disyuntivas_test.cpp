// OR rules: the conditions joined with the engine's OR s-norm, in the
// reference evaluation, in which rules fire and in the text description.

#include "codegen/generador_texto.h"
#include "inference/regla.h"
#include "membership/conjuntos_parametricos.h"
#include "sistemas_exportacion_prueba.h"

#include <gtest/gtest.h>

using namespace brumiax;
using namespace brumiax::prueba;

TEST(ReglasDisyuntivas, TheOrNormJoinsTheHedgedDegreesBeforeTheWeight) {
    struct Caso {
        float x0, x1, m0, peso;
        int o;
        float p, esperado;
    };
    // Degrees at x: 0.5 at 1 and at 3, 0.75 at 1.5, 1 at 2, 0 at 0.
    const Caso casos[] = {
        {1, 1.5f, 1, 1, kMaximo, 0, 0.75f},
        {1, 3, 1, 1, kFamiliaSp, -1, 0.75f},  // 0.5 + 0.5 - 0.25
        {1, 3, 1, 1, kSumaAcotada, 0, 1.0f},
        {1, 1.5f, 2, 1, kMaximo, 0, 0.75f},        // max(0.5^2, 0.75)
        {1, 1.5f, 1, 0.5f, kMaximo, 0, 0.375f},    // the weight after the OR
        {1.5f, 0, 0, 1, kMaximo, 0, 0.0f},         // a removed input takes no part
        {0, 1.5f, 1, 1, kSumaDrastica, 0, 0.75f},  // drastic: one of them is 0
        {1, 1.5f, 1, 1, kSumaDrastica, 0, 1.0f},   // drastic: neither is 0, where max gives 0.75
    };
    for (const auto& c : casos) {
        SistemaPrueba s = construir(dosEntradasTriangulo(1.0f));
        s.motor->disyuntiva(0, true);
        s.motor->modificador(0, 0, c.m0);
        s.motor->peso(0, c.peso);
        s.motor->disyuncion(crearNorma(c.o, c.p));
        const float x[] = {c.x0, c.x1};
        EXPECT_FLOAT_EQ(s.motor->pertenenciaAntecedente(0, x), c.esperado)
            << c.x0 << " " << c.x1 << " norm " << c.o;
    }
}

TEST(ReglasDisyuntivas, AnOrRuleFiresWhenOneConditionCan) {
    SistemaPrueba s = construir(dosEntradasTriangulo(1.0f));
    // Input a far outside its set, input b at its peak.
    const float x[] = {9.0f, 2.0f};
    s.motor->actualizarEntradas(x);
    EXPECT_EQ(s.motor->activarRegla(0), 0);
    s.motor->disyuntiva(0, true);
    EXPECT_EQ(s.motor->activarRegla(0), 1);
    float y = 0;
    s.concreto->salidaConcreta(x, &y);
    EXPECT_NEAR(y, 2.0f, 1e-3f);
    // Without its one overlapping condition it no longer fires.
    s.motor->modificador(0, 1, 0.0f);
    EXPECT_EQ(s.motor->activarRegla(0), 0);
}

TEST(ReglasDisyuntivas, ANewEngineDefaultsToAndRulesUnderTheMaximum) {
    SistemaPrueba s = construir(dosEntradasTriangulo(1.0f));
    EXPECT_FALSE(s.motor->regla(0).disyuntiva());
    EXPECT_FALSE(s.motor->conDisyunciones());
    EXPECT_EQ(s.motor->disyuncion().identificador(), kMaximo);
    s.motor->disyuntiva(0, true);
    EXPECT_TRUE(s.motor->conDisyunciones());
    s.motor->limpiarMaquinaInferencia();
    EXPECT_FALSE(s.motor->conDisyunciones());
}

TEST(ReglasDisyuntivas, ACopiedRuleKeepsEveryFieldAndCountsAsAChange) {
    SistemaPrueba s = construir(dosEntradasTriangulo(1.0f));
    Regla original(2, 1);
    original.disyuntiva(true);
    original.peso(0.5f);
    const Regla copia(original);
    EXPECT_TRUE(copia.disyuntiva());
    EXPECT_EQ(copia.peso(), 0.5f);
    // A rule of the engine assigned over is a change of the engine's rules;
    // a copy made outside it is none.
    const Sello antesAsignar = s.motor->revisionReglas();
    const Regla otraCopia(s.motor->regla(0));
    EXPECT_EQ(s.motor->revisionReglas(), antesAsignar);
    Regla& asignada = s.motor->regla(0);
    asignada = original;
    EXPECT_NE(s.motor->revisionReglas(), antesAsignar);
    EXPECT_TRUE(asignada.disyuntiva());
    EXPECT_EQ(asignada.peso(), 0.5f);
    // The copy kept no tie to the engine: changing it changes nothing there.
    const Sello despues = s.motor->revisionReglas();
    Regla suelta(otraCopia);
    suelta.peso(0.25f);
    EXPECT_EQ(s.motor->revisionReglas(), despues);
}

TEST(ReglasDisyuntivas, TheTextDescriptionNamesOrRulesAndShapeParameters) {
    SistemaPrueba s = construir(dosEntradasTriangulo(1.0f));
    Variable& a = s.entradas->variable(0);
    a.eliminarConjuntos(0);
    a.insertarConjuntos(crearConjuntoParametrico(kConjuntoGaussiano, "G", {0.5f, 2.0f}), 0);
    const std::string sinOr = generarTexto(s.exportable());
    EXPECT_NE(sinOr.find("Type of Set : Gaussian\r\n                Parameters : sigma = 0.500000 "
                         "c = 2.000000\r\n"),
              std::string::npos)
        << sinOr;
    EXPECT_EQ(sinOr.find("OR Operator"), std::string::npos);
    EXPECT_NE(sinOr.find("a is G AND b is B THEN"), std::string::npos) << sinOr;
    s.motor->disyuntiva(0, true);
    s.motor->disyuncion(crearNorma(kSumaAcotada));
    const std::string conOr = generarTexto(s.exportable());
    EXPECT_NE(conOr.find("OR Operator : " + crearNorma(kSumaAcotada)->tipo() + "\r\n"),
              std::string::npos)
        << conOr;
    EXPECT_NE(conOr.find("a is G OR b is B THEN"), std::string::npos) << conOr;
}
