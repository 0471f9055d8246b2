/*
 * Builds trees of conditions joined by AND, OR and NOT, and evaluates, checks, expands, prints and
 * parses them. Each of these jobs is a recursion over the same node type, switching on its kind.
 * Evaluation, expansion and printing take hijos[0] of a NOT without looking at the size, so the
 * child counts that expresionValida checks are their precondition. Text becomes a tree in Lector,
 * a recursive descent with one cursor and one error slot, and escribir turns the tree back into
 * text with as few parentheses as precedence allows. Failures are reported through strings, where
 * an empty one means success.
 */
#include "inference/expresion_regla.h"

#include "inference/norma.h"
#include "io/texto_numero.h"
#include "membership/universo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace brumiax {

// A negated condition comes back as two nodes, a No over the condition, because the node itself
// has no flag for it. The hedge stays on the inner node, so the negation applies to the hedged
// degree.
NodoExpresion NodoExpresion::condicion(int entrada, int conjunto, float modificador, bool negada) {
    NodoExpresion n;
    n.entrada = entrada;
    n.conjunto = conjunto;
    n.modificador = modificador;
    return negada ? negacion(std::move(n)) : n;
}

NodoExpresion NodoExpresion::union_(Tipo tipo, std::vector<NodoExpresion> hijos) {
    NodoExpresion n;
    n.tipo = tipo;
    n.hijos = std::move(hijos);
    return n;
}

// Wraps without simplifying: negating a No gives a No over a No. Pairs of NOT are cancelled only
// when text is read, in Lector::factor.
NodoExpresion NodoExpresion::negacion(NodoExpresion hijo) {
    NodoExpresion n;
    n.tipo = No;
    n.hijos.push_back(std::move(hijo));
    return n;
}

// Structural equality, not logical: children compare in order, so "a AND b" differs from "b AND
// a". Exponents must match exactly. Each kind compares only the fields it uses, leaving out a
// group's entrada or a condition's hijos.
bool NodoExpresion::operator==(const NodoExpresion& otro) const {
    if (tipo != otro.tipo) return false;
    if (tipo == Condicion)
        return entrada == otro.entrada && conjunto == otro.conjunto &&
               modificador == otro.modificador && cerco == otro.cerco;
    return hijos == otro.hijos;
}

float gradoCercado(float mu, const NodoExpresion& c) {
    double h = mu;
    // fuzzylite counts a degree within 1e-6 of one half as one half.
    const bool bajo = h <= 0.5 || std::fabs(h - 0.5) < 1e-6;
    // Both hedges are two curves that meet at one half. Extremely takes 0.3 to 2 * 0.09 = 0.18 and
    // 0.8 to 1 - 2 * 0.04 = 0.92, away from the middle. Seldom goes the other way: 0.08 becomes
    // sqrt(0.04) = 0.2 and 0.92 becomes 0.8.
    if (c.cerco == Cerco::Extremadamente)
        h = bajo ? 2.0 * h * h : 1.0 - 2.0 * (1.0 - h) * (1.0 - h);
    else if (c.cerco == Cerco::Raramente)
        h = bajo ? std::sqrt(0.5 * h) : 1.0 - std::sqrt(0.5 * (1.0 - h));
    // Rounding to float between the two steps is part of the result: raising the unrounded double
    // to the exponent could change the last bits.
    const float cercado = static_cast<float>(h);
    return static_cast<float>(
        std::pow(static_cast<double>(cercado), static_cast<double>(c.modificador)));
}

// Folds a group from its first child, so no neutral element of the norm is needed, but the group
// must not be empty. The hedge is left to `grado`; this function applies none itself.
float gradoExpresion(const NodoExpresion& n, const GradoCondicion& grado, const Norma& y,
                     const Norma& o) {
    switch (n.tipo) {
        case NodoExpresion::Condicion: return grado(n);
        case NodoExpresion::No: return 1.0f - gradoExpresion(n.hijos[0], grado, y, o);
        case NodoExpresion::Y:
        case NodoExpresion::O: {
            const Norma& norma = n.tipo == NodoExpresion::Y ? y : o;
            float a = gradoExpresion(n.hijos[0], grado, y, o);
            for (std::size_t k = 1; k < n.hijos.size(); ++k)
                a = norma.opera(a, gradoExpresion(n.hijos[k], grado, y, o));
            return a;
        }
    }
    return 0.0f;
}

