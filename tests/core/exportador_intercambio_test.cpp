// Export to ".fis" and ".fcl": round trips through both formats keep the
// system, and every loss is refused unless the caller accepts it.

#include "interop/intercambio_sistemas.h"

#include "document/documento_sistema.h"
#include "membership/conjuntos_parametricos.h"
#include "sistemas_iguales.h"

#include <gtest/gtest.h>

namespace brumiax {
namespace {

// A system of every set shape, hedges, a left-out input over a spanning set,
// certainties and non-default grids: all that the two formats can carry.
// FIS has one defuzzification method for all outputs; FCL one per output.
std::unique_ptr<DocumentoSistema> sistemaCompleto(bool metodoPorSalida) {
    auto d = std::make_unique<DocumentoSistema>();
    d->AutodefinirEntradaRecta(2, 3);
    d->AutodefinirSalidaCurva(2, 3);
    d->reconstruirMotor();
    // The apostrophes and the accented letter are deliberate: FIS puts its strings between
    // apostrophes, so the writer has to quote them in a way that the reader undoes.
    d->descripcion(u8"Caf\u00e9 'ideal' 2");
    Variable& v = d->entradas().variable(0);
    v.nombreVariable(u8"Temperatura \u00c1");
    v.limpiarListaConjuntos();
    // Row i holds the numbers of the shape with identifier i. crearConjunto receives a bare
    // pointer and no length, so a row must be long enough for its shape, and there must be a row
    // for each id below kNumeroFormasConjunto.
    const std::vector<std::vector<float>> valores = {
        {-1, -0.6f, -0.2f},        {-0.8f, -0.5f, -0.1f}, {-0.6f, -0.4f, -0.2f, 0.1f},
        {0.2f, 0.6f, 1},           {-1, -0.7f, -0.3f},    {-0.3f, 0.1f, 0.4f},
        {-0.1f, 0.2f, 0.5f, 0.8f}, {0.3f, 0.9f, 1},       {0.05f, 0.15f}};
    for (int id = 0; id < kNumeroFormasConjunto; ++id)
        v.adicionarConjuntos(crearConjunto(id, "Label " + std::to_string(id + 1),
                                           valores[static_cast<std::size_t>(id)].data()));
    // Count times step stays at the width of the range, which is 2: 37 steps of 2/37 here, and 250
    // steps of 0.008 on the second output.
    v.numeroIntervalos(37);
    v.intervalo(2.0f / 37.0f);
    d->salidas().variable(1).numeroIntervalos(250);
    d->salidas().variable(1).intervalo(0.008f);
    // A set spanning the second input, for the rule that leaves it out.
    const float todo[4] = {-1.5f, -0.9f, 0.9f, 1.5f};
    // This becomes set 3 of the second input, after the three of the automatic partition. Its
    // support, -1.5 to 1.5, reaches past both ends of the input's range, so a rule that gives it
    // exponent 0 is not held back by it anywhere.
    d->entradas().variable(1).adicionarConjuntos(crearConjunto(kConjuntoPi, "all", todo));
    MaquinaInferencia& m = d->motor();
    m.eliminarRegla(0);
    // Each row is two antecedent sets, two consequent sets and two exponents in tenths. The second
    // row gives exponents 2.0 and 0.5, and the last gives 1.0 and 0, which leaves the second input
    // out over its set 3. Set 8 in that row is the last of the nine shapes above.
    const int reglas[][6] = {{0, 0, 0, 2, 10, 10}, {3, 1, 1, 0, 20, 5}, {8, 3, 2, 1, 10, 0}};
    for (const auto& r : reglas) {
        auto regla = std::make_unique<Regla>(2, 2);
        regla->antecedente(0, r[0]);
        regla->antecedente(1, r[1]);
        regla->consecuente(0, r[2]);
        regla->consecuente(1, r[3]);
        regla->modificador(0, r[4] / 10.0f);
        regla->modificador(1, r[5] / 10.0f);
        // The certainty follows the first consequent, so the three rules get 0.25, 0.75 and 0.5
        // for r[2] = 0, 2 and 1. A format that dropped certainties could not pass the comparison.
        regla->certeza(0.25f * static_cast<float>(r[2] + 1));
        m.adicionarRegla(std::move(regla));
    }
    m.and (crearNorma(kProducto));
    m.implicacion(crearImplicacion(kImplicacionProducto));
    m.composicion(crearNorma(kProducto));
    // The family at -1 is the probabilistic sum, which both formats can name. At parameter 2 it
    // has no name, and the loss test below relies on that.
    d->instalarConjuncion(crearNorma(kFamiliaSp, -1.0f));
    for (int k = 0; k < 2; ++k) {
        // With metodoPorSalida the first output gets the centre of gravity and the second the mean
        // of maxima. Without it both get the mean of maxima, the only arrangement of the two that
        // FIS can hold.
        const int metodo = metodoPorSalida && k == 0 ? kCentroDeGravedad : kMediaDeMaximos;
        // Removing the first and adding at the end replaces both defuzzifiers in order: after two
        // passes the one for output 0 is at position 0 and the one for output 1 at position 1.
        d->concreto().eliminarConcresor(0);
        d->concreto().adicionarConcresor(crearConcresor(metodo, &m, k, &d->conj()));
    }
    d->definicionReglas(1);
    return d;
}

TEST(ExportadorIntercambio, RoundTripsThroughBothFormatsKeepTheSystem) {
    for (auto formato : {FormatoIntercambio::Fis, FormatoIntercambio::Fcl}) {
        auto original = sistemaCompleto(formato == FormatoIntercambio::Fcl);
        SCOPED_TRACE(formato == FormatoIntercambio::Fis ? "fis" : "fcl");
        // The last argument says whether losses are accepted. With false, success and an empty
        // list of lines mean that nothing was approximated.
        const ResultadoExportacion e = exportarSistema(*original, formato, false);
        ASSERT_TRUE(e.ok) << e.mensaje;
        EXPECT_TRUE(e.lineas.empty());
        const ResultadoImportacion r = importarTexto(e.texto, formato);
        ASSERT_TRUE(r.ok) << r.mensaje << "\n" << e.texto;
        prueba::esperarSistemasIguales(prueba::vista(*original), prueba::vista(*r.documento));
    }
}

// FIS calls the bisector "bisector" and FCL "COA" (centre of area); a file
// written with either reads back as the same system, computing the same bits.
TEST(ExportadorIntercambio, TheBisectorTravelsAsBisectorAndAsCoa) {
    const struct {
        FormatoIntercambio formato;
        const char* linea;
        bool ambasSalidas;  // FIS has one method for all outputs
    } casos[] = {
        {FormatoIntercambio::Fis, "DefuzzMethod='bisector'\n", true},
        {FormatoIntercambio::Fcl, "  METHOD : COA;\n", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        auto original = sistemaCompleto(true);
        // For FIS both outputs must change, since one method serves the whole file. For FCL only
        // the first does, and the second keeps its mean of maxima, so the file carries two
        // different methods.
        for (int k = 0; k < (c.ambasSalidas ? 2 : 1); ++k) {
            // Removal and insertion use the same position, so that defuzzifier k goes on serving
            // output k.
            original->concreto().eliminarConcresor(k);
            original->concreto().insertarConcresor(
                crearConcresor(kBisector, &original->motor(), k, &original->conj()), k);
        }
        const ResultadoExportacion e = exportarSistema(*original, c.formato, false);
        ASSERT_TRUE(e.ok) << e.mensaje;
        EXPECT_TRUE(e.lineas.empty());
        EXPECT_NE(e.texto.find(c.linea), std::string::npos) << e.texto;
        const ResultadoImportacion r = importarTexto(e.texto, c.formato);
        ASSERT_TRUE(r.ok) << r.mensaje << "\n" << e.texto;
        EXPECT_TRUE(r.exacta()) << r.mensaje;
        prueba::esperarSistemasIguales(prueba::vista(*original), prueba::vista(*r.documento));
        ASSERT_EQ(r.documento->concreto().concresor(0).identificador(), kBisector);
        for (float x : {-0.9f, -0.35f, 0.0f, 0.42f, 0.8f}) {
            const float ent[2] = {x, -x / 2};
            // The comparison is exact, with no tolerance: the numbers in the text must read back
            // to the same floats, and the bisector must be computed in the same way on both sides.
            EXPECT_EQ(r.documento->concreto().salidaConcreta(0, ent),
                      original->concreto().salidaConcreta(0, ent))
                << x;
        }
    }
}

// One loss and the message it must cause. cambiar is a plain function pointer, so the lambdas
// below cannot capture anything; each one is applied to a fresh default document. mensaje is only
// a part of the expected text, so the wording around it may change.
struct CasoPerdida {
    const char* que;
    void (*cambiar)(DocumentoSistema&);
    const char* mensaje;
};

TEST(ExportadorIntercambio, LossesAreRefusedUnlessAcceptedAndThenListed) {
    const CasoPerdida casos[] = {
        {"triangle fuzzifier",
         [](DocumentoSistema& d) {
             const float a[3] = {0, 0.1f, 0.1f};
             d.entradas().variable(0).difusorEntrada(crearDifusor(kConjuntoTriangulo, a));
         },
         "the 'Triangle' fuzzifier has no equivalent in the file; written as a singleton"},
        {"modifier", [](DocumentoSistema& d) { d.motor().modificador(0, 0, 3.0f); },
         "rule 1: the modifier 3 on input"},
        {"logical implication",
         [](DocumentoSistema& d) { d.motor().implicacion(crearImplicacion(kImplicacionGodel)); },
         "the logical implication"},
        {"parametric AND",
         [](DocumentoSistema& d) { d.motor().and (crearNorma(kFamiliaHp, 0.5f)); },
         "the AND norm 'Hamacher Family' with parameter 0.5 has no name"},
        {"parametric union",
         [](DocumentoSistema& d) { d.instalarConjuncion(crearNorma(kFamiliaSp, 2.0f)); },
         "the union-intersection norm 'Sugeno Family' with parameter 2"},
        {"height over a set that is not 1 at its centre",
         [](DocumentoSistema& d) {
             // The new defuzzifier goes back to position 0, the place of the first output, so that
             // the height method is the one met there.
             d.concreto().eliminarConcresor(0);
             d.concreto().insertarConcresor(crearConcresor(kAltura, &d.motor(), 0, &d.conj()), 0);
             // A point list that peaks at 0.7 (a singleton without width
             // used to serve, but such a set is now a point, 1 there).
             d.salidas().variable(0).eliminarConjuntos(1);
             // The numbers are pairs of position and degree: (0, 0), (0.5, 0.7) and (1, 0).
             // Position 1 puts the list where the removed set was, so the rules' set numbers still
             // point at a set.
             d.salidas().variable(0).insertarConjuntos(
                 crearConjuntoParametrico(kConjuntoListaPuntos, "S", {0, 0, 0.5f, 0.7f, 1, 0}), 1);
         },
         "the defuzzifier 'Height' has no name in the file"},
        {"left-out input over a narrow set",
         [](DocumentoSistema& d) {
             d.AutodefinirEntradaRecta(2, 3);
             d.reconstruirMotor();
             // Exponent 0 raises a degree above 0 to 1, but a degree of 0 still stops the rule.
             // Over a narrow set this is not the same as leaving the input out, which is what a
             // file would say.
             d.motor().modificador(0, 1, 0.0f);
         },
         "fires only where its sets meet the input"},
    };
    for (const auto& caso : casos) {
        for (auto formato : {FormatoIntercambio::Fis, FormatoIntercambio::Fcl}) {
            SCOPED_TRACE(std::string(caso.que) +
                         (formato == FormatoIntercambio::Fis ? " fis" : " fcl"));
            // The document is built anew for each format and case, so losses do not add up from
            // one to the next.
            DocumentoSistema d;
            caso.cambiar(d);
            const ResultadoExportacion rechazo = exportarSistema(d, formato, false);
            EXPECT_FALSE(rechazo.ok);
            EXPECT_TRUE(rechazo.texto.empty());
            EXPECT_NE(rechazo.mensaje.find("cannot be exported"), std::string::npos);
            EXPECT_NE(rechazo.mensaje.find(caso.mensaje), std::string::npos) << rechazo.mensaje;
            const ResultadoExportacion aceptado = exportarSistema(d, formato, true);
            EXPECT_TRUE(aceptado.ok);
            // Accepting the losses must list as many of them as the refusal did.
            EXPECT_EQ(aceptado.lineas.size(), rechazo.lineas.size());
            EXPECT_NE(aceptado.mensaje.find("with approximations"), std::string::npos);
            // What a lossy export writes is still a file we read.
            EXPECT_TRUE(importarTexto(aceptado.texto, formato).ok);
        }
    }
}

// Line breaks, NULs and other control characters in a description or a name
// are written so that the file reads back, with the names exactly as they were.
TEST(ExportadorIntercambio, ControlCharactersInNamesReadBackExactly) {
    // The length is given because the text holds a NUL, at which a plain conversion from the
    // literal would stop. It counts the literal's closing NUL too: 27 characters and that one make
    // 28. Change the length together with the text.
    const std::string descripcion("two\nlines\r\0and \"quoted\" \\ \x01", 28);
    const std::string conjunto("lo\nw\0", 6);
    for (auto formato : {FormatoIntercambio::Fis, FormatoIntercambio::Fcl}) {
        SCOPED_TRACE(formato == FormatoIntercambio::Fis ? "fis" : "fcl");
        auto original = sistemaCompleto(formato == FormatoIntercambio::Fcl);
        original->descripcion(descripcion);
        // The first rule uses this set, so the altered name has to agree between the set's
        // definition and the rule for the file to read back.
        original->entradas().variable(1).conjunto(0)->nombre(conjunto);
        original->salidas().variable(0).nombreVariable("out\tput");
        const ResultadoExportacion e = exportarSistema(*original, formato, false);
        ASSERT_TRUE(e.ok) << e.mensaje;
        // NUL and carriage return must not appear raw in the file. The line feed is not checked,
        // since the file's own lines end with it.
        EXPECT_EQ(e.texto.find('\0'), std::string::npos);
        EXPECT_EQ(e.texto.find('\r'), std::string::npos);
        const ResultadoImportacion r = importarTexto(e.texto, formato);
        ASSERT_TRUE(r.ok) << r.mensaje << "\n" << e.texto;
        EXPECT_EQ(r.documento->descripcion(), descripcion);
        EXPECT_EQ(r.documento->entradas().variable(1).conjunto(0)->nombre(), conjunto);
        prueba::esperarSistemasIguales(prueba::vista(*original), prueba::vista(*r.documento));
    }
}

TEST(ExportadorIntercambio, FclNamesBecomeIdentifiers) {
    // An identifier cannot be turned back into its name, as "a b" and "a_b" would give the same
    // one. The exact names that the round trips above ask for must therefore travel in the file
    // apart from the identifiers.
    EXPECT_EQ(identificadorFcl("Input 1", {}), "Input_1");
    EXPECT_EQ(identificadorFcl("1st", {}), "_1st");
    EXPECT_EQ(identificadorFcl("then", {}), "then_");
    // The second argument holds the names already taken. "a b" becomes "a_b", which is taken, so a
    // number is added, starting at 2.
    EXPECT_EQ(identificadorFcl("a b", {"a_b"}), "a_b_2");
}

}  // namespace
}  // namespace brumiax
