// Evaluating a brumiax::System: one vector, a batch through the batch entry
// point, and the quantities of one evaluation step by step.

#include "system_impl.h"

#include "evaluation/evaluacion_lote.h"
#include "defuzzification/malla.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace brumiax {

namespace {

// Each rejection of bad arguments in the evaluation calls goes through here, so callers catch one
// error kind for all of them.
Error argumentoIncorrecto(const std::string& texto) {
    return Error(Error::Kind::InvalidArgument, texto);
}

// Only 1 takes the singular, so 0 gives "0 input values"; `cosa` must be a noun whose plural just
// adds an s.
std::string enPalabras(std::size_t n, const char* cosa) {
    return std::to_string(n) + " " + cosa + (n == 1 ? "" : "s");
}

OpcionesLote opcionesLote(const EvaluationOptions& opciones) {
    // A negative count is refused here, before evaluateBatch looks at the number of rows, so even
    // an empty batch with bad options throws.
    if (opciones.threads < 0)
        throw argumentoIncorrecto("threads must be 0 (automatic) or more, not " +
                                  std::to_string(opciones.threads));
    OpcionesLote lote;
    lote.hilos = opciones.threads;
    return lote;
}

// `cuantos` values where `esperados` are due, every one a finite number.
// `donde` names the vector in messages ("row 3: ").
void comprobarVector(const float* valores, std::size_t cuantos, std::size_t esperados,
                     const std::string& donde) {
    // The length is compared first, so the loop below never reads past a vector that is too short.
    if (cuantos != esperados)
        throw argumentoIncorrecto(donde + "expected " + enPalabras(esperados, "input value") +
                                  ", got " + std::to_string(cuantos));
    // Positions in the message count from 1: a NaN at index 0 is reported as "input 1".
    for (std::size_t i = 0; i < cuantos; ++i)
        if (!std::isfinite(valores[i]))
            throw argumentoIncorrecto(donde + "input " + std::to_string(i + 1) +
                                      " is not a finite number");
}

// Every row of a batch; the message names the row only when there are several.
void comprobarFilas(const float* valores, std::size_t filas, std::size_t ancho) {
    // Scans the values directly and calls comprobarVector only for a row known to hold a bad one,
    // so the row's name is built only on failure. Rows count from 0 and inputs from 1: a bad first
    // value in the last of three rows reads "row 2: input 1 is not a finite number".
    for (std::size_t r = 0; r < filas; ++r) {
        const float* fila = valores + r * ancho;
        for (std::size_t i = 0; i < ancho; ++i)
            if (!std::isfinite(fila[i]))
                comprobarVector(fila, ancho, ancho,
                                filas == 1 ? "" : "row " + std::to_string(r) + ": ");
    }
}

// The inputs of one vector, checked and clamped as asked.
std::vector<float> entradasDe(const DocumentoSistema& d, const std::vector<float>& inputs,
                              const EvaluationOptions& options) {
    comprobarVector(inputs.data(), inputs.size(),
                    static_cast<std::size_t>(d.entradas().numeroVariables()), "");
    // Clamping works on this copy, so the caller's vector keeps its values.
    std::vector<float> x = inputs;
    if (options.clamp) acotarAlRango(d.entradas(), x.data(), x.size());
    return x;
}

}  // namespace

std::vector<float> System::evaluate(const std::vector<float>& inputs,
                                    const EvaluationOptions& options) const {
    // The length has to be checked here, because evaluateBatch receives a bare pointer and cannot
    // tell how many values stand behind it.
    comprobarVector(inputs.data(), inputs.size(), inputCount(), "");
    std::vector<float> salidas(outputCount());
    // A single vector is a batch of one row, so both ways of evaluating share the same path and
    // give the same checks.
    evaluateBatch(inputs.data(), 1, salidas.data(), options);
    return salidas;
}

void System::evaluateBatch(const float* inputs, std::size_t rows, float* outputs,
                           const EvaluationOptions& options) const {
    Impl& s = impl();
    s.listo("evaluated");
    const OpcionesLote lote = opcionesLote(options);
    // An empty batch returns before the null test, which the vector overload needs: the data
    // pointer of an empty vector may be null.
    if (rows == 0) return;
    if (!inputs || !outputs)
        throw argumentoIncorrecto("the input and output arrays must not be null");
    const DocumentoSistema& d = *s.documento;
    const std::size_t ancho = inputCount();
    const std::size_t alto = outputCount();
    const std::size_t maximo = std::numeric_limits<std::size_t>::max();
    // Dividing the largest size avoids the overflow that rows * ancho could itself suffer; a width
    // of 0 is skipped so that nothing is divided by zero. With 3 inputs, any row count above a
    // third of the maximum is refused.
    if ((ancho && rows > maximo / ancho) || (alto && rows > maximo / alto))
        throw argumentoIncorrecto("too many rows: " + std::to_string(rows));
    // Runs on the caller's values before any clamping, so an infinite input is refused even when
    // `clamp` is set.
    comprobarFilas(inputs, rows, ancho);

    std::vector<float> acotadas;
    const float* entradas = inputs;
    // The input array is const and belongs to the caller, so clamping takes a full copy.
    // `acotadas` is declared outside this block because `entradas` points into it until
    // evaluarLote returns.
    if (options.clamp) {
        acotadas.assign(inputs, inputs + rows * ancho);
        for (std::size_t r = 0; r < rows; ++r)
            acotarAlRango(d.entradas(), acotadas.data() + r * ancho, ancho);
        entradas = acotadas.data();
    }
    evaluarLote(d.concreto(), entradas, rows, outputs, lote);
}

