#include "codegen/generador_c.h"
#include "codegen/generador_cpp.h"
#include "codegen/generador_texto.h"
#include "comandos.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include <cctype>

namespace brumiax::cli {

namespace {

// The class-name dialog allows 39 characters; the name must also make the
// generated program compile.
void validarNombreClase(const std::string& nombre) {
    bool valido = !nombre.empty() && nombre.size() <= 39 &&
                  (std::isalpha(static_cast<unsigned char>(nombre[0])) || nombre[0] == '_');
    for (char c : nombre) valido = valido && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!valido)
        throw usoIncorrecto("--class needs a C++ identifier of at most 39 characters, not \"" + nombre + "\"");
}

}  // namespace

int comandoExport(const ListaArgumentos& args) {
    if (!args.empty() && (args[0] == "fis" || args[0] == "fcl")) return exportarIntercambio(args[0], args);
    const Argumentos a(args, {"-o", "--class"}, {});
    if (a.posicionales().size() != 2)
        throw usoIncorrecto("export needs a format (c, cpp or text) and a system file");
    const std::string formato = a.posicionales()[0];
    if (formato != "c" && formato != "cpp" && formato != "text")
        throw usoIncorrecto("unknown export format: " + formato + " (use c, cpp, text, fis or fcl)");
    const std::string clase = a.valor("--class").value_or(kNombreClasePropuesto);
    if (formato == "cpp") validarNombreClase(clase);
    else if (a.tiene("--class")) throw usoIncorrecto("--class applies to the cpp export only");
    auto d = abrirSistema(a.posicionales()[1]);
    const SistemaExportable s{d->entradas(), d->salidas(), d->motor(), d->concreto(), d->conj()};
    const std::string texto = formato == "c"     ? generarC(s)
                              : formato == "cpp" ? generarCPP(s, clase)
                                                 : generarTexto(s);
    const auto salida = a.valor("-o");
    escribirExportacion(texto, salida ? &*salida : nullptr);
    return kExito;
}

}  // namespace brumiax::cli
