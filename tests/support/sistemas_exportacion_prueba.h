#pragma once
// Small complete systems built the way the editors build them, shared by the
// export tests and the end-to-end tests of exported programs.

#include "codegen/sistema_exportable.h"
#include "defuzzification/bloque_concrecion.h"
#include "inference/maquina_inferencia.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/universo.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brumiax::prueba {

struct DefConjunto {
    int id;
    std::string nombre;
    // As crearConjunto takes them; the parameters for the shapes defined by parameters.
    std::vector<float> valores;
};

struct DefVariable {
    std::string nombre;
    float minimo;
    float maximo;
    int intervalos;
    std::vector<DefConjunto> conjuntos;
    int difusor = kConjuntoSinglenton;  // inputs only
    std::vector<float> argumentosDifusor = {0.0f, 0.01f};
    int puntos = 1;
    ConclusionVacia conclusionVacia = {};  // outputs only
};

struct DefRegla {
    std::vector<int> antecedentes;
    std::vector<int> consecuentes;
    std::vector<float> modificadores;  // empty: all 1
    float peso = 1.0f;
    bool disyuntiva = false;        // conditions joined with OR
    std::vector<int> negadas = {};  // inputs whose condition is negated
    // The conditions as an expression, as the rule editor writes it; empty
    // for the list above.
    std::string expresion = {};
};

struct DefSistema {
    std::vector<DefVariable> entradas;
    std::vector<DefVariable> salidas;
    std::vector<DefRegla> reglas;
    int and_ = kMinimo;
    float pAnd = 0.0f;
    int composicion = kMinimo;
    float pComposicion = 0.0f;
    int implicacion = kImplicacionMinimo;
    int conj = kMaximo;
    float pConj = 0.0f;
    int disyuncion = kMaximo;  // the norm of OR rules
    float pDisyuncion = 0.0f;
    std::vector<int> concresores;  // one per output
    // Both universes keep degrees below 0.0001, as imported systems do.
    bool sinUmbral = false;
};

struct SistemaPrueba {
    std::unique_ptr<Universo> entradas = std::make_unique<Universo>();
    std::unique_ptr<Universo> salidas = std::make_unique<Universo>();
    std::unique_ptr<MaquinaInferencia> motor;
    std::unique_ptr<Norma> conj;
    std::unique_ptr<BloqueConcrecion> concreto;

    SistemaExportable exportable() const { return {*entradas, *salidas, *motor, *concreto, *conj}; }
};

inline std::unique_ptr<Variable> crearVariable(const DefVariable& d, bool entrada) {
    auto v = std::make_unique<Variable>(static_cast<int>(d.conjuntos.size()));
    v->nombreVariable(d.nombre);
    v->rangoMinimo(d.minimo);
    v->rangoMaximo(d.maximo);
    v->numeroIntervalos(d.intervalos);
    // The editors derive the grid step from the range and the count.
    v->intervalo(d.intervalos > 0
                     ? static_cast<float>((static_cast<double>(d.maximo) - d.minimo) / d.intervalos)
                     : 0.0f);
    for (const auto& c : d.conjuntos)
        v->adicionarConjuntos(esConjuntoParametrico(c.id)
                                  ? crearConjuntoParametrico(c.id, c.nombre, c.valores)
                                  : crearConjunto(c.id, c.nombre, c.valores.data()));
    if (!entrada) v->conclusionVacia(d.conclusionVacia);
    if (entrada) {
        auto f = crearDifusor(d.difusor, d.argumentosDifusor.data());
        f->numeroPuntos(d.puntos);
        f->recalcularIntervalo();
        v->difusorEntrada(std::move(f));
    }
    return v;
}

