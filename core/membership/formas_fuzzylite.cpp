// The shapes defined by parameters in fuzzylite's order: Cosine, Concave,
// Spike, Rectangle and Discrete (the point list).

#include "membership/formas_apoyo.h"

#include <algorithm>

namespace brumiax {

using namespace formas;

namespace {

// Describes five families of fuzzy sets by plain functions over a flat parameter vector, one
// namespace per family. Each family gathers its functions in a constant table, and formasFuzzylite
// pairs those tables with names, sample parameters and labels to build the descriptors it returns.
// Parameters are stored as float while grades, limits and key points are computed in double, so
// results pass through this narrowing when they are written back. The grade in C++ and the C text
// from codigoC express the same formula and must change together.
float f(double v) { return static_cast<float>(v); }

// Shapes given by a centre and a width: centre - width/2, centre + width/2.
std::vector<double> clavesCentro(const std::vector<double>& p) {
    // With centre 5 and width 6 the keys are 2 and 8.
    return {p[0] - p[1] * 0.5, p[0] + p[1] * 0.5};
}
// Inverse of clavesCentro: keys 2 and 8 give back centre 5 and width 6. Moving one key changes
// both parameters, and a second key left of the first gives a negative width.
void desdeClavesCentro(std::vector<float>& p, const std::vector<double>& k) {
    p[0] = f((k[0] + k[1]) * 0.5);
    p[1] = f(k[1] - k[0]);
}
// The centre is a position and the width a length, so each needs its own mapping; sending the
// width through posicion would treat it as a point on the axis.
void ajustarCentro(std::vector<float>& p, const MapaLineal& m) {
    p[0] = m.posicion(p[0]);
    p[1] = m.ancho(p[1]);
}
float centroPrimero(const ConjuntoParametrico& s) { return s.parametros()[0]; }
std::vector<double> enSoporteCentro(const RepartoParametrico& r) { return {r.centro, r.w}; }

// Shapes given by two positions, which are their key points.
std::vector<double> clavesPosiciones(const std::vector<double>& p) { return {p[0], p[1]}; }
void desdeClavesPosiciones(std::vector<float>& p, const std::vector<double>& k) {
    p[0] = f(k[0]);
    p[1] = f(k[1]);
}
void ajustarPosiciones(std::vector<float>& p, const MapaLineal& m) {
    p[0] = m.posicion(p[0]);
    p[1] = m.posicion(p[1]);
}

// ---- Cosine (centre, width) ---------------------------------------------------

namespace coseno {

// Solves 0.5*(1+cos t) = 0.0001, that is cos t = -0.9998, and scales the angle back to x. For
// centre 5 and width 6 the half-width is about 2.981, slightly inside the 3 at which the grade
// reaches 0.
Intervalo soporte(const std::vector<float>& p) {
    const double d = p[1] * std::acos(-0.9998) / (2.0 * kPi);
    return {p[0] - d, p[0] + d};
}
Intervalo marco(const std::vector<float>& p, Intervalo) {
    return {p[0] - 0.5 * p[1], p[0] + 0.5 * p[1]};
}
double grado(const std::vector<float>& q, double x) {
    const double p0 = q[0], p1 = q[1];
    // The cosine is periodic, so without this cut the bell would repeat beyond its width. At the
    // two limits the formula itself gives 0, so the cut leaves no jump.
    if (x < p0 - 0.5 * p1 || x > p0 + 0.5 * p1) return 0.0;
    return 0.5 * (1.0 + std::cos(2.0 / p1 * kPi * (x - p0)));
}
std::string problema(const std::vector<float>& p) {
    // Written as a negated comparison so that NaN is rejected along with 0 and negative widths.
    // The grade divides by the width and expects its left limit below its right one.
    return !(p[1] > 0) ? "a Cosine set needs a width above 0" : "";
}
std::string codigoC(const std::vector<float>& q) {
    Lineas l(q);
    const double c = q[0], w = q[1];
    // The limits are worked out here and written as numbers, so the generated test compares x with
    // two constants, the same ones grado uses.
    l.condicion("if(x<" + real(c - 0.5 * w) + "||x>" + real(c + 0.5 * w) + ")");
    l.sentencia("ux=0;");
    l.condicion("else");
    l.sentencia("ux=0.5*(1.0+cos(2.0/" + l.p(1) + "*" + real(kPi) + "*(x-" + l.p(0) + ")));");
    return l.texto();
}

// The initialiser is positional, so the order of the entries has to match the fields of
// FormulasParametricas. The two null entries are the places where the point list puts
// problemaCuenta and nombreParametro.
const FormulasParametricas kFormulas = {dosClaves, clavesCentro, desdeClavesCentro, soporte,
                                        marco,     grado,        ajustarCentro,     centroPrimero,
                                        nullptr,   problema,     nullptr,           enSoporteCentro,
                                        codigoC,   false};

}  // namespace coseno

// ---- Concave (inflection, end) ------------------------------------------------

namespace concavo {

// Finds where the curved side falls to 0.0001; the other side stays at 1 and has no limit. With
// inflection 3 and end 6 the left limit is 12 - 3 - 30000 = -29991, where the grade is 3/30000.
Intervalo soporte(const std::vector<float>& p) {
    const double i = p[0], e = p[1];
    if (i <= e) return {2.0 * e - i - 10000.0 * (e - i), kInfinito};
    return {-kInfinito, 10000.0 * (i - e) - i + 2.0 * e};
}
// Keeps the limit of the given interval on the curved side and closes the flat side at the end
// parameter, which makes that side finite.
Intervalo marco(const std::vector<float>& p, Intervalo s) {
    return p[0] <= p[1] ? Intervalo{s.minimo, p[1]} : Intervalo{p[1], s.maximo};
}
// The order of the two parameters picks the direction: inflection <= end rises to the right,
// otherwise to the left. With 3 and 6 the grade is 0.5 at x = 3 and 1 from x = 6 on.
double grado(const std::vector<float>& q, double x) {
    const double p0 = q[0], p1 = q[1];
    if (p0 <= p1) {
        // The denominator equals (p1 - p0) + (p1 - x), which is above 0 here, so even equal
        // parameters divide safely by a nonzero number and give a step from 0 to 1 at p1.
        if (x < p1) return (p1 - p0) / (2.0 * p1 - p0 - x);
    } else if (x > p1) {
        return (p0 - p1) / (p0 - 2.0 * p1 + x);
    }
    return 1.0;
}
// The end is where the grade first reaches 1, so it stands for the centre of a shape whose flat
// side never finishes.
float centro(const ConjuntoParametrico& s) { return s.parametros()[1]; }
std::vector<double> enSoporte(const RepartoParametrico& r) { return {r.a, r.centro}; }
// The direction is decided while generating, with the same <= as grado, so the output holds just
// the branch these parameters need.
std::string codigoC(const std::vector<float>& q) {
    Lineas l(q);
    // The formula of the side the shape rises on; the other side is 1.
    if (q[0] <= q[1]) {
        l.condicion("if(x<" + l.p(1) + ")");
        l.sentencia("ux=(" + l.p(1) + "-" + l.p(0) + ")/(2.0*" + l.p(1) + "-" + l.p(0) + "-x);");
    } else {
        l.condicion("if(x>" + l.p(1) + ")");
        l.sentencia("ux=(" + l.p(0) + "-" + l.p(1) + ")/(" + l.p(0) + "-2.0*" + l.p(1) + "+x);");
    }
    l.condicion("else");
    l.sentencia("ux=1;");
    return l.texto();
}

// There is no parameter check because either order of inflection and end is meaningful, and equal
// values give a step.
const FormulasParametricas kFormulas = {dosClaves,
                                        clavesPosiciones,
                                        desdeClavesPosiciones,
                                        soporte,
                                        marco,
                                        grado,
                                        ajustarPosiciones,
                                        centro,
                                        nullptr,
                                        sinProblema,
                                        nullptr,
                                        enSoporte,
                                        codigoC,
                                        false};

}  // namespace concavo

// ---- Spike (centre, width) ----------------------------------------------------

namespace pico {

// Solves exp(-10*|x-c|/w) = 0.0001, so the half-width is |w|*ln(10000)/10, about 0.921*|w|. For
// centre 5 and width 6 the support runs from about -0.53 to 10.53, wider than the key points 2 and
// 8. The absolute value keeps the limits in order for a negative width.
Intervalo soporte(const std::vector<float>& p) {
    const double d = std::fabs(static_cast<double>(p[1])) * std::log(10000.0) / 10.0;
    return {p[0] - d, p[0] + d};
}
double grado(const std::vector<float>& q, double x) {
    const double p0 = q[0], p1 = q[1];
    // The absolute value covers the whole quotient, so the sign of the width has no effect. At
    // centre -/+ width/2 the grade is exp(-5), about 0.0067.
    return std::exp(-std::fabs(10.0 / p1 * (x - p0)));
}
// Only 0 is refused, since the grade divides by the width; negative widths give the same curve as
// positive ones.
std::string problema(const std::vector<float>& p) {
    return p[1] == 0 ? "a Spike set needs a width other than 0" : "";
}
std::string codigoC(const std::vector<float>& q) {
    Lineas l(q);
    l.condicion("ux=exp(-fabs(10.0/" + l.p(1) + "*(x-" + l.p(0) + ")));");
    return l.texto();
}

const FormulasParametricas kFormulas = {
    dosClaves, clavesCentro,    desdeClavesCentro, soporte, marcoSoporte,
    grado,     ajustarCentro,   centroPrimero,     nullptr, problema,
    nullptr,   enSoporteCentro, codigoC,           false};

}  // namespace pico

// ---- Rectangle (start, end) ---------------------------------------------------

namespace rectangulo {

Intervalo soporte(const std::vector<float>& p) { return {p[0], p[1]}; }
// Both ends belong to the set, and the generated C uses the same inclusive tests.
double grado(const std::vector<float>& q, double x) {
    const double p0 = q[0], p1 = q[1];
    return x >= p0 && x <= p1 ? 1.0 : 0.0;
}
float centro(const ConjuntoParametrico& s) {
    const double p0 = s.parametros()[0], p1 = s.parametros()[1];
    return static_cast<float>((p0 + p1) * 0.5);
}
std::vector<double> enSoporte(const RepartoParametrico& r) { return {r.tercio, r.dosTercios}; }
std::string codigoC(const std::vector<float>& q) {
    Lineas l(q);
    l.condicion("if(x>=" + l.p(0) + "&&x<=" + l.p(1) + ")");
    l.sentencia("ux=1;");
    l.condicion("else");
    l.sentencia("ux=0;");
    return l.texto();
}

const FormulasParametricas kFormulas = {dosClaves,
                                        clavesPosiciones,
                                        desdeClavesPosiciones,
                                        soporte,
                                        marcoSoporte,
                                        grado,
                                        ajustarPosiciones,
                                        centro,
                                        nullptr,
                                        sinProblema,
                                        nullptr,
                                        enSoporte,
                                        codigoC,
                                        false};

}  // namespace rectangulo

// ---- Point list (x1, y1, x2, y2, ..., xn, yn) -> x1, ..., xn ----------------------

namespace lista {

// Point k keeps its x at index 2k and its degree at 2k + 1; the functions below rely on this
// layout.
std::size_t numeroPuntos(const std::vector<float>& p) { return p.size() / 2; }

int numeroClaves(const std::vector<float>& p) { return static_cast<int>(numeroPuntos(p)); }
std::vector<double> claves(const std::vector<double>& p) {
    std::vector<double> x;
    for (std::size_t k = 0; k < p.size() / 2; ++k) x.push_back(p[2 * k]);
    return x;
}
// Writes only the x values and leaves the degrees alone, so p must already hold a pair for each
// key.
void desdeClaves(std::vector<float>& p, const std::vector<double>& k) {
    for (std::size_t j = 0; j < k.size(); ++j) p[2 * j] = f(k[j]);
}
// Finds the first and last points whose degree reaches the threshold, then widens to the neighbour
// on each side, because the interpolation is still falling between them. When an outermost point
// reaches it, that side is infinite, as the grade stays flat beyond the list.
Intervalo soporte(const std::vector<float>& p) {
    const std::size_t n = numeroPuntos(p);
    std::size_t primero = n, ultimo = n;
    for (std::size_t k = 0; k < n; ++k)
        if (p[2 * k + 1] >= kUmbralPertenencia) {
            if (primero == n) primero = k;
            ultimo = k;
        }
    // The index n means that no point reached the threshold; the whole range of x is returned
    // instead.
    if (primero == n) return {p[0], p[2 * (n - 1)]};
    return {primero == 0 ? -kInfinito : p[2 * (primero - 1)],
            ultimo == n - 1 ? kInfinito : p[2 * (ultimo + 1)]};
}
Intervalo marco(const std::vector<float>& p, Intervalo) { return {p[0], p[p.size() - 2]}; }
double grado(const std::vector<float>& p, double x) {
    const std::size_t n = p.size() / 2;
    // The single-point test comes first because the search below needs a segment, that is, at
    // least two points.
    if (n == 1 || x <= p[0]) return p[1];
    if (x >= p[2 * (n - 1)]) return p[2 * n - 1];
    // The first point right of x; the tests above keep it in [1, n - 1].
    std::size_t bajo = 1, alto = n - 1;
    // With the sample list and x = 5, bajo and alto start at 1 and 5; medio 3 (x 6) lowers alto to
    // 3, medio 2 (x 4) raises bajo to 3. The segment from (4, 0.3) to (6, 1) then gives 0.65.
    while (bajo < alto) {
        const std::size_t medio = (bajo + alto) / 2;
        if (x < p[2 * medio])
            alto = medio;
        else
            bajo = medio + 1;
    }
    // The search leaves x0 <= x < x1, so the divisor is above 0 even when the list repeats an x.
    // At an inner repeated x the last of its points decides the degree.
    const double x0 = p[2 * (bajo - 1)], y0 = p[2 * bajo - 1];
    const double x1 = p[2 * bajo], y1 = p[2 * bajo + 1];
    return (y1 - y0) / (x1 - x0) * (x - x0) + y0;
}
void ajustar(std::vector<float>& p, const MapaLineal& m) {
    for (std::size_t k = 0; k < p.size(); k += 2) p[k] = m.posicion(p[k]);
}
// Takes the midpoint between the first and last points with the highest degree. A higher degree
// resets both indices, an equal one moves only the last. Peaks need not be adjacent: (0,1), (4,0),
// (10,1) gives 5.
float centro(const ConjuntoParametrico& s) {
    const std::vector<float>& q = s.parametros();
    std::size_t primero = 0, ultimo = 0;
    for (std::size_t k = 1; k < numeroPuntos(q); ++k) {
        if (q[2 * k + 1] > q[2 * primero + 1])
            primero = ultimo = k;
        else if (q[2 * k + 1] == q[2 * primero + 1])
            ultimo = k;
    }
    return static_cast<float>((static_cast<double>(q[2 * primero]) + q[2 * ultimo]) * 0.5);
}
// Checks the size alone. The other functions here index pairs and the last point, so they depend
// on a nonempty, even-sized vector.
std::string problemaCuenta(const std::vector<float>& p) {
    if (p.empty() || p.size() % 2 != 0)
        return "a point list needs pairs of x and degree, at least one";
    if (p.size() > 2u * kMaximoPuntosLista)
        return "a point list has " + std::to_string(p.size() / 2) + " points; at most " +
               std::to_string(kMaximoPuntosLista) + " are allowed";
    return "";
}
std::string problema(const std::vector<float>& p) {
    for (std::size_t k = 0; k < p.size(); k += 2) {
        // Only a decrease is refused; two points with equal x pass and form a vertical step.
        if (k > 0 && p[k] < p[k - 2])
            return "the points of a point list must be in increasing order of x";
        if (p[k + 1] < 0 || p[k + 1] > 1)
            return "the degrees of a point list must lie between 0 and 1";
    }
    return "";
}
// Even indices are x, odd ones degrees, numbered from 1: index 0 is x1 and index 5 is y3.
std::string nombreParametro(int i) { return (i % 2 == 0 ? "x" : "y") + std::to_string(i / 2 + 1); }
// Starts as a triangle of three points: degree 0 at a, 1 at centro and 0 at d.
std::vector<double> enSoporte(const RepartoParametrico& r) { return {r.a, 0, r.centro, 1, r.d, 0}; }

// The piecewise-linear interpolation of the table `p` of n points (x, degree),
// flat beyond the first and the last point.
std::string codigoC(const std::vector<float>& p) {
    Lineas l(p);
    const std::size_t n = p.size() / 2;
    if (n == 1) {
        l.condicion("ux=" + l.p(1) + ";");
        return l.texto();
    }
    std::string tabla;
    for (std::size_t k = 0; k < p.size(); ++k) tabla += (k ? "," : "") + l.p(k);
    const std::string ultimo = std::to_string(n - 1);
    // The braces give the table and the search variables their own scope in the generated code.
    l.condicion("{");
    l.sentencia("static const double p[]={" + tabla + "};");
    l.sentencia("if(x<=p[0])");
    l.sentencia("    ux=p[1];");
    l.sentencia("else if(x>=p[" + std::to_string(2 * (n - 1)) + "])");
    l.sentencia("    ux=p[" + std::to_string(2 * n - 1) + "];");
    l.sentencia("else");
    l.sentencia("{");
    // The same binary search as grado, with the same strict comparison, so both choose the same
    // segment at a repeated x.
    l.sentencia("    int bajo=1,alto=" + ultimo + ";");
    l.sentencia("    while(bajo<alto)");
    l.sentencia("    {");
    l.sentencia("        int medio=(bajo+alto)/2;");
    l.sentencia("        if(x<p[2*medio])");
    l.sentencia("            alto=medio;");
    l.sentencia("        else");
    l.sentencia("            bajo=medio+1;");
    l.sentencia("    }");
    l.sentencia(
        "    ux=(p[2*bajo+1]-p[2*bajo-1])/(p[2*bajo]-p[2*bajo-2])*(x-p[2*bajo-2])+p[2*bajo-1];");
    l.sentencia("}");
    l.condicion("}");
    return l.texto();
}

// The number of keys follows the number of points, so this table has its own numeroClaves, and
// unlike the others in this file it fills the entries for problemaCuenta and nombreParametro.
const FormulasParametricas kFormulas = {
    numeroClaves, claves,         desdeClaves, soporte,         marco,     grado,   ajustar,
    centro,       problemaCuenta, problema,    nombreParametro, enSoporte, codigoC, true};

}  // namespace lista

}  // namespace

std::vector<DescriptorForma> formasFuzzylite() {
    // clang-format off
    const FormaParametrica formas[] = {
        {kConjuntoCoseno, "Cosine", "ConjuntoCoseno", {"centre", "width"}, &coseno::kFormulas,
         "cosinemf", "Cosine", "COSINE", {}, {5, 6}, " centre -/+ width/2"},
        {kConjuntoConcavo, "Concave", "ConjuntoConcavo", {"inflection", "end"}, &concavo::kFormulas,
         "concavemf", "Concave", "CONCAVE", {}, {3, 6}, " inflection   end"},
        {kConjuntoPico, "Spike", "ConjuntoPico", {"centre", "width"}, &pico::kFormulas, "spikemf",
         "Spike", "SPIKE", {}, {5, 6}, " centre -/+ width/2"},
        {kConjuntoRectangulo, "Rectangle", "ConjuntoRectangulo", {"start", "end"},
         &rectangulo::kFormulas, "rectmf", "Rectangle", "RECTANGLE", {}, {3, 7}, " start      end"},
        {kConjuntoListaPuntos, "Point List", "ConjuntoListaPuntos", {}, &lista::kFormulas,
         "discretemf", "Discrete", "DISCRETE", {},
         {0, 0, 2, 0.6f, 4, 0.3f, 6, 1, 8, 0.5f, 10, 0}, " x1 ... xn"},
    };
    // clang-format on
    std::vector<DescriptorForma> tabla;
    // The records are local, but the formula tables they point to are namespace constants and
    // outlive this call.
    for (const FormaParametrica& x : formas) tabla.push_back(descriptorParametrico(x));
    return tabla;
}

}  // namespace brumiax
