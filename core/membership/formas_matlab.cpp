// The shapes defined by parameters in MATLAB's order: gaussmf, gbellmf,
// sigmf, dsigmf, psigmf, gauss2mf.

#include "membership/derivadas_formas.h"
#include "membership/formas_apoyo.h"

#include <iterator>

namespace brumiax {

using namespace formas;

namespace {

// Describes six families of smooth fuzzy sets, built from Gaussian, bell and sigmoid curves, by
// functions over a flat parameter vector. Each family maps its parameters to key points and back,
// and supplies its limits, grade, rescaling, centre, starting values and C text through a constant
// table. formasMatlab turns the tables into descriptors and then attaches to each one a
// differentiable grade, matched by position. The parameter order differs from the key order, so
// the index swaps in claves and desdeClaves have to stay paired.
float f(double v) { return static_cast<float>(v); }

// ---- Gaussian (sigma, c) -> c, c + sigma -------------------------------------

namespace gaussiano {

// Sigma comes first in the parameters but the centre comes first in the keys: sigma 1.5 and centre
// 5 give keys 5 and 6.5.
std::vector<double> claves(const std::vector<double>& p) { return {p[1], p[1] + p[0]}; }
// Sigma is the distance between the keys, so moving only the first key changes sigma as well. A
// second key left of the first gives a negative sigma, which soporte handles with an absolute
// value.
void desdeClaves(std::vector<float>& p, const std::vector<double>& k) {
    p[1] = f(k[0]);
    p[0] = f(k[1] - k[0]);
}
Intervalo soporte(const std::vector<float>& p) {
    const double d = std::fabs(static_cast<double>(p[0])) * kAnchoGaussiano;
    return {p[1] - d, p[1] + d};
}
double grado(const std::vector<float>& q, double x) {
    const double p0 = q[0], p1 = q[1];
    // gaussiana takes the centre before sigma, the reverse of the parameter order; gaussianaC is
    // called in the same way.
    return gaussiana(p1, p0, x);
}
void ajustar(std::vector<float>& p, const MapaLineal& m) {
    p[0] = m.ancho(p[0]);
    p[1] = m.posicion(p[1]);
}
float centro(const ConjuntoParametrico& s) { return s.parametros()[1]; }
// Only 0 is refused; a negative sigma passes and counts by its size in soporte.
std::string problema(const std::vector<float>& p) {
    return p[0] == 0 ? "a Gaussian set needs a sigma other than 0" : "";
}
// With sigma = w/6, the points centre -/+ w/2 lie three sigmas from the centre.
std::vector<double> enSoporte(const RepartoParametrico& r) { return {r.w / 6, r.centro}; }
std::string codigoC(const std::vector<float>& q) {
    Lineas l(q);
    l.condicion("ux=" + gaussianaC(l.p(1), l.p(0)) + ";");
    return l.texto();
}

const FormulasParametricas kFormulas = {dosClaves, claves,    desdeClaves, soporte, marcoSoporte,
                                        grado,     ajustar,   centro,      nullptr, problema,
                                        nullptr,   enSoporte, codigoC,     false};

}  // namespace gaussiano

// ---- Generalized Bell (a, b, c) -> c, c + a -----------------------------------

namespace campana {

// The keys involve only a and c; the exponent b has no key point and is left as it was by
// desdeClaves.
std::vector<double> claves(const std::vector<double>& p) { return {p[2], p[2] + p[0]}; }
void desdeClaves(std::vector<float>& p, const std::vector<double>& k) {
    p[2] = f(k[0]);
    p[0] = f(k[1] - k[0]);
}
Intervalo soporte(const std::vector<float>& p) {
    // With b = 0 the grade is 0.5 for x other than c, and with b below 0 it grows towards 1 far
    // from c, so there is no finite support. The test also keeps the division by b below away from
    // 0.
    if (!(p[1] > 0)) return {-kInfinito, kInfinito};
    // Solves 1/(1 + (d/|a|)^(2b)) = 0.0001, which gives d = |a|*9999^(1/(2b)). For a = 2, b = 3
    // and c = 5, d is about 9.28 and the support runs from about -4.28 to 14.28.
    const double d = std::fabs(static_cast<double>(p[0])) * std::pow(9999.0, 0.5 / p[1]);
    return {p[2] - d, p[2] + d};
}
// An infinite support cannot serve as a frame, so c -/+ |a| replaces it; a finite one is passed on
// unchanged.
Intervalo marco(const std::vector<float>& p, Intervalo s) {
    if (std::isinf(s.minimo)) return {p[2] - std::fabs(p[0]), p[2] + std::fabs(p[0])};
    return s;
}
double grado(const std::vector<float>& q, double x) {
    const double p0 = q[0], p1 = q[1];
    // At x = c -/+ a the quotient has size 1, so the grade is 0.5 whatever b is. That is why c + a
    // works as a key point.
    return 1.0 / (1.0 + std::pow(std::fabs((x - q[2]) / p0), 2.0 * p1));
}
// b is an exponent without units of x, so a change of scale must leave it alone.
void ajustar(std::vector<float>& p, const MapaLineal& m) {
    p[0] = m.ancho(p[0]);
    p[2] = m.posicion(p[2]);
}
float centro(const ConjuntoParametrico& s) { return s.parametros()[2]; }
// b is not checked here because soporte and marco have their own path for b <= 0.
std::string problema(const std::vector<float>& p) {
    return p[0] == 0 ? "a Generalized Bell set needs a width a other than 0" : "";
}
// With a = w/4 and b = 2, the quotient at centre -/+ w/2 is 2 and the grade there is 1/17, about
// 0.06.
std::vector<double> enSoporte(const RepartoParametrico& r) { return {r.w / 4, 2, r.centro}; }
std::string codigoC(const std::vector<float>& q) {
    Lineas l(q);
    l.condicion("ux=1.0/(1.0+pow(fabs((x-" + l.p(2) + ")/" + l.p(0) + "),2.0*" + l.p(1) + "));");
    return l.texto();
}

const FormulasParametricas kFormulas = {dosClaves, claves,    desdeClaves, soporte, marco,
                                        grado,     ajustar,   centro,      nullptr, problema,
                                        nullptr,   enSoporte, codigoC,     false};

}  // namespace campana

// ---- Sigmoid (a, c) -> c ------------------------------------------------------

namespace sigmoide1 {

// The crossover is the only key, since one position says nothing about the slope; desdeClaves
// therefore keeps p[0] as it is.
int numeroClaves(const std::vector<float>&) { return 1; }
std::vector<double> claves(const std::vector<double>& p) { return {p[1]}; }
void desdeClaves(std::vector<float>& p, const std::vector<double>& k) { p[1] = f(k[0]); }
Intervalo soporte(const std::vector<float>& p) { return soporteSigmoide(p[0], p[1]); }
Intervalo marco(const std::vector<float>& p, Intervalo) { return transicionSigmoide(p[0], p[1]); }
double grado(const std::vector<float>& q, double x) {
    const double p0 = q[0], p1 = q[1];
    return sigmoide(p0, p1, x);
}
// The slope is measured per unit of x, so it goes through pendiente and not ancho.
void ajustar(std::vector<float>& p, const MapaLineal& m) {
    p[0] = m.pendiente(p[0]);
    p[1] = m.posicion(p[1]);
}
// A sigmoid has no peak, so the centre is the point where a*(x - c) equals kLnSigmoide. It lies
// closer to the crossover for steeper slopes and changes side with the sign of a. With a = 0 there
// is no such point, and the crossover is returned to avoid dividing by 0.
float centro(const ConjuntoParametrico& s) {
    const std::vector<float>& q = s.parametros();
    const double p0 = q[0], p1 = q[1];
    return p0 == 0 ? q[1] : static_cast<float>(p1 + kLnSigmoide / p0);
}
std::vector<double> enSoporte(const RepartoParametrico& r) { return {r.pendiente, r.centro}; }
std::string codigoC(const std::vector<float>& q) {
    Lineas l(q);
    l.condicion("ux=" + sigmoideC(l.p(0), l.p(1)) + ";");
    return l.texto();
}

// No parameter check is installed, so a slope of 0 is accepted; centro has its own case for it.
const FormulasParametricas kFormulas = {numeroClaves, claves,    desdeClaves, soporte, marco,
                                        grado,        ajustar,   centro,      nullptr, sinProblema,
                                        nullptr,      enSoporte, codigoC,     false};

}  // namespace sigmoide1

// ---- Two sigmoids (a1, c1, a2, c2) -> c1, c2 ------------------------------------

namespace dosSigmoides {

std::vector<double> claves(const std::vector<double>& p) { return {p[1], p[3]}; }
// Only the crossovers move with the keys; both slopes keep their values.
void desdeClaves(std::vector<float>& p, const std::vector<double>& k) {
    p[1] = f(k[0]);
    p[3] = f(k[1]);
}
Intervalo soporteDiferencia(const std::vector<float>& p) {
    // Two sigmoids of the same direction are both below 0.0001, or both
    // above 0.9999, outside their transitions; their difference is then
    // below 0.0001.
    const bool mismaDireccion = (p[0] > 0 && p[2] > 0) || (p[0] < 0 && p[2] < 0);
    // With opposite directions one sigmoid nears 1 while the other nears 0 at both ends, so the
    // difference tends to 1 there and has no finite support. A slope of 0 takes this path too.
    if (!mismaDireccion) return {-kInfinito, kInfinito};
    return unir(transicionSigmoide(p[0], p[1]), transicionSigmoide(p[2], p[3]));
}
// Neither factor exceeds 1, so the product can only be as large as the smaller one; the support is
// the overlap of the two supports.
Intervalo soporteProducto(const std::vector<float>& p) {
    const Intervalo u = soporteSigmoide(p[0], p[1]), v = soporteSigmoide(p[2], p[3]);
    const Intervalo r{std::max(u.minimo, v.minimo), std::min(u.maximo, v.maximo)};
    if (r.minimo <= r.maximo) return r;
    // Without an overlap the limits come out crossed, and the interval shrinks to the middle of
    // the gap: limits 6 and 4 give 5 and 5, which keeps minimo <= maximo.
    const double medio = (r.minimo + r.maximo) * 0.5;
    return {medio, medio};
}
// Uses both transitions whatever the support is, because soporteDiferencia can return an infinite
// one.
Intervalo marco(const std::vector<float>& p, Intervalo) {
    return unir(transicionSigmoide(p[0], p[1]), transicionSigmoide(p[2], p[3]));
}
double gradoDiferencia(const std::vector<float>& q, double x) {
    const double p0 = q[0], p1 = q[1];
    // The absolute value makes the order of the two sigmoids irrelevant. For the sample (3, 3, 3,
    // 7) at x = 5 it is about 0.9975 - 0.0025 = 0.995.
    return std::fabs(sigmoide(p0, p1, x) - sigmoide(q[2], q[3], x));
}
double gradoProducto(const std::vector<float>& q, double x) {
    const double p0 = q[0], p1 = q[1];
    // Each factor is at least 1, so if an exponential overflows to infinity the grade becomes 0
    // and not NaN. For (2, 3, -2, 7) at x = 5 both are about 1.018 and the grade is about 0.964.
    const double a = 1.0 + std::exp(-p0 * (x - p1));
    const double b = 1.0 + std::exp(-static_cast<double>(q[2]) * (x - q[3]));
    return 1.0 / (a * b);
}
void ajustar(std::vector<float>& p, const MapaLineal& m) {
    p[0] = m.pendiente(p[0]);
    p[1] = m.posicion(p[1]);
    p[2] = m.pendiente(p[2]);
    p[3] = m.posicion(p[3]);
}
// Equal slopes give a plateau between the two crossovers, where one sigmoid has already changed
// and the other has not.
std::vector<double> enSoporteDiferencia(const RepartoParametrico& r) {
    return {r.pendiente, r.tercio, r.pendiente, r.dosTercios};
}
// Here the second slope changes sign: a product needs one rising and one falling factor to form a
// hump.
std::vector<double> enSoporteProducto(const RepartoParametrico& r) {
    return {r.pendiente, r.tercio, -r.pendiente, r.dosTercios};
}
std::string codigoDiferencia(const std::vector<float>& q) {
    Lineas l(q);
    l.condicion("ux=fabs(" + sigmoideC(l.p(0), l.p(1)) + "-" + sigmoideC(l.p(2), l.p(3)) + ");");
    return l.texto();
}
std::string codigoProducto(const std::vector<float>& q) {
    Lineas l(q);
    l.condicion("ux=1.0/((1.0+exp(-" + l.p(0) + "*(x-" + l.p(1) + ")))*(1.0+exp(-" + l.p(2) +
                "*(x-" + l.p(3) + "))));");
    return l.texto();
}

// Difference and product share keys, frame, rescaling and centroMuestreado; they differ in
// support, grade, starting slopes and C text. A change to a shared function affects both.
const FormulasParametricas kDiferencia = {dosClaves,
                                          claves,
                                          desdeClaves,
                                          soporteDiferencia,
                                          marco,
                                          gradoDiferencia,
                                          ajustar,
                                          centroMuestreado,
                                          nullptr,
                                          sinProblema,
                                          nullptr,
                                          enSoporteDiferencia,
                                          codigoDiferencia,
                                          false};
const FormulasParametricas kProducto = {
    dosClaves,      claves,        desdeClaves, soporteProducto,
    marco,          gradoProducto, ajustar,     centroMuestreado,
    nullptr,        sinProblema,   nullptr,     enSoporteProducto,
    codigoProducto, false};

}  // namespace dosSigmoides

// ---- Two-sided Gaussian (sigma1, c1, sigma2, c2) -> c1 - sigma1, c1, c2, c2 + sigma2

namespace gaussianoDoble {

int numeroClaves(const std::vector<float>&) { return 4; }
// The sample (1, 3.5, 1, 6.5) gives the keys 2.5, 3.5, 6.5 and 7.5.
std::vector<double> claves(const std::vector<double>& p) {
    return {p[1] - p[0], p[1], p[3], p[3] + p[2]};
}
// The inner keys are the centres and the outer ones fix the sigmas as distances, so moving an
// inner key alone also changes the sigma on its side. Keys and parameters are in different orders:
// k[2] goes to p[3].
void desdeClaves(std::vector<float>& p, const std::vector<double>& k) {
    p[0] = f(k[1] - k[0]);
    p[1] = f(k[1]);
    p[2] = f(k[3] - k[2]);
    p[3] = f(k[2]);
}
// The left limit depends only on the first Gaussian and the right one only on the second.
Intervalo soporte(const std::vector<float>& p) {
    return {p[1] - std::fabs(static_cast<double>(p[0])) * kAnchoGaussiano,
            p[3] + std::fabs(static_cast<double>(p[2])) * kAnchoGaussiano};
}
// With c1 <= c2 at most one factor differs from 1 and the grade is 1 between the centres. With c1
// > c2 both tails act between c2 and c1, so the product stays below 1.
double grado(const std::vector<float>& q, double x) {
    const double p0 = q[0], p1 = q[1];
    const double a = x < p1 ? gaussiana(p1, p0, x) : 1.0;
    const double b = x > q[3] ? gaussiana(q[3], q[2], x) : 1.0;
    return a * b;
}
void ajustar(std::vector<float>& p, const MapaLineal& m) {
    p[0] = m.ancho(p[0]);
    p[1] = m.posicion(p[1]);
    p[2] = m.ancho(p[2]);
    p[3] = m.posicion(p[3]);
}
float centro(const ConjuntoParametrico& s) {
    const std::vector<float>& q = s.parametros();
    const double p0 = q[0];
    const double c1 = q[1], c2 = q[3];
    // The centres are in order, so the grade is 1 between them and the middle of that plateau is
    // the centre.
    if (c1 <= c2) return static_cast<float>((c1 + c2) * 0.5);
    // Where the two tails' product peaks.
    const double s1 = p0 * p0, s2 = static_cast<double>(q[2]) * q[2];
    // Each centre is weighted by the other side's squared sigma, which pulls the peak towards the
    // narrower tail. For c1 = 6, sigma1 = 1, c2 = 4, sigma2 = 2 it is (6*4 + 4*1)/5 = 5.6. The
    // divisor is above 0 because problema refuses sigmas of 0.
    return static_cast<float>((c1 * s2 + c2 * s1) / (s1 + s2));
}
std::string problema(const std::vector<float>& p) {
    return p[0] == 0 || p[2] == 0 ? "a Two-sided Gaussian set needs sigmas other than 0" : "";
}
// The centres go to the thirds, leaving the middle third as the plateau, with the same sigma on
// both sides.
std::vector<double> enSoporte(const RepartoParametrico& r) {
    return {r.w / 8, r.tercio, r.w / 8, r.dosTercios};
}
std::string codigoC(const std::vector<float>& q) {
    Lineas l(q);
    // The strict comparisons match those in grado, so the generated code switches each tail on at
    // the same x.
    l.condicion("ux=(x<" + l.p(1) + "?" + gaussianaC(l.p(1), l.p(0)) + ":1.0)*(x>" + l.p(3) + "?" +
                gaussianaC(l.p(3), l.p(2)) + ":1.0);");
    return l.texto();
}

const FormulasParametricas kFormulas = {numeroClaves, claves,    desdeClaves, soporte, marcoSoporte,
                                        grado,        ajustar,   centro,      nullptr, problema,
                                        nullptr,      enSoporte, codigoC,     false};

}  // namespace gaussianoDoble

}  // namespace

std::vector<DescriptorForma> formasMatlab() {
    // clang-format off
    const FormaParametrica formas[] = {
        {kConjuntoGaussiano, "Gaussian", "ConjuntoGaussiano", {"sigma", "c"}, &gaussiano::kFormulas,
         "gaussmf", "Gaussian", "GAUSSIAN", {1, 0}, {1.5f, 5}, " c   c + sigma"},
        {kConjuntoCampanaGeneralizada, "Generalized Bell", "ConjuntoCampanaGeneralizada",
         {"a", "b", "c"}, &campana::kFormulas, "gbellmf", "Bell", "BELL", {1, 2, 0},
         {2, 3, 5}, " c   c + a"},
        {kConjuntoSigmoide, "Sigmoid", "ConjuntoSigmoide", {"a", "c"}, &sigmoide1::kFormulas,
         "sigmf", "Sigmoid", "SIGMOID", {1, 0}, {1.5f, 5}, " c: crossover"},
        {kConjuntoDiferenciaSigmoides, "Sigmoid Difference", "ConjuntoDiferenciaSigmoides",
         {"a1", "c1", "a2", "c2"}, &dosSigmoides::kDiferencia, "dsigmf", "SigmoidDifference",
         "SIGMOIDDIFFERENCE", {1, 0, 2, 3}, {3, 3, 3, 7}, " c1        c2"},
        {kConjuntoProductoSigmoides, "Sigmoid Product", "ConjuntoProductoSigmoides",
         {"a1", "c1", "a2", "c2"}, &dosSigmoides::kProducto, "psigmf", "SigmoidProduct",
         "SIGMOIDPRODUCT", {1, 0, 2, 3}, {2, 3, -2, 7}, " c1        c2"},
        {kConjuntoGaussianoDoble, "Two-sided Gaussian", "ConjuntoGaussianoDoble",
         {"sigma1", "c1", "sigma2", "c2"}, &gaussianoDoble::kFormulas, "gauss2mf",
         "GaussianProduct", "GAUSSIANPRODUCT", {1, 0, 3, 2},
         {1, 3.5f, 1, 6.5f}, " c1-s1 c1  c2 c2+s2"},
    };
    // clang-format on
    const GradoDerivable derivadas[] = {gradoGaussiano,         gradoCampanaGeneralizada,
                                        gradoSigmoide,          gradoDiferenciaSigmoides,
                                        gradoProductoSigmoides, gradoGaussianoDoble};
    std::vector<DescriptorForma> tabla;
    // The two arrays are joined by index and the loop counts only formas. A shape that is added,
    // removed or moved needs the same change in derivadas, or a descriptor gets another shape's
    // derivative.
    for (std::size_t i = 0; i < std::size(formas); ++i) {
        tabla.push_back(descriptorParametrico(formas[i]));
        // The derivative is not part of the FormaParametrica record, so it is set on the
        // descriptor just appended.
        tabla.back().gradoDerivable = derivadas[i];
    }
    return tabla;
}

}  // namespace brumiax