// A cheap test on sets alone, without degrees. A NOT answers true because a set that misses the
// input has degree 0 and its complement 1. An AND fails as soon as one part cannot hold, an OR
// only when no part can.
bool puedeCumplirse(const NodoExpresion& n, const std::function<bool(int, int)>& cabe) {
    switch (n.tipo) {
        case NodoExpresion::Condicion: return cabe(n.entrada, n.conjunto);
        case NodoExpresion::No: return true;
        case NodoExpresion::Y:
            return std::all_of(n.hijos.begin(), n.hijos.end(),
                               [&](const NodoExpresion& h) { return puedeCumplirse(h, cabe); });
        case NodoExpresion::O:
            return std::any_of(n.hijos.begin(), n.hijos.end(),
                               [&](const NodoExpresion& h) { return puedeCumplirse(h, cabe); });
    }
    return true;
}

// Conditions under a NOT are visited like the others, and the visitor gets no sign of the negation
// above them.
void recorrerCondiciones(const NodoExpresion& n,
                         const std::function<void(const NodoExpresion&)>& visitar) {
    if (n.tipo == NodoExpresion::Condicion) {
        visitar(n);
        return;
    }
    for (const NodoExpresion& h : n.hijos) recorrerCondiciones(h, visitar);
}

// Groups and NOTs count too: "a AND (b OR c)" has 5 nodes, three conditions and two groups.
int cuentaNodos(const NodoExpresion& n) {
    int c = 1;
    for (const NodoExpresion& h : n.hijos) c += cuentaNodos(h);
    return c;
}

// Counts levels of nodes, so a lone condition has depth 1 and "a AND (b OR c)" depth 3. This is
// not the nesting level Lector limits, which rises with parentheses and NOTs in the text.
int profundidad(const NodoExpresion& n) {
    int p = 0;
    for (const NodoExpresion& h : n.hijos) p = std::max(p, profundidad(h));
    return p + 1;
}

namespace {

using Listas = std::vector<ListaCondiciones>;

std::string demasiadas(std::size_t maximo) {
    return "more than " + std::to_string(maximo) + " AND-lists joined by OR";
}

// Expands bottom-up: a condition gives one list of one literal, OR concatenates its children's
// lists and AND pairs them. `porque` doubles as the failure flag for the whole recursion, so once
// it is set every later call returns at once and the first reason survives.
Listas listas(const NodoExpresion& n, std::size_t maximo, std::string& porque) {
    if (!porque.empty()) return {};
    switch (n.tipo) {
        case NodoExpresion::Condicion:
            if (n.cerco != Cerco::Ninguno) {
                porque = std::string("the hedge ") + textoCerco(n.cerco) +
                         ", which is no power of the degree";
                return {};
            }
            return {{LiteralExpresion{n.entrada, n.conjunto, n.modificador, false}}};
        case NodoExpresion::No: {
            // NOT on one condition is its complement; on a group it would
            // need De Morgan's laws, exact only for some pairs of norms.
            const NodoExpresion& h = n.hijos[0];
            if (h.tipo != NodoExpresion::Condicion) {
                porque = "NOT before a group of conditions";
                return {};
            }
            // The recursive call is made for its failure: it sets the reason for the hedge, so
            // that message is worded in one place.
            if (h.cerco != Cerco::Ninguno) return listas(h, maximo, porque);
            return {{LiteralExpresion{h.entrada, h.conjunto, h.modificador, true}}};
        }
        case NodoExpresion::O: {
            Listas d;
            for (const NodoExpresion& h : n.hijos) {
                Listas otra = listas(h, maximo, porque);
                // A child that failed returns no lists, so this sum cannot pass the limit on its
                // account and overwrite the reason it gave.
                if (d.size() + otra.size() > maximo) porque = demasiadas(maximo);
                if (!porque.empty()) return {};
                d.insert(d.end(), otra.begin(), otra.end());
            }
            return d;
        }
        case NodoExpresion::Y: {
            Listas d = listas(n.hijos[0], maximo, porque);
            for (std::size_t k = 1; k < n.hijos.size() && porque.empty(); ++k) {
                const Listas b = listas(n.hijos[k], maximo, porque);
                // Checked before the product is built, so memory stays bounded: with a limit of 3,
                // (a OR b) AND (c OR d) is refused at 2 * 2 = 4 without making a list. Refusing at
                // a partial product loses nothing, since further parts of a valid tree never lower
                // the count.
                if (d.size() * b.size() > maximo) porque = demasiadas(maximo);
                if (!porque.empty()) return {};
                Listas r;
                // Each pair becomes one list, left literals first: (a OR b) AND (c OR d) gives ac,
                // ad, bc, bd. The order of the conditions in the text is kept within each list.
                for (const auto& x : d)
                    for (const auto& y : b) {
                        r.push_back(x);
                        r.back().insert(r.back().end(), y.begin(), y.end());
                    }
                d = std::move(r);
            }
            return d;
        }
    }
    return {};
}

}  // namespace

