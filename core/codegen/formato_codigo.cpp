#include "codegen/formato_codigo.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace brumiax::codegen {

namespace {

void anexarReal(std::string& texto, double valor) {
    // Large magnitudes need up to 309 integer digits plus the six decimals.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, 6);
    texto.append(buffer, r.ptr);
}

void anexarFormato(std::string& texto, const char* plantilla, va_list args) {
    for (const char* p = plantilla; *p; ++p) {
        if (*p != '%') {
            texto += *p;
            continue;
        }
        ++p;
        switch (*p) {
            case 'd': texto += std::to_string(va_arg(args, int)); break;
            case 'u': texto += std::to_string(va_arg(args, unsigned)); break;
            case 's': texto += va_arg(args, const char*); break;
            case 'f': anexarReal(texto, va_arg(args, double)); break;
            case '%': texto += '%'; break;
            case '\0': return;
            default:
                texto += '%';
                texto += *p;
                break;
        }
    }
}

}  // namespace

std::string formato(const char* plantilla, ...) {
    std::string texto;
    va_list args;
    va_start(args, plantilla);
    anexarFormato(texto, plantilla, args);
    va_end(args);
    return texto;
}

void escribir(std::string& texto, const char* plantilla, ...) {
    va_list args;
    va_start(args, plantilla);
    anexarFormato(texto, plantilla, args);
    va_end(args);
}

void escribirLinea(std::string& texto, const char* plantilla, ...) {
    va_list args;
    va_start(args, plantilla);
    anexarFormato(texto, plantilla, args);
    va_end(args);
    texto += kFinLinea;
}

void lineasFijas(std::string& texto, std::initializer_list<const char*> lineas) {
    for (const char* l : lineas) {
        texto += l;
        texto += kFinLinea;
    }
}

std::string literalC(const std::string& nombre) {
    std::string r;
    r.reserve(nombre.size());
    for (char c : nombre) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20) {
            // A control character would break the line; write it as an octal escape.
            r += formato("\\%d%d%d", u / 64, (u / 8) % 8, u % 8);
            continue;
        }
        if (c == '\\' || c == '"') r += '\\';
        r += c;
    }
    return r;
}

std::string primerosCaracteres(const std::string& nombre, std::size_t caracteres) {
    std::size_t contados = 0;
    for (std::size_t i = 0; i < nombre.size(); ++i) {
        // A byte of the form 10xxxxxx continues the current character.
        const bool continuacion = (static_cast<unsigned char>(nombre[i]) & 0xC0) == 0x80;
        if (!continuacion) {
            if (contados == caracteres) return nombre.substr(0, i);
            ++contados;
        }
    }
    return nombre;
}

}  // namespace brumiax::codegen
