/*
 * Writes a system as a C program, a C++ program or a text description, and is the entry point for
 * the other export formats too. Arguments are checked before the system is opened, then one
 * generator builds the whole text in memory and it is written in a single step. A failure while
 * generating therefore leaves no partial file.
 */
#include "codegen/generador_c.h"
#include "codegen/generador_cpp.h"
#include "codegen/generador_texto.h"
#include "codegen/nombres_reservados.h"
#include "comandos.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

namespace brumiax::cli {

namespace {

void validarNombreClase(const std::string& nombre) {
    const std::string motivo = motivoNombreClaseRechazado(nombre);
    if (!motivo.empty()) throw usoIncorrecto("--class cannot be \"" + nombre + "\": " + motivo);
}

}  // namespace

int comandoExport(const ListaArgumentos& args) {
    // These formats take other options, so they must branch off before Argumentos is built with
    // the options of this one.
    if (!args.empty() && (args[0] == "fis" || args[0] == "fcl"))
        return exportarIntercambio(args[0], args);
    if (!args.empty() && args[0] == "embedded") return exportarEmbebido(args);
    const Argumentos a(args, {"-o", "--class"}, {});
    if (a.posicionales().size() != 2)
        throw usoIncorrecto("export needs a format (c, cpp or text) and a system file");
    const std::string formato = a.posicionales()[0];
    if (formato != "c" && formato != "cpp" && formato != "text")
        throw usoIncorrecto("unknown export format: " + formato +
                            " (use c, cpp, text, fis, fcl or embedded)");
    const std::string clase = a.valor("--class").value_or(kNombreClasePropuesto);
    // The default name passes the same check. For c and text, --class is refused rather than
    // ignored.
    if (formato == "cpp")
        validarNombreClase(clase);
    else if (a.tiene("--class"))
        throw usoIncorrecto("--class applies to the cpp export only");
    rechazarSalidaSobreEntrada(a.valor("-o"), a.posicionales()[1]);
    auto d = abrirSistema(a.posicionales()[1]);
    // Gathers parts of the opened document, so d is kept alive until the text is generated.
    const SistemaExportable s{d->entradas(), d->salidas(), d->motor(), d->concreto(), d->conj()};
    const std::string texto = formato == "c"     ? generarC(s)
                              : formato == "cpp" ? generarCPP(s, clase)
                                                 : generarTexto(s);
    const auto salida = a.valor("-o");
    escribirExportacion(texto, salida ? &*salida : nullptr);
    return kExito;
}

}  // namespace brumiax::cli
