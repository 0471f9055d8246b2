// NOT on a rule's conditions: the complement of the hedged degree, on the
// literal walk and the fast path alike, through the system file, the exchange
// files and the text description.

#include "codegen/generador_texto.h"
#include "evaluation/evaluador_rapido.h"
#include "interop/intercambio_sistemas.h"
#include "io/archivo_dif.h"
#include "sistemas_iguales.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// Two inputs on [-1, 1] with the straight 3-set partition, one output with
// three sets, two rules: an AND rule "a is not very L1 and b is L2" and an
// OR rule "a is L3 or b is not L3".
struct Sistema {
    DocumentoSistema d;
    Sistema() {
        d.AutodefinirEntradaRecta(2, 3);
        d.AutodefinirSalidaRecta(1, 3);
        d.reconstruirMotor();
        MaquinaInferencia& m = d.motor();
        m.llenarEntradasBase();
        while (m.numeroReglas() > 2) m.eliminarRegla(m.numeroReglas() - 1);
        m.numConjuntoEntrada(0, 0, 0);
        m.modificador(0, 0, 2.0f);
        m.negada(0, 0, true);
        m.numConjuntoEntrada(0, 1, 1);
        m.numConjuntoSalida(0, 0, 0);
        m.numConjuntoEntrada(1, 0, 2);
        m.numConjuntoEntrada(1, 1, 2);
        m.negada(1, 1, true);
        m.disyuntiva(1, true);
        m.numConjuntoSalida(1, 0, 2);
    }
};

