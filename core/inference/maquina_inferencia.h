#pragma once
// The inference engine: the rule base with its implication, composition and
// AND operators, over an input and an output universe it does not own.

#include "evaluation/entradas_centradas.h"
#include "inference/implicacion.h"
#include "inference/norma.h"
#include "inference/regla.h"
#include "membership/universo.h"

#include <memory>
#include <vector>

namespace brumiax {

class MaquinaInferencia {
public:
    // The complete rule base: one rule for every combination of input labels.
    MaquinaInferencia(Universo& ent, Universo& sal);
    // Exactly `numReg` rules, filled by limpiarMaquinaInferencia().
    MaquinaInferencia(Universo& ent, Universo& sal, int numReg);
    MaquinaInferencia(const MaquinaInferencia&) = delete;
    MaquinaInferencia& operator=(const MaquinaInferencia&) = delete;
    ~MaquinaInferencia();

    // ---- rules -------------------------------------------------------------
    Regla& regla(int numRegla) { return *BaseReglas[static_cast<std::size_t>(numRegla)]; }
    const Regla& regla(int numRegla) const {
        return *BaseReglas[static_cast<std::size_t>(numRegla)];
    }
    void adicionarRegla(std::unique_ptr<Regla> regla);
    // A position past the end appends; a negative one inserts at the front.
    void insertarRegla(std::unique_ptr<Regla> regla, int posicion);
    // A position outside the base removes nothing.
    void eliminarRegla(int posicion);

    int numConjuntoEntrada(int numRegla, int var) const { return regla(numRegla).antecedente(var); }
    void numConjuntoEntrada(int numRegla, int var, int c) { regla(numRegla).antecedente(var, c); }
    const ConjuntoDifuso* conjuntoEntrada(int numRegla, int var) const;
    int numConjuntoSalida(int numRegla, int var) const { return regla(numRegla).consecuente(var); }
    void numConjuntoSalida(int numRegla, int var, int c) { regla(numRegla).consecuente(var, c); }
    const ConjuntoDifuso* conjuntoSalida(int numRegla, int var) const;
    float modificador(int numRegla, int var) const { return regla(numRegla).modificador(var); }
    void modificador(int numRegla, int var, float m) { regla(numRegla).modificador(var, m); }
    float certeza(int numRegla) const { return regla(numRegla).certeza(); }
    void certeza(int numRegla, float c) { regla(numRegla).certeza(c); }
    float peso(int numRegla) const { return regla(numRegla).peso(); }
    void peso(int numRegla, float p) { regla(numRegla).peso(p); }
    // Whether some rule has a weight other than 1.
    bool conPesos() const;
    bool disyuntiva(int numRegla) const { return regla(numRegla).disyuntiva(); }
    void disyuntiva(int numRegla, bool o) { regla(numRegla).disyuntiva(o); }
    // Whether some rule joins its conditions with OR.
    bool conDisyunciones() const;
    bool negada(int numRegla, int var) const { return regla(numRegla).negada(var); }
    void negada(int numRegla, int var, bool n) { regla(numRegla).negada(var, n); }
    // Whether some rule negates one of its conditions.
    bool conNegaciones() const;
    // Whether some rule holds its conditions as an expression.
    bool conExpresiones() const;

    int numeroReglas() const { return static_cast<int>(BaseReglas.size()); }
    // Renewed by every change of the rule base: a rule added, removed, moved or
    // changed. What is derived from the rules holds while it stays.
    const Sello& revisionReglas() const { return RevisionReglas; }
    int numeroEntradas() const { return NumeroEntradas; }
    void numeroEntradas(int n) { NumeroEntradas = n; }
    int numeroSalidas() const { return NumeroSalidas; }
    void numeroSalidas(int n) { NumeroSalidas = n; }
    Universo& entradas() { return *Entradas; }
    const Universo& entradas() const { return *Entradas; }
    Universo& salidas() { return *Salidas; }
    const Universo& salidas() const { return *Salidas; }

