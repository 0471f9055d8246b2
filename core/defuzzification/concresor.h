#pragma once
// Defuzzifiers: each reduces the aggregated conclusion of one output variable
// to a crisp value.

#include "inference/maquina_inferencia.h"
#include "defuzzification/reduccion.h"
#include "inference/norma.h"

#include <memory>
#include <string>

namespace brumiax {

enum IdentificadorConcresor : int {
    kPrimerMaximo = 0,
    kUltimoMaximo = 1,
    kMediaDeMaximos = 2,
    kCentroDeGravedad = 3,
    kAltura = 4,
    kBisector = 5,
    // The weighted sum of the rules' values, not divided by their degrees.
    kSumaPonderada = 6,
};
constexpr int kNumeroConcresores = 7;

class Concresor {
public:
    virtual ~Concresor() = default;
    // The crisp value of output NumeroVariable for the inputs `ent`, on
    // fuzzifiers centred in a workspace of the calling thread's.
    float salidaConcreta(const float* ent) const { return conclusionConcreta(ent).valor; }
    ValorConcreto conclusionConcreta(const float* ent) const;
    // The same on fuzzifiers already centred on the inputs: the method's
    // reduction, or the output's value for an empty conclusion.
    float salidaCentrada(EntradasCentradas& centradas) const {
        return conclusionCentrada(centradas).valor;
    }
    ValorConcreto conclusionCentrada(EntradasCentradas& centradas) const;
    // The method's own reduction of the aggregated conclusion.
    virtual ValorConcreto reduccionCentrada(EntradasCentradas& centradas) const = 0;
    virtual std::unique_ptr<Concresor> clonar() const = 0;

    int numeroVariable() const { return NumeroVariable; }
    void numeroVariable(int n) { NumeroVariable = n; }
    MaquinaInferencia* motor() const { return Motor; }
    void motor(MaquinaInferencia* m) { Motor = m; }
    Norma* conjuncion() const { return Conjuncion; }
    void conjuncion(Norma* n) { Conjuncion = n; }
    const std::string& nombre() const { return Nombre; }
    int identificador() const { return Identificador; }

    // The rules' conclusions folded in list order with the conjunction norm,
    // starting from the implication's defecto(), at output value y; without
    // `centradas`, on the universe's own fuzzifiers.
    float pertenenciaAgregada(float y, EntradasCentradas& centradas) const;
    float pertenenciaAgregada(float y) const;

protected:
    Concresor(MaquinaInferencia* motor, int numeroVariable, Norma* conjuncion, int identificador);

    // The output variable's grid: y_i = RangoMinimo + i * Intervalo, i = 0 .. N.
    // A defuzzifier left pointing past the output universe answers 0.
    bool salidaValida() const;
    const Variable& variableSalida() const;
    Maximos maximosEnMalla(EntradasCentradas& centradas) const;
    // The height method's two sums: each firing rule's value times its
    // degree, and the degrees.
    void sumasAltura(EntradasCentradas& centradas, float& num, float& den) const;

    std::string Nombre;
    MaquinaInferencia* Motor;
    int NumeroVariable;
    Norma* Conjuncion;
    int Identificador;
};

#define BRUMIAX_CONCRESOR(Clase)                                                      \
    class Clase final : public Concresor {                                            \
    public:                                                                           \
        Clase(MaquinaInferencia* motor, int numeroVariable, Norma* conjuncion);       \
        ValorConcreto reduccionCentrada(EntradasCentradas& centradas) const override; \
        std::unique_ptr<Concresor> clonar() const override {                          \
            return std::make_unique<Clase>(*this);                                    \
        }                                                                             \
    }

BRUMIAX_CONCRESOR(PrimerMaximo);
BRUMIAX_CONCRESOR(UltimoMaximo);
BRUMIAX_CONCRESOR(MediaDeMaximos);
BRUMIAX_CONCRESOR(CentroDeGravedad);
BRUMIAX_CONCRESOR(Altura);
BRUMIAX_CONCRESOR(Bisector);
BRUMIAX_CONCRESOR(SumaPonderada);

#undef BRUMIAX_CONCRESOR

// Method name of a defuzzifier identifier ("First of Maximum" ...); empty when unknown.
const char* nombreConcresor(int identificador);

// The one factory of defuzzifiers; unknown identifiers give nullptr.
std::unique_ptr<Concresor> crearConcresor(int identificador, MaquinaInferencia* motor,
                                          int numeroVariable, Norma* conjuncion);

}  // namespace brumiax
