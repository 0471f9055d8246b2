// The fast path on large complete and sparse rule bases: the rules its index
// finds are exactly those that fire, and its outputs are the reference's to
// the bit under every norm, implication and defuzzifier, with weights.

#include "bits_float.h"
#include "evaluation/evaluacion_preparada.h"
#include "evaluation/evaluador_rapido.h"
#include "sistema_aleatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// The complete kinds start from the engine's own full base, and the trimmed one then loses some
// rules and gains repeated ones. The other two are filled rule by rule with random antecedents, so
// they may repeat a combination.
enum class Base { kCompleta, kCompletaRecortada, kDispersa, kMezclada };

// A complete base takes its size from the first two fields, as conjuntos to the power of entradas:
// 4 inputs of 10 sets make 10,000 rules. The field reglas is ignored there, hence the zeros in the
// table of cases.
struct Caso {
    int entradas, conjuntos;
    Base base;
    int reglas;      // sparse bases only
    int intervalos;  // of each output grid
    int puntos;      // of each input fuzzifier
};

// The text goes only into failure messages; kMezclada is served by the default branch.
const char* nombreBase(Base b) {
    switch (b) {
        case Base::kCompleta: return "complete";
        case Base::kCompletaRecortada: return "complete with gaps";
        case Base::kDispersa: return "sparse";
        default: return "mixed arities";
    }
}

// The order of the members matters. The engine reads the two universes, and the block holds plain
// pointers to the engine and the norm, so the block is declared last and destroyed first. The
// whole is kept behind a unique_ptr so that these addresses stay put.
struct Sistema {
    Universo ent, sal;
    std::unique_ptr<MaquinaInferencia> motor;
    std::unique_ptr<Norma> conj;
    BloqueConcrecion bloque{nullptr};
};

// Inputs of random shapes on [-1, 1], so that neighbours overlap unevenly.
void llenarEntradas(Generador& g, Sistema& s, const Caso& c) {
    // The automatic definition supplies the variables and the right number of sets; the loop then
    // swaps every set for a random shape.
    s.ent.autodefinirUniversoRecto(c.entradas, c.conjuntos);
    for (int i = 0; i < c.entradas; ++i) {
        Variable& v = s.ent.variable(i);
        for (int k = 0; k < c.conjuntos; ++k) {
            // The centres are evenly spaced: 5 sets sit at -1, -0.5, 0, 0.5 and 1. The max keeps a
            // variable with one set from dividing by zero.
            const float centro = -1.0f + 2.0f * k / std::max(1, c.conjuntos - 1);
            const float ancho = g.real(0.05f, 0.6f);
            // Removing and inserting at the same index keeps the other sets at their positions,
            // which the rules use to name them.
            v.eliminarConjuntos(k);
            v.insertarConjuntos(g.conjunto(centro - ancho, centro + ancho), k);
        }
        v.difusorEntrada(g.difusor(c.puntos));
    }
}

