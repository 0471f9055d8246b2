// The five defuzzification methods, as literal readings of their algorithms.

#include "defuzzification/concresor.h"

#include <cmath>

namespace brumiax {

namespace {

const char* const kNombresConcresor[kNumeroConcresores] = {
    "First of Maximum", "Last of Maximum", "Media of Maximum", "Center of Gravity", "Height",
};

// Shared tail of the centre of gravity and the height method: an empty
// conclusion yields 0 instead of a division by zero.
float cocienteProtegido(float num, float den) {
    if (std::fabs(static_cast<double>(den)) < kDenominadorMinimo)
        den = static_cast<float>(kDenominadorSustituto);
    if (std::fabs(static_cast<double>(num)) < kDenominadorMinimo) num = 0.0f;
    return static_cast<float>(static_cast<double>(num) / den);
}

}  // namespace

const char* nombreConcresor(int id) {
    return id >= 0 && id < kNumeroConcresores ? kNombresConcresor[id] : "";
}

Concresor::Concresor(MaquinaInferencia* motor, int numeroVariable, Norma* conjuncion,
                     int identificador)
    : Nombre(nombreConcresor(identificador)),
      Motor(motor),
      NumeroVariable(numeroVariable),
      Conjuncion(conjuncion),
      Identificador(identificador) {}

bool Concresor::salidaValida() const {
    return Motor && Conjuncion && NumeroVariable >= 0 &&
           NumeroVariable < Motor->salidas().numeroVariables();
}

const Variable& Concresor::variableSalida() const {
    return Motor->salidas().variable(NumeroVariable);
}

// Single-precision steps, as the generated programs compute them: in double
// precision a grid point such as -1 + 14 * 0.1 rounds just past 0.4 and
// misses the end of a plateau that the user placed on the grid.
float Concresor::puntoMalla(const Variable& v, int i) {
    const float paso = static_cast<float>(i) * v.intervalo();
    return v.rangoMinimo() + paso;
}

void Concresor::centrarEntradas(const float* ent) const { Motor->actualizarEntradas(ent); }

float Concresor::pertenenciaAgregada(float y) const {
    float mu = Motor->implicacion().defecto();
    for (int j = 0; j < Motor->numeroReglas(); ++j)
        mu = Conjuncion->opera(mu, Motor->pertenenciaComposicion(NumeroVariable, j, y));
    return mu;
}

// One walk over the grid keeps the first point that strictly raises the
// maximum and the last point that reaches it; the three maximum methods read
// their answer from it.
Concresor::Maximos Concresor::maximosEnMalla(const float* ent) const {
    centrarEntradas(ent);
    const Variable& v = variableSalida();
    float mejorPrimero = 0.0f, mejorUltimo = 0.0f;
    Maximos m{v.rangoMinimo(), v.rangoMinimo()};
    for (int i = 0; i <= v.numeroIntervalos(); ++i) {
        const float y = puntoMalla(v, i);
        const float mu = pertenenciaAgregada(y);
        if (mejorPrimero < mu) {
            mejorPrimero = mu;
            m.primero = y;
        }
        if (mejorUltimo <= mu) {
            mejorUltimo = mu;
            m.ultimo = y;
        }
    }
    return m;
}

PrimerMaximo::PrimerMaximo(MaquinaInferencia* m, int n, Norma* c)
    : Concresor(m, n, c, kPrimerMaximo) {}

float PrimerMaximo::salidaConcreta(const float* ent) const {
    return salidaValida() ? maximosEnMalla(ent).primero : 0.0f;
}

UltimoMaximo::UltimoMaximo(MaquinaInferencia* m, int n, Norma* c)
    : Concresor(m, n, c, kUltimoMaximo) {}

float UltimoMaximo::salidaConcreta(const float* ent) const {
    return salidaValida() ? maximosEnMalla(ent).ultimo : 0.0f;
}

MediaDeMaximos::MediaDeMaximos(MaquinaInferencia* m, int n, Norma* c)
    : Concresor(m, n, c, kMediaDeMaximos) {}

float MediaDeMaximos::salidaConcreta(const float* ent) const {
    if (!salidaValida()) return 0.0f;
    const Maximos m = maximosEnMalla(ent);
    return static_cast<float>((static_cast<double>(m.primero) + m.ultimo) * 0.5);
}

CentroDeGravedad::CentroDeGravedad(MaquinaInferencia* m, int n, Norma* c)
    : Concresor(m, n, c, kCentroDeGravedad) {}

float CentroDeGravedad::salidaConcreta(const float* ent) const {
    if (!salidaValida()) return 0.0f;
    centrarEntradas(ent);
    const Variable& v = variableSalida();
    const double h = v.intervalo();
    float num = 0.0f, den = 0.0f;
    for (int i = 0; i <= v.numeroIntervalos(); ++i) {
        const float y = puntoMalla(v, i);
        const float w = static_cast<float>(h * pertenenciaAgregada(y));
        num = static_cast<float>(num + static_cast<double>(y) * w);
        den = static_cast<float>(static_cast<double>(den) + w);
    }
    return cocienteProtegido(num, den);
}

Altura::Altura(MaquinaInferencia* m, int n, Norma* c) : Concresor(m, n, c, kAltura) {}

float Altura::salidaConcreta(const float* ent) const {
    if (!salidaValida()) return 0.0f;
    centrarEntradas(ent);
    const Variable& v = variableSalida();
    float num = 0.0f, den = 0.0f;
    for (int j = 0; j < Motor->numeroReglas(); ++j) {
        if (!Motor->activarRegla(j)) continue;
        const Regla& r = Motor->regla(j);
        const ConjuntoDifuso* s =
            NumeroVariable < r.numeroSalidas() ? v.conjunto(r.consecuente(NumeroVariable)) : nullptr;
        if (!s) continue;
        const float c = s->centroAltura();
        const float m = Motor->pertenenciaComposicion(NumeroVariable, j, c);
        num = static_cast<float>(num + static_cast<double>(m) * c);
        den = static_cast<float>(static_cast<double>(den) + m);
    }
    return cocienteProtegido(num, den);
}

std::unique_ptr<Concresor> crearConcresor(int id, MaquinaInferencia* motor, int numeroVariable,
                                          Norma* conjuncion) {
    switch (id) {
        case kPrimerMaximo: return std::make_unique<PrimerMaximo>(motor, numeroVariable, conjuncion);
        case kUltimoMaximo: return std::make_unique<UltimoMaximo>(motor, numeroVariable, conjuncion);
        case kMediaDeMaximos:
            return std::make_unique<MediaDeMaximos>(motor, numeroVariable, conjuncion);
        case kCentroDeGravedad:
            return std::make_unique<CentroDeGravedad>(motor, numeroVariable, conjuncion);
        case kAltura: return std::make_unique<Altura>(motor, numeroVariable, conjuncion);
        default: return nullptr;
    }
}

}  // namespace brumiax
