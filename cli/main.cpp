// brumiax-cli: the workbench's computations for scripts, batch work and
// machines without a display.

#include "comandos.h"
#include "linea_comandos.h"

#include "io/guardado_atomico.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

using namespace brumiax::cli;

namespace {

constexpr const char* kVersion = "brumiax-cli 1.0";

void ayudaGeneral() {
    std::printf(
        "Usage: brumiax-cli COMMAND [ARGUMENTS]\n"
        "Works on BRUMIAX fuzzy logic systems (.dif files).\n\nCommands:\n");
    for (const auto& c : comandos()) std::printf("  %-8s %s\n", c.nombre, c.resumen);
    std::printf(
        "\nRun 'brumiax-cli COMMAND --help' for a command's options.\n"
        "Exit status: 0 success, 2 wrong usage, 3 unreadable or damaged input,\n"
        "4 output that cannot be written.\n");
}

}  // namespace

int main(int argc, char** argv) {
    brumiax::sobrevivirLimiteTamano();
    if (argc < 2) {
        ayudaGeneral();
        return kUsoIncorrecto;
    }
    const std::string nombre = argv[1];
    if (nombre == "--help" || nombre == "-h" || nombre == "help") {
        ayudaGeneral();
        return kExito;
    }
    if (nombre == "--version") {
        std::printf("%s\n", kVersion);
        return kExito;
    }
    for (const auto& c : comandos()) {
        if (nombre != c.nombre) continue;
        const ListaArgumentos argumentos(argv + 2, argv + argc);
        for (const auto& a : argumentos)
            if (a == "--help" || a == "-h") {
                std::printf("%s", c.ayuda);
                return kExito;
            }
        try {
            const int estado = c.ejecutar(argumentos);
            // What a command printed may still sit in the buffer: a full disk
            // or a closed reader must not pass for success.
            if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
                std::fprintf(stderr, "brumiax-cli %s: cannot write standard output: %s\n", c.nombre,
                             std::strerror(errno));
                return kSalidaNoEscrita;
            }
            return estado;
        } catch (const Fallo& f) {
            std::fprintf(stderr, "brumiax-cli %s: %s\n", c.nombre, f.what());
            return f.estado();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "brumiax-cli %s: %s\n", c.nombre, e.what());
            return kSalidaNoEscrita;
        }
    }
    std::fprintf(stderr, "brumiax-cli: unknown command: %s (see brumiax-cli --help)\n",
                 nombre.c_str());
    return kUsoIncorrecto;
}
