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

// Each output's sum of squared errors.
std::vector<double> sumasCuadrados(const RedSugeno& red, const Filas& f) {
    const std::vector<double> disparo = disparosDe(red, f);
    std::vector<double> y(static_cast<std::size_t>(f.m)), suma(static_cast<std::size_t>(f.m), 0.0);
    for (int r = 0; r < f.filas; ++r) {
        red.salidas(f.entrada(r),
                    disparo.data() + static_cast<std::size_t>(r) * red.reglas().size(), y.data());
        for (int k = 0; k < f.m; ++k) {
            const double e = y[static_cast<std::size_t>(k)] - f.objetivo(r)[k];
            suma[static_cast<std::size_t>(k)] += e * e;
        }
    }
    return suma;
}

// Outputs that share an input set learn together. Outputs that share none
// learn apart, each group with its own step and its own best epoch, so that
// learning them at once gives what learning each alone gives.
struct Grupo {
    std::vector<int> salidas;
    std::vector<int> conjuntos;
    double paso = 0.0;
    std::vector<EpocaAprendizaje> historia;
    double mejor = std::numeric_limits<double>::infinity();
    int epoca = 0;
    std::vector<ConjuntoRed> conjuntosElegidos;
    std::vector<SalidaRed> salidasElegidas;

    double error(const std::vector<double>& sumas, int filas) const {
        double s = 0.0;
        for (int k : salidas) s += sumas[static_cast<std::size_t>(k)];
        return std::sqrt(s / (static_cast<double>(filas) * static_cast<double>(salidas.size())));
    }
};

// The root mean square error over every output.
double errorTotal(const std::vector<double>& sumas, int filas) {
    double s = 0.0;
    for (double v : sumas) s += v;
    return std::sqrt(s / (static_cast<double>(filas) * static_cast<double>(sumas.size())));
}

int raiz(std::vector<int>& padre, int a) {
    while (padre[static_cast<std::size_t>(a)] != a) a = padre[static_cast<std::size_t>(a)];
    return a;
}

std::vector<Grupo> gruposDe(const RedSugeno& red, double paso) {
    const int m = red.numeroSalidas();
    std::vector<int> padre(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k) padre[static_cast<std::size_t>(k)] = k;
    std::vector<int> salidaDeConjunto(red.conjuntos().size(), -1);
    const auto unir = [&](int a, int b) {
        padre[static_cast<std::size_t>(raiz(padre, a))] = raiz(padre, b);
    };
    for (const ReglaRed& regla : red.reglas()) {
        int primera = -1;
        for (int k = 0; k < m; ++k) {
            if (regla.conclusion[static_cast<std::size_t>(k)] < 0) continue;
            if (primera < 0) primera = k;
            unir(k, primera);
        }
        if (primera < 0) continue;
        for (const CondicionRed& c : regla.condiciones) {
            int& duena = salidaDeConjunto[static_cast<std::size_t>(c.conjunto)];
            if (duena >= 0) unir(duena, primera);
            duena = primera;
        }
    }
    std::vector<Grupo> grupos;
    std::vector<int> grupoDeRaiz(static_cast<std::size_t>(m), -1);
    for (int k = 0; k < m; ++k) {
        int& g = grupoDeRaiz[static_cast<std::size_t>(raiz(padre, k))];
        if (g < 0) {
            g = static_cast<int>(grupos.size());
            grupos.emplace_back();
            grupos.back().paso = paso;
        }
        grupos[static_cast<std::size_t>(g)].salidas.push_back(k);
    }
    for (std::size_t j = 0; j < salidaDeConjunto.size(); ++j)
        if (salidaDeConjunto[j] >= 0)
            grupos[static_cast<std::size_t>(
                       grupoDeRaiz[static_cast<std::size_t>(raiz(padre, salidaDeConjunto[j]))])]
                .conjuntos.push_back(static_cast<int>(j));
    return grupos;
}

