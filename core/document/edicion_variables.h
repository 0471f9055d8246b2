#pragma once
// The model side of the variable editors: the sets, fuzzifiers, variables and
// defuzzifiers they create, the mapping of a variable onto a new range, and
// the renumbering that keeps the rules pointing at the right sets.

#include "defuzzification/bloque_concrecion.h"
#include "inference/maquina_inferencia.h"
#include "membership/universo.h"

#include <memory>
#include <string>

namespace brumiax {

// The set type selectors list the shapes in this order; "S - Type" and
// "Pi-Bell" stand in the opposite order of their identifiers. The shapes
// defined by parameters follow the nine classic ones, in identifier order.
constexpr int kNumeroEntradasTipoConjunto = kNumeroIdentificadoresConjunto;
int identificadorDeEntradaTipo(int entrada);
// -1 for an unknown identifier.
int entradaTipoDeIdentificador(int identificador);

// The fuzzifier selector: "Singleton", "Triangle", "Bell", "Pi - Type", "Pi-Bell".
constexpr int kNumeroEntradasDifusor = 5;
int identificadorDeEntradaDifusor(int entrada);
int entradaDifusorDeIdentificador(int identificador);

// A set of the shape at `entrada` of the type selector, built from the support
// [a, d] of `viejo` inside the variable's range [m, M]. For a shape defined
// by parameters [a, d] is its finite frame, cut to the range where they meet.
std::unique_ptr<ConjuntoDifuso> conjuntoDesdeSoporte(int entrada, const std::string& nombre,
                                                     const ConjuntoDifuso& viejo, float m, float M);

// A new linear conclusion of an output on [m, M] in a system of
// `numeroEntradas` inputs: every coefficient 0 and the constant in the middle
// of the range, so that it starts as a plain value the user then tilts.
std::unique_ptr<ConjuntoDifuso> conclusionLinealNueva(const std::string& nombre, int numeroEntradas,
                                                      float m, float M);
// Whether the output holds a linear conclusion.
bool tieneConclusionesLineales(const Variable& salida);
// Whether defuzzifier `identificador` can defuzzify an output with linear
// conclusions (the weighted average and the weighted sum).
bool concresorAdmiteLineales(int identificador);

// Moves key point `indice` of a set as the editors do (a drag, the shape
// dialog). Unlike nuevoPuntoClave alone, a shape whose other members follow
// from its key points keeps them in step: the singleton's centre and width
// are those of its new ends, as they will be once the system is read back.
// A move that would leave a shape defined by parameters without a shape (a
// width of 0) is not made.
void moverPuntoClave(ConjuntoDifuso& conjunto, int indice, float valor);

// The fuzzifier of `entrada` of the fuzzifier selector centred in [m, M], one
// hundredth of the range wide (singleton) or forty hundredths (the others).
std::unique_ptr<Difusor> difusorPorDefecto(int entrada, float m, float M);

// Maps every set (and, with `conDifusor`, the fuzzifier) of a variable whose
// range was [m0, M0] onto the same place of [m1, M1]. Nothing happens when the
// range is unchanged. A variable that had a zero-width range has no place to
// keep: its sets are stretched over the whole new range.
void mapearVariable(Variable& variable, float m0, float M0, float m1, float M1, bool conDifusor);

// A variable with three straight sets on [minimo, maximo] and a singleton
// fuzzifier of width 0.01 at 0. An interval count below 1 counts as 1.
std::unique_ptr<Variable> variableNueva(const std::string& nombre, float minimo, float maximo,
                                        int intervalos);

// Which side of the rules a variable is on.
enum class LadoRegla { Antecedente, Consecuente };

// After a set was inserted at k + 1 of variable `var`: references above k move up.
void renumerarTrasInsertar(MaquinaInferencia& motor, LadoRegla lado, int var, int k);
// Before set k of `var` is removed: rules that use it are removed, references
// above it move down. True when no rule is left (also for an empty base).
bool renumerarAntesDeEliminar(MaquinaInferencia& motor, LadoRegla lado, int var, int k);

// Inserts an input variable at `posicion`. Every linear conclusion of the
// outputs gains a coefficient 0 at that place, so each keeps its value and
// its other coefficients stay with the inputs they belonged to.
void insertarVariableEntrada(Universo& entradas, Universo& salidas,
                             std::unique_ptr<Variable> variable, int posicion);
// Removes input variable `posicion` and, from every linear conclusion of the
// outputs, the coefficient of that input.
void eliminarVariableEntrada(Universo& entradas, Universo& salidas, int posicion);
// Gives every linear conclusion of the outputs exactly `numeroEntradas`
// coefficients, for inputs defined anew: each input position keeps its
// coefficient, new positions get 0 and positions past the last input go.
void ajustarCoeficientes(Universo& salidas, int numeroEntradas);

// Removes output variable `posicion` and its defuzzifier; the others keep
// naming their own variables.
void eliminarVariableSalida(Universo& salidas, BloqueConcrecion& bloque, int posicion);
// A centre-of-gravity defuzzifier for a variable just inserted at `posicion`.
void insertarConcresorNuevo(BloqueConcrecion& bloque, int posicion, Norma* conjuncion);
// Replaces the defuzzifier of output `posicion` by one of method `identificador`.
void reemplazarConcresor(BloqueConcrecion& bloque, int posicion, int identificador,
                         Norma* conjuncion);

}  // namespace brumiax
