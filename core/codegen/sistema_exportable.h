#pragma once
// What the exports read: the objects of one system, held by reference for the
// length of one generation, and the check points at which a caller may look
// at (and take away) the text generated so far.

#include "defuzzification/bloque_concrecion.h"
#include "inference/maquina_inferencia.h"
#include "inference/norma.h"
#include "membership/universo.h"

#include <functional>
#include <string>

namespace brumiax {

struct SistemaExportable {
    const Universo& entradas;
    const Universo& salidas;
    const MaquinaInferencia& motor;
    // Computes the outputs of the input-output table; it moves the input
    // fuzzifiers as every calculation does.
    const BloqueConcrecion& concreto;
    // The union-intersection norm, used when the block has no defuzzifier to
    // take it from.
    const Norma& conj;
};

// Called at each of the export's fixed check points with the text generated
// so far. The caller may save it and empty it (a fraction of a large export);
// generation then continues into the emptied text.
using PuntoControl = std::function<void(std::string& codigo)>;

namespace codegen {

// The union-intersection norm the exports write: defuzzifier 0's.
const Norma& conjuncion(const SistemaExportable& sistema);
// Whether the OR norm takes part: some rule joins its conditions with OR or
// holds them as an expression.
bool usaDisyuncion(const SistemaExportable& sistema);
// A rule's entries, read safely when the rule and the universes disagree
// (set 0 and no hedge for an input or output the rule lacks).
int antecedente(const Regla& regla, int entrada);
int consecuente(const Regla& regla, int salida);
float modificador(const Regla& regla, int entrada);
int totalConjuntosEntrada(const Universo& entradas);
// Whether an output concludes linearly somewhere (a set of shape 20): its
// weighted methods then compute a rule's value from the inputs, and the C
// program carries the function that does.
bool conConclusionesLineales(const Variable& salida);
bool conConclusionesLineales(const Universo& salidas);

}  // namespace codegen
}  // namespace brumiax
