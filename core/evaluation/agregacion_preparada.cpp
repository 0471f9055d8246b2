// The union of the active rules' conclusions over an output grid and its
// reduction to a crisp value, with the same arithmetic in the same order as
// the literal defuzzifiers. The loops over grid points read contiguous floats
// and call no virtual function where the operators are the common ones, so
// that the compiler can vectorise them; no bit changes for it.

#include "defuzzification/bisector.h"
#include "defuzzification/bloque_concrecion.h"
#include "evaluation/evaluacion_preparada.h"
#include "evaluation/mismos_bits.h"
#include "membership/conjuntos_parametricos.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace brumiax {

namespace {

// Whether conj.opera(acc, defecto) == acc to the bit for every acc in [0, 1].
bool defectoNeutro(const Norma& conj, float defecto) {
    const int id = conj.identificador();
    if (defecto == 0.0f) return id == kMaximo || id == kSumaAcotada || id == kSumaDrastica;
    if (defecto == 1.0f) return id == kMinimo || id == kProducto || id == kProductoDrastico;
    return false;
}

// The three operators through their virtual interface: any combination.
struct OperadoresVirtuales {
    static constexpr bool kMonotonos = false;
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
    static constexpr bool kMonotonos = true;
    float implica(float x, float y) const { return Implica(x, y); }
    float compone(float x, float y) const { return Compone(x, y); }
    float une(float x, float y) const { return operacion::maximo(x, y); }
};

// The consequent degrees of an active rule on output k's grid: a column of
// the preparation, or one computed now when the table was too large.
const float* columnaConsecuente(const SalidaPreparada& s, int regla, EstadoEvaluacion& e) {
    const auto posicion = static_cast<std::size_t>(s.consecuentes[static_cast<std::size_t>(regla)]);
    if (!s.columnas.empty()) return s.columnas.data() + posicion * s.puntos;
    e.auxiliar.resize(s.puntos);
    const ConjuntoDifuso* conjunto =
        posicion < s.vistos.conjuntos.size() ? s.vistos.conjuntos[posicion] : nullptr;
    for (std::size_t i = 0; i < s.puntos; ++i)
        e.auxiliar[i] = conjunto ? conjunto->pertenencia(s.abscisas[i]) : 0.0f;
    return e.auxiliar.data();
}

template <typename Operadores>
class Agregacion {
public:
    Agregacion(const Operadores& op, float defecto, bool saltable, int reglas, EstadoEvaluacion& e)
        : op_(op), e_(e), defecto_(defecto), saltable_(saltable), reglas_(reglas) {}

    // The sup-star composition of active rule number `a` with consequent degree b.
    float composicion(std::size_t a, float b) const {
        return componer(e_.antecedentes.data() + a * static_cast<std::size_t>(e_.casos), b);
    }

    float componer(const float* antecedente, float b) const {
        const auto casos = static_cast<std::size_t>(e_.casos);
        float comp = 0.0f;
        for (std::size_t t = 0; t < casos; ++t) {
            const float ux = op_.compone(e_.difusores[t], op_.implica(antecedente[t], b));
            if (ux > comp) comp = ux;
        }
        return comp;
    }

    // The union of every rule's conclusion at every grid point. The loops run
    // rule by rule over all points; each point still folds the rules in order.
    void agregar(const SalidaPreparada& s, float* mu) const {
        const std::size_t puntos = s.puntos;
        if (Operadores::kMonotonos && agruparPorConsecuente(s)) return agregarAgrupadas(s, mu);
        std::fill(mu, mu + puntos, defecto_);
        int siguiente = 0;
        for (std::size_t a = 0; a < e_.activas.size(); ++a) {
            const int j = e_.activas[a];
            plegarInactivas(mu, puntos, j - siguiente);
            const float* b = columnaConsecuente(s, j, e_);
            if (e_.casos == 1)
                unirUnCaso(mu, b, puntos, e_.antecedentes[a], e_.difusores[0]);
            else
                for (std::size_t i = 0; i < puntos; ++i)
                    mu[i] = op_.une(mu[i], composicion(a, b[i]));
            siguiente = j + 1;
        }
        plegarInactivas(mu, puntos, reglas_ - siguiente);
    }

private:
    // With the maximum union, an implication and a composition that never
    // decrease as the antecedent grows, and a default of 0 that leaves every
    // degree as it is, the union no longer depends on the order of the rules,
    // and the rules that share a consequent set conclude, together, what the
    // one with the largest antecedent degree concludes (at each sample point).
    // That holds to the bit while every antecedent, fuzzifier and consequent
    // degree is finite and the last two are not negative; otherwise the rules
    // are folded one by one.
    bool agruparPorConsecuente(const SalidaPreparada& s) const {
        if (s.columnas.empty() || defecto_ != 0.0f) return false;
        for (float d : e_.difusores)
            if (!(d >= 0.0f && d - d == 0.0f)) return false;
        const auto casos = static_cast<std::size_t>(e_.casos);
        e_.filaColumna.resize(s.regulares.size(), -1);
        e_.columnasVistas.clear();
        bool agrupables = true;
        for (std::size_t a = 0; a < e_.activas.size() && agrupables; ++a) {
            const auto c =
                static_cast<std::size_t>(s.consecuentes[static_cast<std::size_t>(e_.activas[a])]);
            const float* antecedente = e_.antecedentes.data() + a * casos;
            agrupables = s.regulares[c] != 0;
            for (std::size_t t = 0; t < casos; ++t)
                agrupables = agrupables && antecedente[t] - antecedente[t] == 0.0f;
            if (!agrupables) break;
            int& fila = e_.filaColumna[c];
            if (fila < 0) {
                fila = static_cast<int>(e_.columnasVistas.size());
                e_.columnasVistas.push_back(static_cast<int>(c));
                e_.maximosColumna.resize(e_.columnasVistas.size() * casos);
                std::copy(antecedente, antecedente + casos,
                          e_.maximosColumna.data() + static_cast<std::size_t>(fila) * casos);
                continue;
            }
            float* maximos = e_.maximosColumna.data() + static_cast<std::size_t>(fila) * casos;
            for (std::size_t t = 0; t < casos; ++t)
                if (antecedente[t] > maximos[t]) maximos[t] = antecedente[t];
        }
        if (!agrupables) olvidarColumnas();
        return agrupables;
    }

