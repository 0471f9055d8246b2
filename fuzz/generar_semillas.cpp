// Writes the seed corpus of fuzz_lector_dif: the default system and systems
// that together use every set shape, fuzzifier, norm, implication and
// defuzzifier. Usage: generar_semillas_dif <folder>

#include "../tests/core/sistemas_prueba.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace brumiax;

namespace {

bool escribir(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string carpeta = argv[1];
    bool ok = escribir(carpeta + "/defecto.dif", prueba::bytesDocumento(DocumentoSistema()));
    for (int v = 0; v < prueba::kVariantes; ++v) {
        DocumentoSistema d;
        prueba::enriquecer(d, v);
        ok = escribir(carpeta + "/variante" + std::to_string(v) + ".dif",
                      prueba::bytesDocumento(d)) && ok;
    }
    return ok ? 0 : 1;
}
