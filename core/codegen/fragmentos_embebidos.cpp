// The set shapes' pieces of the embedded export. The float pieces follow the
// shapes' own formulas piece by piece, in the same order (a later matching
// piece overwrites an earlier one, and the peak keeps its full degree), in
// single precision.

#include "codegen/fragmentos_embebidos.h"

#include "io/texto_numero.h"

#include <cmath>
#include <limits>

namespace brumiax::embebido {

namespace {

// A sequence of "if(condition) r=value;" lines.
class Piezas {
public:
    void si(const std::string& condicion, const std::string& valor) {
        t += "        if(" + condicion + ") r=" + valor + ";\n";
    }
    void linea(const std::string& texto) { t += "        " + texto + "\n"; }
    std::string texto() { return std::move(t); }

private:
    std::string t;
};

std::string menor(const std::string& a, const std::string& b) { return a + "<" + b; }
std::string entre(const std::string& desde, const std::string& hasta) {
    return "x<" + hasta + "&&x>=" + desde;
}
std::string fraccion(const std::string& n, const std::string& d) {
    return "(" + n + ")/(" + d + ")";
}

// The quadratic half-curves between a < b: 2t^2 and 1 - 2t^2.
void subida(Piezas& s, const std::string& a, const std::string& b, bool bajando) {
    const std::string m = "(" + b + "+" + a + ")*0.5f";
    const std::string c1 = "{float t=" + fraccion("x-" + a, b + "-" + a) + "; r=";
    const std::string c2 = "{float t=" + fraccion("x-" + b, b + "-" + a) + "; r=";
    s.linea("if(" + m + ">x&&x>=" + a + ") " + c1 + (bajando ? "1.0f-2.0f*t*t;}" : "2.0f*t*t;}"));
    s.linea("if(x<" + b + "&&" + m + "<=x) " + c2 + (bajando ? "2.0f*t*t;}" : "1.0f-2.0f*t*t;}"));
}

std::string realL(const Expresiones& p) {
    Piezas s;
    s.si(menor("x", p[0]), "1.0f");
    s.si(entre(p[0], p[1]), "1.0f");
    s.si(entre(p[1], p[2]), fraccion(p[2] + "-x", p[2] + "-" + p[1]));
    s.si("x>=" + p[2], "0.0f");
    s.si("x==" + p[1], "1.0f");
    return s.texto();
}

std::string realTriangulo(const Expresiones& p) {
    Piezas s;
    s.si(menor("x", p[0]), "0.0f");
    s.si(entre(p[0], p[1]), fraccion("x-" + p[0], p[1] + "-" + p[0]));
    s.si(entre(p[1], p[2]), fraccion(p[2] + "-x", p[2] + "-" + p[1]));
    s.si("x>=" + p[2], "0.0f");
    s.si("x==" + p[1], "1.0f");
    return s.texto();
}

std::string realPi(const Expresiones& p) {
    Piezas s;
    s.si(menor("x", p[0]), "0.0f");
    s.si(entre(p[0], p[1]), fraccion("x-" + p[0], p[1] + "-" + p[0]));
    s.si(entre(p[1], p[2]), "1.0f");
    s.si(entre(p[2], p[3]), fraccion(p[3] + "-x", p[3] + "-" + p[2]));
    s.si("x>=" + p[3], "0.0f");
    s.si("x>=" + p[1] + "&&x<=" + p[2], "1.0f");
    return s.texto();
}

std::string realGamma(const Expresiones& p) {
    Piezas s;
    s.si(menor("x", p[0]), "0.0f");
    s.si(entre(p[0], p[1]), fraccion("x-" + p[0], p[1] + "-" + p[0]));
    s.si(entre(p[1], p[2]), "1.0f");
    s.si("x>=" + p[2], "1.0f");
    return s.texto();
}

std::string realZ(const Expresiones& p) {
    Piezas s;
    s.si(menor("x", p[0]), "1.0f");
    s.si(menor("x", p[1]), "1.0f");
    subida(s, p[1], p[2], true);
    s.si("x>=" + p[2], "0.0f");
    s.si("x==" + p[1], "1.0f");
    return s.texto();
}

std::string realCampana(const Expresiones& p) {
    Piezas s;
    s.si(menor("x", p[0]), "0.0f");
    subida(s, p[0], p[1], false);
    subida(s, p[1], p[2], true);
    s.si("x>=" + p[2], "0.0f");
    s.si("x==" + p[1], "1.0f");
    return s.texto();
}

std::string realPiCampana(const Expresiones& p) {
    Piezas s;
    s.si(menor("x", p[0]), "0.0f");
    subida(s, p[0], p[1], false);
    s.si(entre(p[1], p[2]), "1.0f");
    subida(s, p[2], p[3], true);
    s.si("x>=" + p[3], "0.0f");
    s.si("x>=" + p[1] + "&&x<=" + p[2], "1.0f");
    return s.texto();
}

std::string realS(const Expresiones& p) {
    Piezas s;
    s.si(menor("x", p[0]), "0.0f");
    subida(s, p[0], p[1], false);
    s.si("x>=" + p[1], "1.0f");
    return s.texto();
}

std::string realSinglenton(const Expresiones& p) {
    Piezas s;
    s.si(menor("x", p[0]), "0.0f");
    s.si(entre(p[0], p[1]), "1.0f");
    s.si("x>=" + p[1], "0.0f");
    s.si("x==" + p[0] + "&&" + p[0] + "==" + p[1], "1.0f");
    return s.texto();
}

std::string gaussiana(const std::string& c, const std::string& sigma) {
    return "expf((-(x-" + c + "))*(x-" + c + ")/(2.0f*" + sigma + "*" + sigma + "))";
}

std::string sigmoide(const std::string& a, const std::string& c) {
    return "1.0f/(1.0f+expf(-" + a + "*(x-" + c + ")))";
}

std::string realGaussiana(const Expresiones& p) {
    return "        r=" + gaussiana(p[1], p[0]) + ";\n";
}

std::string realCampanaGeneralizada(const Expresiones& p) {
    return "        r=1.0f/(1.0f+powf(fabsf((x-" + p[2] + ")/" + p[0] + "),2.0f*" + p[1] + "));\n";
}

std::string realSigmoide(const Expresiones& p) {
    return "        r=" + sigmoide(p[0], p[1]) + ";\n";
}

std::string realDiferenciaSigmoides(const Expresiones& p) {
    return "        r=fabsf(" + sigmoide(p[0], p[1]) + "-" + sigmoide(p[2], p[3]) + ");\n";
}

std::string realProductoSigmoides(const Expresiones& p) {
    return "        r=1.0f/((1.0f+expf(-" + p[0] + "*(x-" + p[1] + ")))*(1.0f+expf(-" + p[2] +
           "*(x-" + p[3] + "))));\n";
}

std::string realGaussianaDoble(const Expresiones& p) {
    return "        r=(x<" + p[1] + "?" + gaussiana(p[1], p[0]) + ":1.0f)*(x>" + p[3] + "?" +
           gaussiana(p[3], p[2]) + ":1.0f);\n";
}

std::string realCoseno(const Expresiones& p) {
    Piezas s;
    s.linea("r=0.5f*(1.0f+cosf(2.0f/" + p[1] + "*3.14159265f*(x-" + p[0] + ")));");
    s.si("x<" + p[0] + "-0.5f*" + p[1] + "||x>" + p[0] + "+0.5f*" + p[1], "0.0f");
    return s.texto();
}

std::string realConcavo(const Expresiones& p) {
    Piezas s;
    s.linea("r=1.0f;");
    s.si(p[0] + "<=" + p[1] + "&&x<" + p[1],
         fraccion(p[1] + "-" + p[0], "2.0f*" + p[1] + "-" + p[0] + "-x"));
    s.si(p[0] + ">" + p[1] + "&&x>" + p[1],
         fraccion(p[0] + "-" + p[1], p[0] + "-2.0f*" + p[1] + "+x"));
    return s.texto();
}

std::string realPico(const Expresiones& p) {
    return "        r=expf(-fabsf(10.0f/" + p[1] + "*(x-" + p[0] + ")));\n";
}

std::string realRectangulo(const Expresiones& p) {
    return "        r=(x>=" + p[0] + "&&x<=" + p[1] + ")?1.0f:0.0f;\n";
}

// The points in a constant table; x between two points takes the line
// through them, beyond the ends the end's degree.
std::string realListaPuntos(const Expresiones& p) {
    std::string tabla;
    for (std::size_t i = 0; i < p.size(); ++i) tabla += (i ? "," : "") + p[i];
    const std::string n = std::to_string(p.size() / 2);
    std::string t = "        {\n            static const float q[]={" + tabla + "};\n";
    t += "            int k=1;\n";
    t += "            if(" + n + "==1||x<=q[0]) r=q[1];\n";
    t += "            else if(x>=q[2*(" + n + "-1)]) r=q[2*" + n + "-1];\n";
    t += "            else {\n";
    t += "                while(k<" + n + "-1&&!(x<q[2*k])) k++;\n";
    t += "                r=(q[2*k+1]-q[2*k-1])/(q[2*k]-q[2*k-2])*(x-q[2*k-2])+q[2*k-1];\n";
    t += "            }\n        }\n";
    return t;
}

std::string realLineal(const Expresiones&) { return "        r=1.0f;\n"; }

// ---- q15 -------------------------------------------------------------------------

struct PuntosQ15 {
    std::string m, a, b, M;
};

PuntosQ15 puntosQ15(const std::vector<float>& v, const EscalaQ15& e) {
    PuntosQ15 q;
    q.m = e.posicion(v[0]);
    q.a = e.posicion(v[1]);
    q.b = v.size() > 3 ? e.posicion(v[2]) : q.a;
    q.M = e.posicion(v.back());
    return q;
}

void subidaQ15(Piezas& s, const std::string& a, const std::string& b, bool bajando) {
    const std::string m = "((" + a + ")+(" + b + "))/2";
    const std::string t1 = "cuadrado(rampa(x-" + a + "," + b + "-" + a + "))";
    const std::string t2 = "cuadrado(rampa(" + b + "-x," + b + "-" + a + "))";
    s.si(m + ">x&&x>=" + a, bajando ? "UNO-" + t1 : t1);
    s.si("x<" + b + "&&" + m + "<=x", bajando ? t2 : "UNO-" + t2);
}

std::string q15L(const std::vector<float>& v, const EscalaQ15& e) {
    const PuntosQ15 q = puntosQ15(v, e);
    Piezas s;
    s.si("x<" + q.a, "UNO");
    s.si(entre(q.a, q.M), "rampa(" + q.M + "-x," + q.M + "-" + q.a + ")");
    s.si("x>=" + q.M, "0");
    s.si("x==" + q.a, "UNO");
    return s.texto();
}

std::string q15Triangulo(const std::vector<float>& v, const EscalaQ15& e) {
    const PuntosQ15 q = puntosQ15(v, e);
    Piezas s;
    s.si(entre(q.m, q.a), "rampa(x-" + q.m + "," + q.a + "-" + q.m + ")");
    s.si(entre(q.a, q.M), "rampa(" + q.M + "-x," + q.M + "-" + q.a + ")");
    s.si("x==" + q.a, "UNO");
    return s.texto();
}

std::string q15Pi(const std::vector<float>& v, const EscalaQ15& e) {
    const PuntosQ15 q = puntosQ15(v, e);
    Piezas s;
    s.si(entre(q.m, q.a), "rampa(x-" + q.m + "," + q.a + "-" + q.m + ")");
    s.si(entre(q.b, q.M), "rampa(" + q.M + "-x," + q.M + "-" + q.b + ")");
    s.si("x>=" + q.a + "&&x<=" + q.b, "UNO");
    return s.texto();
}

std::string q15Gamma(const std::vector<float>& v, const EscalaQ15& e) {
    const PuntosQ15 q = puntosQ15(v, e);
    Piezas s;
    s.si(entre(q.m, q.a), "rampa(x-" + q.m + "," + q.a + "-" + q.m + ")");
    s.si("x>=" + q.a, "UNO");
    return s.texto();
}

std::string q15Z(const std::vector<float>& v, const EscalaQ15& e) {
    const PuntosQ15 q = puntosQ15(v, e);
    Piezas s;
    s.si("x<" + q.a, "UNO");
    subidaQ15(s, q.a, q.M, true);
    s.si("x==" + q.a, "UNO");
    return s.texto();
}

std::string q15Campana(const std::vector<float>& v, const EscalaQ15& e) {
    const PuntosQ15 q = puntosQ15(v, e);
    Piezas s;
    subidaQ15(s, q.m, q.a, false);
    subidaQ15(s, q.a, q.M, true);
    s.si("x==" + q.a, "UNO");
    return s.texto();
}

std::string q15PiCampana(const std::vector<float>& v, const EscalaQ15& e) {
    const PuntosQ15 q = puntosQ15(v, e);
    Piezas s;
    subidaQ15(s, q.m, q.a, false);
    s.si(entre(q.a, q.b), "UNO");
    subidaQ15(s, q.b, q.M, true);
    s.si("x>=" + q.a + "&&x<=" + q.b, "UNO");
    return s.texto();
}

std::string q15S(const std::vector<float>& v, const EscalaQ15& e) {
    const PuntosQ15 q = puntosQ15(v, e);
    Piezas s;
    subidaQ15(s, q.m, q.a, false);
    s.si("x>=" + q.a, "UNO");
    return s.texto();
}

std::string q15Singlenton(const std::vector<float>& v, const EscalaQ15& e) {
    const std::string m = e.posicion(v[0]), M = e.posicion(v[1]);
    Piezas s;
    s.si(entre(m, M), "UNO");
    s.si("x==" + m + "&&" + m + "==" + M, "UNO");
    return s.texto();
}

// exp(-d^2 / (2 sigma^2)) by the table: d / (sigma sqrt 2) in Q12 first.
std::string exponencialQ15(const std::string& centro, double sigma, const EscalaQ15& e) {
    const double s = std::fabs(sigma) * e.factor() * std::sqrt(2.0);
    const long long inverso = std::llround(4096.0 * 65536.0 / (s > 1e-9 ? s : 1e-9));
    return "gaussQ15(x-" + centro + "," + std::to_string(inverso) + ")";
}

std::string q15Gaussiana(const std::vector<float>& v, const EscalaQ15& e) {
    return "        r=" + exponencialQ15(e.posicion(v[1]), v[0], e) + ";\n";
}

std::string q15GaussianaDoble(const std::vector<float>& v, const EscalaQ15& e) {
    const std::string c1 = e.posicion(v[1]), c2 = e.posicion(v[3]);
    return "        r=x<" + c1 + "?" + exponencialQ15(c1, v[0], e) + ":UNO;\n" + "        if(x>" +
           c2 + ") r=(int32_t)((r*" + exponencialQ15(c2, v[2], e) + ")>>15);\n";
}

std::string q15Rectangulo(const std::vector<float>& v, const EscalaQ15& e) {
    return "        r=(x>=" + e.posicion(v[0]) + "&&x<=" + e.posicion(v[1]) + ")?UNO:0;\n";
}

const FormaEmbebida kFormas[] = {
    {kConjuntoL, true, false, realL, false, q15L, false},
    {kConjuntoTriangulo, false, false, realTriangulo, false, q15Triangulo, false},
    {kConjuntoPi, false, false, realPi, false, q15Pi, false},
    {kConjuntoGamma, false, true, realGamma, false, q15Gamma, false},
    {kConjuntoZ, true, false, realZ, false, q15Z, false},
    {kConjuntoCampana, false, false, realCampana, false, q15Campana, false},
    {kConjuntoPiCampana, false, false, realPiCampana, false, q15PiCampana, false},
    {kConjuntoS, false, true, realS, false, q15S, false},
    {kConjuntoSinglenton, false, false, realSinglenton, false, q15Singlenton, false},
    {kConjuntoGaussiano, false, false, realGaussiana, true, q15Gaussiana, true},
    {kConjuntoCampanaGeneralizada, false, false, realCampanaGeneralizada, true, nullptr, true},
    {kConjuntoSigmoide, false, false, realSigmoide, true, nullptr, true},
    {kConjuntoDiferenciaSigmoides, false, false, realDiferenciaSigmoides, true, nullptr, true},
    {kConjuntoProductoSigmoides, false, false, realProductoSigmoides, true, nullptr, true},
    {kConjuntoGaussianoDoble, false, false, realGaussianaDoble, true, q15GaussianaDoble, true},
    {kConjuntoCoseno, false, false, realCoseno, true, nullptr, true},
    {kConjuntoConcavo, false, false, realConcavo, false, nullptr, true},
    {kConjuntoPico, false, false, realPico, true, nullptr, true},
    {kConjuntoRectangulo, false, false, realRectangulo, false, q15Rectangulo, true},
    {kConjuntoListaPuntos, false, false, realListaPuntos, false, nullptr, true},
    {kConjuntoLineal, false, false, realLineal, false, nullptr, true},
};

}  // namespace

const FormaEmbebida* formaEmbebida(int identificador) {
    for (const FormaEmbebida& f : kFormas)
        if (f.identificador == identificador) return &f;
    return nullptr;
}

std::vector<float> valoresForma(const ConjuntoDifuso& conjunto) {
    if (esConjuntoParametrico(conjunto.identificador())) return conjunto.parametros();
    std::vector<float> v;
    const FormaEmbebida* f = formaEmbebida(conjunto.identificador());
    if (f && f->anteponerMinimo) v.push_back(conjunto.minimo());
    for (float k : conjunto.listaPuntosClaves()) v.push_back(k);
    if (f && f->posponerMaximo) v.push_back(conjunto.maximo());
    return v;
}

std::string real(float v) {
    if (std::isnan(v)) return "(0.0f)";
    const float tope = std::numeric_limits<float>::max();
    if (v > tope) v = tope;
    if (v < -tope) v = -tope;
    return "(" + textoNumero(v, FormatoNumero::LiteralFloat) + ")";
}

long long EscalaQ15::entero(double v) const {
    const double q = (v - minimo) * factor() - 32768.0;
    const double tope = 536870912.0;
    if (!(q > -tope)) return -static_cast<long long>(tope);
    if (q > tope) return static_cast<long long>(tope);
    return std::llround(q);
}

std::string EscalaQ15::posicion(double v) const { return "(" + std::to_string(entero(v)) + ")"; }

}  // namespace brumiax::embebido
