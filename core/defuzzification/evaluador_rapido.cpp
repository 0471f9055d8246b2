#include "defuzzification/evaluador_rapido.h"

#include "defuzzification/bloque_concrecion.h"
#include "defuzzification/evaluacion_preparada.h"

#include <algorithm>
#include <vector>

namespace brumiax {

namespace {

EstadoEvaluacion& memoria() {
    thread_local EstadoEvaluacion estado;
    return estado;
}

// The engine's own fuzzifiers, which actualizarEntradas has just centred.
const Difusor* const* difusoresDelMotor(const MaquinaInferencia& motor) {
    thread_local std::vector<const Difusor*> difusores;
    difusores.resize(static_cast<std::size_t>(motor.entradas().numeroVariables()));
    for (std::size_t i = 0; i < difusores.size(); ++i)
        difusores[i] = &motor.entradas().difusor(static_cast<int>(i));
    return difusores.data();
}

}  // namespace

float EvaluadorRapido::salidaConcreta(const BloqueConcrecion& bloque, int posicion,
                                      const float* ent) const {
    const Concresor& c = bloque.concresor(posicion);
    if (!admiteSalidaPreparada(bloque, c)) return c.salidaConcreta(ent);
    MaquinaInferencia& motor = *bloque.motor();
    motor.actualizarEntradas(ent);
    const auto modelo = bloque.almacenModelo().vigente(motor);
    EstadoEvaluacion& e = memoria();
    if (!prepararEvaluacion(*modelo, motor, difusoresDelMotor(motor), e)) return c.salidaConcreta(ent);
    return salidaPreparada(*modelo, motor, c, e);
}

void EvaluadorRapido::salidasConcretas(const BloqueConcrecion& bloque, const float* ent,
                                       float* sal) const {
    MaquinaInferencia* motor = bloque.motor();
    if (!motor) return;
    const int n = std::min(motor->salidas().numeroVariables(), bloque.numeroConcresores());
    bool compartido = true;
    for (int i = 0; i < n; ++i) compartido = compartido && admiteSalidaPreparada(bloque, bloque.concresor(i));
    if (!compartido) return Evaluador::salidasConcretas(bloque, ent, sal);
    motor->actualizarEntradas(ent);
    const auto modelo = bloque.almacenModelo().vigente(*motor);
    EstadoEvaluacion& e = memoria();
    if (!prepararEvaluacion(*modelo, *motor, difusoresDelMotor(*motor), e))
        return evaluadorReferencia()->salidasConcretas(bloque, ent, sal);
    for (int i = 0; i < n; ++i) sal[i] = salidaPreparada(*modelo, *motor, bloque.concresor(i), e);
}

std::shared_ptr<const Evaluador> evaluadorRapido() {
    static const auto rapido = std::make_shared<const EvaluadorRapido>();
    return rapido;
}

}  // namespace brumiax
