#pragma once
// Reader of ".fcl" systems: IEC 61131-7 Fuzzy Control Language as people
// write it: jFuzzyLogic's dialect (TRIAN, GAUSS, ..., ranges taken from the
// terms, "/* */" comments, labelled and weighted rules, several rule
// blocks), fuzzylite's (Triangle, Gaussian, ..., ACCU in DEFUZZIFY) and the
// IEC point lists "(x, y) (x, y) ...". A rule's condition is an expression
// of AND, OR and parentheses; a file of several function blocks gives its
// first.

#include "interop/intercambio.h"

#include <string>

namespace brumiax {

SistemaIntercambio leerTextoFcl(const std::string& texto);

// The system of a ".fcl" text (UTF-8), complete or not at all.
ResultadoImportacion importarFcl(const std::string& texto);

// The shape that a point list forms, with its parameters, or a problem. Exact:
// the list's own reading (constant beyond its ends, linear in between) is the
// shape's membership within the list.
TerminoIntercambio terminoDePuntos(const std::vector<std::pair<double, double>>& puntos);

}  // namespace brumiax
