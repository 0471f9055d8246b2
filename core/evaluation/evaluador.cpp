/*
 * Runs the reference evaluation one defuzzifier at a time: the base class's loop asks the virtual
 * conclusion for each output, which here goes straight to the defuzzifier's own computation.
 */
#include "evaluation/evaluador.h"

#include "defuzzification/bloque_concrecion.h"

#include <algorithm>

namespace brumiax {

void Evaluador::salidasConcretas(const BloqueConcrecion& bloque, const float* ent, float* sal,
                                 bool* vacias) const {
    const MaquinaInferencia* motor = bloque.motor();
    if (!motor) return;
    // With 3 output variables and 2 defuzzifiers only sal[0] and sal[1] are written; the rest keep
    // their old contents.
    const int n = std::min(motor->salidas().numeroVariables(), bloque.numeroConcresores());
    for (int i = 0; i < n; ++i) {
        const ValorConcreto v = conclusion(bloque, i, ent);
        sal[i] = v.valor;
        if (vacias) vacias[i] = v.vacio;
    }
}

ValorConcreto EvaluadorReferencia::conclusion(const BloqueConcrecion& bloque, int posicion,
                                              const float* ent) const {
    return bloque.concresor(posicion).conclusionConcreta(ent);
}

std::shared_ptr<const Evaluador> evaluadorReferencia() {
    static const auto referencia = std::make_shared<const EvaluadorReferencia>();
    return referencia;
}

}  // namespace brumiax
