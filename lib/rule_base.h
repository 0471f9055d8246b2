#pragma once
// The rule base when the variables under it change: rules rebuilt over a new
// set of inputs or outputs with the same meaning, and the rules that name a
// set that goes.

#include "inference/maquina_inferencia.h"

#include <functional>
#include <optional>

namespace brumiax {

// A rule's conditions as an expression: its own, or its list written as one
// (the inputs a list leaves out take no part). Empty for a rule of none.
std::optional<NodoExpresion> condicionRegla(const Regla& regla);

// Every condition of `nodo` passed through `cambio`, which may move it to
// another input or set or drop it (false); a group left with one part
// becomes that part, one left with none goes. Empty when nothing is left.
using CambioCondicion = std::function<bool(NodoExpresion& condicion)>;
std::optional<NodoExpresion> cambiarCondiciones(const NodoExpresion& nodo,
                                                const CambioCondicion& cambio);

// Rebuilds every rule over the engine's current numbers of inputs and
// outputs: the conditions through `cambio`, the conclusions `consecuentes`
// makes from the old ones. A rule left without conditions goes.
void reconstruirReglas(MaquinaInferencia& motor, const CambioCondicion& cambio,
                       const std::function<std::vector<int>(const Regla&)>& consecuentes);

// Removes the rules that name set `conjunto` of input or output `variable`
// (any set of it when `conjunto` is -1) and moves the references to the sets
// after it down by one.
void quitarReglasConConjunto(MaquinaInferencia& motor, bool entrada, int variable, int conjunto);

}  // namespace brumiax