// The union, the implication and the defuzzifiers follow from combinacion alone, while shapes,
// rules, hedges, weights and the other two norms are drawn from g. Adding or moving a draw
// therefore changes every system built after it from the same generator.
std::unique_ptr<Sistema> construir(Generador& g, const Caso& c, int combinacion) {
    auto s = std::make_unique<Sistema>();
    llenarEntradas(g, *s, c);
    s->sal.autodefinirUniversoCurvo(2, 5);
    for (int k = 0; k < 2; ++k) {
        Variable& v = s->sal.variable(k);
        v.numeroIntervalos(c.intervalos);
        // The step is stored apart from the interval count, so it has to be recomputed whenever
        // the count changes.
        v.intervalo((v.rangoMaximo() - v.rangoMinimo()) / static_cast<float>(c.intervalos));
    }
    if (c.base == Base::kDispersa || c.base == Base::kMezclada) {
        // An explicit count of 0 starts with an empty base; leaving the count out, as in the other
        // branch, builds one rule for each combination of input sets.
        s->motor = std::make_unique<MaquinaInferencia>(s->ent, s->sal, 0);
        for (int j = 0; j < c.reglas; ++j) {
            // Mixed arities: some rules read fewer inputs than the universe has.
            const int leidas = c.base == Base::kMezclada ? g.entero(0, c.entradas) : c.entradas;
            // In a mixed base leidas can be 0, which gives a rule without antecedents that holds
            // for any input.
            auto r = std::make_unique<Regla>(leidas, 2);
            for (int i = 0; i < leidas; ++i) r->antecedente(i, g.entero(0, c.conjuntos - 1));
            s->motor->adicionarRegla(std::move(r));
        }
    } else {
        s->motor = std::make_unique<MaquinaInferencia>(s->ent, s->sal);
        if (c.base == Base::kCompletaRecortada) {
            // Going backwards means a removal shifts only rules that were already visited. The
            // insertions that follow copy existing rules to random places, which breaks the
            // regular numbering of a complete base.
            for (int j = s->motor->numeroReglas() - 1; j >= 0; --j)
                if (g.entero(0, 3) == 0) s->motor->eliminarRegla(j);
            // A few rules out of order, and one named twice.
            for (int n = 0; n < 5 && s->motor->numeroReglas() > 2; ++n)
                s->motor->insertarRegla(std::make_unique<Regla>(s->motor->regla(
                                            g.entero(0, s->motor->numeroReglas() - 1))),
                                        g.entero(0, s->motor->numeroReglas()));
        }
    }
    for (int j = 0; j < s->motor->numeroReglas(); ++j) {
        Regla& r = s->motor->regla(j);
        // The values 0 to 4 cover the five sets given to each output above.
        for (int k = 0; k < 2; ++k) r.consecuente(k, g.entero(0, 4));
        for (int i = 0; i < r.numeroEntradas(); ++i)
            r.modificador(i, g.entero(0, 8) == 0 ? 2.0f : 1.0f);
        // Classes 0 and 1 keep the full weight, class 2 switches the rule off with weight 0, and
        // class 3 draws a weight in between.
        const int clase = g.entero(0, 3);
        r.peso(clase < 2 ? 1.0f : clase == 2 ? 0.0f : g.real(0.0f, 1.0f));
    }
    // The combination number walks every union, implication and defuzzifier.
    s->motor->implicacion(crearImplicacion(combinacion % kNumeroImplicaciones));
    // The AND and the composition are not tied to the combination number; they are random t-norms.
    s->motor->and (SistemaAleatorio::tNorma(g));
    s->motor->composicion(SistemaAleatorio::tNorma(g));
    const int union_ = combinacion % kNumeroNormas;
    s->conj = crearNorma(union_, SistemaAleatorio::parametro(g, union_));
    // The block was created without an engine and receives it here, along with one defuzzifier per
    // output. The loop below replaces those defuzzifiers.
    s->bloque.autodefinirBloqueConcrecion(s->motor.get(), s->conj.get());
    for (int k = 0; k < 2; ++k) {
        s->bloque.eliminarConcresor(k);
        // The second output runs two methods ahead of the first in the cycle, so one system can
        // exercise two defuzzifiers.
        s->bloque.insertarConcresor(crearConcresor((combinacion + 2 * k) % kNumeroConcresores,
                                                   s->motor.get(), k, s->conj.get()),
                                    k);
    }
    return s;
}

// The rules the index finds against the literal test of every rule.
void compararActivas(Sistema& s, const std::vector<float>& x, const std::string& contexto) {
    MaquinaInferencia& motor = *s.motor;
    // activarRegla judges the rules against the fuzzifiers where they now stand, so the inputs
    // must be moved first. The same moved fuzzifiers are handed to prepararEvaluacion below.
    motor.actualizarEntradas(x.data());
    std::vector<int> literal;
    for (int j = 0; j < motor.numeroReglas(); ++j)
        if (motor.activarRegla(j)) literal.push_back(j);
    const ModeloPreparado modelo(motor);
    std::vector<const Difusor*> difusores;
    for (int i = 0; i < s.ent.numeroVariables(); ++i) difusores.push_back(&s.ent.difusor(i));
    EstadoEvaluacion estado;
    // A failed ASSERT leaves only this helper; the calling test goes on to compare the outputs.
    ASSERT_TRUE(prepararEvaluacion(modelo, motor, difusores.data(), estado)) << contexto;
    // The literal list is in ascending order and without repeats, so the index has to deliver the
    // rules in that order too, not merely the same set of them.
    EXPECT_EQ(estado.activas, literal) << contexto;
}

void compararSalidas(Sistema& s, const std::vector<float>& x, const std::string& contexto) {
    // Both paths run on the same block with only the evaluator switched, so any difference comes
    // from the evaluation and not from the system.
    std::vector<float> referencia(2), rapida(2);
    s.bloque.evaluador(evaluadorReferencia());
    s.bloque.salidaConcreta(x.data(), referencia.data());
    s.bloque.evaluador(evaluadorRapido());
    s.bloque.salidaConcreta(x.data(), rapida.data());
    // Comparing bit patterns is stricter than comparing values: it tells 0 from -0, and it accepts
    // a NaN when both paths produce the same one, which == would reject.
    for (int k = 0; k < 2; ++k)
        ASSERT_EQ(bits(rapida[static_cast<std::size_t>(k)]),
                  bits(referencia[static_cast<std::size_t>(k)]))
            << contexto << " output " << k << ": fast " << rapida[static_cast<std::size_t>(k)]
            << " reference " << referencia[static_cast<std::size_t>(k)];
}

}  // namespace

