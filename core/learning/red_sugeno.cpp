/*
 * Holds a Sugeno system as plain arrays that learning can evaluate and change quickly, and writes
 * the result back into a document. A document is first tested for fitness, then its sets, rules
 * and conclusions are copied, with a set shared by several rules stored once. A row of inputs
 * passes through clamping, the sets' degrees, the rules' firing degrees and the outputs, each step
 * filling the array the next one reads. The network also keeps pointers to sets of the document,
 * which must stay alive while they are used.
 */
#include "learning/red_sugeno.h"

#include "defuzzification/bloque_concrecion.h"
#include "document/documento_sistema.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/descriptor_forma.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace brumiax {

namespace {

// Whether `norma` leaves a degree against 1 as it is: what makes a rule's
// degree its weight in the weighted average.
template <class F>
bool neutroUno(F opera) {
    // A sample of degrees and not a proof. The minimum and the product give each one back exactly,
    // whereas an implication such as min(1, 1 - a + b) turns 0.25 into 1 and is refused.
    for (float a : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f})
        if (opera(a, 1.0f) != a) return false;
    return true;
}

std::vector<double> enDouble(const std::vector<float>& v) { return {v.begin(), v.end()}; }

// A shape defined by formulas learns its own parameters; another shape learns its key points. The
// buffer holds four, so a shape that comes this way must not have more than four key points.
std::vector<double> parametrosAprendibles(const ConjuntoDifuso& s, const DescriptorForma& d) {
    if (d.formulas) return enDouble(s.parametros());
    float claves[4] = {};
    s.puntosClaves(claves);
    return std::vector<double>(claves, claves + std::min(4, d.numeroPuntosClaves));
}

// A value whose shift is not finite stays where it was.
float mover(float a, double d) {
    const double v = static_cast<double>(a) + d;
    return std::isfinite(v) ? static_cast<float>(v) : a;
}

// A conclusion's degree at its own value: 1 for a linear one. A set of
// degree 0 there (the "no conclusion" of an imported rule) adds nothing.
float gradoPropio(const ConjuntoDifuso& s) {
    return s.identificador() == kConjuntoLineal ? 1.0f : s.pertenencia(s.centroAltura());
}

std::vector<float> enFloat(const std::vector<double>& v) { return {v.begin(), v.end()}; }

// Equal neighbours pass, so 0, 1, 1, 2 is valid. The test means nothing with a NaN in the list,
// which is why sanear checks for finite values first.
bool clavesValidas(const std::vector<float>& k) { return std::is_sorted(k.begin(), k.end()); }

}  // namespace

// Gives the first reason why the system cannot be written as this network, or an empty text. The
// constructor relies on these conditions and does not test them again, so this has to be called
// before it.
std::string RedSugeno::problema(const DocumentoSistema& documento) {
    const MaquinaInferencia& motor = documento.motor();
    const int n = documento.entradas().numeroVariables();
    const int m = documento.salidas().numeroVariables();
    if (n == 0 || m == 0) return "the system needs inputs and outputs";
    if (motor.and ().identificador() != kProducto)
        return "hybrid learning needs the product AND; tune the system by another method";
    if (!neutroUno([&](float a, float b) { return motor.implicacion().implica(a, b); }) ||
        !neutroUno([&](float a, float b) { return motor.composicion().opera(b, a); }))
        return "hybrid learning needs an implication and a composition that keep a rule's "
               "degree (minimum or product)";
    for (int i = 0; i < n; ++i) {
        const Difusor& f = documento.entradas().variable(i).difusorEntrada();
        if (f.identificador() != kConjuntoSinglenton || f.numeroPuntos() > 1)
            return "input " + documento.entradas().variable(i).nombreVariable() +
                   " has a fuzzifier of some width; hybrid learning needs crisp inputs";
    }
    if (motor.numeroReglas() == 0) return "the system has no rules";
    for (int j = 0; j < motor.numeroReglas(); ++j) {
        const Regla& r = motor.regla(j);
        if (r.expresion() || r.disyuntiva() || r.conNegaciones())
            return "rule " + std::to_string(j + 1) +
                   " is not a list of AND conditions; hybrid learning needs such rules";
    }
    const BloqueConcrecion& bloque = documento.concreto();
    for (int k = 0; k < m; ++k) {
        const Variable& v = documento.salidas().variable(k);
        // An output without a reducer gets -1, which matches neither kind and is refused below.
        const int id = k < bloque.numeroConcresores() ? bloque.concresor(k).identificador() : -1;
        if (id != kAltura && id != kSumaPonderada)
            return "output " + v.nombreVariable() +
                   " is not reduced by the weighted average or the weighted sum";
        for (int c = 0; c < v.numeroConjuntos(); ++c) {
            const ConjuntoDifuso* s = v.conjunto(c);
            if (s->identificador() == kConjuntoLineal &&
                static_cast<int>(s->parametros().size()) != n + 1)
                return "the linear conclusion " + s->nombre() + " of output " + v.nombreVariable() +
                       " does not have one coefficient per input";
        }
    }
    return "";
}

