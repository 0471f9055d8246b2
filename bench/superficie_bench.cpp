// Time of the control surface the workbench draws: a 101 x 101 grid of a
// 2,401-rule system (4 inputs x 7 sets, complete rule base), computed through
// the batch entry point as the surface view computes it. Prints the median of
// five runs; a measurement, not a test.

#include "cargas.h"
#include "plots/datos_grafico.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

int main() {
    brumiax::bench::Carga c;
    c.entradas.autodefinirUniversoRecto(4, 7);
    c.salidas.autodefinirUniversoRecto(1, 7);
    c.motor = std::make_unique<brumiax::MaquinaInferencia>(c.entradas, c.salidas);
    c.motor->llenarSalidasBaseCreciente();
    c.conj = std::make_unique<brumiax::Maximo>();
    c.bloque = std::make_unique<brumiax::BloqueConcrecion>(c.motor.get());
    c.bloque->autodefinirBloqueConcrecion(c.motor.get(), c.conj.get());

    const std::vector<float> fijas = {0.0f, 0.0f, 0.1f, -0.2f};
    for (int hilos : {1, 0}) {
        brumiax::OpcionesLote opciones;
        opciones.hilos = hilos;
        std::vector<double> tiempos;
        float control = 0.0f;
        for (int r = 0; r < 5; ++r) {
            const auto inicio = std::chrono::steady_clock::now();
            const auto s = datos_grafico::calcularSuperficie(*c.bloque, c.entradas, c.salidas,
                                                             fijas, 0, 1, 0, 101, 101, opciones);
            tiempos.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
            control += s.z[5050];
        }
        std::sort(tiempos.begin(), tiempos.end());
        std::printf("surface 101 x 101, %d rules, %s: median %.3f s (min %.3f, max %.3f) [%g]\n",
                    c.motor->numeroReglas(),
                    hilos == 1 ? "1 thread" : "threads chosen by the batch", tiempos[2], tiempos[0],
                    tiempos[4], static_cast<double>(control));
    }
    std::printf("hardware threads: %u\n", std::thread::hardware_concurrency());
    return 0;
}
