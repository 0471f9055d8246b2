#include "codegen/generador_tabla.h"
#include "comandos.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace brumiax::cli {

namespace {

SistemaExportable exportable(DocumentoSistema& d) {
    return {d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj()};
}

// Rows in blocks of this size, so that the progress line moves and threads
// share the work evenly.
constexpr long long kFilasPorBloque = 256;

}  // namespace

int comandoTable(const ListaArgumentos& args) {
    const Argumentos a(args, {"-o", "--jobs"}, {});
    if (a.posicionales().size() != 1) throw usoIncorrecto("table needs exactly one system file");
    const std::string archivo = a.posicionales()[0];
    const int hilos = a.entero("--jobs", 1, 1, 256);
    auto principal = abrirSistema(archivo);
    const long long filas = numeroFilasTabla(principal->entradas());
    const long long bloques = (filas + kFilasPorBloque - 1) / kFilasPorBloque;

    // Each thread evaluates on its own copy of the system, since every
    // evaluation moves the input fuzzifiers.
    std::vector<std::unique_ptr<DocumentoSistema>> copias;
    copias.push_back(std::move(principal));
    for (int h = 1; h < hilos; ++h) copias.push_back(abrirSistema(archivo));

    std::vector<std::string> partes(static_cast<std::size_t>(bloques));
    std::atomic<long long> siguiente{0}, hechas{0};
    auto trabajar = [&](DocumentoSistema& d) {
        const SistemaExportable s = exportable(d);
        for (long long b; (b = siguiente++) < bloques;) {
            const long long desde = b * kFilasPorBloque;
            const long long hasta = std::min(filas, desde + kFilasPorBloque);
            generarFilasTabla(s, desde, hasta, partes[static_cast<std::size_t>(b)]);
            hechas += hasta - desde;
        }
    };
    std::vector<std::thread> trabajadores;
    for (int h = 1; h < hilos; ++h) trabajadores.emplace_back(trabajar, std::ref(*copias[static_cast<std::size_t>(h)]));
    const bool terminal = isatty(STDERR_FILENO);
    if (terminal) {
        std::thread progreso([&] {
            while (hechas < filas) {
                std::fprintf(stderr, "\r%lld of %lld rows", hechas.load(), filas);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
        trabajar(*copias[0]);
        for (auto& t : trabajadores) t.join();
        progreso.join();
        std::fprintf(stderr, "\r%lld of %lld rows\n", filas, filas);
    } else {
        trabajar(*copias[0]);
        for (auto& t : trabajadores) t.join();
    }

    std::string tabla;
    generarEncabezadoTabla(exportable(*copias[0]), tabla);
    for (const auto& p : partes) tabla += p;
    const auto salida = a.valor("-o");
    escribirExportacion(tabla, salida ? &*salida : nullptr);
    return kExito;
}

}  // namespace brumiax::cli
