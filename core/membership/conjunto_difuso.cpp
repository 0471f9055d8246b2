/*
 * Computes the degree of a value in each piecewise fuzzy set, and reads, moves and rescales the
 * breakpoints that define those sets. A degree is found by offering the pieces from left to right
 * to a Pasos object, where the last match wins, then restoring the peak if needed and applying the
 * set's threshold. Breakpoints are stored in single precision and widened to double for the
 * arithmetic. Within a shape, the reading and writing of key points must agree on the index order.
 * The functions here that move breakpoints call renovarSello as well, and a new one should do the
 * same.
 */
#include "membership/conjunto_difuso.h"

#include "membership/descriptor_forma.h"

#include <optional>

namespace brumiax {

namespace {

// Each shape is a list of pieces tried in order; a later matching piece
// overwrites an earlier one, and the result is floored at 0.0001 unless the
// set keeps its small degrees.
class Pasos {
public:
    Pasos(double x, double umbral) : x_(x), umbral_(umbral) {}
    // The value is worked out by the caller even when the condition fails. A slope of zero width
    // therefore divides by zero, but its interval is empty, so the infinity or NaN is never
    // stored.
    void si(bool condicion, double valor) {
        if (condicion) r_ = valor;
    }
    // The threshold is compared with the degree already narrowed to float, the value the caller
    // receives. If no piece matched, as for a NaN input, the degree is 0.
    float resultado() const {
        float r = r_ ? static_cast<float>(*r_) : 0.0f;
        return r < umbral_ ? 0.0f : r;
    }
    double x() const { return x_; }
    // A peak that is also an end of the support (a triangle [4 6 6], a
    // trapezoid whose plateau reaches its end, a set of zero width) falls
    // under the end's "0 from here on" piece; the peak keeps its full degree.
    // Everywhere else the earlier pieces already give 1 there.
    void pico(bool enPico) {
        if (enPico) r_ = 1.0;
    }

    // Quadratic half-curves between breakpoints a < b; t is rounded to single
    // precision before it is squared.
    void subida(double a, double b) {
        // From 0 to 10 the curve gives 0.125 at 2.5, 0.5 at the midpoint and 0.875 at 7.5. The
        // midpoint belongs to the second half only, and b itself to neither, so the caller needs
        // another piece that covers b.
        const double m = (b + a) * 0.5;
        if (m > x_ && x_ >= a) r_ = 2.0 * cuadrado(t(x_ - a, b - a));
        if (x_ < b && m <= x_) r_ = 1.0 - 2.0 * cuadrado(t(x_ - b, b - a));
    }
    void bajada(double a, double b) {
        // The mirror of subida: from 0 to 10 it gives 0.875 at 2.5 and 0.125 at 7.5. It includes
        // a, where it gives 1, but not b.
        const double m = (b + a) * 0.5;
        if (m > x_ && x_ >= a) r_ = 1.0 - 2.0 * cuadrado(t(x_ - a, b - a));
        if (x_ < b && m <= x_) r_ = 2.0 * cuadrado(t(x_ - b, b - a));
    }

private:
    static double t(double numerador, double denominador) {
        return static_cast<float>(numerador / denominador);
    }
    static double cuadrado(double v) { return v * v; }

