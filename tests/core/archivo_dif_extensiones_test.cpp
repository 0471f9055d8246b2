// Extension records of the system file: written only by systems that need
// them, under their own version mark, and read back or refused with the
// reason.

#include "archivo_a_mano.h"
#include "io/archivo_dif.h"
#include "io/flujo_dif.h"
#include "sistemas_iguales.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// The cast is needed because the reader takes unsigned bytes. The size travels separately, so zero
// bytes inside the string do not end the file early.
ResultadoLectura leer(const std::string& bytes, SistemaDif& destino) {
    return leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          destino);
}

// Low byte first, as the file stores its words, whatever the byte order of the machine:
// palabra(0x102) gives the bytes 02 01 00 00.
std::string palabra(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// Copies the bits of the float instead of converting its value, so that comparisons with the file
// are exact: 0.5f is 0x3F000000 and gives 00 00 00 3F.
std::string real(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, 4);
    return palabra(b);
}

// The default system's file under the extended version mark, followed by
// `extensiones`.
std::string extendido(const std::string& extensiones) {
    // ArchivoAMano stops after the block record even under this version, so `extensiones` must
    // begin with the record count. Passing an empty string gives a file whose count is absent.
    Ajustes a;
    a.version = kVersionExtensiones;
    return ArchivoAMano(a).bytes() + extensiones;
}

// One weight record: type 1, its length in bytes, then the reals. Two weights give a length of 8.
// The record count is not included, so callers put palabra(1) or palabra(2) in front, and can make
// it disagree with what follows.
std::string registroPesos(std::initializer_list<float> pesos) {
    std::string r = palabra(1) + palabra(static_cast<std::uint32_t>(4 * pesos.size()));
    for (float p : pesos) r += real(p);
    return r;
}

}  // namespace

TEST(ArchivoDifExtensiones, SystemsWithoutWeightsKeepTheirVersionAndBytes) {
    DocumentoSistema d;
    enriquecer(d, 0);
    const std::string antes = bytesDocumento(d);
    // The length 5 is given because the mark holds zero bytes: built from the bare literal, the
    // string would end at the first of them.
    EXPECT_EQ(antes.substr(0, 5), std::string("\x3A\x01\x01\x00\x00", 5));
    // A weight set and set back to 1 leaves no trace.
    d.motor().peso(1, 0.5f);
    EXPECT_NE(bytesDocumento(d), antes);
    d.motor().peso(1, 1.0f);
    EXPECT_EQ(bytesDocumento(d), antes);
    // Ties the writer to the file built by hand, so the damaged files derived from ArchivoAMano
    // elsewhere start from what the writer really produces.
    EXPECT_EQ(bytesDocumento(DocumentoSistema()), ArchivoAMano(Ajustes{}).bytes());
}

TEST(ArchivoDifExtensiones, WeightsTravelInOneRecordAfterTheBlock) {
    DocumentoSistema d;
    enriquecer(d, 0);
    const std::string sinPesos = bytesDocumento(d);
    const int reglas = d.motor().numeroReglas();
    // The first and the last rule are changed, so that a record written in the wrong order or one
    // rule short would show. The value 0 is the lower end of the accepted range and must survive
    // as a weight.
    d.motor().peso(0, 0.25f);
    d.motor().peso(reglas - 1, 0.0f);
    const std::string bytes = bytesDocumento(d);
    // The mark says 0x102; the rest up to the block is as before, then the
    // record count, the record's type and length and one real per rule.
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x3A\x02\x01\x00\x00", 5));
    // Only the five bytes of the mark may differ. A change anywhere else before the records would
    // move or alter fields that the older layout fixes.
    EXPECT_EQ(bytes.substr(5, sinPesos.size() - 5), sinPesos.substr(5));
    // With 3 rules this would be count 1, type 1, length 12 and three reals. Rules left at weight
    // 1 are written too, since the record has no rule numbers to say which ones it holds.
    std::string registro =
        palabra(1) + palabra(1) + palabra(4u * static_cast<std::uint32_t>(reglas));
    for (int r = 0; r < reglas; ++r) registro += real(d.motor().peso(r));
    EXPECT_EQ(bytes.substr(sinPesos.size()), registro);

    SistemaDif leido;
    const ResultadoLectura r = leer(bytes, leido);
    ASSERT_TRUE(r.ok) << r.mensaje;
    esperarSistemasIguales(vista(d), vista(leido));
    EXPECT_EQ(leido.motor->peso(0), 0.25f);
    EXPECT_EQ(leido.motor->peso(reglas - 1), 0.0f);
    // Writing the system that was read must give the same bytes, which also covers any stored
    // value that the comparison of systems might not look at.
    EXPECT_EQ(bytesSistemaDif(leido.descripcion, *leido.entradas, *leido.salidas, *leido.motor,
                              *leido.concreto, *leido.conj),
              bytes);
}

