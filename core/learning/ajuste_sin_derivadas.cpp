#include "learning/ajuste_sin_derivadas.h"

#include "document/documento_sistema.h"
#include "document/instantanea_documento.h"
#include "learning/errores_sistema.h"
#include "learning/parametros_ajustables.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

namespace brumiax {

namespace {

struct Metodo {
    const char* nombre;
    nlopt_algorithm algoritmo;
};

constexpr Metodo kMetodos[] = {{"cobyla", NLOPT_LN_COBYLA}, {"isres", NLOPT_GN_ISRES}};

// What the optimiser's callbacks share: the copy of the system it tries
// points on, the data, the best point so far and the reporting.
struct Busqueda {
    const ParametrosAjustables* parametros = nullptr;
    DocumentoSistema* trabajo = nullptr;
    const DatosNumericos* datos = nullptr;
    const DatosNumericos* comprobacion = nullptr;
    const AvisoEpoca* aviso = nullptr;
    int porEpoca = 1;
    int evaluaciones = 0;
    double mejor = std::numeric_limits<double>::infinity();
    std::vector<double> mejorX;
    std::vector<EpocaAprendizaje> historia;
    bool detenido = false;
    nlopt_opt opt = nullptr;
};

double valorRestriccion(const RestriccionLineal& r, const double* x) {
    double s = 0.0;
    for (std::size_t i = 0; i < r.indices.size(); ++i) s += r.coeficientes[i] * x[r.indices[i]];
    return s;
}

// Whether x keeps the sets' order, up to rounding: a global method tries
// points that break it, and those are never kept.
bool admisible(const ParametrosAjustables& p, const double* x) {
    for (const RestriccionLineal& r : p.restricciones())
        if (valorRestriccion(r, x) > 1e-9) return false;
    return true;
}

double objetivo(unsigned n, const double* x, double*, void* datos) {
    Busqueda& b = *static_cast<Busqueda*>(datos);
    const std::vector<double> punto(x, x + n);
    b.parametros->aplicar(punto, *b.trabajo);
    const double e = errorCuadraticoMedio(*b.trabajo, *b.datos);
    const double valor = std::isfinite(e) ? e : std::numeric_limits<double>::max();
    if (valor < b.mejor && admisible(*b.parametros, x)) {
        b.mejor = valor;
        b.mejorX = punto;
    }
    if (++b.evaluaciones % b.porEpoca == 0) {
        EpocaAprendizaje epoca;
        epoca.epoca = b.evaluaciones / b.porEpoca;
        epoca.entrenamiento = b.mejor;
        if (b.comprobacion) {
            b.parametros->aplicar(b.mejorX, *b.trabajo);
            epoca.comprobacion = errorCuadraticoMedio(*b.trabajo, *b.comprobacion);
        }
        b.historia.push_back(epoca);
        if (*b.aviso && !(*b.aviso)(epoca)) {
            b.detenido = true;
            nlopt_force_stop(b.opt);
        }
    }
    return valor;
}

double restriccion(unsigned, const double* x, double*, void* datos) {
    return valorRestriccion(*static_cast<const RestriccionLineal*>(datos), x);
}

// What a search leaves: the best point and the epochs it reported.
struct Hallazgo {
    std::vector<double> x;
    std::vector<EpocaAprendizaje> historia;
    bool detenido = false;
};

// The best point found from the system's own; `trabajo`, a copy of that
// system, is left holding it.
Hallazgo buscar(const ParametrosAjustables& parametros, const DatosNumericos& datos,
                const DatosNumericos* comprobacion, const OpcionesAjuste& o,
                const AvisoEpoca& aviso, DocumentoSistema& trabajo) {
    Busqueda b;
    b.parametros = &parametros;
    b.trabajo = &trabajo;
    b.datos = &datos;
    b.comprobacion = comprobacion;
    b.aviso = &aviso;
    b.porEpoca = std::max(1, o.presupuesto / 20);
    // The system as it is counts as the first point tried: tuning never
    // returns a worse one, whatever points a global method samples.
    b.mejorX = parametros.inicial();
    parametros.aplicar(b.mejorX, trabajo);
    b.mejor = errorCuadraticoMedio(trabajo, datos);
    const auto metodo = std::find_if(std::begin(kMetodos), std::end(kMetodos),
                                     [&](const Metodo& m) { return o.metodo == m.nombre; });
    const unsigned n = static_cast<unsigned>(parametros.tamano());
    if (n == 0) return {b.mejorX, {}, false};
    nlopt_srand(o.semilla);
    b.opt = nlopt_create(metodo->algoritmo, n);
    nlopt_set_lower_bounds(b.opt, parametros.minimos().data());
    nlopt_set_upper_bounds(b.opt, parametros.maximos().data());
    nlopt_set_min_objective(b.opt, objetivo, &b);
    for (const RestriccionLineal& r : parametros.restricciones())
        nlopt_add_inequality_constraint(b.opt, restriccion, const_cast<RestriccionLineal*>(&r),
                                        0.0);
    nlopt_set_maxeval(b.opt, o.presupuesto);
    // COBYLA's first steps: a tenth of each parameter's room.
    std::vector<double> paso(n);
    for (unsigned i = 0; i < n; ++i)
        paso[i] = std::max(1e-6, (parametros.maximos()[i] - parametros.minimos()[i]) / 10);
    nlopt_set_initial_step(b.opt, paso.data());
    std::vector<double> x = parametros.inicial();
    double valor = 0.0;
    nlopt_optimize(b.opt, x.data(), &valor);
    nlopt_destroy(b.opt);
    b.opt = nullptr;
    parametros.aplicar(b.mejorX, trabajo);
    return {b.mejorX, b.historia, b.detenido};
}

std::unique_ptr<DocumentoSistema> copia(DocumentoSistema& documento) {
    auto d = std::make_unique<DocumentoSistema>();
    restaurarInstantanea(*d, instantaneaDocumento(documento));
    return d;
}

double validacionCruzada(DocumentoSistema& documento, const ParametrosAjustables& parametros,
                         const DatosNumericos& datos, const OpcionesAjuste& o) {
    std::vector<int> pliegue(static_cast<std::size_t>(datos.filas()));
    for (std::size_t r = 0; r < pliegue.size(); ++r) pliegue[r] = static_cast<int>(r) % o.pliegues;
    std::mt19937 azar(o.semilla);
    std::shuffle(pliegue.begin(), pliegue.end(), azar);
    double suma = 0.0;
    for (int k = 0; k < o.pliegues; ++k) {
        std::vector<bool> fuera(pliegue.size());
        for (std::size_t r = 0; r < pliegue.size(); ++r) fuera[r] = pliegue[r] == k;
        DatosNumericos apartados;
        const DatosNumericos resto = filasSin(datos, fuera, &apartados);
        auto trabajo = copia(documento);
        buscar(parametros, resto, nullptr, o, {}, *trabajo);
        suma += errorCuadraticoMedio(*trabajo, apartados);
    }
    return suma / o.pliegues;
}

}  // namespace

std::vector<std::string> metodosAjuste() {
    std::vector<std::string> nombres;
    for (const Metodo& m : kMetodos) nombres.push_back(m.nombre);
    return nombres;
}

ResultadoAprendizaje ajustarSistema(DocumentoSistema& documento, const DatosNumericos& datos,
                                    const DatosNumericos* comprobacion,
                                    const OpcionesAjuste& opciones, const AvisoEpoca& aviso) {
    ResultadoAprendizaje r;
    const std::vector<std::string> metodos = metodosAjuste();
    if (std::find(metodos.begin(), metodos.end(), opciones.metodo) == metodos.end()) {
        r.mensaje = "unknown tuning method '" + opciones.metodo + "'";
        return r;
    }
    if (opciones.presupuesto < 1) {
        r.mensaje = "the budget must be at least 1 evaluation";
        return r;
    }
    const ParametrosAjustables parametros(documento, opciones.reglas);
    r.mensaje = problemaDatos(documento, datos, "training data", std::max(1, parametros.tamano()));
    if (r.mensaje.empty() && comprobacion)
        r.mensaje = problemaDatos(documento, *comprobacion, "checking data");
    if (r.mensaje.empty() && opciones.pliegues > 1 && datos.filas() < 2 * opciones.pliegues)
        r.mensaje = "cross-validation needs at least two rows per fold";
    if (!r.mensaje.empty()) return r;
    r.errorInicial = errorCuadraticoMedio(documento, datos);
    if (opciones.pliegues > 1)
        r.errorValidacionCruzada = validacionCruzada(documento, parametros, datos, opciones);
    auto trabajo = copia(documento);
    const Hallazgo h = buscar(parametros, datos, comprobacion, opciones, aviso, *trabajo);
    // The searches tried points on copies; the document takes the best one.
    parametros.aplicar(h.x, documento);
    r.ok = true;
    r.historia = h.historia;
    r.detenido = h.detenido;
    r.epocaElegida = static_cast<int>(h.historia.size());
    r.errorEntrenamiento = errorCuadraticoMedio(documento, datos, &r.erroresSalida);
    if (comprobacion)
        r.errorComprobacion =
            errorCuadraticoMedio(documento, *comprobacion, &r.erroresComprobacionSalida);
    return r;
}

}  // namespace brumiax
