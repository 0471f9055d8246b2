#pragma once
// A universe: the ordered variables of one side (inputs or outputs) of a system.

#include "membership/variable.h"

#include <memory>
#include <string>
#include <vector>

namespace brumiax {

class Universo {
public:
    explicit Universo(int n = 0);
    Universo(const Universo& otro);
    Universo& operator=(const Universo&) = delete;

    // The position must be within the list.
    Variable& variable(int posicion) { return *Variables[static_cast<std::size_t>(posicion)]; }
    const Variable& variable(int posicion) const {
        return *Variables[static_cast<std::size_t>(posicion)];
    }
    int numeroVariables() const { return static_cast<int>(Variables.size()); }
    void adicionarVariable(std::unique_ptr<Variable> variable);
    // A position past the end appends; a negative one inserts at the front.
    void insertarVariable(std::unique_ptr<Variable> variable, int posicion);
    // A position outside the list removes nothing.
    void eliminarVariable(int posicion);
    void limpiarListaVariables() { Variables.clear(); }

    // Whether the sets of the universe keep degrees below kUmbralPertenencia:
    // set on every variable it holds and every variable added or inserted
    // later (and so on their sets). A system imported from another tool
    // carries it on both universes.
    bool sinUmbral() const { return SinUmbral; }
    void sinUmbral(bool valor);

    Difusor& difusor(int posicion) { return variable(posicion).difusorEntrada(); }
    const Difusor& difusor(int posicion) const { return variable(posicion).difusorEntrada(); }
    Difusor& difusor(Variable& v) { return v.difusorEntrada(); }

    // Centres every fuzzifier on its element of `valores` (one per variable).
    void entradaReal(const float* valores);
    void entradaReal(int posicion, float valor) { difusor(posicion).entrada(valor); }
    void entradaReal(Difusor& d, float valor) { d.entrada(valor); }
    void entradaReal(Variable& v, float valor) { v.difusorEntrada().entrada(valor); }

    // Forwarding accessors by variable position.
    const std::string& nombreVariable(int i) const { return variable(i).nombreVariable(); }
    void nombreVariable(int i, const std::string& nombre) { variable(i).nombreVariable(nombre); }
    float rangoMinimoVariable(int i) const { return variable(i).rangoMinimo(); }
    void rangoMinimoVariable(int i, float v) { variable(i).rangoMinimo(v); }
    float rangoMaximoVariable(int i) const { return variable(i).rangoMaximo(); }
    void rangoMaximoVariable(int i, float v) { variable(i).rangoMaximo(v); }
    int numeroIntervalosEnVariable(int i) const { return variable(i).numeroIntervalos(); }
    void numeroIntervalosEnVariable(int i, int n) { variable(i).numeroIntervalos(n); }
    float intervaloEnVariable(int i) const { return variable(i).intervalo(); }
    int numeroConjuntosEnVariable(int i) const { return variable(i).numeroConjuntos(); }
    ConjuntoDifuso* conjuntoEnVariable(int i, int c) { return variable(i).conjunto(c); }
    std::string nombreConjuntoEnVariable(int i, int c) const;
    std::string tipoConjuntoEnVariable(int i, int c) const;
    float minimoEnConjunto(int i, int c) const;
    float maximoEnConjunto(int i, int c) const;
    float pertenenciaVariable(int i, int c, float x) const { return variable(i).pertenencia(c, x); }
    const std::string& nombreDifusor(int i) const { return difusor(i).nombre(); }
    int numeroPuntosDifusor(int i) const { return difusor(i).numeroPuntos(); }
    void numeroPuntosDifusor(int i, int n) { difusor(i).numeroPuntos(n); }
    float intervaloDifusor(int i) const { return difusor(i).intervalo(); }
    float centroEnDifusor(int i) const { return difusor(i).centro(); }
    float minimoEnDifusor(int i) const { return difusor(i).minimo(); }
    float maximoEnDifusor(int i) const { return difusor(i).maximo(); }
    float pertenenciaDifusor(int i, float x) const { return variable(i).pertenenciaDifusor(x); }
    void autodefinirVariableRecta(int i, int n) { variable(i).autodefinirConjuntosRectos(n); }
    void autodefinirVariableCurva(int i, int n) { variable(i).autodefinirConjuntosCurvos(n); }

    // Replace every variable by nv new ones ("Variable1", ...) on [-1, 1] with
    // ns sets each and a singleton fuzzifier of width 0.01 at 0.
    void autodefinirUniversoRecto(int numeroVariables, int numeroConjuntos);
    void autodefinirUniversoCurvo(int numeroVariables, int numeroConjuntos);

private:
    void autodefinirUniverso(int numeroVariables, int numeroConjuntos, bool curvos);

    std::vector<std::unique_ptr<Variable>> Variables;
    bool SinUmbral = false;
};

// Each of the first `cuantos` values moved into its variable's range (either
// way round), as the output calculator takes its inputs; values past the
// universe's variables stay as they are.
void acotarAlRango(const Universo& entradas, float* valores, std::size_t cuantos);

}  // namespace brumiax
