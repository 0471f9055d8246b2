#include "codegen/generador_tabla.h"

#include "codegen/formato_codigo.h"

#include <algorithm>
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

}  // namespace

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
    const int no = s.salidas.numeroVariables();
    std::vector<int> contadorIntervalos(static_cast<std::size_t>(ni), 0);
    std::vector<float> entra(static_cast<std::size_t>(ni), 0.0f);
    // The block writes one value per defuzzifier; room for both counts.
    std::vector<float> sale(static_cast<std::size_t>(std::max(no, s.concreto.numeroConcresores())),
                            0.0f);
    int aviso = 0;
    int numLineas = 0;
    bool todosEnCero;
    do {
        for (int i = ni - 1; i >= 0; --i) {
            const Variable& v = s.entradas.variable(i);
            int& contador = contadorIntervalos[static_cast<std::size_t>(i)];
            // The first grid point is the minimum itself, also when a grid
            // without intervals leaves no finite step.
            entra[static_cast<std::size_t>(i)] =
                contador == 0 ? v.rangoMinimo()
                              : static_cast<float>(contador * static_cast<double>(v.intervalo()) +
                                                   v.rangoMinimo());
            const bool avanza = i == ni - 1 || aviso == 1;
            if (!avanza) continue;
            aviso = 0;
            if (++contador > v.numeroIntervalos()) {
                contador = 0;
                aviso = 1;
            }
        }
        s.concreto.salidaConcreta(entra.data(), sale.data());
        for (float e : entra) escribir(t, "%f  ", static_cast<double>(e));
        for (int k = 0; k < no; ++k) escribir(t, "%f  ", static_cast<double>(sale[static_cast<std::size_t>(k)]));
        t += codegen::kFinLinea;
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
