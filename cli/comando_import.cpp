/*
 * Converts between system files and the fis and fcl formats, in both directions. Each direction
 * returns a result with a message and a list of elements. On failure the list explains the refusal
 * in the exception; on success it holds approximations, which go to standard error so that
 * standard output carries only the exported text.
 */
#include "comandos.h"
#include "interop/intercambio_sistemas.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include <cstdio>

namespace brumiax::cli {

namespace {

// The message and every element it concerns, on one line.
std::string informe(const std::string& mensaje, const std::vector<LineaInforme>& lineas) {
    // Keeps the first line only; without a line end, find gives npos and substr takes everything.
    std::string texto = mensaje.substr(0, mensaje.find('\n'));
    // The full stop gives way to the colon, as in "Not supported: a; b".
    if (!lineas.empty() && !texto.empty() && texto.back() == '.') texto.pop_back();
    for (std::size_t i = 0; i < lineas.size(); ++i)
        texto += (i ? "; " : ": ") + textoLinea(lineas[i]);
    return texto;
}

}  // namespace

int comandoImport(const ListaArgumentos& args) {
    const Argumentos a(args, {"-o"}, {});
    if (a.posicionales().size() != 1)
        throw usoIncorrecto("import needs exactly one .fis or .fcl file");
    const std::string archivo = a.posicionales()[0];
    FormatoIntercambio formato;
    // The format comes from the file's name, before its content is read.
    if (!formatoDeRuta(archivo, formato))
        throw usoIncorrecto("import reads .fis and .fcl files, not " + archivo);
    const auto salida = a.valor("-o");
    if (!salida) throw usoIncorrecto("import needs -o OUT.dif");
    rechazarSalidaSobreEntrada(salida, archivo);
    comprobarLegible(archivo);
    ResultadoImportacion r = importarSistema(archivo);
    if (!r.ok || !r.documento)
        throw Fallo(kEntradaIlegible, archivo + ": " + informe(r.mensaje, r.lineas));
    // Saved before the notes are printed, so they appear only for a system that was written.
    guardarSistema(*r.documento, *salida);
    // Approximations are worth knowing, but they are not failures.
    for (const auto& l : r.lineas)
        std::fprintf(stderr, "brumiax-cli import: note: %s\n", textoLinea(l).c_str());
    return kExito;
}

// The exchange formats of other tools: text written as it is (UTF-8).
int exportarIntercambio(const std::string& formatoTexto, const ListaArgumentos& args) {
    const Argumentos a(args, {"-o"}, {"--lossy"});
    if (a.posicionales().size() != 2)
        throw usoIncorrecto("export needs a format and a system file");
    const FormatoIntercambio formato =
        formatoTexto == "fis" ? FormatoIntercambio::Fis : FormatoIntercambio::Fcl;
    rechazarSalidaSobreEntrada(a.valor("-o"), a.posicionales()[1]);
    auto d = abrirSistema(a.posicionales()[1]);
    const ResultadoExportacion r = exportarSistema(*d, formato, a.tiene("--lossy"));
    // Without --lossy, a system the format cannot hold exactly ends here, before anything is
    // written.
    if (!r.ok)
        throw Fallo(kUsoIncorrecto,
                    informe(r.mensaje, r.lineas) + " (--lossy exports it approximated)");
    const auto salida = a.valor("-o");
    // A null path stands for no -o.
    escribirBytes(r.texto, salida ? &*salida : nullptr);
    for (const auto& l : r.lineas)
        std::fprintf(stderr, "brumiax-cli export: approximated: %s\n", textoLinea(l).c_str());
    return kExito;
}

}  // namespace brumiax::cli
