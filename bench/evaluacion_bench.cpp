// Evaluations per second of the reference path, the fast path and fuzzylite
// on the same workloads and inputs.

#include "cargas.h"
#include "codegen/generador_tabla.h"
#include "codegen/tabla_paralela.h"
#include "defuzzification/evaluador_rapido.h"
#include "motor_fuzzylite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

using namespace brumiax;
using namespace brumiax::bench;

namespace {

using Fabrica = std::function<std::unique_ptr<Carga>()>;

void evaluarBrumiax(benchmark::State& state, const Fabrica& fabrica,
                    std::shared_ptr<const Evaluador> evaluador) {
    auto c = fabrica();
    c->bloque->evaluador(std::move(evaluador));
    std::vector<float> sal(static_cast<std::size_t>(c->salidas.numeroVariables()));
    std::size_t n = 0;
    for (auto _ : state) {
        c->bloque->salidaConcreta(c->vectores[n++ % c->vectores.size()].data(), sal.data());
        benchmark::DoNotOptimize(sal.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void evaluarFuzzylite(benchmark::State& state, const Fabrica& fabrica) {
    auto c = fabrica();
    MotorFuzzylite motor(sistemaPlano(*c));
    std::vector<double> sal;
    std::size_t n = 0;
    for (auto _ : state) {
        motor.evaluar(c->vectores[n++ % c->vectores.size()], sal);
        benchmark::DoNotOptimize(sal.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// W4: rows per second of the input-output table, computed by as many threads
// as copies of the system (the command line's `table --jobs`).
void tablaEnHilos(benchmark::State& state) {
    const int hilos = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Carga>> cargas;
    std::vector<SistemaExportable> copias;
    for (int h = 0; h < hilos; ++h) {
        cargas.push_back(cargaW4());
        const Carga& c = *cargas.back();
        copias.push_back({c.entradas, c.salidas, *c.motor, *c.bloque, *c.conj});
    }
    const long long filas = numeroFilasTabla(cargas[0]->entradas);
    for (auto _ : state) benchmark::DoNotOptimize(generarFilasEnParalelo(copias));
    state.SetItemsProcessed(state.iterations() * filas);
}

// The largest difference between our outputs and fuzzylite's over the inputs.
void imprimirDiferencia(const Fabrica& fabrica) {
    auto c = fabrica();
    MotorFuzzylite motor(sistemaPlano(*c));
    std::vector<float> nuestra(static_cast<std::size_t>(c->salidas.numeroVariables()));
    std::vector<double> suya;
    double mayor = 0.0;
    for (const auto& x : c->vectores) {
        c->bloque->salidaConcreta(x.data(), nuestra.data());
        motor.evaluar(x, suya);
        for (std::size_t k = 0; k < nuestra.size(); ++k)
            mayor = std::max(mayor, std::fabs(static_cast<double>(nuestra[k]) - suya[k]));
    }
    std::printf("largest difference to fuzzylite on %s: %.6g\n", c->nombre.c_str(), mayor);
}

}  // namespace

int main(int argc, char** argv) {
    const std::pair<const char*, Fabrica> cargas[] = {
        {"W1", cargaW1}, {"W2", cargaW2}, {"W3", cargaW3}};
    for (const auto& [nombre, fabrica] : cargas) {
        const std::string n = nombre;
        benchmark::RegisterBenchmark((n + "/reference").c_str(), evaluarBrumiax, fabrica,
                                     evaluadorReferencia());
        benchmark::RegisterBenchmark((n + "/fast").c_str(), evaluarBrumiax, fabrica, evaluadorRapido());
        if (n != "W3")  // fuzzylite has no sampled fuzzifier with points
            benchmark::RegisterBenchmark((n + "/fuzzylite").c_str(), evaluarFuzzylite, fabrica);
    }
    benchmark::RegisterBenchmark("W4/threads", tablaEnHilos)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    imprimirDiferencia(cargaW1);
    imprimirDiferencia(cargaW2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
