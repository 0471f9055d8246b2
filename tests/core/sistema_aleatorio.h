/*
 * Draws complete random fuzzy systems from one seeded random stream. Generador holds the stream
 * and turns it into sets, fuzzifiers and variables; the SistemaAleatorio constructor uses these to
 * fill both universes, then builds the engine on them, its rules and norms, and the defuzzifiers.
 * Each draw moves the shared stream on, so adding, dropping or reordering one changes what a seed
 * yields from there on. Optional features therefore draw nothing while they are off. The flags
 * formasNuevas and expresiones are read during construction and have to be set before it.
 */
#pragma once
// Random fuzzy systems for property and differential tests: every shape and
// fuzzifier, every norm and implication, hedges 0 to 3, up to three inputs.

#include "defuzzification/bloque_concrecion.h"
#include "membership/conjuntos_parametricos.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace brumiax::prueba {

class Generador {
public:
    // The standard fixes the mt19937 sequence for a seed but not how the distributions map it to
    // numbers, so another standard library may give other systems for the same seed.
    explicit Generador(unsigned semilla) : rng_(semilla) {}

    // Both ends are included and a must not exceed b, so a call with "count - 1" needs a count of
    // at least 1.
    int entero(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    float real(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

    // Ordered key points inside [r0, r1].
    std::vector<float> puntosOrdenados(float r0, float r1, int n) {
        std::vector<float> p(static_cast<std::size_t>(n));
        for (auto& v : p) v = real(r0, r1);
        std::sort(p.begin(), p.end());
        return p;
    }

    // Half of the sets take a shape defined by parameters when set; drawn
    // first, so that without it the draws stay what they were.
    bool formasNuevas = false;
    // Rules that negate conditions or hold their conditions as an expression.
    bool expresiones = false;

    std::unique_ptr<ConjuntoDifuso> conjuntoParametrico(float r0, float r1) {
        const int id = entero(kConjuntoGaussiano, kConjuntoListaPuntos);
        const float w = r1 - r0;
        // Widths and slopes scale with the range, so shapes look alike on narrow and wide
        // universes: for w = 10, widths run from 0.5 to 5 and slopes from 0.05 to 2 in size, with
        // either sign.
        auto ancho = [&] { return real(0.05f, 0.5f) * w; };
        auto pendiente = [&] { return (entero(0, 1) ? 1.0f : -1.0f) * real(0.5f, 20.0f) / w; };
        auto centro = [&] { return real(r0, r1); };
        std::vector<float> p;
        switch (id) {
            case kConjuntoGaussiano: p = {ancho(), centro()}; break;
            case kConjuntoCampanaGeneralizada: p = {ancho(), real(0.5f, 4.0f), centro()}; break;
            case kConjuntoSigmoide: p = {pendiente(), centro()}; break;
            case kConjuntoDiferenciaSigmoides:
            case kConjuntoProductoSigmoides: {
                const auto c = puntosOrdenados(r0, r1, 2);
                p = {pendiente(), c[0], pendiente(), c[1]};
                break;
            }
            case kConjuntoGaussianoDoble: {
                const auto c = puntosOrdenados(r0, r1, 2);
                // The second centre is the larger point and the first is either one, so the
                // centres are never reversed and coincide about half the time.
                p = {ancho(), c[entero(0, 1)], ancho(), c[1]};
                break;
            }
            case kConjuntoCoseno:
            case kConjuntoPico: p = {centro(), ancho()}; break;
            case kConjuntoConcavo:
            case kConjuntoRectangulo: p = {centro(), centro()}; break;
            default: {
                // Ids without a case of their own become a list of 1 to 6 points, stored as x,
                // degree pairs with x ascending. About one degree in three is exactly 0.
                const int n = entero(1, 6);
                const auto x = puntosOrdenados(r0, r1, n);
                for (int k = 0; k < n; ++k)
                    p.insert(p.end(), {x[static_cast<std::size_t>(k)],
                                       entero(0, 2) ? real(0.0f, 1.0f) : 0.0f});
            }
        }
        // Only the rectangle needs its two ends in order; the concave shape shares the draw above
        // but keeps either order.
        if (id == kConjuntoRectangulo) std::sort(p.begin(), p.end());
        return crearConjuntoParametrico(id, "p", p);
    }

    std::unique_ptr<ConjuntoDifuso> conjunto(float r0, float r1) {
        if (formasNuevas && entero(0, 1) == 1) return conjuntoParametrico(r0, r1);
        const int id = entero(0, kNumeroFormasConjunto - 1);
        // The temporary vector lives until the end of the full expression, so the pointer stays
        // valid while crearConjunto runs.
        return crearConjunto(id, "s", puntosOrdenados(r0, r1, numeroValoresConjunto(id)).data());
    }

    std::unique_ptr<Difusor> difusor(int puntos) {
        const int id = kIdentificadoresDifusor[entero(0, 4)];
        std::vector<float> a = {0.0f};
        // Four offsets are drawn for each kind of fuzzifier, even one that uses none, so the kind
        // does not change how many draws are spent here. Being sorted, off[1] <= off[3] holds
        // below.
        const auto off = puntosOrdenados(0.0f, 0.3f, 4);
        if (id == kConjuntoSinglenton) a.push_back(real(0.001f, 0.2f));
        if (id == kConjuntoTriangulo || id == kConjuntoCampana) a.insert(a.end(), {off[1], off[3]});
        if (id == kConjuntoPi || id == kConjuntoPiCampana)
            a.insert(a.end(), {off[3], off[0], off[1], off[2]});
        auto d = crearDifusor(id, a.data());
        d->numeroPuntos(puntos);
        d->recalcularIntervalo();
        return d;
    }

    std::unique_ptr<Variable> variable(int puntosDifusor) {
        auto v = std::make_unique<Variable>();
        const float r0 = real(-10.0f, 5.0f);
        const float r1 = r0 + real(0.5f, 10.0f);
        v->rangoMinimo(r0);
        v->rangoMaximo(r1);
        v->numeroIntervalos(entero(4, 16));
        // The step is set by hand to match the range and the interval count: a range of 8 with 16
        // intervals gives 0.5. Changing either one alone would leave the grid ending off the
        // maximum.
        v->intervalo((r1 - r0) / v->numeroIntervalos());
        // At least one set per variable, because the rules pick a set index between 0 and count -
        // 1.
        const int n = entero(1, 4);
        for (int i = 0; i < n; ++i) v->adicionarConjuntos(conjunto(r0, r1));
        v->difusorEntrada(difusor(puntosDifusor));
        return v;
    }

private:
    std::mt19937 rng_;
};

// Owns all the parts of one system. Members are destroyed in reverse order, so the block goes
// before the norm and the engine whose raw pointers it was given, and the engine before the
// universes it was built on; keep this declaration order.
struct SistemaAleatorio {
    Universo ent, sal;
    std::unique_ptr<MaquinaInferencia> motor;
    std::unique_ptr<Norma> conj;
    BloqueConcrecion bloque{nullptr};

    // `pesos`: after everything else is drawn, each rule gets weight 1, 0 or
    // a random one, so the rest of the system is the one drawn without them;
    // `disyunciones` likewise makes some rules OR rules under a random s-norm.
    explicit SistemaAleatorio(Generador& g, bool pesos = false, bool disyunciones = false) {
        const int entradas = g.entero(1, 3);
        int casos = 1;
        for (int i = 0; i < entradas; ++i) {
            // Keeps the product of the fuzzifier points at 27 or less, which bounds the point
            // combinations over the inputs. Draws of 5, 5 and 5 become 5, 5 and 1, since 27 / 25
            // is 1.
            const int puntos = std::min(g.entero(1, 5), std::max(1, 27 / casos));
            casos *= puntos;
            ent.adicionarVariable(g.variable(puntos));
        }
        const int salidas = g.entero(1, 2);
        for (int k = 0; k < salidas; ++k) sal.adicionarVariable(g.variable(1));
        motor = std::make_unique<MaquinaInferencia>(ent, sal, g.entero(1, 8));
        for (int j = 0; j < motor->numeroReglas(); ++j) {
            for (int i = 0; i < entradas; ++i) {
                motor->numConjuntoEntrada(j, i, g.entero(0, ent.numeroConjuntosEnVariable(i) - 1));
                // Hedges go from 0 to 3 in steps of 0.5; 0 removes the input from the rule.
                motor->modificador(j, i, g.entero(0, 6) * 0.5f);
            }
            for (int k = 0; k < salidas; ++k)
                motor->numConjuntoSalida(j, k, g.entero(0, sal.numeroConjuntosEnVariable(k) - 1));
        }
        motor->implicacion(crearImplicacion(g.entero(0, kNumeroImplicaciones - 1)));
        motor->composicion(tNorma(g));
        motor->and (tNorma(g));
        // Unlike the composition and the AND, this norm is not filtered by esT_Norma, so it can be
        // of either kind.
        const int idConj = g.entero(0, kNumeroNormas - 1);
        conj = crearNorma(idConj, parametro(g, idConj));
        bloque.autodefinirBloqueConcrecion(motor.get(), conj.get());
        for (int k = 0; k < salidas; ++k) {
            // Replaces the default defuzzifier of output k. Removing first and inserting at the
            // same index keeps position k tied to output k.
            bloque.eliminarConcresor(k);
            bloque.insertarConcresor(
                crearConcresor(g.entero(0, kNumeroConcresores - 1), motor.get(), k, conj.get()), k);
        }
        if (pesos) {
            for (int j = 0; j < motor->numeroReglas(); ++j) {
                // About a quarter of the rules get weight 1, a quarter weight 0, and the rest a
                // random one.
                const int clase = g.entero(0, 3);
                motor->peso(j, clase == 0 ? 1.0f : clase == 1 ? 0.0f : g.real(0.0f, 1.0f));
            }
        }
        // Leaving here also skips the negations and expressions below, so g.expresiones has no
        // effect unless disyunciones is set.
        if (!disyunciones) return;
        for (int j = 0; j < motor->numeroReglas(); ++j) motor->disyuntiva(j, g.entero(0, 1) == 1);
        int id;
        // Redraws until the id is not a t-norm; the number of draws varies with the seed.
        do id = g.entero(0, kNumeroNormas - 1);
        while (esT_Norma(id));
        motor->disyuncion(crearNorma(id, parametro(g, id)));
        if (!g.expresiones) return;
        for (int j = 0; j < motor->numeroReglas(); ++j) {
            // Class 0 leaves the rule as it is, class 1 negates each condition with even odds, and
            // class 2 gives it an expression tree.
            const int clase = g.entero(0, 2);
            if (clase == 1)
                for (int i = 0; i < ent.numeroVariables(); ++i)
                    motor->negada(j, i, g.entero(0, 1) == 1);
            if (clase == 2)
                motor->regla(j).expresion(std::make_shared<NodoExpresion>(expresion(g, 0)));
        }
    }

    // AND, OR and NOT over conditions of random inputs, sets and hedges.
    NodoExpresion expresion(Generador& g, int nivel) const {
        // From level 3 on only a condition is possible, with no draw for the class, which ends the
        // recursion: at most three operators lie above any condition. The root itself may be a
        // lone condition.
        const int clase = nivel >= 3 ? 0 : g.entero(0, 3);
        if (clase == 0) {
            const int i = g.entero(0, ent.numeroVariables() - 1);
            // No hedge of 0 here, so no condition of an expression is a removed one.
            const float hedges[] = {1.0f, 2.0f, 0.5f, 3.0f};
            return NodoExpresion::condicion(i, g.entero(0, ent.variable(i).numeroConjuntos() - 1),
                                            hedges[g.entero(0, 3)]);
        }
        if (clase == 3) return NodoExpresion::negacion(expresion(g, nivel + 1));
        std::vector<NodoExpresion> partes;
        for (int k = g.entero(2, 3); k > 0; --k) partes.push_back(expresion(g, nivel + 1));
        return NodoExpresion::union_(clase == 1 ? NodoExpresion::Y : NodoExpresion::O,
                                     std::move(partes));
    }

    static float parametro(Generador& g, int id) {
        // Each family gets its own parameter interval, and one value is drawn even for norms that
        // may not use it.
        if (id == kFamiliaFp) return g.real(1.5f, 5.0f);
        if (id == kFamiliaAp) return g.real(0.1f, 1.0f);
        return g.real(0.2f, 4.0f);
    }
    static std::unique_ptr<Norma> tNorma(Generador& g) {
        int id;
        do id = g.entero(0, kNumeroNormas - 1);
        while (!esT_Norma(id));
        return crearNorma(id, parametro(g, id));
    }
};

}  // namespace brumiax::prueba
