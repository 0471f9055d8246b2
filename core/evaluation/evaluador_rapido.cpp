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

float EvaluadorRapido::salidaConcreta(const BloqueConcrecion& bloque, int posicion,
                                      const float* ent) const {
    const Concresor& c = bloque.concresor(posicion);
    if (!admiteSalidaPreparada(bloque, c)) return c.salidaConcreta(ent);
    const MaquinaInferencia& motor = *bloque.motor();
    EspacioHilo& e = espacioDelHilo();
    e.centradas.centrar(motor.entradas(), ent);
    const auto modelo = bloque.almacenModelo().vigente(motor);
    if (!prepararEvaluacion(*modelo, motor, e.centradas.difusores(), e.estado))
        return c.salidaCentrada(e.centradas);
    return salidaPreparada(*modelo, motor, c, e.estado);
}

void EvaluadorRapido::salidasConcretas(const BloqueConcrecion& bloque, const float* ent,
                                       float* sal) const {
    const MaquinaInferencia* motor = bloque.motor();
    if (!motor) return;
    const int n = std::min(motor->salidas().numeroVariables(), bloque.numeroConcresores());
    bool compartido = true;
    for (int i = 0; i < n; ++i)
        compartido = compartido && admiteSalidaPreparada(bloque, bloque.concresor(i));
    if (!compartido) return Evaluador::salidasConcretas(bloque, ent, sal);
    EspacioHilo& e = espacioDelHilo();
    e.centradas.centrar(motor->entradas(), ent);
    const auto modelo = bloque.almacenModelo().vigente(*motor);
    if (!prepararEvaluacion(*modelo, *motor, e.centradas.difusores(), e.estado)) {
        for (int i = 0; i < n; ++i) sal[i] = bloque.concresor(i).salidaCentrada(e.centradas);
        return;
    }
    for (int i = 0; i < n; ++i)
        sal[i] = salidaPreparada(*modelo, *motor, bloque.concresor(i), e.estado);
}

std::shared_ptr<const Evaluador> evaluadorRapido() {
    static const auto rapido = std::make_shared<const EvaluadorRapido>();
    return rapido;
}

}  // namespace brumiax
