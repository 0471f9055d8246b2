// The batch entry point against one evaluation per row, bit for bit.

#include "bits_float.h"
#include "evaluation/evaluacion_lote.h"
#include "sistema_aleatorio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// Returns the rows one after another in a single vector, with one value per input. Values reach 1
// beyond both ends of the range, so inputs outside it are tested as well.
std::vector<float> filasAleatorias(Generador& g, SistemaAleatorio& s, std::size_t filas) {
    std::vector<float> x;
    for (std::size_t r = 0; r < filas; ++r)
        for (int i = 0; i < s.ent.numeroVariables(); ++i)
            x.push_back(
                g.real(s.ent.rangoMinimoVariable(i) - 1.0f, s.ent.rangoMaximoVariable(i) + 1.0f));
    return x;
}

}  // namespace

TEST(EvaluacionLote, EveryRowEqualsItsOwnEvaluation) {
    Generador g(2024u);
    for (int sistema = 0; sistema < 200; ++sistema) {
        SistemaAleatorio s(g, sistema % 2 == 1);
        const std::size_t filas = static_cast<std::size_t>(g.entero(1, 40));
        const auto alto = static_cast<std::size_t>(s.sal.numeroVariables());
        const auto ancho = static_cast<std::size_t>(s.ent.numeroVariables());
        const std::vector<float> x = filasAleatorias(g, s, filas);
        // Laid out by rows, so output k of row r is at r * alto + k. With 2 outputs, output 1 of
        // row 3 is element 7.
        std::vector<float> lote(filas * alto, -1.0f);
        // Both thread settings must give the same bits as evaluating alone, so the way the work is
        // divided may not affect rounding.
        for (int hilos : {1, 0}) {
            OpcionesLote opciones;
            opciones.hilos = hilos;
            ASSERT_EQ(evaluarLote(s.bloque, x.data(), filas, lote.data(), opciones), filas);
            for (std::size_t r = 0; r < filas; ++r) {
                std::vector<float> una(alto, 0.0f);
                s.bloque.salidaConcreta(x.data() + r * ancho, una.data());
                // Compares bit patterns instead of values, which tells 0 from -0 and lets a NaN
                // match an identical one.
                for (std::size_t k = 0; k < alto; ++k)
                    ASSERT_EQ(bits(lote[r * alto + k]), bits(una[k]))
                        << "system " << sistema << " row " << r << " output " << k << " threads "
                        << hilos;
            }
        }
    }
}

TEST(EvaluacionLote, ProgressSeesTheEndAndCanStopTheBatch) {
    Generador g(7u);
    SistemaAleatorio s(g);
    const std::size_t filas = 2000;
    const std::vector<float> x = filasAleatorias(g, s, filas);
    std::vector<float> y(filas * static_cast<std::size_t>(s.sal.numeroVariables()));

    // Holds the last count reported. Counts may repeat but not go down, and the final one must be
    // the full number of rows.
    std::size_t ultimo = 0;
    OpcionesLote completo;
    completo.progreso = [&](std::size_t hechas, std::size_t total) {
        EXPECT_EQ(total, filas);
        EXPECT_GE(hechas, ultimo);
        ultimo = hechas;
        return true;
    };
    EXPECT_EQ(evaluarLote(s.bloque, x.data(), filas, y.data(), completo), filas);
    EXPECT_EQ(ultimo, filas);

    OpcionesLote parado;
    // Returning false asks for the stop. Progress comes in steps, so the batch may end somewhat
    // beyond 500, but it must be asked again before row 2000 for the last check to hold.
    parado.progreso = [](std::size_t hechas, std::size_t) { return hechas < 500; };
    const std::size_t hechas = evaluarLote(s.bloque, x.data(), filas, y.data(), parado);
    EXPECT_GE(hechas, 500u);
    EXPECT_LT(hechas, filas);
}

TEST(EvaluacionLote, ThreadsGiveEveryRowItsOwnEvaluation) {
    Generador g(3131u);
    for (int sistema = 0; sistema < 40; ++sistema) {
        SistemaAleatorio s(g, sistema % 2 == 1);
        // Row counts vary so that many do not divide evenly among three threads, which tests the
        // uneven shares as well.
        const auto filas = static_cast<std::size_t>(g.entero(100, 700));
        const auto alto = static_cast<std::size_t>(s.sal.numeroVariables());
        const auto ancho = static_cast<std::size_t>(s.ent.numeroVariables());
        const std::vector<float> x = filasAleatorias(g, s, filas);
        std::vector<float> lote(filas * alto, -1.0f);
        // Recorded before the batch and the single evaluations, so that the comparison at the end
        // covers both.
        std::vector<float> centros(ancho);
        for (std::size_t i = 0; i < ancho; ++i)
            centros[i] = s.ent.centroEnDifusor(static_cast<int>(i));
        OpcionesLote opciones;
        opciones.hilos = 3;
        ASSERT_EQ(evaluarLote(s.bloque, x.data(), filas, lote.data(), opciones), filas);
        for (std::size_t r = 0; r < filas; ++r) {
            std::vector<float> una(alto, 0.0f);
            s.bloque.salidaConcreta(x.data() + r * ancho, una.data());
            for (std::size_t k = 0; k < alto; ++k)
                ASSERT_EQ(bits(lote[r * alto + k]), bits(una[k]))
                    << "system " << sistema << " row " << r;
        }
        // Evaluating moves none of the model's fuzzifiers, in a batch or row by row.
        for (std::size_t i = 0; i < ancho; ++i)
            EXPECT_EQ(bits(s.ent.centroEnDifusor(static_cast<int>(i))), bits(centros[i]));
    }
}

TEST(EvaluacionLote, ThreadsStopWhenProgressSaysSoAndReportTheRowsDone) {
    Generador g(77u);
    SistemaAleatorio s(g);
    // So many rows that the other thread cannot finish them all before the
    // calling one, which alone reports progress, sees the stop.
    const std::size_t filas = 100000;
    const auto alto = static_cast<std::size_t>(s.sal.numeroVariables());
    const std::vector<float> x = filasAleatorias(g, s, filas);
    // The filler marks outputs that were not written. It has to be a value that the system does
    // not produce, or a finished row would look untouched.
    std::vector<float> y(filas * alto, -7.0f);
    OpcionesLote opciones;
    opciones.hilos = 2;
    std::size_t ultimo = 0;
    bool parado = false;
    // Captures local variables by reference without a lock, which works because the calling thread
    // alone runs it.
    opciones.progreso = [&](std::size_t hechas, std::size_t total) {
        EXPECT_EQ(total, filas);
        EXPECT_FALSE(parado) << "progress asked again after the stop";
        EXPECT_GE(hechas, ultimo);
        ultimo = hechas;
        // Set on the first report of 2000 rows or more, so a further call would fail the check
        // above.
        parado = hechas >= 2000;
        return !parado;
    };
    // The count stands for the leading rows of the output. Threads may finish blocks out of order,
    // but the loop below reads from row 0 on, so no gap may lie before the returned count.
    const std::size_t hechas = evaluarLote(s.bloque, x.data(), filas, y.data(), opciones);
    EXPECT_TRUE(parado);
    EXPECT_LT(hechas, filas);
    // Every row reported done holds its outputs.
    for (std::size_t r = 0; r < hechas * alto; ++r) ASSERT_NE(y[r], -7.0f) << "row " << r / alto;
}