std::vector<float> System::evaluateBatch(const std::vector<float>& inputs,
                                         const EvaluationOptions& options) const {
    const std::size_t ancho = inputCount();
    // With no inputs the remainder would divide by zero, so that case is split off and accepts
    // only an empty vector.
    if (ancho == 0 ? !inputs.empty() : inputs.size() % ancho != 0)
        throw argumentoIncorrecto("expected a multiple of " + enPalabras(ancho, "input value") +
                                  ", got " + std::to_string(inputs.size()));
    // With 2 inputs, 6 values make 3 rows; a system without inputs yields no rows.
    const std::size_t filas = ancho == 0 ? 0 : inputs.size() / ancho;
    std::vector<float> salidas(filas * outputCount());
    evaluateBatch(inputs.data(), filas, salidas.data(), options);
    return salidas;
}

std::vector<bool> System::noRuleFired(const std::vector<float>& inputs,
                                      const EvaluationOptions& options) const {
    Impl& s = impl();
    s.listo("evaluated");
    std::vector<float> x = entradasDe(*s.documento, inputs, options);
    const BloqueConcrecion& bloque = s.documento->concreto();
    // salidaConcreta gets bare pointers without a length, so both buffers take the larger of the
    // number of outputs and the number of defuzzifiers.
    const std::size_t n =
        std::max<std::size_t>(outputCount(), static_cast<std::size_t>(bloque.numeroConcresores()));
    std::vector<float> salidas(n);
    // std::vector<bool> packs its elements and offers no bool pointer, hence a plain array; the
    // trailing parentheses start every flag as false.
    const std::unique_ptr<bool[]> vacias(new bool[n]());
    bloque.salidaConcreta(static_cast<const float*>(x.data()), salidas.data(), vacias.get());
    // Any flags beyond the system's outputs are left out of the result.
    return std::vector<bool>(vacias.get(), vacias.get() + outputCount());
}

std::vector<RuleFiring> System::ruleFirings(const std::vector<float>& inputs,
                                            const EvaluationOptions& options) const {
    Impl& s = impl();
    s.listo("evaluated");
    std::vector<float> x = entradasDe(*s.documento, inputs, options);
    const MaquinaInferencia& m = s.documento->motor();
    // Whether a rule fires depends on where the fuzzifiers stand.
    EntradasCentradas centradas;
    centradas.centrar(m.entradas(), x.data());
    // One entry per rule in the engine's order, so an index in the result is also the rule's
    // position.
    std::vector<RuleFiring> lista(static_cast<std::size_t>(m.numeroReglas()));
    for (int j = 0; j < m.numeroReglas(); ++j) {
        RuleFiring& f = lista[static_cast<std::size_t>(j)];
        f.fires = m.activarRegla(j, centradas) != 0;
        // The degree is asked for only when the rule fires and is exactly 0 otherwise. Firing is
        // decided on the centred inputs, while the degree is computed from the plain vector.
        f.degree = f.fires ? m.pertenenciaAntecedente(j, x.data()) : 0.0f;
    }
    return lista;
}

AggregatedOutput System::aggregatedOutput(std::size_t output, const std::vector<float>& inputs,
                                          const EvaluationOptions& options) const {
    Impl& s = impl();
    s.listo("evaluated");
    // Checked before the index is narrowed to int below, so a huge value cannot wrap into a valid
    // one. Outputs count from 0.
    if (output >= outputCount())
        throw argumentoIncorrecto("output " + std::to_string(output) +
                                  " does not exist: the system has " +
                                  enPalabras(outputCount(), "output"));
    std::vector<float> x = entradasDe(*s.documento, inputs, options);
    const DocumentoSistema& d = *s.documento;
    const MaquinaInferencia& m = d.motor();
    const int k = static_cast<int>(output);
    AggregatedOutput a;
    // The crisp value and the empty flag come from the defuzzification itself, not from the points
    // sampled below.
    const ValorConcreto valor = d.concreto().conclusion(k, static_cast<const float*>(x.data()));
    a.crisp = valor.valor;
    a.noRuleFired = valor.vacio;
    EntradasCentradas centradas;
    centradas.centrar(m.entradas(), x.data());
    const Variable& v = d.salidas().variable(k);
    const bool conConcresor = k < d.concreto().numeroConcresores();
    // Both ends are included, so 4 intervals give 5 points, and a count of 0 or less still gives
    // one, at index 0.
    for (int i = 0; i <= std::max(0, v.numeroIntervalos()); ++i) {
        const float y = puntoMalla(v.rangoMinimo(), v.intervalo(), i);
        float mu;
        if (conConcresor) {
            mu = d.concreto().concresor(k).pertenenciaAgregada(y, centradas);
        } else {
            // Without a defuzzifier for this output the degree is folded by hand: it starts at the
            // implication's default and each rule's value at `y` is combined in turn. With no
            // rules it stays at that default.
            mu = m.implicacion().defecto();
            for (int j = 0; j < m.numeroReglas(); ++j)
                mu = d.conj().opera(mu, m.pertenenciaComposicion(k, j, y, centradas));
        }
        // Both lists grow together, so degrees[i] belongs to points[i].
        a.points.push_back(y);
        a.degrees.push_back(mu);
    }
    return a;
}

}  // namespace brumiax
