#include "plots/datos_grafico.h"

#include "defuzzification/bloque_concrecion.h"
#include "membership/universo.h"

#include <algorithm>

namespace datos_grafico {

std::vector<float> puntosEquiespaciados(float minimo, float maximo, int n) {
    std::vector<float> puntos;
    if (n < 1) return puntos;
    puntos.reserve(std::size_t(n));
    if (n == 1) {
        puntos.push_back(minimo);
        return puntos;
    }
    for (int i = 0; i < n - 1; ++i)
        puntos.push_back(
            float(double(minimo) + double(i) * (double(maximo) - double(minimo)) / (n - 1)));
    puntos.push_back(maximo);
    return puntos;
}

namespace {

void describir(const brumiax::Variable& v, std::string& nombre, float& minimo, float& maximo) {
    nombre = v.nombreVariable();
    minimo = v.rangoMinimo();
    maximo = v.rangoMaximo();
}

// Evaluates every row and keeps output `salida` of each.
std::size_t evaluarColumna(const brumiax::BloqueConcrecion& bloque, const std::vector<float>& filas,
                           std::size_t numeroFilas, int numeroSalidas, int salida,
                           std::vector<float>& resultado, const brumiax::OpcionesLote& opciones) {
    std::vector<float> todas(numeroFilas * std::size_t(numeroSalidas), 0.0f);
    const std::size_t hechas =
        brumiax::evaluarLote(bloque, filas.data(), numeroFilas, todas.data(), opciones);
    resultado.assign(numeroFilas, 0.0f);
    for (std::size_t r = 0; r < hechas; ++r)
        resultado[r] = todas[r * std::size_t(numeroSalidas) + std::size_t(salida)];
    return hechas;
}

}  // namespace

Curva calcularCurva(const brumiax::BloqueConcrecion& bloque, const brumiax::Universo& entradas,
                    const brumiax::Universo& salidas, std::vector<float> fijas, int entrada,
                    int salida, int puntos, const brumiax::OpcionesLote& opciones) {
    Curva c;
    describir(entradas.variable(entrada), c.nombreEntrada, c.minimoEntrada, c.maximoEntrada);
    describir(salidas.variable(salida), c.nombreSalida, c.minimoSalida, c.maximoSalida);
    c.x = puntosEquiespaciados(c.minimoEntrada, c.maximoEntrada, puntos);

    const std::size_t ancho = std::size_t(entradas.numeroVariables());
    fijas.resize(ancho, 0.0f);
    std::vector<float> filas;
    filas.reserve(c.x.size() * ancho);
    for (float v : c.x) {
        fijas[std::size_t(entrada)] = v;
        filas.insert(filas.end(), fijas.begin(), fijas.end());
    }
    const std::size_t hechas =
        evaluarColumna(bloque, filas, c.x.size(), salidas.numeroVariables(), salida, c.y, opciones);
    c.x.resize(hechas);
    c.y.resize(hechas);
    return c;
}

Superficie calcularSuperficie(const brumiax::BloqueConcrecion& bloque,
                              const brumiax::Universo& entradas, const brumiax::Universo& salidas,
                              std::vector<float> fijas, int entradaX, int entradaY, int salida,
                              int puntosX, int puntosY, const brumiax::OpcionesLote& opciones) {
    Superficie s;
    describir(entradas.variable(entradaX), s.nombreX, s.minimoX, s.maximoX);
    describir(entradas.variable(entradaY), s.nombreY, s.minimoY, s.maximoY);
    describir(salidas.variable(salida), s.nombreZ, s.minimoZ, s.maximoZ);
    s.x = puntosEquiespaciados(s.minimoX, s.maximoX, puntosX);
    s.y = puntosEquiespaciados(s.minimoY, s.maximoY, puntosY);

    const std::size_t ancho = std::size_t(entradas.numeroVariables());
    const std::size_t total = s.x.size() * s.y.size();
    fijas.resize(ancho, 0.0f);
    std::vector<float> filas;
    filas.reserve(total * ancho);
    for (float vy_ : s.y) {
        fijas[std::size_t(entradaY)] = vy_;
        for (float vx_ : s.x) {
            fijas[std::size_t(entradaX)] = vx_;
            filas.insert(filas.end(), fijas.begin(), fijas.end());
        }
    }
    const std::size_t hechas =
        evaluarColumna(bloque, filas, total, salidas.numeroVariables(), salida, s.z, opciones);
    s.completa = hechas == total;
    return s;
}

}  // namespace datos_grafico
