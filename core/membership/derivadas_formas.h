#pragma once
// The degree of the shapes that learning by gradient descent can move, with
// the degree's partial derivative by each parameter. Parameters are those of
// the shape's descriptor in double: a shape defined by parameters takes its
// stored parameters, a triangle and a trapezoid their key points. The degree
// is the formula's own, before the 0.0001 floor and the rounding to float.
// At a kink (a triangle's peak, a Gaussian side's join) the derivative of
// the piece on the right is given.

namespace brumiax {

using GradoDerivable = double (*)(const double* p, double x, double* d);

double gradoGaussiano(const double* p, double x, double* d);
double gradoCampanaGeneralizada(const double* p, double x, double* d);
double gradoSigmoide(const double* p, double x, double* d);
double gradoDiferenciaSigmoides(const double* p, double x, double* d);
double gradoProductoSigmoides(const double* p, double x, double* d);
double gradoGaussianoDoble(const double* p, double x, double* d);
double gradoTriangulo(const double* p, double x, double* d);
double gradoTrapecio(const double* p, double x, double* d);

}  // namespace brumiax
