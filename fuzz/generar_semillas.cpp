// Writes the seed corpus of fuzz_lector_dif: the default system, systems
// that together use every set shape, fuzzifier, norm, implication and
// defuzzifier, and small files whose counts pass the system limits.
// Usage: generar_semillas_dif <folder>

#include "../tests/core/archivo_a_mano.h"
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
                      prueba::bytesDocumento(d)) &&
             ok;
    }
    // A few hundred bytes each, one count away from a sound file.
    struct Exceso {
        const char* nombre;
        void (*ajustar)(prueba::Ajustes&);
    };
    const Exceso excesos[] = {
        {"intervalos_2147483647", [](prueba::Ajustes& a) { a.intervalosSalida = 2147483647; }},
        {"intervalos_2147483646", [](prueba::Ajustes& a) { a.intervalosSalida = 2147483646; }},
        {"intervalos_100000000", [](prueba::Ajustes& a) { a.intervalosSalida = 100000000; }},
        {"puntos_2147483647", [](prueba::Ajustes& a) { a.puntosDifusor = 2147483647; }},
        {"puntos_8400000", [](prueba::Ajustes& a) { a.puntosDifusor = 8400000; }},
        {"puntos_producto_2_64",
         [](prueba::Ajustes& a) {
             a.variablesEntrada = a.registrosEntrada = a.entradasMotor = 5;
             a.puntosDifusor = 10000;
         }},
    };
    for (const Exceso& e : excesos) {
        prueba::Ajustes a;
        e.ajustar(a);
        ok = escribir(carpeta + "/exceso_" + e.nombre + ".dif", prueba::ArchivoAMano(a).bytes()) &&
             ok;
    }
    return ok ? 0 : 1;
}
