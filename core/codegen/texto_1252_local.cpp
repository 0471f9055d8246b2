/*
 * Decodes UTF-8 one sequence at a time, reading its length from the lead byte, and maps each code
 * point to one output byte, so the result is never longer than the input.
 */
#include "codegen/texto_1252_local.h"

namespace brumiax::codegen {

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where the byte is unassigned.
constexpr char32_t kAltos[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char byteDe(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // The 0 entries cannot match, since every c below 0x80 has returned already. U+0160 sits at
    // index 10 and gives 0x8A.
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string utf8AWindows1252(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const auto b = static_cast<unsigned char>(texto[i]);
        // A length of 0 marks a byte that cannot start a sequence, such as a stray continuation
        // byte.
        int largo = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = largo == 1 ? b : largo == 2 ? (b & 0x1F) : largo == 3 ? (b & 0x0F) : (b & 0x07);
        bool valido = largo > 0 && i + static_cast<std::size_t>(largo) <= texto.size();
        for (int k = 1; valido && k < largo; ++k) {
            const auto s = static_cast<unsigned char>(texto[i + static_cast<std::size_t>(k)]);
            valido = (s & 0xC0) == 0x80;
            // E2 82 AC builds 0x2, 0x82, then 0x20AC.
            c = (c << 6) | (s & 0x3F);
        }
        if (!valido) {
            // A malformed byte stands for one unknown character.
            r += '?';
            // Only one byte is skipped, so what follows is still read: C3 41 gives "?A".
            ++i;
            continue;
        }
        r += byteDe(c);
        i += static_cast<std::size_t>(largo);
    }
    return r;
}

}  // namespace brumiax::codegen