bool mismos(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(Negaciones, ANegatedConditionIsOneMinusItsHedgedDegree) {
    Sistema s;
    const MaquinaInferencia& m = s.d.motor();
    const Universo& e = s.d.entradas();
    for (float a : {-1.0f, -0.7f, -0.2f, 0.0f, 0.6f, 1.0f})
        for (float b : {-1.0f, -0.3f, 0.0f, 0.4f, 1.0f}) {
            SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
            const float x[2] = {a, b};
            const float l1 = e.variable(0).pertenencia(0, a);
            const float muy = static_cast<float>(std::pow(static_cast<double>(l1), 2.0));
            EXPECT_EQ(m.pertenenciaAntecedente(0, x),
                      m.and ().opera(1.0f - muy, e.variable(1).pertenencia(1, b)));
            EXPECT_EQ(m.pertenenciaAntecedente(1, x),
                      m.disyuncion().opera(e.variable(0).pertenencia(2, a),
                                           1.0f - e.variable(1).pertenencia(2, b)));
        }
}

TEST(Negaciones, ANegatedConditionFiresOutsideItsSet) {
    Sistema s;
    MaquinaInferencia& m = s.d.motor();
    // a = 1 lies outside L1's support: "not very L1" holds fully there, and
    // the rule fires wherever b meets L2.
    EntradasCentradas centradas;
    const float x[2] = {1.0f, 0.0f};
    centradas.centrar(m.entradas(), x);
    EXPECT_EQ(m.activarRegla(0, centradas), 1);
    EXPECT_EQ(m.pertenenciaAntecedente(0, x), 1.0f);
    // Without the NOT it does not fire there.
    m.negada(0, 0, false);
    EXPECT_EQ(m.activarRegla(0, centradas), 0);
    // The OR rule fires everywhere: its second condition is negated.
    const float y[2] = {-1.0f, 1.0f};
    centradas.centrar(m.entradas(), y);
    EXPECT_EQ(m.activarRegla(1, centradas), 1);
}

TEST(Negaciones, TheFastPathGivesTheLiteralWalksOutputs) {
    Sistema s;
    BloqueConcrecion& b = s.d.concreto();
    for (float a = -1.0f; a <= 1.0f; a += 0.125f)
        for (float c = -1.0f; c <= 1.0f; c += 0.25f) {
            const float x[2] = {a, c};
            b.evaluador(evaluadorRapido());
            const float rapido = b.salidaConcreta(0, x);
            b.evaluador(evaluadorReferencia());
            const float literal = b.salidaConcreta(0, x);
            EXPECT_TRUE(mismos(rapido, literal)) << a << ", " << c;
        }
}

TEST(Negaciones, TheFileKeepsThemUnderItsOwnVersionOnlyWhenUsed) {
    Sistema s;
    const std::string con = bytesDocumento(s.d);
    EXPECT_EQ(con.substr(0, 5), std::string("\x3A\x04\x01\x00\x00", 5));
    SistemaDif leido;
    ASSERT_TRUE(
        leerSistemaDif(reinterpret_cast<const unsigned char*>(con.data()), con.size(), leido).ok);
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(leido.motor->negada(r, i), s.d.motor().negada(r, i)) << r << ", " << i;
    esperarSistemasIguales(vista(s.d), vista(leido));
    // Without negations, the bytes of an OR system as they always were.
    s.d.motor().negada(0, 0, false);
    s.d.motor().negada(1, 1, false);
    EXPECT_EQ(bytesDocumento(s.d).substr(0, 5), std::string("\x3A\x03\x01\x00\x00", 5));
}

TEST(Negaciones, ExchangeFilesAndTheDescriptionSayThem) {
    Sistema s;
    const std::string texto = generarTexto(
        {s.d.entradas(), s.d.salidas(), s.d.motor(), s.d.concreto(), s.d.conj()}, nullptr);
    EXPECT_NE(texto.find("IF Variable1 is NOT very(2.000000) Label 1 AND"), std::string::npos)
        << texto;
    const struct {
        FormatoIntercambio formato;
        const char* regla;
    } casos[] = {
        {FormatoIntercambio::Fis, "-1.2 2, 1 (1) : 1"},
        {FormatoIntercambio::Fcl, "if Variable1 is not very Label_1 and Variable2 is Label_2"},
    };
    for (const auto& c : casos) {
        const ResultadoExportacion e = exportarSistema(s.d, c.formato, false);
        ASSERT_TRUE(e.ok) << e.mensaje;
        EXPECT_NE(e.texto.find(c.regla), std::string::npos) << e.texto;
        const ResultadoImportacion r = importarTexto(e.texto, c.formato);
        ASSERT_TRUE(r.ok) << r.mensaje;
        const MaquinaInferencia& m = r.documento->motor();
        EXPECT_TRUE(m.negada(0, 0));
        EXPECT_FALSE(m.negada(0, 1));
        EXPECT_EQ(m.modificador(0, 0), 2.0f);
        // The OR rule comes back split into one rule per condition, which
        // under the maximum computes the same.
        for (float a = -1.0f; a <= 1.0f; a += 0.25f)
            for (float b = -1.0f; b <= 1.0f; b += 0.25f) {
                const float x[2] = {a, b};
                EXPECT_NEAR(r.documento->concreto().salidaConcreta(0, x),
                            s.d.concreto().salidaConcreta(0, x), 1e-6f)
                    << a << ", " << b;
            }
    }
}

TEST(Negaciones, EveryWayAnFclFileWritesNotOnOneCondition) {
    for (const char* condicion :
         {"a IS NOT lo", "NOT a IS lo", "NOT (a IS lo)", "(NOT a IS lo)", "a is not lo"}) {
        SCOPED_TRACE(condicion);
        const std::string texto =
            std::string("FUNCTION_BLOCK f\nVAR_INPUT\na : REAL;\nb : REAL;\nEND_VAR\n") +
            "VAR_OUTPUT\nz : REAL;\nEND_VAR\nFUZZIFY a\nRANGE := (0 .. 1);\n" +
            "TERM lo := Triangle 0 0 1;\nTERM hi := Triangle 0 1 1;\nEND_FUZZIFY\n" +
            "FUZZIFY b\nRANGE := (0 .. 1);\nTERM lo := Triangle 0 0 1;\nEND_FUZZIFY\n" +
            "DEFUZZIFY z\nRANGE := (0 .. 1);\nTERM m := Triangle 0 0.5 1;\n" +
            "METHOD : COG;\nEND_DEFUZZIFY\nRULEBLOCK r\nAND : MIN;\n" + "RULE 1 : IF " + condicion +
            " AND b IS lo THEN z IS m;\nEND_RULEBLOCK\nEND_FUNCTION_BLOCK\n";
        const ResultadoImportacion r = importarTexto(texto, FormatoIntercambio::Fcl);
        ASSERT_TRUE(r.ok) << r.mensaje;
        const MaquinaInferencia& m = r.documento->motor();
        ASSERT_EQ(m.numeroReglas(), 1);
        EXPECT_TRUE(m.negada(0, 0));
        EXPECT_FALSE(m.negada(0, 1));
        const float x[2] = {0.25f, 0.0f};
        EXPECT_EQ(m.pertenenciaAntecedente(0, x), 0.25f);
    }
}
