// Initial systems from data and learning a brumiax::System's parameters on
// data: the library's face of core/learning.

#include "system_impl.h"

#include "learning/ajuste_sin_derivadas.h"
#include "learning/aprendizaje_hibrido.h"
#include "learning/sistema_inicial.h"

#include <cmath>
#include <limits>

namespace brumiax {

namespace {

// Turns a text into the InvalidArgument error that the checks below throw. genfis and tune also
// use it to pass on the message of a learning call that failed.
Error argumento(const std::string& texto) { return Error(Error::Kind::InvalidArgument, texto); }

// Rows of inputs then outputs, refused at the first value that is not finite.
DatosNumericos datosDe(const double* x, const double* y, std::size_t filas, std::size_t n,
                       std::size_t m, const char* que) {
    // Null arrays are accepted with zero rows, because the loop then reads nothing. This is how
    // tune can be called without checking data.
    if (filas > 0 && (!x || !y))
        throw argumento(std::string("the ") + que + " arrays must not be null");
    // Row numbers are kept as int in `lineas` and run up to `filas` itself, so the count has to
    // fit an int or the casts below would wrap.
    if (filas > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw argumento(std::string("too many ") + que + " rows: " + std::to_string(filas));
    DatosNumericos d;
    d.columnas = static_cast<int>(n + m);
    // Room for the whole table at once: 3 rows of 2 inputs and 1 output make 9 values.
    d.valores.reserve(filas * (n + m));
    for (std::size_t r = 0; r < filas; ++r) {
        for (std::size_t c = 0; c < n + m; ++c) {
            // Both arrays are row-major, and one index c walks the inputs and then the outputs.
            // With n = 2 and m = 1, row 1 takes x[2], x[3] and then y[1].
            const double v = c < n ? x[r * n + c] : y[r * m + (c - n)];
            // Catches NaN and both infinities. The message counts rows from 0 but inputs and
            // outputs from 1.
            if (!std::isfinite(v))
                throw argumento(std::string(que) + " row " + std::to_string(r) + ": " +
                                (c < n ? "input " + std::to_string(c + 1)
                                       : "output " + std::to_string(c - n + 1)) +
                                " is not a finite number");
            d.valores.push_back(v);
        }
        d.lineas.push_back(static_cast<int>(r) + 1);
    }
    return d;
}

TuneEpoch epocaDe(const EpocaAprendizaje& e) { return {e.epoca, e.entrenamiento, e.comprobacion}; }

}  // namespace

System System::genfis(const double* inputs, const double* outputs, std::size_t rows,
                      std::size_t inputCount, std::size_t outputCount,
                      const InitialSystemOptions& options) {
    if (inputCount == 0 || outputCount == 0)
        throw argumento("genfis needs at least one input and one output");
    if (rows == 0) throw argumento("genfis needs at least one row of data");
    // The bound also keeps n + m at 2000 or less, well within the int that datosDe stores as the
    // number of columns.
    if (inputCount > 1000 || outputCount > 1000)
        throw argumento("genfis takes at most 1000 inputs and 1000 outputs");
    const DatosNumericos d = datosDe(inputs, outputs, rows, inputCount, outputCount, "data");
    OpcionesSistemaInicial o;
    o.entradas = static_cast<int>(inputCount);
    o.conjuntos = options.sets;
    o.forma = formaDeRejilla(options.shape);
    // A negative value means the name is no grid shape. The test comes before the radius is looked
    // at, so the shape must be valid for clustering too.
    if (o.forma < 0) throw argumento("no grid can be made of the shape '" + options.shape + "'");
    o.lineal = options.linear;
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well. 0
    // passes and asks for a grid, 0.5 asks for clusters, and 1.5 throws.
    if (!(options.clusterRadius >= 0.0 && options.clusterRadius <= 1.0))
        throw argumento("the cluster radius must be above 0 and at most 1 (0: a grid)");
    o.radio = options.clusterRadius;
    ResultadoSistemaInicial r = sistemaInicial(d, o);
    // A null document is the sign of failure here; the reason is in the message.
    if (!r.documento) throw argumento(r.mensaje);
    auto impl = std::make_unique<Impl>();
    impl->documento = std::move(r.documento);
    // Fills `problemas` before the system is handed out, since listo judges by that list.
    impl->revisar();
    return System(std::move(impl));
}

TuneResult System::tune(const double* inputs, const double* outputs, std::size_t rows,
                        const double* checkInputs, const double* checkOutputs,
                        std::size_t checkRows, const TuneOptions& options,
                        const std::function<bool(const TuneEpoch&)>& progress) {
    Impl& s = impl();
    // Comes before any data is read, so a system with problems is refused whatever the arrays
    // hold.
    s.listo("tuned");
    const std::size_t n = inputCount(), m = outputCount();
    const DatosNumericos datos = datosDe(inputs, outputs, rows, n, m, "training");
    const DatosNumericos control = datosDe(checkInputs, checkOutputs, checkRows, n, m, "checking");
    // A null pointer, not an empty table, tells the learners that there is no checking data.
    // `control` lives until the end of the function, so the pointer stays valid throughout the
    // learning.
    const DatosNumericos* comprobacion = checkRows > 0 ? &control : nullptr;
    const AvisoEpoca aviso = [&](const EpocaAprendizaje& e) {
        // Without a callback the answer is always true, so learning goes on; otherwise the
        // caller's false is passed back to the learner.
        return !progress || progress(epocaDe(e));
    };
    ResultadoAprendizaje r;
    if (options.method == "hybrid") {
        if (options.epochs < 1) throw argumento("epochs must be at least 1");
        OpcionesHibrido o;
        o.epocas = options.epochs;
        r = aprenderHibrido(*s.documento, datos, comprobacion, o, aviso);
    } else {
        // A single fold would hold out all the data and leave nothing to train on. The test stands
        // in this branch because only these methods receive `folds`.
        if (options.folds == 1 || options.folds < 0)
            throw argumento("folds must be 0 (none) or at least 2");
        OpcionesAjuste o;
        // Any name other than "hybrid" arrives here unchecked and is passed on as it is.
        o.metodo = options.method;
        o.presupuesto = options.budget;
        o.semilla = options.seed;
        o.pliegues = options.folds;
        o.reglas = options.rules;
        r = ajustarSistema(*s.documento, datos, comprobacion, o, aviso);
    }
    if (!r.ok) throw argumento(r.mensaje);
    // Learning changed the document in place, so the list of problems has to be rebuilt before
    // anyone evaluates or saves the system.
    s.revisar();
    TuneResult t;
    for (const EpocaAprendizaje& e : r.historia) t.history.push_back(epocaDe(e));
    t.keptEpoch = r.epocaElegida;
    t.stopped = r.detenido;
    t.initialError = r.errorInicial;
    t.trainingError = r.errorEntrenamiento;
    t.checkingError = r.errorComprobacion;
    t.crossValidationError = r.errorValidacionCruzada;
    t.outputErrors = r.erroresSalida;
    return t;
}

}  // namespace brumiax
