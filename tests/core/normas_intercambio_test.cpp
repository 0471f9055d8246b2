// The norms of other tools (Hamacher's, Einstein's, the nilpotent ones, the
// unbounded sum) under their names in FIS and FCL files, and in the system
// file under their own version.

#include "interop/intercambio_sistemas.h"
#include "io/archivo_dif.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// Two inputs, one output, one OR rule and one AND rule, with `metodos`
// replacing the defaults.
std::string fis(const std::string& y, const std::string& o, const std::string& agregacion) {
    std::string t = "[System]\nName='n'\nType='mamdani'\nNumInputs=2\nNumOutputs=1\nNumRules=2\n";
    t += "AndMethod='" + y + "'\nOrMethod='" + o + "'\nImpMethod='min'\nAggMethod='" + agregacion +
         "'\nDefuzzMethod='centroid'\n";
    for (const char* v : {"[Input1]\nName='a'", "[Input2]\nName='b'", "[Output1]\nName='z'"})
        t += std::string("\n") + v +
             "\nRange=[0 1]\nNumMFs=2\nMF1='lo':'trimf',[0 0 1]\nMF2='hi':'trimf',[0 1 1]\n";
    return t + "\n[Rules]\n1 2, 1 (1) : 2\n2 2, 2 (1) : 1\n";
}

}  // namespace

TEST(NormasIntercambio, EachReadsAndWritesUnderItsNameInBothFormats) {
    const struct {
        const char* y;
        const char* o;
        const char* agregacion;
        int idY, idO, idAgregacion;
        const char* fcl;  // the rule block's words in an FCL export
    } casos[] = {
        {"hamacher_product", "hamacher_sum", "sum", kProductoHamacher, kSumaHamacher,
         kSumaIlimitada, "AND : HPROD;\n  OR : HSUM;"},
        {"nilpotent_minimum", "nilpotent_maximum", "einstein_sum", kMinimoNilpotente,
         kMaximoNilpotente, kSumaEinstein, "AND : NMIN;\n  OR : NMAX;"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.y);
        const ResultadoImportacion r =
            importarTexto(fis(k.y, k.o, k.agregacion), FormatoIntercambio::Fis);
        ASSERT_TRUE(r.ok) << r.mensaje;
        EXPECT_TRUE(r.exacta()) << r.mensaje;
        const DocumentoSistema& d = *r.documento;
        EXPECT_EQ(d.motor().and ().identificador(), k.idY);
        EXPECT_EQ(d.motor().disyuncion().identificador(), k.idO);
        EXPECT_EQ(d.conj().identificador(), k.idAgregacion);
        const ResultadoExportacion f = exportarSistema(d, FormatoIntercambio::Fis, false);
        ASSERT_TRUE(f.ok) << f.mensaje;
        for (const std::string nombre : {k.y, k.o, k.agregacion})
            EXPECT_NE(f.texto.find("'" + nombre + "'"), std::string::npos) << f.texto;
        const ResultadoExportacion c = exportarSistema(d, FormatoIntercambio::Fcl, false);
        ASSERT_TRUE(c.ok) << c.mensaje;
        EXPECT_NE(c.texto.find(k.fcl), std::string::npos) << c.texto;
        const ResultadoImportacion vuelta = importarTexto(c.texto, FormatoIntercambio::Fcl);
        ASSERT_TRUE(vuelta.ok) << vuelta.mensaje;
        EXPECT_EQ(vuelta.documento->motor().and ().identificador(), k.idY);
        EXPECT_EQ(vuelta.documento->motor().disyuncion().identificador(), k.idO);
        EXPECT_EQ(vuelta.documento->conj().identificador(), k.idAgregacion);
        for (float a = 0; a <= 1.0f; a += 0.25f)
            for (float b = 0; b <= 1.0f; b += 0.25f) {
                const float x[2] = {a, b};
                EXPECT_EQ(vuelta.documento->concreto().salidaConcreta(0, x),
                          d.concreto().salidaConcreta(0, x))
                    << a << ", " << b;
            }
    }
}

TEST(NormasIntercambio, TheSystemFileKeepsThemUnderTheirVersionAndOlderFilesRefuseThem) {
    const ResultadoImportacion r =
        importarTexto(fis("hamacher_product", "max", "sum"), FormatoIntercambio::Fis);
    ASSERT_TRUE(r.ok) << r.mensaje;
    DocumentoSistema& d = *r.documento;
    const std::string bytes = bytesDocumento(d);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x3A\x05\x01\x00\x00", 5));
    SistemaDif leido;
    ASSERT_TRUE(
        leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), leido)
            .ok);
    EXPECT_EQ(leido.motor->and ().identificador(), kProductoHamacher);
    EXPECT_EQ(leido.conj->identificador(), kSumaIlimitada);
    // Under the previous version mark the identifiers are unknown.
    std::string viejo = bytes;
    viejo[1] = 0x04;
    const auto v =
        leerSistemaDif(reinterpret_cast<const unsigned char*>(viejo.data()), viejo.size(), leido);
    EXPECT_FALSE(v.ok);
    EXPECT_NE(v.mensaje.find("has the unknown identifier 13"), std::string::npos) << v.mensaje;
    // The union norm alone, in the block record, asks for the version too.
    d.motor().and (crearNorma(kMinimo));
    EXPECT_EQ(bytesDocumento(d).substr(0, 5), std::string("\x3A\x05\x01\x00\x00", 5));
    d.instalarConjuncion(crearNorma(kMaximo));
    EXPECT_NE(bytesDocumento(d).substr(0, 5), std::string("\x3A\x05\x01\x00\x00", 5));
}

// A family's parameter that is not a finite number computes nothing sound:
// the file that holds one is damaged, in the engine record as in the OR
// norm's record.
TEST(NormasIntercambio, AFamilyWithAParameterThatIsNoNumberIsDamage) {
    for (const bool o : {false, true}) {
        SCOPED_TRACE(o ? "OR norm" : "AND norm");
        const ResultadoImportacion r =
            importarTexto(fis("min", "max", "max"), FormatoIntercambio::Fis);
        ASSERT_TRUE(r.ok) << r.mensaje;
        DocumentoSistema& d = *r.documento;
        // An OR rule, so that the OR norm is written.
        d.motor().disyuntiva(0, true);
        if (o)
            d.motor().disyuncion(crearNorma(kFamiliaSp, NAN));
        else
            d.motor().and (crearNorma(kFamiliaTp, INFINITY));
        const std::string bytes = bytesDocumento(d);
        SistemaDif leido;
        const auto l = leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      bytes.size(), leido);
        EXPECT_FALSE(l.ok);
        EXPECT_NE(l.mensaje.find("has a parameter that is not a finite number"), std::string::npos)
            << l.mensaje;
    }
}
