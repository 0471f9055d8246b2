#include "learning/agrupamiento_sustractivo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brumiax {

namespace {

constexpr double kAplastamiento = 1.25;
constexpr double kAceptacion = 0.5;
constexpr double kRechazo = 0.15;

double distancia2(const double* a, const double* b, int n) {
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
    return s;
}

}  // namespace

std::vector<std::vector<double>> centrosSustractivos(const DatosNumericos& datos,
                                                     const std::vector<double>& minimos,
                                                     const std::vector<double>& maximos,
                                                     double radio) {
    const int n = datos.columnas;
    const int filas = datos.filas();
    std::vector<double> u(datos.valores.size());
    for (int r = 0; r < filas; ++r)
        for (int c = 0; c < n; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(n) +
                                  static_cast<std::size_t>(c);
            const std::size_t cc = static_cast<std::size_t>(c);
            u[i] = (datos.valores[i] - minimos[cc]) / (maximos[cc] - minimos[cc]);
        }
    const auto fila = [&](int r) {
        return u.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(n);
    };
    const double alfa = 4.0 / (radio * radio);
    const double beta = 4.0 / (radio * kAplastamiento * radio * kAplastamiento);
    std::vector<double> potencial(static_cast<std::size_t>(filas), 0.0);
    for (int a = 0; a < filas; ++a)
        for (int b = 0; b < filas; ++b)
            potencial[static_cast<std::size_t>(a)] +=
                std::exp(-alfa * distancia2(fila(a), fila(b), n));

    std::vector<int> elegidos;
    double primero = 0.0;
    for (;;) {
        const auto mayor = std::max_element(potencial.begin(), potencial.end());
        const int k = static_cast<int>(mayor - potencial.begin());
        const double p = *mayor;
        if (elegidos.empty()) primero = p;
        if (!(p > 0.0) || !(primero > 0.0)) break;
        bool aceptar = p > kAceptacion * primero;
        if (!aceptar) {
            if (p < kRechazo * primero) break;
            double minima = std::numeric_limits<double>::infinity();
            for (int c : elegidos) minima = std::min(minima, distancia2(fila(k), fila(c), n));
            aceptar = std::sqrt(minima) / radio + p / primero >= 1.0;
            if (!aceptar) {
                *mayor = 0.0;
                continue;
            }
        }
        elegidos.push_back(k);
        for (int a = 0; a < filas; ++a)
            potencial[static_cast<std::size_t>(a)] -=
                p * std::exp(-beta * distancia2(fila(a), fila(k), n));
        potencial[static_cast<std::size_t>(k)] = 0.0;
        if (static_cast<int>(elegidos.size()) == filas) break;
    }
    std::vector<std::vector<double>> centros;
    for (int c : elegidos) centros.emplace_back(datos.fila(c), datos.fila(c) + n);
    return centros;
}

}  // namespace brumiax
