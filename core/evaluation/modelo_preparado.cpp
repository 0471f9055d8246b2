/*
 * Turns an engine into a read-only snapshot that evaluations share. The constructor copies what
 * they need from the inputs, rules and outputs, builds the rule index and tabulates the output
 * sets on their grids. AlmacenModelo keeps the latest snapshot and, before handing it out, has it
 * compare itself with the engine; a difference makes it build a new one. Sets are compared by
 * address and stamp, and rules by count and revision, so an edit to either must move one of these
 * to be noticed.
 */
#include "evaluation/modelo_preparado.h"

#include "defuzzification/reduccion.h"
#include "evaluation/mismos_bits.h"
#include "inference/limites_sistema.h"
#include "inference/maquina_inferencia.h"

#include <algorithm>
#include <cstring>

namespace brumiax {

namespace {

// The set position a rule's consequent names on an output of `conjuntos`
// sets: outside the list, the first set (as Variable::conjunto reads it); no
// set at all, the number of sets.
int posicionConsecuente(const Regla& r, int k, int conjuntos) {
    // The position one past the last set selects the extra column of zeros that prepararSalida
    // leaves at the end.
    if (k >= r.numeroSalidas() || conjuntos == 0) return conjuntos;
    const int c = r.consecuente(k);
    return c >= 0 && c < conjuntos ? c : 0;
}

// The set position a rule names on input i, or one of the index's marks.
int posicionAntecedente(const Regla& r, int i, int conjuntos) {
    // The order matters: an input the rule does not read must not stop it, even when that input
    // has no sets.
    if (i >= r.numeroEntradas()) return IndiceReglas::kLibre;
    if (conjuntos == 0) return IndiceReglas::kNunca;
    const int c = r.antecedente(i);
    return c >= 0 && c < conjuntos ? c : 0;
}

void prepararSalida(const Variable& v, SalidaPreparada& s) {
    s.vistos.ver(v);
    s.rangoMinimo = v.rangoMinimo();
    s.intervalo = v.intervalo();
    s.intervalos = v.numeroIntervalos();
    // Adding in long long keeps the largest int from overflowing. 100 intervals give 101 points; a
    // negative count gives none.
    s.puntos = static_cast<std::size_t>(std::max(0LL, v.numeroIntervalos() + 1LL));
    if (s.puntos > kMaximoGradosPreparados) s.puntos = 0;  // the evaluator refuses such a grid
    s.abscisas.resize(s.puntos);
    for (std::size_t i = 0; i < s.puntos; ++i) s.abscisas[i] = puntoMalla(v, static_cast<int>(i));
    const auto conjuntos = static_cast<std::size_t>(v.numeroConjuntos());
    s.columnas.clear();
    s.regulares.clear();
    // Past the limit both tables stay empty while the abscissas remain. For 3 sets on 101 points
    // the size tested is 4 x 101 = 404 degrees.
    if (productoAcotado(conjuntos + 1, s.puntos) > kMaximoGradosPreparados) return;
    s.columnas.assign((conjuntos + 1) * s.puntos, 0.0f);
    s.regulares.assign(conjuntos + 1, 1);
    for (std::size_t c = 0; c < conjuntos; ++c) {
        const ConjuntoDifuso& conjunto = *v.conjunto(static_cast<int>(c));
        float* columna = s.columnas.data() + c * s.puntos;
        for (std::size_t i = 0; i < s.puntos; ++i) {
            columna[i] = conjunto.pertenencia(s.abscisas[i]);
            // Infinity and NaN both fail the subtraction test, since each minus itself is NaN. One
            // such degree, or a negative one, marks the whole column irregular.
            if (!(columna[i] >= 0.0f && columna[i] - columna[i] == 0.0f)) s.regulares[c] = 0;
        }
    }
}

}  // namespace

void ConjuntosVistos::ver(const Variable& v) {
    conjuntos.resize(static_cast<std::size_t>(v.numeroConjuntos()));
    sellos.resize(conjuntos.size());
    for (int c = 0; c < v.numeroConjuntos(); ++c) {
        conjuntos[static_cast<std::size_t>(c)] = v.conjunto(c);
        sellos[static_cast<std::size_t>(c)] = v.conjunto(c)->sello();
    }
}

bool ConjuntosVistos::iguales(const Variable& v) const {
    if (static_cast<std::size_t>(v.numeroConjuntos()) != conjuntos.size()) return false;
    for (int c = 0; c < v.numeroConjuntos(); ++c) {
        const ConjuntoDifuso* s = v.conjunto(c);
        // The stored pointer is only compared, never followed: the stamp is read from the set the
        // variable holds now.
        if (s != conjuntos[static_cast<std::size_t>(c)] ||
            s->sello() != sellos[static_cast<std::size_t>(c)])
            return false;
    }
    return true;
}

bool requiereReferencia(const MaquinaInferencia& motor) {
    const Universo& ent = motor.entradas();
    const int e = ent.numeroVariables();
    bool sinConjuntos = e == 0;
    for (int i = 0; i < e; ++i)
        sinConjuntos = sinConjuntos || ent.variable(i).numeroConjuntos() == 0;
    for (int j = 0; j < motor.numeroReglas(); ++j) {
        const Regla& r = motor.regla(j);
        // Plain AND rules never force the reference walk. The others do when some input has no
        // sets, when the rule's input count differs from the engine's, or when its expression is
        // not valid for these inputs.
        if (!r.disyuntiva() && !r.conNegaciones() && !r.expresion()) continue;
        if (sinConjuntos || r.numeroEntradas() != e ||
            (r.expresion() && !expresionValida(*r.expresion(), ent)))
            return true;
    }
    return false;
}

ModeloPreparado::ModeloPreparado(const MaquinaInferencia& motor)
    : Motor(&motor), Revision(motor.revisionReglas()), Reglas(motor.numeroReglas()) {
    const Universo& ent = motor.entradas();
    const int e = ent.numeroVariables();
    Entradas.resize(static_cast<std::size_t>(e));
    std::vector<int> conjuntos(static_cast<std::size_t>(e));
    for (int i = 0; i < e; ++i) {
        const Variable& v = ent.variable(i);
        EntradaPreparada& p = Entradas[static_cast<std::size_t>(i)];
        p.vistos.ver(v);
        for (int c = 0; c < v.numeroConjuntos(); ++c) {
            p.minimos.push_back(v.conjunto(c)->minimo());
            p.maximos.push_back(v.conjunto(c)->maximo());
        }
        conjuntos[static_cast<std::size_t>(i)] = v.numeroConjuntos();
    }
    const auto r = static_cast<std::size_t>(Reglas);
    std::vector<int> antecedentes(r * static_cast<std::size_t>(e));
    // Cells for inputs a rule does not read keep 1, so they do not spoil ModificadoresUno.
    Modificadores.assign(r * static_cast<std::size_t>(e), 1.0f);
    Pesos.resize(r);
    PosicionEspecial.assign(r, -1);
    SoloReferencia = requiereReferencia(motor);
    for (int j = 0; j < Reglas; ++j) {
        const Regla& regla = motor.regla(j);
        const auto jj = static_cast<std::size_t>(j);
        for (int i = 0; i < e; ++i) {
            const std::size_t celda =
                jj * static_cast<std::size_t>(e) + static_cast<std::size_t>(i);
            antecedentes[celda] =
                posicionAntecedente(regla, i, conjuntos[static_cast<std::size_t>(i)]);
            if (i < regla.numeroEntradas()) Modificadores[celda] = regla.modificador(i);
        }
        Pesos[jj] = regla.peso();
        if (!regla.disyuntiva() && !regla.conNegaciones() && !regla.expresion()) continue;
        // Such a rule fires as its own conditions say, not as the index finds
        // AND rules: the index leaves it out, and each evaluation asks it.
        ReglaEspecial x{j, regla, {}};
        // Copy the positions before the row is overwritten: a row 2, 1 is kept here as {2, 1} and
        // then becomes -2, -2. The max turns the mark of an input without sets into 0.
        for (int i = 0; i < std::min(e, regla.numeroEntradas()); ++i)
            x.conjuntos.push_back(std::max(
                antecedentes[jj * static_cast<std::size_t>(e) + static_cast<std::size_t>(i)], 0));
        for (int i = 0; i < e; ++i)
            antecedentes[jj * static_cast<std::size_t>(e) + static_cast<std::size_t>(i)] =
                IndiceReglas::kNunca;
        PosicionEspecial[jj] = static_cast<int>(Especiales.size());
        Especiales.push_back(std::move(x));
    }
    // The table is moved away here, so each row must be final by now.
    Indice.construir(std::move(antecedentes), conjuntos, Reglas);
    ModificadoresUno =
        std::all_of(Modificadores.begin(), Modificadores.end(), [](float m) { return m == 1.0f; });
    PesosUno = std::all_of(Pesos.begin(), Pesos.end(), [](float w) { return w == 1.0f; });

    const Universo& sal = motor.salidas();
    Salidas.resize(static_cast<std::size_t>(sal.numeroVariables()));
    for (int k = 0; k < sal.numeroVariables(); ++k) {
        SalidaPreparada& s = Salidas[static_cast<std::size_t>(k)];
        prepararSalida(sal.variable(k), s);
        s.consecuentes.resize(r);
        const int n = sal.variable(k).numeroConjuntos();
        for (int j = 0; j < Reglas; ++j)
            s.consecuentes[static_cast<std::size_t>(j)] = posicionConsecuente(motor.regla(j), k, n);
    }
}

bool ModeloPreparado::vigente(const MaquinaInferencia& motor) const {
    // Cheap checks come first, and the counts are compared before the loops index by them.
    if (&motor != Motor || motor.revisionReglas() != Revision || motor.numeroReglas() != Reglas)
        return false;
    const Universo& ent = motor.entradas();
    const Universo& sal = motor.salidas();
    if (ent.numeroVariables() != numeroEntradas() || sal.numeroVariables() != numeroSalidas())
        return false;
    for (int i = 0; i < numeroEntradas(); ++i)
        if (!entrada(i).vistos.iguales(ent.variable(i))) return false;
    for (int k = 0; k < numeroSalidas(); ++k) {
        const Variable& v = sal.variable(k);
        const SalidaPreparada& s = salida(k);
        // Under == a NaN bound would never match itself and the model would be rebuilt on each
        // request.
        if (!mismosBits(v.rangoMinimo(), s.rangoMinimo) ||
            !mismosBits(v.intervalo(), s.intervalo) || v.numeroIntervalos() != s.intervalos ||
            !s.vistos.iguales(v))
            return false;
    }
    return true;
}

std::shared_ptr<const ModeloPreparado> AlmacenModelo::vigente(const MaquinaInferencia& motor) {
    // The lock covers the build too, so threads that arrive together wait and share one model.
    // Callers holding an older one keep it alive through their own pointers.
    std::lock_guard<std::mutex> cerrojo(Cerrojo);
    if (!Preparado || !Preparado->vigente(motor))
        Preparado = std::make_shared<const ModeloPreparado>(motor);
    return Preparado;
}

}  // namespace brumiax
