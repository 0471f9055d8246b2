// `genfis` and `tune`: a first system from data, and learning or tuning a
// system on data, with one line per epoch.

#include "comandos.h"
#include "learning/ajuste_sin_derivadas.h"
#include "learning/aprendizaje_hibrido.h"
#include "learning/red_sugeno.h"
#include "learning/sistema_inicial.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace brumiax::cli {

namespace {

// Turns both ways of failing into an exception, so callers get usable rows or nothing. tune passes
// the number of columns its system needs; genfis passes 0, since no system fixes the width yet.
DatosNumericos leerDatos(const std::string& ruta, int columnas) {
    comprobarLegible(ruta);
    LecturaDatos l = leerArchivoDatos(ruta, columnas);
    if (!l.ok) throw Fallo(kEntradaIlegible, l.mensaje);
    // The move is needed: a member of a local is not moved on return by itself, and the whole
    // table would be copied.
    return std::move(l.datos);
}

// Reads "7" as one count and "3,5,2" as three, keeping their order.
std::vector<int> listaEnteros(const std::string& texto) {
    std::vector<int> v;
    std::stringstream s(texto);
    std::string campo;
    while (std::getline(s, campo, ',')) {
        char* fin = nullptr;
        const long n = std::strtol(campo.c_str(), &fin, 10);
        // The end pointer rejects "3x", where strtol stops at the x, and the range rejects numbers
        // too big for a long, which strtol caps at its limit.
        if (campo.empty() || *fin != '\0' || n < 1 || n > 100)
            throw usoIncorrecto("--sets takes numbers from 1 to 100 separated by commas");
        v.push_back(static_cast<int>(n));
    }
    // An empty text gives no field at all, so the loop body and its checks never run.
    if (v.empty()) throw usoIncorrecto("--sets takes numbers from 1 to 100 separated by commas");
    return v;
}

std::string error(double e) {
    char t[32];
    // Six significant digits: 0.0123456789 prints as 0.0123457. The longest result fits well
    // within 32 characters.
    std::snprintf(t, sizeof t, "%.6g", e);
    return t;
}

void imprimirEpoca(const EpocaAprendizaje& e) {
    std::printf("epoch %d: training %s", e.epoca, error(e.entrenamiento).c_str());
    // NaN means that there is no checking error, and the column is left out.
    if (!std::isnan(e.comprobacion)) std::printf(" checking %s", error(e.comprobacion).c_str());
    std::printf("\n");
    // Output to a pipe or file is buffered in blocks; flushing shows each epoch as it ends.
    std::fflush(stdout);
}

// Names for the inputs and then the outputs, separated by commas.
void nombrarVariables(DocumentoSistema& d, const std::string& lista) {
    std::vector<std::string> nombres;
    std::stringstream s(lista);
    std::string nombre;
    while (std::getline(s, nombre, ',')) nombres.push_back(nombre);
    const int n = d.entradas().numeroVariables(), m = d.salidas().numeroVariables();
    // Must come before the naming loop, which indexes nombres up to n + m - 1. With 2 inputs and 1
    // output, three names are needed and the third goes to output 0.
    if (static_cast<int>(nombres.size()) != n + m)
        throw usoIncorrecto("--names takes " + std::to_string(n + m) +
                            " names separated by commas: the inputs', then the outputs'");
    for (const std::string& x : nombres)
        if (x.empty()) throw usoIncorrecto("--names takes no empty name");
    for (int i = 0; i < n + m; ++i) {
        Variable& v = i < n ? d.entradas().variable(i) : d.salidas().variable(i - n);
        v.nombreVariable(nombres[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

// Options are checked before the data is read, except the number of names, which depends on how
// many outputs the data has. The file is written last, so a failure in any earlier step leaves no
// new system behind.
int comandoGenfis(const ListaArgumentos& args) {
    const Argumentos a(args,
                       {"-o", "--inputs", "--sets", "--shape", "--output", "--cluster",
                        "--description", "--names"},
                       {});
    if (a.posicionales().size() != 1) throw usoIncorrecto("genfis needs one data file");
    const auto salida = a.valor("-o");
    if (!salida) throw usoIncorrecto("genfis needs -o OUT.dif");
    if (!a.valor("--inputs")) throw usoIncorrecto("genfis needs --inputs N");
    rechazarSalidaSobreEntrada(salida, a.posicionales()[0]);
    OpcionesSistemaInicial o;
    o.entradas = a.entero("--inputs", 1, 1, 1000);
    if (const auto sets = a.valor("--sets")) o.conjuntos = listaEnteros(*sets);
    if (const auto forma = a.valor("--shape")) {
        o.forma = formaDeRejilla(*forma);
        // A negative shape is the answer for an unknown name.
        if (o.forma < 0)
            throw usoIncorrecto(
                "--shape takes gbellmf, gaussmf, gauss2mf, trimf, trapmf, dsigmf "
                "or psigmf");
    }
    const std::string conclusion = a.valor("--output").value_or("linear");
    if (conclusion != "linear" && conclusion != "constant")
        throw usoIncorrecto("--output takes constant or linear");
    o.lineal = conclusion == "linear";
    if (const auto radio = a.valor("--cluster")) {
        o.radio = numeroEstricto(*radio);
        // Written as a negation so that NaN, which fails both comparisons, is refused too.
        if (!(o.radio > 0.0 && o.radio <= 1.0))
            throw usoIncorrecto("--cluster takes a radius above 0 and at most 1");
    }
    const DatosNumericos datos = leerDatos(a.posicionales()[0], 0);
    ResultadoSistemaInicial r = sistemaInicial(datos, o);
    if (!r.documento) throw Fallo(kEntradaIlegible, r.mensaje);
    if (const auto descripcion = a.valor("--description")) r.documento->descripcion(*descripcion);
    if (const auto nombres = a.valor("--names")) nombrarVariables(*r.documento, *nombres);
    guardarSistema(*r.documento, *salida);
    // The columns after the inputs are the outputs: 5 columns with --inputs 4 make 1 output.
    std::printf("%d rules over %d inputs and %d outputs from %d rows\n",
                r.documento->motor().numeroReglas(), o.entradas, datos.columnas - o.entradas,
                datos.filas());
    return kExito;
}

// Learning changes the opened document in place, and only a successful result is saved.
int comandoTune(const ListaArgumentos& args) {
    const Argumentos a(args,
                       {"-o", "--check", "--epochs", "--method", "--budget", "--folds", "--seed"},
                       {"--rules"});
    if (a.posicionales().size() != 2)
        throw usoIncorrecto("tune needs a system file and a data file");
    const auto salida = a.valor("-o");
    if (!salida) throw usoIncorrecto("tune needs -o OUT.dif");
    rechazarSalidaSobreEntrada(salida, a.posicionales()[1]);
    // The output is compared with the data files only; the system file is not among these checks,
    // so -o may name it.
    if (const auto check = a.valor("--check")) rechazarSalidaSobreEntrada(salida, *check);
    auto d = abrirSistema(a.posicionales()[0]);
    // Each row holds the inputs and then the outputs, so 2 inputs and 1 output need 3 columns, in
    // the checking data as well.
    const int columnas = d->entradas().numeroVariables() + d->salidas().numeroVariables();
    const DatosNumericos datos = leerDatos(a.posicionales()[1], columnas);
    std::optional<DatosNumericos> comprobacion;
    if (const auto check = a.valor("--check")) comprobacion = leerDatos(*check, columnas);
    // An empty problem text means the system fits the hybrid method; any other system defaults to
    // cobyla.
    const std::string metodo =
        a.valor("--method").value_or(RedSugeno::problema(*d).empty() ? "hybrid" : "cobyla");
    ResultadoAprendizaje r;
    if (metodo == "hybrid") {
        OpcionesHibrido o;
        o.epocas = a.entero("--epochs", 10, 1, 1000000);
        r = aprenderHibrido(*d, datos, comprobacion ? &*comprobacion : nullptr, o,
                            [](const EpocaAprendizaje& e) {
                                imprimirEpoca(e);
                                return true;
                            });
    } else {
        OpcionesAjuste o;
        o.metodo = metodo;
        o.presupuesto = a.entero("--budget", 2000, 1, 100000000);
        o.pliegues = a.entero("--folds", 0, 0, 1000);
        // The range above has to admit 0 for none, which lets 1 through; a single fold would hold
        // out every row and leave none to train on.
        if (o.pliegues == 1) throw usoIncorrecto("--folds takes 2 or more (0: none)");
        // The upper bound is the largest 32-bit int and the lower one is 0, so the cast never
        // meets a negative number.
        o.semilla = static_cast<unsigned>(a.entero("--seed", 1, 0, 2147483647));
        o.reglas = a.tiene("--rules");
        r = ajustarSistema(*d, datos, comprobacion ? &*comprobacion : nullptr, o,
                           [](const EpocaAprendizaje& e) {
                               imprimirEpoca(e);
                               return true;
                           });
    }
    // Thrown before saving, so a failed run does not touch the output file.
    if (!r.ok) throw Fallo(kEntradaIlegible, r.mensaje);
    guardarSistema(*d, *salida);
    std::printf("starting training error %s\n", error(r.errorInicial).c_str());
    if (!std::isnan(r.errorValidacionCruzada))
        std::printf("cross-validation error %s\n", error(r.errorValidacionCruzada).c_str());
    std::printf("kept epoch %d: training error %s", r.epocaElegida,
                error(r.errorEntrenamiento).c_str());
    if (!std::isnan(r.errorComprobacion))
        std::printf(", checking error %s", error(r.errorComprobacion).c_str());
    std::printf("\n");
    // With a single output these lines would only repeat the totals above.
    if (r.erroresSalida.size() > 1)
        for (std::size_t k = 0; k < r.erroresSalida.size(); ++k) {
            std::printf("output %s:",
                        d->salidas().variable(static_cast<int>(k)).nombreVariable().c_str());
            // The per-output lists may be shorter than the list of errors, so each is checked
            // before it is indexed.
            if (k < r.epocaPorSalida.size()) std::printf(" kept epoch %d,", r.epocaPorSalida[k]);
            std::printf(" training error %s", error(r.erroresSalida[k]).c_str());
            if (k < r.erroresComprobacionSalida.size())
                std::printf(", checking error %s", error(r.erroresComprobacionSalida[k]).c_str());
            std::printf("\n");
        }
    return kExito;
}

}  // namespace brumiax::cli
