// Making and changing a brumiax::System in code: variables, sets,
// fuzzifiers, defuzzifiers and operators, and what keeps a system from being
// evaluated. Every call checks all of its arguments before it changes
// anything, so a refused call leaves the system as it was.

#include "names.h"
#include "rule_base.h"
#include "system_impl.h"

#include "defuzzification/concresor.h"
#include "defuzzification/descriptor_concresor.h"
#include "document/edicion_variables.h"
#include "inference/descriptores_operadores.h"
#include "inference/limites_sistema.h"
#include "io/archivo_dif.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/descriptor_difusor.h"
#include "membership/difusor.h"

#include <cmath>
#include <sstream>

namespace brumiax {

namespace {

// Returns the Error without throwing it, so that the throw stays visible at the call and the
// compiler sees that the path ends there.
Error argumento(const std::string& texto) { return Error(Error::Kind::InvalidArgument, texto); }

// Default stream formatting gives six significant digits, so 0.25 reads "0.25" where
// std::to_string would give "0.250000".
std::string numero(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// `que` opens the message, as in "an input needs a name". The limit counts bytes and not letters,
// so an accented letter in UTF-8 uses two. A name over the limit is quoted by its first 20 bytes
// only, to keep the message short.
void comprobarNombre(const std::string& nombre, const std::string& que) {
    if (nombre.empty()) throw argumento(que + " needs a name");
    if (nombre.find('\0') != std::string::npos)
        throw argumento(que + " " + quoted(nombre) + " holds a NUL character");
    if (nombre.size() > kLimiteNombre)
        throw argumento(que + " " + quoted(nombre.substr(0, 20) + "...") + " is longer than " +
                        std::to_string(kLimiteNombre) + " bytes");
}

void comprobarRango(const std::string& cual, float m, float M) {
    // Infinities and NaN are refused before the ends are compared. Equal ends are refused too,
    // since they would give a grid step of 0.
    if (!std::isfinite(m) || !std::isfinite(M) || !(m < M))
        throw argumento(cual + " has the empty range [" + numero(m) + ", " + numero(M) +
                        "]; the minimum must be below the maximum");
}

void comprobarIntervalos(const std::string& cual, int intervalos) {
    // The lower bound also protects paso, which divides by this number.
    if (intervalos < 1)
        throw argumento(cual + " has " + std::to_string(intervalos) +
                        " grid intervals; at least 1 is needed");
    if (intervalos > kMaximoIntervalos)
        throw argumento(cual + " has " + std::to_string(intervalos) + " grid intervals; at most " +
                        std::to_string(kMaximoIntervalos) + " are allowed");
}

float paso(float m, float M, int intervalos) {
    // The subtraction is done in double and only the quotient is rounded to float. From -3e38 to
    // 3e38 the difference would overflow a float, while over 100 intervals the step, 6e36, fits.
    // An ordinary case: 0 to 10 in 4 intervals gives 2.5.
    return static_cast<float>((static_cast<double>(M) - m) / intervalos);
}

// The set a shape's name and parameters make, or the reason they make none.
std::unique_ptr<ConjuntoDifuso> crearConjuntoDe(const std::string& cual, const std::string& nombre,
                                                int id, const std::vector<float>& p, bool entrada,
                                                int entradas) {
    // This has to come before the order check further down: comparisons with NaN are false, so a
    // NaN parameter would pass there as being in order.
    for (float v : p)
        if (!std::isfinite(v))
            throw argumento(cual + " has a parameter that is not a finite number");
    if (id == kConjuntoLineal) {
        if (entrada)
            throw argumento(cual + ": a linear conclusion belongs to an output, not an input");
        // With 2 inputs a linear conclusion takes 3 parameters: two coefficients in input order,
        // then the constant. `entradas` must therefore be the system's current number of inputs.
        if (p.size() != static_cast<std::size_t>(entradas) + 1)
            throw argumento(cual + " has " + std::to_string(p.size()) +
                            " parameters; a linear conclusion over " + std::to_string(entradas) +
                            " inputs takes " + std::to_string(entradas + 1) +
                            " (a coefficient per input, then the constant)");
    }
    if (esConjuntoParametrico(id)) {
        // An empty text means that the parameters are acceptable; otherwise it is the reason,
        // which goes into the message after the set's name.
        const std::string por = problemaParametros(id, p);
        if (!por.empty()) throw argumento(cual + ": " + por);
        return crearConjuntoParametrico(id, nombre, p);
    }
    const int n = numeroValoresConjunto(id);
    // The count must match exactly, because crearConjunto receives a bare pointer and cannot tell
    // how many values stand behind it.
    if (static_cast<int>(p.size()) != n)
        throw argumento(cual + " needs " + std::to_string(n) + " parameters and has " +
                        std::to_string(p.size()));
    // Equal neighbours are allowed, which gives a vertical side: {0, 5, 5} passes and {0, 5, 4} is
    // refused.
    for (int i = 1; i < n; ++i)
        if (p[static_cast<std::size_t>(i)] < p[static_cast<std::size_t>(i - 1)])
            throw argumento(cual + " has its parameters out of increasing order");
    return crearConjunto(id, nombre, p.data());
}

std::unique_ptr<Norma> crearNormaDe(const std::string& nombre, float parametro, bool tNorma,
                                    const std::string& papel) {
    // `tNorma` tells normByName which kind of norm the name must be: true for the composition and
    // AND, false for OR and the aggregation. `papel` names the role for its messages.
    const NormByName n = normByName(nombre, tNorma, papel);
    const DescriptorNorma* d = descriptorNorma(n.identifier);
    float p = 0.0f;
    if (d->familia) {
        // NaN stands for "no parameter given". The value then comes from the name, if the name
        // fixes one, and otherwise from the family's proposed default. A number given explicitly
        // takes precedence over both, once it passes the range check.
        if (std::isnan(parametro)) {
            p = n.fixesParameter ? n.parameter : d->parametroPropuesto;
        } else {
            // Frank's family divides by log(p), which is 0 at 1.
            const float minimo = n.identifier == kFamiliaFp ? 1.0f : 0.0f;
            // The bound itself is excluded: for kFamiliaFp 1 is refused and 1.5 accepted; for the
            // other families 0 is refused and 0.5 accepted. Writing it as !(parametro > minimo)
            // keeps the test strict.
            if (!std::isfinite(parametro) || !(parametro > minimo))
                throw argumento(std::string("the parameter of the ") + d->tipo +
                                " must be a finite number above " + numero(minimo));
            p = parametro;
        }
    } else if (!std::isnan(parametro)) {
        throw argumento(std::string("the ") + d->tipo + " takes no parameter");
    }
    return crearNorma(n.identifier, p);
}

}  // namespace

// ---- the variables ---------------------------------------------------------------------

std::unique_ptr<DocumentoSistema> documentoVacio() {
    // The order of construction follows the references: the engine needs both universes, the
    // defuzzification block needs the engine, and it is then given the aggregation by raw pointer.
    // All of them must outlive their users, so they are handed over together in one adoptarSistema
    // call. The result has no variables and no rules, so revisar would list it as not yet usable.
    SistemaDif s;
    s.entradas = std::make_unique<Universo>(0);
    s.salidas = std::make_unique<Universo>(0);
    s.motor = std::make_unique<MaquinaInferencia>(*s.entradas, *s.salidas, 0);
    s.conj = crearNorma(kMaximo);
    s.concreto = std::make_unique<BloqueConcrecion>(s.motor.get());
    s.concreto->conjuncion(s.conj.get());
    auto d = std::make_unique<DocumentoSistema>();
    d->adoptarSistema(s);
    return d;
}

System::Impl::Lugar System::Impl::lugar(const std::string& n) const {
    // Inputs are searched before outputs and names are compared exactly. One name can stand for
    // either side because nombreLibre and renameVariable refuse a name that the other side already
    // uses.
    for (int lado = 0; lado < 2; ++lado) {
        const Universo& u = lado == 0 ? documento->entradas() : documento->salidas();
        for (int i = 0; i < u.numeroVariables(); ++i)
            if (u.variable(i).nombreVariable() == n) return Lugar{lado == 0, i};
    }
    throw argumento("the system has no input or output named " + quoted(n));
}

Universo& System::Impl::universo(bool entrada) {
    return entrada ? documento->entradas() : documento->salidas();
}

Variable& System::Impl::variable(const Lugar& l) {
    return universo(l.entrada).variable(l.posicion);
}

std::string System::Impl::nombre(const Lugar& l) {
    return (l.entrada ? "input " : "output ") + quoted(variable(l).nombreVariable());
}

// Returns the set's index within its variable. The index stays valid only until sets are added or
// removed before it, so callers look it up again in each edit.
int System::Impl::conjunto(const Lugar& l, const std::string& n) {
    const Variable& v = variable(l);
    for (int c = 0; c < v.numeroConjuntos(); ++c)
        if (v.conjunto(c)->nombre() == n) return c;
    throw argumento(nombre(l) + " has no set named " + quoted(n));
}

void System::setDescription(const std::string& text) {
    Impl& s = impl();
    s.documento->descripcion(text);
}

namespace {

// A fuzzifier of shape `id` with `anchos` around `centro` that a file keeps
// exactly: its arguments, rounded where its ends are, read back as the same
// fuzzifier, so that a saved, copied or pickled system computes the same bits.
// Centred at the range's minimum, as an import makes it, a system built here
// computes what the same system imported computes.
std::unique_ptr<Difusor> difusorEstable(int id, float centro, const std::vector<float>& anchos,
                                        int puntos) {
    // Argument layout shared with crearDifusor and argumentosDifusor: the centre first, then the
    // widths. numeroArgumentosDifusor counts the centre too, which is why setFuzzifier subtracts 1
    // from it.
    std::vector<float> argumentos{centro};
    argumentos.insert(argumentos.end(), anchos.begin(), anchos.end());
    std::unique_ptr<Difusor> d;
    // Looks for a fixed point: build, read the arguments back, and build again from what was read
    // until both lists are equal. If reading back turns a width of 0.1 into a neighbouring float,
    // the next round starts from that neighbour. Eight rounds bound the search; should it not
    // settle, the last fuzzifier built is returned.
    for (int vuelta = 0; vuelta < 8; ++vuelta) {
        d = crearDifusor(id, argumentos.data());
        // The point count is set before the interval is recalculated, and both before the
        // arguments are read back, so each round reads a fuzzifier in its finished state.
        d->numeroPuntos(puntos);
        d->recalcularIntervalo();
        // Sized like the argument list, because argumentosDifusor writes through a bare pointer.
        std::vector<float> leidos(argumentos.size());
        argumentosDifusor(*d, leidos.data());
        if (leidos == argumentos) break;
        argumentos = leidos;
    }
    return d;
}

std::unique_ptr<Variable> variableVacia(const std::string& nombre, float m, float M,
                                        int intervalos) {
    auto v = variableNueva(nombre, m, M, intervalos);
    // A new variable starts without sets, whatever variableNueva puts in it. Until addSet or
    // partition gives it some, revisar reports it as having no sets.
    v->limpiarListaConjuntos();
    const auto porDefecto =
        difusorPorDefecto(entradaDifusorDeIdentificador(kConjuntoSinglenton), m, M);
    // Only the widths and the point count of the default are kept; the centre is moved to the
    // range's minimum. Outputs get this fuzzifier too, although setFuzzifier refuses to change it
    // for them.
    v->difusorEntrada(
        difusorEstable(kConjuntoSinglenton, m, porDefecto->anchos(), porDefecto->numeroPuntos()));
    return v;
}

}  // namespace

void System::Impl::nombreLibre(const std::string& nombre) const {
    // Turns lugar's exception into an answer: an Error means that the name was not found and is
    // free. The search covers inputs and outputs alike, so a new output cannot take an input's
    // name.
    bool existe = true;
    try {
        lugar(nombre);
    } catch (const Error&) {
        existe = false;
    }
    if (existe) throw argumento("the system already has a variable named " + quoted(nombre));
}

void System::addInput(const std::string& name, float minimum, float maximum, int intervals) {
    Impl& s = impl();
    DocumentoSistema& d = *s.documento;
    comprobarNombre(name, "an input");
    const std::string cual = "input " + quoted(name);
    comprobarRango(cual, minimum, maximum);
    comprobarIntervalos(cual, intervals);
    s.nombreLibre(name);
    auto v = variableVacia(name, minimum, maximum, intervals);
    // The degree floor is kept per universe, so the new variable takes its side's setting and does
    // not start with one of its own.
    v->sinUmbral(d.entradas().sinUmbral());
    // The input goes in at the end, so the positions of the existing inputs do not move and the
    // rule conditions need no renumbering. The outputs are passed as well because their linear
    // conclusions hold one coefficient per input.
    insertarVariableEntrada(d.entradas(), d.salidas(), std::move(v),
                            d.entradas().numeroVariables());
    // The rules keep their conditions; the new input takes part in none.
    reconstruirReglas(
        d.motor(), [](NodoExpresion&) { return true; },
        [](const Regla& r) { return r.consecuentes(); });
    // Editing methods end with this call; without it problems() and validate() would go on
    // answering for the system as it was before the edit.
    s.revisar();
}

void System::addOutput(const std::string& name, float minimum, float maximum, int intervals) {
    Impl& s = impl();
    DocumentoSistema& d = *s.documento;
    comprobarNombre(name, "an output");
    const std::string cual = "output " + quoted(name);
    comprobarRango(cual, minimum, maximum);
    comprobarIntervalos(cual, intervals);
    s.nombreLibre(name);
    // The check depends on rules being present, not on outputs: an existing rule would have no set
    // to conclude for the new output.
    if (d.motor().numeroReglas() > 0)
        throw argumento("output " + quoted(name) +
                        " cannot be added to a system with rules: every rule concludes for "
                        "every output; add the outputs first, or clear the rules");
    auto v = variableVacia(name, minimum, maximum, intervals);
    v->sinUmbral(d.salidas().sinUmbral());
    // Read before the variable is added, so it is the new output's own position. The defuzzifier
    // is inserted at that position, which keeps defuzzifier k paired with output k.
    const int k = d.salidas().numeroVariables();
    d.salidas().adicionarVariable(std::move(v));
    insertarConcresorNuevo(d.concreto(), k, &d.conj());
    // The engine keeps its own count of outputs, which has to follow the universe before rules are
    // added.
    d.motor().numeroSalidas(d.salidas().numeroVariables());
    s.revisar();
}

void System::removeVariable(const std::string& variable) {
    Impl& s = impl();
    DocumentoSistema& d = *s.documento;
    const Impl::Lugar l = s.lugar(variable);
    const int p = l.posicion;
    if (l.entrada) {
        eliminarVariableEntrada(d.entradas(), d.salidas(), p);
        // Returning false drops a condition and returning true keeps it. With input 1 of four
        // removed, conditions on it go, and those on inputs 2 and 3 are renumbered to 1 and 2, so
        // that they still read the same variables.
        reconstruirReglas(
            d.motor(),
            [p](NodoExpresion& c) {
                if (c.entrada == p) return false;
                if (c.entrada > p) --c.entrada;
                return true;
            },
            [](const Regla& r) { return r.consecuentes(); });
    } else {
        eliminarVariableSalida(d.salidas(), d.concreto(), p);
        reconstruirReglas(
            d.motor(), [](NodoExpresion&) { return true; },
            [p](const Regla& r) {
                // A rule holds one consequent per output, in output order. Removing output 1 turns
                // {2, 0, 3} into {2, 3}, which again lines up with the remaining outputs.
                std::vector<int> c = r.consecuentes();
                c.erase(c.begin() + p);
                return c;
            });
    }
    s.revisar();
}

void System::renameVariable(const std::string& variable, const std::string& newName) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(variable);
    comprobarNombre(newName, "a variable");
    // Must come before the search for a duplicate, which would otherwise find the variable itself
    // and refuse the name.
    if (newName == variable) return;
    bool existe = true;
    try {
        s.lugar(newName);
    } catch (const Error&) {
        existe = false;
    }
    if (existe) throw argumento("the system already has a variable named " + quoted(newName));
    // Only the name changes; rules refer to variables by position, so they need no update.
    s.variable(l).nombreVariable(newName);
    s.revisar();
}

void System::setRange(const std::string& variable, float minimum, float maximum) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(variable);
    comprobarRango(s.nombre(l), minimum, maximum);
    Variable& v = s.variable(l);
    // Needs the old range and the new one, so it must run while v still holds the old limits;
    // setting rangoMinimo or rangoMaximo first would lose the origin of the mapping.
    mapearVariable(v, v.rangoMinimo(), v.rangoMaximo(), minimum, maximum, l.entrada);
    if (l.entrada) {
        // Read after the mapping, so the widths are those the variable has at this point. The
        // fuzzifier is then rebuilt at the new minimum, keeping its shape and point count. `f`
        // refers to the object being replaced, which works because the new one is complete before
        // the setter runs.
        const Difusor& f = v.difusorEntrada();
        v.difusorEntrada(difusorEstable(f.identificador(), minimum, f.anchos(), f.numeroPuntos()));
    }
    v.rangoMinimo(minimum);
    v.rangoMaximo(maximum);
    // The number of intervals stays and the step follows the range: going from [0, 10] to [0, 20]
    // with 100 intervals changes the step from 0.1 to 0.2.
    v.intervalo(paso(minimum, maximum, v.numeroIntervalos()));
    s.revisar();
}

