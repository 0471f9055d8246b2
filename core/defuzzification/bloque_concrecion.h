#pragma once
// The defuzzification block: one defuzzifier per output variable, and the
// entry point that computes every crisp output of a system.

#include "defuzzification/concresor.h"
#include "evaluation/evaluador.h"

#include <memory>
#include <vector>

namespace brumiax {

class AlmacenModelo;

class BloqueConcrecion {
public:
    explicit BloqueConcrecion(MaquinaInferencia* motor);
    ~BloqueConcrecion();
    BloqueConcrecion(const BloqueConcrecion&) = delete;
    BloqueConcrecion& operator=(const BloqueConcrecion&) = delete;

    // Every crisp output into `sal` (one element per output of the engine),
    // and into `vacias`, when given, whether no rule concluded anything for
    // each output.
    void salidaConcreta(const float* ent, float* sal, bool* vacias = nullptr) const;
    // The crisp output of the defuzzifier at `posicion`; 0 outside the list.
    float salidaConcreta(int posicion, const float* ent) const {
        return conclusion(posicion, ent).valor;
    }
    ValorConcreto conclusion(int posicion, const float* ent) const;
    // Keeps a call with a literal position and a mutable array unambiguous.
    float salidaConcreta(int posicion, float* ent) const {
        return salidaConcreta(posicion, static_cast<const float*>(ent));
    }

    Concresor& concresor(int posicion) { return *Concresores[static_cast<std::size_t>(posicion)]; }
    const Concresor& concresor(int posicion) const {
        return *Concresores[static_cast<std::size_t>(posicion)];
    }
    int numeroConcresores() const { return static_cast<int>(Concresores.size()); }
    void adicionarConcresor(std::unique_ptr<Concresor> concresor);
    // Inserts, then renumbers every defuzzifier to its position.
    void insertarConcresor(std::unique_ptr<Concresor> concresor, int posicion);
    void eliminarConcresor(int posicion);
    void limpiarListaConcresores() { Concresores.clear(); }

    MaquinaInferencia* motor() const { return Motor; }
    void motor(MaquinaInferencia* m);
    // The norm shared by the defuzzifiers; nullptr for an empty block.
    Norma* conjuncion() const;
    void conjuncion(Norma* n);

    // One centre-of-gravity defuzzifier per output variable of `motor`.
    void autodefinirBloqueConcrecion(MaquinaInferencia* motor, Norma* conjuncion);

    // The evaluation path: the fast one unless another is installed (tests
    // install the literal reference to compare the two).
    const Evaluador& evaluador() const { return *EvaluadorActivo; }
    void evaluador(std::shared_ptr<const Evaluador> e);
    // Where the fast path keeps what it derives from the model; it checks by
    // itself whether the model changed.
    AlmacenModelo& almacenModelo() const { return *Almacen; }

private:
    std::vector<std::unique_ptr<Concresor>> Concresores;
    MaquinaInferencia* Motor;
    std::shared_ptr<const Evaluador> EvaluadorActivo;
    std::unique_ptr<AlmacenModelo> Almacen;
};

}  // namespace brumiax
