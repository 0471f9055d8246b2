#include "interop/terminos_fcl.h"

#include "interop/formas_intercambio.h"
#include "interop/importador_fcl.h"
#include "interop/lectura_intercambio.h"
#include "membership/conjunto_difuso.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/descriptor_forma.h"

#include "io/cita_breve.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace brumiax {

namespace {

using Parametros = std::vector<double>;

struct Extension {
    double desde;
    double hasta;
};

// A jFuzzyLogic shape: the model's shape, its parameters from the file's
// order, and the universe jFuzzyLogic estimates for it from the file's.
struct FormaJFuzzyLogic {
    const char* clave;
    int identificador;
    std::size_t aridad;
    Parametros (*haciaModelo)(const Parametros& p);
    Extension (*extension)(const Parametros& p);
};

Parametros igual(const Parametros& p) { return p; }

// jFuzzyLogic takes a sigmoid's universe where it is 1/(1 + e^9) from 0 or 1.
double nueveSobre(double pendiente) { return 9.0 / std::fabs(pendiente); }

const FormaJFuzzyLogic kFormasJFuzzyLogic[] = {
    {"GAUSS", kConjuntoGaussiano, 2,
     [](const Parametros& p) {
         return Parametros{p[1], p[0]};
     },
     [](const Parametros& p) {
         return Extension{p[0] - 4.0 * p[1], p[0] + 4.0 * p[1]};
     }},
    {"GAUSS2", kConjuntoGaussianoDoble, 4,
     [](const Parametros& p) {
         return Parametros{p[1], p[0], p[3], p[2]};
     },
     [](const Parametros& p) {
         return Extension{p[0] - 4.0 * p[1], p[2] + 4.0 * p[3]};
     }},
    // GBELL a b mean is MATLAB's gbellmf [a b c]; its degree is 0.001 at this distance.
    {"GBELL", kConjuntoCampanaGeneralizada, 3, igual,
     [](const Parametros& p) {
         const double d = std::pow(999.0, 1.0 / (2.0 * p[1])) * p[0];
         return Extension{p[2] - d, p[2] + d};
     }},
    {"SIGM", kConjuntoSigmoide, 2, igual,
     [](const Parametros& p) {
         return Extension{p[1] - nueveSobre(p[0]), p[1] + nueveSobre(p[0])};
     }},
    {"DSIGM", kConjuntoDiferenciaSigmoides, 4, igual,
     [](const Parametros& p) {
         return Extension{std::min(p[1] - nueveSobre(p[0]), p[3] - nueveSobre(p[2])),
                          std::max(p[1] + nueveSobre(p[0]), p[3] + nueveSobre(p[2]))};
     }},
    // COSINE half-width centre: one cosine period over [centre - hw, centre + hw].
    {"COSINE", kConjuntoCoseno, 2,
     [](const Parametros& p) {
         return Parametros{p[1], 2.0 * p[0]};
     },
     [](const Parametros& p) {
         return Extension{p[1] - p[0], p[1] + p[0]};
     }},
};

const FormaJFuzzyLogic* formaJFuzzyLogic(const std::string& clave) {
    for (const auto& f : kFormasJFuzzyLogic)
        if (clave == f.clave) return &f;
    return nullptr;
}

// Shape keywords of fuzzylite that have a form of their own, and
// jFuzzyLogic's triangle and trapezoid.
const std::map<std::string, FormaTermino>& formasFcl() {
    static const std::map<std::string, FormaTermino> formas = {
        {"TRIANGLE", FormaTermino::Triangulo}, {"TRIAN", FormaTermino::Triangulo},
        {"TRAPEZOID", FormaTermino::Trapecio}, {"TRAPE", FormaTermino::Trapecio},
        {"RAMP", FormaTermino::Rampa},         {"SSHAPE", FormaTermino::S},
        {"ZSHAPE", FormaTermino::Z},           {"PISHAPE", FormaTermino::PiCurva},
    };
    return formas;
}

bool soloJFuzzyLogic(const std::string& clave) {
    return clave == "TRIAN" || clave == "TRAPE" || clave == "SINGLETONS" ||
           (formaJFuzzyLogic(clave) && clave != "COSINE");
}

bool soloFuzzylite(const std::string& clave) {
    return (formasFcl().count(clave) && !soloJFuzzyLogic(clave)) ||
           (identificadorFormaFcl(clave) >= 0 && clave != "COSINE");
}

void extender(DefinicionFcl& d, double desde, double hasta) {
    if (!std::isfinite(desde) || !std::isfinite(hasta)) return;
    d.conExtension = true;
    d.desde = std::min(desde, hasta);
    d.hasta = std::max(desde, hasta);
}

// The span of a shape of the model: its support where finite, else the
// interval its editors place it by.
void extensionDelModelo(DefinicionFcl& d) {
    const TerminoIntercambio& t = d.termino;
    const DescriptorForma* f = descriptorForma(t.identificador);
    if (t.identificador == kConjuntoListaPuntos) {
        if (t.parametros.size() >= 2)
            extender(d, t.parametros.front(), t.parametros[t.parametros.size() - 2]);
        return;
    }
    if (!f || !f->formulas || t.parametros.size() < static_cast<std::size_t>(f->numeroParametros))
        return;
    std::vector<float> p;
    for (std::size_t i = 0; i < static_cast<std::size_t>(f->numeroParametros); ++i)
        p.push_back(static_cast<float>(t.parametros[i]));
    if (!problemaParametros(t.identificador, p).empty()) return;
    Intervalo s = f->formulas->soporte(p);
    if (!std::isfinite(s.minimo) || !std::isfinite(s.maximo)) s = f->formulas->marco(p, s);
    extender(d, s.minimo, s.maximo);
}

// A list of points "(x, y) ..." from `desde`; false when it is not one.
bool leerPuntos(const std::vector<PiezaFcl>& s, std::size_t desde,
                std::vector<std::pair<double, double>>& puntos) {
    std::vector<double> x;
    bool bien = true;
    for (std::size_t i = desde; i < s.size(); ++i) {
        double valor = 0.0;
        if (s[i].texto == "(" || s[i].texto == ",") continue;
        if (s[i].texto == ")") {
            if (x.size() != 2) bien = false;
            if (x.size() == 2) puntos.emplace_back(x[0], x[1]);
            x.clear();
        } else if (lectura::numero(s[i].texto, valor)) {
            x.push_back(valor);
        } else {
            bien = false;
        }
    }
    return bien && x.empty();
}

// SINGLETONS (x, y) ...: jFuzzyLogic's degrees at separate points, which
// only a single point of degree 1 has in the model.
DefinicionFcl singletons(const std::vector<PiezaFcl>& s) {
    DefinicionFcl d;
    TerminoIntercambio& t = d.termino;
    t.tipo = s[0].texto;
    std::vector<std::pair<double, double>> puntos;
    if (!leerPuntos(s, 1, puntos) || puntos.empty()) {
        t.problema = "cannot read its points";
    } else if (puntos.size() == 1 && puntos[0].second == 1.0) {
        t.forma = FormaTermino::Punto;
        t.parametros = {puntos[0].first};
        extender(d, puntos[0].first, puntos[0].first);
    } else {
        t.problema = "singletons at " + std::to_string(puntos.size()) +
                     " points, or of a degree other than 1, have no shape in BRUMIAX";
    }
    return d;
}

// jFuzzyLogic clips a negative difference of sigmoids to 0 where the model
// takes its absolute value; the two agree when the first sigmoid never
// falls below the second: equal slopes, the second shifted the way they rise.
bool diferenciaSinCruce(const Parametros& p) {
    return p[0] == p[2] && ((p[0] > 0.0 && p[1] <= p[3]) || (p[0] < 0.0 && p[1] >= p[3]));
}

void deJFuzzyLogic(DefinicionFcl& d, const FormaJFuzzyLogic& f) {
    TerminoIntercambio& t = d.termino;
    t.forma = FormaTermino::Parametrica;
    t.identificador = f.identificador;
    if (!t.problema.empty()) return;
    if (t.parametros.size() != f.aridad) {
        t.problema = "takes " + std::to_string(f.aridad) + " parameters and has " +
                     std::to_string(t.parametros.size());
        return;
    }
    const Extension e = f.extension(t.parametros);
    extender(d, e.desde, e.hasta);
    if (f.identificador == kConjuntoDiferenciaSigmoides && !diferenciaSinCruce(t.parametros)) {
        d.aproximada = true;
        d.nota =
            "where its second sigmoid rises above the first, jFuzzyLogic takes 0 and "
            "BRUMIAX the absolute difference";
    }
    t.parametros = f.haciaModelo(t.parametros);
}

void deFuzzylite(DefinicionFcl& d, const std::string& clave) {
    TerminoIntercambio& t = d.termino;
    const auto f = formasFcl().find(clave);
    t.forma = f == formasFcl().end() ? FormaTermino::Ninguna : f->second;
    t.identificador = identificadorFormaFcl(clave);
    if (t.identificador >= 0) {
        t.forma = FormaTermino::Parametrica;
        t.parametros = desdeOrdenFuzzylite(t.identificador, t.parametros);
        extensionDelModelo(d);
    } else if (t.forma != FormaTermino::Ninguna && !t.parametros.empty()) {
        const auto [a, b] = std::minmax_element(t.parametros.begin(), t.parametros.end());
        extender(d, *a, *b);
    }
}

}  // namespace

