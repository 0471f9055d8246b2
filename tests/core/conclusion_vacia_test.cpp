// What an output gives when no rule concludes anything for it: each method's
// own reduction when unset, else the output's value, the same on the fast
// and the literal path, in batches, and through the system file.

#include "archivo_a_mano.h"
#include "defuzzification/bloque_concrecion.h"
#include "evaluation/evaluacion_lote.h"
#include "evaluation/evaluador_rapido.h"
#include "io/archivo_dif.h"
#include "io/flujo_dif.h"
#include "sistemas_iguales.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// One input on [-1, 1] with the straight 3-set partition and one rule over
// its middle set, concluding a triangle on an output over [1, 2]: at x = 5
// no rule fires, at x = 0 the rule fires fully.
struct Sistema {
    // A rule can be made to fire or not by the choice of x alone, which lets one system show both
    // the empty and the full case.
    Universo ent, sal;
    std::unique_ptr<MaquinaInferencia> motor;
    Maximo conj;
    BloqueConcrecion bloque{nullptr};

    Sistema() {
        ent.autodefinirUniversoRecto(1, 3);
        sal.autodefinirUniversoRecto(1, 3);
        Variable& v = sal.variable(0);
        v.rangoMinimo(1.0f);
        v.rangoMaximo(2.0f);
        v.numeroIntervalos(20);
        // The step has to agree with the range and the number of intervals set above: (2 - 1) / 20
        // = 0.05.
        v.intervalo(0.05f);
        // The sets from the automatic definition go first, so that the triangle becomes set 0, the
        // one the rule concludes.
        v.limpiarListaConjuntos();
        v.adicionarConjuntos(std::make_unique<ConjuntoTriangulo>("t", 1.2f, 1.4f, 1.6f));
        motor = std::make_unique<MaquinaInferencia>(ent, sal, 1);
        // Rule 0 takes set 1, the middle one, of input 0, and concludes set 0 of output 0.
        motor->numConjuntoEntrada(0, 0, 1);
        motor->numConjuntoSalida(0, 0, 0);
        bloque.autodefinirBloqueConcrecion(motor.get(), &conj);
    }
    // Puts another defuzzifier in the place of the current one, leaving the block with one for
    // output 0. The old one is removed first so that the new one takes position 0.
    void metodo(int id) {
        bloque.eliminarConcresor(0);
        bloque.insertarConcresor(crearConcresor(id, motor.get(), 0, &conj), 0);
    }
};

