/*
 * Checks that data fit a system and measures how far the system's outputs lie from the targets in
 * those data. The inputs are narrowed to floats and clamped, the whole batch is evaluated in one
 * call, and the squared differences are summed per output before the roots are taken. The error
 * divides by the number of rows and outputs, so problemaDatos should have accepted the data first.
 */
#include "learning/errores_sistema.h"

#include "document/documento_sistema.h"
#include "evaluation/evaluacion_lote.h"
#include "membership/universo.h"

#include <cmath>

namespace brumiax {

namespace {

// The inputs of the data as the engine takes them: floats, clamped.
std::vector<float> entradasComoFloat(const DocumentoSistema& documento,
                                     const DatosNumericos& datos) {
    const int n = documento.entradas().numeroVariables();
    std::vector<float> x;
    x.reserve(static_cast<std::size_t>(datos.filas()) * static_cast<std::size_t>(n));
    for (int r = 0; r < datos.filas(); ++r) {
        // Only the first n columns are inputs; the targets behind them are left out of x.
        for (int i = 0; i < n; ++i) x.push_back(static_cast<float>(datos.fila(r)[i]));
        // Clamped as the calculator clamps what it is given.
        acotarAlRango(documento.entradas(), x.data() + x.size() - static_cast<std::size_t>(n),
                      static_cast<std::size_t>(n));
    }
    return x;
}

}  // namespace

// The width is tested before the number of rows, and only the first problem is told. With 2 inputs
// and 1 output a row must have 3 columns. The default minimum of one row is what keeps the error
// below from dividing by zero.
std::string problemaDatos(const DocumentoSistema& documento, const DatosNumericos& datos,
                          const char* que, int minimoFilas) {
    const int n = documento.entradas().numeroVariables();
    const int m = documento.salidas().numeroVariables();
    if (datos.columnas != n + m)
        return std::string("the ") + que + " have " + std::to_string(datos.columnas) +
               " columns; the system needs " + std::to_string(n + m) + " (" + std::to_string(n) +
               " inputs, then " + std::to_string(m) + " outputs)";
    if (datos.filas() < minimoFilas)
        return std::string("the ") + que + " have " + std::to_string(datos.filas()) +
               " rows, fewer than the " + std::to_string(minimoFilas) +
               " parameters to learn from them";
    return "";
}

double errorCuadraticoMedio(const DocumentoSistema& documento, const DatosNumericos& datos,
                            std::vector<double>* porSalida) {
    const int n = documento.entradas().numeroVariables();
    const int m = documento.salidas().numeroVariables();
    const std::vector<float> x = entradasComoFloat(documento, datos);
    std::vector<float> y(static_cast<std::size_t>(datos.filas()) * static_cast<std::size_t>(m));
    evaluarLote(documento.concreto(), x.data(), static_cast<std::size_t>(datos.filas()), y.data());
    std::vector<double> suma(static_cast<std::size_t>(m), 0.0);
    for (int r = 0; r < datos.filas(); ++r)
        for (int k = 0; k < m; ++k) {
            const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(m) +
                                  static_cast<std::size_t>(k);
            // y holds m values per row with no inputs between them, while the row of `datos` has
            // its targets after the n inputs; hence the two different indices.
            const double e = static_cast<double>(y[i]) - datos.fila(r)[n + k];
            suma[static_cast<std::size_t>(k)] += e * e;
        }
    double total = 0.0;
    if (porSalida) porSalida->clear();
    for (double s : suma) {
        total += s;
        if (porSalida) porSalida->push_back(std::sqrt(s / datos.filas()));
    }
    // The mean is taken over rows times outputs, not over the outputs' own roots. Two rows of one
    // output that miss by 3 and 4 give the root of 25 / 2, about 3.54.
    return std::sqrt(total / (static_cast<double>(datos.filas()) * m));
}

}  // namespace brumiax
