// Damaged system files: each damage is named, and the document that tried to
// open the file keeps its complete default system.

#include "archivo_a_mano.h"
#include "carpeta_temporal.h"
#include "document/documento_sistema.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// One kind of damage with the message it must produce. danar receives settings that are still at
// their defaults and changes what the case needs.
struct CasoDano {
    const char* clase;
    std::function<void(Ajustes&)> danar;
    std::string mensaje;
};

// Adds the prefix shared by the messages in the table, so each case spells out only its own
// problem.
std::string danado(const std::string& problema) { return "The file is damaged: " + problema; }

// The list is built once, on the first call. Its size cases rely on claims the written bytes
// cannot satisfy: a rule record takes 16 bytes, so 10 rules need 160, while only three records (48
// bytes) and 32 bytes of operators follow the engine's counts. Shape 3 is refused as a fuzzifier
// although the file uses it for its third set, so the two lists of shapes must stay separate.
const std::vector<CasoDano>& casos() {
    static const std::vector<CasoDano> lista = {
        {"unknown set shape", [](Ajustes& a) { a.formaPrimerConjunto = 9; },
         danado("set 1 of input variable 1 has the unknown shape 9")},
        {"negative set shape", [](Ajustes& a) { a.formaPrimerConjunto = -1; },
         danado("set 1 of input variable 1 has the unknown shape -1")},
        {"set shape that is no fuzzifier", [](Ajustes& a) { a.difusorEntrada = 3; },
         danado("the fuzzifier of input variable 1 has the unknown shape 3")},
        {"unknown fuzzifier", [](Ajustes& a) { a.difusorEntrada = 77; },
         danado("the fuzzifier of input variable 1 has the unknown shape 77")},
        {"unknown implication", [](Ajustes& a) { a.implicacion = 9; },
         danado("the implication has the unknown identifier 9")},
        {"unknown composition norm", [](Ajustes& a) { a.composicion = 13; },
         danado("the composition norm has the unknown identifier 13")},
        {"unknown AND norm", [](Ajustes& a) { a.y = -2; },
         danado("the AND norm has the unknown identifier -2")},
        {"unknown conjunction norm", [](Ajustes& a) { a.conjuncion = 100; },
         danado("the conjunction norm has the unknown identifier 100")},
        {"unknown defuzzifier", [](Ajustes& a) { a.concresor = 5; },
         danado("the defuzzifier of output variable 1 has the unknown identifier 5")},
        {"description over its limit", [](Ajustes& a) { a.descripcion = std::string(39, 'd'); },
         danado("the description is 39 characters long, more than the 38 allowed")},
        {"variable name over its limit", [](Ajustes& a) { a.nombreEntrada = std::string(99, 'v'); },
         danado("the name of input variable 1 is 99 characters long, more than the 98 allowed")},
        {"set name over its limit",
         [](Ajustes& a) { a.nombrePrimerConjunto = std::string(150, 's'); },
         danado("the name of set 1 of input variable 1 is 150 characters long, more than the "
                "98 allowed")},
        {"engine with other inputs", [](Ajustes& a) { a.entradasMotor = 2; },
         danado("the rule base has 2 inputs, but the file defines 1 input variable")},
        {"engine with other outputs", [](Ajustes& a) { a.salidasMotor = 0; },
         danado("the rule base has 0 outputs, but the file defines 1 output variable")},
        {"antecedent past the sets",
         [](Ajustes& a) {
             // Three rules are written with the same bad antecedent, and the message names rule 1:
             // the first offender is the one reported.
             a.reglas = 3;
             a.antecedente = 3;
         },
         danado("rule 1 names set 4 of input 1, which has 3 sets")},
        {"negative consequent", [](Ajustes& a) { a.consecuente = -1; },
         danado("rule 1 names set 0 of output 1, which has 3 sets")},
        {"zero grid intervals", [](Ajustes& a) { a.intervalosEntrada = 0; },
         danado("input variable 1 has 0 grid intervals; at least 1 is needed")},
        {"negative grid intervals", [](Ajustes& a) { a.intervalosEntrada = -20; },
         danado("input variable 1 has -20 grid intervals; at least 1 is needed")},
        {"variable without sets", [](Ajustes& a) { a.conjuntosEntrada = 0; },
         danado("input variable 1 has no sets")},
        {"input universe without variables", [](Ajustes& a) { a.variablesEntrada = 0; },
         danado("the input universe has no variables")},
        {"output universe without variables", [](Ajustes& a) { a.variablesSalida = 0; },
         danado("the output universe has no variables")},
        {"too many variables", [](Ajustes& a) { a.variablesEntrada = 0xFFFFFFFF; },
         danado("the input universe claims 4294967295 variables, more than the rest of the "
                "file can hold")},
        {"too many sets", [](Ajustes& a) { a.conjuntosEntrada = 0x7FFFFFFF; },
         danado("input variable 1 claims 2147483647 sets, more than the rest of the file can "
                "hold")},
        {"too many rules", [](Ajustes& a) { a.reglas = 100000000; },
         danado("the rule base claims 100000000 rules, more than the rest of the file can "
                "hold")},
        {"rules beyond the end", [](Ajustes& a) { a.reglas = 10; },
         danado("the rule base claims 10 rules, more than the rest of the file can hold")},
    };
    return lista;
}

