#pragma once
// The pieces of the embedded export (generador_embebido.h) that each set
// shape, norm and implication writes, found by its identifier in one table per
// kind, as the interchange tables are: a shape, norm or implication missing
// from a table, or without the q15 piece, is what that arithmetic cannot hold.
//
// Every piece works on C expressions that the caller gives: `p` holds the
// shape's values (constants for a set, the moved points of a fuzzifier). The
// float pieces set the float `r` from the float `x`; the q15 pieces set the
// int32_t `r` (a degree, 32768 for 1) from the int32_t `x` (a position in the
// variable's Q15 scale) and call the helpers the q15 source defines (rampa,
// cuadrado).

#include "membership/conjunto_difuso.h"

#include <string>
#include <vector>

namespace brumiax::embebido {

using Expresiones = std::vector<std::string>;

// A variable's Q15 scale: its range [minimo, minimo + ancho] onto -32768 ..
// 32767, value = minimo + (q + 32768) * ancho / 65535.
struct EscalaQ15 {
    double minimo;
    double ancho;
    // The position of `v` as a C integer, rounded, kept within +-2^29 so that
    // differences of positions never overflow.
    std::string posicion(double v) const;
    long long entero(double v) const;
    // Units of the scale per unit of the variable.
    double factor() const { return 65535.0 / ancho; }
};

struct FormaEmbebida {
    int identificador;
    // A classic shape's stored values are (Minimo, key points, Maximo) with
    // the ends that the key points leave out: whether Minimo comes first and
    // Maximo last.
    bool anteponerMinimo;
    bool posponerMaximo;
    std::string (*real)(const Expresiones& p);
    // Whether the float piece calls <math.h>.
    bool usaMath;
    // nullptr: integer arithmetic cannot hold the shape. Its values are
    // the set's own, which `escala` maps onto the variable's Q15 scale.
    std::string (*q15)(const std::vector<float>& valores, const EscalaQ15& escala);
    // Whether the degree is floored and capped as the shapes defined by
    // parameters are (a NaN counts 0, above 1 counts 1).
    bool parametrica;
};

// nullptr for an identifier the export does not know.
const FormaEmbebida* formaEmbebida(int identificador);

// A classic set's values (Minimo, PrimerCorte, [SegundoCorte,] Maximo, or
// the singleton's two ends); the parameters of a shape defined by them.
std::vector<float> valoresForma(const ConjuntoDifuso& conjunto);

struct OperadorEmbebido {
    int identificador;
    // Statements that set the float `z` from the floats `x` and `y`; a
    // family's parameter is the expression `p`.
    std::string (*real)(const std::string& p);
    bool usaMath;
    // The same on int32_t degrees of 32768 for 1; nullptr: not held.
    std::string (*q15)(const std::string& p);
};

const OperadorEmbebido* normaEmbebida(int identificador);
const OperadorEmbebido* implicacionEmbebida(int identificador);

// The C99 float literal, in parentheses, that reads back as exactly `v`; a
// value beyond the floats (an unbounded support) as the largest float, which
// no finite input passes.
std::string real(float v);

}  // namespace brumiax::embebido
