#include "comandos.h"
#include "learning/entrenador.h"
#include "io/tabla_patrones.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include <cstdio>

namespace brumiax::cli {

int comandoTrain(const ListaArgumentos& args) {
    const Argumentos a(args, {"-o"}, {"--fixed", "--variable", "--update"});
    if (a.posicionales().size() != 2)
        throw usoIncorrecto("train needs a system file and a patterns file");
    if (a.tiene("--fixed") == a.tiene("--variable"))
        throw usoIncorrecto("train needs exactly one of --fixed and --variable");
    const auto salida = a.valor("-o");
    if (!salida) throw usoIncorrecto("train needs -o OUT.dif");
    // Writing the trained system over the system it read is an update in
    // place; over the patterns it would lose them.
    rechazarSalidaSobreEntrada(salida, a.posicionales()[1]);
    auto d = abrirSistema(a.posicionales()[0]);
    const std::string& archivoPatrones = a.posicionales()[1];
    comprobarLegible(archivoPatrones);
    const LecturaTablaPatrones lectura = leerArchivoPatrones(archivoPatrones);
    if (!lectura.correcta)
        throw Fallo(kEntradaIlegible, "cannot read " + archivoPatrones +
                                          (lectura.causa.empty() ? "" : ": " + lectura.causa));
    TablaPatrones tabla(lectura.texto);
    Entrenador entrenador(d->motor());
    // Lines are read as the training dialog reads them, where a value that
    // cannot be read counts as 0; a file in which none can be read is not a
    // pattern file at all, and would replace the rules with a pattern of zeros.
    if (!tabla.tieneAlgunNumero(entrenador.valoresPorPatron()))
        throw Fallo(
            kEntradaIlegible,
            archivoPatrones + " holds no patterns: no line has a number for an input or output");
    entrenador.seleccionAlgoritmo(a.tiene("--variable") ? kUniversoVariable : kUniversoFijo);
    entrenador.seleccionTipo(a.tiene("--update") ? kEntrenamientoActualizacion
                                                 : kEntrenamientoNuevo);
    const int patrones = entrenador.entrenar(tabla);
    guardarSistema(*d, *salida);
    std::printf("%d patterns analysed, %d rules learned\n", patrones, d->motor().numeroReglas());
    return kExito;
}

}  // namespace brumiax::cli
