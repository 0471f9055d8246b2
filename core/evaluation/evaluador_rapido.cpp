/*
 * Evaluates outputs from tables shared across them. A call on this path centres the thread's own
 * fuzzifiers on the inputs, takes the block's current model, prepares the input-dependent tables
 * and only then reduces each output from them. Where the tables do not apply, the defuzzifier
 * computes the output itself.
 */
#include "evaluation/evaluador_rapido.h"

#include "defuzzification/bloque_concrecion.h"
#include "evaluation/evaluacion_preparada.h"

#include <algorithm>

namespace brumiax {

namespace {

// A thread's workspace: the fuzzifiers centred on its inputs and the tables of
// its evaluations. Only capacities outlive a call.
struct EspacioHilo {
    EntradasCentradas centradas;
    EstadoEvaluacion estado;
};

EspacioHilo& espacioDelHilo() {
    thread_local EspacioHilo espacio;
    return espacio;
}

}  // namespace

ValorConcreto EvaluadorRapido::conclusion(const BloqueConcrecion& bloque, int posicion,
                                          const float* ent) const {
    const Concresor& c = bloque.concresor(posicion);
    if (!admiteSalidaPreparada(bloque, c)) return c.conclusionConcreta(ent);
    const MaquinaInferencia& motor = *bloque.motor();
    EspacioHilo& e = espacioDelHilo();
    e.centradas.centrar(motor.entradas(), ent);
    // Holding the shared pointer keeps this model alive to the end of the call even if another
    // thread has the store replace it.
    const auto modelo = bloque.almacenModelo().vigente(motor);
    if (!prepararEvaluacion(*modelo, motor, e.centradas.difusores(), e.estado))
        return c.conclusionCentrada(e.centradas);
    return conclusionPreparada(*modelo, motor, c, e.estado);
}

void EvaluadorRapido::salidasConcretas(const BloqueConcrecion& bloque, const float* ent, float* sal,
                                       bool* vacias) const {
    const MaquinaInferencia* motor = bloque.motor();
    if (!motor) return;
    const int n = std::min(motor->salidas().numeroVariables(), bloque.numeroConcresores());
    bool compartido = true;
    for (int i = 0; i < n; ++i)
        compartido = compartido && admiteSalidaPreparada(bloque, bloque.concresor(i));
    // One output outside the fast path sends them all to the base loop. It calls conclusion for
    // each, so the others can still use tables, but the inputs are prepared again every time.
    if (!compartido) return Evaluador::salidasConcretas(bloque, ent, sal, vacias);
    EspacioHilo& e = espacioDelHilo();
    e.centradas.centrar(motor->entradas(), ent);
    const auto modelo = bloque.almacenModelo().vigente(*motor);
    // A refusal holds for every output, and the fuzzifiers already centred are reused.
    const bool preparada = prepararEvaluacion(*modelo, *motor, e.centradas.difusores(), e.estado);
    for (int i = 0; i < n; ++i) {
        const Concresor& c = bloque.concresor(i);
        const ValorConcreto v = preparada ? conclusionPreparada(*modelo, *motor, c, e.estado)
                                          : c.conclusionCentrada(e.centradas);
        sal[i] = v.valor;
        if (vacias) vacias[i] = v.vacio;
    }
}

std::shared_ptr<const Evaluador> evaluadorRapido() {
    static const auto rapido = std::make_shared<const EvaluadorRapido>();
    return rapido;
}

}  // namespace brumiax
