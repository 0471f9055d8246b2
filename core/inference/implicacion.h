#pragma once
// Implications: the relation between a rule's antecedent degree and its
// consequent degree.

#include <memory>
#include <string>

namespace brumiax {

enum IdentificadorImplicacion : int {
    kImplicacionProducto = 0,
    kImplicacionMinimo = 1,
    kImplicacionKleenDienes = 2,
    kImplicacionLukasiewicz = 3,
    kImplicacionZadeh = 4,
    kImplicacionEstocastica = 5,
    kImplicacionGoguen = 6,
    kImplicacionGodel = 7,
    kImplicacionAguda = 8,
};
constexpr int kNumeroImplicaciones = 9;

class Implicacion {
public:
    virtual ~Implicacion() = default;
    virtual float implica(float x, float y) const = 0;
    // What a rule that does not fire contributes: 0 for implications by a
    // t-norm (aggregated by a union), 1 for logical ones (by an intersection).
    virtual float defecto() const = 0;
    virtual std::unique_ptr<Implicacion> clonar() const = 0;

    const std::string& tipo() const { return Tipo; }
    int identificador() const { return Identificador; }

protected:
    explicit Implicacion(int identificador);
    std::string Tipo;
    int Identificador;
};

class ImplicacionT_Norma : public Implicacion {
public:
    float defecto() const final { return 0.0f; }

protected:
    using Implicacion::Implicacion;
};

class ImplicacionIf_Then : public Implicacion {
public:
    float defecto() const final { return 1.0f; }

protected:
    using Implicacion::Implicacion;
};

#define BRUMIAX_IMPLICACION(Clase, Base)                       \
    class Clase final : public Base {                          \
    public:                                                    \
        Clase();                                               \
        float implica(float x, float y) const override;        \
        std::unique_ptr<Implicacion> clonar() const override { \
            return std::make_unique<Clase>(*this);             \
        }                                                      \
    }

BRUMIAX_IMPLICACION(ImplicacionProducto, ImplicacionT_Norma);
BRUMIAX_IMPLICACION(ImplicacionMinimo, ImplicacionT_Norma);
BRUMIAX_IMPLICACION(ImplicacionKleenDienes, ImplicacionIf_Then);
BRUMIAX_IMPLICACION(ImplicacionLukasiewicz, ImplicacionIf_Then);
BRUMIAX_IMPLICACION(ImplicacionZadeh, ImplicacionIf_Then);
BRUMIAX_IMPLICACION(ImplicacionEstocastica, ImplicacionIf_Then);
BRUMIAX_IMPLICACION(ImplicacionGoguen, ImplicacionIf_Then);
BRUMIAX_IMPLICACION(ImplicacionGodel, ImplicacionIf_Then);
BRUMIAX_IMPLICACION(ImplicacionAguda, ImplicacionIf_Then);

#undef BRUMIAX_IMPLICACION

// Display name of an implication identifier (UTF-8, "Gödel" included); empty when unknown.
const char* tipoImplicacion(int identificador);

// The one factory of implications; unknown identifiers give nullptr.
std::unique_ptr<Implicacion> crearImplicacion(int identificador);

}  // namespace brumiax
