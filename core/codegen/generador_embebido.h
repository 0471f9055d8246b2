#pragma once
// The export for microcontrollers: one C99 function, NAME_evaluate, in a
// header and a source of their own. No heap, no stdio, no state outside the
// call (re-entrant, safe from an interrupt): the system is constant tables
// and code, and the aggregated conclusion is computed grid point by grid
// point, never stored.
//
// In float the function computes what the engine computes, in single
// precision. In q15 every input and output is an int16_t on its variable's
// range (value = minimum + (q + 32768) * (maximum - minimum) / 65535) and
// the arithmetic is integer only, exponentials by a table. A system the
// chosen arithmetic cannot hold is refused with the reason.

#include "codegen/sistema_exportable.h"

#include <string>

namespace brumiax {

enum class AritmeticaEmbebida { Real, Q15 };

struct ExportacionEmbebida {
    std::string cabecera;  // NAME.h
    std::string fuente;    // NAME.c
    // Why the system cannot be exported; empty when it was.
    std::string motivo;
    bool valida() const { return motivo.empty(); }
};

// The proposed function prefix.
inline constexpr const char* kNombreEmbebidoPropuesto = "fuzzy";

// Why `nombre` cannot prefix the exported function and name its files (it
// must be a C identifier of at most 31 characters that no C99 keyword or
// standard name takes); empty when it can.
std::string motivoNombreEmbebidoRechazado(const std::string& nombre);

// Text in UTF-8 with LF line ends; only ASCII is written.
ExportacionEmbebida generarEmbebido(const SistemaExportable& sistema, const std::string& nombre,
                                    AritmeticaEmbebida aritmetica);

}  // namespace brumiax
