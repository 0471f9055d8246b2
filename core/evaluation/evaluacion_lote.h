#pragma once
// Many input vectors at once: the entry point of tables, transfer functions,
// surfaces, the command line's stream mode and the library. Results are the
// ones BloqueConcrecion::salidaConcreta gives for each row, to the bit.

#include <cstddef>
#include <functional>

namespace brumiax {

class BloqueConcrecion;

struct OpcionesLote {
    // Worker threads: 1 keeps the work on the calling thread, 0 lets the
    // batch choose from the machine and the number of rows.
    int hilos = 1;
    // Called from the calling thread now and then with the rows finished;
    // returning false stops the batch early.
    std::function<bool(std::size_t hechas, std::size_t total)> progreso;
    // When given, row r receives whether no rule concluded anything for each
    // output (one bool per output variable, laid out as the outputs).
    bool* vacias = nullptr;
};

// Row r of `entradas` holds the inputs of vector r (one float per input
// variable of the engine); row r of `salidas` receives its crisp outputs (one
// float per output variable; an output without a defuzzifier gets 0).
// Returns the number of rows evaluated: `filas` unless stopped.
std::size_t evaluarLote(const BloqueConcrecion& bloque, const float* entradas, std::size_t filas,
                        float* salidas, const OpcionesLote& opciones = {});

}  // namespace brumiax
