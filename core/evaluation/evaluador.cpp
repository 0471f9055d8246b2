#include "evaluation/evaluador.h"

#include "defuzzification/bloque_concrecion.h"

#include <algorithm>

namespace brumiax {

void Evaluador::salidasConcretas(const BloqueConcrecion& bloque, const float* ent,
                                 float* sal) const {
    const MaquinaInferencia* motor = bloque.motor();
    if (!motor) return;
    const int n = std::min(motor->salidas().numeroVariables(), bloque.numeroConcresores());
    for (int i = 0; i < n; ++i) sal[i] = salidaConcreta(bloque, i, ent);
}

float EvaluadorReferencia::salidaConcreta(const BloqueConcrecion& bloque, int posicion,
                                          const float* ent) const {
    return bloque.concresor(posicion).salidaConcreta(ent);
}

std::shared_ptr<const Evaluador> evaluadorReferencia() {
    static const auto referencia = std::make_shared<const EvaluadorReferencia>();
    return referencia;
}

}  // namespace brumiax
