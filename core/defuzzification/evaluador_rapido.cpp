#include "defuzzification/evaluador_rapido.h"

#include "defuzzification/bloque_concrecion.h"
#include "defuzzification/reduccion.h"
#include "inference/limites_sistema.h"

#include <algorithm>
#include <vector>

namespace brumiax {

namespace {

// The most values one table of the preparation holds (16 MB of floats). A
// system whose sample points, antecedent degrees or output grid would need
// more is evaluated by the reference walk, which needs no tables; consequent
// columns that would need more are computed one at a time.
constexpr std::uint64_t kMaximoGradosPreparados = 1 << 22;

// What one input vector fixes for every output and output value.
struct Preparacion {
    int casos = 0;
    std::vector<float> muestra;       // casos x inputs sample points
    std::vector<float> difusores;     // joint fuzzifier degree per sample point
    std::vector<int> activas;         // rules that can fire, in list order
    std::vector<float> antecedentes;  // per active rule, its degree per sample point
    // Per output: the consequent degree of each active rule at each grid point,
    // or, when `columnasAlVuelo`, room for one rule's column at a time.
    std::vector<float> consecuentes;
    bool columnasAlVuelo = false;
    const Variable* salida = nullptr;
    std::vector<const ConjuntoDifuso*> conjuntos;
    std::vector<std::size_t> primeraColumna;       // per set position, the first column of it
    std::vector<std::vector<char>> solapamientos;  // per input, per set: overlaps the fuzzifier
    std::vector<float> agregada;                    // per grid point, the union so far
    std::vector<int> contadores;                    // the sample walk's counters
};

Preparacion& memoria() {
    thread_local Preparacion p;
    return p;
}

std::uint64_t numeroCasos(const Universo& entradas) {
    std::uint64_t casos = 1;
    for (int i = 0; i < entradas.numeroVariables(); ++i) {
        const int puntos = std::max(1, entradas.difusor(i).numeroPuntos());
        casos = productoAcotado(casos, static_cast<std::uint64_t>(puntos));
    }
    return casos;
}

// The points of an output's grid, both ends included.
std::size_t puntosMalla(const Variable& v) {
    return static_cast<std::size_t>(std::max(0LL, v.numeroIntervalos() + 1LL));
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
        // A position outside the list names the first set, as Variable::conjunto does.
        auto solapada = [&](int i) {
            const auto& fila = solapa[static_cast<std::size_t>(i)];
            const int c = r.antecedente(i);
            return fila.empty() ? false
                                : fila[static_cast<std::size_t>(c >= 0 && c < static_cast<int>(fila.size()) ? c : 0)] != 0;
        };
        bool activa = !r.disyuntiva();
        for (int i = 0; i < n; ++i) {
            if (r.disyuntiva()) {
                if (r.modificador(i) > 0.0f && solapada(i)) activa = true;
            } else if (!solapada(i)) {
                activa = false;
                break;
            }
        }
        if (activa) p.activas.push_back(j);
    }
}

// The sample walk of the composition: every counter advances at every step.
bool preparar(const MaquinaInferencia& motor, Preparacion& p) {
    const Universo& entradas = motor.entradas();
    const int n = entradas.numeroVariables();
    const std::uint64_t casos = numeroCasos(entradas);
    const auto reglas = static_cast<std::uint64_t>(std::max(1, motor.numeroReglas()));
    const auto coordenadas = static_cast<std::uint64_t>(std::max(1, n));
    if (productoAcotado(casos, reglas) > kMaximoGradosPreparados ||
        productoAcotado(casos, coordenadas) > kMaximoGradosPreparados)
        return false;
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

void llenarColumna(const Variable& v, const ConjuntoDifuso* s, float* columna,
                   std::size_t puntos) {
    for (std::size_t i = 0; i < puntos; ++i)
        columna[i] = s ? s->pertenencia(puntoMalla(v, static_cast<int>(i))) : 0.0f;
}

// Consequent degrees of the active rules on output k's grid, one column of
// memberships per distinct set, unless the columns would not fit.
void prepararConsecuentes(const MaquinaInferencia& motor, int k, Preparacion& p) {
    const Variable& v = motor.salidas().variable(k);
    const std::size_t puntos = puntosMalla(v);
    const std::size_t activas = p.activas.size();
    p.salida = &v;
    p.conjuntos.resize(activas);
    // The set position a rule names (outside the list: the first set, as
    // Variable::conjunto reads it); one slot more for no set at all.
    const int sinConjunto = v.numeroConjuntos();
    auto posicion = [&](const Regla& r) {
        if (k >= r.numeroSalidas() || sinConjunto == 0) return sinConjunto;
        const int c = r.consecuente(k);
        return c >= 0 && c < sinConjunto ? c : 0;
    };
    for (std::size_t a = 0; a < activas; ++a) {
        const Regla& r = motor.regla(p.activas[a]);
        const int c = posicion(r);
        p.conjuntos[a] = c < sinConjunto ? v.conjunto(c) : nullptr;
    }
    p.columnasAlVuelo = productoAcotado(activas, puntos) > kMaximoGradosPreparados;
    if (p.columnasAlVuelo) {
        p.consecuentes.resize(puntos);
        return;
    }
    p.consecuentes.resize(activas * puntos);
    constexpr std::size_t kNinguna = static_cast<std::size_t>(-1);
    p.primeraColumna.assign(static_cast<std::size_t>(sinConjunto) + 1, kNinguna);
    for (std::size_t a = 0; a < activas; ++a) {
        float* columna = p.consecuentes.data() + a * puntos;
        const int c = posicion(motor.regla(p.activas[a]));
        std::size_t& primera = p.primeraColumna[static_cast<std::size_t>(c)];
        if (primera != kNinguna) {
            const float* previa = p.consecuentes.data() + primera * puntos;
            std::copy(previa, previa + puntos, columna);
            continue;
        }
        primera = a;
        llenarColumna(v, p.conjuntos[a], columna, puntos);
    }
}

// The consequent column of active rule `a`: prepared, or computed now.
const float* columnaConsecuente(Preparacion& p, std::size_t a, std::size_t puntos) {
    if (!p.columnasAlVuelo) return p.consecuentes.data() + a * puntos;
    llenarColumna(*p.salida, p.conjuntos[a], p.consecuentes.data(), puntos);
    return p.consecuentes.data();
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
    Agregacion(const Operadores& op, float defecto, bool saltable, int reglas, Preparacion& p)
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
            const float* b = columnaConsecuente(p_, a, puntos);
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
    Preparacion& p_;  // its consequent column may be filled while aggregating
    float defecto_;
    bool saltable_;
    int reglas_;
};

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
    ag.agregar(p.agregada, puntosMalla(v));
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

// A grid wider than a table may be, possible only for a system built beyond
// the read limits, goes by the reference walk.
bool admiteRapido(const Concresor& c) {
    return c.motor() && c.conjuncion() && c.numeroVariable() >= 0 &&
           c.numeroVariable() < c.motor()->salidas().numeroVariables() &&
           c.identificador() >= 0 && c.identificador() < kNumeroConcresores &&
           puntosMalla(c.motor()->salidas().variable(c.numeroVariable())) <=
               kMaximoGradosPreparados;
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
