#include "codegen/formato_codigo.h"

#include "io/texto_1252.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace brumiax::codegen {

namespace {

void anexarReal(std::string& texto, double valor) {
    // Large magnitudes need up to 309 integer digits plus the six decimals.
    char buffer[400];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, 6);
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

namespace {

// Bytes of the UTF-8 character that starts at `i`; a malformed one counts
// as a single byte.
std::size_t longitudCaracter(const std::string& t, std::size_t i) {
    const auto u = static_cast<unsigned char>(t[i]);
    const std::size_t n = u >= 0xF0 ? 4 : u >= 0xE0 ? 3 : u >= 0xC0 ? 2 : 1;
    if (i + n > t.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

std::string literalC(const std::string& nombre) {
    std::string r;
    r.reserve(nombre.size());
    for (std::size_t i = 0; i < nombre.size();) {
        const std::size_t n = longitudCaracter(nombre, i);
        const std::string caracter = nombre.substr(i, n);
        i += n;
        const auto u = static_cast<unsigned char>(caracter[0]);
        if (u < 0x20) {
            // A control character would break the line; write it as an octal escape.
            r += formato("\\%d%d%d", u / 64, (u / 8) % 8, u % 8);
        } else if (caracter == "\\" || caracter == "\"") {
            r += '\\';
            r += caracter;
        } else if (caracter == "?" || (u >= 0x80 && utf8ACp1252(caracter) == "?")) {
            // Two question marks before certain characters form a trigraph
            // that C reads as another character ("??/" is a backslash). A
            // character the saved Windows-1252 file cannot hold becomes a
            // question mark there, so it is escaped as one.
            r += "\\?";
        } else {
            r += caracter;
        }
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
