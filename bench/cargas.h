#pragma once
// The benchmark workloads, built in code so that every path computes the same
// systems on the same inputs.

#include "defuzzification/bloque_concrecion.h"
#include "sistema_plano.h"

#include <memory>
#include <string>
#include <vector>

namespace brumiax::bench {

struct Carga {
    std::string nombre;
    Universo entradas, salidas;
    std::unique_ptr<MaquinaInferencia> motor;
    std::unique_ptr<Norma> conj;
    std::unique_ptr<BloqueConcrecion> bloque;
    std::vector<std::vector<float>> vectores;  // the input vectors evaluated in turn
};

// W1: 2 inputs x 7 straight sets, 49 rules, 1 output of 7 sets on 100
// intervals, singleton fuzzifiers, minimum operators, maximum union, centroid.
std::unique_ptr<Carga> cargaW1();
// W2: 4 inputs x 5 sets (625 rules), 2 outputs on 200 intervals, centroid and
// mean of maxima.
std::unique_ptr<Carga> cargaW2();
// W3: W1 with triangle fuzzifiers of 5 evaluation points and product composition.
std::unique_ptr<Carga> cargaW3();
// W4's system: W1 with input grids of 100 intervals, whose input-output table
// covers 101 x 101 points.
std::unique_ptr<Carga> cargaW4();

// W5: 7 inputs x 5 straight sets, the complete base of 78,125 rules, 1 output
// of 5 sets on 100 intervals, singleton fuzzifiers, centroid.
std::unique_ptr<Carga> cargaW5();
// W6: 3 inputs x 9 sets (729 rules) with triangle fuzzifiers of 3 evaluation
// points, 3 outputs of 9 sets on 1,000 intervals, centroid.
std::unique_ptr<Carga> cargaW6();
// W7: first order: 4 inputs x 3 straight sets, 81 rules, each concluding a
// linear function of its own (random coefficients), weighted average.
std::unique_ptr<Carga> cargaW7();
// The cost-growth series: W1's kind of system (straight sets, singleton
// fuzzifiers, centroid) with `entradas` x `conjuntos` inputs and a complete
// base, one output of 7 sets on `intervalos` intervals.
std::unique_ptr<Carga> cargaCrecimiento(int entradas, int conjuntos, int intervalos);

// The workload as plain data for the fuzzylite engine.
SistemaPlano sistemaPlano(const Carga& carga);

}  // namespace brumiax::bench
