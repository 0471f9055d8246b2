#pragma once
// The fast evaluation path. It returns the reference results to the bit: the
// same operations on the same values in the same order, but each computed
// once per input vector, or once per model, instead of once per output sample.
//
// What depends only on the model (the rule index, the output grids and the
// degrees of the output sets on them) is prepared once and kept by the block
// while the model stays as it was (modelo_preparado.h). What depends on the
// inputs but not on the output value (which rules can fire, found through the
// index; the sample points of the fuzzifiers, their joint degree, each active
// rule's antecedent degree at each sample point) is computed once per input
// vector and shared by every output. Rules that cannot fire are skipped only
// where folding the implication's default into the union provably leaves the
// value unchanged to the bit.

#include "evaluation/evaluador.h"

#include <memory>

namespace brumiax {

class EvaluadorRapido final : public Evaluador {
public:
    ValorConcreto conclusion(const BloqueConcrecion& bloque, int posicion,
                             const float* ent) const override;
    void salidasConcretas(const BloqueConcrecion& bloque, const float* ent, float* sal,
                          bool* vacias) const override;
};

std::shared_ptr<const Evaluador> evaluadorRapido();

}  // namespace brumiax
