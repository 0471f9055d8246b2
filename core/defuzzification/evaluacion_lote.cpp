#include "defuzzification/evaluacion_lote.h"

#include "defuzzification/bloque_concrecion.h"

#include <algorithm>

namespace brumiax {

namespace {
constexpr std::size_t kFilasEntreAvisos = 256;
}

std::size_t evaluarLote(const BloqueConcrecion& bloque, const float* entradas,
                        std::size_t filas, float* salidas, const OpcionesLote& opciones) {
    const MaquinaInferencia* motor = bloque.motor();
    if (!motor) return 0;
    const auto ancho = static_cast<std::size_t>(motor->entradas().numeroVariables());
    const auto alto = static_cast<std::size_t>(motor->salidas().numeroVariables());
    for (std::size_t r = 0; r < filas; ++r) {
        if (opciones.progreso && r % kFilasEntreAvisos == 0 && !opciones.progreso(r, filas))
            return r;
        float* fila = salidas + r * alto;
        std::fill(fila, fila + alto, 0.0f);
        bloque.salidaConcreta(entradas + r * ancho, fila);
    }
    if (opciones.progreso) opciones.progreso(filas, filas);
    return filas;
}

}  // namespace brumiax