void System::setIntervals(const std::string& variable, int intervals) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(variable);
    comprobarIntervalos(s.nombre(l), intervals);
    Variable& v = s.variable(l);
    v.numeroIntervalos(intervals);
    // Count and step describe the same grid and are stored separately, so they must change
    // together.
    v.intervalo(paso(v.rangoMinimo(), v.rangoMaximo(), intervals));
    s.revisar();
}

void System::setNoRuleValue(const std::string& output, const std::string& mode, float value) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(output);
    if (l.entrada)
        throw argumento(s.nombre(l) + " is an input; only outputs have a value when no rule fires");
    // A word's position here is cast to ConclusionVacia::Modo, so the order must follow that
    // enumeration and the table in System::outputs.
    static const char* const modos[] = {"defuzzifier", "value", "middle", "nan"};
    ConclusionVacia c;
    // Ends as the position of the word, or as 4 when none matches: "middle" gives 2.
    int m = 0;
    while (m < 4 && mode != modos[m]) ++m;
    if (m == 4)
        throw argumento("unknown mode " + quoted(mode) +
                        " for no rule firing; known: defuzzifier, value, middle, nan");
    // Only the "value" mode reads the number. In the other modes any value is accepted, NaN
    // included, and 0 is stored in its place.
    if (m == 1 && !std::isfinite(value))
        throw argumento("the value when no rule fires must be a finite number");
    c.modo = static_cast<ConclusionVacia::Modo>(m);
    c.numero = m == 1 ? value : 0.0f;
    s.variable(l).conclusionVacia(c);
    s.revisar();
}

