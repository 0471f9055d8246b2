#pragma once
// The bits of a float, for comparisons that must hold to the last bit
// (a plain == would call 0 and -0 equal and every NaN different).

#include <cstdint>
#include <cstring>

namespace brumiax::prueba {

inline std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

}  // namespace brumiax::prueba
