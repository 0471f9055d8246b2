#pragma once
// The C export: a self-contained console program that holds the system as
// data tables and computes its outputs with the engine's own algorithms.

#include "codegen/sistema_exportable.h"

#include <string>

namespace brumiax {

// The whole program (header half, then body half), UTF-8, CR LF line ends.
std::string generarC(const SistemaExportable& sistema, const PuntoControl& control = {});

// Append the first half (includes to the output dispatcher) and the second
// half (defuzzification functions to `And`) to `codigo`, calling `control`
// at each check point.
void generarEncabezadoC(const SistemaExportable& sistema, std::string& codigo,
                        const PuntoControl& control = {});
void generarCuerpoC(const SistemaExportable& sistema, std::string& codigo,
                    const PuntoControl& control = {});

// The longest name a generated `struct variable` holds (its buffer is 40).
constexpr std::size_t kLongitudNombreC = 39;

}  // namespace brumiax