// ---- the sets ------------------------------------------------------------------------------

void System::addSet(const std::string& variable, const std::string& name, const std::string& shape,
                    const std::vector<float>& parameters) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(variable);
    comprobarNombre(name, "a set");
    Variable& v = s.variable(l);
    // Names must be unique within one variable only; two variables may each have a set called
    // "low".
    for (int c = 0; c < v.numeroConjuntos(); ++c)
        if (v.conjunto(c)->nombre() == name)
            throw argumento(s.nombre(l) + " already has a set named " + quoted(name));
    if (v.numeroConjuntos() >= kMaximoConjuntos)
        throw argumento(s.nombre(l) + " has " + std::to_string(kMaximoConjuntos) +
                        " sets; at most " + std::to_string(kMaximoConjuntos) + " are allowed");
    const int id = shapeByName(shape);
    // The set is built, and its parameters checked, before adicionarConjuntos runs, so a throw
    // leaves the variable's list as it was. Being added at the end, it does not shift the indices
    // that rules hold.
    v.adicionarConjuntos(crearConjuntoDe("set " + quoted(name) + " of " + s.nombre(l), name, id,
                                         parameters, l.entrada,
                                         s.documento->entradas().numeroVariables()));
    s.revisar();
}

void System::changeSet(const std::string& variable, const std::string& set,
                       const std::string& shape, const std::vector<float>& parameters) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(variable);
    const int c = s.conjunto(l, set);
    const int id = shapeByName(shape);
    // The replacement is made before the old set is removed; bad parameters throw here, while the
    // variable still has the old one.
    auto nuevo = crearConjuntoDe("set " + quoted(set) + " of " + s.nombre(l), set, id, parameters,
                                 l.entrada, s.documento->entradas().numeroVariables());
    Variable& v = s.variable(l);
    v.eliminarConjuntos(c);
    // Back in at the same index, so the rules that name set c now read the new shape and the later
    // sets keep their numbers.
    v.insertarConjuntos(std::move(nuevo), c);
    s.revisar();
}

