#pragma once
// The membership-function shapes of a linguistic variable's labels: the nine
// classic shapes here, the shapes defined by parameters lists in
// conjuntos_parametricos.h.

#include "membership/sello.h"

#include <memory>
#include <string>
#include <vector>

namespace brumiax {

// Shape identifiers: what the file format stores; each shape's descriptor
// (membership/descriptor_forma.h) is found by it.
enum IdentificadorConjunto : int {
    kConjuntoL = 0,
    kConjuntoTriangulo = 1,
    kConjuntoPi = 2,
    kConjuntoGamma = 3,
    kConjuntoZ = 4,
    kConjuntoCampana = 5,
    kConjuntoPiCampana = 6,
    kConjuntoS = 7,
    kConjuntoSinglenton = 8,
    // Shapes defined by parameters (conjuntos_parametricos.h).
    kConjuntoGaussiano = 9,
    kConjuntoCampanaGeneralizada = 10,
    kConjuntoSigmoide = 11,
    kConjuntoDiferenciaSigmoides = 12,
    kConjuntoProductoSigmoides = 13,
    kConjuntoGaussianoDoble = 14,
    kConjuntoCoseno = 15,
    kConjuntoConcavo = 16,
    kConjuntoPico = 17,
    kConjuntoRectangulo = 18,
    kConjuntoListaPuntos = 19,
    // A first-order rule's conclusion, linear in the inputs (formas_takagi_sugeno.cpp).
    kConjuntoLineal = 20,
};
// The classic shapes, 0 to 8.
constexpr int kNumeroFormasConjunto = 9;
// Every shape identifier, 0 to kNumeroIdentificadoresConjunto - 1.
constexpr int kNumeroIdentificadoresConjunto = 21;
// Key points of a classic shape; a point list has one per point.
constexpr int kMaximoPuntosClaves = 4;

inline bool esConjuntoParametrico(int identificador) {
    return identificador >= kNumeroFormasConjunto && identificador < kNumeroIdentificadoresConjunto;
}

// Degrees below this are reported as exactly 0, unless the set is sinUmbral().
constexpr double kUmbralPertenencia = 0.0001;
// The same for a set without that floor (sinUmbral()): a system from another
// tool, whose degrees count from here. fuzzylite fires a rule only where its
// degree exceeds 0 by more than its tolerance of 1e-6; below that a degree
// moves a MATLAB result by less than a millionth of the range.
constexpr double kUmbralIntercambio = 1e-6;

class ConjuntoDifuso {
public:
    virtual ~ConjuntoDifuso() = default;

    // Writes numeroPuntosClaves() values: at most four for the classic shapes,
    // one per point for a point list (listaPuntosClaves sizes the room itself).
    virtual void puntosClaves(float* puntos) const = 0;
    // Moves one key point; an index outside the shape's list changes nothing.
    virtual void nuevoPuntoClave(int indice, float valor) = 0;
    virtual float pertenencia(float x) const = 0;
    // Maps the set linearly from [minimo, maximo] onto [a, b].
    virtual void ajustar(float a, float b) = 0;
    virtual float centroAltura() const = 0;
    virtual std::unique_ptr<ConjuntoDifuso> clonar() const = 0;
    // The interval that ajustar maps onto its arguments; [minimo, maximo]
    // except for shapes whose support is unbounded.
    virtual float marcoMinimo() const { return Minimo; }
    virtual float marcoMaximo() const { return Maximo; }
    // The parameters of a shape defined by parameters, in stored order (what
    // its file record, its exports and its descriptions give); empty for the
    // classic shapes, which key points describe.
    virtual std::vector<float> parametros() const { return {}; }

    std::vector<float> listaPuntosClaves() const;

    const std::string& nombre() const { return Nombre; }
    void nombre(const std::string& texto) { Nombre = texto; }
    const std::string& tipo() const { return Tipo; }
    float minimo() const { return Minimo; }
    void minimo(float valor) {
        Minimo = valor;
        renovarSello();
    }
    float maximo() const { return Maximo; }
    void maximo(float valor) {
        Maximo = valor;
        renovarSello();
    }
    int identificador() const { return Identificador; }
    int numeroPuntosClaves() const { return NumeroPuntosClaves; }
    // Whether degrees below kUmbralPertenencia are kept, down to
    // kUmbralIntercambio. Systems imported from other tools need it: those
    // compute with far smaller degrees, and a mean of maxima over them moves
    // by much of the range. False by default, so a set made here computes as
    // it always did.
    bool sinUmbral() const { return SinUmbral; }
    // The degree below which the set reports 0.
    double umbral() const { return SinUmbral ? kUmbralIntercambio : kUmbralPertenencia; }
    void sinUmbral(bool valor) {
        if (valor == SinUmbral) return;
        SinUmbral = valor;
        umbralCambiado();
    }
    // Renewed by every change of the shape or its points: what the evaluator
    // derived from the set holds while the stamp is the same. A shape's own
    // setters and its nuevoPuntoClave and ajustar must renew it.
    const Sello& sello() const { return SelloActual; }

protected:
    ConjuntoDifuso(const std::string& nombre, int identificador, float minimo, float maximo);
    void renovarSello() { SelloActual = nuevoSello(); }
    // The degrees changed with the floor; a shape whose support depends on
    // the floor recomputes it.
    virtual void umbralCambiado() { renovarSello(); }
    ConjuntoDifuso(const ConjuntoDifuso&) = default;
    ConjuntoDifuso& operator=(const ConjuntoDifuso&) = default;