    void agregarAgrupadas(const SalidaPreparada& s, float* mu) const {
        const std::size_t puntos = s.puntos;
        const auto casos = static_cast<std::size_t>(e_.casos);
        std::fill(mu, mu + puntos, 0.0f);
        for (std::size_t fila = 0; fila < e_.columnasVistas.size(); ++fila) {
            const float* b =
                s.columnas.data() + static_cast<std::size_t>(e_.columnasVistas[fila]) * puntos;
            const float* antecedente = e_.maximosColumna.data() + fila * casos;
            if (casos == 1)
                unirUnCaso(mu, b, puntos, antecedente[0], e_.difusores[0]);
            else
                for (std::size_t i = 0; i < puntos; ++i)
                    mu[i] = op_.une(mu[i], componer(antecedente, b[i]));
        }
        olvidarColumnas();
    }

    void olvidarColumnas() const {
        for (int c : e_.columnasVistas) e_.filaColumna[static_cast<std::size_t>(c)] = -1;
        e_.columnasVistas.clear();
    }

    // One sample point: the walk's maximum starts from 0 and is raised only
    // by a larger value.
    void unirUnCaso(float* __restrict mu, const float* __restrict b, std::size_t puntos,
                    float antecedente, float difusores) const {
        for (std::size_t i = 0; i < puntos; ++i) {
            const float ux = op_.compone(difusores, op_.implica(antecedente, b[i]));
            mu[i] = op_.une(mu[i], ux > 0.0f ? ux : 0.0f);
        }
    }

    // `cuantas` rules that do not fire, each folding the implication's
    // default into the union. Where the default is neutral for degrees in
    // [0, 1] those points are left alone; elsewhere the folds stop once one
    // leaves the value as it was, since every further one would too.
    void plegarInactivas(float* mu, std::size_t puntos, int cuantas) const {
        if (cuantas <= 0) return;
        if (saltable_ && todasEnRango(mu, puntos)) return;
        for (std::size_t i = 0; i < puntos; ++i) {
            float m = mu[i];
            if (saltable_ && m >= 0.0f && m <= 1.0f) continue;
            for (int k = 0; k < cuantas; ++k) {
                const float siguiente = op_.une(m, defecto_);
                if (mismosBits(siguiente, m)) break;
                m = siguiente;
            }
            mu[i] = m;
        }
    }

    static bool todasEnRango(const float* mu, std::size_t puntos) {
        bool fuera = false;
        for (std::size_t i = 0; i < puntos; ++i) fuera |= !(mu[i] >= 0.0f && mu[i] <= 1.0f);
        return !fuera;
    }

