#include "io/texto_numero.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace brumiax {

namespace {

std::string cortoFloat(double valor) {
    const float objetivo = static_cast<float>(valor);
    char texto[40];
    for (int digitos = 6; digitos <= 9; ++digitos) {
        std::snprintf(texto, sizeof texto, "%.*g", digitos, static_cast<double>(objetivo));
        if (std::strtof(texto, nullptr) == objetivo) break;
    }
    return texto;
}

template <typename T>
std::string literal(T valor) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor);
    std::string t(buffer, r.ptr);
    if (t.find_first_of(".e") == std::string::npos) t += ".0";
    return t;
}

}  // namespace

std::string textoNumero(double valor, FormatoNumero formato) {
    switch (formato) {
        case FormatoNumero::CortoFloat: return cortoFloat(valor);
        case FormatoNumero::NueveCifras: {
            char texto[32];
            std::snprintf(texto, sizeof texto, "%.9g", valor);
            return texto;
        }
        case FormatoNumero::LiteralDouble: return literal(valor);
        case FormatoNumero::LiteralFloat: return literal(static_cast<float>(valor)) + "f";
    }
    return std::string();
}

}  // namespace brumiax
