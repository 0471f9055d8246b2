#include "interop/condicion_fcl.h"

#include "io/cita_breve.h"

#include <set>

namespace brumiax {

namespace {

std::string comillas(const std::string& s) { return "'" + citaBreve(s) + "'"; }

// Recursive descent over the pieces into an expression; "any" is a
// condition of set -1, which holds fully.
class LectorCondicion {
public:
    LectorCondicion(const std::vector<PiezaFcl>& p, const std::vector<VariableIntercambio>& e,
                    const std::vector<VariableIntercambio>& s)
        : Piezas(p), Entradas(e), Salidas(s) {}

    CondicionFcl leer() {
        CondicionFcl c;
        NodoExpresion n = disyuncion(0);
        if (P < Piezas.size())
            problema("cannot read " + citaBreve(Piezas[P].texto) + " in its condition");
        if (Problemas.empty() && cuentaNodos(n) > kNodosMaximosExpresion)
            problema("its condition has more than " + std::to_string(kNodosMaximosExpresion) +
                     " parts");
        c.precedenciaImplicita = Implicita;
        c.problemas = Problemas;
        if (!c.problemas.empty()) return c;
        c.alternativas = listas(n, c.sinListas);
        if (!c.sinListas.empty()) c.alternativas.clear();
        if (!conCualquiera(n)) c.expresion = std::make_shared<NodoExpresion>(std::move(n));
        return c;
    }

private:
    bool es(const char* clave) const { return P < Piezas.size() && Piezas[P].clave == clave; }
    void problema(const std::string& texto) {
        if (Problemas.empty() || Problemas.back() != texto) Problemas.push_back(texto);
    }

    static NodoExpresion juntar(NodoExpresion::Tipo tipo, std::vector<NodoExpresion> partes) {
        if (partes.size() == 1) return std::move(partes[0]);
        return NodoExpresion::union_(tipo, std::move(partes));
    }

    NodoExpresion disyuncion(int nivel) {
        std::vector<NodoExpresion> partes{conjuncion(false, nivel)};
        while (es("OR")) {
            ++P;
            partes.push_back(conjuncion(true, nivel));
        }
        return juntar(NodoExpresion::O, std::move(partes));
    }

    NodoExpresion conjuncion(bool trasO, int nivel) {
        std::vector<NodoExpresion> partes{factor(nivel)};
        while (es("AND")) {
            ++P;
            Implicita = Implicita || trasO;
            partes.push_back(factor(nivel));
        }
        return juntar(NodoExpresion::Y, std::move(partes));
    }

    NodoExpresion factor(int nivel) {
        if (nivel >= kProfundidadMaximaExpresion) {
            problema("its condition nests deeper than " +
                     std::to_string(kProfundidadMaximaExpresion) + " levels");
            P = Piezas.size();
            return {};
        }
        if (es("NOT")) {
            ++P;
            return NodoExpresion::negacion(factor(nivel + 1));
        }
        if (P < Piezas.size() && Piezas[P].texto == "(") {
            ++P;
            NodoExpresion n = disyuncion(nivel + 1);
            if (P < Piezas.size() && Piezas[P].texto == ")")
                ++P;
            else
                problema("a parenthesis of its condition is not closed");
            return n;
        }
        return literal();
    }

    // variable IS [NOT] [hedge ...] term
    NodoExpresion literal() {
        if (P + 2 >= Piezas.size() || Piezas[P + 1].clave != "IS") {
            problema(P < Piezas.size()
                         ? "cannot read " + citaBreve(Piezas[P].texto) + " in its condition"
                         : "its condition ends too soon");
            P = Piezas.size();
            return {};
        }
        const PiezaFcl& nombre = Piezas[P];
        P += 2;
        std::vector<const PiezaFcl*> palabras;
        while (P < Piezas.size() && !es("AND") && !es("OR") && Piezas[P].texto != ")" &&
               Piezas[P].texto != "(")
            palabras.push_back(&Piezas[P++]);
        return resolver(nombre, palabras);
    }