    double x_;
    double umbral_;
    std::optional<double> r_;
};

// Linear map of p from [min0, max0] onto [a, b]. A frame of zero width has no
// proportions to keep, so the point is put at `fraccion` of the new frame.
float mapear(float p, float min0, float max0, float a, float b, double fraccion) {
    // The point 3 of [0, 10] moves to 3 * 20 / 10 + 20 = 26 on [20, 40]. If the old frame has no
    // width, a fraction of 0.5 puts it at 30 instead of dividing by zero.
    const double ancho0 = static_cast<double>(max0) - min0;
    if (ancho0 == 0.0) return static_cast<float>(a + fraccion * (static_cast<double>(b) - a));
    return static_cast<float>(
        ((static_cast<double>(p) - min0) * (static_cast<double>(b) - a)) / ancho0 + a);
}

// A classic shape's from its descriptor; a shape defined by parameters sets its own.
int puntosClavesDeForma(int identificador) {
    // Two is the fallback both for an unknown identifier and for a descriptor that gives no count.
    const DescriptorForma* d = descriptorForma(identificador);
    return d && d->numeroPuntosClaves > 0 ? d->numeroPuntosClaves : 2;
}

// Adding in double keeps the sum of two large floats from overflowing before it is halved.
float media(float a, float b) { return static_cast<float>((static_cast<double>(a) + b) * 0.5); }

}  // namespace

ConjuntoDifuso::ConjuntoDifuso(const std::string& nombre, int identificador, float minimo,
                               float maximo)
    : Nombre(nombre),
      Tipo(tipoConjunto(identificador)),
      Minimo(minimo),
      Maximo(maximo),
      NumeroPuntosClaves(puntosClavesDeForma(identificador)),
      Identificador(identificador) {}

std::vector<float> ConjuntoDifuso::listaPuntosClaves() const {
    // puntosClaves writes through a bare pointer and cannot check the room it has, so the buffer
    // gets at least the maximum size and is cut to the set's own count afterwards.
    std::vector<float> puntos(static_cast<std::size_t>(
        NumeroPuntosClaves > kMaximoPuntosClaves ? NumeroPuntosClaves : kMaximoPuntosClaves));
    puntosClaves(puntos.data());
    puntos.resize(static_cast<std::size_t>(NumeroPuntosClaves));
    return puntos;
}

// ---- shapes with one interior breakpoint ----------------------------------

ConjuntoUnCorte::ConjuntoUnCorte(const std::string& nombre, int identificador, float minimo,
                                 float primerCorte, float maximo)
    : ConjuntoDifuso(nombre, identificador, minimo, maximo), PrimerCorte(primerCorte) {}

void ConjuntoUnCorte::ajustar(float a, float b) {
    renovarSello();
    // The cut must be mapped before the ends are overwritten, because its proportion is measured
    // in the old frame: [0 2 10] fitted to [0, 5] moves the cut to 1.
    PrimerCorte = mapear(PrimerCorte, Minimo, Maximo, a, b, 0.5);
    Minimo = a;
    Maximo = b;
}

ConjuntoL::ConjuntoL(const std::string& nombre, float minimo, float primerCorte, float maximo)
    : ConjuntoUnCorte(nombre, kConjuntoL, minimo, primerCorte, maximo) {}

// Minimo is no key point here: the degree is 1 on both sides of it. It still counts for the centre
// of the plateau and for rescaling.
void ConjuntoL::puntosClaves(float* p) const {
    p[0] = PrimerCorte;
    p[1] = Maximo;
}

// Other indices change no breakpoint, and the order of the points is not checked, so the caller
// must keep PrimerCorte at or below Maximo.
void ConjuntoL::nuevoPuntoClave(int i, float v) {
    renovarSello();
    if (i == 0) PrimerCorte = v;
    if (i == 1) Maximo = v;
}

// Full degree up to PrimerCorte, then a straight fall to 0 at Maximo. With the cut at 4 and the
// end at 8, x = 5 gives 3 / 4 = 0.75.
float ConjuntoL::pertenencia(float xf) const {
    Pasos s(xf, umbral());
    const double x = xf, mn = Minimo, pc = PrimerCorte, mx = Maximo;
    s.si(x < mn, 1.0);
    s.si(x < pc && x >= mn, 1.0);
    s.si(x < mx && x >= pc, (mx - x) / (mx - pc));
    s.si(x >= mx, 0.0);
    s.pico(x == pc);
    return s.resultado();
}

// The middle of the stretch with degree 1, not of the whole support.
float ConjuntoL::centroAltura() const { return media(Minimo, PrimerCorte); }

std::unique_ptr<ConjuntoDifuso> ConjuntoL::clonar() const {
    return std::make_unique<ConjuntoL>(*this);
}

ConjuntoTriangulo::ConjuntoTriangulo(const std::string& nombre, float minimo, float primerCorte,
                                     float maximo)
    : ConjuntoUnCorte(nombre, kConjuntoTriangulo, minimo, primerCorte, maximo) {}

// Lets a derived shape keep the three breakpoints under its own identifier.
ConjuntoTriangulo::ConjuntoTriangulo(const std::string& nombre, int identificador, float minimo,
                                     float primerCorte, float maximo)
    : ConjuntoUnCorte(nombre, identificador, minimo, primerCorte, maximo) {}

void ConjuntoTriangulo::puntosClaves(float* p) const {
    p[0] = Minimo;
    p[1] = PrimerCorte;
    p[2] = Maximo;
}

void ConjuntoTriangulo::nuevoPuntoClave(int i, float v) {
    renovarSello();
    if (i == 0) Minimo = v;
    if (i == 1) PrimerCorte = v;
    if (i == 2) Maximo = v;
}

// For [0 4 10], x = 1 gives 1 / 4 = 0.25 on the rise and x = 7 gives 3 / 6 = 0.5 on the fall. The
// peak itself belongs to the falling piece, which starts there at 1.
float ConjuntoTriangulo::pertenencia(float xf) const {
    Pasos s(xf, umbral());
    const double x = xf, mn = Minimo, pc = PrimerCorte, mx = Maximo;
    s.si(x < mn, 0.0);
    s.si(x < pc && x >= mn, static_cast<float>((x - mn) / (pc - mn)));
    s.si(x < mx && x >= pc, static_cast<float>((mx - x) / (mx - pc)));
    s.si(x >= mx, 0.0);
    s.pico(x == pc);
    return s.resultado();
}

float ConjuntoTriangulo::centroAltura() const { return PrimerCorte; }

std::unique_ptr<ConjuntoDifuso> ConjuntoTriangulo::clonar() const {
    return std::make_unique<ConjuntoTriangulo>(*this);
}

ConjuntoGamma::ConjuntoGamma(const std::string& nombre, float minimo, float primerCorte,
                             float maximo)
    : ConjuntoUnCorte(nombre, kConjuntoGamma, minimo, primerCorte, maximo) {}

void ConjuntoGamma::puntosClaves(float* p) const {
    p[0] = Minimo;
    p[1] = PrimerCorte;
}

void ConjuntoGamma::nuevoPuntoClave(int i, float v) {
    renovarSello();
    if (i == 0) Minimo = v;
    if (i == 1) PrimerCorte = v;
}

// The mirror of ConjuntoL. It needs no call to pico, because the pieces from PrimerCorte on give 1
// and no later piece lowers them, even when the rise has zero width.
float ConjuntoGamma::pertenencia(float xf) const {
    Pasos s(xf, umbral());
    const double x = xf, mn = Minimo, pc = PrimerCorte, mx = Maximo;
    s.si(x < mn, 0.0);
    s.si(x < pc && x >= mn, (x - mn) / (pc - mn));
    s.si(x < mx && x >= pc, 1.0);
    s.si(x >= mx, 1.0);
    return s.resultado();
}

float ConjuntoGamma::centroAltura() const { return media(PrimerCorte, Maximo); }

std::unique_ptr<ConjuntoDifuso> ConjuntoGamma::clonar() const {
    return std::make_unique<ConjuntoGamma>(*this);
}

ConjuntoZ::ConjuntoZ(const std::string& nombre, float minimo, float primerCorte, float maximo)
    : ConjuntoUnCorte(nombre, kConjuntoZ, minimo, primerCorte, maximo) {}

void ConjuntoZ::puntosClaves(float* p) const {
    p[0] = PrimerCorte;
    p[1] = Maximo;
}

void ConjuntoZ::nuevoPuntoClave(int i, float v) {
    renovarSello();
    if (i == 0) PrimerCorte = v;
    if (i == 1) Maximo = v;
}

// Has the breakpoints of ConjuntoL but falls along two quadratic halves. When both breakpoints
// coincide the curve is empty, the last piece gives 0 at that point and pico brings it back to 1.
float ConjuntoZ::pertenencia(float xf) const {
    Pasos s(xf, umbral());
    const double x = xf;
    s.si(x < Minimo, 1.0);
    s.si(x < PrimerCorte, 1.0);
    s.bajada(PrimerCorte, Maximo);
    s.si(x >= Maximo, 0.0);
    s.pico(x == PrimerCorte);
    return s.resultado();
}

float ConjuntoZ::centroAltura() const { return media(Minimo, PrimerCorte); }

std::unique_ptr<ConjuntoDifuso> ConjuntoZ::clonar() const {
    return std::make_unique<ConjuntoZ>(*this);
}

ConjuntoCampana::ConjuntoCampana(const std::string& nombre, float minimo, float primerCorte,
                                 float maximo)
    : ConjuntoTriangulo(nombre, kConjuntoCampana, minimo, primerCorte, maximo) {}

// Differs from the triangle only in its curved sides; key points, rescaling and centre are
// inherited. At the cut subida no longer applies and bajada starts at 1.
float ConjuntoCampana::pertenencia(float xf) const {
    Pasos s(xf, umbral());
    const double x = xf;
    s.si(x < Minimo, 0.0);
    s.subida(Minimo, PrimerCorte);
    s.bajada(PrimerCorte, Maximo);
    s.si(x >= Maximo, 0.0);
    s.pico(x == PrimerCorte);
    return s.resultado();
}

// Needed although the base class has one: the inherited version would return a plain triangle, and
// the copy would lose its curved sides.
std::unique_ptr<ConjuntoDifuso> ConjuntoCampana::clonar() const {
    return std::make_unique<ConjuntoCampana>(*this);
}

ConjuntoS::ConjuntoS(const std::string& nombre, float minimo, float primerCorte, float maximo)
    : ConjuntoUnCorte(nombre, kConjuntoS, minimo, primerCorte, maximo) {}

void ConjuntoS::puntosClaves(float* p) const {
    p[0] = Minimo;
    p[1] = PrimerCorte;
}

void ConjuntoS::nuevoPuntoClave(int i, float v) {
    renovarSello();
    if (i == 0) Minimo = v;
    if (i == 1) PrimerCorte = v;
}

// subida stops just short of PrimerCorte and the last piece takes over exactly there, so the peak
// needs no separate step.
float ConjuntoS::pertenencia(float xf) const {
    Pasos s(xf, umbral());
    const double x = xf;
    s.si(x < Minimo, 0.0);
    s.subida(Minimo, PrimerCorte);
    s.si(x >= PrimerCorte, 1.0);
    return s.resultado();
}

float ConjuntoS::centroAltura() const { return media(PrimerCorte, Maximo); }

std::unique_ptr<ConjuntoDifuso> ConjuntoS::clonar() const {
    return std::make_unique<ConjuntoS>(*this);
}

// ---- shapes with a plateau ------------------------------------------------

ConjuntoDosCortes::ConjuntoDosCortes(const std::string& nombre, int identificador, float minimo,
                                     float primerCorte, float segundoCorte, float maximo)
    : ConjuntoDifuso(nombre, identificador, minimo, maximo),
      PrimerCorte(primerCorte),
      SegundoCorte(segundoCorte) {}

void ConjuntoDosCortes::puntosClaves(float* p) const {
    p[0] = Minimo;
    p[1] = PrimerCorte;
    p[2] = SegundoCorte;
    p[3] = Maximo;
}

void ConjuntoDosCortes::nuevoPuntoClave(int i, float v) {
    renovarSello();
    if (i == 0) Minimo = v;
    if (i == 1) PrimerCorte = v;
    if (i == 2) SegundoCorte = v;
    if (i == 3) Maximo = v;
}

void ConjuntoDosCortes::ajustar(float a, float b) {
    renovarSello();
    // Both cuts are mapped while Minimo and Maximo still describe the old frame. A set shrunk to
    // one point regains a plateau in the middle third: fitted to [0, 9] it becomes [0 3 6 9].
    const float primero = mapear(PrimerCorte, Minimo, Maximo, a, b, 1.0 / 3.0);
    const float segundo = mapear(SegundoCorte, Minimo, Maximo, a, b, 2.0 / 3.0);
    PrimerCorte = primero;
    SegundoCorte = segundo;
    Minimo = a;
    Maximo = b;
}

float ConjuntoDosCortes::centroAltura() const { return media(PrimerCorte, SegundoCorte); }

ConjuntoPi::ConjuntoPi(const std::string& nombre, float minimo, float primerCorte,
                       float segundoCorte, float maximo)
    : ConjuntoDosCortes(nombre, kConjuntoPi, minimo, primerCorte, segundoCorte, maximo) {}

// For [0 2 6 10], x = 1 gives 0.5, anything from 2 to 6 gives 1, and x = 8 gives 2 / 4 = 0.5.
float ConjuntoPi::pertenencia(float xf) const {
    Pasos s(xf, umbral());
    const double x = xf, mn = Minimo, pc = PrimerCorte, sc = SegundoCorte, mx = Maximo;
    s.si(x < mn, 0.0);
    s.si(x < pc && x >= mn, static_cast<float>((x - mn) / (pc - mn)));
    s.si(x < sc && x >= pc, 1.0);
    s.si(x < mx && x >= sc, static_cast<float>((mx - x) / (mx - sc)));
    s.si(x >= mx, 0.0);
    // Includes both ends of the plateau: with SegundoCorte equal to Maximo, the piece before it
    // has just set that point to 0.
    s.pico(x >= pc && x <= sc);
    return s.resultado();
}

std::unique_ptr<ConjuntoDifuso> ConjuntoPi::clonar() const {
    return std::make_unique<ConjuntoPi>(*this);
}

ConjuntoPiCampana::ConjuntoPiCampana(const std::string& nombre, float minimo, float primerCorte,
                                     float segundoCorte, float maximo)
    : ConjuntoDosCortes(nombre, kConjuntoPiCampana, minimo, primerCorte, segundoCorte, maximo) {}

// The trapezoid with quadratic sides. If the two cuts coincide the plateau piece is empty and the
// degrees are those of the bell.
float ConjuntoPiCampana::pertenencia(float xf) const {
    Pasos s(xf, umbral());
    const double x = xf;
    s.si(x < Minimo, 0.0);
    s.subida(Minimo, PrimerCorte);
    s.si(x < SegundoCorte && x >= PrimerCorte, 1.0);
    s.bajada(SegundoCorte, Maximo);
    s.si(x >= Maximo, 0.0);
    s.pico(x >= PrimerCorte && x <= SegundoCorte);
    return s.resultado();
}

std::unique_ptr<ConjuntoDifuso> ConjuntoPiCampana::clonar() const {
    return std::make_unique<ConjuntoPiCampana>(*this);
}

// ---- singleton --------------------------------------------------------------

ConjuntoSinglenton::ConjuntoSinglenton(const std::string& nombre, float pico, float delta)
    : ConjuntoDifuso(nombre, kConjuntoSinglenton,
                     static_cast<float>(pico - static_cast<double>(delta) * 0.5),
                     static_cast<float>(static_cast<double>(delta) * 0.5 + pico)),
      Delta(delta),
      Pico(pico) {}

void ConjuntoSinglenton::puntosClaves(float* p) const {
    p[0] = Minimo;
    p[1] = Maximo;
}

void ConjuntoSinglenton::nuevoPuntoClave(int i, float v) {
    renovarSello();
    if (i == 0) Minimo = v;
    if (i == 1) Maximo = v;
}

// Depends on the two ends alone and takes the left one but not the right: a peak of 5 with a delta
// of 2 gives 1 from 4 up to, but not including, 6.
float ConjuntoSinglenton::pertenencia(float xf) const {
    Pasos s(xf, umbral());
    const double x = xf;
    s.si(x < Minimo, 0.0);
    s.si(x < Maximo && x >= Minimo, 1.0);
    s.si(x >= Maximo, 0.0);
    // With a delta of 0 the half-open interval is empty and its only point would get 0; this gives
    // that exact value full degree.
    s.pico(x == Minimo && Minimo == Maximo);
    return s.resultado();
}

// Peak and width are derived again from the new ends, so no proportion of the old frame is kept:
// [2, 8] gives a peak of 5 and a delta of 6.
void ConjuntoSinglenton::ajustar(float a, float b) {
    renovarSello();
    Minimo = a;
    Maximo = b;
    Pico = media(a, b);
    Delta = static_cast<float>(static_cast<double>(b) - a);
}

float ConjuntoSinglenton::centroAltura() const { return Pico; }

std::unique_ptr<ConjuntoDifuso> ConjuntoSinglenton::clonar() const {
    return std::make_unique<ConjuntoSinglenton>(*this);
}

}  // namespace brumiax
