/*
 * Owns the defuzzifiers and passes each evaluation, with the block itself, to the installed
 * evaluator; no output is computed here. The engine and the norm are plain pointers that each
 * defuzzifier also holds, so a change has to reach the whole list.
 */
#include "defuzzification/bloque_concrecion.h"

#include "evaluation/evaluador_rapido.h"
#include "evaluation/modelo_preparado.h"

#include <algorithm>

namespace brumiax {

BloqueConcrecion::BloqueConcrecion(MaquinaInferencia* motor)
    : Motor(motor), EvaluadorActivo(evaluadorRapido()), Almacen(std::make_unique<AlmacenModelo>()) {
    if (motor) Concresores.reserve(static_cast<std::size_t>(motor->numeroSalidas()) + 2);
}

// Defined here because destroying the unique_ptr needs AlmacenModelo complete, and the header only
// declares it.
BloqueConcrecion::~BloqueConcrecion() = default;

void BloqueConcrecion::salidaConcreta(const float* ent, float* sal, bool* vacias) const {
    EvaluadorActivo->salidasConcretas(*this, ent, sal, vacias);
}

ValorConcreto BloqueConcrecion::conclusion(int posicion, const float* ent) const {
    if (posicion < 0 || posicion >= numeroConcresores()) return {};
    return EvaluadorActivo->conclusion(*this, posicion, ent);
}

void BloqueConcrecion::adicionarConcresor(std::unique_ptr<Concresor> c) {
    if (c) Concresores.push_back(std::move(c));
}

void BloqueConcrecion::insertarConcresor(std::unique_ptr<Concresor> c, int posicion) {
    if (!c) return;
    // A negative position inserts at the front, one past the end appends.
    posicion = std::clamp(posicion, 0, numeroConcresores());
    Concresores.insert(Concresores.begin() + posicion, std::move(c));
    // The insertion shifts the later defuzzifiers, whose numbers would otherwise stay behind their
    // positions. This also replaces the number the new one came with.
    for (int i = 0; i < numeroConcresores(); ++i) concresor(i).numeroVariable(i);
}

void BloqueConcrecion::eliminarConcresor(int posicion) {
    if (posicion < 0 || posicion >= numeroConcresores()) return;
    Concresores.erase(Concresores.begin() + posicion);
}

void BloqueConcrecion::motor(MaquinaInferencia* m) {
    Motor = m;
    for (auto& c : Concresores) c->motor(m);
}

// Reads only the first defuzzifier, so the answer holds for the block as long as all were given
// the same norm.
Norma* BloqueConcrecion::conjuncion() const {
    return Concresores.empty() ? nullptr : Concresores.front()->conjuncion();
}

void BloqueConcrecion::conjuncion(Norma* n) {
    for (auto& c : Concresores) c->conjuncion(n);
}

void BloqueConcrecion::autodefinirBloqueConcrecion(MaquinaInferencia* motor, Norma* conjuncion) {
    Motor = motor;
    // Cleared before the null check, so a null engine leaves an empty block.
    Concresores.clear();
    if (!motor) return;
    for (int i = 0; i < motor->salidas().numeroVariables(); ++i)
        Concresores.push_back(std::make_unique<CentroDeGravedad>(motor, i, conjuncion));
}

void BloqueConcrecion::evaluador(std::shared_ptr<const Evaluador> e) {
    // A null pointer restores the fast evaluator, since the evaluation calls dereference
    // EvaluadorActivo unchecked.
    EvaluadorActivo = e ? std::move(e) : evaluadorRapido();
}

}  // namespace brumiax