    Operadores op_;
    EstadoEvaluacion& e_;  // its scratch column may be filled while aggregating
    float defecto_;
    bool saltable_;
    int reglas_;
};

template <typename Agr>
void sumasAltura(const SalidaPreparada& s, const Agr& ag, const EstadoEvaluacion& e, float& num,
                 float& den) {
    num = 0.0f;
    den = 0.0f;
    const int n = static_cast<int>(e.entradas.size());
    for (std::size_t a = 0; a < e.activas.size(); ++a) {
        const auto posicion =
            static_cast<std::size_t>(s.consecuentes[static_cast<std::size_t>(e.activas[a])]);
        if (posicion >= s.vistos.conjuntos.size()) continue;
        const ConjuntoDifuso* conjunto = s.vistos.conjuntos[posicion];
        const float c = valorConclusion(*conjunto, e.entradas.data(), n);
        acumularAltura(num, den, ag.composicion(a, conjunto->pertenencia(c)), c);
    }
}

// The centre of gravity over the grid: the weights of all points at once,
// then the sums in order, each step rounded to float as the literal one.
ValorConcreto centroPreparado(const SalidaPreparada& s, const float* __restrict mu,
                              float* __restrict w) {
    const double h = s.intervalo;
    for (std::size_t i = 0; i < s.puntos; ++i) w[i] = static_cast<float>(h * mu[i]);
    float num = 0.0f, den = 0.0f;
    for (std::size_t i = 0; i < s.puntos; ++i) {
        num = static_cast<float>(num + static_cast<double>(s.abscisas[i]) * w[i]);
        den = static_cast<float>(static_cast<double>(den) + w[i]);
    }
    return cociente(num, den);
}

// The maxima walk over the prepared grid points, the same comparisons in the
// same order as maximosEnMalla.
Maximos maximosPreparados(const SalidaPreparada& s, const float* mu) {
    float mejorPrimero = 0.0f, mejorUltimo = 0.0f;
    Maximos m{s.rangoMinimo, s.rangoMinimo};
    for (std::size_t i = 0; i < s.puntos; ++i) {
        const float y = s.abscisas[i];
        if (mejorPrimero < mu[i]) {
            mejorPrimero = mu[i];
            m.primero = y;
        }
        if (mejorUltimo <= mu[i]) {
            mejorUltimo = mu[i];
            m.ultimo = y;
        }
    }
    m.grado = mejorPrimero;
    return m;
}

template <typename Operadores>
ValorConcreto defuzzificarCon(const Operadores& op, const Concresor& c,
                              const ModeloPreparado& modelo, const MaquinaInferencia& motor,
                              EstadoEvaluacion& e) {
    const int k = c.numeroVariable();
    const SalidaPreparada& s = modelo.salida(k);
    const float defecto = motor.implicacion().defecto();
    const Agregacion<Operadores> ag(op, defecto, defectoNeutro(*c.conjuncion(), defecto),
                                    motor.numeroReglas(), e);
    if (c.identificador() == kAltura || c.identificador() == kSumaPonderada) {
        float num = 0.0f, den = 0.0f;
        sumasAltura(s, ag, e, num, den);
        return c.identificador() == kAltura ? cociente(num, den) : sumaPonderada(num, den);
    }
    e.agregada.resize(s.puntos);
    ag.agregar(s, e.agregada.data());
    const int id = c.identificador();
    if (id == kPrimerMaximo || id == kUltimoMaximo || id == kMediaDeMaximos) {
        const Maximos m = maximosPreparados(s, e.agregada.data());
        return maximoVacio(id == kPrimerMaximo   ? m.primero
                           : id == kUltimoMaximo ? m.ultimo
                                                 : mediaDeMaximos(m),
                           m);
    }
    if (id == kBisector)
        return bisectorEnMalla(e.agregada.data(), s.puntos, s.rangoMinimo, s.intervalo);
    e.auxiliar.resize(s.puntos);
    return centroPreparado(s, e.agregada.data(), e.auxiliar.data());
}

// The method's own reduction, on the inlined operators where it can.
ValorConcreto reduccionPreparada(const ModeloPreparado& modelo, const MaquinaInferencia& motor,
                                 const Concresor& c, EstadoEvaluacion& e) {
    const int imp = motor.implicacion().identificador();
    const int comp = motor.composicion().identificador();
    const bool enLinea = c.conjuncion()->identificador() == kMaximo &&
                         (imp == kImplicacionMinimo || imp == kImplicacionProducto) &&
                         (comp == kMinimo || comp == kProducto);
    if (enLinea) {
        using operacion::minimo;
        using operacion::producto;
        if (imp == kImplicacionMinimo && comp == kMinimo)
            return defuzzificarCon(OperadoresEnLinea<minimo, minimo>{}, c, modelo, motor, e);
        if (imp == kImplicacionMinimo)
            return defuzzificarCon(OperadoresEnLinea<minimo, producto>{}, c, modelo, motor, e);
        if (comp == kMinimo)
            return defuzzificarCon(OperadoresEnLinea<producto, minimo>{}, c, modelo, motor, e);
        return defuzzificarCon(OperadoresEnLinea<producto, producto>{}, c, modelo, motor, e);
    }
    return defuzzificarCon(
        OperadoresVirtuales{motor.implicacion(), motor.composicion(), *c.conjuncion()}, c, modelo,
        motor, e);
}

}  // namespace

ValorConcreto conclusionPreparada(const ModeloPreparado& modelo, const MaquinaInferencia& motor,
                                  const Concresor& c, EstadoEvaluacion& e) {
    return conConclusionVacia(motor.salidas().variable(c.numeroVariable()),
                              reduccionPreparada(modelo, motor, c, e));
}

}  // namespace brumiax