TEST(EvaluadorRapidoBases, FindsExactlyTheFiringRulesAndMatchesTheReference) {
    const Caso casos[] = {
        {2, 7, Base::kCompleta, 0, 40, 1},
        {3, 5, Base::kCompletaRecortada, 0, 30, 3},
        {4, 5, Base::kCompleta, 0, 20, 1},
        {4, 7, Base::kCompletaRecortada, 0, 10, 1},
        {4, 10, Base::kCompleta, 0, 6, 1},  // 10,000 rules
        {6, 3, Base::kDispersa, 300, 20, 2},
        {5, 9, Base::kDispersa, 10000, 4, 1},  // sparse, 10,000 rules
        {3, 6, Base::kMezclada, 200, 20, 2},
        {1, 4, Base::kDispersa, 12, 50, 4},
    };
    // One generator feeds all the cases, so editing a case also changes the random systems of
    // those after it.
    Generador g(1919u);
    int combinacion = 0;
    for (const Caso& c : casos) {
        // Enough systems per case that every union, implication and
        // defuzzifier meets every base.
        const int sistemas = c.entradas * c.conjuntos >= 35 ? 13 : 26;
        // Only the two bases of 10,000 rules reach the limit, with products 40 and 45, and get 13
        // systems; the others get 26. The combination number is not reset between cases and runs
        // from 0 to 207.
        for (int n = 0; n < sistemas; ++n, ++combinacion) {
            auto s = construir(g, c, combinacion);
            for (int vector = 0; vector < 2; ++vector) {
                std::vector<float> x;
                // The range goes a little past the outermost centres at -1 and 1, so the edges of
                // the universe are tried as well.
                for (int i = 0; i < c.entradas; ++i) x.push_back(g.real(-1.2f, 1.2f));
                const std::string contexto = std::string(nombreBase(c.base)) + " base of " +
                                             std::to_string(s->motor->numeroReglas()) +
                                             " rules, combination " + std::to_string(combinacion) +
                                             " vector " + std::to_string(vector);
                // The active rules are compared first, so a wrong index is reported as such beside
                // any wrong output it causes.
                compararActivas(*s, x, contexto);
                compararSalidas(*s, x, contexto);
            }
        }
    }
}

TEST(EvaluadorRapidoBases, CommonOperatorPairsMatchTheReference) {
    // The maximum union with minimum or product implication and composition
    // groups the rules by consequent set; hedges, weights of 0 and duplicate
    // rules are where grouping could go wrong.
    Generador g(2727u);
    const int implicaciones[] = {kImplicacionMinimo, kImplicacionProducto};
    const int composiciones[] = {kMinimo, kProducto};
    for (int imp : implicaciones)
        for (int comp : composiciones)
            for (int metodo = 0; metodo < kNumeroConcresores; ++metodo)
                for (int repeticion = 0; repeticion < 60; ++repeticion) {
                    SistemaAleatorio s(g, true);
                    s.motor->implicacion(crearImplicacion(imp));
                    s.motor->composicion(crearNorma(comp));
                    // Assigning the norm destroys the one the block was using, so the block is
                    // pointed at the new one at once and the defuzzifiers are rebuilt with it
                    // before anything is evaluated.
                    s.conj = crearNorma(kMaximo);
                    s.bloque.conjuncion(s.conj.get());
                    for (int k = 0; k < s.sal.numeroVariables(); ++k) {
                        s.bloque.eliminarConcresor(k);
                        s.bloque.insertarConcresor(
                            crearConcresor(metodo, s.motor.get(), k, s.conj.get()), k);
                    }
                    // Rules named twice, with other weights.
                    for (int j = s.motor->numeroReglas() - 1; j >= 0; j -= 2) {
                        // The copy keeps the antecedents and consequents but gets its own weight,
                        // so two rules with the same conclusion compete with different strengths.
                        // The list grows while j falls, so j stays a valid index.
                        auto copia = std::make_unique<Regla>(s.motor->regla(j));
                        copia->peso(g.real(0.0f, 1.0f));
                        s.motor->insertarRegla(std::move(copia),
                                               g.entero(0, s.motor->numeroReglas()));
                    }
                    for (int vector = 0; vector < 3; ++vector) {
                        // The first vector aims at the peaks of the sets named by rule 0, to make
                        // a firing rule likely. The other two are random and may fall up to 0.5
                        // outside the range.
                        std::vector<float> x;
                        for (int i = 0; i < s.ent.numeroVariables(); ++i)
                            x.push_back(vector == 0 ? s.motor->conjuntoEntrada(0, i)->centroAltura()
                                                    : g.real(s.ent.rangoMinimoVariable(i) - 0.5f,
                                                             s.ent.rangoMaximoVariable(i) + 0.5f));
                        // rapida is copied from referencia just to get the same size; both are
                        // overwritten before they are compared.
                        std::vector<float> referencia(
                            static_cast<std::size_t>(s.sal.numeroVariables())),
                            rapida(referencia);
                        s.bloque.evaluador(evaluadorReferencia());
                        s.bloque.salidaConcreta(x.data(), referencia.data());
                        s.bloque.evaluador(evaluadorRapido());
                        s.bloque.salidaConcreta(x.data(), rapida.data());
                        for (std::size_t k = 0; k < rapida.size(); ++k)
                            ASSERT_EQ(bits(rapida[k]), bits(referencia[k]))
                                << "implication " << imp << " composition " << comp << " method "
                                << metodo << " repetition " << repeticion << " vector " << vector
                                << " output " << k;
                    }
                }
}
