#include "interop/condicion_fcl.h"

#include <set>

namespace brumiax {

namespace {

std::string comillas(const std::string& s) { return "'" + s + "'"; }

// Recursive descent over the pieces; each part yields its OR of AND-lists.
class LectorCondicion {
public:
    LectorCondicion(const std::vector<PiezaFcl>& p, const std::vector<VariableIntercambio>& e,
                    const std::vector<VariableIntercambio>& s)
        : Piezas(p), Entradas(e), Salidas(s) {}

    CondicionFcl leer() {
        CondicionFcl c;
        c.alternativas = disyuncion();
        if (P < Piezas.size()) problema("cannot read " + Piezas[P].texto + " in its condition");
        c.precedenciaImplicita = Implicita;
        c.problemas = Problemas;
        if (!c.problemas.empty()) c.alternativas.clear();
        return c;
    }

private:
    using Dnf = std::vector<ConjuncionFcl>;

    bool es(const char* clave) const { return P < Piezas.size() && Piezas[P].clave == clave; }
    void problema(const std::string& texto) {
        if (Problemas.empty() || Problemas.back() != texto) Problemas.push_back(texto);
    }

    Dnf disyuncion() {
        Dnf d = conjuncion(false);
        while (es("OR")) {
            ++P;
            Dnf otra = conjuncion(true);
            if (d.size() + otra.size() > kMaximoAlternativas) {
                demasiadas();
                return {};
            }
            d.insert(d.end(), otra.begin(), otra.end());
        }
        return d;
    }

    Dnf conjuncion(bool trasO) {
        Dnf d = factor();
        while (es("AND")) {
            ++P;
            Implicita = Implicita || trasO;
            d = producto(d, factor());
        }
        return d;
    }

    // (a OR b) AND (c OR d) is a AND c OR a AND d OR ...: exact for any AND
    // method under the maximum, which the import requires to split a rule.
    Dnf producto(const Dnf& a, const Dnf& b) {
        if (a.size() * b.size() > kMaximoAlternativas) {
            demasiadas();
            return {};
        }
        Dnf r;
        for (const auto& x : a)
            for (const auto& y : b) {
                r.push_back(x);
                r.back().insert(r.back().end(), y.begin(), y.end());
            }
        return r;
    }

    void demasiadas() {
        problema("its condition makes more than " + std::to_string(kMaximoAlternativas) +
                 " AND-lists joined by OR");
        P = Piezas.size();
    }

    Dnf factor() {
        if (es("NOT")) {
            ++P;
            // NOT on one condition is its complement; on a group it would
            // need De Morgan's laws, exact only for some pairs of norms.
            Dnf d = factor();
            if (d.size() != 1 || d[0].size() != 1) {
                problema("NOT before a group of conditions has no equivalent");
                return {};
            }
            if (d[0][0].negada) {
                problema("NOT twice on one condition");
                return {};
            }
            d[0][0].negada = true;
            return d;
        }
        if (P < Piezas.size() && Piezas[P].texto == "(") {
            ++P;
            Dnf d = disyuncion();
            if (P < Piezas.size() && Piezas[P].texto == ")")
                ++P;
            else
                problema("a parenthesis of its condition is not closed");
            return d;
        }
        return literal();
    }

    // variable IS [NOT] [hedge ...] term
    Dnf literal() {
        if (P + 2 >= Piezas.size() || Piezas[P + 1].clave != "IS") {
            problema(P < Piezas.size() ? "cannot read " + Piezas[P].texto + " in its condition"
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
        return {{resolver(nombre, palabras)}};
    }

    LiteralFcl resolver(const PiezaFcl& nombre, const std::vector<const PiezaFcl*>& palabras) {
        LiteralFcl l;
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
        bool cualquiera = false;
        for (std::size_t k = 0; k + 1 < palabras.size(); ++k) {
            const std::string& h = palabras[k]->clave;
            // "x IS NOT very a" is 1 - a(x)^2: NOT first, then the hedges,
            // which is the model's order; after a hedge it is not.
            if (h == "NOT" && k == 0)
                l.negada = true;
            else if (h == "VERY")
                l.modificador *= 2.0;
            else if (h == "SOMEWHAT")
                l.modificador *= 0.5;
            else if (h == "ANY")
                cualquiera = true;
            else if (h == "NOT")
                problema("NOT after a hedge on " + comillas(nombre.texto) + " has no equivalent");
            else
                problema("the hedge " + palabras[k]->texto + " on " + comillas(nombre.texto) +
                         " is not a power of the degree");
        }
        if (palabras.empty()) {
            problema("no term follows " + comillas(nombre.texto) + " IS");
            return l;
        }
        const PiezaFcl& termino = *palabras.back();
        if (termino.clave == "ANY" || cualquiera) return l;
        for (std::size_t k = 0; k < v->terminos.size(); ++k)
            if (v->terminos[k].nombre == termino.texto) l.termino = static_cast<int>(k);
        if (l.termino < 0)
            problema(comillas(termino.texto) + " is no term of " + comillas(v->nombre));
        return l;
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
                                "or hedges, which no rule of BRUMIAX holds");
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
    std::vector<ReglaIntercambio::Conjuncion> listas;
    for (const auto& c : condicion.alternativas) {
        ReglaIntercambio::Conjuncion salida;
        if (!unaConjuncion(c, entradas, conjuncion, salida, r.problemas)) return;
        listas.push_back(salida);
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
