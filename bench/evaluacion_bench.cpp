// Evaluations per second of the reference path, the fast path and fuzzylite
// on the same workloads and inputs.

#include "cargas.h"
#include "codegen/generador_tabla.h"
#include "codegen/tabla_paralela.h"
#include "evaluation/evaluador_rapido.h"
#include "motor_fuzzylite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>

// Every allocation of the program is counted, so that each benchmark reports
// how many its evaluations make.
namespace {
std::atomic<long long> asignaciones{0};
}

void* operator new(std::size_t n) {
    asignaciones.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace brumiax;
using namespace brumiax::bench;

namespace {

using Fabrica = std::function<std::unique_ptr<Carga>()>;

// Workloads are built once per name: the large ones take seconds to build,
// and a benchmark function runs once per repetition.
Carga& carga(const std::string& nombre, const Fabrica& fabrica) {
    static std::map<std::string, std::unique_ptr<Carga>> hechas;
    auto& c = hechas[nombre];
    if (!c) c = fabrica();
    return *c;
}

MotorFuzzylite& motorFuzzylite(const std::string& nombre, const Fabrica& fabrica) {
    static std::map<std::string, std::unique_ptr<MotorFuzzylite>> hechos;
    auto& m = hechos[nombre];
    if (!m) m = std::make_unique<MotorFuzzylite>(sistemaPlano(carga(nombre, fabrica)));
    return *m;
}

void contarAsignaciones(benchmark::State& state, long long antes) {
    state.counters["allocations/evaluation"] = benchmark::Counter(
        static_cast<double>(asignaciones.load() - antes) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}

void evaluarBrumiax(benchmark::State& state, const std::string& nombre, const Fabrica& fabrica,
                    std::shared_ptr<const Evaluador> evaluador) {
    Carga& c = carga(nombre, fabrica);
    c.bloque->evaluador(std::move(evaluador));
    std::vector<float> sal(static_cast<std::size_t>(c.salidas.numeroVariables()));
    std::size_t n = 0;
    // One evaluation before timing: the first after a change prepares the model.
    c.bloque->salidaConcreta(c.vectores[0].data(), sal.data());
    const long long antes = asignaciones.load();
    for (auto _ : state) {
        c.bloque->salidaConcreta(c.vectores[n++ % c.vectores.size()].data(), sal.data());
        benchmark::DoNotOptimize(sal.data());
    }
    contarAsignaciones(state, antes);
    state.SetItemsProcessed(state.iterations());
}

void evaluarFuzzylite(benchmark::State& state, const std::string& nombre, const Fabrica& fabrica) {
    Carga& c = carga(nombre, fabrica);
    MotorFuzzylite& motor = motorFuzzylite(nombre, fabrica);
    std::vector<double> sal;
    std::size_t n = 0;
    const long long antes = asignaciones.load();
    for (auto _ : state) {
        motor.evaluar(c.vectores[n++ % c.vectores.size()], sal);
        benchmark::DoNotOptimize(sal.data());
    }
    contarAsignaciones(state, antes);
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
    // Which paths each workload runs: fuzzylite has no sampled fuzzifier with
    // points (W3, W6), and the reference walk is the cost-growth series' base
    // only through W1.
    struct Registro {
        std::string nombre;
        Fabrica fabrica;
        bool referencia, fuzzylite;
    };
    std::vector<Registro> registros = {
        {"W1", cargaW1, true, true}, {"W2", cargaW2, true, true},  {"W3", cargaW3, true, false},
        {"W5", cargaW5, true, true}, {"W6", cargaW6, true, false}, {"W7", cargaW7, true, true},
    };
    // Cost growth against the rule base (inputs x sets) and the output grid.
    const std::pair<int, int> bases[] = {{2, 7}, {4, 5}, {4, 7}, {6, 5}, {7, 5}};
    for (const auto& [entradas, conjuntos] : bases) {
        const int reglas = static_cast<int>(std::lround(std::pow(conjuntos, entradas)));
        registros.push_back({"Rules" + std::to_string(reglas),
                             [e = entradas, n = conjuntos] { return cargaCrecimiento(e, n, 100); },
                             false, true});
    }
    for (int intervalos : {100, 1000, 10000})
        registros.push_back({"Grid" + std::to_string(intervalos),
                             [intervalos] { return cargaCrecimiento(2, 7, intervalos); }, false,
                             true});
    for (const Registro& r : registros) {
        if (r.referencia)
            benchmark::RegisterBenchmark((r.nombre + "/reference").c_str(), evaluarBrumiax,
                                         r.nombre, r.fabrica, evaluadorReferencia());
        benchmark::RegisterBenchmark((r.nombre + "/fast").c_str(), evaluarBrumiax, r.nombre,
                                     r.fabrica, evaluadorRapido());
        if (r.fuzzylite)
            benchmark::RegisterBenchmark((r.nombre + "/fuzzylite").c_str(), evaluarFuzzylite,
                                         r.nombre, r.fabrica);
    }
    benchmark::RegisterBenchmark("W4/threads", tablaEnHilos)
        ->Arg(1)
        ->Arg(2)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // --differences: only the largest differences to fuzzylite, no timing.
    if (argc == 2 && std::string(argv[1]) == "--differences") {
        imprimirDiferencia(cargaW1);
        imprimirDiferencia(cargaW2);
        imprimirDiferencia(cargaW5);
        imprimirDiferencia(cargaW7);
        return 0;
    }
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
