#include "io/cita_breve.h"

namespace brumiax {

std::string citaBreve(const std::string& texto) {
    if (texto.size() <= kLargoCita) return texto;
    std::size_t fin = kLargoCita;
    // Never half a UTF-8 character: back up over continuation bytes.
    while (fin > 0 && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80) --fin;
    return texto.substr(0, fin) + "... (" + std::to_string(texto.size()) + " bytes)";
}

}  // namespace brumiax
