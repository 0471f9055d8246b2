#include "codegen/generador_tabla.h"

#include "codegen/formato_codigo.h"
#include "evaluation/evaluacion_lote.h"
#include "inference/limites_sistema.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace brumiax {

using codegen::escribir;
using codegen::escribirLinea;

namespace {

void variables(const Universo& u, std::string& t) {
    for (int i = 0; i < u.numeroVariables(); ++i) {
        const Variable& v = u.variable(i);
        escribirLinea(t, "    %s : %s", "Nombre de la Variable", v.nombreVariable().c_str());
        escribirLinea(t, "    %s : %f", "Minimum value", static_cast<double>(v.rangoMinimo()));
        escribirLinea(t, "    %s : %f", "Maximum value", static_cast<double>(v.rangoMaximo()));
        escribirLinea(t, "    %s : %d", "Number of Intervals of evaluation", v.numeroIntervalos());
        t += codegen::kFinLinea;
    }
}

// Grid point `contador` of an input. The first is the minimum itself, also
// when a grid without intervals leaves no finite step.
float valorEnMalla(const Variable& v, long long contador) {
    return contador == 0 ? v.rangoMinimo()
                         : static_cast<float>(contador * static_cast<double>(v.intervalo()) +
                                              v.rangoMinimo());
}

// Grid points of an input as the row walk visits them.
long long puntosEnMalla(const Variable& v) { return std::max(1LL, v.numeroIntervalos() + 1LL); }

// Computes all outputs at `entra` and appends the row.
void escribirFila(const SistemaExportable& s, const std::vector<float>& entra,
                  std::vector<float>& sale, std::string& t) {
    s.concreto.salidaConcreta(entra.data(), sale.data());
    for (float e : entra) escribir(t, "%f  ", static_cast<double>(e));
    for (int k = 0; k < s.salidas.numeroVariables(); ++k)
        escribir(t, "%f  ", static_cast<double>(sale[static_cast<std::size_t>(k)]));
    t += codegen::kFinLinea;
}

std::vector<float> espacioSalidas(const SistemaExportable& s) {
    // The block writes one value per defuzzifier; room for both counts.
    return std::vector<float>(static_cast<std::size_t>(std::max(s.salidas.numeroVariables(),
                                                                s.concreto.numeroConcresores())),
                              0.0f);
}

}  // namespace

long long numeroFilasTabla(const Universo& entradas) {
    std::uint64_t filas = 1;
    for (int i = 0; i < entradas.numeroVariables(); ++i) {
        const auto puntos = static_cast<std::uint64_t>(puntosEnMalla(entradas.variable(i)));
        filas = productoAcotado(filas, puntos, static_cast<std::uint64_t>(LLONG_MAX));
    }
    return static_cast<long long>(filas);
}

void generarFilasTabla(const SistemaExportable& s, long long desde, long long hasta,
                       std::string& t) {
    if (hasta <= desde) return;
    const int ni = s.entradas.numeroVariables();
    const auto ancho = static_cast<std::size_t>(ni);
    const auto alto = static_cast<std::size_t>(s.salidas.numeroVariables());
    const auto filas = static_cast<std::size_t>(hasta - desde);
    std::vector<float> entra(filas * ancho, 0.0f);
    for (std::size_t f = 0; f < filas; ++f) {
        // The row's counters are its digits, the last input the fastest.
        long long resto = desde + static_cast<long long>(f);
        for (int i = ni - 1; i >= 0; --i) {
            const Variable& v = s.entradas.variable(i);
            entra[f * ancho + static_cast<std::size_t>(i)] =
                valorEnMalla(v, resto % puntosEnMalla(v));
            resto /= puntosEnMalla(v);
        }
    }
    // Callers that run several ranges at once give each a copy of the system.
    std::vector<float> sale(filas * alto, 0.0f);
    evaluarLote(s.concreto, entra.data(), filas, sale.data());
    for (std::size_t f = 0; f < filas; ++f) {
        for (std::size_t i = 0; i < ancho; ++i)
            escribir(t, "%f  ", static_cast<double>(entra[f * ancho + i]));
        for (std::size_t k = 0; k < alto; ++k)
            escribir(t, "%f  ", static_cast<double>(sale[f * alto + k]));
        t += codegen::kFinLinea;
    }
}

void generarEncabezadoTabla(const SistemaExportable& s, std::string& t) {
    escribirLinea(t, "%s : %d", "Number of Inputs", s.entradas.numeroVariables());
    escribirLinea(t, "%s : %d", "Number of Outputs", s.salidas.numeroVariables());
    escribirLinea(t, "%s : ", "INPUTS");
    variables(s.entradas, t);
    escribirLinea(t, "%s : ", "Outputs");
    variables(s.salidas, t);
}

int generarCuerpoTabla(const SistemaExportable& s, std::string& t,
                       const PuntoControlTabla& control) {
    const int ni = s.entradas.numeroVariables();
    std::vector<int> contadorIntervalos(static_cast<std::size_t>(ni), 0);
    std::vector<float> entra(static_cast<std::size_t>(ni), 0.0f);
    std::vector<float> sale = espacioSalidas(s);
    int aviso = 0;
    int numLineas = 0;
    bool todosEnCero;
    do {
        for (int i = ni - 1; i >= 0; --i) {
            const Variable& v = s.entradas.variable(i);
            int& contador = contadorIntervalos[static_cast<std::size_t>(i)];
            entra[static_cast<std::size_t>(i)] = valorEnMalla(v, contador);
            const bool avanza = i == ni - 1 || aviso == 1;
            if (!avanza) continue;
            aviso = 0;
            if (++contador > v.numeroIntervalos()) {
                contador = 0;
                aviso = 1;
            }
        }
        escribirFila(s, entra, sale, t);
        ++numLineas;
        if (control) control(t, numLineas);
        todosEnCero = std::all_of(contadorIntervalos.begin(), contadorIntervalos.end(),
                                  [](int c) { return c == 0; });
    } while (!todosEnCero);
    return numLineas;
}

std::string generarTabla(const SistemaExportable& s, const PuntoControlTabla& control) {
    std::string t;
    generarEncabezadoTabla(s, t);
    generarCuerpoTabla(s, t, control);
    return t;
}

}  // namespace brumiax
