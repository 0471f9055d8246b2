#include "interop/exportador_fcl.h"

#include "interop/formas_intercambio.h"
#include "membership/conjunto_difuso.h"

#include "interop/escritura_intercambio.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace brumiax {

namespace {

std::string mayusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string palabraFcl(const std::string& canonico) {
    static const std::map<std::string, std::string> palabras = {
        {"min", "MIN"},
        {"prod", "PROD"},
        {"bounded_difference", "BDIF"},
        {"drastic_product", "DPROD"},
        {"einstein_product", "EPROD"},
        {"max", "MAX"},
        {"bounded_sum", "BSUM"},
        {"probor", "ASUM"},
        {"drastic_sum", "DSUM"},
        {"hamacher_product", "HPROD"},
        {"hamacher_sum", "HSUM"},
        {"einstein_sum", "ESUM"},
        {"nilpotent_minimum", "NMIN"},
        {"nilpotent_maximum", "NMAX"},
        // fuzzylite's own word; jFuzzyLogic's SUM reads back as well.
        {"sum", "UnboundedSum"},
        {"centroid", "COG"},
        {"bisector", "COA"},
        {"mom", "MM"},
        {"som", "LM"},
        {"lom", "RM"},
        {"wtaver", "COGS"},
        {"wtsum", "COGSS"},
    };
    const auto p = palabras.find(canonico);
    return p == palabras.end() ? mayusculas(canonico) : p->second;
}

std::string punto(double x, double y) {
    return "(" + numeroExacto(x) + ", " + numeroExacto(y) + ")";
}

std::string definicion(const TerminoIntercambio& t) {
    const auto& p = t.parametros;
    auto nombrado = [&](const char* nombre) {
        std::string s = nombre;
        for (double v : p) s += " " + numeroExacto(v);
        return s;
    };
    switch (t.forma) {
        case FormaTermino::HombroL: return punto(p[0], 1) + " " + punto(p[1], 0);
        case FormaTermino::HombroGamma: return punto(p[0], 0) + " " + punto(p[1], 1);
        case FormaTermino::Triangulo:
            return punto(p[0], 0) + " " + punto(p[1], 1) + " " + punto(p[2], 0);
        case FormaTermino::Trapecio:
            // Without a plateau the list would read back as a triangle.
            if (p[1] == p[2]) return nombrado("Trapezoid");
            return punto(p[0], 0) + " " + punto(p[1], 1) + " " + punto(p[2], 1) + " " +
                   punto(p[3], 0);
        case FormaTermino::Rampa: return nombrado("Ramp");
        case FormaTermino::S: return nombrado("SShape");
        case FormaTermino::Z: return nombrado("ZShape");
        case FormaTermino::PiCurva: return nombrado("PiShape");
        case FormaTermino::Rectangulo: return nombrado("Rectangle");
        case FormaTermino::Punto:
        case FormaTermino::Constante: return numeroExacto(p[0]);
        case FormaTermino::Parametrica: {
            if (t.identificador == kConjuntoListaPuntos) {
                std::string s;
                for (std::size_t i = 0; i + 1 < p.size(); i += 2)
                    s += (i ? " " : "") + punto(p[i], p[i + 1]);
                return s;
            }
            std::string s = nombreFormaFcl(t.identificador);
            for (double v : haciaOrdenFuzzylite(t.identificador, p)) s += " " + numeroExacto(v);
            return s;
        }
        case FormaTermino::Ninguna: break;
    }
    return "";
}

// What the crisp output is when no rule fires: the output's own value, or
// what each defuzzifier makes of an empty conclusion.
std::string porDefecto(const VariableIntercambio& v) {
    const ConclusionVacia& c = v.conclusionVacia;
    if (c.modo == ConclusionVacia::NoNumero) return "nan";
    if (c.definida())
        return numeroExacto(c.valor(static_cast<float>(v.minimo), static_cast<float>(v.maximo)));
    if (v.metodo == "som") return numeroExacto(v.minimo);
    if (v.metodo == "lom") return numeroExacto(v.maximo);
    if (v.metodo == "mom") return numeroExacto((v.minimo + v.maximo) * 0.5);
    return "0";
}

struct Nombres {
    std::string variable;
    std::vector<std::string> terminos;
    bool cambiado = false;
};

Nombres nombres(const VariableIntercambio& v, std::vector<std::string>& variables) {
    Nombres n;
    n.variable = identificadorFcl(v.nombre, variables);
    variables.push_back(n.variable);
    n.cambiado = n.variable != v.nombre;
    for (const auto& t : v.terminos) {
        n.terminos.push_back(identificadorFcl(t.nombre, n.terminos));
        n.cambiado = n.cambiado || n.terminos.back() != t.nombre;
    }
    return n;
}

// The accumulation goes with each output, where fuzzylite reads it.
void bloque(std::string& t, const VariableIntercambio& v, const Nombres& n, bool entrada,
            const std::string& acumulacion) {
    t += std::string(entrada ? "FUZZIFY " : "DEFUZZIFY ") + n.variable + "\n";
    std::vector<Comentario> pares = v.comentarios;
    if (n.cambiado) {
        pares.push_back({"Name", {v.nombre}});
        std::vector<std::string> exactos;
        for (const auto& term : v.terminos) exactos.push_back(term.nombre);
        pares.push_back({"Terms", exactos});
    }
    t += escritura::comentario("  //", pares);
    t += "  RANGE := (" + numeroExacto(v.minimo) + " .. " + numeroExacto(v.maximo) + ");\n";
    for (std::size_t i = 0; i < v.terminos.size(); ++i)
        t += "  TERM " + n.terminos[i] + " := " + definicion(v.terminos[i]) + ";\n";
    if (!entrada) {
        t += "  METHOD : " + palabraFcl(v.metodo) + ";\n";
        t += "  ACCU : " + palabraFcl(acumulacion) + ";\n";
        t += "  DEFAULT := " + porDefecto(v) + ";\n";
    }
    t += std::string(entrada ? "END_FUZZIFY" : "END_DEFUZZIFY") + "\n\n";
}

std::string clausula(const std::string& variable, const std::string& termino, double modificador,
                     bool negada, Cerco cerco = Cerco::Ninguno) {
    std::string hedge = modificador == 2.0 ? "very " : modificador == 0.5 ? "somewhat " : "";
    if (cerco != Cerco::Ninguno) hedge += std::string(textoCerco(cerco)) + " ";
    return variable + " is " + (negada ? "not " : "") + hedge + termino;
}

// Every group in parentheses, as jFuzzyLogic reads AND and OR from left to
// right and fuzzylite AND first.
std::string condicionFcl(const NodoExpresion& n, const std::vector<Nombres>& entradas) {
    switch (n.tipo) {
        case NodoExpresion::Condicion: {
            const Nombres& v = entradas[static_cast<std::size_t>(n.entrada)];
            return clausula(v.variable, v.terminos[static_cast<std::size_t>(n.conjunto)],
                            n.modificador, false, n.cerco);
        }
        case NodoExpresion::No: {
            const NodoExpresion& h = n.hijos[0];
            if (h.tipo != NodoExpresion::Condicion)
                return "not (" + condicionFcl(h, entradas) + ")";
            const Nombres& v = entradas[static_cast<std::size_t>(h.entrada)];
            return clausula(v.variable, v.terminos[static_cast<std::size_t>(h.conjunto)],
                            h.modificador, true, h.cerco);
        }
        case NodoExpresion::Y:
        case NodoExpresion::O: {
            std::string t;
            for (const NodoExpresion& h : n.hijos) {
                if (!t.empty()) t += n.tipo == NodoExpresion::Y ? " and " : " or ";
                const bool grupo = h.tipo == NodoExpresion::Y || h.tipo == NodoExpresion::O;
                t += grupo ? "(" + condicionFcl(h, entradas) + ")" : condicionFcl(h, entradas);
            }
            return t;
        }
    }
    return "";
}

}  // namespace