    NodoExpresion resolver(const PiezaFcl& nombre, const std::vector<const PiezaFcl*>& palabras) {
        NodoExpresion l;
        const VariableIntercambio* v = buscarVariableFcl(Entradas, nombre.texto);
        if (!v && buscarVariableFcl(Salidas, nombre.texto)) {
            // fuzzylite evaluates such rules in the order they come, on the
            // output's value from the previous evaluation; the model computes
            // every output from the inputs alone, in one pass.
            problema(comillas(nombre.texto) +
                     " is an output; a rule whose condition names an output (a chained "
                     "system) has no equivalent in BRUMIAX, whose outputs depend on the "
                     "inputs alone");
            return l;
        }
        if (!v) {
            problema(comillas(nombre.texto) + " is no input variable");
            return l;
        }
        l.entrada = static_cast<int>(v - Entradas.data());
        l.conjunto = -1;
        bool negada = false, cualquiera = false;
        double m = 1.0;
        Cerco cerco = Cerco::Ninguno;
        for (std::size_t k = 0; k + 1 < palabras.size(); ++k) {
            const std::string& h = palabras[k]->clave;
            const bool potencia = h == "VERY" || h == "SOMEWHAT";
            // "x IS NOT very a" is 1 - a(x)^2: NOT first, then the hedges,
            // which is the model's order; after a hedge it is not. A power
            // applies after extremely or seldom, not before.
            if (h == "NOT" && k == 0)
                negada = true;
            else if (potencia && cerco != Cerco::Ninguno)
                problema("the hedge " + palabras[k]->texto + " after " + textoCerco(cerco) +
                         " on " + comillas(nombre.texto) + " has no equivalent");
            else if (h == "VERY")
                m *= 2.0;
            else if (h == "SOMEWHAT")
                m *= 0.5;
            else if ((h == "EXTREMELY" || h == "SELDOM") && cerco == Cerco::Ninguno)
                cerco = h == "EXTREMELY" ? Cerco::Extremadamente : Cerco::Raramente;
            else if (h == "ANY")
                cualquiera = true;
            else if (h == "NOT")
                problema("NOT after a hedge on " + comillas(nombre.texto) + " has no equivalent");
            else
                problema("the hedge " + palabras[k]->texto + " on " + comillas(nombre.texto) +
                         " has no equivalent");
        }
        l.cerco = cerco;
        l.modificador = static_cast<float>(m);
        if (palabras.empty()) {
            problema("no term follows " + comillas(nombre.texto) + " IS");
            return l;
        }
        const PiezaFcl& termino = *palabras.back();
        if (termino.clave == "ANY" || cualquiera) return l;
        for (std::size_t k = 0; k < v->terminos.size(); ++k)
            if (v->terminos[k].nombre == termino.texto) l.conjunto = static_cast<int>(k);
        if (l.conjunto < 0)
            problema(comillas(termino.texto) + " is no term of " + comillas(v->nombre));
        return negada ? NodoExpresion::negacion(std::move(l)) : l;
    }

    static bool conCualquiera(const NodoExpresion& n) {
        bool hay = false;
        recorrerCondiciones(n, [&](const NodoExpresion& c) { hay = hay || c.conjunto < 0; });
        return hay;
    }

    // The OR of AND-lists; `porque` says why there is none.
    static std::vector<ConjuncionFcl> listas(const NodoExpresion& n, std::string& porque) {
        std::vector<ConjuncionFcl> d;
        for (const ListaCondiciones& lista : formaDisyuntiva(n, kMaximoAlternativas, porque)) {
            d.emplace_back();
            for (const LiteralExpresion& c : lista) {
                // "x IS ANY" takes no part, negated or not.
                LiteralFcl l;
                l.entrada = c.entrada;
                l.termino = c.conjunto;
                l.modificador = c.modificador;
                l.negada = c.negada && c.conjunto >= 0;
                d.back().push_back(l);
            }
        }
        return d;
    }