RedSugeno::RedSugeno(const DocumentoSistema& documento) {
    const Universo& entradas = documento.entradas();
    const Universo& salidas = documento.salidas();
    const MaquinaInferencia& motor = documento.motor();
    Entradas = entradas.numeroVariables();
    for (int i = 0; i < Entradas; ++i) {
        const Variable& v = entradas.variable(i);
        Minimos.push_back(std::min(v.rangoMinimo(), v.rangoMaximo()));
        Maximos.push_back(std::max(v.rangoMinimo(), v.rangoMaximo()));
    }
    // Finds the place in Conjuntos of a set already met, by input and position. Rules that name
    // the same set then share one entry, so its degree is computed once per row and its parameters
    // are learned as one.
    std::map<std::pair<int, int>, int> indice;
    std::vector<std::map<int, int>> indiceConclusiones(
        static_cast<std::size_t>(salidas.numeroVariables()));
    Salidas.resize(static_cast<std::size_t>(salidas.numeroVariables()));
    for (int k = 0; k < salidas.numeroVariables(); ++k) {
        const Variable& v = salidas.variable(k);
        SalidaRed& s = Salidas[static_cast<std::size_t>(k)];
        s.suma = documento.concreto().concresor(k).identificador() == kSumaPonderada;
        // What the output gives when none of its rules fires: the variable's own value when it
        // defines one, otherwise 0.
        s.vacia = v.conclusionVacia().definida()
                      ? v.conclusionVacia().valor(v.rangoMinimo(), v.rangoMaximo())
                      : 0.0;
    }
    for (int j = 0; j < motor.numeroReglas(); ++j) {
        const Regla& r = motor.regla(j);
        ReglaRed regla;
        regla.peso = r.peso();
        for (int i = 0; i < std::min(Entradas, r.numeroEntradas()); ++i) {
            // A degree to the power 0 is 1 and would change nothing, so the condition is dropped.
            // Written as a negation, the test drops a NaN as well.
            if (!(r.modificador(i) > 0.0f)) continue;
            const ConjuntoDifuso* s = entradas.variable(i).conjunto(r.antecedente(i));
            if (!s) continue;
            // The size is the index a new set would get. If the pair is already known, emplace
            // leaves the map alone and `it` leads to the earlier index.
            auto [it, nuevo] = indice.emplace(std::make_pair(i, r.antecedente(i)),
                                              static_cast<int>(Conjuntos.size()));
            if (nuevo) {
                ConjuntoRed c;
                c.variable = i;
                c.posicion = r.antecedente(i);
                c.umbral = s->umbral();
                // Points into the document and is not a copy: grados calls it for sets that have
                // no derivative, and sanear asks it for its shape.
                c.fijo = s;
                const DescriptorForma* d = descriptorForma(s->identificador());
                // A set without a derivative keeps an empty p. It takes part in the degrees but
                // adds no parameters to learn.
                if (d && d->gradoDerivable) {
                    c.derivable = d->gradoDerivable;
                    c.p = parametrosAprendibles(*s, *d);
                }
                Conjuntos.push_back(c);
            }
            regla.condiciones.push_back({it->second, r.modificador(i)});
        }
        for (int k = 0; k < salidas.numeroVariables(); ++k) {
            const ConjuntoDifuso* s =
                k < r.numeroSalidas() ? salidas.variable(k).conjunto(r.consecuente(k)) : nullptr;
            if (!s || gradoPropio(*s) == 0.0f) {
                // -1 keeps the list at one entry per output, so that it can be indexed by output;
                // readers of the list skip the rule for that output.
                regla.conclusion.push_back(-1);
                continue;
            }
            SalidaRed& salida = Salidas[static_cast<std::size_t>(k)];
            auto [it, nuevo] = indiceConclusiones[static_cast<std::size_t>(k)].emplace(
                r.consecuente(k), static_cast<int>(salida.conclusiones.size()));
            if (nuevo) {
                ConclusionRed c;
                c.posicion = r.consecuente(k);
                c.lineal = s->identificador() == kConjuntoLineal;
                // A set that is not linear counts as the single number where its height is
                // centred.
                c.c = c.lineal ? enDouble(s->parametros()) : std::vector<double>{s->centroAltura()};
                salida.conclusiones.push_back(c);
            }
            regla.conclusion.push_back(it->second);
        }
        Reglas.push_back(std::move(regla));
    }
}

