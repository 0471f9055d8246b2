#pragma once
// What an evaluation needs from the model and not from the inputs: the rule
// index, each rule's hedges and weight, the supports of the input sets, the
// grid points of each output and the degrees of its sets on them. It is built
// once and kept while the model stays as it was: every rule change renews the
// engine's revisionReglas(), every set change renews the set's stamp, and the rest it
// depends on (set lists, grids) is compared value by value.

#include "evaluation/indice_reglas.h"
#include "inference/regla.h"
#include "membership/sello.h"

#include <memory>
#include <mutex>
#include <vector>

namespace brumiax {

// The most values one table of an evaluation holds (16 MB of floats). A
// system whose sample points, antecedent degrees or output grid would need
// more is evaluated by the reference walk, which needs no tables; consequent
// columns that would need more are computed when needed.
constexpr std::uint64_t kMaximoGradosPreparados = 1 << 22;

class ConjuntoDifuso;
class MaquinaInferencia;
class Variable;

// The sets of one variable as the preparation saw them.
struct ConjuntosVistos {
    std::vector<const ConjuntoDifuso*> conjuntos;
    std::vector<Sello> sellos;

    void ver(const Variable& v);
    bool iguales(const Variable& v) const;
};

struct EntradaPreparada {
    ConjuntosVistos vistos;
    std::vector<float> minimos, maximos;  // per set, its support
};

struct SalidaPreparada {
    ConjuntosVistos vistos;
    float rangoMinimo = 0.0f, intervalo = 0.0f;
    int intervalos = 0;
    std::size_t puntos = 0;
    std::vector<float> abscisas;  // the grid points
    // Per set, its degree at every grid point, and one column of zeros for no
    // set; empty when the table would pass the size the evaluator allows.
    std::vector<float> columnas;
    // Per column, whether all its degrees are finite and not negative.
    std::vector<char> regulares;
    std::vector<int> consecuentes;  // per rule, its set position, or the number of sets for none
};

// A rule the index cannot find by the overlap of all its sets: an OR rule, a
// rule that negates a condition, a rule with an expression. Each evaluation
// asks it whether it can fire, as the engine does.
struct ReglaEspecial {
    int indice = 0;
    Regla regla;                 // a copy: the model never points into the engine
    std::vector<int> conjuntos;  // per input, its set's position within the list
};

class ModeloPreparado {
public:
    explicit ModeloPreparado(const MaquinaInferencia& motor);
    bool vigente(const MaquinaInferencia& motor) const;

    const IndiceReglas& indice() const { return Indice; }
    const EntradaPreparada& entrada(int i) const { return Entradas[static_cast<std::size_t>(i)]; }
    const SalidaPreparada& salida(int k) const { return Salidas[static_cast<std::size_t>(k)]; }
    int numeroEntradas() const { return static_cast<int>(Entradas.size()); }
    int numeroSalidas() const { return static_cast<int>(Salidas.size()); }
    float modificador(int regla, int i) const {
        return Modificadores[static_cast<std::size_t>(regla) * Entradas.size() +
                             static_cast<std::size_t>(i)];
    }
    float peso(int regla) const { return Pesos[static_cast<std::size_t>(regla)]; }
    // Whether every hedge, or every weight, is 1: the evaluation then reads
    // neither table, which for a large base saves a cache miss per rule.
    bool modificadoresUno() const { return ModificadoresUno; }
    bool pesosUno() const { return PesosUno; }
    const std::vector<ReglaEspecial>& especiales() const { return Especiales; }
    // Per rule, its position in especiales(), or -1 for a rule of the index.
    int especial(int regla) const { return PosicionEspecial[static_cast<std::size_t>(regla)]; }
    // Whether the system goes by the reference walk (requiereReferencia).
    bool soloReferencia() const { return SoloReferencia; }

private:
    const MaquinaInferencia* Motor;
    Sello Revision;
    int Reglas;
    IndiceReglas Indice;
    std::vector<EntradaPreparada> Entradas;
    std::vector<SalidaPreparada> Salidas;
    std::vector<float> Modificadores;  // rules x inputs
    std::vector<float> Pesos;
    std::vector<ReglaEspecial> Especiales;
    std::vector<int> PosicionEspecial;
    bool SoloReferencia = false;
    bool ModificadoresUno = false;
    bool PesosUno = false;
};

// Whether a rule that is not a plain AND list (see ReglaEspecial) sits on a
// universe the prepared degrees cannot read: no input at all, an input
// without sets, a rule over fewer or more inputs, an expression naming what
// the universe lacks. Such a system goes by the reference walk.
bool requiereReferencia(const MaquinaInferencia& motor);

// Where a defuzzification block keeps its preparation. Safe to share between
// threads: the first evaluation after a change builds it, under a lock.
class AlmacenModelo {
public:
    std::shared_ptr<const ModeloPreparado> vigente(const MaquinaInferencia& motor);

private:
    std::mutex Cerrojo;
    std::shared_ptr<const ModeloPreparado> Preparado;
};

}  // namespace brumiax
