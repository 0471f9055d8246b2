#include "learning/entrenador.h"

#include <algorithm>
#include <vector>

namespace brumiax {

namespace {

void reducirAReferencia(Variable& variable) {
    while (variable.numeroConjuntos() > 1)
        variable.eliminarConjuntos(variable.numeroConjuntos() - 1);
    if (ConjuntoDifuso* referencia = variable.conjunto(0)) referencia->nombre("Reference Set");
}

}  // namespace

int Entrenador::valoresPorPatron() const {
    return Motor.entradas().numeroVariables() + Motor.salidas().numeroVariables();
}

void Entrenador::valida(TablaPatrones& tabla) const { tabla.valida(valoresPorPatron()); }

void Entrenador::limpia1() {
    Motor.desocuparBaseReglas();
    Motor.eliminarRegla(0);
}

void Entrenador::limpia2() {
    limpia1();
    for (int i = 0; i < Motor.entradas().numeroVariables(); ++i)
        reducirAReferencia(Motor.entradas().variable(i));
    for (int k = 0; k < Motor.salidas().numeroVariables(); ++k)
        reducirAReferencia(Motor.salidas().variable(k));
}

int Entrenador::entrenar(TablaPatrones& tabla, const ProgresoEntrenamiento& progreso) {
    // The patterns are the values of the validated table. They are taken from
    // the validation itself rather than by reading its lines again, because a
    // normalised line of many or large values can be longer than the part of
    // a line that is read, and its last values would be cut.
    const int porPatron = valoresPorPatron();
    std::vector<float> patrones;
    tabla.valida(porPatron, &patrones);
    if (SeleccionTipo == kEntrenamientoNuevo) {
        if (SeleccionAlgoritmo == kUniversoVariable)
            limpia2();
        else
            limpia1();
    }
    const int entradas = Motor.entradas().numeroVariables();
    // One spare element keeps both halves addressable when a side has no variables.
    std::vector<float> patron(static_cast<std::size_t>(porPatron) + 1, 0.0f);
    float* antecedente = patron.data();
    float* consecuente = patron.data() + entradas;
    const int total = tabla.numeroLineas();
    const int intervalo = std::max(IntervaloProgreso, 1);
    for (int i = 0; i < total; ++i) {
        const auto inicio = patrones.begin() + static_cast<std::ptrdiff_t>(i) * porPatron;
        std::copy(inicio, inicio + porPatron, patron.begin());
        if (SeleccionAlgoritmo == kUniversoVariable)
            Motor.EntrenaUniversoVariable(antecedente, consecuente);
        else
            Motor.EntrenaUniversoFijo(antecedente, consecuente);
        const int analizados = i + 1;
        if (progreso && (analizados % intervalo == 0 || analizados == total))
            progreso(analizados, total);
    }
    return total;
}

}  // namespace brumiax
