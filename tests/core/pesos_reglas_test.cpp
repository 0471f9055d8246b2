// Rule weights: a factor on the antecedent degree, through evaluation, the
// rule base operations and the exports.

#include "bits_float.h"
#include "codegen/generador_c.h"
#include "codegen/generador_cpp.h"
#include "codegen/generador_texto.h"
#include "defuzzification/bloque_concrecion.h"
#include "sistemas_exportacion_prueba.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {}  // namespace

TEST(PesosReglas, TheWeightScalesTheHedgedAndCombinedDegree) {
    struct Caso {
        float x0, x1, m0, peso;
        int y;
        float esperado;
    };
    // Degrees at x: 0.5 at 1 and at 3, 0.75 at 1.5, 1 at 2.
    const Caso casos[] = {
        {1, 2, 1, 0.5f, kMinimo, 0.25f},     // min(0.5, 1) * 0.5
        {1, 2, 2, 0.5f, kMinimo, 0.125f},    // the hedge before the weight: 0.5^2 * 0.5
        {1, 3, 1, 0.5f, kProducto, 0.125f},  // the AND before the weight: 0.5 * 0.5 * 0.5
        {1.5f, 2, 1, 0.2f, kMinimo, 0.15f},  // 0.75 * 0.2
        {1, 2, 1, 0, kMinimo, 0},            // weight 0 silences the rule
        {1, 2, 0, 0.5f, kMinimo, 0.5f},      // a removed input counts 1
    };
    for (const auto& c : casos) {
        SistemaPrueba s = construir(dosEntradasTriangulo(c.peso));
        s.motor->modificador(0, 0, c.m0);
        s.motor->and (crearNorma(c.y));
        const float x[] = {c.x0, c.x1};
        EXPECT_FLOAT_EQ(s.motor->pertenenciaAntecedente(0, x), c.esperado)
            << c.x0 << " " << c.x1 << " hedge " << c.m0 << " weight " << c.peso;
    }
}

TEST(PesosReglas, WeightOneLeavesEveryDegreeAsItWasAndCertaintyStillTakesNoPart) {
    SistemaPrueba s = construir(dosEntradasTriangulo(1.0f));
    const float x[] = {1.3f, 2.7f};
    s.motor->and (crearNorma(kFamiliaYp, 2.5f));
    const float sinPeso = s.motor->pertenenciaAntecedente(0, x);
    s.motor->peso(0, 0.7f);
    const float conPeso = s.motor->pertenenciaAntecedente(0, x);
    EXPECT_EQ(bits(conPeso), bits(static_cast<float>(static_cast<double>(sinPeso) * 0.7f)));
    s.motor->peso(0, 1.0f);
    EXPECT_EQ(bits(s.motor->pertenenciaAntecedente(0, x)), bits(sinPeso));
    s.motor->certeza(0, 0.1f);
    EXPECT_EQ(bits(s.motor->pertenenciaAntecedente(0, x)), bits(sinPeso));
}

TEST(PesosReglas, WeightedRulesClipTheirConclusionLower) {
    // Min implication and composition: the conclusion at the peak is the
    // weighted degree; with a logical implication an inactive-like weight 0
    // rule concludes 1 wherever the consequent allows it.
    SistemaPrueba s = construir(dosEntradasTriangulo(0.5f));
    const float x[] = {2, 2};
    s.motor->actualizarEntradas(x);
    EXPECT_FLOAT_EQ(s.motor->pertenenciaComposicion(0, 0, 2.0f), 0.5f);
    s.motor->peso(0, 0.0f);
    EXPECT_EQ(s.motor->pertenenciaComposicion(0, 0, 2.0f), 0.0f);
    s.motor->implicacion(crearImplicacion(kImplicacionGodel));
    EXPECT_EQ(s.motor->pertenenciaComposicion(0, 0, 1.0f), 1.0f);
}

TEST(PesosReglas, BaseOperationsAndLearningLeaveWeightOne) {
    SistemaPrueba s = construir(dosEntradasTriangulo(0.25f));
    EXPECT_TRUE(s.motor->conPesos());
    s.motor->limpiarMaquinaInferencia();
    EXPECT_EQ(s.motor->peso(0), 1.0f);
    EXPECT_FALSE(s.motor->conPesos());

    s.motor->peso(0, 0.25f);
    s.motor->desocuparBaseReglas();
    EXPECT_EQ(s.motor->peso(0), 1.0f);

    // A pattern of fixed universes replaces a less certain rule with its own.
    s.motor->peso(0, 0.25f);
    s.motor->certeza(0, 0.0f);
    float antecedente[] = {2, 2}, consecuente[] = {2};
    s.motor->EntrenaUniversoFijo(antecedente, consecuente);
    ASSERT_EQ(s.motor->numeroReglas(), 1);
    EXPECT_EQ(s.motor->peso(0), 1.0f);
    s.motor->EntrenaUniversoVariable(antecedente, consecuente);
    EXPECT_EQ(s.motor->peso(s.motor->numeroReglas() - 1), 1.0f);
    EXPECT_EQ(Regla(2, 1).peso(), 1.0f);
}

TEST(PesosReglas, ExportsWriteWeightsOnlyWhenARuleHasOne) {
    const SistemaPrueba sin = construir(dosEntradasTriangulo(1.0f));
    const std::string c = generarC(sin.exportable());
    EXPECT_EQ(c.find("Pesos"), std::string::npos);
    EXPECT_EQ(generarCPP(sin.exportable(), "S").find("peso"), std::string::npos);
    EXPECT_EQ(generarTexto(sin.exportable()).find("WITH"), std::string::npos);

    DefSistema d = dosEntradasTriangulo(1.0f);
    d.reglas.push_back({{0, 0}, {0}, {1, 1}, 0.5f});
    const SistemaPrueba con = construir(d);
    const std::string cc = generarC(con.exportable());
    for (const char* linea :
         {"float Pesos[NUMEROREGLAS];", "void llenarPesos();", "    llenarPesos();",
          "    if(Pesos[numRegla]!=1)", "        uxa=uxa*Pesos[numRegla];", "void llenarPesos()",
          "    Pesos[0]=1.000000;", "    Pesos[1]=0.500000;"})
        EXPECT_NE(cc.find(std::string(linea) + "\r\n"), std::string::npos) << linea;
    // The weight comes after the AND of the inputs, before the degree is returned.
    EXPECT_LT(cc.find("uxa=And(uxa,ux);"), cc.find("uxa=uxa*Pesos[numRegla];"));
    EXPECT_LT(cc.find("uxa=uxa*Pesos[numRegla];"), cc.find("return uxa;"));

    const std::string cpp = generarCPP(con.exportable(), "S");
    EXPECT_NE(cpp.find("    motor->peso(1,0.500000);\r\n"), std::string::npos);
    EXPECT_EQ(cpp.find("motor->peso(0,"), std::string::npos);
    EXPECT_LT(cpp.find("motor->modificador(1,1,"), cpp.find("motor->peso(1,"));

    const std::string texto = generarTexto(con.exportable());
    EXPECT_NE(texto.find("IF a is A AND b is B THEN z is Z WITH 0.500000\r\n"), std::string::npos);
    EXPECT_NE(texto.find("IF a is A AND b is B THEN z is Z\r\n"), std::string::npos);
}
