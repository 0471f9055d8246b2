/*
 * Carries out edits on fuzzy sets, fuzzifiers, variables and defuzzifiers, and keeps what refers
 * to them by index in step. The builders turn a selector entry into an identifier, look up its
 * descriptor and let that build the object, giving nullptr when there is no descriptor. Rules name
 * sets by index, so inserting or removing a set goes with a renumbering pass over the engine.
 * Linear conclusions hold their coefficients by input position with the constant last, so changes
 * to the inputs go through cambiarCoeficientes. The only data kept here are two constant tables.
 */
#include "document/edicion_variables.h"

#include "defuzzification/descriptor_concresor.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/descriptor_difusor.h"
#include "membership/descriptor_forma.h"

#include <algorithm>
#include <cmath>

namespace brumiax {

namespace {

// The position in the table is the selector entry: entry 6 is kConjuntoS and entry 7
// kConjuntoPiCampana. Both directions of the lookup read this table, so a reordering changes them
// together.
const int kIdentificadoresTipo[kNumeroEntradasTipoConjunto] = {
    kConjuntoL,
    kConjuntoTriangulo,
    kConjuntoPi,
    kConjuntoGamma,
    kConjuntoZ,
    kConjuntoCampana,
    kConjuntoS,
    kConjuntoPiCampana,
    kConjuntoSinglenton,
    kConjuntoGaussiano,
    kConjuntoCampanaGeneralizada,
    kConjuntoSigmoide,
    kConjuntoDiferenciaSigmoides,
    kConjuntoProductoSigmoides,
    kConjuntoGaussianoDoble,
    kConjuntoCoseno,
    kConjuntoConcavo,
    kConjuntoPico,
    kConjuntoRectangulo,
    kConjuntoListaPuntos,
    kConjuntoLineal,
};

// These entries are numbered apart from the type selector: the singleton is 0 here and 8 there, so
// an entry of one list must not go to the other's lookup.
const int kIdentificadoresDifusorLista[kNumeroEntradasDifusor] = {
    kConjuntoSinglenton, kConjuntoTriangulo, kConjuntoCampana, kConjuntoPi, kConjuntoPiCampana,
};

float f(double valor) { return static_cast<float>(valor); }

// The result only tells whether `var` exists on that side. It points at the caller's `copia`, not
// into the rule, so a write through it would not change the rule; asignar does that. For a `var`
// out of range `copia` keeps its value.
int* referencia(Regla& regla, LadoRegla lado, int var, int& copia) {
    const int n = lado == LadoRegla::Antecedente ? regla.numeroEntradas() : regla.numeroSalidas();
    if (var < 0 || var >= n) return nullptr;
    copia = lado == LadoRegla::Antecedente ? regla.antecedente(var) : regla.consecuente(var);
    return &copia;
}

// Does no range check of its own; the renumbering functions call it after referencia has accepted
// `var`.
void asignar(Regla& regla, LadoRegla lado, int var, int valor) {
    if (lado == LadoRegla::Antecedente)
        regla.antecedente(var, valor);
    else
        regla.consecuente(var, valor);
}

// A set's frame is its [minimo, maximo] unless its support is unbounded.
void ajustarEntre(ConjuntoDifuso& s, double m0, double M0, double m1, double M1) {
    // Needs M0 != m0, which mapearVariable makes sure of. From [0, 10] to [100, 200] the scale is
    // 10, and a set on [2, 4] lands on [120, 140].
    const double escala = (M1 - m1) / (M0 - m0);
    s.ajustar(f(m1 + (s.marcoMinimo() - m0) * escala), f(m1 + (s.marcoMaximo() - m0) * escala));
}

// A shape defined by parameters that covers [a, d] about as the old set did;
// a set of no width is given a twentieth of the range.
std::unique_ptr<ConjuntoDifuso> conjuntoParametricoEn(const DescriptorForma& forma,
                                                      const std::string& nombre, float a0, float d0,
                                                      float m, float M) {
    double a = a0, d = d0;
    // The widths below must be above 0 because the slope divides by w. On a range [0, 100] a set
    // of no width at 40 becomes [37.5, 42.5]; the floor of 1e-3 serves a range that has no width
    // either.
    if (!(d > a)) {
        const double ancho = std::max((static_cast<double>(M) - m) / 20, 1e-3);
        a -= ancho / 2;
        d += ancho / 2;
    }
    // With a = 0 and d = 9 the centre is 4.5, the thirds fall at 3 and 6, and the slope is 2 *
    // 4.595 / 3, about 3.06.
    const double w = d - a, centro = (a + d) / 2;
    const double tercio = a + w / 3, dosTercios = a + 2 * w / 3;
    // Slopes whose sigmoids cross from 0.01 to 0.99 over a third of the width.
    const double pendiente = 2 * std::log(99.0) / (w / 3);
    const std::vector<double> p = forma.formulas->enSoporte(
        RepartoParametrico{a, d, w, centro, tercio, dosTercios, pendiente});
    return crearConjuntoParametrico(forma.identificador, nombre,
                                    std::vector<float>(p.begin(), p.end()));
}

// Applies `cambio` to the coefficients (all parameters but the constant) of
// every linear conclusion of the outputs.
template <typename Cambio>
void cambiarCoeficientes(Universo& salidas, Cambio cambio) {
    for (int i = 0; i < salidas.numeroVariables(); ++i) {
        Variable& v = salidas.variable(i);
        for (int c = 0; c < v.numeroConjuntos(); ++c) {
            ConjuntoDifuso& s = *v.conjunto(c);
            // Other shapes are passed over, since their last parameter is not a constant to set
            // apart.
            if (s.identificador() != kConjuntoLineal) continue;
            std::vector<float> p = s.parametros();
            if (p.empty()) continue;
            // The constant is taken off so that index i in `cambio` is input i, and goes back last
            // afterwards. `p` is a copy: when `cambio` returns false the set is left as it was.
            const float constante = p.back();
            p.pop_back();
            if (!cambio(p)) continue;
            p.push_back(constante);
            nuevosParametros(s, s.nombre(), p);
        }
    }
}

}  // namespace

int identificadorDeEntradaTipo(int entrada) {
    if (entrada < 0 || entrada >= kNumeroEntradasTipoConjunto) return -1;
    return kIdentificadoresTipo[entrada];
}

int entradaTipoDeIdentificador(int identificador) {
    for (int i = 0; i < kNumeroEntradasTipoConjunto; ++i)
        if (kIdentificadoresTipo[i] == identificador) return i;
    return -1;
}

int identificadorDeEntradaDifusor(int entrada) {
    if (entrada < 0 || entrada >= kNumeroEntradasDifusor) return -1;
    return kIdentificadoresDifusorLista[entrada];
}

// Shapes the fuzzifier selector does not offer, such as kConjuntoGamma, give -1.
int entradaDifusorDeIdentificador(int identificador) {
    for (int i = 0; i < kNumeroEntradasDifusor; ++i)
        if (kIdentificadoresDifusorLista[i] == identificador) return i;
    return -1;
}

std::unique_ptr<ConjuntoDifuso> conjuntoDesdeSoporte(int entrada, const std::string& nombre,
                                                     const ConjuntoDifuso& viejo, float m,
                                                     float M) {
    // The frame is the support for the classic shapes. A shape defined by
    // parameters reaches 0.0001 far out (a Gaussian at 4.3 sigmas): only the
    // part of its frame within the range counts, when there is one.
    float a0 = viejo.marcoMinimo(), d0 = viejo.marcoMaximo();
    // A Gaussian framed on [-5, 12] in the range [0, 10] is cut to [0, 10]. One framed on [12, 15]
    // does not meet that range and keeps its whole frame, as cutting would turn its ends round.
    if (esConjuntoParametrico(viejo.identificador()) && std::max(a0, m) < std::min(d0, M)) {
        a0 = std::max(a0, m);
        d0 = std::min(d0, M);
    }
    const double a = a0, d = d0;
    const float centro = f((a + d) / 2);
    const float tercio = f(a + (d - a) / 3);
    const float dosTercios = f(a + 2 * (d - a) / 3);
    const DescriptorForma* forma = descriptorForma(identificadorDeEntradaTipo(entrada));
    if (!forma) return nullptr;
    // Shapes with formulas go through the parametric route, which widens an empty support; the
    // others receive the support as it is.
    if (forma->formulas) return conjuntoParametricoEn(*forma, nombre, a0, d0, m, M);
    return forma->desdeSoporte(nombre, RepartoSoporte{m, M, a0, d0, centro, tercio, dosTercios});
}

std::unique_ptr<Difusor> difusorPorDefecto(int entrada, float m, float M) {
    const DescriptorDifusor* forma = descriptorDifusor(identificadorDeEntradaDifusor(entrada));
    if (!forma) return nullptr;
    // Default widths are in hundredths of the range: on [0, 200] `u` is 2, so a width of 40
    // becomes 80. The centre goes first and the widths follow in descriptor order, because `crear`
    // gets a bare pointer and relies on that layout.
    const double u = (static_cast<double>(M) - m) * 0.01;
    std::vector<float> argumentos = {f((static_cast<double>(m) + M) / 2)};
    for (double ancho : forma->anchosPorDefecto) argumentos.push_back(f(ancho * u));
    std::unique_ptr<Difusor> d = forma->crear(argumentos.data());
    // The point count is set first so that recalcularIntervalo runs with the new one.
    d->numeroPuntos(forma->puntosPorDefecto);
    d->recalcularIntervalo();
    return d;
}

std::unique_ptr<ConjuntoDifuso> conclusionLinealNueva(const std::string& nombre, int numeroEntradas,
                                                      float m, float M) {
    // Two inputs on [0, 10] give {0, 0, 5}. A negative count is taken as 0 before the cast, which
    // would otherwise make it a huge size, and leaves just the constant.
    std::vector<float> p(static_cast<std::size_t>(std::max(numeroEntradas, 0)), 0.0f);
    p.push_back(f((static_cast<double>(m) + M) / 2));
    return crearConjuntoParametrico(kConjuntoLineal, nombre, p);
}

bool tieneConclusionesLineales(const Variable& salida) {
    for (int c = 0; c < salida.numeroConjuntos(); ++c)
        if (salida.conjunto(c)->identificador() == kConjuntoLineal) return true;
    return false;
}

// An identifier without a descriptor gives false.
bool concresorAdmiteLineales(int identificador) {
    const DescriptorConcresor* d = descriptorConcresor(identificador);
    return d && d->combinaLineales;
}

void moverPuntoClave(ConjuntoDifuso& conjunto, int indice, float valor) {
    if (const DescriptorForma* forma = descriptorForma(conjunto.identificador()))
        forma->moverPunto(conjunto, indice, valor);
}

void mapearVariable(Variable& variable, float m0, float M0, float m1, float M1, bool conDifusor) {
    if (m1 == m0 && M1 == M0) return;
    // A zero old width would be a division by zero in both scales below, so it takes the
    // stretching branch for the sets and the fuzzifier alike.
    const bool sinAncho = M0 == m0;
    for (int i = 0; i < variable.numeroConjuntos(); ++i) {
        ConjuntoDifuso& s = *variable.conjunto(i);
        if (sinAncho)
            s.ajustar(m1, M1);
        else
            ajustarEntre(s, m0, M0, m1, M1);
    }
    if (!conDifusor) return;
    Difusor& d = variable.difusorEntrada();
    if (sinAncho) {
        d.ajustar(m1, M1);
        return;
    }
    // Same mapping as ajustarEntre: from [0, 10] to [0, 50] a fuzzifier on [4, 5] moves to [20,
    // 25].
    const double escala = (static_cast<double>(M1) - m1) / (static_cast<double>(M0) - m0);
    d.ajustar(f(m1 + (d.minimo() - static_cast<double>(m0)) * escala),
              f(m1 + (d.maximo() - static_cast<double>(m0)) * escala));
}

std::unique_ptr<Variable> variableNueva(const std::string& nombre, float minimo, float maximo,
                                        int intervalos) {
    auto v = std::make_unique<Variable>(3);
    v->nombreVariable(nombre);
    // The range has to be in place before autodefinirConjuntosRectos, which spreads the three sets
    // over it.
    v->rangoMinimo(minimo);
    v->rangoMaximo(maximo);
    v->autodefinirConjuntosRectos(3);
    auto difusor = std::make_unique<DifusorSinglenton>(0.0f, 0.01f);
    difusor->numeroPuntos(1);
    difusor->recalcularIntervalo();
    v->difusorEntrada(std::move(difusor));
    // Keeps the division below from meeting 0: on [0, 10] a count of 0 gives one interval of 10,
    // and 100 gives steps of 0.1.
    intervalos = std::max(intervalos, 1);
    v->numeroIntervalos(intervalos);
    v->intervalo(f((static_cast<double>(maximo) - minimo) / intervalos));
    return v;
}

void renumerarTrasInsertar(MaquinaInferencia& motor, LadoRegla lado, int var, int k) {
    for (int i = 0; i < motor.numeroReglas(); ++i) {
        int valor = 0;
        // With k = 1, references 0 and 1 stay and 2 becomes 3; left at 2, the rule would name the
        // inserted set.
        if (referencia(motor.regla(i), lado, var, valor) && valor > k)
            asignar(motor.regla(i), lado, var, valor + 1);
    }
}

bool renumerarAntesDeEliminar(MaquinaInferencia& motor, LadoRegla lado, int var, int k) {
    int i = 0;
    while (i < motor.numeroReglas()) {
        int valor = 0;
        const bool usa = referencia(motor.regla(i), lado, var, valor) != nullptr;
        if (usa && valor == k) {
            motor.eliminarRegla(i);
            // `i` stays put because the next rule has moved into this index; advancing would skip
            // it.
            continue;
        }
        // With k = 1, a reference to 2 becomes 1, the index that set will have once set 1 is gone.
        if (usa && valor > k) asignar(motor.regla(i), lado, var, valor - 1);
        ++i;
    }
    return motor.numeroReglas() == 0;
}

void insertarVariableEntrada(Universo& entradas, Universo& salidas,
                             std::unique_ptr<Variable> variable, int posicion) {
    if (!variable) return;
    // A position past either end is brought to the nearest one, and the count itself appends. The
    // lambda below captures the clamped value, so coefficients and variable go to the same place.
    posicion = std::clamp(posicion, 0, entradas.numeroVariables());
    entradas.insertarVariable(std::move(variable), posicion);
    // A conclusion with fewer coefficients than inputs already reads the
    // missing ones as 0; only those that reach this place need a new one.
    cambiarCoeficientes(salidas, [posicion](std::vector<float>& c) {
        // {2, 3} becomes {2, 0, 3} at position 1 and {2, 3, 0} at position 2; at position 3 it is
        // left alone.
        if (static_cast<std::size_t>(posicion) > c.size()) return false;
        c.insert(c.begin() + posicion, 0.0f);
        return true;
    });
}

void eliminarVariableEntrada(Universo& entradas, Universo& salidas, int posicion) {
    if (posicion < 0 || posicion >= entradas.numeroVariables()) return;
    entradas.eliminarVariable(posicion);
    cambiarCoeficientes(salidas, [posicion](std::vector<float>& c) {
        // Unlike insertion, a position equal to the size is refused too, as there is no
        // coefficient there to erase.
        if (static_cast<std::size_t>(posicion) >= c.size()) return false;
        c.erase(c.begin() + posicion);
        return true;
    });
}

void ajustarCoeficientes(Universo& salidas, int numeroEntradas) {
    const std::size_t n = static_cast<std::size_t>(std::max(numeroEntradas, 0));
    cambiarCoeficientes(salidas, [n](std::vector<float>& c) {
        // The constant is not counted in `n`. With n = 3, {2, 5} becomes {2, 5, 0}; with n = 1 it
        // becomes {2}.
        if (c.size() == n) return false;
        c.resize(n, 0.0f);
        return true;
    });
}

void eliminarVariableSalida(Universo& salidas, BloqueConcrecion& bloque, int posicion) {
    salidas.eliminarVariable(posicion);
    bloque.eliminarConcresor(posicion);
    // Each defuzzifier stores the index of its output. When output 1 of three goes, the one that
    // held 2 must now hold 1.
    for (int i = 0; i < bloque.numeroConcresores(); ++i) bloque.concresor(i).numeroVariable(i);
}

void insertarConcresorNuevo(BloqueConcrecion& bloque, int posicion, Norma* conjuncion) {
    // The engine comes from the first defuzzifier when there is one, and from the block when it is
    // empty.
    MaquinaInferencia* motor =
        bloque.numeroConcresores() > 0 ? bloque.concresor(0).motor() : bloque.motor();
    bloque.insertarConcresor(crearConcresor(kCentroDeGravedad, motor, posicion, conjuncion),
                             posicion);
}

void reemplazarConcresor(BloqueConcrecion& bloque, int posicion, int identificador,
                         Norma* conjuncion) {
    if (posicion < 0 || posicion > bloque.numeroConcresores()) return;
    // Read before the old defuzzifier is removed, as it is the source of the engine.
    MaquinaInferencia* motor =
        posicion < bloque.numeroConcresores() ? bloque.concresor(posicion).motor() : bloque.motor();
    auto nuevo = crearConcresor(identificador, motor, posicion, conjuncion);
    // Creating the new one before removing the old means that a failed creation leaves the block
    // unchanged.
    if (!nuevo) return;
    bloque.eliminarConcresor(posicion);
    bloque.insertarConcresor(std::move(nuevo), posicion);
}

}  // namespace brumiax
