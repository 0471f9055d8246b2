// The conclusion of a first-order (Takagi-Sugeno) rule: a linear function of
// the inputs, z = c1 x1 + ... + cn xn + k, stored as (c1, ..., cn, k), as
// MATLAB's `linear` and fuzzylite's Linear write it. It is no set over the
// output axis: its degree is 1 everywhere, so that a rule concluding it
// weighs its value by its firing degree alone, and its value comes from the
// inputs (valorConclusion). Only the weighted average and the weighted sum
// combine such conclusions.

#include "membership/formas_apoyo.h"

namespace brumiax {

using namespace formas;

namespace {

namespace lineal {

float constante(const std::vector<float>& p) { return p.empty() ? 0.0f : p.back(); }

// One key point: the constant, the value where every input is 0.
int numeroClaves(const std::vector<float>&) { return 1; }
std::vector<double> claves(const std::vector<double>& p) { return {p.empty() ? 0.0 : p.back()}; }
void desdeClaves(std::vector<float>& p, const std::vector<double>& k) {
    p.back() = static_cast<float>(k[0]);
}
Intervalo soporte(const std::vector<float>&) { return {-kInfinito, kInfinito}; }
Intervalo marco(const std::vector<float>& p, Intervalo) { return {constante(p), constante(p)}; }
double grado(const std::vector<float>&, double) { return 1.0; }
// Rescaling the output moves the value as it moves every other position.
void ajustar(std::vector<float>& p, const MapaLineal& m) {
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        p[i] = static_cast<float>(static_cast<double>(p[i]) * m.escala);
    p.back() = m.posicion(p.back());
}
float centro(const ConjuntoParametrico& s) { return constante(s.parametros()); }
std::string problemaCuenta(const std::vector<float>& p) {
    if (p.empty()) return "a linear conclusion needs at least its constant";
    if (p.size() > static_cast<std::size_t>(kMaximoCoeficientesLineales) + 1)
        return "a linear conclusion has " + std::to_string(p.size() - 1) +
               " coefficients; at most " + std::to_string(kMaximoCoeficientesLineales) +
               " are allowed";
    return "";
}
std::string nombreParametro(int i) { return "c" + std::to_string(i + 1); }
std::vector<double> enSoporte(const RepartoParametrico& r) { return {r.centro}; }
std::string codigoC(const std::vector<float>& p) {
    Lineas l(p);
    l.condicion("ux=1;");
    return l.texto();
}

const FormulasParametricas kFormulas = {
    numeroClaves, claves,         desdeClaves, soporte,         marco,     grado,   ajustar,
    centro,       problemaCuenta, sinProblema, nombreParametro, enSoporte, codigoC, false};

}  // namespace lineal

}  // namespace

std::vector<DescriptorForma> formasTakagiSugeno() {
    const FormaParametrica lineal = {
        kConjuntoLineal, "Linear", "ConjuntoLineal", {}, &lineal::kFormulas,
        "linear",        "Linear", "LINEAR",         {}, {0, 5},
        " constant"};
    return {descriptorParametrico(lineal)};
}

}  // namespace brumiax
