#include "codegen/tabla_paralela.h"

#include "codegen/generador_tabla.h"

#include <algorithm>
#include <thread>

namespace brumiax {

namespace {

// Rows are handed out in blocks, so that threads share the work evenly and a
// progress display moves steadily.
constexpr long long kFilasPorBloque = 256;

}  // namespace

std::string generarFilasEnParalelo(const std::vector<SistemaExportable>& copias,
                                   std::atomic<long long>* filasHechas) {
    if (copias.empty()) return {};
    const long long filas = numeroFilasTabla(copias.front().entradas);
    const long long bloques = filas / kFilasPorBloque + (filas % kFilasPorBloque != 0);
    std::vector<std::string> partes(static_cast<std::size_t>(bloques));
    std::atomic<long long> siguiente{0};
    auto trabajar = [&](const SistemaExportable& s) {
        for (long long b; (b = siguiente++) < bloques;) {
            const long long desde = b * kFilasPorBloque;
            const long long hasta = std::min(filas, desde + kFilasPorBloque);
            // Built apart and moved in whole: neighbouring strings of the
            // list share cache lines, which appending in place would make
            // the threads fight over.
            std::string parte;
            generarFilasTabla(s, desde, hasta, parte);
            partes[static_cast<std::size_t>(b)] = std::move(parte);
            if (filasHechas) *filasHechas += hasta - desde;
        }
    };
    std::vector<std::thread> hilos;
    for (std::size_t h = 1; h < copias.size(); ++h)
        hilos.emplace_back(trabajar, std::cref(copias[h]));
    trabajar(copias.front());
    for (auto& h : hilos) h.join();
    std::size_t total = 0;
    for (const auto& p : partes) total += p.size();
    std::string texto;
    texto.reserve(total);
    for (const auto& p : partes) texto += p;
    return texto;
}

}  // namespace brumiax
