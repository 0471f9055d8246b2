#include "defuzzification/evaluador_rapido.h"

#include "defuzzification/bloque_concrecion.h"
#include "defuzzification/reduccion.h"

#include <algorithm>
#include <vector>

namespace brumiax {

namespace {

// Beyond this many (rule, sample point) antecedent degrees the fast path would
// hold more memory than it saves time; the reference walk needs none.
constexpr long long kMaximoGradosPreparados = 1 << 22;

// What one input vector fixes for every output and output value.
struct Preparacion {
    int casos = 0;
    std::vector<float> muestra;       // casos x inputs sample points
    std::vector<float> difusores;     // joint fuzzifier degree per sample point
    std::vector<int> activas;         // rules that can fire, in list order
    std::vector<float> antecedentes;  // per active rule, its degree per sample point
    // Per output: the consequent degree of each active rule at each grid point.
    std::vector<float> consecuentes;
    std::vector<const ConjuntoDifuso*> conjuntos;
    std::vector<std::vector<char>> solapamientos;  // per input, per set: overlaps the fuzzifier
    std::vector<float> agregada;                    // per grid point, the union so far
    std::vector<int> contadores;                    // the sample walk's counters
};

Preparacion& memoria() {
    thread_local Preparacion p;
    return p;
}

long long numeroCasos(const Universo& entradas) {
    long long casos = 1;
    for (int i = 0; i < entradas.numeroVariables() && casos <= kMaximoGradosPreparados; ++i)
        casos *= std::max(1, entradas.difusor(i).numeroPuntos());
    return casos;
}

// The rules that can fire: a rule fires when each of its antecedent sets
// overlaps its input's fuzzifier, so the overlaps are decided once per set.
void marcarActivas(const MaquinaInferencia& motor, Preparacion& p) {
    const Universo& entradas = motor.entradas();
    auto& solapa = p.solapamientos;
    solapa.resize(static_cast<std::size_t>(entradas.numeroVariables()));
    for (int i = 0; i < entradas.numeroVariables(); ++i) {
        const Variable& v = entradas.variable(i);
        const Difusor& f = v.difusorEntrada();
        auto& fila = solapa[static_cast<std::size_t>(i)];
        fila.assign(static_cast<std::size_t>(v.numeroConjuntos()), 0);
        for (int c = 0; c < v.numeroConjuntos(); ++c) {
            const ConjuntoDifuso& s = *v.conjunto(c);
            fila[static_cast<std::size_t>(c)] = !(s.minimo() > f.maximo() || s.maximo() < f.minimo());
        }
    }
    p.activas.clear();
    for (int j = 0; j < motor.numeroReglas(); ++j) {
        const Regla& r = motor.regla(j);
        const int n = std::min(entradas.numeroVariables(), r.numeroEntradas());
        bool activa = true;
        for (int i = 0; i < n && activa; ++i) {
            const auto& fila = solapa[static_cast<std::size_t>(i)];
            const int c = r.antecedente(i);
            // A position outside the list names the first set, as Variable::conjunto does.
            activa = fila.empty() ? false
                                  : fila[static_cast<std::size_t>(c >= 0 && c < static_cast<int>(fila.size()) ? c : 0)];
        }
        if (activa) p.activas.push_back(j);
    }
}

// The sample walk of the composition: every counter advances at every step.
bool preparar(const MaquinaInferencia& motor, Preparacion& p) {
    const Universo& entradas = motor.entradas();
    const int n = entradas.numeroVariables();
    const long long casos = numeroCasos(entradas);
    if (casos * std::max(1, motor.numeroReglas()) > kMaximoGradosPreparados) return false;
    p.casos = static_cast<int>(casos);
    p.muestra.resize(static_cast<std::size_t>(p.casos) * n);
    p.difusores.resize(static_cast<std::size_t>(p.casos));
    std::vector<int>& q = p.contadores;
    q.assign(static_cast<std::size_t>(n), 1);
    for (int t = 0; t < p.casos; ++t) {
        float* x = p.muestra.data() + static_cast<std::size_t>(t) * n;
        for (int i = 0; i < n; ++i) {
            const Difusor& f = entradas.difusor(i);
            int& qi = q[static_cast<std::size_t>(i)];
            x[i] = static_cast<float>(static_cast<double>(f.minimo()) +
                                      static_cast<double>(f.intervalo()) * qi);
            ++qi;
            if (qi >= f.numeroPuntos()) qi = 1;
        }
        p.difusores[static_cast<std::size_t>(t)] = motor.pertenenciaDifusores(x);
    }
    marcarActivas(motor, p);
    p.antecedentes.resize(p.activas.size() * static_cast<std::size_t>(p.casos));
    for (std::size_t a = 0; a < p.activas.size(); ++a)
        for (int t = 0; t < p.casos; ++t)
            p.antecedentes[a * static_cast<std::size_t>(p.casos) + static_cast<std::size_t>(t)] =
                motor.pertenenciaAntecedente(
                    p.activas[a], p.muestra.data() + static_cast<std::size_t>(t) * n);
    return true;
}

// Whether conj.opera(acc, defecto) == acc to the bit for every acc in [0, 1].
bool defectoNeutro(const Norma& conj, float defecto) {
    const int id = conj.identificador();
    if (defecto == 0.0f) return id == kMaximo || id == kSumaAcotada || id == kSumaDrastica;
    if (defecto == 1.0f) return id == kMinimo || id == kProducto || id == kProductoDrastico;
    return false;
}

// The three operators through their virtual interface: any combination.
struct OperadoresVirtuales {
    const Implicacion& i;
    const Norma& c;
    const Norma& u;
    float implica(float x, float y) const { return i.implica(x, y); }
    float compone(float x, float y) const { return c.opera(x, y); }
    float une(float x, float y) const { return u.opera(x, y); }
};

// The common combinations, inlined: minimum or product implication and
// composition with the maximum union.
template <float (*Implica)(float, float), float (*Compone)(float, float)>
struct OperadoresEnLinea {
    float implica(float x, float y) const { return Implica(x, y); }
    float compone(float x, float y) const { return Compone(x, y); }
    float une(float x, float y) const { return operacion::maximo(x, y); }
};

template <typename Operadores>
class Agregacion {
public:
    Agregacion(const Operadores& op, float defecto, bool saltable, int reglas, const Preparacion& p)
        : op_(op), p_(p), defecto_(defecto), saltable_(saltable), reglas_(reglas) {}

