// System files that would exhaust the machine: a count beyond its limit is
// named and refused before anything is built from it; a system at the limits
// is read and computes the same outputs on both evaluation paths. Files that
// cannot be read at all are refusals too, never exceptions.

#include "archivo_a_mano.h"
#include "carpeta_temporal.h"
#include "evaluation/evaluador.h"
#include "document/documento_sistema.h"
#include "io/archivo_dif.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

ResultadoLectura leerBytes(const std::string& bytes, SistemaDif& destino) {
    return leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          destino);
}

// Adds the common opening, so the table lists only what differs from case to case.
std::string excesivo(const std::string& problema) { return "The system is too large: " + problema; }

// n alike inputs, each sampled at `puntos` points, every rule naming each.
void entradas(Ajustes& a, std::uint32_t n, std::int32_t puntos) {
    // The three counts are set together: the number of inputs declared, the input records written
    // and the inputs that the engine expects. The file then agrees with itself, and its size is
    // the only reason left to refuse it.
    a.variablesEntrada = a.registrosEntrada = a.entradasMotor = n;
    a.puntosDifusor = puntos;
}

// Sets the number declared and the number of records written alike, so a large rule base is
// refused for its limit and not for records that are absent.
void reglas(Ajustes& a, std::uint32_t n) { a.reglas = a.reglasEscritas = n; }

// `ajustar` changes a fresh Ajustes, and `mensaje` is the whole text expected, numbers included.
struct CasoExceso {
    const char* clase;
    std::function<void(Ajustes&)> ajustar;
    std::string mensaje;
};

// Built on the first call and kept for the rest of the run. The values sit just past a limit or
// near the largest signed word, where adding 1 to get grid points from intervals would overflow an
// int. Five inputs of 10000 points give 10^20 combinations, above 2^64, about 1.8 x 10^19, so the
// step count has to stop at a ceiling instead of wrapping round to a small number that would pass.
const std::vector<CasoExceso>& casosExceso() {
    static const std::vector<CasoExceso> lista = {
        {"output grid of 2^31 - 1 intervals", [](Ajustes& a) { a.intervalosSalida = 2147483647; },
         excesivo("output variable 1 has 2147483647 grid intervals; at most 1000000 are allowed")},
        {"output grid of 2^31 - 2 intervals", [](Ajustes& a) { a.intervalosSalida = 2147483646; },
         excesivo("output variable 1 has 2147483646 grid intervals; at most 1000000 are allowed")},
        {"output grid of 10^8 intervals", [](Ajustes& a) { a.intervalosSalida = 100000000; },
         excesivo("output variable 1 has 100000000 grid intervals; at most 1000000 are allowed")},
        {"input grid one interval past the limit",
         [](Ajustes& a) { a.intervalosEntrada = 1000001; },
         excesivo("input variable 1 has 1000001 grid intervals; at most 1000000 are allowed")},
        {"fuzzifier of 2^31 - 1 points", [](Ajustes& a) { a.puntosDifusor = 2147483647; },
         excesivo("the fuzzifier of input variable 1 has 2147483647 evaluation points; at most "
                  "10000 are allowed")},
        {"fuzzifier of 8.4 million points", [](Ajustes& a) { a.puntosDifusor = 8400000; },
         excesivo("the fuzzifier of input variable 1 has 8400000 evaluation points; at most "
                  "10000 are allowed")},
        {"point counts whose product passes 2^64", [](Ajustes& a) { entradas(a, 5, 10000); },
         excesivo("one calculation takes more than 18446744073709551614 steps (output grid "
                  "points x rules x fuzzifier points x inputs); at most 100000000 are allowed")},
        {"a sample walk one rule past the bound",
         [](Ajustes& a) {
             // 999 intervals have 1000 grid points; with 11 rules, 10000 sample points and one
             // input that makes 110000000 steps. Each count is within its own limit, and only the
             // product is refused. One rule fewer gives exactly 100000000, which is accepted.
             a.puntosDifusor = 10000;
             a.intervalosSalida = 999;
             reglas(a, 11);
         },
         excesivo("one calculation takes 110000000 steps (output grid points x rules x fuzzifier "
                  "points x inputs); at most 100000000 are allowed")},
        {"a set past the limit",
         [](Ajustes& a) { a.conjuntosEntrada = a.conjuntosEscritos = 100001; },
         excesivo("input variable 1 has 100001 sets; at most 100000 are allowed")},
        {"a rule past the limit", [](Ajustes& a) { reglas(a, 1000001); },
         excesivo("the rule base has 1000001 rules; at most 1000000 are allowed")},
    };
    return lista;
}

}  // namespace

