#pragma once
// A linguistic variable: a named range, its labels in order, its fuzzifier and
// the sampling grid on which defuzzifiers and plots evaluate it.

#include "membership/conclusion_vacia.h"
#include "membership/conjunto_difuso.h"
#include "membership/difusor.h"

#include <memory>
#include <string>
#include <vector>

namespace brumiax {

class Variable {
public:
    // Room for n + 1 sets; a triangle fuzzifier of half-width 0.1 at 0 until
    // the creator installs its own.
    explicit Variable(int n = 0);
    Variable(const Variable& otra);
    Variable& operator=(const Variable&) = delete;

    // The set at `posicion`; a position outside the list yields the first set,
    // and a variable without sets yields nullptr.
    ConjuntoDifuso* conjunto(int posicion);
    const ConjuntoDifuso* conjunto(int posicion) const;
    int numeroConjuntos() const { return static_cast<int>(Conjuntos.size()); }
    void adicionarConjuntos(std::unique_ptr<ConjuntoDifuso> conjunto);
    // A position past the end appends; a negative one inserts at the front.
    void insertarConjuntos(std::unique_ptr<ConjuntoDifuso> conjunto, int posicion);
    // A position outside the list removes nothing.
    void eliminarConjuntos(int posicion);
    void limpiarListaConjuntos() { Conjuntos.clear(); }

    float pertenencia(const ConjuntoDifuso& conjunto, float x) const;
    // 0 for a variable without sets.
    float pertenencia(int posicion, float x) const;
    float pertenenciaDifusor(float x) const { return DifusorEntrada->pertenencia(x); }

    Difusor& difusorEntrada() { return *DifusorEntrada; }
    const Difusor& difusorEntrada() const { return *DifusorEntrada; }
    void difusorEntrada(std::unique_ptr<Difusor> difusor);

    const std::string& nombreVariable() const { return NombreVariable; }
    void nombreVariable(const std::string& nombre) { NombreVariable = nombre; }
    float rangoMinimo() const { return RangoMinimo; }
    void rangoMinimo(float valor) { RangoMinimo = valor; }
    float rangoMaximo() const { return RangoMaximo; }
    void rangoMaximo(float valor) { RangoMaximo = valor; }
    int numeroIntervalos() const { return NumeroIntervalos; }
    void numeroIntervalos(int valor) { NumeroIntervalos = valor; }
    float intervalo() const { return Intervalo; }
    void intervalo(float valor) { Intervalo = valor; }

    // Outputs: the value when no rule concludes anything for the variable.
    const ConclusionVacia& conclusionVacia() const { return SinConclusion; }
    void conclusionVacia(const ConclusionVacia& valor) { SinConclusion = valor; }

    // Whether the variable's sets keep degrees below kUmbralPertenencia: set
    // on every set it holds and on every set added or inserted later, so an
    // edited system keeps the property it was made with.
    bool sinUmbral() const { return SinUmbral; }
    void sinUmbral(bool valor);

    // Replace every set by an automatic partition of the range: straight-sided
    // (L, triangles, Gamma) or bell-shaped (Z, bells, S).
    void autodefinirConjuntosRectos(int numeroConjuntos);
    void autodefinirConjuntosCurvos(int numeroConjuntos);

private:
    void autodefinirConjuntos(int numeroConjuntos, bool curvos);

    std::vector<std::unique_ptr<ConjuntoDifuso>> Conjuntos;
    std::unique_ptr<Difusor> DifusorEntrada;
    float RangoMinimo = 0.0f;
    float RangoMaximo = 0.0f;
    int NumeroIntervalos = 0;
    float Intervalo = 0.0f;
    std::string NombreVariable;
    ConclusionVacia SinConclusion;
    bool SinUmbral = false;
};

}  // namespace brumiax
