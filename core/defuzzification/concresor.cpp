// The defuzzification methods, as literal readings of their algorithms.

#include "defuzzification/concresor.h"

#include "defuzzification/bisector.h"
#include "defuzzification/descriptor_concresor.h"
#include "membership/conjuntos_parametricos.h"

#include <vector>

namespace brumiax {

// Unknown identifiers give "" and not a null pointer, because the constructor builds the
// std::string Nombre from the result.
const char* nombreConcresor(int id) {
    const DescriptorConcresor* d = descriptorConcresor(id);
    return d ? d->nombre : "";
}

// Nombre is initialised first, so it must use the parameter: the member Identificador has no value
// yet at that point.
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

// Dereferences Motor and indexes the universe unchecked; call it only after salidaValida() has
// returned true.
const Variable& Concresor::variableSalida() const {
    return Motor->salidas().variable(NumeroVariable);
}

ValorConcreto Concresor::conclusionConcreta(const float* ent) const {
    if (!salidaValida()) return {};
    // One workspace per thread, shared by all defuzzifiers and kept between calls. It still holds
    // the previous inputs on entry, so centrar has to run before the reduction reads it.
    thread_local EntradasCentradas centradas;
    centradas.centrar(Motor->entradas(), ent);
    return conclusionCentrada(centradas);
}

ValorConcreto Concresor::conclusionCentrada(EntradasCentradas& centradas) const {
    // Tested again because callers holding centred fuzzifiers come here directly. Past this point
    // the reductions may use Motor and Conjuncion without checks.
    if (!salidaValida()) return {};
    return conConclusionVacia(variableSalida(), reduccionCentrada(centradas));
}

float Concresor::pertenenciaAgregada(float y, EntradasCentradas& centradas) const {
    // With no rules in the engine this starting value is the result.
    float mu = Motor->implicacion().defecto();
    for (int j = 0; j < Motor->numeroReglas(); ++j)
        mu = Conjuncion->opera(mu, Motor->pertenenciaComposicion(NumeroVariable, j, y, centradas));
    return mu;
}

float Concresor::pertenenciaAgregada(float y) const {
    // Takes no inputs: the degree is for whatever values the universe's fuzzifiers are centred on
    // at the moment.
    return pertenenciaAgregada(y, fuzzificadoresPropios(Motor->entradas()));
}

Maximos Concresor::maximosEnMalla(EntradasCentradas& centradas) const {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function.
    return brumiax::maximosEnMalla(variableSalida(),
                                   [&](int, float y) { return pertenenciaAgregada(y, centradas); });
}

PrimerMaximo::PrimerMaximo(MaquinaInferencia* m, int n, Norma* c)
    : Concresor(m, n, c, kPrimerMaximo) {}

ValorConcreto PrimerMaximo::reduccionCentrada(EntradasCentradas& centradas) const {
    const Maximos m = maximosEnMalla(centradas);
    // The maxima go along with the abscissa, which alone cannot tell an empty conclusion from one
    // that peaks at that point.
    return maximoVacio(m.primero, m);
}

UltimoMaximo::UltimoMaximo(MaquinaInferencia* m, int n, Norma* c)
    : Concresor(m, n, c, kUltimoMaximo) {}

ValorConcreto UltimoMaximo::reduccionCentrada(EntradasCentradas& centradas) const {
    const Maximos m = maximosEnMalla(centradas);
    return maximoVacio(m.ultimo, m);
}

MediaDeMaximos::MediaDeMaximos(MaquinaInferencia* m, int n, Norma* c)
    : Concresor(m, n, c, kMediaDeMaximos) {}

ValorConcreto MediaDeMaximos::reduccionCentrada(EntradasCentradas& centradas) const {
    const Maximos m = maximosEnMalla(centradas);
    return maximoVacio(mediaDeMaximos(m), m);
}

CentroDeGravedad::CentroDeGravedad(MaquinaInferencia* m, int n, Norma* c)
    : Concresor(m, n, c, kCentroDeGravedad) {}

ValorConcreto CentroDeGravedad::reduccionCentrada(EntradasCentradas& centradas) const {
    // Degrees are computed on request through the callback, so no sample list is kept, unlike in
    // the bisector.
    return centroDeGravedad(variableSalida(),
                            [&](int, float y) { return pertenenciaAgregada(y, centradas); });
}

Altura::Altura(MaquinaInferencia* m, int n, Norma* c) : Concresor(m, n, c, kAltura) {}

// Each firing rule's value, weighted by its degree there: a set's height
// centre, or a linear conclusion's value at the crisp inputs.
void Concresor::sumasAltura(EntradasCentradas& centradas, float& num, float& den) const {
    const Variable& v = variableSalida();
    // The crisp inputs, gathered the first time a linear conclusion asks, so
    // that the other systems' evaluations allocate nothing here.
    std::vector<float> x;
    num = 0.0f;
    den = 0.0f;
    for (int j = 0; j < Motor->numeroReglas(); ++j) {
        // A rule that does not fire adds to neither sum, so den stays 0 when none fires, which is
        // how the callers can recognise an empty conclusion.
        if (!Motor->activarRegla(j, centradas)) continue;
        const Regla& r = Motor->regla(j);
        // A rule may have fewer consequents than the engine has outputs; it then gives no set for
        // this output and is skipped.
        const ConjuntoDifuso* s = NumeroVariable < r.numeroSalidas()
                                      ? v.conjunto(r.consecuente(NumeroVariable))
                                      : nullptr;
        if (!s) continue;
        // The centre of each fuzzifier gives back the crisp input, so `ent` need not be passed
        // down. Once filled, x serves all later rules, as the inputs do not change during the
        // loop.
        if (s->identificador() == kConjuntoLineal && x.empty())
            for (int i = 0; i < centradas.numeroEntradas(); ++i)
                x.push_back(centradas.difusor(i).centro());
        const float c = valorConclusion(*s, x.data(), static_cast<int>(x.size()));
        // The degree is taken at the rule's own value c, not over the grid. Values 2 and 6 with
        // degrees 0.5 and 0.25 give num = 1 + 1.5 = 2.5 and den = 0.75: the height is about 3.33,
        // the weighted sum 2.5.
        const float m = Motor->pertenenciaComposicion(NumeroVariable, j, c, centradas);
        acumularAltura(num, den, m, c);
    }
}

ValorConcreto Altura::reduccionCentrada(EntradasCentradas& centradas) const {
    float num = 0.0f, den = 0.0f;
    sumasAltura(centradas, num, den);
    return cociente(num, den);
}

SumaPonderada::SumaPonderada(MaquinaInferencia* m, int n, Norma* c)
    : Concresor(m, n, c, kSumaPonderada) {}

ValorConcreto SumaPonderada::reduccionCentrada(EntradasCentradas& centradas) const {
    float num = 0.0f, den = 0.0f;
    sumasAltura(centradas, num, den);
    // den is passed although nothing is divided by it: a num of 0 can also come from firing rules
    // whose values are 0 or cancel out.
    return sumaPonderada(num, den);
}

Bisector::Bisector(MaquinaInferencia* m, int n, Norma* c) : Concresor(m, n, c, kBisector) {}

// The whole conclusion is sampled first: the half of its area is known only
// once all of it is.
ValorConcreto Bisector::reduccionCentrada(EntradasCentradas& centradas) const {
    const Variable& v = variableSalida();
    std::vector<float> grados;
    // N intervals have N + 1 points, hence <=: 4 intervals give 5 degrees and 4 cells. The wide
    // counter can step past the largest int, which an int counter could not do without
    // overflowing.
    for (long long j = 0; j <= v.numeroIntervalos(); ++j) {
        const int i = static_cast<int>(j);
        grados.push_back(pertenenciaAgregada(puntoMalla(v, i), centradas));
    }
    // The abscissas are rebuilt from the minimum and the interval, so the degrees must be in grid
    // order from point 0, with none left out.
    return bisectorEnMalla(grados.data(), grados.size(), v.rangoMinimo(), v.intervalo());
}

std::unique_ptr<Concresor> crearConcresor(int id, MaquinaInferencia* motor, int numeroVariable,
                                          Norma* conjuncion) {
    // The name and the constructor come from the same descriptor table, so a new method needs an
    // entry there before it can be created by identifier. Callers must expect nullptr for an
    // identifier without one.
    const DescriptorConcresor* d = descriptorConcresor(id);
    return d ? d->crear(motor, numeroVariable, conjuncion) : nullptr;
}

}  // namespace brumiax
