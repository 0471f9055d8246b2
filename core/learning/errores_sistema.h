#pragma once
// The root mean square error of a system on data, computed by the engine: the
// honest figure of what the system, as it is saved, gives on those rows.

#include "learning/datos_numericos.h"

#include <string>
#include <vector>

namespace brumiax {

class DocumentoSistema;

// Why the data cannot be learned by this system (a row of another width,
// fewer rows than `minimoFilas`), or empty.
std::string problemaDatos(const DocumentoSistema& documento, const DatosNumericos& datos,
                          const char* que, int minimoFilas = 1);

// Over every row and output; `porSalida` receives each output's error.
double errorCuadraticoMedio(const DocumentoSistema& documento, const DatosNumericos& datos,
                            std::vector<double>* porSalida = nullptr);

}  // namespace brumiax