// The gradient of the sum of squared errors by every premise parameter.
std::vector<double> gradientePremisas(const RedSugeno& red, const Filas& f) {
    const std::size_t reglas = red.reglas().size();
    const std::size_t conjuntos = red.conjuntos().size();
    const int m = f.m;
    const std::vector<std::size_t> inicio = red.iniciosPremisa();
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
                const double valor = z.valor(x, f.n);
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

// One step on the sets of a group: the step over the length of the gradient.
void pasoDescenso(RedSugeno& red, const std::vector<double>& g, const Grupo& grupo,
                  const std::vector<ConjuntoRed>& anterior) {
    const std::vector<std::size_t> inicio = red.iniciosPremisa();
    double norma = 0.0;
    for (int j : grupo.conjuntos)
        for (std::size_t p = inicio[static_cast<std::size_t>(j)];
             p < inicio[static_cast<std::size_t>(j) + 1]; ++p)
            norma += g[p] * g[p];
    norma = std::sqrt(norma);
    if (!(norma > 0.0) || !std::isfinite(norma)) return;
    for (int j : grupo.conjuntos) {
        ConjuntoRed& c = red.conjuntos()[static_cast<std::size_t>(j)];
        for (std::size_t p = 0; p < c.p.size(); ++p)
            c.p[p] -= grupo.paso / norma * g[inicio[static_cast<std::size_t>(j)] + p];
    }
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

    resultado.errorInicial = errorCuadraticoMedio(documento, entrenamiento);
    const Filas datos = filasDe(red, entrenamiento);
    Filas control;
    if (comprobacion) control = filasDe(red, *comprobacion);
    std::vector<Grupo> grupos = gruposDe(red, opciones.paso);
    for (Grupo& g : grupos) {
        g.conjuntosElegidos = red.conjuntos();
        g.salidasElegidas = red.salidasRed();
    }
    const int epocas = opciones.soloConclusiones ? 1 : std::max(0, opciones.epocas);
    for (int epoca = 1; epoca <= epocas; ++epoca) {
        conclusionesPorMinimosCuadrados(red, disparosDe(red, datos), datos.x, datos.t, datos.filas);
        const std::vector<double> sumas = sumasCuadrados(red, datos);
        std::vector<double> sumasControl;
        if (comprobacion) sumasControl = sumasCuadrados(red, control);
        for (Grupo& g : grupos) {
            EpocaAprendizaje e;
            e.epoca = epoca;
            e.entrenamiento = g.error(sumas, datos.filas);
            if (comprobacion) e.comprobacion = g.error(sumasControl, control.filas);
            g.historia.push_back(e);
            const double criterio = comprobacion ? e.comprobacion : e.entrenamiento;
            if (criterio < g.mejor) {
                g.mejor = criterio;
                g.epoca = epoca;
                g.conjuntosElegidos = red.conjuntos();
                g.salidasElegidas = red.salidasRed();
            }
        }
        EpocaAprendizaje e;
        e.epoca = epoca;
        e.entrenamiento = errorTotal(sumas, datos.filas);
        if (comprobacion) e.comprobacion = errorTotal(sumasControl, control.filas);
        resultado.historia.push_back(e);
        const bool seguir = !aviso || aviso(e);
        if (!seguir) resultado.detenido = epoca < epocas;
        if (!seguir || e.entrenamiento <= opciones.meta || opciones.soloConclusiones) break;
        const std::vector<double> gradiente = gradientePremisas(red, datos);
        const std::vector<ConjuntoRed> anterior = red.conjuntos();
        for (Grupo& g : grupos) {
            g.paso = nuevoPaso(g.historia, opciones, g.paso);
            pasoDescenso(red, gradiente, g, anterior);
        }
    }
    // Each group's best epoch, put together.
    for (const Grupo& g : grupos) {
        for (int j : g.conjuntos)
            red.conjuntos()[static_cast<std::size_t>(j)] =
                g.conjuntosElegidos[static_cast<std::size_t>(j)];
        for (int k : g.salidas)
            red.salidasRed()[static_cast<std::size_t>(k)] =
                g.salidasElegidas[static_cast<std::size_t>(k)];
        resultado.epocaElegida = std::max(resultado.epocaElegida, g.epoca);
    }
    resultado.epocaPorSalida.assign(static_cast<std::size_t>(datos.m), 0);
    for (const Grupo& g : grupos)
        for (int k : g.salidas) resultado.epocaPorSalida[static_cast<std::size_t>(k)] = g.epoca;
    red.escribirEn(documento);
    resultado.ok = true;
    resultado.errorEntrenamiento =
        errorCuadraticoMedio(documento, entrenamiento, &resultado.erroresSalida);
    if (comprobacion)
        resultado.errorComprobacion =
            errorCuadraticoMedio(documento, *comprobacion, &resultado.erroresComprobacionSalida);
    return resultado;
}

}  // namespace brumiax