DialectoFcl dialectoFcl(const std::vector<PiezaFcl>& piezas) {
    for (std::size_t i = 1; i < piezas.size(); ++i) {
        if (piezas[i - 1].texto != ":=") continue;
        if (soloJFuzzyLogic(piezas[i].clave)) return DialectoFcl::JFuzzyLogic;
        if (soloFuzzylite(piezas[i].clave)) return DialectoFcl::Fuzzylite;
    }
    return DialectoFcl::Desconocido;
}

DefinicionFcl definicionFcl(const std::vector<PiezaFcl>& s, DialectoFcl dialecto) {
    DefinicionFcl d;
    TerminoIntercambio& t = d.termino;
    double valor = 0.0;
    if (s.empty()) {
        t.problema = "has no definition";
        return d;
    }
    if (s[0].texto == "(") {
        std::vector<std::pair<double, double>> puntos;
        const bool bien = leerPuntos(s, 0, puntos);
        d.termino = terminoDePuntos(puntos);
        if (!bien) d.termino.problema = "cannot read its points";
        if (!puntos.empty()) extender(d, puntos.front().first, puntos.back().first);
        return d;
    }
    if (s[0].clave == "SINGLETONS") return singletons(s);
    if (lectura::numero(s[0].texto, valor)) {
        t.tipo = "singleton";
        t.forma = FormaTermino::Punto;
        t.parametros = {valor};
        extender(d, valor, valor);
        if (s.size() > 1) t.problema = "cannot read " + citaBreve(s[1].texto) + " after its point";
        return d;
    }
    t.tipo = s[0].texto;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (lectura::numero(s[i].texto, valor))
            t.parametros.push_back(valor);
        else if (t.problema.empty())
            t.problema = "cannot read its parameter " + s[i].texto;
    }
    // "Cosine", as fuzzylite writes it, in a file of no other telling shape.
    const bool cosenoFuzzylite = dialecto == DialectoFcl::Fuzzylite ||
                                 (dialecto == DialectoFcl::Desconocido && s[0].texto == "Cosine");
    const FormaJFuzzyLogic* jfl = formaJFuzzyLogic(s[0].clave);
    if (jfl && !(s[0].clave == "COSINE" && cosenoFuzzylite)) {
        deJFuzzyLogic(d, *jfl);
        if (s[0].clave == "COSINE" && dialecto == DialectoFcl::Desconocido)
            d.nota = "read as jFuzzyLogic's COSINE half-width centre";
    } else {
        deFuzzylite(d, s[0].clave);
    }
    // A keyword of no shape is refused by its name, whatever follows it.
    if (t.forma == FormaTermino::Ninguna) t.problema.clear();
    return d;
}

}  // namespace brumiax
