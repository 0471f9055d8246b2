/*
 * Turns FCL text into a SistemaIntercambio: the text is cut into pieces, and one cursor walks them
 * through nested block readers that fill the variables, terms, operators and rules. Faults and
 * remarks are collected with their lines in the result instead of stopping the reading. Variables
 * have to be declared before their terms, and terms before the rules that conclude on them,
 * because names are looked up as they are met. Antecedents, the implied OR and the default
 * defuzzification wait until the whole block has been read. Apart from the reader, point lists are
 * classified into shoulder, triangle, trapezoid or general terms.
 */
#include "interop/importador_fcl.h"

#include "interop/condicion_fcl.h"
#include "interop/lectura_intercambio.h"
#include "interop/piezas_fcl.h"
#include "interop/terminos_fcl.h"
#include "io/cita_breve.h"
#include "membership/conjunto_difuso.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace brumiax {

namespace {

using namespace lectura;

std::string comillas(const std::string& s) { return "'" + citaBreve(s) + "'"; }

// The operator keywords of fuzzylite, jFuzzyLogic and IEC 61131-7 as the
// description's canonical names; any other keyword is kept in lower case.
std::string nombreCanonico(const std::string& clave) {
    // The lookup is exact, so the keyword has to arrive in upper case. Several spellings may share
    // one canonical name: DPROD and DMIN both give drastic_product. LM, the leftmost maximum, is
    // the smallest one, hence som, and RM is lom.
    static const std::map<std::string, std::string> nombres = {
        {"MIN", "min"},
        {"PROD", "prod"},
        {"BDIF", "bounded_difference"},
        {"DPROD", "drastic_product"},
        {"DMIN", "drastic_product"},
        {"EPROD", "einstein_product"},
        {"MAX", "max"},
        {"BSUM", "bounded_sum"},
        {"ASUM", "probor"},
        {"PROBOR", "probor"},
        {"DSUM", "drastic_sum"},
        {"DMAX", "drastic_sum"},
        {"NSUM", "normalized_sum"},
        {"SUM", "sum"},
        {"UNBOUNDEDSUM", "sum"},
        {"HPROD", "hamacher_product"},
        {"HSUM", "hamacher_sum"},
        {"ESUM", "einstein_sum"},
        {"NMIN", "nilpotent_minimum"},
        {"NMAX", "nilpotent_maximum"},
        {"COG", "centroid"},
        {"COA", "bisector"},
        {"MM", "mom"},
        {"LM", "som"},
        {"RM", "lom"},
        {"COGS", "wtaver"},
        {"COGSS", "wtsum"},
    };
    const auto n = nombres.find(clave);
    // An unknown keyword passes through without a problem being reported here, so callers cannot
    // tell from the result that the table lacks it.
    return n == nombres.end() ? minusculas(clave) : n->second;
}

// The OR method that an AND method implies by De Morgan's law, for rule
// blocks that name only the AND.
std::string disyuncionDual(const std::string& conjuncion) {
    // The dual is OR(a, b) = 1 - AND(1 - a, 1 - b). For prod with 0.5 and 0.4 that is 1 - 0.5 *
    // 0.6 = 0.7, which is probor's 0.5 + 0.4 - 0.2. The argument is a canonical name, not an FCL
    // keyword.
    if (conjuncion == "min") return "max";
    if (conjuncion == "prod") return "probor";
    if (conjuncion == "bounded_difference") return "bounded_sum";
    if (conjuncion == "drastic_product") return "drastic_sum";
    if (conjuncion == "einstein_product") return "einstein_sum";
    if (conjuncion == "hamacher_product") return "hamacher_sum";
    if (conjuncion == "nilpotent_minimum") return "nilpotent_maximum";
    // An AND method outside this list yields an empty name, which leer stores as the OR method.
    return "";
}

// A reader for one text: the cursor, the flags and the collected system are not reset by leer, so
// each text needs a new object. The block readers are entered just after their opening keyword and
// leave the cursor behind the closing one, or at the end of the pieces.
class LectorFcl {
public:
    SistemaIntercambio leer(const std::string& texto);

private:
    void problema(int linea, const std::string& texto) { S.problemas.push_back({linea, texto}); }
    void nota(int linea, const std::string& texto, bool aproximada = false) {
        S.notas.push_back({linea, texto, aproximada});
    }
    bool fin() const { return P >= Piezas.size(); }
    // Requires !fin(); es makes that check itself, so it may be asked at the end of the pieces,
    // where it answers false.
    const PiezaFcl& actual() const { return Piezas[P]; }
    bool es(const char* clave) const { return !fin() && actual().clave == clave; }
    // The pieces up to the next ";" (which is consumed), or up to a piece
    // that starts another statement of the block.
    std::vector<PiezaFcl> sentencia();
    void bloqueFuncion(const PiezaFcl& inicio);
    void otrosBloques(const PiezaFcl& primero);
    void bloqueVariables(std::vector<VariableIntercambio>& lista, const char* fin);
    void bloqueTerminos(bool entrada, const char* fin);
    void rango(VariableIntercambio& v, const std::vector<PiezaFcl>& s);
    void defecto(VariableIntercambio& v, const std::vector<PiezaFcl>& s);
    void termino(VariableIntercambio& v, const std::vector<PiezaFcl>& s,
                 std::vector<DefinicionFcl>& definiciones);
    void rangoDeTerminos(VariableIntercambio& v, const std::vector<DefinicionFcl>& definiciones,
                         bool entrada);
    void bloqueReglas();
    void operador(const std::vector<PiezaFcl>& s, bool primero);
    void regla(const std::vector<PiezaFcl>& s);
    void conclusion(const std::vector<PiezaFcl>& s, std::size_t desde, ReglaIntercambio& r);
    void condiciones();
    std::vector<Comentario> comentariosHasta(int linea);

