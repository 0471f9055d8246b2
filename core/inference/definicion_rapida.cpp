// Quick definition of consequents: increasing, decreasing or constant trends
// that follow the sum of the antecedent label positions.

#include "inference/maquina_inferencia.h"

#include <cmath>

namespace brumiax {

namespace {

// T = 1 + the number of labels over all inputs, accumulated in single precision.
float totalTendencia(const Universo& entradas) {
    float total = 1.0f;
    for (int i = 0; i < entradas.numeroVariables(); ++i)
        total += static_cast<float>(entradas.variable(i).numeroConjuntos());
    return total;
}

// Truncation picks the position: with 5 labels, 5/7 gives trunc(3.57) = 3 and 1/7 gives
// trunc(0.71) = 0. A proportion below 1 keeps the result under the label count.
int etiquetaCreciente(int numeroEtiquetas, float proporcion) {
    return static_cast<int>(std::trunc(static_cast<double>(numeroEtiquetas) * proporcion));
}

}  // namespace

// The sum starts at 1, as the total does. Two inputs of 3 labels make a total of 7, so a rule on
// positions 2 and 2 gives 5/7 and one on 0 and 0 gives 1/7.
float MaquinaInferencia::proporcionTendencia(const Regla& r, float total) const {
    float suma = 1.0f;
    for (int i = 0; i < r.numeroEntradas(); ++i) suma += static_cast<float>(r.antecedente(i));
    return suma / total;
}

void MaquinaInferencia::llenarSalidaCreciente(int numVar) {
    if (numVar < 0 || numVar >= Salidas->numeroVariables()) return;
    const float total = totalTendencia(*Entradas);
    const int etiquetas = Salidas->variable(numVar).numeroConjuntos();
    // A rule with too few outputs for numVar is passed over, since it has no consequent there to
    // set.
    for (auto& r : BaseReglas)
        if (numVar < r->numeroSalidas())
            r->consecuente(numVar, etiquetaCreciente(etiquetas, proporcionTendencia(*r, total)));
}

void MaquinaInferencia::llenarSalidaDecreciente(int numVar) {
    if (numVar < 0 || numVar >= Salidas->numeroVariables()) return;
    const float total = totalTendencia(*Entradas);
    const int etiquetas = Salidas->variable(numVar).numeroConjuntos();
    // Mirrors the increasing position from the last label: with 5 labels, 3 becomes 5 - 1 - 3 = 1
    // and 0 becomes 4.
    for (auto& r : BaseReglas)
        if (numVar < r->numeroSalidas())
            r->consecuente(
                numVar,
                etiquetas - 1 - etiquetaCreciente(etiquetas, proporcionTendencia(*r, total)));
}

// The bound is each rule's own output count, so a negative numVar changes no rule.
void MaquinaInferencia::llenarSalidaConstante(int numVar, int numCon) {
    for (auto& r : BaseReglas)
        if (numVar >= 0 && numVar < r->numeroSalidas()) r->consecuente(numVar, numCon);
}

void MaquinaInferencia::llenarSalidasBaseCreciente() {
    for (int k = 0; k < Salidas->numeroVariables(); ++k) llenarSalidaCreciente(k);
}

void MaquinaInferencia::llenarSalidasBaseDecreciente() {
    for (int k = 0; k < Salidas->numeroVariables(); ++k) llenarSalidaDecreciente(k);
}

}  // namespace brumiax