std::string identificadorFcl(const std::string& nombre, const std::vector<std::string>& usados) {
    static const char* reservadas[] = {"IF",
                                       "THEN",
                                       "IS",
                                       "AND",
                                       "OR",
                                       "NOT",
                                       "WITH",
                                       "RULE",
                                       "TERM",
                                       "RANGE",
                                       "METHOD",
                                       "ACCU",
                                       "ACT",
                                       "DEFAULT",
                                       "VERY",
                                       "SOMEWHAT",
                                       "ANY",
                                       "EXTREMELY",
                                       "SELDOM",
                                       "REAL",
                                       "VAR_INPUT",
                                       "VAR_OUTPUT",
                                       "END_VAR",
                                       "FUZZIFY",
                                       "END_FUZZIFY",
                                       "DEFUZZIFY",
                                       "END_DEFUZZIFY",
                                       "RULEBLOCK",
                                       "END_RULEBLOCK",
                                       "FUNCTION_BLOCK",
                                       "END_FUNCTION_BLOCK"};
    std::string base;
    for (char c : nombre)
        base += std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80
                    ? c
                    : '_';
    if (base.empty() || std::isdigit(static_cast<unsigned char>(base[0]))) base = "_" + base;
    for (const char* r : reservadas)
        if (mayusculas(base) == r) base += "_";
    std::string id = base;
    for (int n = 2; std::find(usados.begin(), usados.end(), id) != usados.end(); ++n)
        id = base + "_" + std::to_string(n);
    return id;
}