TEST(ArchivoExcesivo, EveryCountPastItsLimitIsNamed) {
    for (const CasoExceso& caso : casosExceso()) {
        SCOPED_TRACE(caso.clase);
        Ajustes a;
        caso.ajustar(a);
        SistemaDif s;
        const ResultadoLectura r = leerBytes(ArchivoAMano(a).bytes(), s);
        EXPECT_FALSE(r.ok);
        // The message is compared whole, so a wrong variable number or a wrapped count would show
        // as well.
        EXPECT_EQ(r.mensaje, caso.mensaje);
        EXPECT_EQ(r.titulo, "Failure in lecture");
        EXPECT_FALSE(s.motor);
    }
}

TEST(ArchivoExcesivo, ASystemAtTheLimitsIsRead) {
    // The accepted side of the same limits: 1000000 intervals against 1000001, 10000 points, and
    // 100000 sets against 100001. The bounds are therefore inclusive.
    const std::function<void(Ajustes&)> limites[] = {
        [](Ajustes& a) { a.intervalosSalida = a.intervalosEntrada = 1000000; },
        [](Ajustes& a) { a.puntosDifusor = 10000; },
        [](Ajustes& a) { a.conjuntosEntrada = a.conjuntosEscritos = 100000; },
        // 1000 output grid points x 10 rules x 10000 sample points x 1 input.
        [](Ajustes& a) {
            a.puntosDifusor = 10000;
            a.intervalosSalida = 999;
            reglas(a, 10);
        },
    };
    for (const auto& limite : limites) {
        Ajustes a;
        limite(a);
        SistemaDif s;
        const ResultadoLectura r = leerBytes(ArchivoAMano(a).bytes(), s);
        // EXPECT and not ASSERT, so that one limit that fails does not hide the result of the
        // others.
        EXPECT_TRUE(r.ok) << r.mensaje;
    }
}

// The widest grid with more firing rules than the fast path keeps columns for,
// and the most sample points: both paths give the same bits.
TEST(ArchivoExcesivo, SystemsAtTheLimitsComputeAlikeOnBothPaths) {
    const std::function<void(Ajustes&)> limites[] = {
        [](Ajustes& a) {
            a.intervalosSalida = 1000000;
            reglas(a, 5);
        },
        [](Ajustes& a) { a.puntosDifusor = 10000; },
    };
    for (const auto& limite : limites) {
        Ajustes a;
        limite(a);
        SistemaDif s;
        ASSERT_TRUE(leerBytes(ArchivoAMano(a).bytes(), s).ok);
        for (float x : {-0.75f, 0.0f}) {
            float rapida = 0.0f, referencia = 0.0f;
            // The first call uses the default evaluator, so the order matters: the reference is
            // installed only afterwards.
            s.concreto->salidaConcreta(&x, &rapida);
            s.concreto->evaluador(evaluadorReferencia());
            s.concreto->salidaConcreta(&x, &referencia);
            // Passing nullptr goes back to the default evaluator. Without it the second value of x
            // would compare the reference with itself.
            s.concreto->evaluador(nullptr);
            // Compares bits and not values: 0.0 and -0.0 count as different, and two NaN with the
            // same bits as equal.
            EXPECT_EQ(std::memcmp(&rapida, &referencia, sizeof rapida), 0)
                << x << ": " << rapida << " and " << referencia;
        }
    }
}

TEST(ArchivoExcesivo, AFileThatCannotBeReadIsARefusal) {
    CarpetaTemporal carpeta;
    const std::string grande = carpeta.ruta("grande.dif");
    escribirArchivo(grande, ArchivoAMano(Ajustes{}).bytes());
    // The file begins with a complete, valid system and is then stretched to one byte past the
    // limit. Only its size can be the reason for refusing it.
    std::filesystem::resize_file(grande, kMaximoBytesArchivoDif + 1);
    // A named pipe with no writer reads as empty instead of blocking for ever.
    const std::string tubo = carpeta.ruta("tubo.dif");
    ASSERT_EQ(mkfifo(tubo.c_str(), 0600), 0);
    // The empty name stands for the folder itself. The pipe and the absent file give no bytes, so
    // both end in the message for foreign files, while a folder reports the system's own reason.
    const struct {
        std::string ruta;
        std::string mensaje;
    } casos[] = {
        {carpeta.ruta(""), "The file cannot be read: Is a directory"},
        {grande, "The file is too large: a system file holds at most 67108864 bytes"},
        {carpeta.ruta("missing.dif"), "The File is not a BRUMIAX File"},
        {tubo, "The File is not a BRUMIAX File"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ruta);
        DocumentoSistema d;
        ResultadoDocumento r;
        // `r` is declared before the macro because the assignment takes place inside it and the
        // result is needed afterwards.
        ASSERT_NO_THROW(r = d.abrir(caso.ruta));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensaje, caso.mensaje);
        EXPECT_EQ(r.titulo, "Failure in lecture");
        // Opening failed, so the new document must still have the one rule it started with.
        EXPECT_EQ(d.motor().numeroReglas(), 1);
    }
}