std::vector<ListaCondiciones> formaDisyuntiva(const NodoExpresion& n, std::size_t maximo,
                                              std::string& porque) {
    // Text left from an earlier call would make listas take the expression as already failed.
    porque.clear();
    Listas d = listas(n, maximo, porque);
    if (!porque.empty()) d.clear();
    return d;
}

bool expresionValida(const NodoExpresion& n, const Universo& entradas) {
    switch (n.tipo) {
        case NodoExpresion::Condicion:
            // The order of the tests matters: the input's position is checked before it is used to
            // fetch the variable whose sets are counted. A NaN exponent fails the comparison with
            // 0, an infinite one the last test.
            return n.entrada >= 0 && n.entrada < entradas.numeroVariables() && n.conjunto >= 0 &&
                   n.conjunto < entradas.variable(n.entrada).numeroConjuntos() &&
                   n.modificador > 0.0f && std::isfinite(n.modificador);
        case NodoExpresion::No: return n.hijos.size() == 1 && expresionValida(n.hijos[0], entradas);
        case NodoExpresion::Y:
        case NodoExpresion::O:
            // A group of one is refused, in step with Lector::juntar, which hands a single part
            // back without a group around it.
            return n.hijos.size() >= 2 &&
                   std::all_of(n.hijos.begin(), n.hijos.end(), [&](const NodoExpresion& h) {
                       return expresionValida(h, entradas);
                   });
    }
    return false;
}

// ---- text ------------------------------------------------------------------------

const char* textoCerco(Cerco c) {
    switch (c) {
        case Cerco::Extremadamente: return "extremely";
        case Cerco::Raramente: return "seldom";
        case Cerco::Ninguno: break;
    }
    return "";
}

// The three plain forms need an exact match; other exponents carry their number. "very very" is
// read as exponent 4 and therefore comes back as "very(4)", with the same meaning.
std::string textoModificador(float m) {
    if (m == 1.0f) return "";
    if (m == 2.0f) return "very";
    if (m == 0.5f) return "somewhat";
    return std::string(m > 1.0f ? "very(" : "low(") + textoNumero(m, FormatoNumero::CortoFloat) +
           ")";
}