inline SistemaPrueba construir(const DefSistema& d) {
    SistemaPrueba s;
    s.entradas->sinUmbral(d.sinUmbral);
    s.salidas->sinUmbral(d.sinUmbral);
    for (const auto& v : d.entradas) s.entradas->adicionarVariable(crearVariable(v, true));
    for (const auto& v : d.salidas) s.salidas->adicionarVariable(crearVariable(v, false));
    s.motor = std::make_unique<MaquinaInferencia>(*s.entradas, *s.salidas,
                                                  static_cast<int>(d.reglas.size()));
    for (int r = 0; r < static_cast<int>(d.reglas.size()); ++r) {
        const DefRegla& dr = d.reglas[static_cast<std::size_t>(r)];
        for (int i = 0; i < static_cast<int>(dr.antecedentes.size()); ++i) {
            s.motor->numConjuntoEntrada(r, i, dr.antecedentes[static_cast<std::size_t>(i)]);
            s.motor->modificador(
                r, i,
                dr.modificadores.empty() ? 1.0f : dr.modificadores[static_cast<std::size_t>(i)]);
        }
        for (int k = 0; k < static_cast<int>(dr.consecuentes.size()); ++k)
            s.motor->numConjuntoSalida(r, k, dr.consecuentes[static_cast<std::size_t>(k)]);
        s.motor->peso(r, dr.peso);
        s.motor->disyuntiva(r, dr.disyuntiva);
        for (int i : dr.negadas) s.motor->negada(r, i, true);
        if (!dr.expresion.empty()) {
            LecturaExpresion l = leerExpresion(dr.expresion, *s.entradas);
            if (!l.expresion) throw std::invalid_argument(dr.expresion + ": " + l.error);
            s.motor->regla(r).expresion(std::move(l.expresion));
        }
    }
    s.motor->disyuncion(crearNorma(d.disyuncion, d.pDisyuncion));
    s.motor->and (crearNorma(d.and_, d.pAnd));
    s.motor->composicion(crearNorma(d.composicion, d.pComposicion));
    s.motor->implicacion(crearImplicacion(d.implicacion));
    s.conj = crearNorma(d.conj, d.pConj);
    s.concreto = std::make_unique<BloqueConcrecion>(s.motor.get());
    for (int k = 0; k < static_cast<int>(d.concresores.size()); ++k)
        s.concreto->adicionarConcresor(crearConcresor(d.concresores[static_cast<std::size_t>(k)],
                                                      s.motor.get(), k, s.conj.get()));
    return s;
}

// Two inputs of one triangle each over [0, 4], one output over [0, 4], one
// rule of weight `peso` over the three.
inline DefSistema dosEntradasTriangulo(float peso) {
    DefSistema d;
    d.entradas = {{"a", 0, 4, 20, {{kConjuntoTriangulo, "A", {0, 2, 4}}}},
                  {"b", 0, 4, 20, {{kConjuntoTriangulo, "B", {0, 2, 4}}}}};
    d.salidas = {{"z", 0, 4, 20, {{kConjuntoTriangulo, "Z", {0, 2, 4}}}}};
    d.reglas = {{{0, 0}, {0}, {1, 1}, peso}};
    d.concresores = {kCentroDeGravedad};
    return d;
}

// Three sets over a range: L, triangle, gamma (or their curved forms).
inline std::vector<DefConjunto> tresConjuntos(float a, float b, bool curvos) {
    const float m = (a + b) / 2;
    return {
        {curvos ? kConjuntoZ : kConjuntoL, "LOW", {a, (a + m) / 2, m}},
        {curvos ? kConjuntoCampana : kConjuntoTriangulo, "MEDIUM", {(a + m) / 2, m, (m + b) / 2}},
        {curvos ? kConjuntoS : kConjuntoGamma, "HIGH", {m, (m + b) / 2, b}}};
}

// One input with two triangles, one output with a triangle and a gamma, two
// rules, centre of gravity: small enough to read its exports in full.
inline DefSistema sistemaPequeno() {
    DefSistema d;
    d.entradas = {
        {"e",
         0,
         1,
         4,
         {{kConjuntoTriangulo, "A", {0, 0.5f, 1}}, {kConjuntoTriangulo, "B", {0.5f, 1, 1.5f}}},
         kConjuntoSinglenton,
         {0.0f, 0.01f},
         1}};
    d.salidas = {
        {"s",
         0,
         1,
         4,
         {{kConjuntoTriangulo, "C", {0, 0.25f, 0.5f}}, {kConjuntoGamma, "D", {0.5f, 0.75f, 1}}}}};
    d.reglas = {{{0}, {1}, {}}, {{1}, {0}, {}}};
    d.concresores = {kCentroDeGravedad};
    return d;
}

}  // namespace brumiax::prueba
