#pragma once
// What an output gives when no rule concludes anything for it. Left unset,
// each defuzzifier reduces the empty conclusion as it always has (the centre
// of gravity 0, the maxima the grid's first point or the range's middle);
// systems from other tools carry their own convention instead.

#include <cmath>
#include <limits>

namespace brumiax {

struct ConclusionVacia {
    enum Modo : int {
        SinDefinir = 0,   // the defuzzifier's own reduction of nothing
        Numero = 1,       // a fixed value, `numero`
        CentroRango = 2,  // the middle of the output's range
        NoNumero = 3,     // NaN, for callers that want to tell
    };
    Modo modo = SinDefinir;
    float numero = 0.0f;

    bool definida() const { return modo != SinDefinir; }
    // The value on the range [minimo, maximo]; meaningless when unset.
    float valor(float minimo, float maximo) const {
        switch (modo) {
            case Numero: return numero;
            case CentroRango:
                return static_cast<float>((static_cast<double>(minimo) + maximo) * 0.5);
            case NoNumero: return std::numeric_limits<float>::quiet_NaN();
            case SinDefinir: break;
        }
        return 0.0f;
    }
    bool operator==(const ConclusionVacia& o) const {
        return modo == o.modo && (modo != Numero || numero == o.numero);
    }
    bool operator!=(const ConclusionVacia& o) const { return !(*this == o); }
};

inline bool esModoConclusionVacia(int modo) {
    return modo >= ConclusionVacia::SinDefinir && modo <= ConclusionVacia::NoNumero;
}

}  // namespace brumiax
