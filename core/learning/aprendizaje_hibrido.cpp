#include "learning/aprendizaje_hibrido.h"

#include "document/documento_sistema.h"
#include "learning/errores_sistema.h"
#include "learning/minimos_cuadrados.h"
#include "learning/red_sugeno.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brumiax {

namespace {

// One data set's rows as the network takes them: inputs clamped, targets.
struct Filas {
    int n = 0;
    int m = 0;
    int filas = 0;
    std::vector<double> x;
    std::vector<double> t;
    const double* entrada(int r) const { return x.data() + static_cast<std::size_t>(r) * n; }
    const double* objetivo(int r) const { return t.data() + static_cast<std::size_t>(r) * m; }
};

Filas filasDe(const RedSugeno& red, const DatosNumericos& d) {
    Filas f;
    f.n = red.numeroEntradas();
    f.m = red.numeroSalidas();
    f.filas = d.filas();
    for (int r = 0; r < d.filas(); ++r) {
        const double* v = d.fila(r);
        f.x.insert(f.x.end(), v, v + f.n);
        red.acotar(f.x.data() + f.x.size() - static_cast<std::size_t>(f.n));
        f.t.insert(f.t.end(), v + f.n, v + f.n + f.m);
    }
    return f;
}

// The firing degrees of every row, rule after rule.
std::vector<double> disparosDe(const RedSugeno& red, const Filas& f) {
    const std::size_t reglas = red.reglas().size();
    std::vector<double> mu(red.conjuntos().size());
    std::vector<double> disparo(static_cast<std::size_t>(f.filas) * reglas);
    for (int r = 0; r < f.filas; ++r) {
        red.grados(f.entrada(r), mu.data(), nullptr);
        red.disparos(mu.data(), disparo.data() + static_cast<std::size_t>(r) * reglas);
    }
    return disparo;
}

double errorRed(const RedSugeno& red, const Filas& f) {
    const std::vector<double> disparo = disparosDe(red, f);
    std::vector<double> y(static_cast<std::size_t>(f.m));
    double suma = 0.0;
    for (int r = 0; r < f.filas; ++r) {
        red.salidas(f.entrada(r),
                    disparo.data() + static_cast<std::size_t>(r) * red.reglas().size(), y.data());
        for (int k = 0; k < f.m; ++k) {
            const double e = y[static_cast<std::size_t>(k)] - f.objetivo(r)[k];
            suma += e * e;
        }
    }
    return std::sqrt(suma / (static_cast<double>(f.filas) * f.m));
}

// The gradient of the sum of squared errors by every premise parameter.
std::vector<double> gradientePremisas(const RedSugeno& red, const Filas& f) {
    const std::size_t reglas = red.reglas().size();
    const std::size_t conjuntos = red.conjuntos().size();
    const int m = f.m;
    std::vector<std::size_t> inicio(conjuntos + 1, 0);
    for (std::size_t j = 0; j < conjuntos; ++j)
        inicio[j + 1] = inicio[j] + red.conjuntos()[j].p.size();
    std::vector<double> g(inicio.back(), 0.0), mu(conjuntos), der(inicio.back()), disparo(reglas),
        y(static_cast<std::size_t>(m)), dEdf(reglas), dEdmu(conjuntos);
    for (int r = 0; r < f.filas; ++r) {
        const double* x = f.entrada(r);
        red.grados(x, mu.data(), der.data());
        red.disparos(mu.data(), disparo.data());
        red.salidas(x, disparo.data(), y.data());
        std::fill(dEdf.begin(), dEdf.end(), 0.0);
        for (int k = 0; k < m; ++k) {
            const SalidaRed& s = red.salidasRed()[static_cast<std::size_t>(k)];
            double den = 0.0;
            for (std::size_t q = 0; q < reglas; ++q)
                if (red.reglas()[q].conclusion[static_cast<std::size_t>(k)] >= 0) den += disparo[q];
            if (den == 0.0) continue;
            const double e = 2.0 * (y[static_cast<std::size_t>(k)] - f.objetivo(r)[k]);
            for (std::size_t q = 0; q < reglas; ++q) {
                const int c = red.reglas()[q].conclusion[static_cast<std::size_t>(k)];
                if (c < 0) continue;
                const ConclusionRed& z = s.conclusiones[static_cast<std::size_t>(c)];
                double valor = z.c.back();
                if (z.lineal)
                    for (int i = 0; i < f.n; ++i) valor += z.c[static_cast<std::size_t>(i)] * x[i];
                dEdf[q] += e * (s.suma ? valor : (valor - y[static_cast<std::size_t>(k)]) / den);
            }
        }
        std::fill(dEdmu.begin(), dEdmu.end(), 0.0);
        for (std::size_t q = 0; q < reglas; ++q) {
            if (dEdf[q] == 0.0) continue;
            const ReglaRed& regla = red.reglas()[q];
            for (std::size_t a = 0; a < regla.condiciones.size(); ++a) {
                // The product of the other factors, so that a degree of 0 has its derivative too.
                double otros = regla.peso;
                for (std::size_t b = 0; b < regla.condiciones.size(); ++b) {
                    if (b == a) continue;
                    const CondicionRed& c = regla.condiciones[b];
                    otros *= c.exponente == 1.0
                                 ? mu[static_cast<std::size_t>(c.conjunto)]
                                 : std::pow(mu[static_cast<std::size_t>(c.conjunto)], c.exponente);
                }
                const CondicionRed& c = regla.condiciones[a];
                const double v = mu[static_cast<std::size_t>(c.conjunto)];
                const double propio =
                    c.exponente == 1.0 ? 1.0 : c.exponente * std::pow(v, c.exponente - 1.0);
                dEdmu[static_cast<std::size_t>(c.conjunto)] += dEdf[q] * otros * propio;
            }
        }
        for (std::size_t j = 0; j < conjuntos; ++j) {
            if (dEdmu[j] == 0.0) continue;
            for (std::size_t p = inicio[j]; p < inicio[j + 1]; ++p) g[p] += dEdmu[j] * der[p];
        }
    }
    return g;
}

void pasoDescenso(RedSugeno& red, const std::vector<double>& g, double paso) {
    double norma = 0.0;
    for (double v : g) norma += v * v;
    norma = std::sqrt(norma);
    if (!(norma > 0.0) || !std::isfinite(norma)) return;
    const std::vector<ConjuntoRed> anterior = red.conjuntos();
    std::size_t p = 0;
    for (ConjuntoRed& c : red.conjuntos())
        for (double& v : c.p) v -= paso / norma * g[p++];
    red.sanear(anterior);
}

// Jang's rules for the step size over the last five training errors.
double nuevoPaso(const std::vector<EpocaAprendizaje>& h, const OpcionesHibrido& o, double paso) {
    if (h.size() < 5) return paso;
    double e[5];
    for (std::size_t i = 0; i < 5; ++i) e[i] = h[h.size() - 5 + i].entrenamiento;
    if (e[0] > e[1] && e[1] > e[2] && e[2] > e[3] && e[3] > e[4]) return paso * o.aumento;
    if (e[0] < e[1] && e[1] > e[2] && e[2] < e[3] && e[3] > e[4]) return paso * o.disminucion;
    return paso;
}

struct Instantanea {
    std::vector<ConjuntoRed> conjuntos;
    std::vector<SalidaRed> salidas;
};

}  // namespace

