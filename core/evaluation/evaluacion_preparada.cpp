#include "evaluation/evaluacion_preparada.h"

#include "defuzzification/bloque_concrecion.h"
#include "inference/grado_condiciones.h"
#include "inference/limites_sistema.h"

#include <algorithm>
#include <cmath>

namespace brumiax {

namespace {

std::uint64_t numeroCasos(const MaquinaInferencia& motor, const Difusor* const* difusores) {
    std::uint64_t casos = 1;
    for (int i = 0; i < motor.entradas().numeroVariables(); ++i) {
        const int puntos = std::max(1, difusores[i]->numeroPuntos());
        casos = productoAcotado(casos, static_cast<std::uint64_t>(puntos));
    }
    return casos;
}

// The sample walk of the composition: every counter advances at every step.
// Each point's joint fuzzifier degree folds the inputs with the AND norm.
void recorrerMuestras(const MaquinaInferencia& motor, const Difusor* const* difusores,
                      EstadoEvaluacion& e) {
    const int n = motor.entradas().numeroVariables();
    const Norma& y = motor.and ();
    e.muestra.resize(static_cast<std::size_t>(e.casos) * static_cast<std::size_t>(n));
    e.difusores.resize(static_cast<std::size_t>(e.casos));
    e.contadores.assign(static_cast<std::size_t>(n), 1);
    for (int t = 0; t < e.casos; ++t) {
        float* x = e.muestra.data() + static_cast<std::size_t>(t) * static_cast<std::size_t>(n);
        for (int i = 0; i < n; ++i) {
            const Difusor& f = *difusores[i];
            int& q = e.contadores[static_cast<std::size_t>(i)];
            x[i] = static_cast<float>(static_cast<double>(f.minimo()) +
                                      static_cast<double>(f.intervalo()) * q);
            ++q;
            if (q >= f.numeroPuntos()) q = 1;
        }
        // With no inputs there is nothing to restrict: the neutral degree 1.
        float d = 1.0f;
        if (n > 0) {
            d = difusores[0]->pertenencia(x[0]);
            for (int i = 1; i < n; ++i) d = y.opera(d, difusores[i]->pertenencia(x[i]));
        }
        e.difusores[static_cast<std::size_t>(t)] = d;
    }
}

// Which sets overlap their input's fuzzifier, then which rules can fire.
void marcarActivas(const ModeloPreparado& modelo, const Difusor* const* difusores,
                   EstadoEvaluacion& e) {
    const IndiceReglas& indice = modelo.indice();
    const int n = modelo.numeroEntradas();
    e.solapa.assign(indice.totalConjuntos(), 0);
    e.ranuras.assign(indice.totalConjuntos(), -1);
    e.gradosEntrada.clear();
    e.solapados.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Difusor& f = *difusores[i];
        const EntradaPreparada& p = modelo.entrada(i);
        auto& lista = e.solapados[static_cast<std::size_t>(i)];
        lista.clear();
        for (std::size_t c = 0; c < p.minimos.size(); ++c) {
            if (p.minimos[c] > f.maximo() || p.maximos[c] < f.minimo()) continue;
            e.solapa[indice.desplazamiento(i) + c] = 1;
            lista.push_back(static_cast<int>(c));
        }
    }
    indice.candidatas(e.solapa, e.solapados, e.activas, e.odometro);
    // The rules the index leaves out fire as the engine's activarRegla says.
    const auto solapa = [&](int i, int c) {
        return e.solapa[indice.desplazamiento(i) + static_cast<std::size_t>(c)] != 0;
    };
    bool anadidas = false;
    for (const ReglaEspecial& x : modelo.especiales()) {
        const Regla& r = x.regla;
        const int n = static_cast<int>(x.conjuntos.size());
        const auto puede = [&](int i) {
            return solapa(i, x.conjuntos[static_cast<std::size_t>(i)]);
        };
        bool dispara;
        if (r.expresion()) {
            dispara = puedeCumplirse(*r.expresion(), solapa);
        } else if (r.disyuntiva()) {
            // Where one remaining condition can hold; a negated one can anywhere.
            dispara = false;
            for (int i = 0; i < n && !dispara; ++i)
                dispara = r.modificador(i) > 0.0f && (r.negada(i) || puede(i));
        } else {
            // Where every condition that is not negated can hold.
            dispara = true;
            for (int i = 0; i < n && dispara; ++i) dispara = r.negada(i) || puede(i);
        }
        if (!dispara) continue;
        e.activas.push_back(x.indice);
        anadidas = true;
    }
    if (anadidas) std::sort(e.activas.begin(), e.activas.end());
}

// The degree of set c of input i at every sample point, computed the first
// time an active rule asks for it: only the sets that firing rules name.
// Kept out of line: the rules' loop asks far more often than it computes.
[[gnu::noinline]] const float* calcularGradosConjunto(const ModeloPreparado& modelo, int i, int c,
                                                      int& ranura, EstadoEvaluacion& e) {
    const int n = modelo.numeroEntradas();
    const auto casos = static_cast<std::size_t>(e.casos);
    ranura = static_cast<int>(e.gradosEntrada.size() / std::max<std::size_t>(1, casos));
    e.gradosEntrada.resize(e.gradosEntrada.size() + casos);
    const ConjuntoDifuso& s = *modelo.entrada(i).vistos.conjuntos[static_cast<std::size_t>(c)];
    float* fila = e.gradosEntrada.data() + static_cast<std::size_t>(ranura) * casos;
    for (std::size_t t = 0; t < casos; ++t)
        fila[t] =
            s.pertenencia(e.muestra[t * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)]);
    return fila;
}

