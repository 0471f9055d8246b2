#pragma once
// The text export: a human-readable description of the whole system.

#include "codegen/sistema_exportable.h"

#include <string>

namespace brumiax {

std::string generarTexto(const SistemaExportable& sistema, const PuntoControl& control = {});

}  // namespace brumiax
