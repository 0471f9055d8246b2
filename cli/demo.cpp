// Prints the default system of a new document evaluated with every
// defuzzification method, as a quick look at the engine from a terminal.

#include "defuzzification/bloque_concrecion.h"
#include "inference/maquina_inferencia.h"
#include "membership/universo.h"

#include <cstdio>
#include <memory>

using namespace brumiax;

// Builds one engine with one rule over universes of three sets, and passes the same four inputs
// through each defuzzification method. Only the defuzzifier changes between rows, so the
// differences in the table come from the method alone.
int main() {
    Universo entradas, salidas;
    entradas.autodefinirUniversoRecto(1, 3);
    salidas.autodefinirUniversoRecto(1, 3);
    entradas.nombreVariable(0, "Input 1");
    salidas.nombreVariable(0, "Output 1");
    MaquinaInferencia motor(entradas, salidas, 1);
    // Declared before `concreto`, which is given its address, and so destroyed after it.
    Maximo conj;
    BloqueConcrecion concreto(&motor);
    concreto.autodefinirBloqueConcrecion(&motor, &conj);

    std::printf("Default system: %s -> %s, %d rule, %s implication, %s union\n\n",
                entradas.nombreVariable(0).c_str(), salidas.nombreVariable(0).c_str(),
                motor.numeroReglas(), motor.implicacion().tipo().c_str(), conj.tipo().c_str());
    const float valores[] = {-0.6f, 0.0f, 0.3f, 0.9f};
    std::printf("%-20s", "Input 1");
    for (float x : valores) std::printf("%10.2f", x);
    std::printf("\n");
    for (int id = 0; id < kNumeroConcresores; ++id) {
        // The previous defuzzifier is taken out before the next goes into position 0, so the block
        // holds one at a time. The first to be removed is the one autodefinirBloqueConcrecion
        // made.
        concreto.eliminarConcresor(0);
        concreto.insertarConcresor(crearConcresor(id, &motor, 0, &conj), 0);
        std::printf("%-20s", nombreConcresor(id));
        // With a single input, the address of one float serves as the array of inputs.
        for (const float& x : valores) std::printf("%10.4f", concreto.salidaConcreta(0, &x));
        std::printf("\n");
    }
    return 0;
}
