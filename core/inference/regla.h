#pragma once
// One rule: a set position per input (with its hedge, and whether the
// condition is negated), a set position per output, a weight that scales its
// antecedent degree, the connective of its conditions, and a certainty that
// only rule learning looks at. A rule whose conditions are not such a list
// holds them as an expression instead, and its list names no input.

#include "inference/expresion_regla.h"
#include "membership/sello.h"

#include <algorithm>
#include <vector>

namespace brumiax {

class Regla {
public:
    Regla(int numeroEntradas, int numeroSalidas);

    int numeroEntradas() const { return static_cast<int>(Antecedente.size()); }
    int numeroSalidas() const { return static_cast<int>(Consecuente.size()); }

    int antecedente(int i) const { return Antecedente[static_cast<std::size_t>(i)]; }
    void antecedente(int i, int conjunto) {
        Antecedente[static_cast<std::size_t>(i)] = conjunto;
        reglasModificadas();
    }
    int consecuente(int k) const { return Consecuente[static_cast<std::size_t>(k)]; }
    void consecuente(int k, int conjunto) {
        Consecuente[static_cast<std::size_t>(k)] = conjunto;
        reglasModificadas();
    }
    // Exponent applied to the antecedent degree; 1 is no hedge, 0 (or less)
    // removes the input from the rule.
    float modificador(int i) const { return Modificadores[static_cast<std::size_t>(i)]; }
    void modificador(int i, float valor) {
        Modificadores[static_cast<std::size_t>(i)] = valor;
        reglasModificadas();
    }
    // NOT on input i's condition: its degree is 1 minus the hedged degree.
    bool negada(int i) const { return Negaciones[static_cast<std::size_t>(i)] != 0; }
    void negada(int i, bool valor) {
        Negaciones[static_cast<std::size_t>(i)] = valor ? 1 : 0;
        reglasModificadas();
    }
    bool conNegaciones() const {
        for (char n : Negaciones)
            if (n) return true;
        return false;
    }
    float certeza() const { return Certeza; }
    void certeza(float valor) {
        Certeza = valor;
        reglasModificadas();
    }
    // Factor in [0, 1] on the antecedent degree; 1 leaves the rule as it is.
    float peso() const { return Peso; }
    void peso(float valor) {
        Peso = valor;
        reglasModificadas();
    }
    // Whether the conditions are joined with OR (the engine's OR norm)
    // rather than with AND.
    bool disyuntiva() const { return Disyuntiva; }
    void disyuntiva(bool valor) {
        Disyuntiva = valor;
        reglasModificadas();
    }

    // The conditions as an expression; null for a rule of the list form.
    // Setting one leaves every input out of the list (hedge 0, no NOT, AND);
    // setting null leaves the list as it is for the caller to fill.
    const ExpresionRegla& expresion() const { return Expresion; }
    void expresion(ExpresionRegla valor) {
        Expresion = std::move(valor);
        if (Expresion) {
            std::fill(Modificadores.begin(), Modificadores.end(), 0.0f);
            std::fill(Negaciones.begin(), Negaciones.end(), 0);
            std::fill(Antecedente.begin(), Antecedente.end(), 0);
            Disyuntiva = false;
        }
        reglasModificadas();
    }

    // Takes `condicion` as the rule's conditions: as the list where the list
    // says exactly the same (an AND naming every input once, or an OR or a
    // single condition over distinct inputs), otherwise as the expression.
    void condicion(const NodoExpresion& condicion);

    const std::vector<int>& antecedentes() const { return Antecedente; }
    const std::vector<int>& consecuentes() const { return Consecuente; }

    // The revision of the engine that holds the rule, renewed by every change
    // of the rule; nullptr for a rule no engine holds. Only the engine sets it.
    void revisionMotor(Sello* revision) { Dueno.revision = revision; }

private:
    // A copy belongs to no engine; a rule assigned over keeps its engine and
    // counts as a change of it. The rule's own copy operations stay the
    // compiler's, so that they copy every field.
    struct Propietario {
        Sello* revision = nullptr;
        Propietario() = default;
        Propietario(const Propietario&) {}
        Propietario& operator=(const Propietario&) {
            cambio();
            return *this;
        }
        void cambio() const {
            if (revision) *revision = nuevoSello();
        }
    };
    void reglasModificadas() const { Dueno.cambio(); }

    Propietario Dueno;
    std::vector<int> Antecedente;
    std::vector<int> Consecuente;
    std::vector<float> Modificadores;
    std::vector<char> Negaciones;
    float Certeza = 0.0f;
    float Peso = 1.0f;
    bool Disyuntiva = false;
    ExpresionRegla Expresion;
};

}  // namespace brumiax
