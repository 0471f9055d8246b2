// Learning a brumiax::System's rules from patterns held in memory, with the
// engine's own rule learning (the training dialog's, without its text table).

#include "system_impl.h"

#include "learning/entrenador.h"
#include "inference/limites_sistema.h"

#include <cmath>
#include <limits>
#include <vector>

namespace brumiax {

namespace {

Error argumento(const std::string& texto) { return Error(Error::Kind::InvalidArgument, texto); }

// Reads the array row by row. Rows count from 0 and values from 1 in the message, so a bad second
// value of the first pattern is "row 0: input 2".
void comprobarFinitos(const float* valores, std::size_t filas, std::size_t ancho, const char* que) {
    for (std::size_t r = 0; r < filas; ++r)
        for (std::size_t i = 0; i < ancho; ++i)
            if (!std::isfinite(valores[r * ancho + i]))
                throw argumento(std::string("row ") + std::to_string(r) + ": " + que + " " +
                                std::to_string(i + 1) + " is not a finite number");
}

}  // namespace

std::size_t System::learnRules(const float* inputs, const float* outputs, std::size_t rows,
                               const LearningOptions& options) {
    Impl& s = impl();
    DocumentoSistema& d = *s.documento;
    // Every argument check comes before the engine is touched, so a refused call leaves the
    // existing rules as they were.
    if (options.method != "table")
        throw argumento("unknown learning method " + ("'" + options.method + "'") +
                        "; known: table");
    const std::size_t n = inputCount(), m = outputCount();
    if (n == 0 || m == 0) throw argumento("rules are learned for a system with inputs and outputs");
    // The first pass looks at the inputs and the second at the outputs; each variable needs at
    // least one set for a rule to name.
    for (std::size_t lado = 0; lado < 2; ++lado) {
        const Universo& u = lado == 0 ? d.entradas() : d.salidas();
        for (int i = 0; i < u.numeroVariables(); ++i)
            if (u.variable(i).numeroConjuntos() == 0)
                throw argumento((lado == 0 ? "input '" : "output '") +
                                u.variable(i).nombreVariable() +
                                "' has no sets to learn rules over");
    }
    if (rows == 0) throw argumento("rules are learned from at least one pattern");
    if (!inputs || !outputs) throw argumento("the pattern arrays must not be null");
    if (rows > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw argumento("too many patterns: " + std::to_string(rows));
    // All patterns are checked before training starts, so a bad value in the last row cannot leave
    // a half-trained rule base.
    comprobarFinitos(inputs, rows, n, "input");
    comprobarFinitos(outputs, rows, m, "output");

    MaquinaInferencia& motor = d.motor();
    Entrenador entrenador(motor);
    // With `update` set this step is skipped and training goes on from the engine as it stands.
    if (!options.update) entrenador.limpia1();
    std::vector<float> antecedente(n), consecuente(m);
    for (std::size_t r = 0; r < rows; ++r) {
        // EntrenaUniversoFijo is handed writable buffers, so each row is copied out of the
        // caller's const arrays; the two vectors are reused from row to row.
        antecedente.assign(inputs + r * n, inputs + (r + 1) * n);
        consecuente.assign(outputs + r * m, outputs + (r + 1) * m);
        motor.EntrenaUniversoFijo(antecedente.data(), consecuente.data());
        // The limit is tested after each pattern, so the loop can end with more than kMaximoReglas
        // rules and the remaining rows unread.
        if (motor.numeroReglas() > kMaximoReglas) break;
    }
    s.revisar();
    // This is the size of the whole rule base, which with `update` may include rules from before
    // the call.
    return static_cast<std::size_t>(motor.numeroReglas());
}

}  // namespace brumiax