    std::string Nombre;
    std::string Tipo;
    float Minimo;
    float Maximo;
    int NumeroPuntosClaves;
    int Identificador;
    bool SinUmbral = false;
    Sello SelloActual = nuevoSello();
};

// Shapes with one interior breakpoint.
class ConjuntoUnCorte : public ConjuntoDifuso {
public:
    float primerCorte() const { return PrimerCorte; }
    void primerCorte(float valor) {
        PrimerCorte = valor;
        renovarSello();
    }
    void ajustar(float a, float b) override;

protected:
    ConjuntoUnCorte(const std::string& nombre, int identificador, float minimo, float primerCorte,
                    float maximo);
    float PrimerCorte;
};

// Shapes with a plateau between two interior breakpoints.
class ConjuntoDosCortes : public ConjuntoDifuso {
public:
    float primerCorte() const { return PrimerCorte; }
    void primerCorte(float valor) {
        PrimerCorte = valor;
        renovarSello();
    }
    float segundoCorte() const { return SegundoCorte; }
    void segundoCorte(float valor) {
        SegundoCorte = valor;
        renovarSello();
    }
    void puntosClaves(float* puntos) const override;
    void nuevoPuntoClave(int indice, float valor) override;
    void ajustar(float a, float b) override;
    float centroAltura() const override;

protected:
    ConjuntoDosCortes(const std::string& nombre, int identificador, float minimo, float primerCorte,
                      float segundoCorte, float maximo);
    float PrimerCorte;
    float SegundoCorte;
};

class ConjuntoL final : public ConjuntoUnCorte {
public:
    ConjuntoL(const std::string& nombre, float minimo, float primerCorte, float maximo);
    void puntosClaves(float* puntos) const override;
    void nuevoPuntoClave(int indice, float valor) override;
    float pertenencia(float x) const override;
    float centroAltura() const override;
    std::unique_ptr<ConjuntoDifuso> clonar() const override;
};

class ConjuntoTriangulo : public ConjuntoUnCorte {
public:
    ConjuntoTriangulo(const std::string& nombre, float minimo, float primerCorte, float maximo);
    void puntosClaves(float* puntos) const override;
    void nuevoPuntoClave(int indice, float valor) override;
    float pertenencia(float x) const override;
    float centroAltura() const override;
    std::unique_ptr<ConjuntoDifuso> clonar() const override;

protected:
    ConjuntoTriangulo(const std::string& nombre, int identificador, float minimo, float primerCorte,
                      float maximo);
};

class ConjuntoPi : public ConjuntoDosCortes {
public:
    ConjuntoPi(const std::string& nombre, float minimo, float primerCorte, float segundoCorte,
               float maximo);
    float pertenencia(float x) const override;
    std::unique_ptr<ConjuntoDifuso> clonar() const override;
};

class ConjuntoGamma final : public ConjuntoUnCorte {
public:
    ConjuntoGamma(const std::string& nombre, float minimo, float primerCorte, float maximo);
    void puntosClaves(float* puntos) const override;
    void nuevoPuntoClave(int indice, float valor) override;
    float pertenencia(float x) const override;
    float centroAltura() const override;
    std::unique_ptr<ConjuntoDifuso> clonar() const override;
};

class ConjuntoZ final : public ConjuntoUnCorte {
public:
    ConjuntoZ(const std::string& nombre, float minimo, float primerCorte, float maximo);
    void puntosClaves(float* puntos) const override;
    void nuevoPuntoClave(int indice, float valor) override;
    float pertenencia(float x) const override;
    float centroAltura() const override;
    std::unique_ptr<ConjuntoDifuso> clonar() const override;
};

class ConjuntoCampana : public ConjuntoTriangulo {
public:
    ConjuntoCampana(const std::string& nombre, float minimo, float primerCorte, float maximo);
    float pertenencia(float x) const override;
    std::unique_ptr<ConjuntoDifuso> clonar() const override;
};

class ConjuntoPiCampana : public ConjuntoDosCortes {
public:
    ConjuntoPiCampana(const std::string& nombre, float minimo, float primerCorte,
                      float segundoCorte, float maximo);
    float pertenencia(float x) const override;
    std::unique_ptr<ConjuntoDifuso> clonar() const override;
};

class ConjuntoS final : public ConjuntoUnCorte {
public:
    ConjuntoS(const std::string& nombre, float minimo, float primerCorte, float maximo);
    void puntosClaves(float* puntos) const override;
    void nuevoPuntoClave(int indice, float valor) override;
    float pertenencia(float x) const override;
    float centroAltura() const override;
    std::unique_ptr<ConjuntoDifuso> clonar() const override;
};

class ConjuntoSinglenton : public ConjuntoDifuso {
public:
    ConjuntoSinglenton(const std::string& nombre, float pico, float delta);
    float pico() const { return Pico; }
    float delta() const { return Delta; }
    void puntosClaves(float* puntos) const override;
    void nuevoPuntoClave(int indice, float valor) override;
    float pertenencia(float x) const override;
    void ajustar(float a, float b) override;
    float centroAltura() const override;
    std::unique_ptr<ConjuntoDifuso> clonar() const override;

protected:
    float Delta;
    float Pico;
};

// Type name of a shape identifier ("L - Type" ... "Point List"); empty when unknown.
const char* tipoConjunto(int identificador);
// Number of reals after the name in a classic set's file record and in
// crearConjunto; 0 for the shapes defined by parameters.
int numeroValoresConjunto(int identificador);

// The one factory of set shapes. `valores` holds numeroValoresConjunto(id)
// abscissas in increasing order: (Minimo, PrimerCorte, [SegundoCorte,] Maximo),
// or (Minimo, Maximo) for the singleton. Unknown identifiers give nullptr.
std::unique_ptr<ConjuntoDifuso> crearConjunto(int identificador, const std::string& nombre,
                                              const float* valores);

}  // namespace brumiax
