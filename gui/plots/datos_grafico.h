#pragma once
// The numbers behind the plots that look at a whole system: an output over
// one input (a transfer curve) or over two (a surface), the other inputs held
// at given values. Computed through the batch entry point, so every value is
// what the calculator gives for that input vector.

#include "evaluation/evaluacion_lote.h"

#include <string>
#include <vector>

namespace brumiax {
class BloqueConcrecion;
class Universo;
}  // namespace brumiax

namespace datos_grafico {

// n evenly spaced points from minimo to maximo, both ends exact.
std::vector<float> puntosEquiespaciados(float minimo, float maximo, int n);

struct Curva {
    std::string nombreEntrada, nombreSalida;
    float minimoEntrada = 0, maximoEntrada = 0, minimoSalida = 0, maximoSalida = 0;
    std::vector<float> x;
    std::vector<float> y;
};

struct Superficie {
    std::string nombreX, nombreY, nombreZ;
    float minimoX = 0, maximoX = 0, minimoY = 0, maximoY = 0, minimoZ = 0, maximoZ = 0;
    std::vector<float> x;   // columns
    std::vector<float> y;   // rows
    std::vector<float> z;   // z[fila * x.size() + columna]
    bool completa = false;  // false when stopped before the last row
    float valor(std::size_t columna, std::size_t fila) const {
        return z[fila * x.size() + columna];
    }
};

// `fijas` holds one value per input; the swept ones are overwritten. Inputs
// and outputs are 0-based positions the caller has checked.
Curva calcularCurva(const brumiax::BloqueConcrecion& bloque, const brumiax::Universo& entradas,
                    const brumiax::Universo& salidas, std::vector<float> fijas, int entrada,
                    int salida, int puntos, const brumiax::OpcionesLote& opciones = {});

Superficie calcularSuperficie(const brumiax::BloqueConcrecion& bloque,
                              const brumiax::Universo& entradas, const brumiax::Universo& salidas,
                              std::vector<float> fijas, int entradaX, int entradaY, int salida,
                              int puntosX, int puntosY, const brumiax::OpcionesLote& opciones = {});

}  // namespace datos_grafico
