#pragma once
// The input fuzzifiers of one evaluation, centred on its inputs: copies of the
// engine's own, owned by whoever evaluates, so that evaluating never moves the
// model's fuzzifiers and many threads can evaluate one model at once.

#include "membership/difusor.h"
#include "membership/sello.h"

#include <memory>
#include <vector>

namespace brumiax {

class Universo;

class EntradasCentradas {
public:
    // Copies of every fuzzifier of `entradas`, centred on ent[i]. A copy is
    // kept between calls while its original stays as it was, so that a
    // thread's evaluations after the first allocate nothing.
    void centrar(const Universo& entradas, const float* ent);
    // The fuzzifiers of `entradas` as they stand, wherever they were last
    // centred: for the views that show the document's own.
    void ver(const Universo& entradas);

    int numeroEntradas() const { return static_cast<int>(Punteros.size()); }
    const Difusor& difusor(int i) const { return *Punteros[static_cast<std::size_t>(i)]; }
    const Difusor* const* difusores() const { return Punteros.data(); }

    // Scratch of the composition's sample walk; only its capacity outlives a call.
    std::vector<float> muestra;
    std::vector<int> contadores;

private:
    struct Copia {
        const Difusor* original = nullptr;
        Sello sello;
        int puntos = 0;
        float intervalo = 0.0f;
        std::unique_ptr<Difusor> difusor;
    };

    std::vector<Copia> Copias;
    std::vector<const Difusor*> Punteros;
};

// The fuzzifiers of `entradas` as they stand, in a workspace of the calling
// thread's that is reused, so that the views asking about the document's own
// fuzzifiers point by point allocate nothing.
EntradasCentradas& fuzzificadoresPropios(const Universo& entradas);

}  // namespace brumiax
