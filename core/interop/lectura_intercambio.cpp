#include "interop/lectura_intercambio.h"

#include "membership/conjunto_difuso.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace brumiax::lectura {

std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> salida;
    std::size_t inicio = texto.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (inicio <= texto.size()) {
        std::size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        std::string l = texto.substr(inicio, fin - inicio);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        salida.push_back(l);
        inicio = fin + 1;
    }
    return salida;
}

std::string recortar(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool numero(const std::string& s, double& valor) {
    const std::string t = recortar(s);
    if (t.empty()) return false;
    char* fin = nullptr;
    valor = std::strtod(t.c_str(), &fin);
    return fin == t.c_str() + t.size();
}

bool numeros(const std::string& s, std::vector<double>& valores) {
    valores.clear();
    std::string pieza;
    auto cerrar = [&]() {
        if (pieza.empty()) return true;
        double v = 0.0;
        if (!numero(pieza, v)) return false;
        valores.push_back(v);
        pieza.clear();
        return true;
    };
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            if (!cerrar()) return false;
        } else {
            pieza += c;
        }
    }
    return cerrar();
}

namespace {

// A positive count as a whole number; the import refuses one beyond its limit.
int comoCuenta(double x) { return x < INT_MAX ? static_cast<int>(x) : INT_MAX; }

bool primerNumero(const Comentario& c, double& v) {
    return !c.valores.empty() && numero(c.valores.front(), v);
}

// Our own exports name the rectangles that stand for singletons and those
// that are rectangles. The ones written before either list existed have the
// variable's grid remarks and neither list: every rectangle there is one of
// our singletons, as those exports always read back.
void rectangulosDeExportacionesAnteriores(VariableIntercambio& v) {
    bool propia = false, conListas = false;
    for (const auto& c : v.comentarios) {
        propia = propia || c.clave == "Intervals";
        conListas = conListas || c.clave == "Singletons" || c.clave == "Rectangles";
    }
    if (!propia || conListas) return;
    for (TerminoIntercambio& t : v.terminos)
        if (t.forma == FormaTermino::Parametrica && t.identificador == kConjuntoRectangulo)
            t.forma = FormaTermino::Rectangulo;
}

// "middle", "nan" or a finite number; anything else leaves the file's own.
void conclusionDeComentario(const std::string& texto, VariableIntercambio& v) {
    ConclusionVacia c;
    double x = 0.0;
    if (texto == "middle") {
        c.modo = ConclusionVacia::CentroRango;
    } else if (texto == "nan") {
        c.modo = ConclusionVacia::NoNumero;
    } else if (numero(texto, x) && std::isfinite(static_cast<float>(x))) {
        c.modo = ConclusionVacia::Numero;
        c.numero = static_cast<float>(x);
    } else {
        return;
    }
    v.conclusionVacia = c;
    v.conclusionPropia = true;
}

void aplicarVariable(VariableIntercambio& v) {
    rectangulosDeExportacionesAnteriores(v);
    for (const auto& c : v.comentarios) {
        double x = 0.0;
        if (c.clave == "Name" && !c.valores.empty()) {
            v.nombre = c.valores.front();
        } else if (c.clave == "Terms" && c.valores.size() == v.terminos.size()) {
            for (std::size_t i = 0; i < v.terminos.size(); ++i) v.terminos[i].nombre = c.valores[i];
        } else if (c.clave == "Singletons") {
            // Our singletons travel as rectangles, closed at their right end.
            for (const auto& texto : c.valores) {
                double i = 0.0;
                if (!numero(texto, i) || !(i >= 1 && i <= static_cast<double>(v.terminos.size())))
                    continue;
                TerminoIntercambio& t = v.terminos[static_cast<std::size_t>(i) - 1];
                if (t.forma == FormaTermino::Parametrica && t.identificador == kConjuntoRectangulo)
                    t.forma = FormaTermino::Rectangulo;
            }
        } else if (c.clave == "NoRuleValue" && !c.valores.empty()) {
            conclusionDeComentario(c.valores.front(), v);
        } else if (!primerNumero(c, x) || !std::isfinite(x)) {
            continue;
        } else if (c.clave == "Centre") {
            v.centroDifusor = x;
            v.conCentroDifusor = true;
        } else if (x <= 0.0) {
            continue;
        } else if (c.clave == "Intervals") {
            v.intervalos = comoCuenta(x);
        } else if (c.clave == "Step") {
            v.paso = x;
        } else if (c.clave == "Fuzzifier") {
            v.anchoDifusor = x;
        } else if (c.clave == "Points") {
            v.puntosDifusor = comoCuenta(x);
        }
    }
}

// Any remark of ours makes the file one of our exports.
bool conComentariosPropios(const SistemaIntercambio& s) {
    if (!s.comentarios.empty() || !s.comentariosReglas.empty()) return true;
    for (const auto* lado : {&s.entradas, &s.salidas})
        for (const auto& v : *lado)
            if (!v.comentarios.empty()) return true;
    return false;
}

}  // namespace

void aplicarComentarios(SistemaIntercambio& s) {
    // Other tools compute with every degree; our own systems floor them
    // unless they say otherwise.
    s.sinUmbral = !conComentariosPropios(s);
    for (const auto& c : s.comentarios) {
        double x = 0.0, p = 0.0;
        if (c.clave == "Description" && !c.valores.empty()) {
            s.descripcion = c.valores.front();
            s.conDescripcion = true;
        } else if (c.clave == "Composition" && c.valores.size() == 2 && numero(c.valores[0], x) &&
                   numero(c.valores[1], p) && x >= 0 && x < 13) {
            s.composicion = static_cast<int>(x);
            s.parametroComposicion = static_cast<float>(p);
        } else if (c.clave == "Floor" && c.valores.size() == 1 && c.valores[0] == "none") {
            s.sinUmbral = true;
        }
    }
    for (auto& v : s.entradas) aplicarVariable(v);
    for (auto& v : s.salidas) aplicarVariable(v);
    for (const auto& c : s.comentariosReglas) {
        if (c.clave != "Certainty" || c.valores.size() != s.reglas.size()) continue;
        std::vector<double> certezas;
        for (const auto& t : c.valores) {
            double x = 0.0;
            if (!numero(t, x)) break;
            certezas.push_back(x);
        }
        if (certezas.size() != s.reglas.size()) continue;
        for (std::size_t i = 0; i < certezas.size(); ++i)
            s.reglas[i].certeza = static_cast<float>(certezas[i]);
    }
}

}  // namespace brumiax::lectura