int RedSugeno::numeroParametrosPremisa() const { return static_cast<int>(iniciosPremisa().back()); }

// Where each set's parameters begin in one packed vector, with the total as an extra last entry.
// Sets of 3, 0 and 4 parameters give 0, 3, 3, 7.
std::vector<std::size_t> RedSugeno::iniciosPremisa() const {
    std::vector<std::size_t> inicio(Conjuntos.size() + 1, 0);
    for (std::size_t j = 0; j < Conjuntos.size(); ++j)
        inicio[j + 1] = inicio[j] + Conjuntos[j].p.size();
    return inicio;
}

void RedSugeno::acotar(double* x) const {
    for (int i = 0; i < Entradas; ++i) {
        const std::size_t u = static_cast<std::size_t>(i);
        // The engine sees its inputs as floats.
        x[i] = std::clamp(static_cast<double>(static_cast<float>(x[i])), Minimos[u], Maximos[u]);
    }
}

// Fills one degree per set and, when `derivadas` is given, the derivatives by each learnable
// parameter, packed in the layout of iniciosPremisa. Sets without a derivative write nothing
// there. The scratch array takes the derivatives nobody asked for, so a shape may have at most 8
// parameters.
void RedSugeno::grados(const double* x, double* mu, double* derivadas) const {
    double scratch[8];
    for (std::size_t j = 0; j < Conjuntos.size(); ++j) {
        const ConjuntoRed& c = Conjuntos[j];
        const double xi = x[c.variable];
        if (!c.derivable) {
            mu[j] = c.fijo->pertenencia(static_cast<float>(xi));
            continue;
        }
        double* d = derivadas ? derivadas : scratch;
        double g = c.derivable(c.p.data(), xi, d);
        // Below its threshold a set counts as not active, and its derivatives must be 0 too, or
        // learning would follow a slope the degree does not have. The negated test also turns a
        // NaN degree into 0.
        if (!(g >= c.umbral)) {
            g = 0.0;
            std::fill(d, d + c.p.size(), 0.0);
        }
        mu[j] = g;
        if (derivadas) derivadas += c.p.size();
    }
}

// The weight times each degree raised to its exponent. Weight 0.5 with degrees 0.8 (exponent 1)
// and 0.6 (exponent 2) gives 0.5 * 0.8 * 0.36 = 0.144. A rule without conditions fires with its
// weight.
void RedSugeno::disparos(const double* mu, double* f) const {
    for (std::size_t r = 0; r < Reglas.size(); ++r) {
        const ReglaRed& regla = Reglas[r];
        double a = regla.peso;
        for (const CondicionRed& c : regla.condiciones) {
            const double g = mu[c.conjunto];
            a *= c.exponente == 1.0 ? g : std::pow(g, c.exponente);
        }
        f[r] = a;
    }
}

