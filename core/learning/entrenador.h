#pragma once
// The training of a system's rule base from a table of patterns: what the
// training dialog and the command line drive. Validate, prepare a new
// training, learn every line in order, count the patterns.

#include "inference/maquina_inferencia.h"
#include "io/tabla_patrones.h"

#include <functional>

namespace brumiax {

// Values of SeleccionAlgoritmo and SeleccionTipo.
enum AlgoritmoEntrenamiento : int { kUniversoFijo = 1, kUniversoVariable = 2 };
enum TipoEntrenamiento : int { kEntrenamientoNuevo = 1, kEntrenamientoActualizacion = 2 };

// Called with the number of patterns learned so far and the number of lines
// of the table.
using ProgresoEntrenamiento = std::function<void(int analizados, int total)>;

class Entrenador {
public:
    // Works on the engine in place (and, with variable universes, on the
    // variables of its universes); the engine must outlive the trainer.
    explicit Entrenador(MaquinaInferencia& motor) : Motor(motor) {}

    int seleccionAlgoritmo() const { return SeleccionAlgoritmo; }
    void seleccionAlgoritmo(int valor) { SeleccionAlgoritmo = valor; }
    int seleccionTipo() const { return SeleccionTipo; }
    void seleccionTipo(int valor) { SeleccionTipo = valor; }
    // How many patterns pass between two progress reports; below 1 counts as 1.
    int intervaloProgreso() const { return IntervaloProgreso; }
    void intervaloProgreso(int valor) { IntervaloProgreso = valor; }

    // Values per line: the engine's inputs and then its outputs.
    int valoresPorPatron() const;
    // Normalises the table for the engine's universes.
    void valida(TablaPatrones& tabla) const;

    // New training with fixed universes: the rule base is emptied.
    void limpia1();
    // New training with variable universes: limpia1, then every variable keeps
    // only its first set, renamed "Reference Set".
    void limpia2();

    // Validates the table, prepares a new training when SeleccionTipo is New,
    // and learns every line in order with the chosen algorithm (variable
    // universes when SeleccionAlgoritmo is 2, fixed otherwise). Reports
    // progress every intervaloProgreso() patterns and after the last one.
    // Returns the number of patterns learned: the table's line count.
    int entrenar(TablaPatrones& tabla, const ProgresoEntrenamiento& progreso = {});

private:
    MaquinaInferencia& Motor;
    int SeleccionAlgoritmo = kUniversoFijo;
    int SeleccionTipo = kEntrenamientoNuevo;
    int IntervaloProgreso = 1000;
};

}  // namespace brumiax