void System::renameSet(const std::string& variable, const std::string& set,
                       const std::string& newName) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(variable);
    const int c = s.conjunto(l, set);
    comprobarNombre(newName, "a set");
    Variable& v = s.variable(l);
    // Skipping c lets a set be renamed to the name it already has.
    for (int k = 0; k < v.numeroConjuntos(); ++k)
        if (k != c && v.conjunto(k)->nombre() == newName)
            throw argumento(s.nombre(l) + " already has a set named " + quoted(newName));
    v.conjunto(c)->nombre(newName);
    s.revisar();
}

void System::removeSet(const std::string& variable, const std::string& set) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(variable);
    const int c = s.conjunto(l, set);
    // Rules go first, while index c still stands for this set; once it is erased, the set after it
    // would have that index.
    quitarReglasConConjunto(s.documento->motor(), l.entrada, l.posicion, c);
    s.variable(l).eliminarConjuntos(c);
    s.revisar();
}

void System::partition(const std::string& variable, int sets, bool curved) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(variable);
    // Checked before the rules are touched, because from the next step on the old rules and sets
    // are gone.
    if (sets < 1 || sets > 100)
        throw argumento("the number of sets must be between 1 and 100, not " +
                        std::to_string(sets));
    // Passes -1 where removeSet passes a set's index: the whole list of sets is about to be
    // replaced, so no single set is meant.
    quitarReglasConConjunto(s.documento->motor(), l.entrada, l.posicion, -1);
    Variable& v = s.variable(l);
    // The autodefinition sets its own grid; the variable keeps the one it had.
    const int intervalos = v.numeroIntervalos();
    // The step is saved and put back as it was, not computed again from the range, so the grid
    // keeps the same bits.
    const float paso = v.intervalo();
    if (curved)
        v.autodefinirConjuntosCurvos(sets);
    else
        v.autodefinirConjuntosRectos(sets);
    v.numeroIntervalos(intervalos);
    v.intervalo(paso);
    s.revisar();
}