inline const float* gradosConjunto(const ModeloPreparado& modelo, int i, int c,
                                   EstadoEvaluacion& e) {
    int& ranura = e.ranuras[modelo.indice().desplazamiento(i) + static_cast<std::size_t>(c)];
    if (ranura < 0) return calcularGradosConjunto(modelo, i, c, ranura, e);
    return e.gradosEntrada.data() +
           static_cast<std::size_t>(ranura) * static_cast<std::size_t>(e.casos);
}

// An antecedent degree raised to its hedge: 1 removes the input, and a hedge
// of 1 leaves the degree as the power would, exactly.
float acotar(float mu, float m) {
    if (!(m > 0.0f)) return 1.0f;
    if (m == 1.0f) return mu;
    return static_cast<float>(std::pow(static_cast<double>(mu), static_cast<double>(m)));
}

// The degree of an OR rule, a rule with a negated condition or one with an
// expression at every sample point, by the engine's own computation.
void antecedenteEspecial(const MaquinaInferencia& motor, const ModeloPreparado& modelo,
                         const ReglaEspecial& x, EstadoEvaluacion& e, float* fila) {
    const auto casos = static_cast<std::size_t>(e.casos);
    for (std::size_t t = 0; t < casos; ++t)
        fila[t] = gradoCondiciones(
            x.regla, static_cast<int>(x.conjuntos.size()), motor.and (), motor.disyuncion(),
            [&](int i) {
                return gradosConjunto(modelo, i, x.conjuntos[static_cast<std::size_t>(i)], e)[t];
            },
            [&](const NodoExpresion& c) {
                return gradoCercado(gradosConjunto(modelo, c.entrada, c.conjunto, e)[t], c);
            });
}

