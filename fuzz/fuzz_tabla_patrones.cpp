// Feeds arbitrary bytes to the pattern-table reader as a table's text and
// checks what must hold for any input.

#include "io/tabla_patrones.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void exigir(bool condicion) {
    if (!condicion) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    using namespace brumiax;
    if (tamano == 0) return 0;
    // The first byte chooses how many values a pattern has.
    const int valores = datos[0] % 8;
    const std::string texto(reinterpret_cast<const char*>(datos) + 1, tamano - 1);

    TablaPatrones tabla(texto);
    const int lineas = tabla.numeroLineas();
    exigir(lineas >= 1);
    std::vector<float> leidos(static_cast<std::size_t>(valores) + 1);
    for (int i = 0; i < lineas; ++i) {
        exigir(tabla.linea(i).size() <= kLongitudMaximaLineaPatron);
        tabla.leerLinea(i, leidos.data(), valores);
        for (int j = 0; j < valores; ++j)
            exigir(std::isfinite(leidos[static_cast<std::size_t>(j)]));
    }

    // Validation keeps the line count, gives the values its lines hold, and a
    // validated table validates to itself.
    std::vector<float> normalizados;
    tabla.valida(valores, &normalizados);
    exigir(tabla.numeroLineas() == lineas);
    exigir(normalizados.size() == static_cast<std::size_t>(lineas) * valores);
    for (int i = 0; i < lineas; ++i) {
        tabla.leerLinea(i, leidos.data(), valores);
        for (int j = 0; j < valores; ++j)
            exigir(leidos[static_cast<std::size_t>(j)] ==
                   normalizados[static_cast<std::size_t>(i * valores + j)]);
    }
    const std::string normalizado = tabla.texto();
    tabla.valida(valores);
    exigir(tabla.texto() == normalizado);
    return 0;
}
