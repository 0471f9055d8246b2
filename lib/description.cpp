// The plain descriptions of a system's parts, copied out of the model.

#include "system_impl.h"

#include "defuzzification/concresor.h"
#include "inference/implicacion.h"
#include "inference/norma.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/descriptor_forma.h"

namespace brumiax {

namespace {

// The values that make the set again: its parameters, or for a classic shape
// its support and breakpoints, which its key points give with one of its
// ends where they leave that end out (an L's start, a Gamma's end).
std::vector<float> definicion(const ConjuntoDifuso& c) {
    // A parametric set keeps its own parameters, so they rebuild it as they stand and the search
    // below is not needed.
    if (esConjuntoParametrico(c.identificador())) return c.parametros();
    const std::vector<float> puntos = c.listaPuntosClaves();
    const int n = numeroValoresConjunto(c.identificador());
    // With at least as many key points as the shape takes values, the points already are the
    // definition. With fewer, one end of the support is missing and has to be found.
    if (static_cast<int>(puntos.size()) >= n) return puntos;
    // Two candidates, each one value longer than the key points. For points {2, 5}, minimum 0 and
    // maximum 9 they are {0, 2, 5} and {2, 5, 9}; increasing order holds in both because the end
    // goes on its own side.
    std::vector<float> conMinimo{c.minimo()};
    conMinimo.insert(conMinimo.end(), puntos.begin(), puntos.end());
    std::vector<float> conMaximo = puntos;
    conMaximo.push_back(c.maximo());
    for (const std::vector<float>* v : {&conMinimo, &conMaximo}) {
        // Which end is missing is settled by trial: build a set from the candidate and accept it
        // only if its key points and both ends equal those of the original. The comparison is
        // exact on floats, so an accepted candidate gives the same support and breakpoints, not
        // near ones. A null result from crearConjunto just rules the candidate out.
        auto otro = crearConjunto(c.identificador(), c.nombre(), v->data());
        if (otro && otro->listaPuntosClaves() == puntos && otro->minimo() == c.minimo() &&
            otro->maximo() == c.maximo())
            return *v;
    }
    // Neither candidate reproduced the set, so the one with the minimum in front is returned as a
    // fallback, without the match that the loop asks for.
    return conMinimo;
}

SetInfo describirConjunto(const ConjuntoDifuso& c, const std::vector<std::string>& entradas) {
    SetInfo s;
    s.name = c.nombre();
    s.shape = c.tipo();
    s.shapeId = c.identificador();
    s.points = c.listaPuntosClaves();
    s.minimum = c.minimo();
    s.maximum = c.maximo();
    s.parameters = c.parametros();
    // The names matter only to a linear conclusion's formula; inputs() passes none, since a linear
    // conclusion belongs to an output.
    s.formula = formulaLineal(c, entradas);
    s.definition = definicion(c);
    return s;
}

// `entradas`: the input names an output's linear conclusions read.
VariableInfo describirVariable(const Variable& v, const std::vector<std::string>& entradas = {}) {
    VariableInfo d;
    d.name = v.nombreVariable();
    d.minimum = v.rangoMinimo();
    d.maximum = v.rangoMaximo();
    d.intervals = v.numeroIntervalos();
    d.step = v.intervalo();
    // Sets are copied in their stored order, so a position in d.sets is also the set index that
    // the rules use.
    for (int k = 0; k < v.numeroConjuntos(); ++k)
        d.sets.push_back(describirConjunto(*v.conjunto(k), entradas));
    return d;
}

// The name lookups return a C string, and building a std::string from a null pointer is undefined,
// so null becomes empty text here.
std::string textoDe(const char* nombre) { return nombre ? nombre : ""; }

}  // namespace

System::Impl& System::impl() const {
    // The other members reach the document through this call, so using a moved-from System ends in
    // an Error rather than a null dereference.
    if (!impl_)
        throw Error(Error::Kind::InvalidArgument, "this System was moved away and holds no system");
    return *impl_;
}

std::string System::description() const {
    Impl& s = impl();
    return s.documento->descripcion();
}

std::size_t System::inputCount() const {
    return static_cast<std::size_t>(impl().documento->entradas().numeroVariables());
}

std::size_t System::outputCount() const {
    return static_cast<std::size_t>(impl().documento->salidas().numeroVariables());
}

std::size_t System::ruleCount() const {
    return static_cast<std::size_t>(impl().documento->motor().numeroReglas());
}

std::vector<VariableInfo> System::inputs() const {
    Impl& s = impl();
    const Universo& u = s.documento->entradas();
    std::vector<VariableInfo> lista;
    for (int i = 0; i < u.numeroVariables(); ++i) {
        lista.push_back(describirVariable(u.variable(i)));
        // The fuzzifier is filled in here and not in describirVariable, because outputs() shares
        // that function and outputs have no fuzzifier.
        const Difusor& f = u.variable(i).difusorEntrada();
        lista.back().fuzzifier = f.nombre();
        lista.back().fuzzifierWidths = f.anchos();
        lista.back().fuzzifierPoints = f.numeroPuntos();
    }
    return lista;
}

std::vector<VariableInfo> System::outputs() const {
    Impl& s = impl();
    const DocumentoSistema& d = *s.documento;
    const Universo& u = d.salidas();
    // Input names are gathered in input order, because a linear conclusion holds one coefficient
    // per input in that same order.
    std::vector<std::string> entradas;
    for (int i = 0; i < d.entradas().numeroVariables(); ++i)
        entradas.push_back(d.entradas().variable(i).nombreVariable());
    std::vector<VariableInfo> lista;
    for (int k = 0; k < u.numeroVariables(); ++k) {
        lista.push_back(describirVariable(u.variable(k), entradas));
        const ConclusionVacia& c = u.variable(k).conclusionVacia();
        // Indexed directly by c.modo, so the order of these words must follow
        // ConclusionVacia::Modo. setNoRuleValue holds the same table and turns a word back into
        // the mode by its position; change both together.
        static const char* const modos[] = {"defuzzifier", "value", "middle", "nan"};
        lista.back().noRuleFires = modos[c.modo];
        // The stored number is reported only in the mode that uses it; the other modes show 0.
        lista.back().noRuleValue = c.modo == ConclusionVacia::Numero ? c.numero : 0.0f;
        // Defuzzifiers are matched to outputs by position. The bound keeps an output without one
        // from indexing past the block; its defuzzifier field is then left at its default.
        if (k < d.concreto().numeroConcresores())
            lista.back().defuzzifier =
                textoDe(nombreConcresor(d.concreto().concresor(k).identificador()));
    }
    return lista;
}

std::vector<RuleInfo> System::rules() const {
    Impl& s = impl();
    const MaquinaInferencia& m = s.documento->motor();
    std::vector<RuleInfo> lista;
    for (int j = 0; j < m.numeroReglas(); ++j) {
        const Regla& r = m.regla(j);
        RuleInfo info;
        info.antecedents = r.antecedentes();
        // hedges and negated grow together, one entry per input, so index i means the same input
        // in both.
        for (int i = 0; i < r.numeroEntradas(); ++i) {
            info.hedges.push_back(r.modificador(i));
            info.negated.push_back(r.negada(i));
        }
        info.disjunction = r.disyuntiva();
        // Only a rule that has an expression gets this text; the input universe is passed along to
        // turn the expression's input positions into names.
        if (r.expresion())
            info.expression = textoExpresion(*r.expresion(), s.documento->entradas());
        info.consequents = r.consecuentes();
        info.weight = r.peso();
        lista.push_back(std::move(info));
    }
    return lista;
}

OperatorsInfo System::operators() const {
    Impl& s = impl();
    const DocumentoSistema& d = *s.documento;
    const MaquinaInferencia& m = d.motor();
    OperatorsInfo o;
    o.implication = textoDe(tipoImplicacion(m.implicacion().identificador()));
    o.composition = textoDe(tipoNorma(m.composicion().identificador()));
    o.conjunction = textoDe(tipoNorma(m.and ().identificador()));
    // The aggregation is owned by the document, unlike the four operators around it, which are
    // read from the inference engine.
    o.aggregation = textoDe(tipoNorma(d.conj().identificador()));
    o.disjunction = textoDe(tipoNorma(m.disyuncion().identificador()));
    // One flag stands for two: it is true only when neither side has the floor switched off, so a
    // document whose sides differ reports false.
    o.degreeFloor = !d.entradas().sinUmbral() && !d.salidas().sinUmbral();
    return o;
}

}  // namespace brumiax