// ---- fuzzifiers, defuzzifiers and operators ----------------------------------------------------

void System::setFuzzifier(const std::string& input, const std::string& shape,
                          const std::vector<float>& widths, int points) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(input);
    if (!l.entrada) throw argumento(s.nombre(l) + " is an output; only inputs have a fuzzifier");
    const int id = fuzzifierByName(shape);
    const std::string cual = "the fuzzifier of " + s.nombre(l);
    // 0 is let through as a request for the shape's default count, which is filled in at the end;
    // negative counts are refused.
    if (points < 0 || points > kMaximoPuntosDifusor)
        throw argumento(cual + " has " + std::to_string(points) + " evaluation points; from 1 to " +
                        std::to_string(kMaximoPuntosDifusor) + " are allowed (0: the default)");
    Variable& v = s.variable(l);
    // These default widths, scaled to the variable's range, are used when the caller gives none. A
    // width list replaces them as a whole, never in part.
    std::vector<float> anchos =
        difusorPorDefecto(entradaDifusorDeIdentificador(id), v.rangoMinimo(), v.rangoMaximo())
            ->anchos();
    if (!widths.empty()) {
        // The centre is one of the arguments but not the caller's to choose, so a shape with 3
        // arguments takes 2 widths.
        const int n = numeroArgumentosDifusor(id) - 1;
        if (static_cast<int>(widths.size()) != n)
            throw argumento(cual + " (" + tipoConjunto(id) + ") takes " + std::to_string(n) +
                            (n == 1 ? " width" : " widths") + ", not " +
                            std::to_string(widths.size()));
        for (float w : widths)
            if (!std::isfinite(w) || w < 0.0f)
                throw argumento(cual + " has a width that is not a finite number of 0 or more");
        // Only the first and last width must be above 0; widths between them may be 0. With a
        // single width both tests look at the same value.
        if (!(widths.front() > 0.0f) || !(widths.back() > 0.0f))
            throw argumento(cual + " needs outer widths above 0");
        anchos = widths;
    }
    const DescriptorDifusor* descriptor = descriptorDifusor(id);
    v.difusorEntrada(difusorEstable(id, v.rangoMinimo(), anchos,
                                    points > 0 ? points : descriptor->puntosPorDefecto));
    s.revisar();
}

