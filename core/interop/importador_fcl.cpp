#include "interop/importador_fcl.h"

#include "interop/formas_intercambio.h"
#include "membership/conjunto_difuso.h"

#include "interop/lectura_intercambio.h"

#include <cctype>
#include <map>

namespace brumiax {

namespace {

using namespace lectura;

struct Pieza {
    std::string texto;
    std::string clave;  // upper case, for keywords
    int linea = 0;
};

std::string mayusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool esNumero(const std::string& s) {
    double v = 0.0;
    return numero(s, v);
}

// Shape names of fuzzylite's FCL, and jFuzzyLogic's "trian" and "trape".
const std::map<std::string, FormaTermino>& formasFcl() {
    static const std::map<std::string, FormaTermino> formas = {
        {"TRIANGLE", FormaTermino::Triangulo}, {"TRIAN", FormaTermino::Triangulo},
        {"TRAPEZOID", FormaTermino::Trapecio}, {"TRAPE", FormaTermino::Trapecio},
        {"RAMP", FormaTermino::Rampa},         {"SSHAPE", FormaTermino::S},
        {"ZSHAPE", FormaTermino::Z},           {"PISHAPE", FormaTermino::PiCurva},
    };
    return formas;
}

std::string nombreCanonico(const std::string& clave) {
    static const std::map<std::string, std::string> nombres = {
        {"MIN", "min"},
        {"PROD", "prod"},
        {"BDIF", "bounded_difference"},
        {"DPROD", "drastic_product"},
        {"MAX", "max"},
        {"BSUM", "bounded_sum"},
        {"ASUM", "probor"},
        {"DSUM", "drastic_sum"},
        {"COG", "centroid"},
        {"MM", "mom"},
        {"LM", "som"},
        {"RM", "lom"},
        {"COGS", "wtaver"},
    };
    const auto n = nombres.find(clave);
    return n == nombres.end() ? minusculas(clave) : n->second;
}

class LectorFcl {
public:
    SistemaIntercambio leer(const std::string& texto);

private:
    void trocear(const std::string& texto);
    void problema(int linea, const std::string& texto) { S.problemas.push_back({linea, texto}); }
    bool fin() const { return P >= Piezas.size(); }
    const Pieza& actual() const { return Piezas[P]; }
    bool es(const char* clave) const { return !fin() && actual().clave == clave; }
    // The pieces up to the next ";" (which is consumed), or up to a piece
    // that starts another statement of the block.
    std::vector<Pieza> sentencia();
    void bloqueVariables(std::vector<VariableIntercambio>& lista, const char* fin);
    void bloqueTerminos(bool entrada, const char* fin);
    void termino(VariableIntercambio& v, const std::vector<Pieza>& s);
    void bloqueReglas();
    void regla(const std::vector<Pieza>& s);
    VariableIntercambio* buscar(std::vector<VariableIntercambio>& lista, const std::string& nombre);
    std::vector<Comentario> comentariosHasta(int linea);

