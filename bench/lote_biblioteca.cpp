// W1 as a file and 100,000 input vectors, for the batch comparison of
// bench/run: the C++ batch through the public library and fuzzylite's engine
// on the same vectors, in vectors per second (medians of the runs). The
// Python side (bench/lote_python.py) reads the same two files.
//
//   brumiax_bench_lote FOLDER [RUNS]   writes FOLDER/w1.dif and FOLDER/w1_vectores.f32

#include "brumiax/brumiax.hpp"

#include "cargas.h"
#include "io/archivo_dif.h"
#include "motor_fuzzylite.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace brumiax::bench;

namespace {

constexpr std::size_t kVectores = 100000;

// Times each run and returns the median rate, which one slow run barely moves. With an even count
// it takes the upper of the two middle values: 4 runs give index 2. At least one run is needed,
// which main checks.
double vectoresPorSegundo(int repeticiones, std::size_t vectores,
                          const std::function<void()>& trabajo) {
    std::vector<double> tasas;
    for (int r = 0; r < repeticiones; ++r) {
        const auto inicio = std::chrono::steady_clock::now();
        trabajo();
        const std::chrono::duration<double> segundos = std::chrono::steady_clock::now() - inicio;
        tasas.push_back(static_cast<double>(vectores) / segundos.count());
    }
    std::sort(tasas.begin(), tasas.end());
    return tasas[tasas.size() / 2];
}

// A file that cannot be opened leaves the stream failed, so the write does nothing and the result
// is false.
bool escribir(const std::string& ruta, const void* datos, std::size_t bytes) {
    std::ofstream f(ruta, std::ios::binary);
    f.write(static_cast<const char*>(datos), static_cast<std::streamsize>(bytes));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so the check below rejects it together with zero
    // and negative counts.
    const int repeticiones = argc == 3 ? std::atoi(argv[2]) : 5;
    if (argc < 2 || argc > 3 || repeticiones < 1) {
        std::fprintf(stderr, "usage: brumiax_bench_lote FOLDER [RUNS]\n");
        return 2;
    }
    const std::string carpeta = argv[1];
    auto w1 = cargaW1();
    const std::string bytes = brumiax::bytesSistemaDif("W1", w1->entradas, w1->salidas, *w1->motor,
                                                       *w1->bloque, *w1->conj);
    std::vector<float> x;
    std::mt19937 rng(2026);
    std::uniform_real_distribution<float> dentro(-1.0f, 1.0f);
    // W1 has two inputs, so vector r is the pair x[2r], x[2r + 1].
    for (std::size_t n = 0; n < kVectores * 2; ++n) x.push_back(dentro(rng));
    // The vectors are written as raw floats without a header, in this machine's byte order; a
    // reader must know there are two per row.
    if (!escribir(carpeta + "/w1.dif", bytes.data(), bytes.size()) ||
        !escribir(carpeta + "/w1_vectores.f32", x.data(), x.size() * sizeof(float))) {
        std::fprintf(stderr, "cannot write into %s\n", carpeta.c_str());
        return 1;
    }

    try {
        // Loads the file just written, so the library is timed on the same system that other
        // readers of the folder get.
        const brumiax::System sistema = brumiax::System::load(carpeta + "/w1.dif");
        std::vector<float> y(kVectores);
        std::printf("cpp_api %.0f\n", vectoresPorSegundo(repeticiones, kVectores, [&] {
                        sistema.evaluateBatch(x.data(), kVectores, y.data());
                    }));
    } catch (const brumiax::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    // Built from the same W1 object and outside the timed work, so its construction does not
    // count.
    MotorFuzzylite fuzzylite(sistemaPlano(*w1));
    // Sized for W1's two inputs and one output, and reused for each row so that the loop need not
    // allocate them again.
    std::vector<float> fila(2);
    std::vector<double> salida(1);
    std::printf("fuzzylite %.0f\n", vectoresPorSegundo(repeticiones, kVectores, [&] {
                    for (std::size_t r = 0; r < kVectores; ++r) {
                        // evaluar takes a vector, so each pair is copied first, and that copy is
                        // part of the measured time. Row 3 copies x[6] and x[7].
                        fila.assign(x.begin() + static_cast<std::ptrdiff_t>(2 * r),
                                    x.begin() + static_cast<std::ptrdiff_t>(2 * r + 2));
                        fuzzylite.evaluar(fila, salida);
                    }
                }));
    return 0;
}