namespace {

// Appends to `t`. The caller decides through `agrupar` whether a group needs parentheses, because
// that depends on the node above it; conditions and NOTs ignore the flag.
void escribir(const NodoExpresion& n, const Universo& e, const PalabrasExpresion& p, bool agrupar,
              std::string& t) {
    switch (n.tipo) {
        case NodoExpresion::Condicion:
        case NodoExpresion::No: {
            const bool negada = n.tipo == NodoExpresion::No;
            const NodoExpresion& c = negada ? n.hijos[0] : n;
            // NOT on a group goes in front and brings its own parentheses, hence the false passed
            // down. On a single condition it goes after "is", as in "load is NOT low". A NOT over
            // a NOT also takes the first form.
            if (negada && c.tipo != NodoExpresion::Condicion) {
                t += std::string(p.no) + " (";
                escribir(c, e, p, false, t);
                t += ")";
                return;
            }
            const Variable& v = e.variable(c.entrada);
            t += v.nombreVariable() + " " + p.es;
            if (negada) t += std::string(" ") + p.no;
            const std::string h = textoModificador(c.modificador);
            if (!h.empty()) t += " " + h;
            if (c.cerco != Cerco::Ninguno) t += std::string(" ") + textoCerco(c.cerco);
            const ConjuntoDifuso* s = v.conjunto(c.conjunto);
            t += " " + (s ? s->nombre() : std::string());
            return;
        }
        case NodoExpresion::Y:
        case NodoExpresion::O: {
            // With these rules "(a OR b) AND c" keeps its parentheses while "a AND b OR c" is
            // written without, and both read back with the same grouping.
            if (agrupar) t += "(";
            const char* union_ = n.tipo == NodoExpresion::Y ? p.y : p.o;
            for (std::size_t k = 0; k < n.hijos.size(); ++k) {
                if (k > 0) t += std::string(" ") + union_ + " ";
                const NodoExpresion& h = n.hijos[k];
                // AND binds tighter than OR: only an OR inside an AND, or a
                // group of the same kind, needs its parentheses.
                escribir(h, e, p, h.tipo == NodoExpresion::O || h.tipo == n.tipo, t);
            }
            if (agrupar) t += ")";
            return;
        }
    }
}

// An empty name matches nothing; otherwise it would match at every position. Only ASCII-style
// bytewise case folding is done, and the cast to unsigned char is required because tolower is
// undefined for negative char values.
bool igualesSinCaso(const std::string& texto, std::size_t desde, const std::string& nombre) {
    if (nombre.empty() || desde + nombre.size() > texto.size()) return false;
    for (std::size_t k = 0; k < nombre.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(texto[desde + k])) !=
            std::tolower(static_cast<unsigned char>(nombre[k])))
            return false;
    return true;
}

// One method per precedence level: disyuncion reads ORs of conjuncion, which reads ANDs of factor,
// which reads a NOT, a parenthesis or a condition. The methods share the cursor P and stop on
// Error. Text and universe are held by reference and must outlive the reader.
class Lector {
public:
    Lector(const std::string& t, const Universo& e) : Texto(t), Entradas(e) {}

    LecturaExpresion leer() {
        LecturaExpresion l;
        NodoExpresion n = disyuncion(0);
        espacios();
        // disyuncion stops at the first thing it cannot join, so text left over without an error
        // is itself an error.
        if (Error.empty() && P < Texto.size())
            fallar(Texto[P] == ')' ? "this parenthesis closes nothing"
                                   : "AND, OR or the end of the condition is expected here");
        if (Error.empty() && cuentaNodos(n) > kNodosMaximosExpresion)
            fallar("the condition has more than " + std::to_string(kNodosMaximosExpresion) +
                   " parts");
        l.posicion = Error.empty() ? Texto.size() : Posicion;
        l.error = Error;
        if (Error.empty()) l.expresion = std::make_unique<NodoExpresion>(std::move(n));
        return l;
    }

private:
    void espacios() {
        while (P < Texto.size() && std::isspace(static_cast<unsigned char>(Texto[P]))) ++P;
    }
    // Parentheses end a word as blanks do, which lets "very(2)" and "not(" be read without a
    // space.
    bool limite(std::size_t k) const {
        return k >= Texto.size() || std::isspace(static_cast<unsigned char>(Texto[k])) ||
               Texto[k] == '(' || Texto[k] == ')';
    }
    // The keyword at the cursor, as a whole word.
    bool palabra(const char* clave) {
        espacios();
        const std::string c(clave);
        if (!igualesSinCaso(Texto, P, c) || !limite(P + c.size())) return false;
        P += c.size();
        return true;
    }
    // Keeps the first failure, since later ones are only its consequences. Its offset is saved
    // apart because the cursor then jumps to the end, where the loops find nothing more to read.
    bool fallar(const std::string& e) {
        if (Error.empty()) {
            Error = e;
            Posicion = P;
        }
        P = Texto.size();
        return false;
    }

