#pragma once
// The C++ export: a program that rebuilds the system out of the fuzzy-logic
// class library ("fuzzy.hpp") in a class derived from SistemaLogicaDifusa.

#include "codegen/sistema_exportable.h"

#include <string>

namespace brumiax {

// The proposed name of the generated class.
inline constexpr const char* kNombreClasePropuesto = "MySystem";

std::string generarCPP(const SistemaExportable& sistema, const std::string& nombreClase,
                       const PuntoControl& control = {});

}  // namespace brumiax
