#pragma once
// Set shapes defined by a list of parameters, as MATLAB/Octave and fuzzylite
// define them, so that systems built there compute here exactly what they
// compute there. Each shape keeps its parameters as given (a file or an
// import round-trips them unchanged); its key points are positions on the
// axis derived from them, and moving one key point leaves the others where
// they are.
//
// Identifier, type name, parameters in stored order -> key points:
//   9  "Gaussian"           (sigma, c)                  -> c, c + sigma
//  10  "Generalized Bell"   (a, b, c)                   -> c, c + a
//  11  "Sigmoid"            (a, c)                      -> c
//  12  "Sigmoid Difference" (a1, c1, a2, c2)            -> c1, c2
//  13  "Sigmoid Product"    (a1, c1, a2, c2)            -> c1, c2
//  14  "Two-sided Gaussian" (sigma1, c1, sigma2, c2)    -> c1 - sigma1, c1, c2, c2 + sigma2
//  15  "Cosine"             (centre, width)             -> centre - width/2, centre + width/2
//  16  "Concave"            (inflection, end)           -> inflection, end
//  17  "Spike"              (centre, width)             -> centre - width/2, centre + width/2
//  18  "Rectangle"          (start, end)                -> start, end
//  19  "Point List"         (x1, y1, x2, y2, ..., xn, yn) -> x1, ..., xn
//  20  "Linear"             (c1, ..., cn, k)            -> k
// The first six take MATLAB's order (gaussmf, gbellmf, sigmf, dsigmf, psigmf,
// gauss2mf); the others fuzzylite's (Cosine, Concave, Spike, Rectangle,
// Discrete). Parameters that are not positions (the slopes b and a, the
// degrees y) are kept when key points move.
//
// Degrees follow fuzzylite's formulas, computed in double and rounded to
// float, with degrees below 0.0001 reported as 0. minimo() and maximo() are
// the bounds of the nonzero support after that floor (rounded outwards);
// where the shape stays at or above 0.0001 out to infinity the bound is
// +-infinity. A set without the floor (sinUmbral()) keeps every degree above
// 0, and its bounds are the outermost floats where the degree is above 0,
// +-infinity when that lies beyond 1e30. marcoMinimo() and marcoMaximo() are
// always finite, and the same with or without the floor: the frame that
// ajustar maps.

#include "membership/conjunto_difuso.h"

#include <string>
#include <vector>

namespace brumiax {

struct FormulasParametricas;

// The most points of a point list.
constexpr int kMaximoPuntosLista = 100000;
// The most coefficients of a linear conclusion, one per input.
constexpr int kMaximoCoeficientesLineales = 100000;

// The value a rule concluding `conjunto` adds to a weighted average or sum:
// a linear conclusion's at the crisp inputs x[0..n) (in double, in input
// order, then the constant, rounded to float; coefficients beyond n or
// inputs beyond the coefficients count as 0), any other set's height centre.
float valorConclusion(const ConjuntoDifuso& conjunto, const float* x, int n);
// A linear conclusion as one reads it, "2*service - food + 1": the inputs by
// their names in input order ("x3" past the names given), terms of
// coefficient 0 left out, a conclusion of constant alone just its number.
// Empty for any other set.
std::string formulaLineal(const ConjuntoDifuso& conjunto, const std::vector<std::string>& entradas);

class ConjuntoParametrico final : public ConjuntoDifuso {
public:
    // Use crearConjuntoParametrico, which checks the parameters.
    ConjuntoParametrico(const std::string& nombre, int identificador,
                        std::vector<float> parametros);

    std::vector<float> parametros() const override { return Parametros; }
    const std::vector<float>& listaParametros() const { return Parametros; }

    void puntosClaves(float* puntos) const override;
    void nuevoPuntoClave(int indice, float valor) override;
    float pertenencia(float x) const override;
    // Applies the linear map of [marcoMinimo, marcoMaximo] onto [a, b] to
    // every position; widths scale with it and slopes inversely. A frame of
    // zero width is moved, not stretched.
    void ajustar(float a, float b) override;
    // The middle of the region where the shape reaches its top; for a shape
    // that rises towards infinity, the point where it reaches 0.9999. Two
    // sigmoids' top has no closed form: it is found on a fine sampling of
    // the frame (the first run of greatest degree) when the set changes.
    float centroAltura() const override { return CentroAltura; }
    std::unique_ptr<ConjuntoDifuso> clonar() const override;
    float marcoMinimo() const override { return MarcoMinimo; }
    float marcoMaximo() const override { return MarcoMaximo; }

    // The unrounded degree, before the floor: what the shape's formula gives.
    double grado(double x) const;

private:
    void umbralCambiado() override { recalcularLimites(); }
    void recalcularLimites();
    // The bound of the support without the floor, from the floored bound,
    // on the side `hacia` (-1 below, +1 above).
    float bordeSinUmbral(float borde, double soporte, int hacia) const;
    float puntoDentro(float borde, double soporte, int hacia) const;
    float gradoReal(float x) const;

    std::vector<float> Parametros;
    // The shape's formulas, from its descriptor.
    const FormulasParametricas* Formulas;
    float MarcoMinimo = 0.0f;
    float MarcoMaximo = 0.0f;
    float CentroAltura = 0.0f;
};

// Number of parameters of a shape identifier from 9 up; 0 for the point list
// (any even count from 2) and for unknown identifiers.
int numeroParametrosConjunto(int identificador);
// Parameter names in stored order, for descriptions ("sigma", "c", ...);
// for the point list "x1", "y1", ... are made from the index.
std::string nombreParametroConjunto(int identificador, int indice);

// Why these parameters cannot make the shape, or empty when they can.
std::string problemaParametros(int identificador, const std::vector<float>& parametros);

// The factory of the shapes above; nullptr when problemaParametros is not empty.
std::unique_ptr<ConjuntoDifuso> crearConjuntoParametrico(int identificador,
                                                         const std::string& nombre,
                                                         const std::vector<float>& parametros);

}  // namespace brumiax
