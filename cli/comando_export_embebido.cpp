/*
 * Exports a system as a C header and source pair for a microcontroller. Name and arithmetic are
 * checked first, then both texts are generated in memory, and only a valid result reaches the
 * disk. So a system that the chosen arithmetic cannot hold leaves neither folder nor files.
 */
#include "codegen/generador_embebido.h"
#include "comandos.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include <filesystem>
#include <system_error>

namespace brumiax::cli {

int exportarEmbebido(const ListaArgumentos& args) {
    const Argumentos a(args, {"-o", "--name", "--arith"}, {});
    if (a.posicionales().size() != 2) throw usoIncorrecto("export embedded needs a system file");
    const auto carpeta = a.valor("-o");
    if (!carpeta)
        throw usoIncorrecto("export embedded needs -o DIR, the folder of NAME.h and NAME.c");
    const std::string nombre = a.valor("--name").value_or(kNombreEmbebidoPropuesto);
    const std::string motivoNombre = motivoNombreEmbebidoRechazado(nombre);
    if (!motivoNombre.empty())
        throw usoIncorrecto("--name cannot be \"" + nombre + "\": " + motivoNombre);
    const std::string aritmetica = a.valor("--arith").value_or("float");
    if (aritmetica != "float" && aritmetica != "q15")
        throw usoIncorrecto("unknown arithmetic: " + aritmetica + " (use float or q15)");
    auto d = abrirSistema(a.posicionales()[1]);
    const SistemaExportable s{d->entradas(), d->salidas(), d->motor(), d->concreto(), d->conj()};
    const ExportacionEmbebida e = generarEmbebido(
        s, nombre, aritmetica == "q15" ? AritmeticaEmbebida::Q15 : AritmeticaEmbebida::Real);
    // The reason comes from the generator; the message adds the arithmetic, since the other one
    // may still accept the system.
    if (!e.valida())
        throw Fallo(kUsoIncorrecto, "the system cannot be exported for a microcontroller in " +
                                        aritmetica + ": " + e.motivo);
    std::error_code error;
    // Creates missing parent folders as well, and a folder that already exists is no error. The
    // error_code form avoids an exception, so the failure gets this command's own exit code.
    std::filesystem::create_directories(*carpeta, error);
    if (error) throw Fallo(kSalidaNoEscrita, "cannot create " + *carpeta + ": " + error.message());
    const std::string base = (std::filesystem::path(*carpeta) / nombre).string();
    const std::string h = base + ".h", c = base + ".c";
    escribirBytes(e.cabecera, &h);
    escribirBytes(e.fuente, &c);
    return kExito;
}

}  // namespace brumiax::cli
