// Sets defined by parameters and OR rules in the system file: version 0x103,
// the parameters inside the set record, the connectives in their own record.

#include "bytes_dif.h"
#include "formas_prueba.h"
#include "io/archivo_dif.h"
#include "io/flujo_dif.h"
#include "sistemas_iguales.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <string>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// A rich system whose second input holds one set of every new shape, with
// some rules joined by OR under the probabilistic sum.
void sistemaConFormasNuevas(DocumentoSistema& d, int v, bool conOr) {
    // The order matters: enriquecer fills the whole system first, then the sets of input 1 are
    // replaced, and only then are the antecedents pointed at them. The indices chosen by
    // enriquecer were meant for the sets that have just gone.
    enriquecer(d, v);
    prueba::conFormasNuevas(d.entradas().variable(1));
    MaquinaInferencia& m = d.motor();
    for (int r = 0; r < m.numeroReglas(); ++r) {
        // The remainder keeps the index within the new sets, and the step of 3 spreads the rules
        // over them: for v = 1, rules 0, 1 and 2 ask for 1, 4 and 7 before the remainder is taken.
        m.regla(r).antecedente(1, (r * 3 + v) % static_cast<int>(formasNuevas().size()));
        m.regla(r).modificador(1, 1.0f);
        // Even rules become OR and odd ones stay AND, so a system with several rules stores both
        // connectives.
        if (conOr) m.disyuntiva(r, r % 2 == 0);
    }
    if (conOr) m.disyuncion(crearNorma(kFamiliaSp, -1.0f));
}

// Where the parameter count of the set named `nombre` starts.
std::size_t despuesDelNombre(const std::string& bytes, const std::string& nombre) {
    // The length word is searched together with the name, so a longer text that merely ends in the
    // name does not match. For "GAUSSX" the result lies 4 + 6 = 10 bytes after the start of the
    // match.
    const std::size_t p =
        bytes.find(palabraBytes(static_cast<std::uint32_t>(nombre.size())) + nombre);
    EXPECT_NE(p, std::string::npos);
    return p + 4 + nombre.size();
}

}  // namespace

TEST(ArchivoDifFormas, NewShapesAndOrRulesReadBackIntactUnderTheirVersion) {
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        DocumentoSistema d;
        // Variants 0 and 1 have the new shapes alone, and 2 and 3 add OR rules. Either one is
        // enough to ask for version 0x103.
        sistemaConFormasNuevas(d, v, v >= 2);
        const std::string bytes = bytesDocumento(d);
        EXPECT_EQ(bytes.substr(0, 5), std::string("\x3A\x03\x01\x00\x00", 5));
        SistemaDif leido;
        const ResultadoLectura r = leerBytes(bytes, leido);
        ASSERT_TRUE(r.ok) << r.mensaje;
        esperarSistemasIguales(vista(d), vista(leido));
        EXPECT_EQ(leido.motor->conDisyunciones(), v >= 2);
        if (v >= 2) {
            // The parameter of the OR norm is checked only here, since a system without OR rules
            // does not store its norm.
            EXPECT_EQ(leido.motor->disyuncion().parametro(), -1.0f);
        }
        // Odd variants' fuzzifiers are rebuilt from offsets, a rounding step away.
        if (v % 2 == 0) {
            EXPECT_EQ(bytesSistemaDif(leido.descripcion, *leido.entradas, *leido.salidas,
                                      *leido.motor, *leido.concreto, *leido.conj),
                      bytes);
        }
    }
}

TEST(ArchivoDifFormas, TheSetRecordHoldsTheParametersAsGiven) {
    DocumentoSistema d;
    d.entradas().variable(0).eliminarConjuntos(0);
    d.entradas().variable(0).insertarConjuntos(
        crearConjuntoParametrico(kConjuntoGaussiano, "GAUSSX", {0.1f, 0.3f}), 0);
    const std::string bytes = bytesDocumento(d);
    const std::size_t p = despuesDelNombre(bytes, "GAUSSX");
    // Counting back from the parameter count, the name takes 6 bytes, its length 4 and the shape
    // identifier 4, which gives 14.
    EXPECT_EQ(bytes.substr(p - 14, 4), palabraBytes(kConjuntoGaussiano));
    // The parameters are compared as bits, 0.1 and 0.3 as given. Deriving them again from key
    // points could round them differently.
    EXPECT_EQ(bytes.substr(p, 12), palabraBytes(2) + realBytes(0.1f) + realBytes(0.3f));
    // No weights and no OR: an empty extension section closes the file.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), palabraBytes(0));
}

