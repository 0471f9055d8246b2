#pragma once
// A Sugeno system seen as the network that hybrid learning trains: the input
// sets its rules use, with their parameters in double; the rules as products
// of hedged degrees times their weights; each output's conclusions as the
// coefficients of a linear conclusion or a constant. Degrees follow the
// formulas of the sets themselves (with the 0.0001 floor where the set has
// it), so what the network computes is what the engine computes from the
// same parameters, but for the engine's rounding to float.

#include "learning/datos_numericos.h"
#include "membership/derivadas_formas.h"

#include <string>
#include <vector>

namespace brumiax {

class ConjuntoDifuso;
class DocumentoSistema;

struct ConjuntoRed {
    int variable = 0;
    int posicion = 0;
    // nullptr: the set stays as it is and `fijo` gives its degree.
    GradoDerivable derivable = nullptr;
    std::vector<double> p;
    // Degrees below it count as 0, as the set reports them.
    double umbral = 0.0;
    const ConjuntoDifuso* fijo = nullptr;
};

struct CondicionRed {
    int conjunto;
    double exponente;
};

struct ReglaRed {
    std::vector<CondicionRed> condiciones;
    double peso = 1.0;
    // Per output, the index of its conclusion among the output's, -1 none.
    std::vector<int> conclusion;
};

struct ConclusionRed {
    int posicion = 0;
    bool lineal = false;
    // A linear conclusion's coefficient per input and then its constant; a
    // constant's value alone.
    std::vector<double> c;

    // The value at the n (clamped) inputs x.
    double valor(const double* x, int n) const {
        double v = c.back();
        if (lineal)
            for (int i = 0; i < n; ++i) v += c[static_cast<std::size_t>(i)] * x[i];
        return v;
    }
};

struct SalidaRed {
    bool suma = false;   // the weighted sum; the weighted average otherwise
    double vacia = 0.0;  // the value when no rule fires
    std::vector<ConclusionRed> conclusiones;
};

class RedSugeno {
public:
    // Why the system cannot be trained by hybrid learning, or empty: it needs
    // crisp inputs, the product AND, an implication that keeps a degree
    // against 1 (minimum or product), AND rules of listed conditions, and
    // outputs reduced by the weighted average or the weighted sum.
    static std::string problema(const DocumentoSistema& documento);
    // The network of a system whose problema() is empty.
    explicit RedSugeno(const DocumentoSistema& documento);

    int numeroEntradas() const { return Entradas; }
    int numeroSalidas() const { return static_cast<int>(Salidas.size()); }
    int numeroParametrosPremisa() const;
    // Where each set's parameters start among the premise parameters (as
    // grados() lays out their derivatives), and one past the last.
    std::vector<std::size_t> iniciosPremisa() const;
    // Inputs clamped into their ranges, as the calculator clamps them.
    void acotar(double* x) const;

    // The degree of every set at the (clamped) inputs x; with `derivadas`,
    // also every set's derivatives, laid out as the premise parameters.
    void grados(const double* x, double* mu, double* derivadas) const;
    // The firing degree of every rule from the sets' degrees.
    void disparos(const double* mu, double* f) const;
    // The outputs from the firing degrees.
    void salidas(const double* x, const double* f, double* y) const;

    std::vector<ConjuntoRed>& conjuntos() { return Conjuntos; }
    const std::vector<ConjuntoRed>& conjuntos() const { return Conjuntos; }
    const std::vector<ReglaRed>& reglas() const { return Reglas; }
    std::vector<SalidaRed>& salidasRed() { return Salidas; }
    const std::vector<SalidaRed>& salidasRed() const { return Salidas; }

    // Keeps sets valid after a step: a set whose parameters make no shape
    // (a width of 0, key points out of order) takes back `anterior`'s.
    void sanear(const std::vector<ConjuntoRed>& anterior);
    // Writes the parameters into the document's sets and conclusions.
    void escribirEn(DocumentoSistema& documento) const;

private:
    int Entradas = 0;
    std::vector<double> Minimos, Maximos;
    std::vector<ConjuntoRed> Conjuntos;
    std::vector<ReglaRed> Reglas;
    std::vector<SalidaRed> Salidas;
};

}  // namespace brumiax
