/*
 * Writes a new system file, either the document just as it is constructed or one generated from
 * the requested counts. Giving any of --inputs, --outputs, --sets or --bell selects the generated
 * form, and the counts not given take their defaults. The sizes are checked before the rules are
 * made, and the file is written only at the end, so a refused request leaves no output.
 */
#include "comandos.h"
#include "inference/limites_sistema.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include <cmath>

namespace brumiax::cli {

int comandoNew(const ListaArgumentos& args) {
    const Argumentos a(args, {"-o", "--inputs", "--outputs", "--sets"}, {"--bell"});
    if (!a.posicionales().empty())
        throw usoIncorrecto("new takes no file argument; use -o OUT.dif");
    const auto salida = a.valor("-o");
    if (!salida) throw usoIncorrecto("new needs -o OUT.dif");
    const int entradas = a.entero("--inputs", 1, 1, 64);
    const int salidas = a.entero("--outputs", 1, 1, 64);
    const int conjuntos = a.entero("--sets", 3, 1, 100);
    DocumentoSistema documento;
    const bool autodefinir =
        a.tiene("--inputs") || a.tiene("--outputs") || a.tiene("--sets") || a.tiene("--bell");
    if (autodefinir) {
        // A partition of one set still makes two, as the workbench does.
        const int etiquetas = conjuntos < 2 ? 2 : conjuntos;
        // Computed in double because the count can pass any integer type: 3 sets and 4 inputs give
        // 81 rules, but 100 sets and 64 inputs give 1e128. The test below must come before the
        // cast to long long further down.
        const double reglas = std::pow(static_cast<double>(etiquetas), entradas);
        if (reglas > kMaximoReglas)
            throw usoIncorrecto("the complete rule base of " + std::to_string(entradas) +
                                " inputs with " + std::to_string(conjuntos) +
                                " sets would exceed " + std::to_string(kMaximoReglas) + " rules");
        if (a.tiene("--bell")) {
            documento.AutodefinirEntradaCurva(entradas, conjuntos);
            documento.AutodefinirSalidaCurva(salidas, conjuntos);
        } else {
            documento.AutodefinirEntradaRecta(entradas, conjuntos);
            documento.AutodefinirSalidaRecta(salidas, conjuntos);
        }
        // Refused before the rules are made: such a file could not be opened.
        const std::uint64_t pasos = pasosCalculo(dimensionesCalculo(
            documento.entradas(), documento.salidas(), static_cast<long long>(reglas)));
        if (pasos > kMaximoPasosCalculo)
            throw usoIncorrecto("the system would be too large: " + mensajePasosCalculo(pasos));
        // Comes after both universes have their new variables and sets. The calls below ask the
        // document for its engine again, so they fill the rebuilt one.
        documento.reconstruirMotor();
        documento.motor().llenarEntradasBase();
        documento.motor().limpiarMaquinaInferencia();
        documento.motor().llenarSalidasBaseCreciente();
        documento.definicionReglas(1);
    }
    guardarSistema(documento, *salida);
    return kExito;
}

}  // namespace brumiax::cli