TEST(ArchivoDifFormas, OrRulesTravelInTheirOwnRecord) {
    DocumentoSistema d;
    d.motor().disyuntiva(0, true);
    d.motor().disyuncion(crearNorma(kSumaAcotada));
    const std::string bytes = bytesDocumento(d);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x3A\x03\x01\x00\x00", 5));
    // One record of type 2 with 12 bytes: the norm's identifier, its parameter and one word for
    // each rule, here a single 1 for OR. The default document has one rule, so the word of that
    // rule is also the last of the file.
    const std::string registro = palabraBytes(1) + palabraBytes(2) + palabraBytes(12) +
                                 palabraBytes(kSumaAcotada) + realBytes(0.0f) + palabraBytes(1);
    EXPECT_EQ(bytes.substr(bytes.size() - registro.size()), registro);
    // Set back to AND, the rule leaves no trace.
    d.motor().disyuntiva(0, false);
    // The norm is still kSumaAcotada here, yet the bytes equal those of a new document: the norm
    // is written only when some rule uses it.
    EXPECT_EQ(bytesDocumento(d), bytesDocumento(DocumentoSistema()));
}

TEST(ArchivoDifFormas, DamagedShapesAndConnectivesAreNamed) {
    DocumentoSistema d;
    d.entradas().variable(0).eliminarConjuntos(0);
    d.entradas().variable(0).insertarConjuntos(
        crearConjuntoParametrico(kConjuntoGaussiano, "GAUSSX", {0.1f, 0.3f}), 0);
    d.motor().disyuntiva(0, true);
    const std::string bien = bytesDocumento(d);
    const std::size_t p = despuesDelNombre(bien, "GAUSSX");
    // The connective of the only rule is the last word of the file. Going back from it come the
    // norm's parameter, 4 bytes before, and the norm's identifier, 8 bytes before.
    const std::size_t conectiva = bien.size() - 4;
    // Overwrites as many bytes as `por` holds in a copy of the good file. The size and the other
    // offsets stay the same, so each case has exactly one damaged field.
    auto cambiar = [&](std::size_t donde, const std::string& por) {
        std::string b = bien;
        b.replace(donde, por.size(), por);
        return b;
    };
    // From p come the parameter count, then sigma at p + 4 and the second parameter at p + 8. The
    // version word starts at byte 1, after the mark's first byte. Lowering it to 0x102 leaves the
    // set record intact, but a reader of that version does not know shape 9 and must stop there,
    // before it could misread the parameters as key points.
    const struct {
        const char* clase;
        std::string bytes;
        const char* mensaje;
    } casos[] = {
        {"zero sigma", cambiar(p + 4, realBytes(0.0f)),
         "set 1 of input variable 1 cannot be made: "
         "a Gaussian set needs a sigma other than 0"},
        {"not a number", cambiar(p + 8, realBytes(std::nanf(""))), "needs finite parameters"},
        {"count past the end", cambiar(p, palabraBytes(100000)),
         "claims 100000 parameters, more than a set can have or the rest of the file can hold"},
        {"shape in an older version", cambiar(1, palabraBytes(0x102)), "has the unknown shape 9"},
        {"unknown connective", cambiar(conectiva, palabraBytes(2)),
         "rule 1 has the unknown connective 2"},
        {"unknown OR norm", cambiar(conectiva - 8, palabraBytes(40)),
         "the OR norm has the unknown identifier 40"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        SistemaDif leido;
        const ResultadoLectura r = leerBytes(c.bytes, leido);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensaje.find("The file is damaged: "), 0u) << r.mensaje;
        EXPECT_NE(r.mensaje.find(c.mensaje), std::string::npos) << r.mensaje;
        // A shape is refused in the middle of building the inputs and a connective only at the end
        // of the file. In both cases the destination stays without an engine.
        EXPECT_FALSE(leido.motor);
    }
}
