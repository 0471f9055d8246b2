#include "interop/exportador_fis.h"

#include "interop/escritura_intercambio.h"
#include "interop/formas_intercambio.h"

namespace brumiax {

namespace {

const char* nombreFis(const TerminoIntercambio& t) {
    switch (t.forma) {
        case FormaTermino::Triangulo: return "trimf";
        case FormaTermino::Trapecio: return "trapmf";
        case FormaTermino::Rampa:
        case FormaTermino::HombroL:
        case FormaTermino::HombroGamma: return "rampmf";
        case FormaTermino::S: return "smf";
        case FormaTermino::Z: return "zmf";
        case FormaTermino::PiCurva: return "pimf";
        case FormaTermino::Rectangulo:
        case FormaTermino::Punto: return "rectmf";
        case FormaTermino::Constante: return "constant";
        case FormaTermino::Parametrica: return nombreFormaFis(t.identificador);
        case FormaTermino::Ninguna: break;
    }
    return "";
}

// A quote or a control character would end the text or its line early; the
// exact name travels in our remark.
std::string textoFis(const std::string& s, bool& cambiado) {
    std::string t = s;
    for (char& c : t)
        if (c == '\'' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    cambiado = cambiado || t != s;
    return "'" + t + "'";
}

std::string lista(const std::vector<double>& valores) {
    std::string t = "[";
    for (std::size_t i = 0; i < valores.size(); ++i) t += (i ? " " : "") + numeroExacto(valores[i]);
    return t + "]";
}

// A negated condition is written with a minus sign, as MATLAB writes NOT.
std::string indice(int posicion, double modificador, bool negada = false) {
    if (posicion < 0) return "0";
    std::string t = (negada ? "-" : "") + std::to_string(posicion + 1);
    if (modificador == 2.0) t += ".2";
    if (modificador == 0.5) t += ".05";
    return t;
}

void variable(std::string& t, const VariableIntercambio& v, const std::string& seccion) {
    bool cambiado = false;
    t += "\n[" + seccion + "]\n";
    t += "Name=" + textoFis(v.nombre, cambiado) + "\n";
    t += "Range=" + lista({v.minimo, v.maximo}) + "\n";
    t += "NumMFs=" + std::to_string(v.terminos.size()) + "\n";
    std::vector<std::string> nombres;
    for (std::size_t i = 0; i < v.terminos.size(); ++i) {
        const auto& term = v.terminos[i];
        t += "MF" + std::to_string(i + 1) + "=" + textoFis(term.nombre, cambiado) + ":'" +
             nombreFis(term) + "'," + lista(term.parametros) + "\n";
        nombres.push_back(term.nombre);
    }
    std::vector<Comentario> pares = v.comentarios;
    if (cambiado) {
        pares.push_back({"Name", {v.nombre}});
        pares.push_back({"Terms", nombres});
    }
    t += escritura::comentario("%", pares);
}

}  // namespace

std::string textoFis(const SistemaIntercambio& s) {
    bool cambiado = false;
    std::string t = "[System]\n";
    t += "Name=" + textoFis(s.nombre, cambiado) + "\n";
    t += "Type='" + s.tipo + "'\n";
    t += "Version=2.0\n";
    t += "NumInputs=" + std::to_string(s.entradas.size()) + "\n";
    t += "NumOutputs=" + std::to_string(s.salidas.size()) + "\n";
    t += "NumRules=" + std::to_string(s.reglas.size()) + "\n";
    t += "AndMethod='" + s.conjuncion + "'\n";
    t += "OrMethod='" + s.disyuncion + "'\n";
    t += "ImpMethod='" + s.implicacion + "'\n";
    t += "AggMethod='" + s.agregacion + "'\n";
    t += "DefuzzMethod='" + (s.salidas.empty() ? std::string("centroid") : s.salidas[0].metodo) +
         "'\n";
    t += escritura::comentario("%", s.comentarios);
    for (std::size_t i = 0; i < s.entradas.size(); ++i)
        variable(t, s.entradas[i], "Input" + std::to_string(i + 1));
    for (std::size_t k = 0; k < s.salidas.size(); ++k)
        variable(t, s.salidas[k], "Output" + std::to_string(k + 1));
    t += "\n[Rules]\n";
    for (const auto& r : s.reglas) {
        std::string l;
        for (std::size_t i = 0; i < r.antecedentes.size(); ++i)
            l += (i ? " " : "") + indice(r.antecedentes[i], r.modificadores[i],
                                         i < r.negaciones.size() && r.negaciones[i] != 0);
        l += ",";
        for (int c : r.consecuentes) l += " " + indice(c, 1.0);
        t += l + " (" + numeroExacto(r.peso) + ") : " + (r.disyuncion ? "2" : "1") + "\n";
    }
    t += escritura::comentario("%", s.comentariosReglas);
    return t;
}

ResultadoExportacion exportarFis(const DocumentoSistema& documento, bool conPerdidas) {
    std::vector<LineaInforme> perdidas;
    SistemaIntercambio s = describirDocumento(documento, false, perdidas);
    for (std::size_t k = 1; k < s.salidas.size(); ++k)
        if (s.salidas[k].metodo != s.salidas[0].metodo)
            perdidas.push_back({0, "output '" + s.salidas[k].nombre + "' defuzzifies with " +
                                       s.salidas[k].metodo +
                                       ", but FIS has one method for all "
                                       "outputs; written as " +
                                       s.salidas[0].metodo});
    return escritura::resultado(textoFis(s), std::move(perdidas), conPerdidas, "FIS");
}

}  // namespace brumiax