// Two rules that fire at 0.2 and 0.6 with conclusions 10 and 20 give num = 14 and den = 0.8: the
// average is 17.5 and the sum 14.
void RedSugeno::salidas(const double* x, const double* f, double* y) const {
    for (std::size_t k = 0; k < Salidas.size(); ++k) {
        const SalidaRed& s = Salidas[k];
        double num = 0.0, den = 0.0;
        for (std::size_t r = 0; r < Reglas.size(); ++r) {
            const int c = Reglas[r].conclusion[k];
            if (c < 0 || f[r] == 0.0) continue;
            const ConclusionRed& z = s.conclusiones[static_cast<std::size_t>(c)];
            num += f[r] * z.valor(x, Entradas);
            den += f[r];
        }
        // The test on den comes first, so that the average never divides by 0; the weighted sum
        // falls back on the same value.
        y[k] = den == 0.0 ? s.vacia : s.suma ? num : num / den;
    }
}

// Undoes a learning step for the sets it has spoiled. `anterior` has to be this network's sets
// from before the step, in the same order, since they are matched by index.
void RedSugeno::sanear(const std::vector<ConjuntoRed>& anterior) {
    for (std::size_t j = 0; j < Conjuntos.size(); ++j) {
        ConjuntoRed& c = Conjuntos[j];
        if (!c.derivable) continue;
        const DescriptorForma* d = descriptorForma(c.fijo->identificador());
        // Checked as floats because that is how they are written back: two doubles in order may
        // become equal, and a parameter may round to a value its shape refuses.
        const std::vector<float> p = enFloat(c.p);
        bool finitos = true;
        // The limit lies well inside the range of a float, so the values that pass do not become
        // infinite when narrowed.
        for (double v : c.p) finitos = finitos && std::isfinite(v) && std::fabs(v) < 1e30;
        const bool valido =
            finitos &&
            (d->formulas ? problemaParametros(d->identificador, p).empty() : clavesValidas(p));
        // The whole set goes back and not just the number at fault, as its parameters are only
        // known to be valid together.
        if (!valido) c.p = anterior[j].p;
    }
}

// Writes the learned numbers into a document with the same sets at the same positions as the one
// the network was made from. Rule weights are not written, and a set that cannot be rebuilt keeps
// its old form.
void RedSugeno::escribirEn(DocumentoSistema& documento) const {
    for (const ConjuntoRed& c : Conjuntos) {
        if (!c.derivable) continue;
        Variable& v = documento.entradas().variable(c.variable);
        ConjuntoDifuso& s = *v.conjunto(c.posicion);
        const DescriptorForma* d = descriptorForma(s.identificador());
        if (d->formulas) {
            nuevosParametros(s, s.nombre(), enFloat(c.p));
            continue;
        }
        const std::vector<float> claves = enFloat(c.p);
        auto nuevo = d->crear(s.nombre(), claves.data());
        if (!nuevo) continue;
        // The setting is not among the learned numbers, so it is carried over by hand. It has to
        // be read before the removal below, after which `s` must not be used.
        nuevo->sinUmbral(s.sinUmbral());
        v.eliminarConjuntos(c.posicion);
        v.insertarConjuntos(std::move(nuevo), c.posicion);
    }
    for (std::size_t k = 0; k < Salidas.size(); ++k) {
        Variable& v = documento.salidas().variable(static_cast<int>(k));
        for (const ConclusionRed& z : Salidas[k].conclusiones) {
            ConjuntoDifuso& s = *v.conjunto(z.posicion);
            if (z.lineal) {
                nuevosParametros(s, s.nombre(), enFloat(z.c));
                continue;
            }
            const DescriptorForma* d = descriptorForma(s.identificador());
            // A constant conclusion has one learned number but may be a shape of some width, so
            // the whole shape is shifted: a centre at 10 and a learned 12 move it by 2.
            const double desplazamiento = z.c[0] - static_cast<double>(s.centroAltura());
            // A shape with no way to be shifted, or one already in place, stays as it is.
            if (!d || !d->trasladado || desplazamiento == 0.0) continue;
            auto nuevo = d->trasladado(s, s.nombre(), desplazamiento, mover);
            if (!nuevo) continue;
            nuevo->sinUmbral(s.sinUmbral());
            v.eliminarConjuntos(z.posicion);
            v.insertarConjuntos(std::move(nuevo), z.posicion);
        }
    }
}

}  // namespace brumiax
