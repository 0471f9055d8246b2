/*
 * Checks the layout of the system file and the round trip through it, from a document to bytes and
 * from bytes to a separate SistemaDif that is compared with the document. Where the writer cannot
 * produce a file, such as older versions, odd counts or foreign headers, ArchivoAMano builds it
 * from an Ajustes with one or two fields changed. Refused files must give the failure title, a
 * reason and a destination without an engine. The small helpers encode and decode words and reals
 * independently of the writer, so an error in its encoding cannot cancel itself out.
 */
#include "archivo_a_mano.h"
#include "io/archivo_dif.h"
#include "io/flujo_dif.h"
#include "sistemas_iguales.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

ResultadoLectura leer(const std::string& bytes, SistemaDif& destino) {
    return leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          destino);
}

// Lowest byte first: palabra(11) gives 0B 00 00 00. Texts in files of version 0x101 and later are
// preceded by such a word.
std::string palabra(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// memcpy keeps the exact bits, so a search for a real in the file finds only the same value and
// not one that is merely close.
std::string real(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, 4);
    return palabra(b);
}

// Inverse of palabra: it starts at the highest byte, the last of the four, and shifts the others
// in below it. The cast to unsigned char stops bytes above 0x7F from being extended with their
// sign. The caller must leave four bytes from `posicion` on.
std::uint32_t palabraEn(const std::string& bytes, std::size_t posicion) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[posicion + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

TEST(ArchivoDif, DefaultSystemIsWrittenFieldByField) {
    const std::string bytes = bytesDocumento(DocumentoSistema());
    // The mark is followed by the header with its length 11, then palabra(0) for an empty
    // description, and then the first input. Fixing these bytes one by one catches a change made
    // alike in writer and reader, which a round trip would not notice.
    const std::string inicio =
        std::string("\x3A\x01\x01\x00\x00", 5) + palabra(11) + "BRUMIAX 1.0" + palabra(0) +
        palabra(1) + palabra(7) + "Input 1" + real(-1) + real(1) + palabra(20) + real(0.1f) +
        palabra(3) + palabra(0) + palabra(7) + "Label 1" + real(-1) + real(-0.5f) + real(0);
    EXPECT_EQ(bytes.substr(0, inicio.size()), inicio);
    // The fuzzifier record is looked for by its content, because its offset depends on the names
    // and sets before it. It holds the identifier, two reals and the number of points.
    const std::string difusor = palabra(8) + real(0) + real(0.01f) + palabra(1);
    EXPECT_NE(bytes.find(difusor), std::string::npos);
    EXPECT_EQ(bytes, ArchivoAMano(Ajustes{}).bytes());
}

TEST(ArchivoDif, DefaultSystemReadsBackIntact) {
    const DocumentoSistema defecto;
    SistemaDif leido;
    const ResultadoLectura r = leer(bytesDocumento(defecto), leido);
    ASSERT_TRUE(r.ok) << r.mensaje;
    esperarSistemasIguales(vista(defecto), vista(leido));
    esperarSistemaEnlazado(vista(leido));
    // Equality with a second writing of the untouched document shows that nothing was rounded or
    // normalised on the way.
    EXPECT_EQ(bytesSistemaDif(leido.descripcion, *leido.entradas, *leido.salidas, *leido.motor,
                              *leido.concreto, *leido.conj),
              bytesDocumento(defecto));
}

TEST(ArchivoDif, RichSystemsReadBackIntactAndCoverEveryIdentifier) {
    // Each set gathers the identifiers met over all the variants, without repeats. The sizes at
    // the end then show whether the variants used every known identifier, so adding one to the
    // counts without a variant that uses it makes this test fail.
    std::set<int> formas, difusores, normas, implicaciones, concresores;
    for (int v = 0; v < kVariantes; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        DocumentoSistema d;
        enriquecer(d, v);
        const std::string bytes = bytesDocumento(d);
        SistemaDif leido;
        const ResultadoLectura r = leer(bytes, leido);
        ASSERT_TRUE(r.ok) << r.mensaje;
        esperarSistemasIguales(vista(d), vista(leido));
        esperarSistemaEnlazado(vista(leido));

        for (int c = 0; c < d.entradas().numeroConjuntosEnVariable(0); ++c)
            formas.insert(d.entradas().conjuntoEnVariable(0, c)->identificador());
        for (int i = 0; i < d.entradas().numeroVariables(); ++i)
            difusores.insert(d.entradas().difusor(i).identificador());
        // The three places that take a norm feed the same set: a norm counts as covered if any of
        // them uses it.
        normas.insert({d.conj().identificador(), d.motor().composicion().identificador(),
                       d.motor().and ().identificador()});
        implicaciones.insert(d.motor().implicacion().identificador());
        for (int k = 0; k < d.concreto().numeroConcresores(); ++k)
            concresores.insert(d.concreto().concresor(k).identificador());
    }
    EXPECT_EQ(formas.size(), static_cast<std::size_t>(kNumeroFormasConjunto));
    EXPECT_EQ(difusores.size(), std::size(kIdentificadoresDifusor));
    EXPECT_EQ(normas.size(), static_cast<std::size_t>(kNumeroNormas));
    EXPECT_EQ(implicaciones.size(), static_cast<std::size_t>(kNumeroImplicaciones));
    EXPECT_EQ(concresores.size(), static_cast<std::size_t>(kNumeroConcresores));
}

TEST(ArchivoDif, TrapezoidFuzzifierIsStoredAsOffsetsFromItsCentre) {
    struct Caso {
        std::vector<float> argumentos;
        std::vector<float> puntosClaves;
    };
    // The arguments are the centre and four distances from it. For {5, 3, 1, 1, 2} the key points
    // are 5 - 3 = 2, 5 - 1 = 4, 5 + 1 = 6 and 5 + 2 = 7. The second case is lopsided, so
    // exchanging the left and right distances would give other points.
    const Caso casos[] = {{{5, 2, 1, 1, 2}, {3, 4, 6, 7}}, {{5, 3, 1, 1, 2}, {2, 4, 6, 7}}};
    for (const Caso& caso : casos) {
        DocumentoSistema d;
        d.entradas().variable(0).difusorEntrada(difusor(kConjuntoPi, caso.argumentos, 1));
        const std::string bytes = bytesDocumento(d);
        std::string esperado = palabra(kConjuntoPi);
        for (float a : caso.argumentos) esperado += real(a);
        // The point count is added to the searched text, which proves that the five reals are
        // followed at once by it.
        EXPECT_NE(bytes.find(esperado + palabra(1)), std::string::npos);

        SistemaDif leido;
        ASSERT_TRUE(leer(bytes, leido).ok);
        // The buffer has room for the shape with the most key points. This one fills four, and
        // only those are compared.
        float puntos[kMaximoPuntosClaves];
        leido.entradas->difusor(0).puntosClaves(puntos);
        EXPECT_EQ(std::vector<float>(puntos, puntos + 4), caso.puntosClaves);
        EXPECT_EQ(leido.entradas->difusor(0).centro(), 5.0f);
    }
}

TEST(ArchivoDif, FuzzifierIsReadBackCentredWithItsSupport) {
    for (int id : {kConjuntoTriangulo, kConjuntoCampana, kConjuntoSinglenton}) {
        SCOPED_TRACE(tipoConjunto(id));
        DocumentoSistema d;
        // Starts from a lopsided fuzzifier, since one that was already centred would read back the
        // same even if the reader did no centring.
        auto movido = difusor(id, argumentosAsimetricos(id, 0.0f), 2);
        movido->ajustar(0.0f, 1.0f);
        // The support must be noted before std::move, after which `movido` is null.
        const float minimo = movido->minimo(), maximo = movido->maximo();
        d.entradas().variable(0).difusorEntrada(std::move(movido));

        SistemaDif leido;
        ASSERT_TRUE(leer(bytesDocumento(d), leido).ok);
        const Difusor& r = leido.entradas->difusor(0);
        // A singleton is checked by its width and by the centre lying halfway, up to rounding. The
        // other two shapes must keep both ends of the support exactly, with the peak moved to the
        // centre.
        if (id == kConjuntoSinglenton) {
            EXPECT_FLOAT_EQ(r.maximo() - r.minimo(), maximo - minimo);
            EXPECT_FLOAT_EQ((r.maximo() + r.minimo()) / 2, r.centro());
        } else {
            EXPECT_EQ(r.minimo(), minimo);
            EXPECT_EQ(r.maximo(), maximo);
            EXPECT_EQ(r.var2(), r.centro());
        }
        EXPECT_EQ(r.numeroPuntos(), 2);
        // Two points inside the support divide it into 3 equal parts: n points give n + 1
        // intervals.
        EXPECT_FLOAT_EQ(r.intervalo(), (r.maximo() - r.minimo()) / 3);
    }
}

TEST(ArchivoDif, FuzzifierPointCountBelowOneReadsAsOne) {
    // Pairs of the stored count and the count expected in memory. The interval must follow the
    // corrected count: a stored -3 reads as 1 point and half the support, while dividing by -3 + 1
    // would give a negative step.
    const std::pair<std::int32_t, int> casos[] = {{0, 1}, {-3, 1}, {1, 1}, {5, 5}};
    for (const auto& [guardado, leidoEsperado] : casos) {
        Ajustes a;
        a.puntosDifusor = guardado;
        SistemaDif leido;
        ASSERT_TRUE(leer(ArchivoAMano(a).bytes(), leido).ok);
        const Difusor& d = leido.entradas->difusor(0);
        EXPECT_EQ(d.numeroPuntos(), leidoEsperado) << "stored " << guardado;
        EXPECT_FLOAT_EQ(d.intervalo(), (d.maximo() - d.minimo()) / (leidoEsperado + 1));
    }
}

TEST(ArchivoDif, RuleRecordsTakeTheirFixedSize) {
    DocumentoSistema d;
    d.AutodefinirEntradaRecta(2, 3);
    // The engine is rebuilt after the inputs change, so that it has two antecedents before rules
    // with two inputs and one output are added. It keeps one rule, which with the two added gives
    // 3.
    d.reconstruirMotor();
    d.motor().adicionarRegla(std::make_unique<Regla>(2, 1));
    d.motor().adicionarRegla(std::make_unique<Regla>(2, 1));
    ASSERT_EQ(d.motor().numeroReglas(), 3);
    const std::string bytes = bytesDocumento(d);
    // Engine record, then 20 bytes of operators and a 12-byte block record.
    const std::size_t motor = bytes.size() - 12 - 20 - 84;
    EXPECT_EQ(palabraEn(bytes, motor), 3u);
    EXPECT_EQ(palabraEn(bytes, motor + 4), 2u);
    EXPECT_EQ(palabraEn(bytes, motor + 8), 1u);
    // The three counts are followed by the rules, and the operators must start exactly 84 bytes
    // after the record does. A rule of another size would put some other word here.
    EXPECT_EQ(palabraEn(bytes, motor + 84), static_cast<std::uint32_t>(kImplicacionMinimo));
}

// Zero rules in the file do not give an empty engine: the reader supplies one rule, whose zeros
// are the first set in each place and no modifier value.
TEST(ArchivoDif, EmptyRuleRecordReadsAsOneBlankRule) {
    Ajustes a;
    a.reglas = 0;
    SistemaDif leido;
    ASSERT_TRUE(leer(ArchivoAMano(a).bytes(), leido).ok);
    ASSERT_EQ(leido.motor->numeroReglas(), 1);
    EXPECT_EQ(leido.motor->regla(0).antecedente(0), 0);
    EXPECT_EQ(leido.motor->regla(0).consecuente(0), 0);
    EXPECT_EQ(leido.motor->regla(0).modificador(0), 0.0f);
}

TEST(ArchivoDif, OlderStreamsWithByteLengthsRead) {
    const DocumentoSistema defecto;
    Ajustes version100;
    version100.version = 0x100;
    Ajustes sinMarca;
    sinMarca.marca = false;
    for (const Ajustes& a : {version100, sinMarca}) {
        const std::string bytes = ArchivoAMano(a).bytes();
        // These streams store a text's length in one byte, 0x0B for the 11 letters of the header.
        // Version 0x100 still has the five bytes of the mark before it, and without a mark it is
        // the very first byte.
        EXPECT_EQ(bytes[a.marca ? 5 : 0], '\x0B');
        SistemaDif leido;
        const ResultadoLectura r = leer(bytes, leido);
        ASSERT_TRUE(r.ok) << r.mensaje;
        esperarSistemasIguales(vista(defecto), vista(leido));
    }
}

TEST(ArchivoDif, ByteLength255IsNoText) {
    Ajustes a;
    a.version = 0x100;
    a.descripcion = "x";
    std::string bytes = ArchivoAMano(a).bytes();
    // The mark takes 5 bytes, the header's length 1 and the header 11, so the description's length
    // byte is at offset 17.
    const std::size_t longitud = 5 + 1 + 11;
    ASSERT_EQ(bytes.substr(longitud, 2), std::string("\x01x"));
    // One byte replaces two: the length 255 is followed by no text at all, and the next field
    // starts right behind it. Reading the input's name correctly afterwards proves that the reader
    // did not skip 255 bytes.
    bytes.replace(longitud, 2, "\xFF");
    SistemaDif leido;
    ASSERT_TRUE(leer(bytes, leido).ok);
    EXPECT_EQ(leido.descripcion, "");
    EXPECT_EQ(leido.entradas->nombreVariable(0), "Input 1");
}

TEST(ArchivoDif, TextsAreWindows1252InTheFileAndUtf8InMemory) {
    Ajustes a;
    a.descripcion = "Caf\xE9 \x80 \x93ok\x94";
    // The literal is split because "a" is a hexadecimal digit: written in one piece, the escape
    // would run on as \xF1a.
    a.nombreEntrada =
        "Se\xF1"
        "al";
    SistemaDif leido;
    ASSERT_TRUE(leer(ArchivoAMano(a).bytes(), leido).ok);
    EXPECT_EQ(leido.descripcion, u8"Caf\u00e9 \u20ac \u201cok\u201d");
    EXPECT_EQ(leido.entradas->nombreVariable(0), u8"Se\u00f1al");
    const std::string escrito = bytesSistemaDif(leido.descripcion, *leido.entradas, *leido.salidas,
                                                *leido.motor, *leido.concreto, *leido.conj);
    // The length in the file counts the bytes of the file's encoding. The description takes 11
    // bytes there but 18 in UTF-8, so writing the length of the text in memory would shift every
    // field after it.
    EXPECT_NE(
        escrito.find(palabra(static_cast<std::uint32_t>(a.descripcion.size())) + a.descripcion),
        std::string::npos);
    EXPECT_NE(
        escrito.find(palabra(static_cast<std::uint32_t>(a.nombreEntrada.size())) + a.nombreEntrada),
        std::string::npos);
}

TEST(ArchivoDif, NamesLongerThanTheReaderAcceptsAreCutWhenWritten) {
    // The names are cut on writing, so a document with long names still gives a file that opens.
    // Both a variable and a set are tried, as each has its own name field.
    DocumentoSistema d;
    d.entradas().nombreVariable(0, std::string(120, 'n'));
    d.entradas().conjuntoEnVariable(0, 1)->nombre(std::string(99, 's'));
    SistemaDif leido;
    const ResultadoLectura r = leer(bytesDocumento(d), leido);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_EQ(leido.entradas->nombreVariable(0), std::string(kLimiteNombre, 'n'));
    EXPECT_EQ(leido.entradas->nombreConjuntoEnVariable(0, 1), std::string(kLimiteNombre, 's'));
}

TEST(ArchivoDif, FilesWithoutTheHeaderAreNotSystemFiles) {
    Ajustes otraCabecera;
    otraCabecera.cabecera = "BRUMIAX 2.0";
    Ajustes cabeceraLarga;
    cabeceraLarga.cabecera = std::string(200, 'B');
    // Covers an empty file, a mark cut short, a mark with nothing behind it, another header of the
    // right length, a header far too long and plain text. All get the message for foreign files
    // and not the one for damage, because the header was never recognised.
    const std::string casos[] = {
        "",
        std::string("\x3A\x01\x01", 3),
        std::string("\x3A\x01\x01\x00\x00", 5),
        ArchivoAMano(otraCabecera).bytes(),
        ArchivoAMano(cabeceraLarga).bytes(),
        "plain text that is not a system at all",
    };
    for (const std::string& bytes : casos) {
        SistemaDif leido;
        const ResultadoLectura r = leer(bytes, leido);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensaje, kMensajeNoEsArchivoDif);
        EXPECT_EQ(r.titulo, kTituloFalloLectura);
        EXPECT_FALSE(leido.motor);
    }
}