    NodoExpresion juntar(NodoExpresion::Tipo tipo, std::vector<NodoExpresion> partes) {
        if (partes.size() == 1) return std::move(partes[0]);
        // A group of the same kind adds nothing: every norm is associative.
        std::vector<NodoExpresion> planas;
        // One level of flattening is enough: the nested groups came through here before, so their
        // children are already of another kind.
        for (NodoExpresion& h : partes) {
            if (h.tipo == tipo)
                for (NodoExpresion& n : h.hijos) planas.push_back(std::move(n));
            else
                planas.push_back(std::move(h));
        }
        return NodoExpresion::union_(tipo, std::move(planas));
    }

    NodoExpresion disyuncion(int nivel) {
        std::vector<NodoExpresion> partes{conjuncion(nivel)};
        while (Error.empty() && palabra("or")) partes.push_back(conjuncion(nivel));
        return juntar(NodoExpresion::O, std::move(partes));
    }

    NodoExpresion conjuncion(int nivel) {
        std::vector<NodoExpresion> partes{factor(nivel)};
        while (Error.empty() && palabra("and")) partes.push_back(factor(nivel));
        return juntar(NodoExpresion::Y, std::move(partes));
    }

    NodoExpresion factor(int nivel) {
        // Only NOT and an opening parenthesis raise the level, so long flat chains are not limited
        // here. With a maximum of 64, 63 nested parentheses pass and a 64th fails.
        if (nivel >= kProfundidadMaximaExpresion) {
            fallar("the condition nests deeper than " +
                   std::to_string(kProfundidadMaximaExpresion) + " levels");
            return {};
        }
        espacios();
        if (palabra("not")) {
            // NOT takes just the next factor, so "not a and b" is (NOT a) AND b. A second NOT
            // cancels the first, as 1 - (1 - x) is x.
            NodoExpresion h = factor(nivel + 1);
            if (h.tipo == NodoExpresion::No) return std::move(h.hijos[0]);
            return NodoExpresion::negacion(std::move(h));
        }
        espacios();
        if (P < Texto.size() && Texto[P] == '(') {
            ++P;
            NodoExpresion n = disyuncion(nivel + 1);
            espacios();
            if (Error.empty() && (P >= Texto.size() || Texto[P] != ')'))
                fallar("a closing parenthesis is expected here");
            ++P;
            return n;
        }
        return condicion();
    }

    // The longest name of the list at the cursor, as a whole word; -1 if none.
    template <typename Nombre>
    int nombreEn(int cuantos, Nombre nombre) {
        espacios();
        int mejor = -1;
        std::size_t largo = 0;
        for (int k = 0; k < cuantos; ++k) {
            const std::string& n = nombre(k);
            // The longest match wins, so with inputs "temp" and "temp out" the text "temp out is"
            // selects the second. Among names that differ only in case the first is kept. The
            // boundary test stops "temp" from matching inside "temperature".
            if (n.size() > largo && igualesSinCaso(Texto, P, n) && limite(P + n.size())) {
                mejor = k;
                largo = n.size();
            }
        }
        if (mejor >= 0) P += largo;
        return mejor;
    }

    int conjuntoEn(const Variable& v) {
        return nombreEn(v.numeroConjuntos(),
                        [&](int k) -> const std::string& { return v.conjunto(k)->nombre(); });
    }

    // "very(2.5)" or "low(0.3)" after the word: the exponent, 0 on failure.
    float exponente() {
        espacios();
        if (P >= Texto.size() || Texto[P] != '(') {
            fallar("a hedge's exponent in parentheses is expected here");
            return 0.0f;
        }
        const std::size_t inicio = ++P;
        const std::size_t fin = Texto.find(')', inicio);
        const std::string numero =
            Texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
        char* resto = nullptr;
        const double x = std::strtod(numero.c_str(), &resto);
        // The whole text between the parentheses must be the number, so "2x" and "2.5 " are
        // refused. The range test is written negated so that NaN fails it as well.
        if (fin == std::string::npos || numero.empty() || *resto != '\0' ||
            !(x > 0.0 && x <= 1e6)) {
            fallar("a hedge's exponent is a number above 0 and up to 1000000");
            return 0.0f;
        }
        P = fin + 1;
        return static_cast<float>(x);
    }

