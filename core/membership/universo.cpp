/*
 * Keeps an ordered list of owned variables and hands inputs, lookups and a threshold flag down to
 * them. Variables given by a caller or built automatically all enter through the add and insert
 * methods, which put the universe's flag on them first, so the flag may be set before or after the
 * list is filled. Range clamping sits apart as a free function that only reads the variables.
 */
#include "membership/universo.h"

#include <algorithm>

namespace brumiax {

Universo::Universo(int n) { Variables.reserve(static_cast<std::size_t>(std::max(n, 0)) + 1); }

Universo::Universo(const Universo& otro) : SinUmbral(otro.SinUmbral) {
    Variables.reserve(otro.Variables.size());
    // Each variable is copied as a new object, so edits to one universe never reach the other. The
    // flag needs no second pass, as Variable's copy carries its own.
    for (const auto& v : otro.Variables) Variables.push_back(std::make_unique<Variable>(*v));
}

void Universo::adicionarVariable(std::unique_ptr<Variable> v) {
    if (!v) return;
    v->sinUmbral(SinUmbral);
    Variables.push_back(std::move(v));
}

void Universo::insertarVariable(std::unique_ptr<Variable> v, int posicion) {
    if (!v) return;
    v->sinUmbral(SinUmbral);
    // Keeps the iterator below within the list: with 3 variables, 9 becomes 3 (append) and -2
    // becomes 0.
    posicion = std::clamp(posicion, 0, numeroVariables());
    Variables.insert(Variables.begin() + posicion, std::move(v));
}

void Universo::eliminarVariable(int posicion) {
    if (posicion < 0 || posicion >= numeroVariables()) return;
    Variables.erase(Variables.begin() + posicion);
}

void Universo::sinUmbral(bool valor) {
    SinUmbral = valor;
    for (auto& v : Variables) v->sinUmbral(valor);
}

void Universo::entradaReal(const float* valores) {
    // No count is passed, so the array must hold at least numeroVariables() floats.
    for (int i = 0; i < numeroVariables(); ++i) difusor(i).entrada(valores[i]);
}

std::string Universo::nombreConjuntoEnVariable(int i, int c) const {
    const ConjuntoDifuso* s = variable(i).conjunto(c);
    return s ? s->nombre() : std::string();
}

std::string Universo::tipoConjuntoEnVariable(int i, int c) const {
    const ConjuntoDifuso* s = variable(i).conjunto(c);
    return s ? s->tipo() : std::string();
}

float Universo::minimoEnConjunto(int i, int c) const {
    const ConjuntoDifuso* s = variable(i).conjunto(c);
    return s ? s->minimo() : 0.0f;
}

float Universo::maximoEnConjunto(int i, int c) const {
    const ConjuntoDifuso* s = variable(i).conjunto(c);
    return s ? s->maximo() : 0.0f;
}

void Universo::autodefinirUniversoRecto(int nv, int ns) { autodefinirUniverso(nv, ns, false); }

void Universo::autodefinirUniversoCurvo(int nv, int ns) { autodefinirUniverso(nv, ns, true); }

void Universo::autodefinirUniverso(int nv, int ns, bool curvos) {
    limpiarListaVariables();
    for (int i = 0; i < nv; ++i) {
        auto difusor = std::make_unique<DifusorSinglenton>(0.0f, 0.01f);
        difusor->numeroPuntos(1);
        difusor->recalcularIntervalo();
        auto v = std::make_unique<Variable>(ns);
        v->nombreVariable("Variable" + std::to_string(i + 1));
        // The range must be set before the partition, which derives its points from it.
        v->rangoMinimo(-1.0f);
        v->rangoMaximo(1.0f);
        if (curvos)
            v->autodefinirConjuntosCurvos(ns);
        else
            v->autodefinirConjuntosRectos(ns);
        v->difusorEntrada(std::move(difusor));
        adicionarVariable(std::move(v));
    }
}

void acotarAlRango(const Universo& entradas, float* valores, std::size_t cuantos) {
    const auto n =
        std::min(cuantos, static_cast<std::size_t>(std::max(0, entradas.numeroVariables())));
    for (std::size_t i = 0; i < n; ++i) {
        const Variable& v = entradas.variable(static_cast<int>(i));
        // std::clamp needs its low bound first, so a reversed range is put in order: with 5 to -5,
        // an input of 7 becomes 5. A NaN input stays NaN.
        const float bajo = std::min(v.rangoMinimo(), v.rangoMaximo());
        const float alto = std::max(v.rangoMinimo(), v.rangoMaximo());
        valores[i] = std::clamp(valores[i], bajo, alto);
    }
}

}  // namespace brumiax
