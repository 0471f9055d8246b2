#pragma once
// What the family tables of set shapes share: the formulas' pieces, the
// pieces of the exported code, and the hooks that every shape defined by
// parameters uses alike. Only the descriptor tables include this.

#include "membership/conjuntos_parametricos.h"
#include "membership/descriptor_forma.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace brumiax::formas {

constexpr double kInfinito = std::numeric_limits<double>::infinity();
extern const double kPi;
// Where a sigmoid crosses 0.0001 and 0.9999: c -+ kLnSigmoide / a.
extern const double kLnSigmoide;
// Half-width of a Gaussian above 0.0001, per unit of sigma.
extern const double kAnchoGaussiano;

inline double sigmoide(double a, double c, double x) {
    return 1.0 / (1.0 + std::exp(-a * (x - c)));
}

inline double gaussiana(double media, double sigma, double x) {
    return std::exp((-(x - media) * (x - media)) / (2.0 * sigma * sigma));
}

// Where a sigmoid of slope a stays at or above 0.0001.
Intervalo soporteSigmoide(double a, double c);
// Between its 0.0001 and 0.9999 points; a flat sigmoid has no such width.
Intervalo transicionSigmoide(double a, double c);
Intervalo unir(Intervalo u, Intervalo v);

// The middle of the first run of greatest degree on a fine sampling of the
// frame widened by its width on each side.
float centroMuestreado(const ConjuntoParametrico& s);

// Key point counts and support hooks most shapes share.
int dosClaves(const std::vector<float>& p);
Intervalo marcoSoporte(const std::vector<float>& p, Intervalo s);
std::string sinProblema(const std::vector<float>& p);

// A parameter exactly, as a C double literal in parentheses.
std::string real(double v);

// The C statements of a shape defined by parameters.
class Lineas {
public:
    explicit Lineas(const std::vector<float>& parametros) : P(parametros) {}
    // Parameter i, exactly.
    std::string p(std::size_t i) const { return real(P[i]); }
    void sentencia(const std::string& texto);
    void condicion(const std::string& texto);
    std::string texto() { return std::move(T); }

private:
    const std::vector<float>& P;
    std::string T;
};

std::string gaussianaC(const std::string& media, const std::string& sigma);
std::string sigmoideC(const std::string& a, const std::string& c);

// A shape defined by parameters as its family's table lists it.
struct FormaParametrica {
    int identificador;
    const char* tipo;
    const char* clase;
    // Empty: any even count (a point list).
    std::vector<const char*> nombres;
    const FormulasParametricas* formulas;
    const char* fis;
    const char* fcl;
    const char* fclMayusculas;
    std::vector<int> orden;
    // The editors' example on [0, 10] and its label.
    std::vector<float> ejemplo;
    const char* etiqueta;
};

DescriptorForma descriptorParametrico(const FormaParametrica& forma);

// The descriptor fields every shape defined by parameters fills alike: the
// set's degree code (the formula's, then the cut), its C++ line, its term of
// an exchange file, its move in rule learning.
void completarParametrica(DescriptorForma& d, const FormulasParametricas* formulas);

}  // namespace brumiax::formas
