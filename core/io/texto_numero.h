#pragma once
// The one way numbers become text for files, exports, plots and the command
// line. The formats differ where their readers differ; each is named here.

#include <string>

namespace brumiax {

enum class FormatoNumero {
    // The fewest significant digits, 6 to 9 ("%.*g"), that read back as the
    // same float: the exchange files' numbers.
    CortoFloat,
    // "%.9g": enough digits for any float, as plots and the command line print.
    NueveCifras,
    // The shortest text that reads back as exactly this double, with ".0"
    // added to an integer: a C double literal.
    LiteralDouble,
    // The same for the value as a float, with "f" appended: a C++ float literal.
    LiteralFloat,
};

std::string textoNumero(double valor, FormatoNumero formato);

}  // namespace brumiax