    SistemaIntercambio S;
    std::vector<Pieza> Piezas;
    std::size_t P = 0;
    // Our remarks by line, handed to the block they stand in.
    std::map<int, std::vector<Comentario>> Comentarios;
    int LineaComentarios = 0;
    bool ConReglas = false;
    bool ConAgregacion = false;
    bool ConDisyuncion = false;
};

// The OR method that an AND method implies by De Morgan's law, for rule
// blocks that name only the AND.
std::string disyuncionDual(const std::string& conjuncion) {
    if (conjuncion == "min") return "max";
    if (conjuncion == "prod") return "probor";
    if (conjuncion == "bounded_difference") return "bounded_sum";
    if (conjuncion == "drastic_product") return "drastic_sum";
    return "";
}

void LectorFcl::trocear(const std::string& texto) {
    int linea = 0;
    bool enComentario = false;
    for (const std::string& l : lineas(texto)) {
        ++linea;
        for (std::size_t i = 0; i < l.size();) {
            if (enComentario) {
                const std::size_t cierre = l.find("*)", i);
                if (cierre == std::string::npos) break;
                enComentario = false;
                i = cierre + 2;
                continue;
            }
            const char c = l[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (l.compare(i, 2, "//") == 0) {
                auto pares = leerComentario(l.substr(i + 2));
                if (!pares.empty()) Comentarios[linea] = pares;
                break;
            } else if (l.compare(i, 2, "(*") == 0) {
                enComentario = true;
                i += 2;
            } else if (l.compare(i, 2, ":=") == 0 || l.compare(i, 2, "..") == 0) {
                Piezas.push_back({l.substr(i, 2), l.substr(i, 2), linea});
                i += 2;
            } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ||
                       c == '+' || c == '.' || static_cast<unsigned char>(c) >= 0x80) {
                // Words and numbers; "1..2" splits at the range dots.
                std::size_t j = i + 1;
                while (j < l.size()) {
                    const char d = l[j];
                    const bool punto = d == '.' && l.compare(j, 2, "..") != 0;
                    const bool exponente =
                        (d == '-' || d == '+') && (l[j - 1] == 'e' || l[j - 1] == 'E');
                    if (!(std::isalnum(static_cast<unsigned char>(d)) || d == '_' || punto ||
                          exponente || static_cast<unsigned char>(d) >= 0x80))
                        break;
                    ++j;
                }
                const std::string t = l.substr(i, j - i);
                Piezas.push_back({t, mayusculas(t), linea});
                i = j;
            } else {
                Piezas.push_back({std::string(1, c), std::string(1, c), linea});
                ++i;
            }
        }
    }
}

std::vector<Comentario> LectorFcl::comentariosHasta(int linea) {
    std::vector<Comentario> pares;
    for (auto it = Comentarios.upper_bound(LineaComentarios);
         it != Comentarios.end() && it->first <= linea; ++it)
        pares.insert(pares.end(), it->second.begin(), it->second.end());
    LineaComentarios = linea;
    return pares;
}

std::vector<Pieza> LectorFcl::sentencia() {
    std::vector<Pieza> s;
    while (!fin()) {
        if (actual().texto == ";") {
            ++P;
            break;
        }
        const bool inicio =
            !s.empty() && (es("RULE") || actual().clave.compare(0, 4, "END_") == 0 ||
                           ((es("AND") || es("OR") || es("ACT") || es("ACCU")) &&
                            P + 1 < Piezas.size() && Piezas[P + 1].texto == ":"));
        if (inicio) break;
        s.push_back(Piezas[P++]);
    }
    return s;
}

SistemaIntercambio LectorFcl::leer(const std::string& texto) {
    trocear(texto);
    bool conBloque = false;
    while (!fin()) {
        const Pieza p = Piezas[P++];
        if (p.clave == "FUNCTION_BLOCK") {
            conBloque = true;
            if (!fin() && actual().clave.compare(0, 4, "VAR_") != 0) S.nombre = Piezas[P++].texto;
            auto pares = comentariosHasta(p.linea + 1);
            S.comentarios.insert(S.comentarios.end(), pares.begin(), pares.end());
        } else if (p.clave == "VAR_INPUT") {
            bloqueVariables(S.entradas, "END_VAR");
        } else if (p.clave == "VAR_OUTPUT") {
            bloqueVariables(S.salidas, "END_VAR");
        } else if (p.clave == "FUZZIFY") {
            bloqueTerminos(true, "END_FUZZIFY");
        } else if (p.clave == "DEFUZZIFY") {
            bloqueTerminos(false, "END_DEFUZZIFY");
        } else if (p.clave == "RULEBLOCK") {
            bloqueReglas();
        } else if (p.clave == "END_FUNCTION_BLOCK") {
            break;
        } else {
            problema(p.linea, "unexpected " + p.texto);
        }
    }
    if (!conBloque) problema(0, "the text has no FUNCTION_BLOCK");
    if (!ConAgregacion && !S.salidas.empty() && !S.salidas.front().acumulacion.empty()) {
        S.agregacion = S.salidas.front().acumulacion;
        S.lineaAgregacion = S.salidas.front().lineaAcumulacion;
    }
    for (auto& v : S.salidas)
        if (v.metodo.empty()) v.metodo = "centroid";
    if (!ConDisyuncion) {
        S.disyuncion = disyuncionDual(S.conjuncion);
        S.lineaDisyuncion = S.lineaConjuncion;
        S.disyuncionDual = true;
    }
    aplicarComentarios(S);
    return S;
}

void LectorFcl::bloqueVariables(std::vector<VariableIntercambio>& lista, const char* cierre) {
    while (!fin() && !es(cierre)) {
        const auto s = sentencia();
        if (s.size() >= 3 && s[1].texto == ":") {
            lista.emplace_back();
            lista.back().nombre = s[0].texto;
            lista.back().linea = s[0].linea;
        } else if (!s.empty()) {
            problema(s[0].linea, "cannot read the declaration " + s[0].texto);
        }
    }
    if (!fin()) ++P;
}

VariableIntercambio* LectorFcl::buscar(std::vector<VariableIntercambio>& lista,
                                       const std::string& nombre) {
    for (auto& v : lista)
        if (v.nombre == nombre) return &v;
    for (auto& v : lista)
        if (mayusculas(v.nombre) == mayusculas(nombre)) return &v;
    return nullptr;
}

void LectorFcl::bloqueTerminos(bool entrada, const char* cierre) {
    if (fin()) return;
    const Pieza nombre = Piezas[P++];
    auto& lista = entrada ? S.entradas : S.salidas;
    VariableIntercambio* v = buscar(lista, nombre.texto);
    VariableIntercambio sobrante;
    if (!v) {
        problema(nombre.linea, std::string(entrada ? "FUZZIFY" : "DEFUZZIFY") + " " + nombre.texto +
                                   " names no declared " + (entrada ? "input" : "output"));
        v = &sobrante;
    }
    comentariosHasta(nombre.linea - 1);
    while (!fin() && !es(cierre)) {
        const auto s = sentencia();
        if (s.empty()) continue;
        const std::string clave = s[0].clave;
        if (clave == "TERM") {
            termino(*v, s);
        } else if (clave == "RANGE") {
            std::vector<double> r;
            for (const auto& p : s) {
                double x = 0.0;
                if (numero(p.texto, x)) r.push_back(x);
            }
            if (r.size() == 2) {
                v->minimo = r[0];
                v->maximo = r[1];
                v->conRango = true;
            } else {
                problema(s[0].linea, "cannot read the range of " + v->nombre);
            }
        } else if ((clave == "METHOD" || clave == "ACCU") && s.size() >= 3) {
            (clave == "METHOD" ? v->metodo : v->acumulacion) = nombreCanonico(s[2].clave);
            (clave == "METHOD" ? v->lineaMetodo : v->lineaAcumulacion) = s[0].linea;
        } else if (clave != "DEFAULT" && clave != "LOCK") {
            problema(s[0].linea, "cannot read " + s[0].texto + " in the block of " + v->nombre);
        }
    }
    const int final = fin() ? 1 << 30 : actual().linea;
    auto pares = comentariosHasta(final);
    v->comentarios.insert(v->comentarios.end(), pares.begin(), pares.end());
    if (!fin()) ++P;
}

// TERM name := definition
void LectorFcl::termino(VariableIntercambio& v, const std::vector<Pieza>& s) {
    TerminoIntercambio t;
    t.linea = s[0].linea;
    if (s.size() < 4 || s[2].texto != ":=") {
        problema(t.linea, "cannot read the term of " + v.nombre);
        return;
    }
    t.nombre = s[1].texto;
    if (s[3].texto == "(") {
        std::vector<std::pair<double, double>> puntos;
        std::vector<double> x;
        bool bien = true;
        for (std::size_t i = 3; i < s.size(); ++i) {
            double valor = 0.0;
            if (s[i].texto == "(" || s[i].texto == ",") continue;
            if (s[i].texto == ")") {
                if (x.size() != 2)
                    bien = false;
                else
                    puntos.emplace_back(x[0], x[1]);
                x.clear();
            } else if (numero(s[i].texto, valor)) {
                x.push_back(valor);
            } else {
                bien = false;
            }
        }
        TerminoIntercambio forma = terminoDePuntos(puntos);
        forma.nombre = t.nombre;
        forma.linea = t.linea;
        if (!bien || !x.empty()) forma.problema = "cannot read its points";
        v.terminos.push_back(forma);
        return;
    }
    std::size_t primero = 3;
    if (esNumero(s[3].texto)) {
        t.tipo = "singleton";
        t.forma = FormaTermino::Punto;
    } else {
        t.tipo = s[3].texto;
        const auto f = formasFcl().find(s[3].clave);
        t.forma = f == formasFcl().end() ? FormaTermino::Ninguna : f->second;
        t.identificador = identificadorFormaFcl(s[3].clave);
        if (t.identificador >= 0) t.forma = FormaTermino::Parametrica;
        primero = 4;
    }
    for (std::size_t i = primero; i < s.size(); ++i) {
        double valor = 0.0;
        if (numero(s[i].texto, valor))
            t.parametros.push_back(valor);
        else if (t.forma != FormaTermino::Ninguna)
            t.problema = "cannot read its parameter " + s[i].texto;
    }
    if (t.forma == FormaTermino::Parametrica)
        t.parametros = desdeOrdenFuzzylite(t.identificador, t.parametros);
    v.terminos.push_back(t);
}

void LectorFcl::bloqueReglas() {
    if (!fin() && !es("AND") && !es("OR") && !es("ACT") && !es("ACCU") && !es("RULE") &&
        !es("END_RULEBLOCK") && !(P + 1 < Piezas.size() && Piezas[P + 1].texto == ":"))
        ++P;  // the block's name
    const bool primero = !ConReglas;
    ConReglas = true;
    comentariosHasta(fin() ? 0 : actual().linea - 1);
    while (!fin() && !es("END_RULEBLOCK")) {
        const auto s = sentencia();
        if (s.empty()) continue;
        const std::string clave = s[0].clave;
        if (clave == "RULE") {
            regla(s);
            continue;
        }
        if (s.size() < 3 || s[1].texto != ":") {
            problema(s[0].linea, "cannot read " + s[0].texto + " in the rule block");
            continue;
        }
        const std::string valor = nombreCanonico(s[2].clave);
        std::string* destino = clave == "AND"    ? &S.conjuncion
                               : clave == "OR"   ? &S.disyuncion
                               : clave == "ACT"  ? &S.implicacion
                               : clave == "ACCU" ? &S.agregacion
                                                 : nullptr;
        int* linea = clave == "AND"    ? &S.lineaConjuncion
                     : clave == "OR"   ? &S.lineaDisyuncion
                     : clave == "ACT"  ? &S.lineaImplicacion
                     : clave == "ACCU" ? &S.lineaAgregacion
                                       : nullptr;
        if (!destino) continue;
        // A block that has not named an operator yet keeps the default.
        const bool nombrado = clave != "OR" || ConDisyuncion;
        if (!primero && nombrado && *destino != valor)
            problema(s[0].linea, "the rule blocks use different " + s[0].texto + " operators (" +
                                     *destino + " and " + valor + "); one system has one");
        *destino = valor;
        *linea = s[0].linea;
        ConAgregacion = ConAgregacion || clave == "ACCU";
        ConDisyuncion = ConDisyuncion || clave == "OR";
    }
    const int final = fin() ? 1 << 30 : actual().linea;
    auto pares = comentariosHasta(final);
    S.comentariosReglas.insert(S.comentariosReglas.end(), pares.begin(), pares.end());
    if (!fin()) ++P;
}

// RULE n : IF x IS [NOT] [hedge] a AND ... THEN y IS b [AND|,] ... [WITH w]
void LectorFcl::regla(const std::vector<Pieza>& s) {
    ReglaIntercambio r;
    r.linea = s[0].linea;
    r.antecedentes.assign(S.entradas.size(), -1);
    r.modificadores.assign(S.entradas.size(), 1.0);
    r.consecuentes.assign(S.salidas.size(), -1);
    std::size_t i = 0;
    while (i < s.size() && s[i].clave != "IF") ++i;
    bool conclusion = false, juntaConY = false;
    for (++i; i < s.size(); ++i) {
        const std::string& c = s[i].clave;
        if (c == "(" || c == ")" || c == ",") continue;
        if (c == "THEN") {
            conclusion = true;
            continue;
        }
        if (c == "AND") {
            juntaConY = juntaConY || !conclusion;
            continue;
        }
        if (c == "OR") {
            r.disyuncion = true;
            continue;
        }
        if (c == "WITH") {
            double w = 1.0;
            if (i + 1 < s.size() && numero(s[i + 1].texto, w))
                r.peso = w;
            else
                r.problemas.push_back("cannot read its weight");
            break;
        }
        if (c == "NOT") {
            r.problemas.push_back("NOT");
            continue;
        }
        // variable IS [NOT] hedge* term
        if (i + 2 >= s.size() || s[i + 1].clave != "IS") {
            r.problemas.push_back("cannot read " + s[i].texto);
            break;
        }
        auto& lista = conclusion ? S.salidas : S.entradas;
        VariableIntercambio* v = buscar(lista, s[i].texto);
        std::size_t j = i + 2;
        double modificador = 1.0;
        bool cualquiera = false;
        for (; j + 1 < s.size() && s[j + 1].clave != "AND" && s[j + 1].clave != "OR" &&
               s[j + 1].clave != "THEN" && s[j + 1].clave != "WITH" && s[j + 1].texto != ")" &&
               s[j + 1].texto != ",";
             ++j) {
            const std::string& h = s[j].clave;
            if (h == "VERY")
                modificador *= 2.0;
            else if (h == "SOMEWHAT")
                modificador *= 0.5;
            else if (h == "ANY")
                cualquiera = true;
            else if (h == "NOT")
                r.problemas.push_back("NOT on '" + s[i].texto + "'");
            else
                r.problemas.push_back("the hedge " + s[j].texto + " on '" + s[i].texto +
                                      "' is not a power of the degree");
        }
        if (!v) {
            r.problemas.push_back("'" + s[i].texto + "' is no " +
                                  (conclusion ? "output" : "input") + " variable");
        } else if (j < s.size()) {
            int posicion = -1;
            for (std::size_t k = 0; k < v->terminos.size(); ++k)
                if (v->terminos[k].nombre == s[j].texto) posicion = static_cast<int>(k);
            const std::size_t indice = static_cast<std::size_t>(v - lista.data());
            auto& destino = conclusion ? r.consecuentes : r.antecedentes;
            if (posicion < 0 && s[j].clave != "ANY")
                r.problemas.push_back("'" + s[j].texto + "' is no term of '" + v->nombre + "'");
            else if (destino[indice] >= 0)
                r.problemas.push_back("'" + v->nombre + "' appears twice");
            else if (conclusion && modificador != 1.0)
                r.problemas.push_back("a hedge on the conclusion for '" + v->nombre + "'");
            else if (!cualquiera && s[j].clave != "ANY") {
                destino[indice] = posicion;
                if (!conclusion) r.modificadores[indice] = modificador;
            }
        }
        i = j;
    }
    if (!conclusion) r.problemas.push_back("it has no THEN");
    (void)juntaConY;
    S.reglas.push_back(r);
}

}  // namespace

namespace {

// Points of any degrees: the model's point list.
TerminoIntercambio listaDePuntos(TerminoIntercambio t,
                                 const std::vector<std::pair<double, double>>& puntos) {
    t.forma = FormaTermino::Parametrica;
    t.identificador = kConjuntoListaPuntos;
    t.parametros.clear();
    for (const auto& [x, y] : puntos) t.parametros.insert(t.parametros.end(), {x, y});
    return t;
}

}  // namespace

TerminoIntercambio terminoDePuntos(const std::vector<std::pair<double, double>>& puntos) {
    TerminoIntercambio t;
    t.tipo = "point list";
    struct Tramo {
        double y, desde, hasta;
    };
    std::vector<Tramo> tramos;
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        const auto& [x, y] = puntos[i];
        if (i > 0 && x < puntos[i - 1].first) {
            t.problema = "its points are not in increasing order";
            return t;
        }
        if (y != 0.0 && y != 1.0) return listaDePuntos(t, puntos);
        if (!tramos.empty() && tramos.back().y == y)
            tramos.back().hasta = x;
        else
            tramos.push_back({y, x, x});
    }
    std::vector<int> patron;
    for (const auto& tr : tramos) patron.push_back(static_cast<int>(tr.y));
    if (patron == std::vector<int>{1, 0}) {
        t.forma = FormaTermino::HombroL;
        t.parametros = {tramos[0].hasta, tramos[1].desde};
    } else if (patron == std::vector<int>{0, 1}) {
        t.forma = FormaTermino::HombroGamma;
        t.parametros = {tramos[0].hasta, tramos[1].desde};
    } else if (patron == std::vector<int>{0, 1, 0}) {
        const Tramo &a = tramos[0], &b = tramos[1], &c = tramos[2];
        if (b.desde == b.hasta) {
            t.forma = FormaTermino::Triangulo;
            t.parametros = {a.hasta, b.desde, c.desde};
        } else {
            t.forma = FormaTermino::Trapecio;
            t.parametros = {a.hasta, b.desde, b.hasta, c.desde};
        }
    } else {
        return listaDePuntos(t, puntos);
    }
    return t;
}

SistemaIntercambio leerTextoFcl(const std::string& texto) { return LectorFcl().leer(texto); }

ResultadoImportacion importarFcl(const std::string& texto) {
    return importarDescripcion(leerTextoFcl(texto));
}

}  // namespace brumiax
