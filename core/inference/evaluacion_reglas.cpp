// Evaluation of one rule for crisp inputs: antecedent, consequent, relation,
// and the sup-star composition with the fuzzified inputs. This is the literal
// reading of the algorithm, kept as the reference for any faster path.

#include "inference/grado_condiciones.h"
#include "inference/limites_sistema.h"
#include "inference/maquina_inferencia.h"

#include <algorithm>
#include <cmath>

namespace brumiax {

int MaquinaInferencia::entradasEvaluables(const Regla& r) const {
    return std::min(Entradas->numeroVariables(), r.numeroEntradas());
}

int MaquinaInferencia::salidaEvaluable(int numSal, const Regla& r) const {
    return numSal >= 0 && numSal < Salidas->numeroVariables() && numSal < r.numeroSalidas();
}

void MaquinaInferencia::actualizarEntradas(const float* ent) { Entradas->entradaReal(ent); }

float MaquinaInferencia::pertenenciaDifusores(const float* ent,
                                              const EntradasCentradas& centradas) const {
    // With no inputs there is nothing to restrict: the neutral degree 1.
    if (Entradas->numeroVariables() == 0) return 1.0f;
    float d = centradas.difusor(0).pertenencia(ent[0]);
    for (int i = 1; i < Entradas->numeroVariables(); ++i)
        d = And->opera(d, centradas.difusor(i).pertenencia(ent[i]));
    return d;
}

float MaquinaInferencia::pertenenciaAntecedente(int numRegla, const float* ent) const {
    const Regla& r = regla(numRegla);
    const int ne = Entradas->numeroVariables();
    const float a = gradoCondiciones(
        r, entradasEvaluables(r), *And, *Disyuncion,
        [&](int i) { return Entradas->variable(i).pertenencia(r.antecedente(i), ent[i]); },
        [&](const NodoExpresion& c) {
            // An expression naming an input the universe lost holds nothing.
            if (c.entrada >= ne) return 0.0f;
            return gradoCercado(
                Entradas->variable(c.entrada).pertenencia(c.conjunto, ent[c.entrada]), c);
        });
    // A rule of weight 1 keeps its degree untouched, to the bit.
    const float w = r.peso();
    return w == 1.0f ? a : static_cast<float>(static_cast<double>(a) * w);
}

float MaquinaInferencia::pertenenciaConsecuente(int numSal, int numRegla, float sal) const {
    const Regla& r = regla(numRegla);
    if (!salidaEvaluable(numSal, r)) return 0.0f;
    return Salidas->variable(numSal).pertenencia(r.consecuente(numSal), sal);
}

float MaquinaInferencia::pertenenciaImplicacion(int numSal, int numRegla, const float* ent,
                                                float sal) const {
    return Implicaciones->implica(pertenenciaAntecedente(numRegla, ent),
                                  pertenenciaConsecuente(numSal, numRegla, sal));
}

int MaquinaInferencia::activarRegla(int numRegla, const EntradasCentradas& centradas) const {
    const Regla& r = regla(numRegla);
    const int n = entradasEvaluables(r);
    if (r.expresion()) {
        const int ne = Entradas->numeroVariables();
        return puedeCumplirse(*r.expresion(),
                              [&](int i, int c) {
                                  if (i >= ne) return false;
                                  const ConjuntoDifuso* s = Entradas->variable(i).conjunto(c);
                                  const Difusor& f = centradas.difusor(i);
                                  return s &&
                                         !(s->minimo() > f.maximo() || s->maximo() < f.minimo());
                              })
                   ? 1
                   : 0;
    }
    if (r.disyuntiva()) {
        // An OR rule fires when one of its remaining conditions can.
        for (int i = 0; i < n; ++i) {
            const Variable& v = Entradas->variable(i);
            const ConjuntoDifuso* s = v.conjunto(r.antecedente(i));
            const Difusor& f = centradas.difusor(i);
            // A negated condition holds outside its set's support as well.
            if (s && r.modificador(i) > 0.0f &&
                (r.negada(i) || !(s->minimo() > f.maximo() || s->maximo() < f.minimo())))
                return 1;
        }
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        const Variable& v = Entradas->variable(i);
        const ConjuntoDifuso* s = v.conjunto(r.antecedente(i));
        // A variable without sets offers nothing for the rule to fire on.
        if (!s) return 0;
        if (r.negada(i)) continue;
        const Difusor& f = centradas.difusor(i);
        if (s->minimo() > f.maximo() || s->maximo() < f.minimo()) return 0;
    }
    return 1;
}

float MaquinaInferencia::pertenenciaComposicion(int numVar, int numRegla, float sal,
                                                EntradasCentradas& centradas) const {
    if (activarRegla(numRegla, centradas) == 0) return Implicaciones->defecto();

    const int n = Entradas->numeroVariables();
    // A system beyond the read limits may still be built in memory: the count
    // stops growing rather than overflow.
    std::uint64_t casos = 1;
    for (int i = 0; i < n; ++i) {
        const int puntos = std::max(1, centradas.difusor(i).numeroPuntos());
        casos = productoAcotado(casos, static_cast<std::uint64_t>(puntos));
    }
    std::vector<float>& muestra = centradas.muestra;
    std::vector<int>& contadores = centradas.contadores;
    muestra.assign(static_cast<std::size_t>(n), 0.0f);
    contadores.assign(static_cast<std::size_t>(n), 1);

    float comp = 0.0f;
    for (std::uint64_t caso = 0; caso < casos; ++caso) {
        // Every counter advances at every step; they are not nested.
        for (int i = 0; i < n; ++i) {
            const Difusor& f = centradas.difusor(i);
            int& q = contadores[static_cast<std::size_t>(i)];
            muestra[static_cast<std::size_t>(i)] = static_cast<float>(
                static_cast<double>(f.minimo()) + static_cast<double>(f.intervalo()) * q);
            ++q;
            if (q >= f.numeroPuntos()) q = 1;
        }
        const float uxab = pertenenciaImplicacion(numVar, numRegla, muestra.data(), sal);
        const float uxa = pertenenciaDifusores(muestra.data(), centradas);
        const float ux = Composicion->opera(uxa, uxab);
        if (ux > comp) comp = ux;
    }
    return comp;
}

int MaquinaInferencia::numeroReglasActivas(const EntradasCentradas& centradas) const {
    int activas = 0;
    for (int j = 0; j < numeroReglas(); ++j) activas += activarRegla(j, centradas);
    return activas;
}

// ---- the same about the universe's own fuzzifiers --------------------------------

float MaquinaInferencia::pertenenciaDifusores(const float* ent) const {
    return pertenenciaDifusores(ent, fuzzificadoresPropios(*Entradas));
}

int MaquinaInferencia::activarRegla(int numRegla) const {
    return activarRegla(numRegla, fuzzificadoresPropios(*Entradas));
}

float MaquinaInferencia::pertenenciaComposicion(int numVar, int numRegla, float sal) const {
    return pertenenciaComposicion(numVar, numRegla, sal, fuzzificadoresPropios(*Entradas));
}

int MaquinaInferencia::numeroReglasActivas() const {
    return numeroReglasActivas(fuzzificadoresPropios(*Entradas));
}

}  // namespace brumiax
