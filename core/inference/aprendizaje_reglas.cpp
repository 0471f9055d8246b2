// Rule learning from numeric patterns, one pattern at a time.

#include "inference/maquina_inferencia.h"
#include "membership/descriptor_forma.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace brumiax {

namespace {

// A learned value or set abscissa that cannot be held as a finite float is
// pinned to the nearest finite one, so that huge pattern values never give
// sets with infinite ends (whose memberships would be NaN). NaN counts as 0,
// as an unreadable table value does.
float finito(double x) {
    if (std::isnan(x)) return 0.0f;
    return static_cast<float>(
        std::clamp(x, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

float desplazado(float valor, double d) { return finito(static_cast<double>(valor) + d); }

// Writes the clamped value back and returns the position of the label with
// the highest degree and that degree.
//
// When no label has a degree above 0 (the value lies outside every set, or
// the variable has no sets) there is no best label: the rule then names the
// first set and the pattern's certainty becomes 0, so that any later pattern
// with a real degree replaces it.
struct MejorEtiqueta {
    int posicion = 0;
    float grado = 0.0f;
};

MejorEtiqueta mejorEtiqueta(const Variable& variable, float& valor) {
    if (valor > variable.rangoMaximo()) valor = variable.rangoMaximo();
    if (valor < variable.rangoMinimo()) valor = variable.rangoMinimo();
    MejorEtiqueta mejor;
    for (int s = 0; s < variable.numeroConjuntos(); ++s) {
        const float mu = variable.pertenencia(s, valor);
        if (mu > mejor.grado) {
            mejor.grado = mu;
            mejor.posicion = s;
        }
    }
    return mejor;
}

// The reference set (the variable's first) moved so that its centre of
// height lies at `valor`; every defining abscissa moves by the same amount.
std::unique_ptr<ConjuntoDifuso> trasladarReferencia(const ConjuntoDifuso& referencia,
                                                    const std::string& nombre, float valor) {
    const double d = finito(static_cast<double>(finito(valor)) - referencia.centroAltura());
    const DescriptorForma* forma = descriptorForma(referencia.identificador());
    return forma ? forma->trasladado(referencia, nombre, d, desplazado) : referencia.clonar();
}

// Appends the moved reference set to the variable and returns its position.
// A variable without sets has no reference set and gains nothing; the rule
// then names position 0.
int adicionarConjuntoAprendido(Variable& variable, float valor) {
    const ConjuntoDifuso* referencia = variable.conjunto(0);
    if (!referencia) return 0;
    const std::string nombre = "Label " + std::to_string(variable.numeroConjuntos());
    variable.adicionarConjuntos(trasladarReferencia(*referencia, nombre, valor));
    return variable.numeroConjuntos() - 1;
}

}  // namespace

// The rule is sized by the engine, the pattern by the universes; the two agree
// except between a variable edit and the rebuild of the engine that answers
// it, when only the variables both know are learned.

void MaquinaInferencia::llenarRegla(Regla* ReglaTemporal, float* antec, float* consec) const {
    float grado = 1.0f;
    const int n = std::min(ReglaTemporal->numeroEntradas(), Entradas->numeroVariables());
    for (int i = 0; i < n; ++i) {
        const MejorEtiqueta mejor = mejorEtiqueta(Entradas->variable(i), antec[i]);
        ReglaTemporal->antecedente(i, mejor.posicion);
        grado = grado * mejor.grado;
        ReglaTemporal->modificador(i, 1.0f);
    }
    const int m = std::min(ReglaTemporal->numeroSalidas(), Salidas->numeroVariables());
    for (int k = 0; k < m; ++k) {
        const MejorEtiqueta mejor = mejorEtiqueta(Salidas->variable(k), consec[k]);
        ReglaTemporal->consecuente(k, mejor.posicion);
        grado = grado * mejor.grado;
    }
    ReglaTemporal->certeza(grado);
}

int MaquinaInferencia::compararAntec(const Regla* rg1, const Regla* rg2) {
    // A rule with an expression names no set in its list: it is no other's twin.
    if (rg1->expresion() || rg2->expresion()) return 0;
    return rg1->antecedentes() == rg2->antecedentes() ? 1 : 0;
}

void MaquinaInferencia::EntrenaUniversoFijo(float* antecedente, float* consecuente) {
    auto nueva = std::make_unique<Regla>(NumeroEntradas, NumeroSalidas);
    llenarRegla(nueva.get(), antecedente, consecuente);
    for (int j = 0; j < numeroReglas(); ++j) {
        if (compararAntec(nueva.get(), &regla(j)) != 1) continue;
        // Only a strictly more certain pattern replaces the rule, and the
        // replacement goes to the end of the base.
        if (regla(j).certeza() < nueva->certeza()) {
            adicionarRegla(std::move(nueva));
            eliminarRegla(j);
        }
        return;
    }
    adicionarRegla(std::move(nueva));
}

void MaquinaInferencia::EntrenaUniversoVariable(const float* antecedente,
                                                const float* consecuente) {
    auto nueva = std::make_unique<Regla>(NumeroEntradas, NumeroSalidas);
    const int n = std::min(NumeroEntradas, Entradas->numeroVariables());
    for (int i = 0; i < n; ++i) {
        nueva->antecedente(i, adicionarConjuntoAprendido(Entradas->variable(i), antecedente[i]));
        nueva->modificador(i, 1.0f);
    }
    const int m = std::min(NumeroSalidas, Salidas->numeroVariables());
    for (int k = 0; k < m; ++k)
        nueva->consecuente(k, adicionarConjuntoAprendido(Salidas->variable(k), consecuente[k]));
    nueva->certeza(1.0f);
    adicionarRegla(std::move(nueva));
}

}  // namespace brumiax
