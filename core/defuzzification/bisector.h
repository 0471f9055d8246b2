#pragma once
// The bisector of a sampled conclusion: the abscissa that splits the area
// under the aggregated degrees into two equal halves.

#include "defuzzification/reduccion.h"

#include <cstddef>

namespace brumiax {

// The share of the whole area within which an area counts as half of it:
// two conclusions that mirror each other across a gap still split in its
// middle, although their float degrees make their areas differ by some
// ten-millionths.
constexpr double kMargenMitad = 1e-6;

// `grados` holds the aggregated degree at each of the `puntos` grid points
// minimo + i * intervalo (puntoMalla). The degree is taken as linear between
// neighbouring points, so each cell adds the trapezoid of its two degrees and,
// inside the cell where the running area reaches half the total, the abscissa
// solves the quadratic of that cell's area: exact for aggregates that are
// linear between grid points, and as close as the centre of gravity
// otherwise. Where a whole interval splits the area (the half ends where no
// degree is left, before a gap), the middle of that interval. No area at all
// is an empty conclusion, worth 0 as the centre of gravity's; a lone grid
// point is its own bisector when its degree is above 0.
//
// The literal defuzzifier and the fast evaluator both call this one compiled
// definition, so that both give the same bits.
ValorConcreto bisectorEnMalla(const float* grados, std::size_t puntos, float minimo,
                              float intervalo);

// The share t in [0, 1] of a cell's width at which the area from its left
// end reaches r, the degree running linearly from a at the left end to b at
// the right one, and areas counted in degrees times the cell's width.
double fraccionCelda(double a, double b, double r);

}  // namespace brumiax
