#pragma once
// What the two arithmetics of the embedded export share: the checks every
// exported system passes, and the pieces of text both write.

#include "codegen/generador_embebido.h"

#include <string>
#include <vector>

namespace brumiax::embebido {

// Why the system cannot be exported in either arithmetic; empty when it can.
std::string motivoSistema(const SistemaExportable& s);

// The header's text: the guard, the counts, the comment `documentacion` and
// the prototype taking `tipo` values.
std::string cabecera(const SistemaExportable& s, const std::string& nombre, const char* tipo,
                     const std::string& documentacion, bool stdint);

// The position of each variable's first set in the flat list of a universe's sets.
std::vector<int> primerosConjuntos(const Universo& u);

// A name made safe for a C comment: ASCII only, no "*/".
std::string comentario(const std::string& texto);

// A constant table of integers, "static const TYPE NAME[]={...};".
std::string tablaEnteros(const std::string& declaracion, const std::vector<long long>& valores);

// The C integer type that holds every value in [minimo, maximo].
const char* tipoEntero(long long minimo, long long maximo);

// The union-intersection norm defuzzifier k folds with.
const Norma& union_(const SistemaExportable& s, int k);

ExportacionEmbebida generarReal(const SistemaExportable& s, const std::string& nombre);
ExportacionEmbebida generarQ15(const SistemaExportable& s, const std::string& nombre);

}  // namespace brumiax::embebido
