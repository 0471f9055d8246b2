// The nine classic shapes: L, Triangle, Pi, Gamma, Z, Bell, Pi-Bell, S and
// Singleton, defined by their breakpoints.

#include "membership/descriptor_forma.h"

#include "codegen/formato_codigo.h"
#include "interop/intercambio.h"
#include "membership/conjunto_difuso.h"
#include "membership/derivadas_formas.h"

#include <algorithm>

namespace brumiax {

using codegen::escribirLinea;
using codegen::lineasFijas;

namespace {

// ---- exported C: the line forms that every set fragment is made of --------------

class LineasConjunto {
public:
    // The conditions written here are separate ifs with no else between them, so the last one that
    // holds decides ux. Each must be followed by exactly one statement, which is why every
    // condition call is paired with a value call.
    void si(double v) { escribirLinea(t, "                        if(x<(%f))", v); }
    // The upper limit comes first and is excluded, the lower one is included. Neighbouring pieces
    // thus share a breakpoint without both claiming it, and a piece whose two limits coincide
    // never applies.
    void siEntre(double hasta, double desde) {
        escribirLinea(t, "                        if(x<(%f)&&x>=(%f))", hasta, desde);
    }
    void siDesde(double v) { escribirLinea(t, "                        if(x>=(%f))", v); }
    void cero() { lineasFijas(t, {"                            ux=0;"}); }
    void uno() { lineasFijas(t, {"                            ux=1;"}); }
    // The divisor is b - c, not b - a, so the caller chooses the zero point and the width
    // separately. A rising edge from 2 to 6 is sube(2, 6, 2), and x = 3 gives 1/4.
    void sube(double a, double b, double c) {
        escribirLinea(t, "                            ux=(x-(%f))/((%f)-(%f));", a, b, c);
    }
    // Here a is the abscissa where the degree reaches 0: baja(10, 10, 4) at x = 7 gives 3/6 = 0.5.
    void baja(double a, double b, double c) {
        escribirLinea(t, "                            ux=((%f)-x)/((%f)-(%f));", a, b, c);
    }
    // A quadratic half-curve: the linear fraction, then 2u^2 or 1-2u^2.
    void curva(double a, double b, double c, bool cuadrado) {
        // The braces are needed because the piece takes two statements; without them the second
        // one would run whatever the condition said. The fraction may be negative when a is the
        // far breakpoint, which does no harm since it is squared.
        lineasFijas(t, {"                            {"});
        escribirLinea(t, "                                ux=(x-(%f))/((%f)-(%f));", a, b, c);
        lineasFijas(t, {cuadrado ? "                                ux=2*ux*ux;"
                                 : "                                ux=1-2*ux*ux;",
                        "                            }"});
    }
    // The peak where it is also the end of the support: the last piece put
    // 0 there, and the set keeps its full degree at its peak. Written only
    // for such sets, so that every other set's code stays as it was.
    void pico(bool alFinal, double desde, double hasta) {
        // Must be written after the piece that sets 0 from the maximum upwards, since it works by
        // overriding that value.
        if (!alFinal) return;
        if (desde == hasta)
            escribirLinea(t, "                        if(x==(%f))", desde);
        else
            escribirLinea(t, "                        if(x>=(%f)&&x<=(%f))", desde, hasta);
        uno();
    }
    // Ends the fragment: the cut has to see the final ux, and the text is moved out, so the object
    // is spent afterwards.
    std::string cortar() {
        lineasFijas(t,
                    {"                        if(ux<0.0001)", "                            ux=0;"});
        return std::move(t);
    }

private:
    std::string t;
};

// Widening before the sum keeps two large floats from overflowing and avoids rounding the sum to
// float precision.
double medio(float a, float b) { return (static_cast<double>(a) + b) * 0.5; }

// The breakpoints of a shape with one interior breakpoint: m < a < M.
struct UnCorte {
    // The cast is unchecked, so c has to be a ConjuntoUnCorte. The table at the end keeps to this
    // by pairing the functions that use UnCorte with shapes of that kind.
    explicit UnCorte(const ConjuntoDifuso& c)
        : s(static_cast<const ConjuntoUnCorte&>(c)),
          m(s.minimo()),
          a(s.primerCorte()),
          M(s.maximo()) {}
    // Declared before the numbers because members are initialised in declaration order and m, a
    // and M are read through s. It is a reference, so the set must outlive this object.
    const ConjuntoUnCorte& s;
    const double m, a, M;
};

struct DosCortes {
    // Same unchecked cast as in UnCorte, here for shapes with a plateau between two interior
    // breakpoints.
    explicit DosCortes(const ConjuntoDifuso& c)
        : s(static_cast<const ConjuntoDosCortes&>(c)),
          m(s.minimo()),
          a(s.primerCorte()),
          b(s.segundoCorte()),
          M(s.maximo()) {}
    const ConjuntoDosCortes& s;
    const double m, a, b, M;
};

std::string codigoL(const ConjuntoDifuso& c) {
    // The degree is 1 both left of the frame and up to a, then falls to 0 at M. With m = 0, a = 4,
    // M = 10, x = 7 gives (10-7)/(10-4) = 0.5. If a equals M the falling piece is empty, so its
    // zero divisor is never evaluated.
    const UnCorte k(c);
    LineasConjunto l;
    l.si(k.m), l.uno(), l.siEntre(k.a, k.m), l.uno(), l.siEntre(k.M, k.a), l.baja(k.M, k.M, k.a);
    l.siDesde(k.M), l.cero(), l.pico(k.a >= k.M, k.a, k.a);
    return l.cortar();
}

std::string codigoTriangulo(const ConjuntoDifuso& c) {
    // With m = 0, a = 5, M = 10, both x = 2 and x = 8 give 0.4. For a right triangle with a = M =
    // 10, x = 10 first gets 0 from the last piece and then 1 from pico.
    const UnCorte k(c);
    LineasConjunto l;
    l.si(k.m), l.cero(), l.siEntre(k.a, k.m), l.sube(k.m, k.a, k.m), l.siEntre(k.M, k.a);
    l.baja(k.M, k.M, k.a), l.siDesde(k.M), l.cero(), l.pico(k.a >= k.M, k.a, k.a);
    return l.cortar();
}

std::string codigoGamma(const ConjuntoDifuso& c) {
    // M takes no part: the degree stays 1 from a onwards, even beyond the frame. No closing piece
    // sets 0 there, so pico is not needed either.
    const UnCorte k(c);
    LineasConjunto l;
    l.si(k.m), l.cero(), l.siEntre(k.a, k.m), l.sube(k.m, k.a, k.m), l.siDesde(k.a), l.uno();
    return l.cortar();
}

std::string codigoS(const ConjuntoDifuso& c) {
    const UnCorte k(c);
    // The two half-curves join at h1 with degree 0.5. With m = 0 and a = 10, x = 2 gives 2*0.2*0.2
    // = 0.08, while x = 8 gives a fraction of -0.2 measured from a, hence 1-0.08 = 0.92.
    const double h1 = medio(k.s.primerCorte(), k.s.minimo());
    LineasConjunto l;
    l.si(k.m), l.cero(), l.siEntre(h1, k.m), l.curva(k.m, k.a, k.m, true);
    l.siEntre(k.a, h1), l.curva(k.a, k.a, k.m, false), l.siDesde(k.a), l.uno();
    return l.cortar();
}

std::string codigoZ(const ConjuntoDifuso& c) {
    const UnCorte k(c);
    // The mirror of the S curve, over a to M. With a = 2 and M = 10 the join is at 6: x = 4 gives
    // 1-2*0.25*0.25 = 0.875 and x = 8 gives 0.125.
    const double h2 = medio(k.s.primerCorte(), k.s.maximo());
    LineasConjunto l;
    l.si(k.m), l.uno(), l.si(k.a), l.uno(), l.siEntre(h2, k.a), l.curva(k.a, k.M, k.a, false);
    l.siEntre(k.M, h2), l.curva(k.M, k.M, k.a, true), l.siDesde(k.M), l.cero();
    l.pico(k.a >= k.M, k.a, k.a);
    return l.cortar();
}

std::string codigoCampana(const ConjuntoDifuso& c) {
    const UnCorte k(c);
    // Each side has its own midpoint and width, so the bell may be lopsided. With m = 0, a = 4, M
    // = 12 the joins are at 2 and 8, and x = 1 and x = 10 both give 0.125.
    const double h1 = medio(k.s.primerCorte(), k.s.minimo());
    const double h2 = medio(k.s.primerCorte(), k.s.maximo());
    LineasConjunto l;
    l.si(k.m), l.cero(), l.siEntre(h1, k.m), l.curva(k.m, k.a, k.m, true);
    l.siEntre(k.a, h1), l.curva(k.a, k.a, k.m, false);
    l.siEntre(h2, k.a), l.curva(k.a, k.M, k.a, false);
    l.siEntre(k.M, h2), l.curva(k.M, k.M, k.a, true), l.siDesde(k.M), l.cero();
    l.pico(k.a >= k.M, k.a, k.a);
    return l.cortar();
}

std::string codigoPi(const ConjuntoDifuso& c) {
    const DosCortes k(c);
    LineasConjunto l;
    l.si(k.m), l.cero(), l.siEntre(k.a, k.m), l.sube(k.m, k.a, k.m), l.siEntre(k.b, k.a), l.uno();
    l.siEntre(k.M, k.b), l.baja(k.M, k.M, k.b), l.siDesde(k.M), l.cero();
    // When the plateau reaches the maximum, the piece before has set 0 at x = M. Breakpoints 0, 4,
    // 10, 10 need this line for x = 10 to keep degree 1; rewriting 1 over the rest of the plateau
    // changes nothing.
    l.pico(k.b >= k.M, k.a, k.b);
    return l.cortar();
}

std::string codigoPiCampana(const ConjuntoDifuso& c) {
    const DosCortes k(c);
    // The curves join at the middle of each flank and the plateau lies between them. With
    // breakpoints 0, 4, 6, 10 the joins are at 2 and 8: x = 7 gives 0.875 and x = 9 gives 0.125.
    const double h1 = medio(k.s.primerCorte(), k.s.minimo());
    const double h3 = medio(k.s.segundoCorte(), k.s.maximo());
    LineasConjunto l;
    l.si(k.m), l.cero(), l.siEntre(h1, k.m), l.curva(k.m, k.a, k.m, true);
    l.siEntre(k.a, h1), l.curva(k.a, k.a, k.m, false), l.siEntre(k.b, k.a), l.uno();
    l.siEntre(h3, k.b), l.curva(k.b, k.M, k.b, false);
    l.siEntre(k.M, h3), l.curva(k.M, k.M, k.b, true), l.siDesde(k.M), l.cero();
    l.pico(k.b >= k.M, k.a, k.b);
    return l.cortar();
}

std::string codigoSinglenton(const ConjuntoDifuso& c) {
    const double m = c.minimo(), M = c.maximo();
    LineasConjunto l;
    // A pulse of some width covers m up to but not including M. With m == M that interval is
    // empty, and pico alone gives the single point its degree 1.
    l.si(m), l.cero(), l.siEntre(M, m), l.uno(), l.siDesde(M), l.cero(), l.pico(m == M, m, m);
    return l.cortar();
}

// ---- exported C++ ------------------------------------------------------------

std::string codigoCPPUnCorte(const ConjuntoDifuso& c) {
    // The class name is taken from the descriptor, so this one function serves each shape with a
    // single interior breakpoint whose constructor takes minimum, breakpoint and maximum.
    const UnCorte k(c);
    return codegen::formato("    cd=new %s(%f,%f,%f);\r\n",
                            descriptorForma(c.identificador())->claseCpp, k.m, k.a, k.M);
}

std::string codigoCPPDosCortes(const ConjuntoDifuso& c) {
    const DosCortes k(c);
    return codegen::formato("    cd=new %s(%f,%f,%f,%f);\r\n",
                            descriptorForma(c.identificador())->claseCpp, k.m, k.a, k.b, k.M);
}

std::string codigoCPPSinglenton(const ConjuntoDifuso& c) {
    // Unlike the other classic shapes, this constructor takes centre and width. A pulse from 2 to
    // 6 is therefore written as 4 and 4, not as its ends.
    const auto& s = static_cast<const ConjuntoSinglenton&>(c);
    return codegen::formato("    cd=new ConjuntoSinglenton(%f,%f);\r\n",
                            static_cast<double>(s.pico()), static_cast<double>(s.delta()));
}

// ---- terms of the exchange files ------------------------------------------------

using Termino = TerminoIntercambio;

void terminoL(const ConjuntoDifuso& c, const ContextoTermino& x, Termino& t) {
    const std::vector<float> p = c.listaPuntosClaves();
    const double minimo = c.minimo();
    // Rules over an L or Z set do not fire left of its frame, nor over a
    // Gamma or S set right of it, although the shape is 1 there.
    if (minimo > x.rangoMinimo) *x.marcoCorto = true;
    // With x.fcl the term is a shoulder of its own and two points are enough. Otherwise the flat
    // part is expressed as a trapezoid whose left side is vertical.
    if (x.fcl) {
        t.forma = FormaTermino::HombroL;
        t.parametros = {p[0], p[1]};
    } else {
        // The minimum of the three keeps the corners in order and carries the flat part to the
        // start of the range. With a frame starting at 2, key points 4 and 6 and a range from 0,
        // the term is 0, 0, 4, 6. The casts are there because std::min over a list needs a single
        // type.
        const double m = std::min({minimo, double(p[0]), x.rangoMinimo});
        t.forma = FormaTermino::Trapecio;
        t.parametros = {m, m, p[0], p[1]};
    }
}

void terminoGamma(const ConjuntoDifuso& c, const ContextoTermino& x, Termino& t) {
    const std::vector<float> p = c.listaPuntosClaves();
    const double maximo = c.maximo();
    // The flag is only ever raised here, never cleared, so one flag can gather the result of many
    // terms; whoever owns it has to reset it.
    if (maximo < x.rangoMaximo) *x.marcoCorto = true;
    if (x.fcl) {
        t.forma = FormaTermino::HombroGamma;
        t.parametros = {p[0], p[1]};
    } else {
        // Mirrors terminoL: key points 4 and 6, a frame ending at 8 and a range up to 10 give 4,
        // 6, 10, 10.
        const double m = std::max({maximo, double(p[1]), x.rangoMaximo});
        t.forma = FormaTermino::Trapecio;
        t.parametros = {p[0], p[1], m, m};
    }
}

void terminoZ(const ConjuntoDifuso& c, const ContextoTermino& x, Termino& t) {
    const std::vector<float> p = c.listaPuntosClaves();
    // The curve needs no variant for x.fcl, as it is the same two-point term either way; only the
    // short frame has to be reported.
    if (c.minimo() > x.rangoMinimo) *x.marcoCorto = true;
    t.forma = FormaTermino::Z;
    t.parametros = {p[0], p[1]};
}

void terminoS(const ConjuntoDifuso& c, const ContextoTermino& x, Termino& t) {
    const std::vector<float> p = c.listaPuntosClaves();
    // A rising curve can fall short at the right end, so the maximum is compared here and not the
    // minimum as in terminoZ.
    if (c.maximo() < x.rangoMaximo) *x.marcoCorto = true;
    t.forma = FormaTermino::S;
    t.parametros = {p[0], p[1]};
}

// Shapes whose key points are the term's parameters.
template <FormaTermino F>
void terminoPuntos(const ConjuntoDifuso& c, const ContextoTermino&, Termino& t) {
    // The points are copied in the order the set lists them, so F must name a form that expects
    // the same number in the same order: three for a triangle, four for a trapezoid or pi curve,
    // two for a rectangle.
    const std::vector<float> p = c.listaPuntosClaves();
    t.forma = F;
    t.parametros.assign(p.begin(), p.end());
}

void terminoCampana(const ConjuntoDifuso& c, const ContextoTermino&, Termino& t) {
    const std::vector<float> p = c.listaPuntosClaves();
    t.forma = FormaTermino::PiCurva;
    // The peak is given twice, which makes a pi curve with a plateau of no length: 0, 4, 10
    // becomes 0, 4, 4, 10.
    t.parametros = {p[0], p[1], p[1], p[2]};
}

// ---- made from file records, placed by the editors, moved --------------------------

template <typename Clase>
std::unique_ptr<ConjuntoDifuso> crearTres(const std::string& nombre, const float* v) {
    // v must hold at least three values, in the order of the class's constructor; the valores
    // field of the table states that count.
    return std::make_unique<Clase>(nombre, v[0], v[1], v[2]);
}

template <typename Clase>
std::unique_ptr<ConjuntoDifuso> crearCuatro(const std::string& nombre, const float* v) {
    return std::make_unique<Clase>(nombre, v[0], v[1], v[2], v[3]);
}

std::unique_ptr<ConjuntoDifuso> crearSinglenton(const std::string& nombre, const float* v) {
    // The record holds the two ends while the constructor wants centre and width: 2 and 6 become
    // centre 4 and width 4.
    const double mn = v[0], mx = v[1];
    return std::make_unique<ConjuntoSinglenton>(nombre, static_cast<float>((mx + mn) * 0.5),
                                                static_cast<float>(mx - mn));
}

// Falling shapes start at the range's minimum, rising ones end at its maximum.
template <int Id>
std::unique_ptr<ConjuntoDifuso> desdeSoporteCayendo(const std::string& nombre,
                                                    const RepartoSoporte& r) {
    // The values are in constructor order, minimum, breakpoint, maximum, so that the frame opens
    // at r.m and the fall runs from r.a0 to r.d0.
    const float v[] = {r.m, r.a0, r.d0};
    return crearConjunto(Id, nombre, v);
}

// The frame closes at r.M, and the rise runs from r.a0 to r.d0.
template <int Id>
std::unique_ptr<ConjuntoDifuso> desdeSoporteSubiendo(const std::string& nombre,
                                                     const RepartoSoporte& r) {
    const float v[] = {r.a0, r.d0, r.M};
    return crearConjunto(Id, nombre, v);
}

// The peak goes to r.centro and the feet to r.a0 and r.d0, so the new set does not extend to the
// range's limits as the falling and rising ones do.
template <int Id>
std::unique_ptr<ConjuntoDifuso> desdeSoporteCentrado(const std::string& nombre,
                                                     const RepartoSoporte& r) {
    const float v[] = {r.a0, r.centro, r.d0};
    return crearConjunto(Id, nombre, v);
}

// Needs a shape with two interior breakpoints: the plateau lies between r.tercio and r.dosTercios.
template <int Id>
std::unique_ptr<ConjuntoDifuso> desdeSoporteMeseta(const std::string& nombre,
                                                   const RepartoSoporte& r) {
    const float v[] = {r.a0, r.tercio, r.dosTercios, r.d0};
    return crearConjunto(Id, nombre, v);
}

// The spike stands at the old set's lower support limit.
std::unique_ptr<ConjuntoDifuso> desdeSoporteSinglenton(const std::string& nombre,
                                                       const RepartoSoporte& r) {
    // The width is one hundredth of r.M - r.m, so limits of 0 and 200 give a pulse 2 wide.
    return std::make_unique<ConjuntoSinglenton>(
        nombre, r.a0, static_cast<float>((static_cast<double>(r.M) - r.m) * 0.01));
}

// Every defining abscissa moves by the same amount.
void trasladarExtremos(const ConjuntoDifuso& referencia, ConjuntoDifuso& nuevo, double d,
                       float (*mover)(float, double)) {
    // Both ends are computed from the untouched reference, so setting one on the new set cannot
    // affect the value used for the other.
    nuevo.minimo(mover(referencia.minimo(), d));
    nuevo.maximo(mover(referencia.maximo(), d));
}

std::unique_ptr<ConjuntoDifuso> trasladadoUnCorte(const ConjuntoDifuso& referencia,
                                                  const std::string& nombre, double d,
                                                  float (*mover)(float, double)) {
    // Cloning keeps the concrete class, which lets one function serve all the shapes with a single
    // interior breakpoint. The name is replaced at once because the clone stands for another set.
    std::unique_ptr<ConjuntoDifuso> nuevo = referencia.clonar();
    nuevo->nombre(nombre);
    auto& uno = static_cast<ConjuntoUnCorte&>(*nuevo);
    // mover decides how d is applied, and the breakpoint goes through the same function as the
    // ends so that they keep their relation.
    uno.primerCorte(mover(uno.primerCorte(), d));
    trasladarExtremos(referencia, *nuevo, d, mover);
    return nuevo;
}

std::unique_ptr<ConjuntoDifuso> trasladadoDosCortes(const ConjuntoDifuso& referencia,
                                                    const std::string& nombre, double d,
                                                    float (*mover)(float, double)) {
    std::unique_ptr<ConjuntoDifuso> nuevo = referencia.clonar();
    nuevo->nombre(nombre);
    auto& dos = static_cast<ConjuntoDosCortes&>(*nuevo);
    // Both plateau limits go through mover one by one; leaving either out would stretch or squeeze
    // the plateau.
    dos.primerCorte(mover(dos.primerCorte(), d));
    dos.segundoCorte(mover(dos.segundoCorte(), d));
    trasladarExtremos(referencia, *nuevo, d, mover);
    return nuevo;
}

// The pulse keeps its width; its ends move with it.
std::unique_ptr<ConjuntoDifuso> trasladadoSinglenton(const ConjuntoDifuso& referencia,
                                                     const std::string& nombre, double d,
                                                     float (*mover)(float, double)) {
    const auto& singleton = static_cast<const ConjuntoSinglenton&>(referencia);
    // Built anew instead of cloned, because the centre has to move along with the ends and the
    // constructor takes it directly.
    std::unique_ptr<ConjuntoDifuso> nuevo =
        std::make_unique<ConjuntoSinglenton>(nombre, mover(singleton.pico(), d), singleton.delta());
    // Replaces the ends derived by the constructor with the reference's own ends after the move,
    // as for the other shapes.
    trasladarExtremos(referencia, *nuevo, d, mover);
    return nuevo;
}

void moverPunto(ConjuntoDifuso& conjunto, int indice, float valor) {
    conjunto.nuevoPuntoClave(indice, valor);
}

// The pulse's centre and width follow its ends.
void moverPuntoSinglenton(ConjuntoDifuso& conjunto, int indice, float valor) {
    // The order matters: the key point changes an end first, and ajustar then works from the ends
    // as they are now. Both codigoCPPSinglenton and trasladadoSinglenton read the centre and
    // width, so these must agree with the ends.
    conjunto.nuevoPuntoClave(indice, valor);
    conjunto.ajustar(conjunto.minimo(), conjunto.maximo());
}

// ---- the shape editor's pictures, in its drawing coordinates ----------------------

EjemploDibujo dibujoL() {
    // In all these pictures y grows downwards: 83 is degree 1 and 153 is degree 0. The outline
    // spans x from 185 to 325.
    EjemploDibujo d;
    d.lineas = {{{185, 83}, {235, 83}, {275, 153}, {325, 153}}};
    // Dotted lines stand where the degree reaches or leaves 1, so the foot at 275 has none.
    d.punteadas = {235};
    d.etiqueta = "     a       b ";
    d.tituloEditor = "Definition of Type L Sets";
    return d;
}

EjemploDibujo dibujoTriangulo() {
    EjemploDibujo d;
    d.lineas = {{{185, 153}, {215, 153}, {255, 83}, {295, 153}, {325, 153}}};
    d.punteadas = {255};
    d.etiqueta = " a       b        c  ";
    // The two escapes are the UTF-8 bytes of one accented letter. The n that follows is no
    // hexadecimal digit, so the second escape ends where it should.
    d.tituloEditor = "Definition of Type Tri\xC3\xA1ngulo Sets";
    return d;
}

EjemploDibujo dibujoPi() {
    EjemploDibujo d;
    d.lineas = {{{185, 153}, {215, 153}, {235, 83}, {275, 83}, {295, 153}, {325, 153}}};
    // A plateau has two marks, one for each of its ends.
    d.punteadas = {235, 275};
    d.etiqueta = " a   b       c   d  ";
    d.tituloEditor = "Definition of Type Pi Sets";
    return d;
}

EjemploDibujo dibujoGamma() {
    EjemploDibujo d;
    d.lineas = {{{185, 153}, {235, 153}, {275, 83}, {325, 83}}};
    d.punteadas = {275};
    d.etiqueta = "      a       b     ";
    d.tituloEditor = "Definition of Type Gamma Sets";
    return d;
}

EjemploDibujo dibujoZ() {
    EjemploDibujo d;
    // Only the flat parts are straight lines. They are two separate strokes, and the arcs fill the
    // gap from 215 to 275.
    d.lineas = {{{185, 83}, {215, 83}}, {{275, 153}, {325, 153}}};
    // An arc is the box of its full ellipse followed by its start and end points, taken
    // anticlockwise. The first box is centred on (215, 118), and going from its right side to its
    // top gives a quarter. Both quarters meet at (245, 118), half height, just as the curve's two
    // halves join at degree 0.5.
    d.arcos = {{185, 83, 245, 153, {245, 118}, {215, 83}},
               {245, 83, 305, 153, {245, 118}, {275, 153}}};
    d.punteadas = {215};
    d.etiqueta = " a           b     ";
    d.tituloEditor = "Definition of Type Z Sets";
    return d;
}

EjemploDibujo dibujoCampana() {
    EjemploDibujo d;
    d.lineas = {{{185, 153}, {215, 153}}, {{295, 153}, {325, 153}}};
    // Four quarters, two for each flank. The middle two share one box because both touch its top
    // at the peak (255, 83), one reaching it from each side.
    d.arcos = {{195, 83, 235, 153, {215, 153}, {235, 118}},
               {235, 83, 275, 153, {255, 83}, {235, 118}},
               {235, 83, 275, 153, {275, 118}, {255, 83}},
               {275, 83, 315, 153, {275, 118}, {295, 153}}};
    d.punteadas = {255};
    d.etiqueta = " a       b        c  ";
    d.tituloEditor = "Definition of Type Campana Sets";
    return d;
}

EjemploDibujo dibujoPiCampana() {
    EjemploDibujo d;
    d.lineas = {{{185, 153}, {205, 153}}, {{245, 83}, {265, 83}}, {{305, 153}, {325, 153}}};
    // As in the bell, but the two upper quarters have boxes 20 apart, which leaves room for the
    // plateau from 245 to 265.
    d.arcos = {{185, 83, 225, 153, {205, 153}, {225, 118}},
               {225, 83, 265, 153, {245, 83}, {225, 118}},
               {245, 83, 285, 153, {285, 118}, {265, 83}},
               {285, 83, 325, 153, {285, 118}, {305, 153}}};
    d.punteadas = {245, 265};
    d.etiqueta = "a      b   c      d  ";
    // Set in this picture alone; the others keep the field's default. The value is the x where the
    // outline ends.
    d.etiquetaDerecha = 325;
    d.tituloEditor = "Definition of Type Pi-Campana Sets";
    return d;
}

EjemploDibujo dibujoS() {
    EjemploDibujo d;
    d.lineas = {{{185, 153}, {225, 153}}, {{285, 83}, {325, 83}}};
    // The Z picture mirrored: the first quarter runs from the foot at (225, 153) to half height,
    // the second from the top at (285, 83) back down to it.
    d.arcos = {{195, 83, 255, 153, {225, 153}, {255, 118}},
               {255, 83, 315, 153, {285, 83}, {255, 118}}};
    d.punteadas = {285};
    d.etiqueta = "  a              b ";
    d.tituloEditor = "Definition of Type S Sets";
    return d;
}

EjemploDibujo dibujoSinglenton() {
    EjemploDibujo d;
    // The repeated x values at 235 and 275 draw the vertical sides of the pulse.
    d.lineas = {{{185, 153}, {235, 153}, {235, 83}, {275, 83}, {275, 153}, {325, 153}}};
    d.punteadas = {235, 275};
    d.etiqueta = "    a       b ";
    d.tituloEditor = "Definition of Type Singleton Sets";
    return d;
}

// A classic shape as the table below lists it.
struct Forma {
    // The table fills this struct by position, so a field added or moved here requires the same
    // change in every row.
    int identificador;
    const char* tipo;
    const char* clase;
    // Counts the constructor values, which is not the same as puntosClaves: an L set has 3 values
    // but 2 key points, as its minimum is only the edge of the frame.
    int valores;
    std::string (*codigoC)(const ConjuntoDifuso&);
    std::string (*codigoCPP)(const ConjuntoDifuso&);
    void (*termino)(const ConjuntoDifuso&, const ContextoTermino&, Termino&);
    std::unique_ptr<ConjuntoDifuso> (*crear)(const std::string&, const float*);
    std::unique_ptr<ConjuntoDifuso> (*desdeSoporte)(const std::string&, const RepartoSoporte&);
    std::unique_ptr<ConjuntoDifuso> (*trasladado)(const ConjuntoDifuso&, const std::string&, double,
                                                  float (*)(float, double));
    void (*moverPunto)(ConjuntoDifuso&, int, float);
    int puntosClaves;
    EjemploDibujo (*dibujo)();
};

}  // namespace

std::vector<DescriptorForma> formasClasicas() {
    // Each row must pair hooks with a class of the right kind. The UnCorte and DosCortes functions
    // cast without checking, so a four-value shape given a three-value hook would compile and then
    // read the wrong object.
    const Forma formas[] = {
        {kConjuntoL, "L - Type", "ConjuntoL", 3, codigoL, codigoCPPUnCorte, terminoL,
         crearTres<ConjuntoL>, desdeSoporteCayendo<kConjuntoL>, trasladadoUnCorte, moverPunto, 2,
         dibujoL},
        {kConjuntoTriangulo, "Triangle", "ConjuntoTriangulo", 3, codigoTriangulo, codigoCPPUnCorte,
         terminoPuntos<FormaTermino::Triangulo>, crearTres<ConjuntoTriangulo>,
         desdeSoporteCentrado<kConjuntoTriangulo>, trasladadoUnCorte, moverPunto, 3,
         dibujoTriangulo},
        {kConjuntoPi, "Pi - Type", "ConjuntoPi", 4, codigoPi, codigoCPPDosCortes,
         terminoPuntos<FormaTermino::Trapecio>, crearCuatro<ConjuntoPi>,
         desdeSoporteMeseta<kConjuntoPi>, trasladadoDosCortes, moverPunto, 4, dibujoPi},
        {kConjuntoGamma, "Gamma - Type", "ConjuntoGamma", 3, codigoGamma, codigoCPPUnCorte,
         terminoGamma, crearTres<ConjuntoGamma>, desdeSoporteSubiendo<kConjuntoGamma>,
         trasladadoUnCorte, moverPunto, 2, dibujoGamma},
        {kConjuntoZ, "Z - Type", "ConjuntoZ", 3, codigoZ, codigoCPPUnCorte, terminoZ,
         crearTres<ConjuntoZ>, desdeSoporteCayendo<kConjuntoZ>, trasladadoUnCorte, moverPunto, 2,
         dibujoZ},
        {kConjuntoCampana, "Bell", "ConjuntoCampana", 3, codigoCampana, codigoCPPUnCorte,
         terminoCampana, crearTres<ConjuntoCampana>, desdeSoporteCentrado<kConjuntoCampana>,
         trasladadoUnCorte, moverPunto, 3, dibujoCampana},
        {kConjuntoPiCampana, "Pi-Bell", "ConjuntoPiCampana", 4, codigoPiCampana, codigoCPPDosCortes,
         terminoPuntos<FormaTermino::PiCurva>, crearCuatro<ConjuntoPiCampana>,
         desdeSoporteMeseta<kConjuntoPiCampana>, trasladadoDosCortes, moverPunto, 4,
         dibujoPiCampana},
        {kConjuntoS, "S - Type", "ConjuntoS", 3, codigoS, codigoCPPUnCorte, terminoS,
         crearTres<ConjuntoS>, desdeSoporteSubiendo<kConjuntoS>, trasladadoUnCorte, moverPunto, 2,
         dibujoS},
        {kConjuntoSinglenton, "Singleton", "ConjuntoSinglenton", 2, codigoSinglenton,
         codigoCPPSinglenton, terminoPuntos<FormaTermino::Rectangulo>, crearSinglenton,
         desdeSoporteSinglenton, trasladadoSinglenton, moverPuntoSinglenton, 2, dibujoSinglenton},
    };
    std::vector<DescriptorForma> tabla;
    for (const Forma& x : formas) {
        // Value initialisation leaves the fields not assigned below, such as formulas, empty. The
        // classic shapes do not go through completarParametrica, so code that uses formulas has to
        // tell the two kinds apart.
        DescriptorForma d{};
        d.identificador = x.identificador;
        d.tipo = x.tipo;
        d.claseCpp = x.clase;
        d.numeroValores = x.valores;
        d.codigoC = x.codigoC;
        d.codigoCPP = x.codigoCPP;
        d.termino = x.termino;
        d.fis = d.fcl = d.fclMayusculas = "";
        // Marks each place as having no position, the same filler that descriptorParametrico uses
        // beyond the end of a shape's order.
        std::fill(std::begin(d.ordenFuzzylite), std::end(d.ordenFuzzylite), -1);
        d.crear = x.crear;
        d.desdeSoporte = x.desdeSoporte;
        d.trasladado = x.trasladado;
        d.moverPunto = x.moverPunto;
        d.numeroPuntosClaves = x.puntosClaves;
        // The picture function is called once here and its result stored, so the descriptor holds
        // the data and not the function.
        d.dibujo = x.dibujo();
        // Only the triangle and the trapezoid receive a gradoDerivable function; the other classic
        // shapes keep the field as initialised, and a caller must check it before use.
        if (x.identificador == kConjuntoTriangulo) d.gradoDerivable = gradoTriangulo;
        if (x.identificador == kConjuntoPi) d.gradoDerivable = gradoTrapecio;
        tabla.push_back(d);
    }
    return tabla;
}

}  // namespace brumiax
