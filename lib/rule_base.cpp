/*
 * Keeps an engine's rules consistent when the inputs, outputs or sets they point to change. A rule
 * holds its conditions as an expression tree or as a list with one entry per input. To rebuild,
 * condicionRegla turns either form into a tree, cambiarCondiciones copies it while editing or
 * dropping leaves, and reconstruirReglas replaces the whole rule base with the results. Removing a
 * set works in place on either form: rules that use it go and higher set numbers drop by one, so
 * it must run exactly once per removed set.
 */
#include "rule_base.h"

#include <utility>

namespace brumiax {

std::optional<NodoExpresion> condicionRegla(const Regla& r) {
    if (r.expresion()) return *r.expresion();
    std::vector<NodoExpresion> partes;
    for (int i = 0; i < r.numeroEntradas(); ++i)
        if (r.modificador(i) > 0.0f)
            partes.push_back(
                NodoExpresion::condicion(i, r.antecedente(i), r.modificador(i), r.negada(i)));
    if (partes.empty()) return std::nullopt;
    // A lone condition is returned bare, so a group built here has at least two parts.
    if (partes.size() == 1) return partes.front();
    return NodoExpresion::union_(r.disyuntiva() ? NodoExpresion::O : NodoExpresion::Y,
                                 std::move(partes));
}

std::optional<NodoExpresion> cambiarCondiciones(const NodoExpresion& nodo,
                                                const CambioCondicion& cambio) {
    if (nodo.tipo == NodoExpresion::Condicion) {
        // `cambio` edits a copy, so the rule that owns `nodo` is untouched.
        NodoExpresion c = nodo;
        if (!cambio(c)) return std::nullopt;
        return c;
    }
    std::vector<NodoExpresion> hijos;
    for (const NodoExpresion& h : nodo.hijos)
        if (auto nuevo = cambiarCondiciones(h, cambio)) hijos.push_back(std::move(*nuevo));
    if (hijos.empty()) return std::nullopt;
    // Must come before the single-child case below, which would otherwise turn NOT x into x.
    if (nodo.tipo == NodoExpresion::No) return NodoExpresion::negacion(std::move(hijos.front()));
    if (hijos.size() == 1) return std::move(hijos.front());
    return NodoExpresion::union_(nodo.tipo, std::move(hijos));
}

void reconstruirReglas(MaquinaInferencia& motor, const CambioCondicion& cambio,
                       const std::function<std::vector<int>(const Regla&)>& consecuentes) {
    const int n = motor.entradas().numeroVariables(), m = motor.salidas().numeroVariables();
    std::vector<std::unique_ptr<Regla>> nuevas;
    for (int j = 0; j < motor.numeroReglas(); ++j) {
        const Regla& vieja = motor.regla(j);
        const std::optional<NodoExpresion> antes = condicionRegla(vieja);
        const std::optional<NodoExpresion> despues =
            antes ? cambiarCondiciones(*antes, cambio) : std::nullopt;
        if (!despues) continue;
        // The new rule is complete before any old one is removed, because `vieja` refers to a rule
        // still owned by the engine.
        auto regla = std::make_unique<Regla>(n, m);
        regla->condicion(*despues);
        const std::vector<int> c = consecuentes(vieja);
        // Conclusions beyond the number of outputs are ignored; outputs without one keep what a
        // new Regla starts with.
        for (int k = 0; k < m && k < static_cast<int>(c.size()); ++k)
            regla->consecuente(k, c[static_cast<std::size_t>(k)]);
        regla->peso(vieja.peso());
        regla->certeza(vieja.certeza());
        nuevas.push_back(std::move(regla));
    }
    while (motor.numeroReglas() > 0) motor.eliminarRegla(motor.numeroReglas() - 1);
    // The sizes change while the engine holds no rules, between removing the old ones and adding
    // those built for the new sizes.
    motor.numeroEntradas(n);
    motor.numeroSalidas(m);
    for (auto& r : nuevas) motor.adicionarRegla(std::move(r));
}

namespace {

// Whether the rule names set `c` of input `i` (any set when c is -1), and
// its references above c moved down.
bool usaEntrada(Regla& r, int i, int c) {
    if (r.expresion()) {
        bool usa = false;
        recorrerCondiciones(*r.expresion(), [&](const NodoExpresion& n) {
            usa = usa || (n.entrada == i && (c < 0 || n.conjunto == c));
        });
        // Whether the rule uses the set is settled before any renumbering, since a rule that does
        // is about to be deleted.
        if (usa || c < 0) return usa;
        // The callback always returns true, so it drops no condition and only lowers set numbers.
        auto movida = cambiarCondiciones(*r.expresion(), [&](NodoExpresion& n) {
            if (n.entrada == i && n.conjunto > c) --n.conjunto;
            return true;
        });
        r.expresion(std::make_shared<NodoExpresion>(std::move(*movida)));
        return false;
    }
    if (i >= r.numeroEntradas()) return false;
    // A condition the list leaves out still names a set, which must meet the input.
    if (c < 0) return r.modificador(i) > 0.0f;
    if (r.antecedente(i) == c) return true;
    // With set 2 removed, a reference to 4 becomes 3 and one to 1 stays.
    if (r.antecedente(i) > c) r.antecedente(i, r.antecedente(i) - 1);
    return false;
}

// The counterpart for conclusions: true means the rule must go, and otherwise a number above `c`
// has been lowered.
bool usaSalida(Regla& r, int k, int c) {
    if (k >= r.numeroSalidas()) return false;
    if (c < 0 || r.consecuente(k) == c) return true;
    if (r.consecuente(k) > c) r.consecuente(k, r.consecuente(k) - 1);
    return false;
}

}  // namespace

void quitarReglasConConjunto(MaquinaInferencia& motor, bool entrada, int variable, int conjunto) {
    int j = 0;
    while (j < motor.numeroReglas()) {
        Regla& r = motor.regla(j);
        const bool usa =
            entrada ? usaEntrada(r, variable, conjunto) : usaSalida(r, variable, conjunto);
        // After a removal the next rule slides into position j, so j advances only when the rule
        // stays.
        if (usa)
            motor.eliminarRegla(j);
        else
            ++j;
    }
}

}  // namespace brumiax