    NodoExpresion condicion() {
        const int e = nombreEn(Entradas.numeroVariables(), [&](int k) -> const std::string& {
            return Entradas.variable(k).nombreVariable();
        });
        if (e < 0) {
            fallar(P < Texto.size() ? "no input's name begins here"
                                    : "the condition ends where a condition is expected");
            return {};
        }
        if (!palabra("is")) {
            fallar("'is' is expected after an input's name");
            return {};
        }
        const Variable& v = Entradas.variable(e);
        const bool negada = palabra("not");
        float m = 1.0f;
        Cerco cerco = Cerco::Ninguno;
        for (;;) {
            // A set may bear a hedge's name: it is the set when the
            // condition ends after it.
            const std::size_t antes = P;
            // With a set called "very", "x is very" names the set, while in "x is very high" more
            // follows and the word is tried as a hedge. A set called "very low" wins over the
            // hedge "very" on "low", being the longer name.
            const int s = conjuntoEn(v);
            const std::size_t tras = P;
            if (s >= 0) {
                espacios();
                const bool fin =
                    P >= Texto.size() || Texto[P] == ')' || palabra("and") || palabra("or");
                // The test above may have consumed "and" or "or"; stepping back leaves that word
                // for conjuncion or disyuncion, which need it to continue.
                P = tras;
                if (fin) {
                    NodoExpresion c = NodoExpresion::condicion(e, s, m);
                    c.cerco = cerco;
                    return negada ? NodoExpresion::negacion(std::move(c)) : c;
                }
            }
            P = antes;
            espacios();
            const std::size_t hedge = P;
            const bool potencia = cerco == Cerco::Ninguno;
            const Cerco nuevo = palabra("extremely") ? Cerco::Extremadamente
                                : palabra("seldom")  ? Cerco::Raramente
                                                     : Cerco::Ninguno;
            if (nuevo != Cerco::Ninguno) {
                if (!potencia) {
                    P = hedge;
                    fallar("only one of extremely and seldom may come before a set");
                    return {};
                }
                cerco = nuevo;
                continue;
            }
            // Hedges apply from the set outwards, and a node can hold only the cerco first and the
            // exponent after it. "very extremely high" fits that order; "extremely very high"
            // would need the power first and is refused.
            if (!potencia && (palabra("very") || palabra("somewhat") || palabra("low"))) {
                P = hedge;
                fallar(std::string("a hedge after ") + textoCerco(cerco) + " has no equivalent");
                return {};
            }
            if (palabra("very")) {
                espacios();
                // Stacked hedges multiply because (x^a)^b is x^(ab): "very very" gives 4, and
                // "very somewhat" returns to 1.
                m *= P < Texto.size() && Texto[P] == '(' ? exponente() : 2.0f;
            } else if (palabra("somewhat")) {
                m *= 0.5f;
            } else if (palabra("low")) {
                m *= exponente();
            } else {
                // When a set's name was read but something unexpected follows, the error is placed
                // after that name; otherwise it stays on the unknown word.
                if (s >= 0) {
                    P = tras;
                    espacios();
                }
                fallar(s >= 0 ? "AND, OR or the end of the condition is expected here"
                              : "'" + v.nombreVariable() + "' has no set of this name");
                return {};
            }
            if (!Error.empty()) return {};
            // Each factor may be valid and the product not: seven times very(1000000) overflows
            // float to infinity, and low(1e-50) is above 0 as a double but becomes 0 as a float.
            if (!(m > 0.0f) || !std::isfinite(m)) {
                fallar("the hedges multiply to an exponent out of range");
                return {};
            }
        }
    }

    const std::string& Texto;
    const Universo& Entradas;
    std::size_t P = 0;
    std::string Error;
    std::size_t Posicion = 0;
};

}  // namespace

// The outermost group never gets parentheses.
std::string textoExpresion(const NodoExpresion& n, const Universo& e, const PalabrasExpresion& p) {
    std::string t;
    escribir(n, e, p, false, t);
    return t;
}

LecturaExpresion leerExpresion(const std::string& texto, const Universo& entradas) {
    return Lector(texto, entradas).leer();
}

}  // namespace brumiax
