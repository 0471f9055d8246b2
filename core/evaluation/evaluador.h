#pragma once
// The seam through which the defuzzification block evaluates a system. The
// reference evaluator runs the literal algorithms of the defuzzifiers; a
// faster evaluator must return bit-identical results.

#include "defuzzification/reduccion.h"

#include <memory>

namespace brumiax {

class BloqueConcrecion;
class Concresor;

class Evaluador {
public:
    virtual ~Evaluador() = default;
    // The crisp output of one defuzzifier of `bloque` for the inputs `ent`,
    // and whether no rule concluded anything for it.
    virtual ValorConcreto conclusion(const BloqueConcrecion& bloque, int posicion,
                                     const float* ent) const = 0;
    float salidaConcreta(const BloqueConcrecion& bloque, int posicion, const float* ent) const {
        return conclusion(bloque, posicion, ent).valor;
    }
    // Every crisp output, and into `vacias` (when not null) whether each
    // conclusion was empty; by default one defuzzifier after another.
    virtual void salidasConcretas(const BloqueConcrecion& bloque, const float* ent, float* sal,
                                  bool* vacias) const;
};

class EvaluadorReferencia final : public Evaluador {
public:
    ValorConcreto conclusion(const BloqueConcrecion& bloque, int posicion,
                             const float* ent) const override;
};

std::shared_ptr<const Evaluador> evaluadorReferencia();

}  // namespace brumiax
