#pragma once
// The seam through which the defuzzification block evaluates a system. The
// reference evaluator runs the literal algorithms of the defuzzifiers; a
// faster evaluator must return bit-identical results.

#include <memory>

namespace brumiax {

class BloqueConcrecion;
class Concresor;

class Evaluador {
public:
    virtual ~Evaluador() = default;
    // The crisp output of one defuzzifier of `bloque` for the inputs `ent`.
    virtual float salidaConcreta(const BloqueConcrecion& bloque, int posicion,
                                 const float* ent) const = 0;
    // Every crisp output; by default one defuzzifier after another.
    virtual void salidasConcretas(const BloqueConcrecion& bloque, const float* ent,
                                  float* sal) const;
};

class EvaluadorReferencia final : public Evaluador {
public:
    float salidaConcreta(const BloqueConcrecion& bloque, int posicion,
                         const float* ent) const override;
};

std::shared_ptr<const Evaluador> evaluadorReferencia();

}  // namespace brumiax
