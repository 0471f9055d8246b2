#pragma once
// The reductions of a sampled conclusion to a crisp value, shared by the
// literal defuzzifiers and the fast evaluator so that both do the very same
// arithmetic in the very same order.

#include "defuzzification/malla.h"
#include "membership/variable.h"

namespace brumiax {

// The denominator that stands in for an empty aggregation in the centre of
// gravity and height, so that nothing to weigh yields 0.
constexpr double kDenominadorSustituto = 100000.0;

// Grid point i of an output variable (see malla.h).
inline float puntoMalla(const Variable& v, int i) {
    return puntoMalla(v.rangoMinimo(), v.intervalo(), i);
}

template <typename Mu>
Maximos maximosEnMalla(const Variable& v, Mu&& mu) {
    return maximosEnMalla(v.rangoMinimo(), v.intervalo(), v.numeroIntervalos(), mu);
}

// An empty conclusion yields 0 instead of a division by zero. Only a sum in
// which nothing took part stands in: a fixed threshold would depend on the
// output's units, turning a centre of 0.001 on [0, 0.002], or the height of
// degrees as small as products make them, into 0.
inline float cocienteProtegido(float num, float den) {
    if (den == 0.0f) den = static_cast<float>(kDenominadorSustituto);
    return static_cast<float>(static_cast<double>(num) / den);
}

// A crisp value, and whether the conclusion it reduces was empty: no rule
// concluded anything, so no grid point rose above 0 (or, for the height
// method, no rule added weight).
struct ValorConcreto {
    float valor = 0.0f;
    bool vacio = false;
};

inline ValorConcreto cociente(float num, float den) {
    return {cocienteProtegido(num, den), den == 0.0f};
}

// The weighted sum: nothing to divide, and empty where no rule added weight.
inline ValorConcreto sumaPonderada(float num, float den) { return {num, den == 0.0f}; }

inline ValorConcreto maximoVacio(float valor, const Maximos& m) {
    return {valor, !(m.grado > 0.0f)};
}

// The output's own value for an empty conclusion, where it has one; the
// reduction's otherwise.
inline ValorConcreto conConclusionVacia(const Variable& v, ValorConcreto r) {
    const ConclusionVacia& c = v.conclusionVacia();
    if (r.vacio && c.definida()) r.valor = c.valor(v.rangoMinimo(), v.rangoMaximo());
    return r;
}

template <typename Mu>
ValorConcreto centroDeGravedad(const Variable& v, Mu&& mu) {
    const double h = v.intervalo();
    float num = 0.0f, den = 0.0f;
    for (long long j = 0; j <= v.numeroIntervalos(); ++j) {
        const int i = static_cast<int>(j);
        const float y = puntoMalla(v, i);
        const float w = static_cast<float>(h * mu(i, y));
        num = static_cast<float>(num + static_cast<double>(y) * w);
        den = static_cast<float>(static_cast<double>(den) + w);
    }
    return cociente(num, den);
}

// One active rule's term of the height method: degree m at height centre c.
inline void acumularAltura(float& num, float& den, float m, float c) {
    num = static_cast<float>(num + static_cast<double>(m) * c);
    den = static_cast<float>(static_cast<double>(den) + m);
}

}  // namespace brumiax