// Each active rule's antecedent degree at each sample point: its inputs'
// hedged degrees folded with the AND norm, then scaled by its weight.
template <typename Y>
void antecedentesCon(const Y& y, const MaquinaInferencia& motor, const ModeloPreparado& modelo,
                     EstadoEvaluacion& e) {
    const IndiceReglas& indice = modelo.indice();
    const int n = modelo.numeroEntradas();
    const auto casos = static_cast<std::size_t>(e.casos);
    e.antecedentes.resize(e.activas.size() * casos);
    for (std::size_t a = 0; a < e.activas.size(); ++a) {
        const int j = e.activas[a];
        float* fila = e.antecedentes.data() + a * casos;
        const int especial = modelo.especiales().empty() ? -1 : modelo.especial(j);
        if (especial >= 0) {
            antecedenteEspecial(motor, modelo,
                                modelo.especiales()[static_cast<std::size_t>(especial)], e, fila);
        } else if (casos == 1) {
            // Crisp inputs, the common case: the same folds on one value,
            // without a loop over sample points per condition.
            float d = 1.0f;
            for (int i = 0; i < n; ++i) {
                const int c = indice.antecedente(j, i);
                if (c == IndiceReglas::kLibre) break;
                const float grado = gradosConjunto(modelo, i, c, e)[0];
                const float g =
                    modelo.modificadoresUno() ? grado : acotar(grado, modelo.modificador(j, i));
                d = i == 0 ? g : y(d, g);
            }
            fila[0] = d;
        } else {
            // A rule over no inputs holds fully.
            std::fill(fila, fila + casos, 1.0f);
            for (int i = 0; i < n; ++i) {
                const int c = indice.antecedente(j, i);
                if (c == IndiceReglas::kLibre) break;
                const float m = modelo.modificador(j, i);
                const float* grados = gradosConjunto(modelo, i, c, e);
                if (i == 0)
                    for (std::size_t t = 0; t < casos; ++t) fila[t] = acotar(grados[t], m);
                else
                    for (std::size_t t = 0; t < casos; ++t)
                        fila[t] = y(fila[t], acotar(grados[t], m));
            }
        }
        // A rule of weight 1 keeps its degree untouched, to the bit.
        const float w = modelo.pesosUno() ? 1.0f : modelo.peso(j);
        if (w != 1.0f)
            for (std::size_t t = 0; t < casos; ++t)
                fila[t] = static_cast<float>(static_cast<double>(fila[t]) * w);
    }
}

void calcularAntecedentes(const MaquinaInferencia& motor, const ModeloPreparado& modelo,
                          EstadoEvaluacion& e) {
    const Norma& y = motor.and ();
    if (y.identificador() == kMinimo)
        return antecedentesCon([](float a, float b) { return operacion::minimo(a, b); }, motor,
                               modelo, e);
    if (y.identificador() == kProducto)
        return antecedentesCon([](float a, float b) { return operacion::producto(a, b); }, motor,
                               modelo, e);
    antecedentesCon([&y](float a, float b) { return y.opera(a, b); }, motor, modelo, e);
}

}  // namespace

bool admiteSalidaPreparada(const BloqueConcrecion& bloque, const Concresor& c) {
    const MaquinaInferencia* motor = bloque.motor();
    return motor && c.motor() == motor && c.conjuncion() && c.numeroVariable() >= 0 &&
           c.numeroVariable() < motor->salidas().numeroVariables() && c.identificador() >= 0 &&
           c.identificador() < kNumeroConcresores &&
           static_cast<std::uint64_t>(std::max(
               0LL, motor->salidas().variable(c.numeroVariable()).numeroIntervalos() + 1LL)) <=
               kMaximoGradosPreparados;
}

namespace {

bool casosAdmisibles(const MaquinaInferencia& motor, std::uint64_t casos) {
    const auto reglas = static_cast<std::uint64_t>(std::max(1, motor.numeroReglas()));
    const auto coordenadas =
        static_cast<std::uint64_t>(std::max(1, motor.entradas().numeroVariables()));
    return productoAcotado(casos, reglas) <= kMaximoGradosPreparados &&
           productoAcotado(casos, coordenadas) <= kMaximoGradosPreparados;
}

}  // namespace

bool tablasAdmisibles(const MaquinaInferencia& motor) {
    if (requiereReferencia(motor)) return false;
    std::uint64_t casos = 1;
    for (int i = 0; i < motor.entradas().numeroVariables(); ++i)
        casos = productoAcotado(casos, static_cast<std::uint64_t>(std::max(
                                           1, motor.entradas().difusor(i).numeroPuntos())));
    return casosAdmisibles(motor, casos);
}

bool prepararEvaluacion(const ModeloPreparado& modelo, const MaquinaInferencia& motor,
                        const Difusor* const* difusores, EstadoEvaluacion& estado) {
    if (modelo.soloReferencia()) return false;
    const std::uint64_t casos = numeroCasos(motor, difusores);
    if (!casosAdmisibles(motor, casos)) return false;
    estado.casos = static_cast<int>(casos);
    estado.entradas.resize(static_cast<std::size_t>(modelo.numeroEntradas()));
    for (int i = 0; i < modelo.numeroEntradas(); ++i)
        estado.entradas[static_cast<std::size_t>(i)] = difusores[i]->centro();
    recorrerMuestras(motor, difusores, estado);
    marcarActivas(modelo, difusores, estado);
    calcularAntecedentes(motor, modelo, estado);
    return true;
}

}  // namespace brumiax