    // ---- operators (owned; installing one releases the previous) ---------------
    const Implicacion& implicacion() const { return *Implicaciones; }
    void implicacion(std::unique_ptr<Implicacion> i);
    const Norma& composicion() const { return *Composicion; }
    void composicion(std::unique_ptr<Norma> n);
    const Norma& and () const { return *And; }
    void and (std::unique_ptr<Norma> n);
    // The s-norm of the rules that join their conditions with OR; the maximum
    // unless chosen otherwise.
    const Norma& disyuncion() const { return *Disyuncion; }
    void disyuncion(std::unique_ptr<Norma> n);

    // ---- bulk operations -----------------------------------------------------
    void llenarEntradasBase();
    void limpiarMaquinaInferencia();
    void desocuparBaseReglas();
    void llenarModificadoresBase();

    // ---- evaluation ------------------------------------------------------------
    // Centres the universe's own fuzzifiers on `ent`: the inputs the document
    // remembers and its views show. Evaluating never does it.
    void actualizarEntradas(const float* ent);
    float pertenenciaAntecedente(int numRegla, const float* ent) const;
    float pertenenciaConsecuente(int numSal, int numRegla, float sal) const;
    float pertenenciaImplicacion(int numSal, int numRegla, const float* ent, float sal) const;
    // The same questions about the fuzzifiers `centradas` holds, centred on
    // one evaluation's inputs; the forms without it ask about the universe's
    // own fuzzifiers, wherever they were last centred.
    float pertenenciaDifusores(const float* ent, const EntradasCentradas& centradas) const;
    int activarRegla(int numRegla, const EntradasCentradas& centradas) const;
    float pertenenciaComposicion(int numVar, int numRegla, float sal,
                                 EntradasCentradas& centradas) const;
    int numeroReglasActivas(const EntradasCentradas& centradas) const;
    float pertenenciaDifusores(const float* ent) const;
    int activarRegla(int numRegla) const;
    float pertenenciaComposicion(int numVar, int numRegla, float sal) const;
    int numeroReglasActivas() const;

    // ---- quick definition of consequents ---------------------------------------
    void llenarSalidaCreciente(int numVar);
    void llenarSalidaDecreciente(int numVar);
    void llenarSalidaConstante(int numVar, int numCon);
    void llenarSalidasBaseCreciente();
    void llenarSalidasBaseDecreciente();

    // ---- rule learning from numeric patterns -------------------------------------
    // One pattern is one value per input variable (`antecedente`) and one per
    // output variable (`consecuente`), in universe order.
    //
    // Fixed universes: the pattern becomes the rule of its best labels, with
    // the product of their degrees as certainty; of two rules with the same
    // antecedents the more certain one stays, moved to the end of the base.
    // Values are clamped into each variable's range, in the caller's arrays.
    void EntrenaUniversoFijo(float* antecedente, float* consecuente);
    // Variable universes: every variable gets a copy of its first set moved to
    // the pattern's value, and one rule joins the new sets with certainty 1.
    void EntrenaUniversoVariable(const float* antecedente, const float* consecuente);
    // Fills the rule with the label of highest degree for every value (the
    // earlier label on ties) and the product of those degrees as certainty.
    void llenarRegla(Regla* ReglaTemporal, float* antec, float* consec) const;
    // 1 when both rules name the same set for every input, else 0; hedges and
    // consequents are not compared, and a rule with an expression has no twin.
    static int compararAntec(const Regla* rg1, const Regla* rg2);

private:
    void operadoresPorDefecto();
    // Inputs a rule can be evaluated on: the universe and the rule may disagree
    // after an edit that the document has not yet answered with a rebuild.
    int entradasEvaluables(const Regla& r) const;
    int salidaEvaluable(int numSal, const Regla& r) const;
    float proporcionTendencia(const Regla& r, float total) const;
    void reglasModificadas() { RevisionReglas = nuevoSello(); }
    // Makes the engine the rule's owner: its changes renew the revision.
    std::unique_ptr<Regla> adoptar(std::unique_ptr<Regla> r);

    std::vector<std::unique_ptr<Regla>> BaseReglas;
    Universo* Entradas;
    Universo* Salidas;
    std::unique_ptr<Implicacion> Implicaciones;
    std::unique_ptr<Norma> Composicion;
    std::unique_ptr<Norma> And;
    std::unique_ptr<Norma> Disyuncion;
    int NumeroEntradas;
    int NumeroSalidas;
    Sello RevisionReglas = nuevoSello();
};

}  // namespace brumiax