void System::setDefuzzifier(const std::string& output, const std::string& method) {
    Impl& s = impl();
    const Impl::Lugar l = s.lugar(output);
    if (l.entrada) throw argumento(s.nombre(l) + " is an input; only outputs have a defuzzifier");
    const int id = defuzzifierByName(method);
    DocumentoSistema& d = *s.documento;
    // Replaced at the output's own position, so the pairing by index holds. The new defuzzifier is
    // given the document's current aggregation.
    reemplazarConcresor(d.concreto(), l.posicion, id, &d.conj());
    s.revisar();
}

void System::setImplication(const std::string& name) {
    Impl& s = impl();
    // The name is resolved before the setter is called, so an Error from the lookup leaves the old
    // implication in place.
    s.documento->motor().implicacion(crearImplicacion(implicationByName(name)));
    s.revisar();
}

void System::setComposition(const std::string& name, float parameter) {
    Impl& s = impl();
    // The norm is complete before the engine takes it, so a refused name or parameter changes
    // nothing. The three setters that follow rely on the same order.
    s.documento->motor().composicion(crearNormaDe(name, parameter, true, "the composition"));
    s.revisar();
}

void System::setConjunction(const std::string& name, float parameter) {
    Impl& s = impl();
    s.documento->motor().and (crearNormaDe(name, parameter, true, "AND"));
    s.revisar();
}