// Compares bits, not values: 0 and -0 differ, while a NaN equals another with the same bits. This
// is what an exact match between two ways of computing needs.
bool mismos(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(ConclusionVacia, EveryMethodGivesTheOutputsValueWhereNoRuleFiresOnBothPaths) {
    using C = ConclusionVacia;
    // The unset results come from each method on the range [1, 2]: the first maximum gives the
    // lower end, the last the upper end and their mean 1.5, while the others give 0, outside the
    // range. CentroRango gives (1 + 2) / 2 = 1.5 whatever the method. A set number is given as it
    // stands, even -3, which lies outside the range.
    const struct {
        int metodo;
        C modo;
        float esperado;  // at x = 5, where no rule fires
    } casos[] = {
        // Unset: each method's reduction of nothing, as it always was.
        {kCentroDeGravedad, {}, 0.0f},
        {kPrimerMaximo, {}, 1.0f},
        {kUltimoMaximo, {}, 2.0f},
        {kMediaDeMaximos, {}, 1.5f},
        {kAltura, {}, 0.0f},
        {kBisector, {}, 0.0f},
        {kCentroDeGravedad, {C::Numero, 1.8f}, 1.8f},
        {kPrimerMaximo, {C::CentroRango, 0}, 1.5f},
        {kUltimoMaximo, {C::Numero, -3.0f}, -3.0f},
        {kMediaDeMaximos, {C::CentroRango, 0}, 1.5f},
        {kAltura, {C::Numero, 1.25f}, 1.25f},
        {kBisector, {C::Numero, 1.7f}, 1.7f},
        {kBisector, {C::CentroRango, 0}, 1.5f},
        {kCentroDeGravedad, {C::NoNumero, 0}, NAN},
        {kAltura, {C::NoNumero, 0}, NAN},
        {kBisector, {C::NoNumero, 0}, NAN},
    };
    Sistema s;
    for (const auto& c : casos) {
        SCOPED_TRACE("method " + std::to_string(c.metodo) + ", kind " +
                     std::to_string(static_cast<int>(c.modo.modo)));
        s.metodo(c.metodo);
        s.sal.variable(0).conclusionVacia(c.modo);
        for (auto evaluador : {evaluadorRapido(), evaluadorReferencia()}) {
            s.bloque.evaluador(evaluador);
            const float fuera = 5.0f, dentro = 0.0f;
            // The flag tells that no rule fired whether or not a value was set, so a chosen number
            // can still be told from a real conclusion.
            const ValorConcreto vacio = s.bloque.conclusion(0, &fuera);
            EXPECT_TRUE(vacio.vacio);
            // A NaN fails every comparison, EXPECT_NEAR included, so it needs its own check.
            if (std::isnan(c.esperado))
                EXPECT_TRUE(std::isnan(vacio.valor));
            else
                EXPECT_NEAR(vacio.valor, c.esperado, 1e-6f);
            // Where the rule fires the value is the method's, whatever the kind.
            const ValorConcreto lleno = s.bloque.conclusion(0, &dentro);
            EXPECT_FALSE(lleno.vacio);
            // The triangle 1.2, 1.4, 1.6 is symmetric and fires fully, so its centre, its maximum
            // and its bisector all lie at 1.4, which is also a point of the grid: 1 + 8 x 0.05.
            // One expected value therefore serves the six methods.
            EXPECT_NEAR(lleno.valor, 1.4f, 1e-5f);
        }
    }
}

TEST(ConclusionVacia, BatchesSayWhichRowsConcludedNothing) {
    Sistema s;
    s.sal.variable(0).conclusionVacia({ConclusionVacia::CentroRango, 0});
    std::vector<float> entradas;
    // The inputs run from -1 to about 5 in steps of 0.003, so they cross the middle set and go
    // well past it, giving both kinds of row.
    for (int r = 0; r < 2000; ++r) entradas.push_back(-1.0f + 0.003f * static_cast<float>(r));
    for (int hilos : {1, 2}) {
        SCOPED_TRACE(std::to_string(hilos) + " threads");
        std::vector<float> salidas(entradas.size());
        // A plain array, because vector<bool> packs its bits and has no bool pointer to hand over.
        // The closing parentheses start every flag at false.
        const std::unique_ptr<bool[]> vacias(new bool[entradas.size()]());
        OpcionesLote opciones;
        opciones.hilos = hilos;
        opciones.vacias = vacias.get();
        ASSERT_EQ(evaluarLote(s.bloque, entradas.data(), entradas.size(), salidas.data(), opciones),
                  entradas.size());
        int sinReglas = 0;
        for (std::size_t r = 0; r < entradas.size(); ++r) {
            // Each row is evaluated again on its own, and the batch must give the same bits and
            // the same flag with one thread and with two.
            const ValorConcreto uno = s.bloque.conclusion(0, &entradas[r]);
            EXPECT_TRUE(mismos(salidas[r], uno.valor)) << "row " << r;
            EXPECT_EQ(vacias[r], uno.vacio) << "row " << r;
            sinReglas += vacias[r];
        }
        // Rows beyond the middle set conclude nothing, the others something.
        EXPECT_GT(sinReglas, 0);
        EXPECT_LT(sinReglas, static_cast<int>(entradas.size()));
    }
}

TEST(ConclusionVacia, TheFileKeepsItUnderItsOwnVersionOnlyWhenSet) {
    DocumentoSistema d;
    enriquecer(d, 0);
    const std::string antes = bytesDocumento(d);
    // The test sets a different kind on outputs 0 and 1, so it stops here if the document has
    // fewer than two.
    ASSERT_GE(d.salidas().numeroVariables(), 2);
    d.salidas().variable(0).conclusionVacia({ConclusionVacia::Numero, 0.25f});
    d.salidas().variable(1).conclusionVacia({ConclusionVacia::NoNumero, 0});
    const std::string bytes = bytesDocumento(d);
    // The length 5 is given because the literal holds zero bytes, at which it would otherwise end.
    // After the first byte comes the version as a little-endian word: 04 01 00 00 is 0x104.
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x3A\x04\x01\x00\x00", 5));
    SistemaDif leido;
    const ResultadoLectura r =
        leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), leido);
    ASSERT_TRUE(r.ok) << r.mensaje;
    esperarSistemasIguales(vista(d), vista(leido));
    // Set back, the system is written as it always was.
    d.salidas().variable(0).conclusionVacia({});
    d.salidas().variable(1).conclusionVacia({});
    // The version follows from what the system holds when it is written: with both outputs unset
    // again, the bytes match those taken before the change.
    EXPECT_EQ(bytesDocumento(d), antes);
}

TEST(ConclusionVacia, DamagedRecordsAreNamed) {
    // Writes a word with its lowest byte first, so 0x104 becomes 04 01 00 00 on a machine of any
    // byte order.
    auto palabra = [](std::uint32_t v) {
        std::string s;
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    auto real = [&](float v) {
        std::uint32_t b;
        // Copies the bits of the float into a word, which lets infinity be written as it is.
        std::memcpy(&b, &v, 4);
        return palabra(b);
    };
    // The default system has one output: one kind and one number.
    const struct {
        const char* clase;
        std::uint32_t version;
        std::string registro;
        const char* mensaje;
    } casos[] = {
        {"unknown kind", 0x104, palabra(3) + palabra(8) + palabra(9) + real(0),
         "output 1 has the unknown kind 9"},
        {"number not finite", 0x104, palabra(3) + palabra(8) + palabra(1) + real(INFINITY),
         "output 1 has a value when no rule fires that is not a number"},
        {"wrong length", 0x104,
         palabra(3) + palabra(16) + palabra(2) + real(0) + palabra(2) + real(0),
         "the values when no rule fires take 16 bytes, but 1 output needs 8"},
        {"in an older version", 0x103, palabra(3) + palabra(8) + palabra(2) + real(0),
         "extension record 1 has the unknown type 3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        Ajustes a;
        a.version = c.version;
        // The record is appended by hand to a file with the chosen version, so the reader meets
        // contents chosen byte by byte.
        const std::string bytes = ArchivoAMano(a).bytes() + palabra(1) + c.registro;
        SistemaDif leido;
        const ResultadoLectura r = leerSistemaDif(
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), leido);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.mensaje.find(c.mensaje), std::string::npos) << r.mensaje;
        // A failed read must leave no engine behind in the system it was filling.
        EXPECT_FALSE(leido.motor);
    }
}