ResultadoAprendizaje aprenderHibrido(DocumentoSistema& documento,
                                     const DatosNumericos& entrenamiento,
                                     const DatosNumericos* comprobacion,
                                     const OpcionesHibrido& opciones, const AvisoEpoca& aviso) {
    ResultadoAprendizaje resultado;
    resultado.mensaje = RedSugeno::problema(documento);
    if (!resultado.mensaje.empty()) return resultado;
    RedSugeno red(documento);
    resultado.mensaje =
        problemaDatos(documento, entrenamiento, "training data", numeroIncognitas(red));
    if (resultado.mensaje.empty() && comprobacion)
        resultado.mensaje = problemaDatos(documento, *comprobacion, "checking data");
    if (!resultado.mensaje.empty()) return resultado;

    const Filas datos = filasDe(red, entrenamiento);
    Filas control;
    if (comprobacion) control = filasDe(red, *comprobacion);
    double paso = opciones.paso;
    double mejor = std::numeric_limits<double>::infinity();
    Instantanea elegida{red.conjuntos(), red.salidasRed()};
    const int epocas = opciones.soloConclusiones ? 1 : std::max(0, opciones.epocas);
    for (int epoca = 1; epoca <= epocas; ++epoca) {
        conclusionesPorMinimosCuadrados(red, disparosDe(red, datos), datos.x, datos.t, datos.filas);
        EpocaAprendizaje e;
        e.epoca = epoca;
        e.entrenamiento = errorRed(red, datos);
        if (comprobacion) e.comprobacion = errorRed(red, control);
        resultado.historia.push_back(e);
        const double criterio = comprobacion ? e.comprobacion : e.entrenamiento;
        if (criterio < mejor) {
            mejor = criterio;
            elegida = {red.conjuntos(), red.salidasRed()};
            resultado.epocaElegida = epoca;
        }
        const bool seguir = !aviso || aviso(e);
        if (!seguir) resultado.detenido = epoca < epocas;
        if (!seguir || e.entrenamiento <= opciones.meta || opciones.soloConclusiones) break;
        paso = nuevoPaso(resultado.historia, opciones, paso);
        pasoDescenso(red, gradientePremisas(red, datos), paso);
    }
    red.conjuntos() = elegida.conjuntos;
    red.salidasRed() = elegida.salidas;
    red.escribirEn(documento);
    resultado.ok = true;
    resultado.errorEntrenamiento =
        errorCuadraticoMedio(documento, entrenamiento, &resultado.erroresSalida);
    if (comprobacion) resultado.errorComprobacion = errorCuadraticoMedio(documento, *comprobacion);
    return resultado;
}

}  // namespace brumiax
