/*
 * Turns a crisp input into a fuzzy set placed around it. Each fuzzifier owns a set in Forma and
 * remembers the offsets of its points: entrada moves the set to a new input using those offsets,
 * and ajustar reshapes the set and measures them again. The step dx depends on the width and the
 * number of points, so it is recomputed after construction and reshaping but not for each input.
 * argumentos reads the current geometry back in the order the factory takes it.
 */
#include "membership/difusor.h"

#include "membership/descriptor_difusor.h"

namespace brumiax {

namespace {

// The operation is done in double and rounded to float once, at the end.
float resta(float a, float b) { return static_cast<float>(static_cast<double>(a) - b); }
float suma(float a, float b) { return static_cast<float>(static_cast<double>(a) + b); }

}  // namespace

Difusor::Difusor(std::unique_ptr<ConjuntoDifuso> forma, float centro)
    : Forma(std::move(forma)), Centro(centro) {}

// The shape is cloned, so a copy owns its own set and moving one fuzzifier leaves the other in
// place. The clonar methods below depend on this through their copy constructors.
Difusor::Difusor(const Difusor& otro)
    : Forma(otro.Forma->clonar()),
      NumeroPuntos(otro.NumeroPuntos),
      dx(otro.dx),
      Centro(otro.Centro) {}

void Difusor::recalcularIntervalo() {
    // The support is split into NumeroPuntos + 1 equal parts: from 0 to 40 with 3 points, dx is
    // 10. The 1.0 also keeps the divisor above zero when there are no points.
    dx = static_cast<float>((static_cast<double>(maximo()) - minimo()) / (NumeroPuntos + 1.0));
}

// ---- singleton -----------------------------------------------------------------

DifusorSinglenton::DifusorSinglenton(float centro, float ancho)
    : Difusor(std::make_unique<ConjuntoSinglenton>("Singleton", centro, ancho), centro) {}

float DifusorSinglenton::delta() const {
    // The cast holds because the constructor creates Forma as a ConjuntoSinglenton.
    return static_cast<const ConjuntoSinglenton&>(*Forma).delta();
}

void DifusorSinglenton::entrada(float x) {
    // The half width is read before either bound moves, so both are placed from the same width.
    // With a delta of 2, an input of 5 gives bounds 4 and 6.
    const double mitad = static_cast<double>(delta()) * 0.5;
    Forma->minimo(static_cast<float>(x - mitad));
    Forma->maximo(static_cast<float>(x + mitad));
    Centro = x;
}

void DifusorSinglenton::ajustar(float a, float b) {
    // The shape's own rescaling already sets Pico and Delta from [a, b].
    Forma->ajustar(a, b);
    recalcularIntervalo();
}

std::unique_ptr<Difusor> DifusorSinglenton::clonar() const {
    return std::make_unique<DifusorSinglenton>(*this);
}

// ---- triangle and bell -------------------------------------------------------------

DifusorTresPuntos::DifusorTresPuntos(std::unique_ptr<ConjuntoDifuso> forma, float centro,
                                     float menos, float mas)
    : Difusor(std::move(forma), centro), Mas(mas), Menos(menos) {}

float DifusorTresPuntos::var2() const {
    // The buffer has room for the key points of the largest shape, because puntosClaves writes all
    // of them and not just the one wanted here.
    float puntos[kMaximoPuntosClaves];
    Forma->puntosClaves(puntos);
    return puntos[1];
}

// Every point is placed from x and a stored offset, not from its previous position, so rounding
// does not build up over many inputs.
void DifusorTresPuntos::entrada(float x) {
    Forma->minimo(resta(x, Menos));
    Forma->maximo(suma(x, Mas));
    Forma->nuevoPuntoClave(1, x);
    Centro = x;
}

void DifusorTresPuntos::ajustar(float a, float b) {
    Forma->ajustar(a, b);
    // The offsets are measured from the reshaped peak, not from Centro. If the set now runs from 0
    // to 10 with its peak at 4, Menos is 4 and Mas is 6, and an input of 20 then gives 16, 20 and
    // 26.
    const float pico = var2();
    Menos = resta(pico, minimo());
    Mas = resta(maximo(), pico);
    recalcularIntervalo();
}

DifusorTriangulo::DifusorTriangulo(float centro, float menos, float mas)
    : DifusorTresPuntos(std::make_unique<ConjuntoTriangulo>("Triangle", resta(centro, menos),
                                                            centro, suma(centro, mas)),
                        centro, menos, mas) {}

std::unique_ptr<Difusor> DifusorTriangulo::clonar() const {
    return std::make_unique<DifusorTriangulo>(*this);
}

DifusorCampana::DifusorCampana(float centro, float menos, float mas)
    : DifusorTresPuntos(std::make_unique<ConjuntoCampana>("Bell", resta(centro, menos), centro,
                                                          suma(centro, mas)),
                        centro, menos, mas) {}

std::unique_ptr<Difusor> DifusorCampana::clonar() const {
    return std::make_unique<DifusorCampana>(*this);
}

// ---- trapezoids --------------------------------------------------------------------

DifusorCuatroPuntos::DifusorCuatroPuntos(std::unique_ptr<ConjuntoDifuso> forma, float centro,
                                         float menos1, float menos2, float mas1, float mas2)
    : Difusor(std::move(forma), centro), Mas1(mas1), Mas2(mas2), Menos1(menos1), Menos2(menos2) {}

float DifusorCuatroPuntos::var2() const {
    float puntos[kMaximoPuntosClaves];
    Forma->puntosClaves(puntos);
    return puntos[1];
}

float DifusorCuatroPuntos::var3() const {
    float puntos[kMaximoPuntosClaves];
    Forma->puntosClaves(puntos);
    return puntos[2];
}

// Menos1 and Mas2 reach the outer ends, Menos2 and Mas1 the ends of the top. Offsets 4, 2, 1 and 3
// around an input of 10 give the points 6, 8, 11 and 13.
void DifusorCuatroPuntos::entrada(float x) {
    Forma->minimo(resta(x, Menos1));
    Forma->maximo(suma(x, Mas2));
    Forma->nuevoPuntoClave(1, resta(x, Menos2));
    Forma->nuevoPuntoClave(2, suma(x, Mas1));
    Centro = x;
}

void DifusorCuatroPuntos::ajustar(float a, float b) {
    Forma->ajustar(a, b);
    // Offsets are taken from Centro, which reshaping does not move, so the next
    // input keeps the trapezoid's position relative to it.
    Menos1 = resta(Centro, minimo());
    Menos2 = resta(Centro, var2());
    Mas1 = resta(var3(), Centro);
    Mas2 = resta(maximo(), Centro);
    recalcularIntervalo();
}

DifusorPi::DifusorPi(float centro, float menos1, float menos2, float mas1, float mas2)
    : DifusorCuatroPuntos(
          std::make_unique<ConjuntoPi>("Pi - Type", resta(centro, menos1), resta(centro, menos2),
                                       suma(centro, mas1), suma(centro, mas2)),
          centro, menos1, menos2, mas1, mas2) {}

std::unique_ptr<Difusor> DifusorPi::clonar() const { return std::make_unique<DifusorPi>(*this); }

DifusorPiCampana::DifusorPiCampana(float centro, float menos1, float menos2, float mas1, float mas2)
    : DifusorCuatroPuntos(std::make_unique<ConjuntoPiCampana>(
                              "Pi-Bell", resta(centro, menos1), resta(centro, menos2),
                              suma(centro, mas1), suma(centro, mas2)),
                          centro, menos1, menos2, mas1, mas2) {}

std::unique_ptr<Difusor> DifusorPiCampana::clonar() const {
    return std::make_unique<DifusorPiCampana>(*this);
}

// ---- factory -----------------------------------------------------------------------

bool esIdentificadorDifusor(int id) { return numeroArgumentosDifusor(id) > 0; }

// The 0 for an unknown identifier is what esIdentificadorDifusor tests, so every fuzzifier
// descriptor must take at least one argument.
int numeroArgumentosDifusor(int id) {
    const DescriptorDifusor* d = descriptorDifusor(id);
    return d ? d->numeroArgumentos : 0;
}

// The array must hold as many floats as numeroArgumentosDifusor reports; its length is not known
// here.
std::unique_ptr<Difusor> crearDifusor(int id, const float* a) {
    const DescriptorDifusor* descriptor = descriptorDifusor(id);
    if (!descriptor) return nullptr;
    std::unique_ptr<Difusor> d = descriptor->crear(a);
    // The constructors do not compute dx, so it is set here, once the shape has its bounds.
    d->recalcularIntervalo();
    return d;
}

void argumentosDifusor(const Difusor& d, float* a) { d.argumentos(a); }

void DifusorSinglenton::argumentos(float* a) const {
    a[0] = Centro;
    // This is the full width, as the constructor takes it.
    a[1] = resta(maximo(), minimo());
}

void DifusorTresPuntos::argumentos(float* a) const {
    const float c = Centro;
    a[0] = c;
    // The offsets come from the shape's current bounds and Centro, not from Menos and Mas.
    a[1] = resta(c, minimo());
    a[2] = resta(maximo(), c);
}

// Points 6, 8, 11 and 13 around a centre of 10 are written as 10, 4, 2, 1, 3, the order in which
// crearCinco reads them.
void DifusorCuatroPuntos::argumentos(float* a) const {
    const float c = Centro;
    a[0] = c;
    a[1] = resta(c, minimo());
    a[2] = resta(c, var2());
    a[3] = resta(var3(), c);
    a[4] = resta(maximo(), c);
}

}  // namespace brumiax