    // The sup-star composition of active rule number `a` with consequent degree b.
    float composicion(std::size_t a, float b) const {
        const float* antecedente = p_.antecedentes.data() + a * static_cast<std::size_t>(p_.casos);
        float comp = 0.0f;
        for (int t = 0; t < p_.casos; ++t) {
            const float ux = op_.compone(p_.difusores[static_cast<std::size_t>(t)],
                                         op_.implica(antecedente[t], b));
            if (ux > comp) comp = ux;
        }
        return comp;
    }

    // The union of every rule's conclusion at every grid point. The loops run
    // rule by rule over all points; each point still folds the rules in order.
    void agregar(std::vector<float>& mu, std::size_t puntos) const {
        mu.assign(puntos, defecto_);
        int siguiente = 0;
        for (std::size_t a = 0; a < p_.activas.size(); ++a) {
            const int j = p_.activas[a];
            plegarInactivas(mu, j - siguiente);
            const float* b = p_.consecuentes.data() + a * puntos;
            if (p_.casos == 1) {
                const float antecedente = p_.antecedentes[a];
                const float difusores = p_.difusores[0];
                for (std::size_t i = 0; i < puntos; ++i) {
                    // The walk's maximum starts from 0 and is raised only by a larger value.
                    const float ux = op_.compone(difusores, op_.implica(antecedente, b[i]));
                    mu[i] = op_.une(mu[i], ux > 0.0f ? ux : 0.0f);
                }
            } else {
                for (std::size_t i = 0; i < puntos; ++i) mu[i] = op_.une(mu[i], composicion(a, b[i]));
            }
            siguiente = j + 1;
        }
        plegarInactivas(mu, reglas_ - siguiente);
    }

private:
    void plegarInactivas(std::vector<float>& mu, int cuantas) const {
        if (cuantas <= 0) return;
        for (float& m : mu) {
            if (saltable_ && m >= 0.0f && m <= 1.0f) continue;
            for (int k = 0; k < cuantas; ++k) m = op_.une(m, defecto_);
        }
    }

