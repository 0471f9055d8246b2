#pragma once
// The little-endian pieces of a system file, for tests that build or patch
// its bytes by hand, and the reading of bytes held in memory.

#include "io/archivo_dif.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace brumiax::prueba {

inline ResultadoLectura leerBytes(const std::string& bytes, SistemaDif& destino) {
    return leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          destino);
}

inline std::string palabraBytes(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

inline std::string realBytes(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, 4);
    return palabraBytes(b);
}

}  // namespace brumiax::prueba