std::string textoFcl(const SistemaIntercambio& s) {
    std::vector<std::string> usados;
    std::string t =
        "FUNCTION_BLOCK " + identificadorFcl(s.nombre.empty() ? "system" : s.nombre, {}) + "\n";
    t += escritura::comentario("//", s.comentarios);
    std::vector<Nombres> entradas, salidas;
    for (const auto& v : s.entradas) entradas.push_back(nombres(v, usados));
    for (const auto& v : s.salidas) salidas.push_back(nombres(v, usados));
    t += "\nVAR_INPUT\n";
    for (const auto& n : entradas) t += "  " + n.variable + " : REAL;\n";
    t += "END_VAR\n\nVAR_OUTPUT\n";
    for (const auto& n : salidas) t += "  " + n.variable + " : REAL;\n";
    t += "END_VAR\n\n";
    for (std::size_t i = 0; i < s.entradas.size(); ++i)
        bloque(t, s.entradas[i], entradas[i], true, s.agregacion);
    for (std::size_t k = 0; k < s.salidas.size(); ++k)
        bloque(t, s.salidas[k], salidas[k], false, s.agregacion);
    t += "RULEBLOCK rules\n";
    t += "  AND : " + palabraFcl(s.conjuncion) + ";\n";
    const bool conOr = std::any_of(s.reglas.begin(), s.reglas.end(), [](const ReglaIntercambio& r) {
        return r.disyuncion || r.expresion;
    });
    if (conOr) t += "  OR : " + palabraFcl(s.disyuncion) + ";\n";
    t += "  ACT : " + palabraFcl(s.implicacion) + ";\n";
    int numero = 0;
    for (const auto& r : s.reglas) {
        std::string si = r.expresion ? condicionFcl(*r.expresion, entradas) : "", entonces;
        for (std::size_t i = 0; i < r.antecedentes.size(); ++i) {
            if (r.antecedentes[i] < 0) continue;
            si += std::string(si.empty()     ? ""
                              : r.disyuncion ? " or "
                                             : " and ") +
                  clausula(entradas[i].variable,
                           entradas[i].terminos[static_cast<std::size_t>(r.antecedentes[i])],
                           r.modificadores[i], i < r.negaciones.size() && r.negaciones[i] != 0);
        }
        for (std::size_t k = 0; k < r.consecuentes.size(); ++k)
            if (r.consecuentes[k] >= 0)
                entonces +=
                    std::string(entonces.empty() ? "" : " and ") +
                    clausula(salidas[k].variable,
                             salidas[k].terminos[static_cast<std::size_t>(r.consecuentes[k])], 1.0,
                             false);
        if (si.empty()) continue;  // refused, or left out by a lossy export
        const std::string peso = r.peso != 1.0 ? " with " + numeroExacto(r.peso) : "";
        t += "  RULE " + std::to_string(++numero) + " : if " + si + " then " + entonces + peso +
             ";\n";
    }
    t += escritura::comentario("  //", s.comentariosReglas);
    t += "END_RULEBLOCK\n\nEND_FUNCTION_BLOCK\n";
    return t;
}

ResultadoExportacion exportarFcl(const DocumentoSistema& documento, bool conPerdidas) {
    std::vector<LineaInforme> perdidas;
    SistemaIntercambio s = describirDocumento(documento, true, perdidas);
    for (std::size_t j = 0; j < s.reglas.size(); ++j) {
        const auto& a = s.reglas[j].antecedentes;
        if (!s.reglas[j].expresion && std::all_of(a.begin(), a.end(), [](int x) { return x < 0; }))
            perdidas.push_back({0, "rule " + std::to_string(j + 1) +
                                       " leaves out every input, which FCL cannot write; "
                                       "the rule is left out"});
    }
    return escritura::resultado(textoFcl(s), std::move(perdidas), conPerdidas, "FCL");
}

}  // namespace brumiax