// Equal bytes are not enough, because the links between parts are not visible in them. The address
// checks confirm that the engine still uses this document's own input universe, and that the
// output stage still points to its engine and conjunction.
void esperarDefectoIntacto(const DocumentoSistema& d) {
    EXPECT_EQ(bytesDocumento(d), bytesDocumento(DocumentoSistema()));
    EXPECT_EQ(&d.motor().entradas(), &d.entradas());
    EXPECT_EQ(d.concreto().motor(), &d.motor());
    EXPECT_EQ(d.concreto().conjuncion(), &d.conj());
    EXPECT_EQ(d.definicionEntradas() + d.definicionSalidas() + d.definicionReglas(), 0);
    EXPECT_FALSE(d.EnableCalcular());
}

// The file is written and opened while carpeta is alive; the result is returned by value and does
// not need the folder.
ResultadoDocumento abrirBytes(DocumentoSistema& d, const std::string& bytes) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta("sistema.dif");
    escribirArchivo(ruta, bytes);
    return d.abrir(ruta);
}

}  // namespace

TEST(ArchivoDanado, EveryDamageIsNamedAndTheDefaultSystemStays) {
    // The undamaged file has to open first. Without this check, a mistake in the hand-made layout
    // could make every case fail to open for a reason other than its damage.
    ASSERT_TRUE(
        abrirBytes(*std::make_unique<DocumentoSistema>(), ArchivoAMano(Ajustes{}).bytes()).ok);
    for (const CasoDano& caso : casos()) {
        // Adds the name of the case to any failure below, as all the cases share the same lines.
        SCOPED_TRACE(caso.clase);
        Ajustes a;
        caso.danar(a);
        // A new document per case, so that nothing carries over from the previous failed open.
        DocumentoSistema d;
        const ResultadoDocumento r = abrirBytes(d, ArchivoAMano(a).bytes());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensaje, caso.mensaje);
        EXPECT_EQ(r.titulo, "Failure in lecture");
        esperarDefectoIntacto(d);
    }
}

// Cuts bytes off the end of a good file and expects the message to name the field where reading
// stops. The operators take the last 32 bytes. Removing 1 cuts into the value after the
// conjunction norm, removing 12 ends the file just before the defuzzifier, and removing 30 leaves
// 2 bytes of the implication. The last cut keeps 22 bytes: 5 of mark and version, 15 of header
// text, and 2 of the description's four-byte length. A change to the fields of the layout shifts
// these numbers.
TEST(ArchivoDanado, EarlyEndIsNamedWhereverItFalls) {
    const std::string entero = ArchivoAMano(Ajustes{}).bytes();
    struct Corte {
        std::size_t quitar;
        const char* mensaje;
    };
    const Corte cortes[] = {
        {1, "The file is damaged: it ends too early, in the conjunction norm"},
        {12, "The file is damaged: it ends too early, in the defuzzifier of output variable 1"},
        {30, "The file is damaged: it ends too early, in the operators of the rule base"},
        {entero.size() - 22, "The file is damaged: it ends too early, in the description"},
    };
    for (const Corte& corte : cortes) {
        DocumentoSistema d;
        const ResultadoDocumento r = abrirBytes(d, entero.substr(0, entero.size() - corte.quitar));
        EXPECT_EQ(r.mensaje, corte.mensaje);
        EXPECT_EQ(r.titulo, "Failure in lecture");
        esperarDefectoIntacto(d);
    }
}

// Starts from a document that has been altered, since with a default one a reader that reset the
// document on failure would pass unnoticed. The bad defuzzifier lies near the end of the file, so
// variables and rules have been read by then and must not have reached the document.
TEST(ArchivoDanado, AFailedOpenLeavesARichDocumentAsItWas) {
    DocumentoSistema d;
    enriquecer(d, 5);
    const std::string antes = bytesDocumento(d);
    Ajustes a;
    a.concresor = 9;
    EXPECT_FALSE(abrirBytes(d, ArchivoAMano(a).bytes()).ok);
    EXPECT_EQ(bytesDocumento(d), antes);
}