    SistemaIntercambio S;
    std::vector<PiezaFcl> Piezas;
    // Index of the next unread piece. It only moves forward, and equals Piezas.size() when the
    // text is used up.
    std::size_t P = 0;
    DialectoFcl Dialecto = DialectoFcl::Desconocido;
    // Our remarks by line, handed to the block they stand in.
    std::map<int, std::vector<Comentario>> Comentarios;
    // The last line whose comments were already taken; the next request starts on the line after
    // it.
    int LineaComentarios = 0;
    // These flags tell an operator named in a rule block from a value that S merely holds by
    // default: ConAgregacion follows ACCU and ConDisyuncion follows OR. ConReglas says that a rule
    // block has been opened before.
    bool ConReglas = false;
    bool ConAgregacion = false;
    bool ConDisyuncion = false;
    // Each rule's condition, made its antecedents once the AND method is known.
    std::vector<CondicionFcl> Condiciones;
};

std::vector<Comentario> LectorFcl::comentariosHasta(int linea) {
    std::vector<Comentario> pares;
    for (auto it = Comentarios.upper_bound(LineaComentarios);
         it != Comentarios.end() && it->first <= linea; ++it)
        pares.insert(pares.end(), it->second.begin(), it->second.end());
    LineaComentarios = linea;
    return pares;
}

// Returns an empty list for a lone ";", which callers have to expect before they look at s[0].
std::vector<PiezaFcl> LectorFcl::sentencia() {
    std::vector<PiezaFcl> s;
    while (!fin()) {
        if (actual().texto == ";") {
            ++P;
            break;
        }
        // The new statement is recognised only once s holds something, so the first piece is
        // consumed whatever it is and the callers' loops advance. AND and OR also join conditions:
        // in "a IS x AND b IS y" the AND stays in the rule, while "AND : MIN" begins an operator
        // statement.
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
    TextoFcl t = trocearFcl(texto);
    Piezas = std::move(t.piezas);
    Comentarios = std::move(t.comentarios);
    S.problemas = std::move(t.problemas);
    // The dialect is judged from all the pieces before any is read, since term definitions depend
    // on it.
    Dialecto = dialectoFcl(Piezas);
    while (!fin() && !es("FUNCTION_BLOCK")) {
        problema(actual().linea, "unexpected " + citaBreve(actual().texto));
        ++P;
    }
    if (fin()) {
        problema(0, "the text has no FUNCTION_BLOCK");
        return S;
    }
    // A copy of the opening piece, kept because its line is needed for the system's comments and
    // for the note on further blocks.
    const PiezaFcl inicio = Piezas[P++];
    bloqueFuncion(inicio);
    otrosBloques(inicio);
    // ACCU may stand in a DEFUZZIFY block instead of a rule block. The rule block's wins;
    // otherwise the first output's becomes the system's aggregation, with its line.
    if (!ConAgregacion && !S.salidas.empty() && !S.salidas.front().acumulacion.empty()) {
        S.agregacion = S.salidas.front().acumulacion;
        S.lineaAgregacion = S.salidas.front().lineaAcumulacion;
    }
    // Filled in after all blocks are read, so that a METHOD in any DEFUZZIFY block takes
    // precedence over centroid.
    for (auto& v : S.salidas)
        if (v.metodo.empty()) v.metodo = "centroid";
    // With AND : PROD and no OR, the system gets probor. The line is that of the AND, the
    // statement it follows from, and disyuncionDual marks the method as derived and not written in
    // the text.
    if (!ConDisyuncion) {
        S.disyuncion = disyuncionDual(S.conjuncion);
        S.lineaDisyuncion = S.lineaConjuncion;
        S.disyuncionDual = true;
    }
    // Runs after every rule block, because the AND method may be named after the rules or replaced
    // by a later block.
    condiciones();
    aplicarComentarios(S);
    return S;
}

void LectorFcl::bloqueFuncion(const PiezaFcl& inicio) {
    // The name is optional. If the next piece already opens or closes a block, it must not be
    // taken as the name, or that whole block would be misread.
    const bool bloque = es("FUZZIFY") || es("DEFUZZIFY") || es("RULEBLOCK") ||
                        es("END_FUNCTION_BLOCK") ||
                        (!fin() && actual().clave.compare(0, 4, "VAR_") == 0);
    if (!fin() && !bloque) S.nombre = Piezas[P++].texto;
    // Comments up to the line below FUNCTION_BLOCK belong to the system as a whole, including
    // those above it.
    auto pares = comentariosHasta(inicio.linea + 1);
    S.comentarios.insert(S.comentarios.end(), pares.begin(), pares.end());
    while (!fin()) {
        const PiezaFcl p = Piezas[P++];
        if (p.clave == "VAR_INPUT") {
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
            return;
        } else {
            problema(p.linea, "unexpected " + citaBreve(p.texto));
        }
    }
}

// A file may hold several systems; the first is the one imported.
void LectorFcl::otrosBloques(const PiezaFcl& primero) {
    int otros = 0;
    // Consumes the rest of the text. Whole keywords are compared, so END_FUNCTION_BLOCK is not
    // counted; two further blocks give a note of 3.
    for (; !fin(); ++P)
        if (es("FUNCTION_BLOCK")) ++otros;
    if (otros > 0)
        nota(primero.linea,
             "the file holds " + std::to_string(otros + 1) + " function blocks; only the first" +
                 (S.nombre.empty() ? "" : ", " + comillas(S.nombre) + ",") + " is imported");
}

// "name : REAL;", and jFuzzyLogic's "RANGE := (a .. b);" after it.
void LectorFcl::bloqueVariables(std::vector<VariableIntercambio>& lista, const char* cierre) {
    while (!fin() && !es(cierre)) {
        const auto s = sentencia();
        // A declaration needs at least a name, ":" and a type; the type itself is not examined. A
        // RANGE statement has no name of its own and applies to the variable declared just before
        // it.
        if (s.size() >= 3 && s[1].texto == ":") {
            lista.emplace_back();
            lista.back().nombre = s[0].texto;
            lista.back().linea = s[0].linea;
        } else if (!s.empty() && s[0].clave == "RANGE" && !lista.empty()) {
            rango(lista.back(), s);
        } else if (!s.empty()) {
            problema(s[0].linea, "cannot read the declaration " + citaBreve(s[0].texto));
        }
    }
    if (!fin()) ++P;
}

void LectorFcl::rango(VariableIntercambio& v, const std::vector<PiezaFcl>& s) {
    std::vector<double> r;
    // Gathers whatever parses as a number and passes over the punctuation, so the pieces of "RANGE
    // := (0 .. 10)" leave 0 and 10. Any count other than two is a problem, and the variable keeps
    // the range it had.
    for (const auto& p : s) {
        double x = 0.0;
        if (numero(p.texto, x)) r.push_back(x);
    }
    if (r.size() == 2) {
        v.minimo = r[0];
        v.maximo = r[1];
        v.conRango = true;
    } else {
        problema(s[0].linea, "cannot read the range of " + v.nombre);
    }
}

// DEFAULT := value | NC
void LectorFcl::defecto(VariableIntercambio& v, const std::vector<PiezaFcl>& s) {
    double x = 0.0;
    // The line is recorded before the value is read, so it is set even when the value turns out
    // unreadable.
    v.lineaDefecto = s[0].linea;
    if (s.size() == 3 && s[1].texto == ":=" && s[2].clave == "NC")
        v.sinCambio = true;
    else if (s.size() == 3 && s[1].texto == ":=" && numero(s[2].texto, x))
        v.porDefecto = x;  // NaN, as fuzzylite writes it, asks for NaN
    else
        problema(s[0].linea, "cannot read the default value of " + v.nombre);
}

void LectorFcl::bloqueTerminos(bool entrada, const char* cierre) {
    if (fin()) return;
    const PiezaFcl nombre = Piezas[P++];
    auto& lista = entrada ? S.entradas : S.salidas;
    const VariableIntercambio* hallada = buscarVariableFcl(lista, nombre.texto);
    // The search gives a const pointer; its offset in the list gives the same element for writing.
    // The pointer stays valid because no variable is added to the list while the block is read.
    VariableIntercambio* v =
        hallada ? &lista[static_cast<std::size_t>(hallada - lista.data())] : nullptr;
    // Stands in for an undeclared variable: the block is still read to its end and its faults
    // reported, but the terms are dropped with this object.
    VariableIntercambio sobrante;
    if (!v) {
        problema(nombre.linea, std::string(entrada ? "FUZZIFY" : "DEFUZZIFY") + " " +
                                   citaBreve(nombre.texto) + " names no declared " +
                                   (entrada ? "input" : "output"));
        v = &sobrante;
    }
    // The result is discarded on purpose: comments above the block are skipped, so that the
    // variable receives only those from the line of its name to the closing line.
    comentariosHasta(nombre.linea - 1);
    std::vector<DefinicionFcl> definiciones;
    while (!fin() && !es(cierre)) {
        const auto s = sentencia();
        if (s.empty()) continue;
        const std::string clave = s[0].clave;
        if (clave == "TERM") {
            termino(*v, s, definiciones);
        } else if (clave == "RANGE") {
            rango(*v, s);
        } else if ((clave == "METHOD" || clave == "ACCU") && s.size() >= 3) {
            (clave == "METHOD" ? v->metodo : v->acumulacion) = nombreCanonico(s[2].clave);
            (clave == "METHOD" ? v->lineaMetodo : v->lineaAcumulacion) = s[0].linea;
        } else if (clave == "DEFAULT") {
            defecto(*v, s);
        } else if (clave != "LOCK") {
            problema(s[0].linea,
                     "cannot read " + citaBreve(s[0].texto) + " in the block of " + v->nombre);
        }
    }
    // Has to follow the loop, since a RANGE may stand after the terms and takes precedence over
    // them.
    rangoDeTerminos(*v, definiciones, entrada);
    // If the text ends before the closing keyword, a line number beyond any real one collects all
    // remaining comments.
    const int final = fin() ? 1 << 30 : actual().linea;
    auto pares = comentariosHasta(final);
    v->comentarios.insert(v->comentarios.end(), pares.begin(), pares.end());
    if (!fin()) ++P;
}

// TERM name := definition
void LectorFcl::termino(VariableIntercambio& v, const std::vector<PiezaFcl>& s,
                        std::vector<DefinicionFcl>& definiciones) {
    // The shortest form has four pieces: TERM, the name, ":=" and one piece of definition.
    if (s.size() < 4 || s[2].texto != ":=") {
        problema(s[0].linea, "cannot read the term of " + v.nombre);
        return;
    }
    // Rules name terms: a second definition would leave them naming either.
    for (const auto& otro : v.terminos)
        if (otro.nombre == s[1].texto) {
            problema(s[0].linea, "term " + comillas(s[1].texto) + " of " + comillas(v.nombre) +
                                     " is defined again (first on line " +
                                     std::to_string(otro.linea) + ")");
            return;
        }
    // Only the pieces after ":=" are handed on; the name and line are filled in afterwards, as the
    // definition does not contain them.
    DefinicionFcl d = definicionFcl(std::vector<PiezaFcl>(s.begin() + 3, s.end()), Dialecto);
    d.termino.nombre = s[1].texto;
    d.termino.linea = s[0].linea;
    if (!d.nota.empty())
        nota(s[0].linea,
             "term " + comillas(d.termino.nombre) + " of " + comillas(v.nombre) + ": " + d.nota,
             d.aproximada);
    v.terminos.push_back(d.termino);
    definiciones.push_back(d);
}

// Without RANGE, jFuzzyLogic spans the terms; so does the import.
void LectorFcl::rangoDeTerminos(VariableIntercambio& v,
                                const std::vector<DefinicionFcl>& definiciones, bool entrada) {
    // A declared range is left alone. A single term without an extent is enough to give up, since
    // the span of the others could be too narrow. Terms over [0, 4] and [3, 10] give [0, 10].
    if (v.conRango || definiciones.empty()) return;
    for (const auto& d : definiciones)
        if (!d.conExtension) return;
    double desde = definiciones[0].desde, hasta = definiciones[0].hasta;
    for (const auto& d : definiciones) {
        desde = std::min(desde, d.desde);
        hasta = std::max(hasta, d.hasta);
    }
    v.minimo = desde;
    v.maximo = hasta;
    v.conRango = true;
    nota(v.linea, std::string(entrada ? "input " : "output ") + comillas(v.nombre) +
                      " has no RANGE; its range [" + numeroExacto(desde) + ", " +
                      numeroExacto(hasta) + "] is taken from its terms");
}

void LectorFcl::bloqueReglas() {
    // The name is optional here too. A piece followed by ":" is a statement even if its keyword is
    // unknown, and is left for operador to report instead of being skipped as a name.
    if (!fin() && !es("AND") && !es("OR") && !es("ACT") && !es("ACCU") && !es("RULE") &&
        !es("END_RULEBLOCK") && !(P + 1 < Piezas.size() && Piezas[P + 1].texto == ":"))
        ++P;  // the block's name
    // Fixed before ConReglas is set, so it holds for the whole first block; operators are compared
    // with earlier values only from the second block on.
    const bool primero = !ConReglas;
    ConReglas = true;
    comentariosHasta(fin() ? 0 : actual().linea - 1);
    while (!fin() && !es("END_RULEBLOCK")) {
        const auto s = sentencia();
        if (s.empty()) continue;
        if (s[0].clave == "RULE")
            regla(s);
        else
            operador(s, primero);
    }
    const int final = fin() ? 1 << 30 : actual().linea;
    auto pares = comentariosHasta(final);
    S.comentariosReglas.insert(S.comentariosReglas.end(), pares.begin(), pares.end());
    if (!fin()) ++P;
}

// AND, OR, ACT or ACCU ":" name
void LectorFcl::operador(const std::vector<PiezaFcl>& s, bool primero) {
    const std::string& clave = s[0].clave;
    if (s.size() < 3 || s[1].texto != ":") {
        problema(s[0].linea, "cannot read " + citaBreve(s[0].texto) + " in the rule block");
        return;
    }
    const std::string valor = nombreCanonico(s[2].clave);
    // The value and its line are chosen by the same keyword; both selections have to cover the
    // same four, as only destino is tested for null before both are written.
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
    if (!destino) {
        problema(s[0].linea, "cannot read " + citaBreve(s[0].texto) + " in the rule block");
        return;
    }
    // A block that has not named an operator yet keeps the default.
    const bool nombrado = clave != "OR" || ConDisyuncion;
    // If one block says AND : MIN and a later one AND : PROD, a problem names min and prod, and
    // the later value is kept. OR is compared only once a block has named it, because until then
    // its value is to be derived from the AND.
    if (!primero && nombrado && *destino != valor)
        problema(s[0].linea, "the rule blocks use different " + citaBreve(s[0].texto) +
                                 " operators (" + *destino + " and " + valor +
                                 "); one system has one");
    *destino = valor;
    *linea = s[0].linea;
    ConAgregacion = ConAgregacion || clave == "ACCU";
    ConDisyuncion = ConDisyuncion || clave == "OR";
}

// RULE label : IF condition THEN y IS b [, | AND] ... [WITH w]
void LectorFcl::regla(const std::vector<PiezaFcl>& s) {
    ReglaIntercambio r;
    r.linea = s[0].linea;
    // One slot per variable, in declaration order. In the antecedents and consequents -1 means
    // that the variable is not used; otherwise a consequent holds the index of the output's term.
    r.antecedentes.assign(S.entradas.size(), -1);
    r.modificadores.assign(S.entradas.size(), 1.0);
    r.consecuentes.assign(S.salidas.size(), -1);
    // Whatever stands between RULE and IF, such as the label and its colon, is passed over unread.
    // THEN is searched from the IF onwards.
    std::size_t si = 0;
    while (si < s.size() && s[si].clave != "IF") ++si;
    std::size_t entonces = si;
    while (entonces < s.size() && s[entonces].clave != "THEN") ++entonces;
    if (si == s.size()) r.problemas.push_back("it has no IF");
    if (entonces == s.size()) r.problemas.push_back("it has no THEN");
    CondicionFcl c;
    // Without both keywords the condition has no bounds, so nothing further is read from the rule.
    if (r.problemas.empty()) {
        c = leerCondicionFcl(
            std::vector<PiezaFcl>(s.begin() + static_cast<std::ptrdiff_t>(si) + 1,
                                  s.begin() + static_cast<std::ptrdiff_t>(entonces)),
            S.entradas, S.salidas);
        conclusion(s, entonces + 1, r);
    }
    S.reglas.push_back(r);
    // Pushed even for a faulty rule, to keep Condiciones and S.reglas in step: condiciones pairs
    // them by index.
    Condiciones.push_back(c);
}

void LectorFcl::conclusion(const std::vector<PiezaFcl>& todas, std::size_t desde,
                           ReglaIntercambio& r) {
    // Parentheses around conclusions group nothing, as jFuzzyLogic reads
    // "THEN (z IS big)"; they are left out.
    std::vector<PiezaFcl> s;
    for (std::size_t k = desde; k < todas.size(); ++k)
        if (todas[k].texto != "(" && todas[k].texto != ")") s.push_back(todas[k]);
    // Each round reads one "y IS b" and leaves i on its last piece. In "z IS big, w IS low WITH
    // 0.5" the rounds start at z, the comma, w and WITH, and the last sets the weight to 0.5.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::string& c = s[i].clave;
        if (c == "," || c == "AND") continue;
        if (c == "WITH") {
            double w = 1.0;
            // The weight must be the single, final piece after WITH; otherwise the rule gets a
            // problem.
            if (i + 2 == s.size() && numero(s[i + 1].texto, w))
                r.peso = w;
            else
                r.problemas.push_back("cannot read its weight");
            return;
        }
        if (i + 2 >= s.size() || s[i + 1].clave != "IS") {
            r.problemas.push_back("cannot read " + citaBreve(s[i].texto) + " in its conclusion");
            return;
        }
        const VariableIntercambio* v = buscarVariableFcl(S.salidas, s[i].texto);
        std::size_t j = i + 2;
        // Moves j to the last piece before the next separator. For "z IS big" it stays at i + 2;
        // for "z IS very big" it ends one further, which reveals a hedge.
        while (j + 1 < s.size() && s[j + 1].clave != "AND" && s[j + 1].texto != "," &&
               s[j + 1].clave != "WITH")
            ++j;
        if (!v) {
            r.problemas.push_back(comillas(s[i].texto) + " is no output variable");
        } else if (j != i + 2) {
            r.problemas.push_back("a hedge on the conclusion for " + comillas(v->nombre));
        } else {
            int posicion = -1;
            for (std::size_t k = 0; k < v->terminos.size(); ++k)
                if (v->terminos[k].nombre == s[j].texto) posicion = static_cast<int>(k);
            // The offset of the output in S.salidas is its slot in the rule. A slot already filled
            // means the output was concluded on before, and the first term is kept.
            int& destino = r.consecuentes[static_cast<std::size_t>(v - S.salidas.data())];
            if (posicion < 0)
                r.problemas.push_back(comillas(s[j].texto) + " is no term of " +
                                      comillas(v->nombre));
            else if (destino >= 0)
                r.problemas.push_back(comillas(v->nombre) + " appears twice");
            else
                destino = posicion;
        }
        i = j;
    }
}

// The antecedents of every rule, under the AND method the blocks named.
void LectorFcl::condiciones() {
    for (std::size_t k = 0; k < S.reglas.size(); ++k) {
        ReglaIntercambio& r = S.reglas[k];
        // A rule that could not be read stays in the list with its problems, but its condition is
        // not evaluated.
        if (!r.problemas.empty()) continue;
        const CondicionFcl& c = Condiciones[k];
        antecedentesFcl(c, S.entradas, S.conjuncion, r);
        // The note is flagged as approximate only for a jFuzzyLogic text, whose own order of
        // reading could give the rule another meaning.
        if (c.precedenciaImplicita)
            nota(r.linea,
                 "rule " + std::to_string(k + 1) +
                     ": AND is read before OR, as fuzzylite reads it; jFuzzyLogic reads them "
                     "from left to right",
                 Dialecto == DialectoFcl::JFuzzyLogic);
    }
}

}  // namespace

