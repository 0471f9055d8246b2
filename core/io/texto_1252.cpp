#include "io/texto_1252.h"

#include <cstdint>

namespace brumiax {

namespace {

// Code points of the bytes 0x80..0x9F; the undefined bytes map to themselves.
constexpr char32_t kZonaAlta[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t puntoDeByte(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return kZonaAlta[b - 0x80];
    return b;
}

// The Windows-1252 byte of a code point, or '?' when it has none.
char byteDePunto(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kZonaAlta[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

void anadirUtf8(std::string& salida, char32_t c) {
    if (c < 0x80) {
        salida += static_cast<char>(c);
    } else if (c < 0x800) {
        salida += static_cast<char>(0xC0 | (c >> 6));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        salida += static_cast<char>(0xE0 | (c >> 12));
        salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool esContinuacion(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one character at `i`; advances `i` past it. A malformed sequence
// consumes one byte and yields U+FFFD, which no Windows-1252 byte holds.
char32_t siguientePunto(const std::string& texto, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
    const unsigned char b0 = byte(i);
    int longitud = 0;
    char32_t c = 0, minimo = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        longitud = 2, c = b0 & 0x1F, minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        longitud = 3, c = b0 & 0x0F, minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        longitud = 4, c = b0 & 0x07, minimo = 0x10000;
    }
    if (longitud == 0 || i + static_cast<std::size_t>(longitud) > texto.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < longitud; ++k) {
        if (!esContinuacion(byte(i + k))) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(longitud);
    return c;
}

}  // namespace

std::string utf8ACp1252(const std::string& utf8) {
    std::string salida;
    salida.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) salida += byteDePunto(siguientePunto(utf8, i));
    return salida;
}

std::string cp1252AUtf8(const std::string& cp1252) {
    std::string salida;
    salida.reserve(cp1252.size() * 2);
    for (char b : cp1252) anadirUtf8(salida, puntoDeByte(static_cast<unsigned char>(b)));
    return salida;
}

std::vector<std::string> caracteresFueraDeCp1252(const std::string& utf8) {
    std::vector<std::string> fuera;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t inicio = i;
        const char32_t c = siguientePunto(utf8, i);
        if (c == U'?' || byteDePunto(c) != '?') continue;
        std::string caracter = utf8.substr(inicio, i - inicio);
        bool repetido = false;
        for (const std::string& visto : fuera) repetido = repetido || visto == caracter;
        if (!repetido) fuera.push_back(std::move(caracter));
    }
    return fuera;
}

bool representableEnCp1252(const std::string& utf8) {
    return caracteresFueraDeCp1252(utf8).empty();
}

std::string primerosCaracteresUtf8(const std::string& utf8, std::size_t caracteres) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < caracteres && i < utf8.size(); ++n) siguientePunto(utf8, i);
    return utf8.substr(0, i);
}

}  // namespace brumiax
