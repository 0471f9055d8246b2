#pragma once
// T-norms and s-norms: the AND, composition and union-intersection operators.

#include <memory>
#include <string>

namespace brumiax {

enum IdentificadorNorma : int {
    kProducto = 0,
    kMinimo = 1,
    kProductoAcotado = 2,
    kProductoDrastico = 3,
    kFamiliaTp = 4,
    kFamiliaHp = 5,
    kFamiliaSp = 6,
    kFamiliaFp = 7,
    kFamiliaYp = 8,
    kFamiliaAp = 9,
    kMaximo = 10,
    kSumaAcotada = 11,
    kSumaDrastica = 12,
    // The operators of other tools, for the systems read from their files.
    kProductoHamacher = 13,
    kSumaHamacher = 14,
    kSumaEinstein = 15,
    kMinimoNilpotente = 16,
    kMaximoNilpotente = 17,
    // x + y, unbounded: an aggregation whose degrees may pass 1.
    kSumaIlimitada = 18,
};
constexpr int kNumeroNormas = 19;
// The first identifier the files of the exchange operators' version hold.
constexpr int kPrimeraNormaIntercambio = kProductoHamacher;

// The arithmetic of the most used operators, shared by the norm and
// implication classes and by the fast evaluator's inlined kernels so that all
// of them compute the very same bits.
namespace operacion {
inline float minimo(float x, float y) { return x >= y ? y : x; }
inline float maximo(float x, float y) { return x > y ? x : y; }
inline float producto(float x, float y) { return static_cast<float>(static_cast<double>(x) * y); }
}  // namespace operacion

class Norma {
public:
    virtual ~Norma() = default;
    // Neutral element: 1 for every t-norm, 0 for every s-norm.
    virtual float ToSNorm() const = 0;
    virtual float opera(float x, float y) const = 0;
    // The family's parameter; 0 for the norms without one.
    virtual float parametro() const { return 0.0f; }
    virtual std::unique_ptr<Norma> clonar() const = 0;

    const std::string& tipo() const { return Tipo; }
    int identificador() const { return Identificador; }

protected:
    explicit Norma(int identificador);
    std::string Tipo;
    int Identificador;
};

class T_Norma : public Norma {
public:
    float ToSNorm() const final { return 1.0f; }

protected:
    using Norma::Norma;
};

class S_Norma : public Norma {
public:
    float ToSNorm() const final { return 0.0f; }

protected:
    using Norma::Norma;
};

// Declares a concrete norm without a parameter.
#define BRUMIAX_NORMA(Clase, Base)                                                                \
    class Clase final : public Base {                                                             \
    public:                                                                                       \
        Clase();                                                                                  \
        float opera(float x, float y) const override;                                             \
        std::unique_ptr<Norma> clonar() const override { return std::make_unique<Clase>(*this); } \
    }

// Declares a parametric family.
#define BRUMIAX_FAMILIA(Clase, Base)                                                              \
    class Clase final : public Base {                                                             \
    public:                                                                                       \
        explicit Clase(float p);                                                                  \
        float opera(float x, float y) const override;                                             \
        float parametro() const override { return p; }                                            \
        std::unique_ptr<Norma> clonar() const override { return std::make_unique<Clase>(*this); } \
                                                                                                  \
    private:                                                                                      \
        float p;                                                                                  \
    }

BRUMIAX_NORMA(Producto, T_Norma);
BRUMIAX_NORMA(Minimo, T_Norma);
BRUMIAX_NORMA(ProductoAcotado, T_Norma);
BRUMIAX_NORMA(ProductoDrastico, T_Norma);
BRUMIAX_FAMILIA(FamiliaTp, T_Norma);
BRUMIAX_FAMILIA(FamiliaHp, T_Norma);
BRUMIAX_FAMILIA(FamiliaSp, S_Norma);
BRUMIAX_FAMILIA(FamiliaFp, T_Norma);
BRUMIAX_FAMILIA(FamiliaYp, T_Norma);
BRUMIAX_FAMILIA(FamiliaAp, T_Norma);
BRUMIAX_NORMA(Maximo, S_Norma);
BRUMIAX_NORMA(SumaAcotada, S_Norma);
BRUMIAX_NORMA(SumaDrastica, S_Norma);
BRUMIAX_NORMA(ProductoHamacher, T_Norma);
BRUMIAX_NORMA(SumaHamacher, S_Norma);
BRUMIAX_NORMA(SumaEinstein, S_Norma);
BRUMIAX_NORMA(MinimoNilpotente, T_Norma);
BRUMIAX_NORMA(MaximoNilpotente, S_Norma);
BRUMIAX_NORMA(SumaIlimitada, S_Norma);

#undef BRUMIAX_NORMA
#undef BRUMIAX_FAMILIA

// Display name of a norm identifier ("Product" ... "Drastic Addition"); empty when unknown.
const char* tipoNorma(int identificador);
bool esFamiliaNorma(int identificador);
// Whether the identifier names a t-norm (usable for AND and composition).
bool esT_Norma(int identificador);
// The parameter the entry dialog proposes for a family (1, or 2 for Frank's).
float parametroPropuesto(int identificador);

// The one factory of norms: families receive `parametro`, the others ignore it.
// Unknown identifiers give nullptr.
std::unique_ptr<Norma> crearNorma(int identificador, float parametro = 0.0f);

}  // namespace brumiax
