/*
 * Gives the shapes defined by parameters their common ground: support limits at degree 0.0001,
 * text pieces for the exported C code, and a set of hooks. A family table hands a FormaParametrica
 * to descriptorParametrico, which copies its data and lets completarParametrica install the hooks.
 * The two code hooks later look the descriptor up again by the set's identifier, so a shape must
 * have a registered descriptor before its code is exported. The state shared here is three
 * constants, computed once and then read only.
 */
#include "membership/formas_apoyo.h"

#include "codegen/formato_codigo.h"
#include "interop/intercambio.h"
#include "io/texto_numero.h"

namespace brumiax::formas {

const double kPi = 4.0 * std::atan(1.0);
// 1/(1+e^-t) equals 0.0001 at t = -ln 9999, about -9.21. With a = 2 and c = 5 the lower crossing
// therefore lies near 0.4.
const double kLnSigmoide = std::log(9999.0);
const double kAnchoGaussiano = std::sqrt(2.0 * std::log(10000.0));

Intervalo soporteSigmoide(double a, double c) {
    if (a > 0) return {c - kLnSigmoide / a, kInfinito};
    // Dividing by a negative a puts the limit to the right of c: a = -2 and c = 5 give about 9.6.
    if (a < 0) return {-kInfinito, c - kLnSigmoide / a};
    return {-kInfinito, kInfinito};
}

Intervalo transicionSigmoide(double a, double c) {
    if (a == 0) return {c, c};
    const double d = kLnSigmoide / std::fabs(a);
    return {c - d, c + d};
}

Intervalo unir(Intervalo u, Intervalo v) {
    return {std::min(u.minimo, v.minimo), std::max(u.maximo, v.maximo)};
}

float centroMuestreado(const ConjuntoParametrico& s) {
    constexpr int kMuestras = 4000;
    const double m = s.marcoMinimo(), ancho = static_cast<double>(s.marcoMaximo()) - m;
    // For a frame [0, 10] the samples run from -10 to 20 in steps of 0.0075.
    const double desde = m - ancho, paso = 3.0 * ancho / kMuestras;
    float tope = -1.0f;
    int primero = 0, ultimo = 0;
    // True while the current run of equal top degrees is unbroken, so a second peak of the same
    // height further right does not pull the centre towards it.
    bool enTope = false;
    for (int k = 0; k <= kMuestras; ++k) {
        const float g = s.pertenencia(static_cast<float>(desde + k * paso));
        if (g > tope) {
            tope = g;
            primero = ultimo = k;
            enTope = true;
        } else if (g == tope && enTope) {
            ultimo = k;
        } else {
            enTope = false;
        }
    }
    // On the frame [0, 10], a run from index 1600 to 2400 gives -10 + 4000 * 0.5 * 0.0075 = 5.
    return static_cast<float>(desde + (primero + ultimo) * 0.5 * paso);
}

int dosClaves(const std::vector<float>&) { return 2; }

Intervalo marcoSoporte(const std::vector<float>&, Intervalo s) { return s; }

std::string sinProblema(const std::vector<float>&) { return ""; }

// The parentheses keep a negative value intact after a minus sign: without them sigmoideC would
// write two minus signs together, which C reads as a decrement.
std::string real(double v) { return "(" + textoNumero(v, FormatoNumero::LiteralDouble) + ")"; }

void Lineas::sentencia(const std::string& texto) {
    T += std::string("                            ") + texto + codegen::kFinLinea;
}

void Lineas::condicion(const std::string& texto) {
    T += std::string("                        ") + texto + codegen::kFinLinea;
}

std::string gaussianaC(const std::string& media, const std::string& sigma) {
    return "exp((-(x-" + media + "))*(x-" + media + ")/(2.0*" + sigma + "*" + sigma + "))";
}

std::string sigmoideC(const std::string& a, const std::string& c) {
    return "1.0/(1.0+exp(-" + a + "*(x-" + c + ")))";
}

namespace {

std::string codigoC(const ConjuntoDifuso& c) {
    const DescriptorForma* d = descriptorForma(c.identificador());
    std::string t = d->formulas->codigoC(c.parametros());
    codegen::lineasFijas(
        t, {"                        if(ux<0.0001)", "                            ux=0;"});
    return t;
}

std::string codigoCPP(const ConjuntoDifuso& c) {
    std::string argumentos;
    for (float v : c.parametros())
        argumentos += (argumentos.empty() ? "" : ",") + textoNumero(v, FormatoNumero::LiteralFloat);
    // A shape of any number of parameters takes them as one list.
    const DescriptorForma* d = descriptorForma(c.identificador());
    if (d->numeroParametros == 0) argumentos = "{" + argumentos + "}";
    return std::string("    cd=new ") + d->claseCpp + "(" + argumentos + ");" + codegen::kFinLinea;
}

void termino(const ConjuntoDifuso& c, const ContextoTermino&, TerminoIntercambio& t) {
    t.forma = FormaTermino::Parametrica;
    t.identificador = c.identificador();
    const std::vector<float> p = c.parametros();
    t.parametros.assign(p.begin(), p.end());
}

// Its bounds follow from its parameters: the whole frame moves.
std::unique_ptr<ConjuntoDifuso> trasladado(const ConjuntoDifuso& referencia,
                                           const std::string& nombre, double d,
                                           float (*mover)(float, double)) {
    std::unique_ptr<ConjuntoDifuso> nuevo = referencia.clonar();
    nuevo->nombre(nombre);
    nuevo->ajustar(mover(referencia.marcoMinimo(), d), mover(referencia.marcoMaximo(), d));
    return nuevo;
}

// A move that would leave parameters no shape can have is undone.
void moverPunto(ConjuntoDifuso& c, int indice, float valor) {
    auto& s = static_cast<ConjuntoParametrico&>(c);
    // A full copy is kept because the parameters can be judged only after the move has been made.
    const ConjuntoParametrico antes = s;
    s.nuevoPuntoClave(indice, valor);
    if (!problemaParametros(s.identificador(), s.parametros()).empty()) s = antes;
}

}  // namespace

void completarParametrica(DescriptorForma& d, const FormulasParametricas* formulas) {
    d.formulas = formulas;
    d.codigoC = codigoC;
    d.codigoCPP = codigoCPP;
    d.termino = termino;
    d.trasladado = trasladado;
    d.moverPunto = moverPunto;
}

DescriptorForma descriptorParametrico(const FormaParametrica& x) {
    DescriptorForma d{};
    d.identificador = x.identificador;
    d.tipo = x.tipo;
    d.claseCpp = x.clase;
    d.numeroParametros = static_cast<int>(x.nombres.size());
    // Places beyond the shape's own names get an empty name and -1. An empty name list also leaves
    // numeroParametros at 0, which makes codigoCPP pass one braced list.
    for (std::size_t i = 0; i < 4; ++i) {
        d.nombresParametros[i] = i < x.nombres.size() ? x.nombres[i] : "";
        d.ordenFuzzylite[i] = i < x.orden.size() ? x.orden[i] : -1;
    }
    d.fis = x.fis;
    d.fcl = x.fcl;
    d.fclMayusculas = x.fclMayusculas;
    d.dibujo.parametros = x.ejemplo;
    d.dibujo.etiqueta = x.etiqueta;
    completarParametrica(d, x.formulas);
    return d;
}

}  // namespace brumiax::formas
