#include "codegen/fragmentos_parametricos.h"

#include "codegen/formato_codigo.h"

#include <charconv>
#include <cmath>

namespace brumiax {

namespace {

constexpr const char* kSangria = "                        ";
constexpr const char* kSangriaCuerpo = "                            ";

// The shortest text that reads back as exactly this double. A float parameter
// widened to double is written so, and the program computes on the very value
// the engine holds; six decimals would move every parameter.
std::string real(double v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string t(buffer, r.ptr);
    if (t.find_first_of(".e") == std::string::npos) t += ".0";
    return "(" + t + ")";
}

// A float literal of the C++ export: the shortest text that reads back as this float.
std::string realFloat(float v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string t(buffer, r.ptr);
    if (t.find_first_of(".e") == std::string::npos) t += ".0";
    return t + "f";
}

class Lineas {
public:
    explicit Lineas(const std::vector<float>& parametros) : P(parametros) {}

    // Parameter i, exactly.
    std::string p(std::size_t i) const { return real(P[i]); }
    void linea(const std::string& sangria, const std::string& texto) {
        T += sangria + texto + codegen::kFinLinea;
    }
    void sentencia(const std::string& texto) { linea(kSangriaCuerpo, texto); }
    void condicion(const std::string& texto) { linea(kSangria, texto); }
    std::string cortar() {
        codegen::lineasFijas(T, {"                        if(ux<0.0001)",
                                 "                            ux=0;"});
        return std::move(T);
    }

private:
    const std::vector<float>& P;
    std::string T;
};

std::string gaussiana(const std::string& media, const std::string& sigma) {
    return "exp((-(x-" + media + "))*(x-" + media + ")/(2.0*" + sigma + "*" + sigma + "))";
}

std::string sigmoide(const std::string& a, const std::string& c) {
    return "1.0/(1.0+exp(-" + a + "*(x-" + c + ")))";
}

// The piecewise-linear interpolation of the table `p` of n points (x, degree),
// flat beyond the first and the last point.
void listaPuntos(Lineas& l, const std::vector<float>& p) {
    const std::size_t n = p.size() / 2;
    if (n == 1) {
        l.condicion("ux=" + l.p(1) + ";");
        return;
    }
    std::string tabla;
    for (std::size_t k = 0; k < p.size(); ++k) tabla += (k ? "," : "") + l.p(k);
    const std::string ultimo = std::to_string(n - 1);
    l.condicion("{");
    l.sentencia("static const double p[]={" + tabla + "};");
    l.sentencia("if(x<=p[0])");
    l.sentencia("    ux=p[1];");
    l.sentencia("else if(x>=p[" + std::to_string(2 * (n - 1)) + "])");
    l.sentencia("    ux=p[" + std::to_string(2 * n - 1) + "];");
    l.sentencia("else");
    l.sentencia("{");
    l.sentencia("    int bajo=1,alto=" + ultimo + ";");
    l.sentencia("    while(bajo<alto)");
    l.sentencia("    {");
    l.sentencia("        int medio=(bajo+alto)/2;");
    l.sentencia("        if(x<p[2*medio])");
    l.sentencia("            alto=medio;");
    l.sentencia("        else");
    l.sentencia("            bajo=medio+1;");
    l.sentencia("    }");
    l.sentencia("    ux=(p[2*bajo+1]-p[2*bajo-1])/(p[2*bajo]-p[2*bajo-2])*(x-p[2*bajo-2])+p[2*bajo-1];");
    l.sentencia("}");
    l.condicion("}");
}

}  // namespace

std::string codigoCParametrico(const ConjuntoParametrico& s) {
    const std::vector<float>& q = s.parametros();
    Lineas l(q);
    const double pi = 4.0 * std::atan(1.0);
    switch (s.identificador()) {
        case kConjuntoGaussiano: l.condicion("ux=" + gaussiana(l.p(1), l.p(0)) + ";"); break;
        case kConjuntoCampanaGeneralizada:
            l.condicion("ux=1.0/(1.0+pow(fabs((x-" + l.p(2) + ")/" + l.p(0) + "),2.0*" + l.p(1) +
                        "));");
            break;
        case kConjuntoSigmoide: l.condicion("ux=" + sigmoide(l.p(0), l.p(1)) + ";"); break;
        case kConjuntoDiferenciaSigmoides:
            l.condicion("ux=fabs(" + sigmoide(l.p(0), l.p(1)) + "-" + sigmoide(l.p(2), l.p(3)) +
                        ");");
            break;
        case kConjuntoProductoSigmoides:
            l.condicion("ux=1.0/((1.0+exp(-" + l.p(0) + "*(x-" + l.p(1) + ")))*(1.0+exp(-" +
                        l.p(2) + "*(x-" + l.p(3) + "))));");
            break;
        case kConjuntoGaussianoDoble:
            l.condicion("ux=(x<" + l.p(1) + "?" + gaussiana(l.p(1), l.p(0)) + ":1.0)*(x>" + l.p(3) +
                        "?" + gaussiana(l.p(3), l.p(2)) + ":1.0);");
            break;
        case kConjuntoCoseno: {
            const double c = q[0], w = q[1];
            l.condicion("if(x<" + real(c - 0.5 * w) + "||x>" + real(c + 0.5 * w) + ")");
            l.sentencia("ux=0;");
            l.condicion("else");
            l.sentencia("ux=0.5*(1.0+cos(2.0/" + l.p(1) + "*" + real(pi) + "*(x-" + l.p(0) + ")));");
            break;
        }
        case kConjuntoConcavo:
            // The formula of the side the shape rises on; the other side is 1.
            if (q[0] <= q[1]) {
                l.condicion("if(x<" + l.p(1) + ")");
                l.sentencia("ux=(" + l.p(1) + "-" + l.p(0) + ")/(2.0*" + l.p(1) + "-" + l.p(0) +
                            "-x);");
            } else {
                l.condicion("if(x>" + l.p(1) + ")");
                l.sentencia("ux=(" + l.p(0) + "-" + l.p(1) + ")/(" + l.p(0) + "-2.0*" + l.p(1) +
                            "+x);");
            }
            l.condicion("else");
            l.sentencia("ux=1;");
            break;
        case kConjuntoPico:
            l.condicion("ux=exp(-fabs(10.0/" + l.p(1) + "*(x-" + l.p(0) + ")));");
            break;
        case kConjuntoRectangulo:
            l.condicion("if(x>=" + l.p(0) + "&&x<=" + l.p(1) + ")");
            l.sentencia("ux=1;");
            l.condicion("else");
            l.sentencia("ux=0;");
            break;
        case kConjuntoListaPuntos: listaPuntos(l, q); break;
        default: return std::string();
    }
    return l.cortar();
}

std::string limiteSoporte(float limite) {
    if (std::isinf(limite)) return limite < 0 ? "-HUGE_VALF" : "HUGE_VALF";
    return real(limite);
}

std::string codigoCPPParametrico(const ConjuntoParametrico& s) {
    static const char* const clases[] = {
        "ConjuntoGaussiano",      "ConjuntoCampanaGeneralizada", "ConjuntoSigmoide",
        "ConjuntoDiferenciaSigmoides", "ConjuntoProductoSigmoides", "ConjuntoGaussianoDoble",
        "ConjuntoCoseno",         "ConjuntoConcavo",             "ConjuntoPico",
        "ConjuntoRectangulo",     "ConjuntoListaPuntos",
    };
    if (!esConjuntoParametrico(s.identificador())) return std::string();
    std::string argumentos;
    for (float v : s.parametros()) argumentos += (argumentos.empty() ? "" : ",") + realFloat(v);
    // A point list takes its points as one list, whatever their number.
    if (s.identificador() == kConjuntoListaPuntos) argumentos = "{" + argumentos + "}";
    return std::string("    cd=new ") + clases[s.identificador() - kConjuntoGaussiano] + "(" +
           argumentos + ");" + codegen::kFinLinea;
}

}  // namespace brumiax
