#pragma once
// A rule's antecedent degree, before its weight, from the degrees of the sets
// its conditions name: the one computation the literal walk and the fast path
// share, so that both give the same bits.

#include "inference/expresion_regla.h"
#include "inference/norma.h"
#include "inference/regla.h"

#include <cmath>

namespace brumiax {

// `mu(i)` is the degree of the set the rule's list names on input i, for the
// first `n` inputs; `condicion(c)` the hedged degree of an expression's
// condition node. AND folds with `y`, OR with `o`.
template <typename GradoEntrada, typename GradoNodo>
float gradoCondiciones(const Regla& r, int n, const Norma& y, const Norma& o,
                       const GradoEntrada& mu, const GradoNodo& condicion) {
    if (r.expresion()) return gradoExpresion(*r.expresion(), condicion, y, o);
    const auto acotado = [&](int i) {
        const float m = r.modificador(i);
        if (!(m > 0.0f)) return 1.0f;
        const float h =
            static_cast<float>(std::pow(static_cast<double>(mu(i)), static_cast<double>(m)));
        // NOT after the hedge, as "x is not very a" reads: 1 - a(x)^2.
        return r.negada(i) ? 1.0f - h : h;
    };
    if (r.disyuntiva()) {
        // An input removed from an OR rule adds nothing: the OR holds as far
        // as the remaining conditions hold, and not at all without any.
        bool primera = true;
        float a = 0.0f;
        for (int i = 0; i < n; ++i) {
            if (!(r.modificador(i) > 0.0f)) continue;
            a = primera ? acotado(i) : o.opera(a, acotado(i));
            primera = false;
        }
        return a;
    }
    // A rule over no inputs holds fully.
    if (n == 0) return 1.0f;
    float a = acotado(0);
    for (int i = 1; i < n; ++i) a = y.opera(a, acotado(i));
    return a;
}

}  // namespace brumiax
