#include "inference/regla.h"

#include <algorithm>

namespace brumiax {

Regla::Regla(int n, int m)
    : Antecedente(static_cast<std::size_t>(std::max(n, 0)), 0),
      Consecuente(static_cast<std::size_t>(std::max(m, 0)), 0),
      Modificadores(static_cast<std::size_t>(std::max(n, 0)), 1.0f),
      Negaciones(static_cast<std::size_t>(std::max(n, 0)), 0) {}

void Regla::condicion(const NodoExpresion& c) {
    const int n = numeroEntradas();
    // The parts of a list: conditions, or NOT on a condition.
    const bool y = c.tipo == NodoExpresion::Y;
    const bool o = c.tipo == NodoExpresion::O;
    std::vector<const NodoExpresion*> partes;
    if (y || o)
        for (const NodoExpresion& h : c.hijos) partes.push_back(&h);
    else
        partes.push_back(&c);
    std::vector<char> nombrada(static_cast<std::size_t>(std::max(n, 0)), 0);
    bool lista = true;
    for (const NodoExpresion* p : partes) {
        const NodoExpresion& base = p->tipo == NodoExpresion::No ? p->hijos[0] : *p;
        lista = lista && base.tipo == NodoExpresion::Condicion && base.entrada >= 0 &&
                base.entrada < n && !nombrada[static_cast<std::size_t>(base.entrada)]++;
    }
    // An AND list leaves no input out: a left-out input of the list form
    // still needs its set to meet the input, which the text does not say.
    if (lista && !o && static_cast<int>(partes.size()) != n) lista = false;
    if (!lista) {
        expresion(std::make_shared<NodoExpresion>(c));
        return;
    }
    Expresion.reset();
    for (int i = 0; i < n; ++i) {
        Antecedente[static_cast<std::size_t>(i)] = 0;
        Modificadores[static_cast<std::size_t>(i)] = 0.0f;
        Negaciones[static_cast<std::size_t>(i)] = 0;
    }
    for (const NodoExpresion* p : partes) {
        const bool negada = p->tipo == NodoExpresion::No;
        const NodoExpresion& base = negada ? p->hijos[0] : *p;
        const auto i = static_cast<std::size_t>(base.entrada);
        Antecedente[i] = base.conjunto;
        Modificadores[i] = base.modificador;
        Negaciones[i] = negada ? 1 : 0;
    }
    Disyuntiva = o;
    reglasModificadas();
}

}  // namespace brumiax