TEST(ArchivoDifExtensiones, EveryVariantReadsBackIntact) {
    // Counts the variants that carry weights. The two bounds after the loop make sure that the
    // variants include systems with weights and systems without, so that neither form of the file
    // goes untested.
    int conPesos = 0;
    for (int v = 0; v < kVariantes; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        DocumentoSistema d;
        enriquecer(d, v);
        SistemaDif leido;
        ASSERT_TRUE(leer(bytesDocumento(d), leido).ok);
        esperarSistemasIguales(vista(d), vista(leido));
        conPesos += leido.motor->conPesos();
    }
    EXPECT_GT(conPesos, 0);
    EXPECT_LT(conPesos, kVariantes);
}

TEST(ArchivoDifExtensiones, AnExtendedFileWithoutRecordsReads) {
    SistemaDif leido;
    const ResultadoLectura r = leer(extendido(palabra(0)), leido);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_EQ(leido.motor->peso(0), 1.0f);
    // Reads into the same destination as before: the weight must change from 1 to 0.5, so a second
    // read replaces what the first one left.
    ASSERT_TRUE(leer(extendido(palabra(1) + registroPesos({0.5f})), leido).ok);
    EXPECT_EQ(leido.motor->peso(0), 0.5f);
}

TEST(ArchivoDifExtensiones, NewerFilesAskForANewerVersion) {
    // 0x108 is the first mark past 0x107, the newest one that reads. The largest word would be -1
    // if it were taken as signed, and would then pass for an old version.
    for (std::uint32_t version : {0x108u, 0x200u, 0xFFFFFFFFu}) {
        Ajustes a;
        a.version = version;
        SistemaDif leido;
        const ResultadoLectura r = leer(ArchivoAMano(a).bytes() + palabra(0), leido);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.mensaje.find("needs a newer version"), std::string::npos) << r.mensaje;
        EXPECT_EQ(r.titulo, kTituloFalloLectura);
        // A refused file leaves the destination without an engine, so a caller cannot go on with a
        // half-built system.
        EXPECT_FALSE(leido.motor);
    }
}

// Each text follows a valid file with one rule, so the damage lies in the extension section alone.
// One rule needs 4 bytes of weights, hence two reals, 8 bytes, are refused. The 400 bytes and the
// 1000 records are claimed with nothing behind them, so the claim must be checked against the
// bytes left. The NaN case matters because a NaN fails both `< 0` and `> 1`, and a range test
// written that way would let it in.
TEST(ArchivoDifExtensiones, DamagedRecordsAreNamed) {
    const struct {
        const char* clase;
        std::string extensiones;
        const char* mensaje;
    } casos[] = {
        {"no record count", "", "it ends too early, in the extension records"},
        {"too many records", palabra(1000), "claims 1000 extension records, more than the rest"},
        {"unknown type", palabra(1) + palabra(7) + palabra(0),
         "extension record 1 has the unknown type 7"},
        {"length past the end", palabra(1) + palabra(1) + palabra(400),
         "extension record 1 claims 400 bytes, more than the rest of the file can hold"},
        {"weights for other rules", palabra(1) + registroPesos({0.5f, 0.5f}),
         "the rule weights take 8 bytes, but 1 rule needs 4"},
        {"weight above 1", palabra(1) + registroPesos({1.5f}),
         "rule 1 has a weight outside 0 to 1"},
        {"negative weight", palabra(1) + registroPesos({-0.25f}),
         "rule 1 has a weight outside 0 to 1"},
        {"weight not a number", palabra(1) + registroPesos({std::nanf("")}),
         "rule 1 has a weight outside 0 to 1"},
        {"weights twice", palabra(2) + registroPesos({0.5f}) + registroPesos({0.5f}),
         "the rule weights are stored twice"},
        {"bytes after the records", palabra(1) + registroPesos({0.5f}) + "xy",
         "2 bytes follow its last record"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        SistemaDif leido;
        const ResultadoLectura r = leer(extendido(c.extensiones), leido);
        EXPECT_FALSE(r.ok);
        // Position 0 is required: the message must open with these words, while the reason may
        // stand anywhere after them.
        EXPECT_EQ(r.mensaje.find("The file is damaged: "), 0u) << r.mensaje;
        EXPECT_NE(r.mensaje.find(c.mensaje), std::string::npos) << r.mensaje;
        EXPECT_FALSE(leido.motor);
    }
}
