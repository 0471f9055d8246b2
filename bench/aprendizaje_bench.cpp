// Learning from data on Mackey-Glass, the standard benchmark: a grid of two
// generalized bells per input (16 first-order rules), hybrid learning for
// 500 epochs on the first 500 rows, checked on the last 500. Prints the
// training and checking errors every 50 epochs, the errors of the system
// kept (computed by the engine), and the time of the learning alone on one
// core (the best of three runs). Then tunes the Mamdani tipper without
// derivatives against a target surface.

#include "document/documento_sistema.h"
#include "interop/intercambio_sistemas.h"
#include "learning/ajuste_sin_derivadas.h"
#include "learning/aprendizaje_hibrido.h"
#include "learning/sistema_inicial.h"
#include "mackey_glass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace brumiax;

namespace {

double segundos(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void mackeyGlass() {
    const DatosNumericos entrenamiento = prueba::datosMackeyGlass(0, 500);
    const DatosNumericos comprobacion = prueba::datosMackeyGlass(500, 500);
    double mejorTiempo = 1e300;
    ResultadoAprendizaje r;
    for (int vez = 0; vez < 3; ++vez) {
        OpcionesSistemaInicial o;
        o.entradas = 4;
        ResultadoSistemaInicial inicial = sistemaInicial(entrenamiento, o);
        OpcionesHibrido h;
        h.epocas = 500;
        const auto t0 = std::chrono::steady_clock::now();
        r = aprenderHibrido(*inicial.documento, entrenamiento, &comprobacion, h);
        mejorTiempo = std::min(mejorTiempo, segundos(std::chrono::steady_clock::now() - t0));
    }
    std::printf("Mackey-Glass, 2 bells per input, 16 first-order rules, hybrid learning\n");
    std::printf("  epoch  training   checking\n");
    for (const EpocaAprendizaje& e : r.historia)
        if (e.epoca == 1 || e.epoca % 50 == 0)
            std::printf("  %5d  %.6f  %.6f\n", e.epoca, e.entrenamiento, e.comprobacion);
    std::printf("  kept epoch %d: training %.6f, checking %.6f (engine, float)\n", r.epocaElegida,
                r.errorEntrenamiento, r.errorComprobacion);
    std::printf("  500 epochs in %.3f s (best of 3, one core)\n", mejorTiempo);
}

void tipper(const char* ruta) {
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    DatosNumericos d;
    d.columnas = 3;
    for (int a = 0; a <= 10; ++a)
        for (int b = 0; b <= 10; ++b) {
            d.valores.insert(d.valores.end(), {double(a), double(b),
                                               5 + 20 * std::pow((0.6 * a + 0.4 * b) / 10, 1.5)});
            d.lineas.push_back(static_cast<int>(d.lineas.size()) + 1);
        }
    std::printf("Mamdani tipper tuned against a target surface (121 rows)\n");
    for (const char* metodo : {"cobyla", "isres"})
        for (int presupuesto : {500, 5000}) {
            ResultadoImportacion t = importarTexto(s.str(), FormatoIntercambio::Fis);
            OpcionesAjuste o;
            o.metodo = metodo;
            o.presupuesto = presupuesto;
            const auto t0 = std::chrono::steady_clock::now();
            const ResultadoAprendizaje r = ajustarSistema(*t.documento, d, nullptr, o);
            std::printf("  %-6s %5d evaluations: error %.4f -> %.4f in %.2f s\n", metodo,
                        presupuesto, r.errorInicial, r.errorEntrenamiento,
                        segundos(std::chrono::steady_clock::now() - t0));
        }
}

}  // namespace

int main(int argc, char** argv) {
    mackeyGlass();
    if (argc > 1) tipper(argv[1]);
    return 0;
}
