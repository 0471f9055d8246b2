/*
 * Computes fuzzy implications, each taking the antecedent's degree x and the consequent's degree y
 * to one degree, and creates them by identifier. The operators fall in two families: product and
 * minimum grow with x, as t-norms do, while the if-then ones give 1 at x = 0, since a premise that
 * does not hold refutes nothing. Names and factories both come from the descriptor table, so an
 * identifier must have an entry there for crearImplicacion to build it.
 */
#include "inference/implicacion.h"

#include "inference/descriptores_operadores.h"
#include "inference/norma.h"

namespace brumiax {

// An unknown identifier gives an empty text, never null, so the constructor can use the result
// directly.
const char* tipoImplicacion(int id) {
    const DescriptorImplicacion* d = descriptorImplicacion(id);
    return d ? d->tipo : "";
}

Implicacion::Implicacion(int identificador)
    : Tipo(tipoImplicacion(identificador)), Identificador(identificador) {}

ImplicacionProducto::ImplicacionProducto() : ImplicacionT_Norma(kImplicacionProducto) {}
float ImplicacionProducto::implica(float x, float y) const { return operacion::producto(x, y); }

ImplicacionMinimo::ImplicacionMinimo() : ImplicacionT_Norma(kImplicacionMinimo) {}
float ImplicacionMinimo::implica(float x, float y) const { return operacion::minimo(x, y); }

ImplicacionKleenDienes::ImplicacionKleenDienes() : ImplicacionIf_Then(kImplicacionKleenDienes) {}
float ImplicacionKleenDienes::implica(float x, float y) const {
    const float a = static_cast<float>(1.0 - x);
    return a > y ? a : y;
}

ImplicacionLukasiewicz::ImplicacionLukasiewicz() : ImplicacionIf_Then(kImplicacionLukasiewicz) {}
float ImplicacionLukasiewicz::implica(float x, float y) const {
    // Full while y is at least x, then falls by the difference: x = 0.8, y = 0.5 gives 0.7.
    const double z = 1.0 - x + y;
    return z > 1.0 ? 1.0f : static_cast<float>(z);
}

ImplicacionZadeh::ImplicacionZadeh() : ImplicacionIf_Then(kImplicacionZadeh) {}
float ImplicacionZadeh::implica(float x, float y) const {
    const float m = x >= y ? y : x;
    const float a = static_cast<float>(1.0 - x);
    return m >= a ? m : a;
}

ImplicacionEstocastica::ImplicacionEstocastica() : ImplicacionIf_Then(kImplicacionEstocastica) {}
float ImplicacionEstocastica::implica(float x, float y) const {
    const float m = static_cast<float>(static_cast<double>(x) * y);
    const float a = static_cast<float>(1.0 - x);
    return m >= a ? m : a;
}

ImplicacionGoguen::ImplicacionGoguen() : ImplicacionIf_Then(kImplicacionGoguen) {}
float ImplicacionGoguen::implica(float x, float y) const {
    // The ratio y / x, capped at 1: x = 0.8, y = 0.4 gives 0.5. For x near 0 the large constant
    // replaces the division and ends at the cap.
    const double c = static_cast<double>(x) > 0.00001 ? static_cast<double>(y) / x : 1000.0;
    return c > 1.0 ? 1.0f : static_cast<float>(c);
}

ImplicacionGodel::ImplicacionGodel() : ImplicacionIf_Then(kImplicacionGodel) {}
float ImplicacionGodel::implica(float x, float y) const { return x > y ? y : 1.0f; }

ImplicacionAguda::ImplicacionAguda() : ImplicacionIf_Then(kImplicacionAguda) {}
float ImplicacionAguda::implica(float x, float y) const { return x > y ? 0.0f : 1.0f; }

// Returns null for an unknown identifier, which callers must check.
std::unique_ptr<Implicacion> crearImplicacion(int id) {
    const DescriptorImplicacion* d = descriptorImplicacion(id);
    return d ? d->crear() : nullptr;
}

}  // namespace brumiax
