/*
 * Holds the owned sets and the fuzzifier of one variable, looks up degrees by set position, and
 * can build its sets from the range. Sets, whether supplied or generated, come in through the add
 * and insert methods, which give them the variable's threshold flag. The automatic partition reads
 * the range as it stands at the call, so a later range change leaves the sets and the grid as they
 * were.
 */
#include "membership/variable.h"

#include <algorithm>
#include <string>

namespace brumiax {

Variable::Variable(int n) : DifusorEntrada(std::make_unique<DifusorTriangulo>(0.0f, 0.1f, 0.1f)) {
    // A negative n is raised to 0 before the cast, which would otherwise turn it into a huge size.
    Conjuntos.reserve(static_cast<std::size_t>(std::max(n, 0)) + 1);
    DifusorEntrada->recalcularIntervalo();
}

Variable::Variable(const Variable& otra)
    : DifusorEntrada(otra.DifusorEntrada->clonar()),
      RangoMinimo(otra.RangoMinimo),
      RangoMaximo(otra.RangoMaximo),
      NumeroIntervalos(otra.NumeroIntervalos),
      Intervalo(otra.Intervalo),
      NombreVariable(otra.NombreVariable),
      SinConclusion(otra.SinConclusion),
      SinUmbral(otra.SinUmbral) {
    Conjuntos.reserve(otra.Conjuntos.size());
    for (const auto& c : otra.Conjuntos) Conjuntos.push_back(c->clonar());
}

ConjuntoDifuso* Variable::conjunto(int posicion) {
    if (Conjuntos.empty()) return nullptr;
    if (posicion < 0 || posicion >= numeroConjuntos()) posicion = 0;
    return Conjuntos[static_cast<std::size_t>(posicion)].get();
}

const ConjuntoDifuso* Variable::conjunto(int posicion) const {
    // The non-const overload changes nothing, so casting here keeps the fallback rule for
    // positions in one place.
    return const_cast<Variable*>(this)->conjunto(posicion);
}

void Variable::adicionarConjuntos(std::unique_ptr<ConjuntoDifuso> c) {
    if (!c) return;
    c->sinUmbral(SinUmbral);
    Conjuntos.push_back(std::move(c));
}

void Variable::insertarConjuntos(std::unique_ptr<ConjuntoDifuso> c, int posicion) {
    if (!c) return;
    c->sinUmbral(SinUmbral);
    posicion = std::clamp(posicion, 0, numeroConjuntos());
    Conjuntos.insert(Conjuntos.begin() + posicion, std::move(c));
}

void Variable::eliminarConjuntos(int posicion) {
    if (posicion < 0 || posicion >= numeroConjuntos()) return;
    Conjuntos.erase(Conjuntos.begin() + posicion);
}

float Variable::pertenencia(const ConjuntoDifuso& c, float x) const { return c.pertenencia(x); }

float Variable::pertenencia(int posicion, float x) const {
    const ConjuntoDifuso* c = conjunto(posicion);
    return c ? c->pertenencia(x) : 0.0f;
}

void Variable::sinUmbral(bool valor) {
    SinUmbral = valor;
    for (auto& c : Conjuntos) c->sinUmbral(valor);
}

void Variable::difusorEntrada(std::unique_ptr<Difusor> difusor) {
    // A null is ignored and the old fuzzifier stays, because difusorEntrada() dereferences the
    // pointer without a check.
    if (difusor) DifusorEntrada = std::move(difusor);
}

void Variable::autodefinirConjuntosRectos(int n) { autodefinirConjuntos(n, false); }

void Variable::autodefinirConjuntosCurvos(int n) { autodefinirConjuntos(n, true); }

void Variable::autodefinirConjuntos(int n, bool curvos) {
    // Fewer than one set makes no partition (-1 would divide by zero, lower
    // counts give a negative step); such counts are taken as 1, which the
    // partition already turns into its two-set form.
    if (n < 0) n = 1;
    limpiarListaConjuntos();
    const double r0 = RangoMinimo, r1 = RangoMaximo;
    const int c = n + 1;
    // For n = 3 on [-1, 1], c is 4 and paso 0.5, and the grid gets 20 intervals of 0.1. The sets
    // get the points (-1, -0.5, 0), (-0.5, 0, 0.5) and (0, 0.5, 1), each one step on from the
    // last.
    const double paso = (r1 - r0) / c;
    NumeroIntervalos = 5 * c;
    Intervalo = static_cast<float>((r1 - r0) / (5 * c));

    auto punto = [](double v) { return static_cast<float>(v); };
    const float primero[3] = {punto(r0), punto(r0 + paso), punto(r0 + 2 * paso)};
    adicionarConjuntos(crearConjunto(curvos ? kConjuntoZ : kConjuntoL, "Label 1", primero));
    int i = 1;
    // Builds only the n - 2 inner sets. With n = 1 or 2 it doesn't run, and i stays 1, so the
    // closing set is "Label 2".
    for (; i < n - 1; ++i) {
        const float medio[3] = {punto(i * paso + r0), punto((i + 1) * paso + r0),
                                punto((i + 2) * paso + r0)};
        adicionarConjuntos(crearConjunto(curvos ? kConjuntoCampana : kConjuntoTriangulo,
                                         "Label " + std::to_string(i + 1), medio));
    }
    // Counted back from r1, so the last point is exactly the range's end, free of rounding from
    // multiplied steps.
    const float ultimo[3] = {punto(r1 - 2 * paso), punto(r1 - paso), punto(r1)};
    adicionarConjuntos(crearConjunto(curvos ? kConjuntoS : kConjuntoGamma,
                                     "Label " + std::to_string(i + 1), ultimo));
}

}  // namespace brumiax