    const std::vector<PiezaFcl>& Piezas;
    const std::vector<VariableIntercambio>& Entradas;
    const std::vector<VariableIntercambio>& Salidas;
    std::size_t P = 0;
    std::vector<std::string> Problemas;
    bool Implicita = false;
};

// One AND-list as antecedents per input; false with a problem when an input
// comes twice in a way no rule holds.
bool unaConjuncion(const ConjuncionFcl& c, const std::vector<VariableIntercambio>& entradas,
                   const std::string& conjuncion, ReglaIntercambio::Conjuncion& salida,
                   std::vector<std::string>& problemas) {
    salida.antecedentes.assign(entradas.size(), -1);
    salida.modificadores.assign(entradas.size(), 1.0);
    salida.negaciones.assign(entradas.size(), 0);
    for (const LiteralFcl& l : c) {
        if (l.termino < 0) continue;
        const auto e = static_cast<std::size_t>(l.entrada);
        int& a = salida.antecedentes[e];
        double& m = salida.modificadores[e];
        char& n = salida.negaciones[e];
        const std::string nombre = comillas(entradas[e].nombre);
        if (a < 0) {
            a = l.termino;
            m = l.modificador;
            n = l.negada ? 1 : 0;
        } else if (a != l.termino || m != l.modificador || n != (l.negada ? 1 : 0)) {
            problemas.push_back(nombre +
                                " appears twice in one AND-list with different terms "
                                "or hedges, which no list of conditions holds");
            return false;
        } else if (conjuncion != "min") {
            problemas.push_back(nombre +
                                " appears twice in one AND-list; only under the minimum "
                                "is a AND a the same as a");
            return false;
        }
    }
    return true;
}

}  // namespace

const VariableIntercambio* buscarVariableFcl(const std::vector<VariableIntercambio>& lista,
                                             const std::string& nombre) {
    for (const auto& v : lista)
        if (v.nombre == nombre) return &v;
    for (const auto& v : lista)
        if (mayusculasFcl(v.nombre) == mayusculasFcl(nombre)) return &v;
    return nullptr;
}

CondicionFcl leerCondicionFcl(const std::vector<PiezaFcl>& piezas,
                              const std::vector<VariableIntercambio>& entradas,
                              const std::vector<VariableIntercambio>& salidas) {
    return LectorCondicion(piezas, entradas, salidas).leer();
}

void antecedentesFcl(const CondicionFcl& condicion,
                     const std::vector<VariableIntercambio>& entradas,
                     const std::string& conjuncion, ReglaIntercambio& r) {
    r.antecedentes.assign(entradas.size(), -1);
    r.modificadores.assign(entradas.size(), 1.0);
    r.problemas.insert(r.problemas.end(), condicion.problemas.begin(), condicion.problemas.end());
    if (!condicion.problemas.empty()) return;
    std::vector<ReglaIntercambio::Conjuncion> listas;
    std::vector<std::string> porque;
    bool conListas = condicion.sinListas.empty();
    for (const auto& c : condicion.alternativas) {
        ReglaIntercambio::Conjuncion salida;
        conListas = conListas && unaConjuncion(c, entradas, conjuncion, salida, porque);
        if (!conListas) break;
        listas.push_back(salida);
    }
    if (!conListas) {
        if (condicion.expresion) {
            r.expresion = condicion.expresion;
        } else {
            r.problemas.insert(r.problemas.end(), porque.begin(), porque.end());
            if (porque.empty())
                r.problemas.push_back("its condition has " + condicion.sinListas +
                                      " and an input IS ANY, which only a list of "
                                      "conditions can hold");
        }
        return;
    }
    if (listas.size() == 1) {
        r.antecedentes = listas[0].antecedentes;
        r.modificadores = listas[0].modificadores;
        r.negaciones = listas[0].negaciones;
        return;
    }
    // A choice among distinct inputs, one condition each, is the model's OR rule.
    std::set<int> nombradas;
    bool simple = true;
    for (const auto& c : condicion.alternativas) {
        std::size_t n = 0;
        for (const LiteralFcl& l : c) n += l.termino >= 0 ? 1 : 0;
        simple = simple && n == 1 && c.size() == 1 && nombradas.insert(c[0].entrada).second;
    }
    if (!simple) {
        r.alternativas = listas;
        r.expresion = condicion.expresion;
        return;
    }
    r.disyuncion = true;
    r.negaciones.assign(entradas.size(), 0);
    for (const auto& c : condicion.alternativas) {
        const auto e = static_cast<std::size_t>(c[0].entrada);
        r.antecedentes[e] = c[0].termino;
        r.modificadores[e] = c[0].modificador;
        r.negaciones[e] = c[0].negada ? 1 : 0;
    }
}

}  // namespace brumiax
