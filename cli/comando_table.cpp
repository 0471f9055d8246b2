/*
 * Evaluates a system over the rows of its table and writes the result as one text. The file is
 * opened once per thread, the row count is checked on the first copy, and the copies are then
 * handed together to the parallel generator. The header is made afterwards and put in front of the
 * rows. When standard error is a terminal, an extra thread shows the progress through a shared
 * atomic counter.
 */
#include "codegen/generador_tabla.h"
#include "codegen/tabla_paralela.h"
#include "comandos.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <chrono>
#include <cstdio>
#include <thread>

namespace brumiax::cli {

namespace {

SistemaExportable exportable(DocumentoSistema& d) {
    return {d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj()};
}

}  // namespace

int comandoTable(const ListaArgumentos& args) {
    const Argumentos a(args, {"-o", "--jobs"}, {});
    if (a.posicionales().size() != 1) throw usoIncorrecto("table needs exactly one system file");
    const std::string archivo = a.posicionales()[0];
    // Checked before anything is opened or computed, so the system file cannot be replaced by its
    // own table.
    rechazarSalidaSobreEntrada(a.valor("-o"), archivo);
    const int hilos = a.entero("--jobs", 1, 1, 256);
    // Each thread evaluates on its own copy of the system.
    std::vector<std::unique_ptr<DocumentoSistema>> copias;
    std::vector<SistemaExportable> sistemas;
    for (int h = 0; h < hilos; ++h) {
        // Held by pointer, so each document keeps its address while the vector grows.
        copias.push_back(abrirSistema(archivo));
        sistemas.push_back(exportable(*copias.back()));
    }
    const long long filas = numeroFilasTabla(copias[0]->entradas());
    // The table format counts its rows in an int; a larger table is refused
    // before any row is computed.
    if (filas > INT_MAX)
        throw usoIncorrecto("the table of " + archivo + " would have " +
                            (filas == LLONG_MAX ? "more than " + std::to_string(filas - 1)
                                                : std::to_string(filas)) +
                            " rows; at most " + std::to_string(INT_MAX) + " are written");
    std::atomic<long long> hechas{0};
    std::string cuerpo;
    if (isatty(STDERR_FILENO)) {
        std::atomic<bool> terminado{false};
        std::thread progreso([&] {
            while (!terminado) {
                std::fprintf(stderr, "\r%lld of %lld rows", hechas.load(), filas);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
        cuerpo = generarFilasEnParalelo(sistemas, &hechas);
        // Must be set before the join, or the progress thread would never leave its loop.
        terminado = true;
        progreso.join();
        // Written after the join, so the progress thread cannot overwrite the final count with an
        // older one.
        std::fprintf(stderr, "\r%lld of %lld rows\n", filas, filas);
    } else {
        cuerpo = generarFilasEnParalelo(sistemas);
    }

    std::string tabla;
    generarEncabezadoTabla(exportable(*copias[0]), tabla);
    tabla += cuerpo;
    const auto salida = a.valor("-o");
    escribirExportacion(tabla, salida ? &*salida : nullptr);
    return kExito;
}

}  // namespace brumiax::cli