TEST(ArchivoDif, EveryTruncationIsReportedAsDamage) {
    DocumentoSistema d;
    enriquecer(d, 3);
    const std::string bytes = bytesDocumento(d);
    // Cuts start at 20 bytes, the mark, the header's length and the header. Anything shorter
    // counts as a foreign file and gets another message. Variant 3 carries rule weights, so the
    // cuts also pass through the extension section.
    for (std::size_t corte = 5 + 4 + 11; corte < bytes.size(); ++corte) {
        SistemaDif leido;
        const ResultadoLectura r = leer(bytes.substr(0, corte), leido);
        ASSERT_FALSE(r.ok) << "cut at " << corte;
        EXPECT_EQ(r.titulo, kTituloFalloLectura);
        // Both reasons are right: a field may end in the middle, or a count may be refused
        // beforehand because the remaining bytes cannot hold what it claims.
        const bool fin =
            r.mensaje.find("it ends too early") != std::string::npos ||
            r.mensaje.find("more than the rest of the file can hold") != std::string::npos;
        EXPECT_TRUE(fin) << "cut at " << corte << ": " << r.mensaje;
        EXPECT_FALSE(leido.motor);
    }
}

TEST(ArchivoDif, BytesAfterTheBlockAreIgnored) {
    SistemaDif leido;
    // This holds for version 0x101, which has no extension section. From 0x102 on, bytes after the
    // last record are reported as damage.
    EXPECT_TRUE(leer(ArchivoAMano(Ajustes{}).bytes() + "trailing", leido).ok);
}