namespace {

// Points of any degrees: the model's point list.
TerminoIntercambio listaDePuntos(TerminoIntercambio t,
                                 const std::vector<std::pair<double, double>>& puntos) {
    // The parameters are laid out flat as x, y, x, y: the points (0, 0) and (3, 0.5) become 0, 0,
    // 3, 0.5.
    t.forma = FormaTermino::Parametrica;
    t.identificador = kConjuntoListaPuntos;
    t.parametros.clear();
    for (const auto& [x, y] : puntos) t.parametros.insert(t.parametros.end(), {x, y});
    return t;
}

}  // namespace

// Reduces points to the simplest form with the same shape. Neighbouring points of equal degree are
// merged into runs, and the order of the runs decides: (0,0) (2,0) (4,1) (6,1) (8,0) has the runs
// 0, 1, 0 and becomes a trapezoid with 2, 4, 6, 8.
TerminoIntercambio terminoDePuntos(const std::vector<std::pair<double, double>>& puntos) {
    TerminoIntercambio t;
    t.tipo = "point list";
    // A run of consecutive points with the same degree y, from its first x to its last.
    struct Tramo {
        double y, desde, hasta;
    };
    std::vector<Tramo> tramos;
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        const auto& [x, y] = puntos[i];
        // Equal x values are accepted, since they describe a vertical edge.
        if (i > 0 && x < puntos[i - 1].first) {
            t.problema = "its points are not in increasing order";
            return t;
        }
        // The comparison is exact: a degree such as 0.999 already makes the term a point list.
        if (y != 0.0 && y != 1.0) return listaDePuntos(t, puntos);
        if (!tramos.empty() && tramos.back().y == y)
            tramos.back().hasta = x;
        else
            tramos.push_back({y, x, x});
    }
    std::vector<int> patron;
    for (const auto& tr : tramos) patron.push_back(static_cast<int>(tr.y));
    // Only the inner ends of the outer runs matter, as the degree is constant beyond them: (0,1)
    // (2,1) (5,0) gives a left shoulder with 2 and 5.
    if (patron == std::vector<int>{1, 0}) {
        t.forma = FormaTermino::HombroL;
        t.parametros = {tramos[0].hasta, tramos[1].desde};
    } else if (patron == std::vector<int>{0, 1}) {
        t.forma = FormaTermino::HombroGamma;
        t.parametros = {tramos[0].hasta, tramos[1].desde};
    } else if (patron == std::vector<int>{0, 1, 0}) {
        const Tramo &a = tramos[0], &b = tramos[1], &c = tramos[2];
        // A top run of a single x is a peak: (2,0) (4,1) (8,0) gives a triangle with 2, 4, 8.
        if (b.desde == b.hasta) {
            t.forma = FormaTermino::Triangulo;
            t.parametros = {a.hasta, b.desde, c.desde};
        } else {
            t.forma = FormaTermino::Trapecio;
            t.parametros = {a.hasta, b.desde, b.hasta, c.desde};
        }
    } else {
        // Reached by every other pattern, such as a constant degree, 1, 0, 1, or no points at all,
        // which gives an empty parameter list.
        return listaDePuntos(t, puntos);
    }
    return t;
}

SistemaIntercambio leerTextoFcl(const std::string& texto) { return LectorFcl().leer(texto); }

// Reading and importing are separate steps: the description goes on with its problems and notes
// inside, even when no function block was found.
ResultadoImportacion importarFcl(const std::string& texto) {
    return importarDescripcion(leerTextoFcl(texto));
}

}  // namespace brumiax