void System::setDisjunction(const std::string& name, float parameter) {
    Impl& s = impl();
    s.documento->motor().disyuncion(crearNormaDe(name, parameter, false, "OR"));
    s.revisar();
}

void System::setAggregation(const std::string& name, float parameter) {
    Impl& s = impl();
    // Installed through the document and not the engine: the document holds the aggregation, and
    // defuzzifiers are given its address when they are created.
    s.documento->instalarConjuncion(crearNormaDe(name, parameter, false, "the aggregation"));
    s.revisar();
}

void System::setDegreeFloor(bool floor) {
    Impl& s = impl();
    // The stored flag means the opposite of the argument, hence the negation. Both sides are
    // written together so that operators(), which combines them, reports back the value set here.
    s.documento->entradas().sinUmbral(!floor);
    s.documento->salidas().sinUmbral(!floor);
    s.revisar();
}

// ---- what keeps a system from computing -------------------------------------------------------

void System::Impl::revisar() {
    const DocumentoSistema& d = *documento;
    // The list is built from nothing on each call and replaces the old one at the end, so problems
    // that an edit has solved disappear by themselves. Findings are collected and not thrown,
    // because a system under construction passes through incomplete states.
    std::vector<std::string> p;
    if (d.entradas().numeroVariables() == 0) p.push_back("the system has no input variable");
    if (d.salidas().numeroVariables() == 0) p.push_back("the system has no output variable");
    for (int lado = 0; lado < 2; ++lado) {
        const Universo& u = lado == 0 ? d.entradas() : d.salidas();
        for (int i = 0; i < u.numeroVariables(); ++i)
            if (u.variable(i).numeroConjuntos() == 0)
                p.push_back((lado == 0 ? "input " : "output ") +
                            quoted(u.variable(i).nombreVariable()) + " has no sets");
    }
    // Bounded by both counts, since output k is judged together with defuzzifier k and needs both
    // to exist.
    for (int k = 0; k < d.salidas().numeroVariables() && k < d.concreto().numeroConcresores(); ++k)
        if (tieneConclusionesLineales(d.salidas().variable(k)) &&
            !concresorAdmiteLineales(d.concreto().concresor(k).identificador()))
            p.push_back("output " + quoted(d.salidas().variable(k).nombreVariable()) +
                        " has linear conclusions, which only the Height and Weighted Sum "
                        "defuzzifiers take");
    const MaquinaInferencia& m = d.motor();
    if (m.numeroReglas() == 0) p.push_back("the system has no rule");
    if (m.numeroReglas() > kMaximoReglas)
        p.push_back("the rule base has " + std::to_string(m.numeroReglas()) + " rules; at most " +
                    std::to_string(kMaximoReglas) + " are allowed");
    // The cost of a calculation is estimated from the sizes of both sides and the number of rules,
    // so adding sets or intervals can bring a system over the limit even if its rules stay the
    // same.
    const std::uint64_t pasos =
        pasosCalculo(dimensionesCalculo(d.entradas(), d.salidas(), m.numeroReglas()));
    if (pasos > kMaximoPasosCalculo) p.push_back(mensajePasosCalculo(pasos));
    problemas = std::move(p);
}

void System::Impl::listo(const char* para) const {
    // Reads the list left by the last revisar and checks nothing anew, which makes it cheap to
    // call before each use.
    if (problemas.empty()) return;
    std::string texto = std::string("the system cannot be ") + para + ": ";
    // All findings go into one message, for example "the system cannot be used: the system has no
    // output variable; the system has no rule".
    for (std::size_t i = 0; i < problemas.size(); ++i) texto += (i ? "; " : "") + problemas[i];
    throw argumento(texto);
}

// Returns a copy, so the caller's list does not change with later edits.
std::vector<std::string> System::problems() const { return impl().problemas; }

void System::validate() const { impl().listo("used"); }

}  // namespace brumiax
