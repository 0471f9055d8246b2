/*
 * Builds the benchmark systems and flattens them for another engine. cargaBase makes the part they
 * share: evenly built universes, a filled rule base, the defuzzification block and a fixed set of
 * input vectors. The workload functions then change what sets them apart, such as fuzzifiers,
 * composition, conclusions or grids. The universes are defined before the engine is built on them,
 * and the engine before the block, which receives its pointer. sistemaPlano reads a finished
 * workload and copies its ranges, terms and rule indices into plain data.
 */
#include "cargas.h"

#include "membership/conjuntos_parametricos.h"

#include <random>

namespace brumiax::bench {

namespace {

std::unique_ptr<Carga> cargaBase(const std::string& nombre, int entradas, int conjuntosEntrada,
                                 int salidas, int conjuntosSalida, int intervalos) {
    // The load lives on the heap, so returning it moves only the pointer and the raw engine and
    // norm pointers given to the block stay valid.
    auto c = std::make_unique<Carga>();
    c->nombre = nombre;
    c->entradas.autodefinirUniversoRecto(entradas, conjuntosEntrada);
    c->salidas.autodefinirUniversoRecto(salidas, conjuntosSalida);
    for (int k = 0; k < salidas; ++k) {
        Variable& v = c->salidas.variable(k);
        v.numeroIntervalos(intervalos);
        // The step must agree with the interval count set just before: a range of width 2 cut into
        // 100 intervals gives a step of 0.02.
        v.intervalo((v.rangoMaximo() - v.rangoMinimo()) / static_cast<float>(intervalos));
    }
    c->motor = std::make_unique<MaquinaInferencia>(c->entradas, c->salidas);
    c->motor->llenarSalidasBaseCreciente();
    c->conj = std::make_unique<Maximo>();
    c->bloque = std::make_unique<BloqueConcrecion>(c->motor.get());
    c->bloque->autodefinirBloqueConcrecion(c->motor.get(), c->conj.get());
    // The fixed seed gives every workload with the same number of inputs the same 64 vectors on
    // each run.
    std::mt19937 rng(2026);
    std::uniform_real_distribution<float> dentro(-1.0f, 1.0f);
    for (int n = 0; n < 64; ++n) {
        std::vector<float> x;
        for (int i = 0; i < entradas; ++i) x.push_back(dentro(rng));
        c->vectores.push_back(std::move(x));
    }
    return c;
}

}  // namespace

std::unique_ptr<Carga> cargaW1() { return cargaBase("W1", 2, 7, 1, 7, 100); }

std::unique_ptr<Carga> cargaW2() {
    auto c = cargaBase("W2", 4, 5, 2, 5, 200);
    // Only output 1 changes to mean of maxima; output 0 keeps what autodefinirBloqueConcrecion
    // gave it.
    c->bloque->eliminarConcresor(1);
    c->bloque->insertarConcresor(crearConcresor(kMediaDeMaximos, c->motor.get(), 1, c->conj.get()),
                                 1);
    return c;
}

std::unique_ptr<Carga> cargaW3() {
    auto c = cargaBase("W3", 2, 7, 1, 7, 100);
    for (int i = 0; i < c->entradas.numeroVariables(); ++i) {
        // Each input needs a fuzzifier of its own, because ownership moves into the variable. The
        // interval is recalculated after the point count has changed.
        auto d = std::make_unique<DifusorTriangulo>(0.0f, 0.1f, 0.1f);
        d->numeroPuntos(5);
        d->recalcularIntervalo();
        c->entradas.variable(i).difusorEntrada(std::move(d));
    }
    c->motor->composicion(std::make_unique<Producto>());
    return c;
}

std::unique_ptr<Carga> cargaW4() {
    auto c = cargaW1();
    // cargaW1 has already named the load "W1", so the name is replaced here.
    c->nombre = "W4";
    for (int i = 0; i < c->entradas.numeroVariables(); ++i) {
        Variable& v = c->entradas.variable(i);
        // 100 intervals have 101 grid points, so two inputs make 101 x 101 = 10,201 combinations.
        v.numeroIntervalos(100);
        v.intervalo((v.rangoMaximo() - v.rangoMinimo()) / 100.0f);
    }
    return c;
}

std::unique_ptr<Carga> cargaW5() { return cargaBase("W5", 7, 5, 1, 5, 100); }

std::unique_ptr<Carga> cargaW6() {
    auto c = cargaBase("W6", 3, 9, 3, 9, 1000);
    for (int i = 0; i < c->entradas.numeroVariables(); ++i) {
        auto d = std::make_unique<DifusorTriangulo>(0.0f, 0.1f, 0.1f);
        d->numeroPuntos(3);
        d->recalcularIntervalo();
        c->entradas.variable(i).difusorEntrada(std::move(d));
    }
    return c;
}

std::unique_ptr<Carga> cargaW7() {
    auto c = cargaBase("W7", 4, 3, 1, 3, 100);
    // One linear conclusion per rule, as a system learnt from data has them.
    Variable& z = c->salidas.variable(0);
    // The default output sets go first, so that the linear set added for rule j gets index j, the
    // index its consequent is given below.
    z.limpiarListaConjuntos();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coeficiente(-2.0f, 2.0f);
    for (int j = 0; j < c->motor->numeroReglas(); ++j) {
        std::vector<float> p;
        // Five coefficients for four inputs: one per input and a constant term.
        for (int i = 0; i <= 4; ++i) p.push_back(coeficiente(rng));
        z.adicionarConjuntos(crearConjuntoParametrico(kConjuntoLineal, "f" + std::to_string(j), p));
        c->motor->regla(j).consecuente(0, j);
    }
    c->entradas.sinUmbral(true);
    c->bloque->eliminarConcresor(0);
    c->bloque->insertarConcresor(crearConcresor(kAltura, c->motor.get(), 0, c->conj.get()), 0);
    return c;
}

// The rule count is `conjuntos` to the power `entradas`: 4 inputs of 7 sets make 2,401 rules.
std::unique_ptr<Carga> cargaCrecimiento(int entradas, int conjuntos, int intervalos) {
    return cargaBase("G", entradas, conjuntos, 1, 7, intervalos);
}

namespace {

VariablePlana variablePlana(const Variable& v) {
    // The last field counts samples, not intervals: 100 intervals have 101 points with both ends.
    VariablePlana plana{v.rangoMinimo(), v.rangoMaximo(), {}, false, v.numeroIntervalos() + 1};
    for (int c = 0; c < v.numeroConjuntos(); ++c) {
        TerminoPlano t{TerminoPlano::kTriangulo, {0, 0, 0}, {}};
        // A linear set is described by its coefficients alone, so it skips the key points and
        // keeps zeros there.
        if (v.conjunto(c)->identificador() == kConjuntoLineal) {
            t.forma = TerminoPlano::kLineal;
            t.coeficientes = v.conjunto(c)->parametros();
            plana.terminos.push_back(t);
            continue;
        }
        v.conjunto(c)->puntosClaves(t.puntos);
        // Sets that are neither linear nor one of these two ramps go out as triangles, so a
        // workload must hold only shapes that three points describe.
        if (v.conjunto(c)->identificador() == kConjuntoL) t.forma = TerminoPlano::kRampaBajada;
        if (v.conjunto(c)->identificador() == kConjuntoGamma) t.forma = TerminoPlano::kRampaSubida;
        plana.terminos.push_back(t);
    }
    return plana;
}

}  // namespace

SistemaPlano sistemaPlano(const Carga& c) {
    SistemaPlano s;
    for (int i = 0; i < c.entradas.numeroVariables(); ++i)
        s.entradas.push_back(variablePlana(c.entradas.variable(i)));
    for (int k = 0; k < c.salidas.numeroVariables(); ++k) {
        s.salidas.push_back(variablePlana(c.salidas.variable(k)));
        // With neither flag set, the output is taken as a centroid.
        s.salidas.back().mediaDeMaximos = c.bloque->concresor(k).identificador() == kMediaDeMaximos;
        s.salidas.back().mediaPonderada = c.bloque->concresor(k).identificador() == kAltura;
    }
    for (int j = 0; j < c.motor->numeroReglas(); ++j) {
        // These indices count sets in the order variablePlana copied them, so that order must not
        // change.
        s.antecedentes.push_back(c.motor->regla(j).antecedentes());
        s.consecuentes.push_back(c.motor->regla(j).consecuentes());
    }
    return s;
}

}  // namespace brumiax::bench
