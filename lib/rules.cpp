// Rules of a brumiax::System from text and from positions. The condition is
// read by the rule editor's own reader (inference/expresion_regla.h); the
// conclusion by the same reader over the outputs.

#include "names.h"
#include "rule_base.h"
#include "system_impl.h"

#include "inference/limites_sistema.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace brumiax {

namespace {

Error argumento(const std::string& texto) { return Error(Error::Kind::InvalidArgument, texto); }

// The cast matters for bytes above 127: std::isspace is undefined for negative values other than
// EOF.
bool blanco(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Where the word `palabra` (lower case) stands alone in `texto` from `desde`,
// in any case; npos when it does not.
std::size_t buscarPalabra(const std::string& texto, const std::string& palabra, std::size_t desde) {
    for (std::size_t i = desde; i + palabra.size() <= texto.size(); ++i) {
        bool igual = true;
        for (std::size_t k = 0; k < palabra.size() && igual; ++k)
            igual = std::tolower(static_cast<unsigned char>(texto[i + k])) == palabra[k];
        if (!igual) continue;
        // A bracket may touch the word on its inner side, so "(x is low)then(" holds a THEN, while
        // "thence" does not.
        const bool antes = i == 0 || blanco(texto[i - 1]) || texto[i - 1] == ')';
        const std::size_t fin = i + palabra.size();
        const bool despues = fin == texto.size() || blanco(texto[fin]) || texto[fin] == '(';
        if (antes && despues) return i;
    }
    return std::string::npos;
}

// A text of blanks only comes back empty.
std::string recortado(const std::string& t) {
    std::size_t a = 0, b = t.size();
    while (a < b && blanco(t[a])) ++a;
    while (b > a && blanco(t[b - 1])) --b;
    return t.substr(a, b - a);
}

std::string sustituir(std::string t, const std::string& de, const std::string& a) {
    // The search resumes after the inserted text, so a replacement that contains `de` is not
    // replaced again. `de` must not be empty, or the search would match without end.
    for (std::size_t i = t.find(de); i != std::string::npos; i = t.find(de, i + a.size()))
        t.replace(i, de.size(), a);
    return t;
}

// What leerRegla gathers before a Regla exists; the weight stays 1 when the text has no WITH.
struct ReglaLeida {
    NodoExpresion condicion;
    std::vector<int> consecuentes;
    float peso = 1.0f;
};

// "out is set [and|, out is set ...]": one set per output.
std::vector<int> leerConclusion(const std::string& texto, const Universo& salidas) {
    // -1 marks an output nothing has been concluded for yet; the checks below rely on it to find
    // both repeated and absent outputs.
    std::vector<int> c(static_cast<std::size_t>(salidas.numeroVariables()), -1);
    std::string resto = texto;
    // The bound includes the end of the text so that the empty piece after a trailing comma is
    // still read instead of silently dropped. Once no comma is left, `desde` becomes size + 1 and
    // the loop stops.
    for (std::size_t desde = 0; desde <= resto.size();) {
        const std::size_t coma = resto.find(',', desde);
        const std::string parte = recortado(resto.substr(desde, coma - desde));
        desde = coma == std::string::npos ? resto.size() + 1 : coma + 1;
        const LecturaExpresion l = leerExpresion(parte, salidas);
        // The reported character counts from 1 within this comma-separated piece, not within the
        // whole rule.
        if (!l.expresion)
            throw argumento("cannot read the conclusion " + quoted(parte) + " at character " +
                            std::to_string(l.posicion + 1) + ": " +
                            sustituir(l.error, "input's", "output's"));
        std::vector<const NodoExpresion*> partes;
        // Only the top AND is taken apart; a child that is itself a group fails the test below.
        if (l.expresion->tipo == NodoExpresion::Y)
            for (const NodoExpresion& h : l.expresion->hijos) partes.push_back(&h);
        else
            partes.push_back(l.expresion.get());
        for (const NodoExpresion* p : partes) {
            if (p->tipo != NodoExpresion::Condicion || p->modificador != 1.0f ||
                p->cerco != Cerco::Ninguno)
                throw argumento("the conclusion " + quoted(parte) +
                                " must name one set of each output, joined by AND, with no "
                                "hedge, NOT or OR");
            int& destino = c[static_cast<std::size_t>(p->entrada)];
            // Naming an output again is refused even with the same set, and across commas too,
            // because `c` lives through the whole loop.
            if (destino >= 0)
                throw argumento("the conclusion names output " +
                                quoted(salidas.variable(p->entrada).nombreVariable()) + " twice");
            destino = p->conjunto;
        }
    }
    for (int k = 0; k < salidas.numeroVariables(); ++k)
        if (c[static_cast<std::size_t>(k)] < 0)
            throw argumento("the rule concludes nothing for output " +
                            quoted(salidas.variable(k).nombreVariable()) +
                            "; every rule concludes for every output");
    return c;
}

float leerPeso(const std::string& texto) {
    const std::string t = recortado(texto);
    char* fin = nullptr;
    const double w = std::strtod(t.c_str(), &fin);
    // An empty text is tested on its own because strtod would also stop at its end. `fin` must
    // reach the end, so "0.5x" is refused, and the negated range test also catches NaN, for which
    // both comparisons are false.
    if (t.empty() || fin != t.c_str() + t.size() || !(w >= 0.0 && w <= 1.0))
        throw argumento("the weight " + quoted(t) + " must be a number from 0 to 1");
    return static_cast<float>(w);
}

// "[if] condition then conclusion [with weight]". Characters in messages
// count from the start of `texto`.
ReglaLeida leerRegla(const std::string& texto, const DocumentoSistema& d) {
    // `inicio` is kept so that messages can count from the original text. For "  if x ..." it goes
    // from 2 to 4, so position 3 in `t` is reported as character 4 + 3 + 1 = 8.
    std::size_t inicio = 0;
    while (inicio < texto.size() && blanco(texto[inicio])) ++inicio;
    // IF is optional: it is skipped only when the word stands right at the first character that is
    // not blank.
    if (buscarPalabra(texto, "if", inicio) == inicio) inicio += 2;
    const std::string t = texto.substr(inicio);
    std::size_t entonces = buscarPalabra(t, "then", 0);
    if (entonces == std::string::npos)
        throw argumento("the rule " + quoted(recortado(texto)) + " has no THEN");
    // Names may hold the word "then": the condition ends at the first THEN
    // before which it reads whole.
    std::optional<LecturaExpresion> primera;
    // Each try reads from the start of `t` up to the next THEN. With a set called "now then", "x
    // is now then then ..." fails on "x is now" if no such set exists and succeeds on "x is now
    // then".
    for (; entonces != std::string::npos; entonces = buscarPalabra(t, "then", entonces + 4)) {
        LecturaExpresion l = leerExpresion(t.substr(0, entonces), d.entradas());
        if (l.expresion) {
            ReglaLeida r;
            r.condicion = *l.expresion;
            // From here on the choice of THEN is final: an error in the conclusion or the weight
            // is thrown at once and no later THEN is tried.
            std::string conclusion = t.substr(entonces + 4);
            // The first WITH standing as a word ends the conclusion, and everything after it must
            // read as the weight.
            const std::size_t con = buscarPalabra(conclusion, "with", 0);
            if (con != std::string::npos) {
                r.peso = leerPeso(conclusion.substr(con + 4));
                conclusion = conclusion.substr(0, con);
            }
            r.consecuentes = leerConclusion(conclusion, d.salidas());
            return r;
        }
        // Only the first failure is kept, so the message matches the condition quoted below, which
        // also ends at the first THEN.
        if (!primera) primera = std::move(l);
    }
    // `entonces` is npos by now, so the first THEN is looked up again. `primera` holds a value
    // because the loop ran at least once.
    const std::string condicion = t.substr(0, buscarPalabra(t, "then", 0));
    throw argumento("the condition " + quoted(recortado(condicion)) +
                    " cannot be read at character " +
                    std::to_string(inicio + primera->posicion + 1) + ": " + primera->error);
}

// Builds a rule that belongs to no engine yet; anything wrong with the text throws before the
// caller has changed the rule base.
std::unique_ptr<Regla> reglaDeTexto(const std::string& texto, const DocumentoSistema& d) {
    const ReglaLeida l = leerRegla(texto, d);
    auto r = std::make_unique<Regla>(d.entradas().numeroVariables(), d.salidas().numeroVariables());
    r->condicion(l.condicion);
    for (std::size_t k = 0; k < l.consecuentes.size(); ++k)
        r->consecuente(static_cast<int>(k), l.consecuentes[k]);
    r->peso(l.peso);
    r->certeza(1.0f);
    return r;
}

std::unique_ptr<Regla> reglaDeInfo(const RuleInfo& info, const DocumentoSistema& d) {
    const int n = d.entradas().numeroVariables(), m = d.salidas().numeroVariables();
    // Compares one list's length with the system's. The first letter of `que` picks the closing
    // word, so among the names passed only "consequents" speaks of outputs; another name beginning
    // with c would do so as well.
    auto lado = [](std::size_t tiene, int debe, const char* que) {
        if (tiene != static_cast<std::size_t>(debe))
            throw argumento(std::string("the rule has ") + std::to_string(tiene) + " " + que +
                            "; the system has " + std::to_string(debe) +
                            (que[0] == 'c' ? " outputs" : " inputs"));
    };
    // Written as a negated range so that NaN is refused too.
    if (!(info.weight >= 0.0f && info.weight <= 1.0f))
        throw argumento("the rule's weight must be a number from 0 to 1");
    auto r = std::make_unique<Regla>(n, m);
    // The length is checked before the loop indexes the list.
    lado(info.consequents.size(), m, "consequents");
    for (int k = 0; k < m; ++k) {
        const int c = info.consequents[static_cast<std::size_t>(k)];
        const Variable& v = d.salidas().variable(k);
        if (c < 0 || c >= v.numeroConjuntos())
            throw argumento("the rule names set " + std::to_string(c) + " of output " +
                            quoted(v.nombreVariable()) + ", which has " +
                            std::to_string(v.numeroConjuntos()) + " (positions count from 0)");
        r->consecuente(k, c);
    }
    // An expression takes precedence: antecedents, hedges, negations and the disjunction flag are
    // then not even looked at.
    if (!info.expression.empty()) {
        const LecturaExpresion l = leerExpresion(info.expression, d.entradas());
        if (!l.expresion)
            throw argumento("the rule's expression cannot be read at character " +
                            std::to_string(l.posicion + 1) + ": " + l.error);
        r->expresion(std::make_shared<NodoExpresion>(*l.expresion));
    } else {
        lado(info.antecedents.size(), n, "antecedents");
        // Hedges and negations may be left empty, meaning 1 and not negated for every input; if
        // given, they need one entry per input.
        if (!info.hedges.empty()) lado(info.hedges.size(), n, "hedges");
        if (!info.negated.empty()) lado(info.negated.size(), n, "negated conditions");
        bool alguna = false;
        for (int i = 0; i < n; ++i) {
            const auto u = static_cast<std::size_t>(i);
            const int a = info.antecedents[u];
            const Variable& v = d.entradas().variable(i);
            // Checked even for an input whose hedge is 0, so an entry that takes no part must
            // still name an existing set.
            if (a < 0 || a >= v.numeroConjuntos())
                throw argumento("the rule names set " + std::to_string(a) + " of input " +
                                quoted(v.nombreVariable()) + ", which has " +
                                std::to_string(v.numeroConjuntos()) + " (positions count from 0)");
            const float h = info.hedges.empty() ? 1.0f : info.hedges[u];
            if (!std::isfinite(h))
                throw argumento("the rule has a hedge that is not a finite number");
            // Only a hedge above 0 makes its input count, the same test condicionRegla applies:
            // hedges 1 and 0 leave a rule on the first input alone.
            alguna = alguna || h > 0.0f;
            r->antecedente(i, a);
            r->modificador(i, h);
            r->negada(i, !info.negated.empty() && info.negated[u]);
        }
        if (!alguna) throw argumento("the rule has no condition: every hedge is 0 or less");
        r->disyuntiva(info.disjunction);
    }
    r->peso(info.weight);
    r->certeza(1.0f);
    return r;
}

void comprobarCabida(const MaquinaInferencia& m) {
    // Called before one rule is added, so a base already at the limit is full. setRule does not
    // need it, since replacing keeps the count.
    if (m.numeroReglas() >= kMaximoReglas)
        throw argumento("the rule base has " + std::to_string(kMaximoReglas) + " rules; at most " +
                        std::to_string(kMaximoReglas) + " are allowed");
}

int posicionRegla(const MaquinaInferencia& m, std::size_t position) {
    // Compared as an unsigned size before the conversion to int, so a very large position cannot
    // turn into a valid one.
    if (position >= static_cast<std::size_t>(m.numeroReglas()))
        throw argumento("there is no rule " + std::to_string(position) + "; the system has " +
                        std::to_string(m.numeroReglas()) + " (positions count from 0)");
    return static_cast<int>(position);
}

}  // namespace

std::size_t System::addRule(const std::string& text) {
    Impl& s = impl();
    MaquinaInferencia& m = s.documento->motor();
    comprobarCabida(m);
    // The rule is read in full before the engine receives it, so a text that cannot be read leaves
    // the rule base unchanged.
    m.adicionarRegla(reglaDeTexto(text, *s.documento));
    s.revisar();
    // New rules go to the end, so the last position is the one just added.
    return static_cast<std::size_t>(m.numeroReglas() - 1);
}

std::size_t System::addRule(const RuleInfo& rule) {
    Impl& s = impl();
    MaquinaInferencia& m = s.documento->motor();
    comprobarCabida(m);
    m.adicionarRegla(reglaDeInfo(rule, *s.documento));
    s.revisar();
    return static_cast<std::size_t>(m.numeroReglas() - 1);
}

void System::setRule(std::size_t position, const std::string& text) {
    Impl& s = impl();
    MaquinaInferencia& m = s.documento->motor();
    const int j = posicionRegla(m, position);
    // Built before the old rule is removed: if the text is refused, the old rule is still in
    // place.
    auto r = reglaDeTexto(text, *s.documento);
    m.eliminarRegla(j);
    // Inserting at the position just vacated leaves every other rule's position as it was.
    m.insertarRegla(std::move(r), j);
    s.revisar();
}

void System::setRule(std::size_t position, const RuleInfo& rule) {
    Impl& s = impl();
    MaquinaInferencia& m = s.documento->motor();
    const int j = posicionRegla(m, position);
    // As with text, a refused description throws here, before anything is removed.
    auto r = reglaDeInfo(rule, *s.documento);
    m.eliminarRegla(j);
    m.insertarRegla(std::move(r), j);
    s.revisar();
}

void System::removeRule(std::size_t position) {
    Impl& s = impl();
    MaquinaInferencia& m = s.documento->motor();
    // The rules after this one move down by one, so positions a caller has stored for them no
    // longer hold.
    m.eliminarRegla(posicionRegla(m, position));
    s.revisar();
}

void System::clearRules() {
    Impl& s = impl();
    MaquinaInferencia& m = s.documento->motor();
    while (m.numeroReglas() > 0) m.eliminarRegla(m.numeroReglas() - 1);
    s.revisar();
}

}  // namespace brumiax
