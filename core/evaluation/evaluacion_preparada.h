#pragma once
// One evaluation on a prepared model: the work that depends on the inputs.
// The fuzzifiers come from the caller, already centred on the inputs, so that
// threads can each move copies of their own while sharing the model.

#include "defuzzification/reduccion.h"
#include "evaluation/modelo_preparado.h"

#include <vector>

namespace brumiax {

class BloqueConcrecion;
class Concresor;
class Difusor;

// The scratch of one thread's evaluations. Only its capacity outlives a call,
// so that evaluations after the first allocate nothing.
struct EstadoEvaluacion {
    int casos = 0;
    std::vector<float> muestra;               // casos x inputs sample points
    std::vector<float> difusores;             // joint fuzzifier degree per sample point
    std::vector<int> contadores;              // the sample walk's counters
    std::vector<char> solapa;                 // per set of every input: overlaps the fuzzifier
    std::vector<std::vector<int>> solapados;  // per input, the overlapping sets
    std::vector<int> odometro;
    std::vector<int> activas;  // rules that can fire, in list order
    std::vector<int> ranuras;  // per set of every input, its row of gradosEntrada, or -1
    std::vector<float>
        gradosEntrada;                // per set that firing rules name, its degree per sample point
    std::vector<float> antecedentes;  // per active rule, its degree per sample point
    std::vector<float> agregada;      // per grid point, the union so far
    std::vector<float> auxiliar;      // per grid point: a column computed now, or weights
    // Grouping the active rules by consequent set: per set, its row of
    // maximosColumna (or -1), and the sets met, in order.
    std::vector<int> filaColumna;
    std::vector<int> columnasVistas;
    std::vector<float> maximosColumna;  // per set met, the largest antecedent per sample point
    std::vector<float> entradas;        // the crisp inputs: the fuzzifiers' centres
};

// Whether the fast path computes this defuzzifier of `bloque`: a valid one, on
// the block's engine, over a grid the tables can hold.
bool admiteSalidaPreparada(const BloqueConcrecion& bloque, const Concresor& c);

// Whether the sample tables of the engine's fuzzifiers stay within their
// bound and no rule needs the reference walk (requiereReferencia), so that
// prepararEvaluacion succeeds for any inputs.
bool tablasAdmisibles(const MaquinaInferencia& motor);

// Everything that depends on the inputs but not on the output: the sample
// walk, which rules can fire and their antecedent degrees. `difusores` holds
// each input's fuzzifier centred on its input. False when the tables would
// pass their bound, or when a rule joins its conditions with OR or negates
// one: the reference walk then computes the outputs.
bool prepararEvaluacion(const ModeloPreparado& modelo, const MaquinaInferencia& motor,
                        const Difusor* const* difusores, EstadoEvaluacion& estado);

// The crisp output of defuzzifier `c` after prepararEvaluacion (in
// agregacion_preparada.cpp): the method's reduction, and the output's value
// for an empty conclusion in its place where it has one.
ValorConcreto conclusionPreparada(const ModeloPreparado& modelo, const MaquinaInferencia& motor,
                                  const Concresor& c, EstadoEvaluacion& estado);

}  // namespace brumiax