// Found by fuzzing: a singleton fuzzifier centred far from 0 cannot keep its
// stored width exactly, so each trip may round its support again. The file
// must still read back with the same structure every time.
TEST(ArchivoDif, FuzzifierFarFromZeroSurvivesRepeatedTrips) {
    std::ifstream f(std::string(BRUMIAX_TEST_DATA) + "/lector_dif_singleton_lejano.dif",
                    std::ios::binary);
    // The extra parentheses around the first argument keep the line from being parsed as the
    // declaration of a function.
    const std::string original((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
    SistemaDif primero;
    // Also guards the data file: if it could not be opened, `original` would be empty and this
    // read would fail.
    ASSERT_TRUE(leer(original, primero).ok);
    std::string bytes = original;
    for (int viaje = 0; viaje < 3; ++viaje) {
        SistemaDif leido;
        ASSERT_TRUE(leer(bytes, leido).ok) << "trip " << viaje;
        // The centre must stay exact while the width may drift, so the width is deliberately not
        // compared.
        EXPECT_EQ(leido.salidas->difusor(0).centro(), -32768.0f);
        EXPECT_EQ(leido.salidas->difusor(0).identificador(), kConjuntoSinglenton);
        EXPECT_EQ(leido.salidas->numeroConjuntosEnVariable(0), 3);
        // The bytes just written are the input of the next trip, so rounding can build up over the
        // three trips.
        bytes = bytesSistemaDif(leido.descripcion, *leido.entradas, *leido.salidas, *leido.motor,
                                *leido.concreto, *leido.conj);
    }
}
