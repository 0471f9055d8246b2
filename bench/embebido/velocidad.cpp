// Host speed of the exported tipper against the engine's fast path on the
// same 100,000 inputs: evaluations per second of each, best of five runs.

#include "document/documento_sistema.h"
#include "evaluation/evaluador_rapido.h"
#include "interop/intercambio_sistemas.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

// Declared by hand, so it must match the float version of the exported function: two inputs read,
// one output written.
extern "C" int tipper_evaluate(const float in[], float out[]);

namespace {

// Runs f five times and returns the best rate; f must do n evaluations per call. If the quickest
// run takes 0.01 s for 100,000 evaluations, the result is 10,000,000 per second.
template <typename F>
double porSegundo(std::size_t n, F&& f) {
    double mejor = 0.0;
    for (int r = 0; r < 5; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - t0;
        mejor = std::max(mejor, n / t.count());
    }
    return mejor;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    brumiax::ResultadoImportacion r = brumiax::importarSistema(argv[1]);
    if (!r.ok) return 3;
    const brumiax::BloqueConcrecion& bloque = r.documento->concreto();
    std::mt19937 azar(33);
    std::uniform_real_distribution<float> u(0.0f, 10.0f);
    // Inputs lie in pairs: evaluation i reads x[2i] and x[2i + 1], hence 200,000 values for
    // 100,000 results.
    std::vector<float> x(200000), a(100000), b(100000);
    for (float& v : x) v = u(azar);
    const auto rapido = brumiax::evaluadorRapido();
    const double motor = porSegundo(a.size(), [&] {
        // Each evaluation has one float to write into, so the imported system must have two inputs
        // and a single output.
        for (std::size_t i = 0; i < a.size(); ++i)
            rapido->salidasConcretas(bloque, &x[2 * i], &a[i], nullptr);
    });
    const double exportada = porSegundo(b.size(), [&] {
        for (std::size_t i = 0; i < b.size(); ++i) tipper_evaluate(&x[2 * i], &b[i]);
    });
    double peor = 0.0;
    std::size_t donde = 0;
    // Finds the largest gap between both results; with equal gaps the first index stays.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(double(a[i]) - b[i]) > peor) {
            peor = std::fabs(double(a[i]) - b[i]);
            donde = i;
        }
    // Nine significant digits are enough to identify a float exactly, so the worst case can be
    // reproduced.
    if (std::getenv("BRUMIAX_PEOR"))
        std::printf("%.9g %.9g -> %.9g %.9g\n", x[2 * donde], x[2 * donde + 1], a[donde], b[donde]);
    std::printf(
        "host speed, tipper: exported float function %.0f evaluations/s, engine fast path "
        "%.0f evaluations/s (ratio %.2f); largest difference %.3g\n",
        exportada, motor, exportada / motor, peor);
    return 0;
}
