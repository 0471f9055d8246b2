#include "codegen/fragmentos_parametricos.h"

#include "io/texto_numero.h"

#include <cmath>

namespace brumiax {

std::string limiteSoporte(float limite) {
    if (std::isinf(limite)) return limite < 0 ? "-HUGE_VALF" : "HUGE_VALF";
    // The shortest text that reads back as exactly this value.
    return "(" + textoNumero(limite, FormatoNumero::LiteralDouble) + ")";
}

}  // namespace brumiax
