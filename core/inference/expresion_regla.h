#pragma once
// A rule's condition written as an expression: conditions "input is set"
// (with a hedge, possibly negated) joined by AND and OR in any nesting, NOT
// on any part. A rule holds one only where its conditions are not a plain
// list; the list stays the form every fast path knows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brumiax {

class Norma;
class Universo;

// The hedges of other tools that are no power of the degree, applied to the
// set's degree before the exponent (fuzzylite's "extremely" and "seldom").
enum class Cerco : unsigned char { Ninguno = 0, Extremadamente = 1, Raramente = 2 };

struct NodoExpresion {
    enum Tipo : unsigned char { Condicion = 0, Y = 1, O = 2, No = 3 };
    Tipo tipo = Condicion;
    // A condition: the input's position, the set's position and the hedge,
    // an exponent on the degree (1 none, 2 "very", 0.5 "somewhat"), after
    // `cerco` where there is one.
    int entrada = 0;
    int conjunto = 0;
    float modificador = 1.0f;
    Cerco cerco = Cerco::Ninguno;
    // Y and O: two or more; No: exactly one.
    std::vector<NodoExpresion> hijos;

    static NodoExpresion condicion(int entrada, int conjunto, float modificador = 1.0f,
                                   bool negada = false);
    static NodoExpresion union_(Tipo tipo, std::vector<NodoExpresion> hijos);
    static NodoExpresion negacion(NodoExpresion hijo);

    bool operator==(const NodoExpresion& otro) const;
    bool operator!=(const NodoExpresion& otro) const { return !(*this == otro); }
};

// Shared between copies of a rule; a change replaces the whole expression.
using ExpresionRegla = std::shared_ptr<const NodoExpresion>;

// Nesting and size beyond which no file or text may go, so that a few bytes
// cannot fill the memory or the stack.
constexpr int kProfundidadMaximaExpresion = 64;
constexpr int kNodosMaximosExpresion = 4096;

// The hedged degree of a condition whose set has the degree `mu`: its cerco
// (in double, as fuzzylite computes it), then its exponent.
float gradoCercado(float mu, const NodoExpresion& condicion);

// The degree of a condition, hedge included: `grado(condicion)`. Y folds
// its parts with `y`, O with `o`, No is 1 minus.
using GradoCondicion = std::function<float(const NodoExpresion&)>;
float gradoExpresion(const NodoExpresion& nodo, const GradoCondicion& grado, const Norma& y,
                     const Norma& o);

// False only where the expression's degree is 0 for sure: some condition it
// needs cannot hold. `cabe(entrada, conjunto)` says whether the set meets
// the input. Negations may hold anywhere.
bool puedeCumplirse(const NodoExpresion& nodo, const std::function<bool(int, int)>& cabe);

// Every condition, left to right.
void recorrerCondiciones(const NodoExpresion& nodo,
                         const std::function<void(const NodoExpresion&)>& visitar);
int cuentaNodos(const NodoExpresion& nodo);
int profundidad(const NodoExpresion& nodo);

// One condition of an AND-list, NOT on it or not.
struct LiteralExpresion {
    int entrada = 0;
    int conjunto = 0;
    float modificador = 1.0f;
    bool negada = false;
};
// Lists hold no cerco: a condition with one has no list form.
using ListaCondiciones = std::vector<LiteralExpresion>;
// The expression as an OR of AND-lists ((a OR b) AND c is a AND c OR b AND
// c), which is the same expression only under idempotent norms; empty with
// `porque` set where NOT falls on a group or the lists would pass `maximo`.
std::vector<ListaCondiciones> formaDisyuntiva(const NodoExpresion& nodo, std::size_t maximo,
                                              std::string& porque);

// Whether every input and set it names exists in `entradas`.
bool expresionValida(const NodoExpresion& nodo, const Universo& entradas);

// The expression as the rule editor and the description write it:
// "(speed is high OR load is NOT very low) AND temp is ok". Words for the
// usual hedges, "very(3)" and "low(0.25)" for other exponents, then
// "extremely" or "seldom".
struct PalabrasExpresion {
    const char* y = "AND";
    const char* o = "OR";
    const char* no = "NOT";
    const char* es = "is";
};
std::string textoExpresion(const NodoExpresion& nodo, const Universo& entradas,
                           const PalabrasExpresion& palabras = {});
// The hedge's words before the set's name ("very", "low(0.3)"); empty for 1.
std::string textoModificador(float modificador);
// "extremely" or "seldom"; empty for none.
const char* textoCerco(Cerco cerco);

// Reads what textoExpresion writes, in any case, names matched to the
// universe's (the longest that fits, so names may hold spaces). On failure
// `error` says why and `posicion` is the offset in `texto` where reading
// stopped.
struct LecturaExpresion {
    std::unique_ptr<NodoExpresion> expresion;
    std::string error;
    std::size_t posicion = 0;
};
LecturaExpresion leerExpresion(const std::string& texto, const Universo& entradas);

}  // namespace brumiax