    Operadores op_;
    const Preparacion& p_;
    float defecto_;
    bool saltable_;
    int reglas_;
};

// Consequent degrees of the active rules on output k's grid, one column of
// memberships per distinct set.
void prepararConsecuentes(const MaquinaInferencia& motor, int k, Preparacion& p) {
    const Variable& v = motor.salidas().variable(k);
    const std::size_t puntos = static_cast<std::size_t>(std::max(0, v.numeroIntervalos() + 1));
    p.consecuentes.resize(p.activas.size() * puntos);
    p.conjuntos.resize(p.activas.size());
    for (std::size_t a = 0; a < p.activas.size(); ++a) {
        const Regla& r = motor.regla(p.activas[a]);
        p.conjuntos[a] = k < r.numeroSalidas() ? v.conjunto(r.consecuente(k)) : nullptr;
        float* columna = p.consecuentes.data() + a * puntos;
        const auto igual = std::find(p.conjuntos.begin(), p.conjuntos.begin() + static_cast<long>(a),
                                     p.conjuntos[a]);
        if (igual != p.conjuntos.begin() + static_cast<long>(a)) {
            const float* previa =
                p.consecuentes.data() + static_cast<std::size_t>(igual - p.conjuntos.begin()) * puntos;
            std::copy(previa, previa + puntos, columna);
            continue;
        }
        for (std::size_t i = 0; i < puntos; ++i)
            columna[i] = p.conjuntos[a] ? p.conjuntos[a]->pertenencia(puntoMalla(v, static_cast<int>(i)))
                                        : 0.0f;
    }
}

template <typename Agr>
float altura(const MaquinaInferencia& motor, const Agr& ag, int k, const Preparacion& p) {
    const Variable& v = motor.salidas().variable(k);
    float num = 0.0f, den = 0.0f;
    for (std::size_t a = 0; a < p.activas.size(); ++a) {
        const Regla& r = motor.regla(p.activas[a]);
        const ConjuntoDifuso* s = k < r.numeroSalidas() ? v.conjunto(r.consecuente(k)) : nullptr;
        if (!s) continue;
        const float c = s->centroAltura();
        acumularAltura(num, den, ag.composicion(a, s->pertenencia(c)), c);
    }
    return cocienteProtegido(num, den);
}

template <typename Operadores>
float defuzzificarCon(const Operadores& op, const Concresor& c, const MaquinaInferencia& motor,
                      Preparacion& p) {
    const int k = c.numeroVariable();
    const float defecto = motor.implicacion().defecto();
    const Agregacion<Operadores> ag(op, defecto, defectoNeutro(*c.conjuncion(), defecto),
                                    motor.numeroReglas(), p);
    if (c.identificador() == kAltura) return altura(motor, ag, k, p);
    prepararConsecuentes(motor, k, p);
    const Variable& v = motor.salidas().variable(k);
    const std::size_t puntos = static_cast<std::size_t>(std::max(0, v.numeroIntervalos() + 1));
    ag.agregar(p.agregada, puntos);
    auto mu = [&](int i, float) { return p.agregada[static_cast<std::size_t>(i)]; };
    switch (c.identificador()) {
        case kPrimerMaximo: return maximosEnMalla(v, mu).primero;
        case kUltimoMaximo: return maximosEnMalla(v, mu).ultimo;
        case kMediaDeMaximos: return mediaDeMaximos(maximosEnMalla(v, mu));
        default: return centroDeGravedad(v, mu);
    }
}

// Output k of an evaluation whose preparation is done, with the operators
// inlined where the combination is a common one.
float defuzzificar(const Concresor& c, const MaquinaInferencia& motor, Preparacion& p) {
    const int imp = motor.implicacion().identificador();
    const int comp = motor.composicion().identificador();
    const bool enLinea = c.conjuncion()->identificador() == kMaximo &&
                         (imp == kImplicacionMinimo || imp == kImplicacionProducto) &&
                         (comp == kMinimo || comp == kProducto);
    if (enLinea) {
        using operacion::minimo;
        using operacion::producto;
        if (imp == kImplicacionMinimo && comp == kMinimo)
            return defuzzificarCon(OperadoresEnLinea<minimo, minimo>{}, c, motor, p);
        if (imp == kImplicacionMinimo)
            return defuzzificarCon(OperadoresEnLinea<minimo, producto>{}, c, motor, p);
        if (comp == kMinimo) return defuzzificarCon(OperadoresEnLinea<producto, minimo>{}, c, motor, p);
        return defuzzificarCon(OperadoresEnLinea<producto, producto>{}, c, motor, p);
    }
    return defuzzificarCon(OperadoresVirtuales{motor.implicacion(), motor.composicion(), *c.conjuncion()},
                           c, motor, p);
}

bool admiteRapido(const Concresor& c) {
    return c.motor() && c.conjuncion() && c.numeroVariable() >= 0 &&
           c.numeroVariable() < c.motor()->salidas().numeroVariables() &&
           c.identificador() >= 0 && c.identificador() < kNumeroConcresores;
}

}  // namespace

float EvaluadorRapido::salidaConcreta(const BloqueConcrecion& bloque, int posicion,
                                      const float* ent) const {
    const Concresor& c = bloque.concresor(posicion);
    if (!admiteRapido(c)) return c.salidaConcreta(ent);
    MaquinaInferencia& motor = *c.motor();
    motor.actualizarEntradas(ent);
    Preparacion& p = memoria();
    if (!preparar(motor, p)) return c.salidaConcreta(ent);
    return defuzzificar(c, motor, p);
}

void EvaluadorRapido::salidasConcretas(const BloqueConcrecion& bloque, const float* ent,
                                       float* sal) const {
    MaquinaInferencia* motor = bloque.motor();
    if (!motor) return;
    const int n = std::min(motor->salidas().numeroVariables(), bloque.numeroConcresores());
    bool compartido = true;
    for (int i = 0; i < n; ++i)
        compartido = compartido && admiteRapido(bloque.concresor(i)) &&
                     bloque.concresor(i).motor() == motor;
    if (!compartido) return Evaluador::salidasConcretas(bloque, ent, sal);
    motor->actualizarEntradas(ent);
    Preparacion& p = memoria();
    if (!preparar(*motor, p)) return evaluadorReferencia()->salidasConcretas(bloque, ent, sal);
    for (int i = 0; i < n; ++i) sal[i] = defuzzificar(bloque.concresor(i), *motor, p);
}

std::shared_ptr<const Evaluador> evaluadorRapido() {
    static const auto rapido = std::make_shared<const EvaluadorRapido>();
    return rapido;
}

}  // namespace brumiax
