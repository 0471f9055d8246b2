// The fast evaluation path against the literal reference, bit for bit.

#include "bits_float.h"
#include "evaluation/evaluador_rapido.h"
#include "evaluation/modelo_preparado.h"
#include "membership/conjuntos_parametricos.h"
#include "sistema_aleatorio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// With apuntar the vector sits at the peaks of the sets that rule 0 names, so that a rule is
// likely to fire. Otherwise each value is random and may lie up to 1 outside its variable's range,
// where possibly no rule fires.
std::vector<float> entradaAleatoria(Generador& g, SistemaAleatorio& s, bool apuntar) {
    std::vector<float> x;
    for (int i = 0; i < s.ent.numeroVariables(); ++i)
        x.push_back(apuntar ? s.motor->conjuntoEntrada(0, i)->centroAltura()
                            : g.real(s.ent.rangoMinimoVariable(i) - 1.0f,
                                     s.ent.rangoMaximoVariable(i) + 1.0f));
    return x;
}

// Every output through both paths, as whole vectors and one at a time.
void compararCaminos(BloqueConcrecion& bloque, const std::vector<float>& x,
                     const std::string& contexto) {
    const int n = bloque.numeroConcresores();
    // The block is left with the fast evaluator selected when this returns. Tests that call
    // salidaConcreta afterwards rely on that to go through the fast path.
    std::vector<float> referencia(static_cast<std::size_t>(n)), rapida(referencia);
    bloque.evaluador(evaluadorReferencia());
    bloque.salidaConcreta(x.data(), referencia.data());
    bloque.evaluador(evaluadorRapido());
    bloque.salidaConcreta(x.data(), rapida.data());
    for (int k = 0; k < n; ++k) {
        ASSERT_EQ(bits(rapida[k]), bits(referencia[k]))
            << contexto << " output " << k << " method " << bloque.concresor(k).identificador()
            << ": fast " << rapida[k] << " reference " << referencia[k];
        // The call for a single output still uses the fast evaluator, and it must agree with the
        // whole vector computed by the reference.
        ASSERT_EQ(bits(bloque.salidaConcreta(k, x.data())), bits(referencia[k])) << contexto;
    }
}

void compararCaminos(SistemaAleatorio& s, const std::vector<float>& x,
                     const std::string& contexto) {
    compararCaminos(s.bloque, x, contexto);
}

}  // namespace

TEST(EvaluadorRapido, BitIdenticalToTheReferenceOnRandomSystems) {
    Generador g(424242u);
    for (int sistema = 0; sistema < 3000; ++sistema) {
        SistemaAleatorio s(g);
        // Even vectors are aimed at rule 0 and odd ones are random, so each system is tried twice
        // in either way.
        for (int vector = 0; vector < 4; ++vector)
            compararCaminos(
                s, entradaAleatoria(g, s, vector % 2 == 0),
                "system " + std::to_string(sistema) + " vector " + std::to_string(vector));
    }
}

TEST(EvaluadorRapido, BitIdenticalToTheReferenceWithRuleWeights) {
    Generador g(1818u);
    int pesados = 0;
    for (int sistema = 0; sistema < 1500; ++sistema) {
        SistemaAleatorio s(g, true);
        // Asking for weights does not guarantee a system that has them, so the engine is asked and
        // the count is checked at the end.
        pesados += s.motor->conPesos();
        for (int vector = 0; vector < 4; ++vector)
            compararCaminos(
                s, entradaAleatoria(g, s, vector % 2 == 0),
                "system " + std::to_string(sistema) + " vector " + std::to_string(vector));
    }
    // Without this bound the test could pass on systems that hardly ever carry a weight.
    EXPECT_GT(pesados, 1000);
}

TEST(EvaluadorRapido, BitIdenticalToTheReferenceWithNewShapesWeightsAndOrRules) {
    Generador g(1819u);
    // The switch is set on the generator before any system is drawn, because the shapes are chosen
    // while a system is being built.
    g.formasNuevas = true;
    int disyuntivas = 0, parametricos = 0;
    for (int sistema = 0; sistema < 1500; ++sistema) {
        // The remainders by 2 and 3 cross the two options, so six consecutive systems cover
        // weights and OR rules together, each alone, and neither.
        SistemaAleatorio s(g, sistema % 2 == 0, sistema % 3 != 0);
        disyuntivas += s.motor->conDisyunciones();
        // Only the input sets are counted here; the bound below is on them alone.
        for (int i = 0; i < s.ent.numeroVariables(); ++i)
            for (int c = 0; c < s.ent.numeroConjuntosEnVariable(i); ++c)
                parametricos +=
                    esConjuntoParametrico(s.ent.variable(i).conjunto(c)->identificador());
        for (int vector = 0; vector < 4; ++vector)
            compararCaminos(
                s, entradaAleatoria(g, s, vector % 2 == 0),
                "system " + std::to_string(sistema) + " vector " + std::to_string(vector));
    }
    // OR rules are requested for two systems in three, 1000 of the 1500, so 800 leaves room for
    // those that drew none.
    EXPECT_GT(disyuntivas, 800);
    EXPECT_GT(parametricos, 1000);
}

TEST(EvaluadorRapido, BitIdenticalToTheReferenceWithNegationsAndExpressions) {
    Generador g(1820u);
    g.formasNuevas = true;
    g.expresiones = true;
    int negadas = 0, expresiones = 0;
    for (int sistema = 0; sistema < 1500; ++sistema) {
        // The third argument is fixed at true here, so only the weights alternate between systems.
        SistemaAleatorio s(g, sistema % 2 == 0, true);
        negadas += s.motor->conNegaciones();
        expresiones += s.motor->conExpresiones();
        for (int vector = 0; vector < 4; ++vector)
            compararCaminos(
                s, entradaAleatoria(g, s, vector % 2 == 0),
                "system " + std::to_string(sistema) + " vector " + std::to_string(vector));
    }
    // Both bounds exceed half of the 1500 systems, so the negated rules and the expressions are
    // compared often, not by a lucky draw.
    EXPECT_GT(negadas, 800);
    EXPECT_GT(expresiones, 800);
}

TEST(EvaluadorRapido, BitIdenticalToTheReferenceForTheBisectorOnEveryOutput) {
    // Random systems draw each output's method at random; here every output
    // splits its area, over every union and implication, and rules of every
    // kind, so that the bisector meets all of them.
    Generador g(1821u);
    g.formasNuevas = true;
    g.expresiones = true;
    int conArea = 0, evaluaciones = 0;
    for (int sistema = 0; sistema < 1000; ++sistema) {
        SistemaAleatorio s(g, sistema % 2 == 0, sistema % 3 == 0);
        // The system arrives with its own defuzzifiers; each is swapped for a bisector at the same
        // index, built with the system's engine, output number and norm.
        for (int k = 0; k < s.sal.numeroVariables(); ++k) {
            s.bloque.eliminarConcresor(k);
            s.bloque.insertarConcresor(crearConcresor(kBisector, s.motor.get(), k, s.conj.get()),
                                       k);
        }
        for (int vector = 0; vector < 4; ++vector) {
            const std::vector<float> x = entradaAleatoria(g, s, vector % 2 == 0);
            compararCaminos(
                s, x, "system " + std::to_string(sistema) + " vector " + std::to_string(vector));
            // An output counts as having an area when its conclusion is not empty. evaluaciones
            // advances for every output and vector, so the final bound demands that more than half
            // of them had one.
            for (int k = 0; k < s.bloque.numeroConcresores(); ++k, ++evaluaciones)
                conArea += !s.bloque.conclusion(k, x.data()).vacio;
        }
    }
    // The comparison means little unless most conclusions have an area to split.
    EXPECT_GT(conArea, evaluaciones / 2) << conArea << " of " << evaluaciones;
}

TEST(EvaluadorRapido, BitIdenticalToTheReferenceWithAndWithoutTheFloor) {
    Generador g(1820u);
    g.formasNuevas = true;
    // Counts the outputs whose bits differ with and without the floor; if it stayed near zero, the
    // two settings would not have been told apart.
    int cambiados = 0;
    for (int sistema = 0; sistema < 800; ++sistema) {
        SistemaAleatorio s(g, sistema % 2 == 0, sistema % 3 != 0);
        const auto n = static_cast<std::size_t>(s.bloque.numeroConcresores());
        for (int vector = 0; vector < 4; ++vector) {
            const std::vector<float> x = entradaAleatoria(g, s, vector % 2 == 0);
            const std::string contexto =
                "system " + std::to_string(sistema) + " vector " + std::to_string(vector);
            // Each switch follows an evaluation, so the fast path must see
            // that what it prepared from the sets is stale.
            std::vector<float> sinUmbral(n), conUmbral(n);
            // Inputs and outputs are switched together, so antecedent and consequent degrees
            // follow the same setting in a comparison.
            s.ent.sinUmbral(true);
            s.sal.sinUmbral(true);
            compararCaminos(s, x, contexto + " without the floor");
            // The comparison just above left the fast evaluator selected, so this stores the fast
            // result, already shown equal to the reference.
            s.bloque.salidaConcreta(x.data(), sinUmbral.data());
            // Restoring the floor here also means that the next vector starts from the same
            // setting as this one ends with.
            s.ent.sinUmbral(false);
            s.sal.sinUmbral(false);
            compararCaminos(s, x, contexto + " with the floor");
            s.bloque.salidaConcreta(x.data(), conUmbral.data());
            for (std::size_t k = 0; k < n; ++k)
                cambiados += bits(sinUmbral[k]) != bits(conUmbral[k]);
        }
    }
    // The small degrees change some outputs, so both paths were compared on them.
    EXPECT_GT(cambiados, 20);
}

TEST(EvaluadorRapido, MismatchedKindsAndRemovedInputsFoldTheDefault) {
    // A logical implication (inactive rules contribute 1) under every union,
    // and a t-norm implication (inactive rules contribute 0) under every
    // intersection, with some inputs removed by a zero hedge.
    Generador g(99u);
    // Every union meets each of the three implications on 20 random systems, 60 per union.
    for (int conj = 0; conj < kNumeroNormas; ++conj)
        for (int impl : {kImplicacionMinimo, kImplicacionGodel, kImplicacionLukasiewicz}) {
            for (int repeticion = 0; repeticion < 20; ++repeticion) {
                SistemaAleatorio s(g);
                s.motor->implicacion(crearImplicacion(impl));
                // The new norm replaces and destroys the old one, so the block must be given the
                // new pointer before the next evaluation.
                s.conj = crearNorma(conj, SistemaAleatorio::parametro(g, conj));
                s.bloque.conjuncion(s.conj.get());
                // A zero modifier turns the degree of input 0 into 1, since any degree to the
                // power 0 is 1. Only every second rule is changed, so rules with and without the
                // input stand side by side in one base.
                for (int j = 0; j < s.motor->numeroReglas(); j += 2)
                    s.motor->modificador(j, 0, 0.0f);
                compararCaminos(s, entradaAleatoria(g, s, repeticion % 2 == 0),
                                "conj " + std::to_string(conj) + " impl " + std::to_string(impl));
            }
        }
}

TEST(EvaluadorRapido, SeesEveryEditAtTheNextEvaluation) {
    // Two inputs of three straight labels, a complete base with an increasing
    // trend, and a triangle fuzzifier sampled at three points on input 0, so
    // that every operator and every part below takes part in the result.
    Universo ent, sal;
    ent.autodefinirUniversoRecto(2, 3);
    sal.autodefinirUniversoRecto(1, 3);
    // With three points the sampled fuzzifier does real work in the composition; a singleton would
    // hide a later change to the number of points.
    auto triangulo = std::make_unique<DifusorTriangulo>(0.0f, 0.2f, 0.2f);
    triangulo->numeroPuntos(3);
    triangulo->recalcularIntervalo();
    ent.variable(0).difusorEntrada(std::move(triangulo));
    MaquinaInferencia motor(ent, sal);
    // The increasing trend gives rule 4 the consequent 1, trunc(3 * 3 / 7), so the later edit that
    // sets it to 2 is a real change.
    motor.llenarSalidasBaseCreciente();
    // With a product AND every antecedent degree shows in the rule's strength.
    motor.and (std::make_unique<Producto>());
    // Kept outside the block because the block holds just a plain pointer to it; the edit of the
    // union replaces it through the captured reference.
    std::unique_ptr<Norma> conj = std::make_unique<Maximo>();
    BloqueConcrecion bloque(&motor);
    bloque.autodefinirBloqueConcrecion(&motor, conj.get());
    const std::vector<float> x = {0.3f, -0.2f};
    // With three sets per input, rule 4 is 1 * 3 + 1, the middle label on both inputs.
    const int activa = 4;  // "Label 2" and "Label 2": fires at x
    // Several edits touch this rule alone. If it did not fire at x they could leave the output
    // unchanged, so the test stops here in that case.
    motor.actualizarEntradas(x.data());
    ASSERT_EQ(motor.activarRegla(activa), 1);
    compararCaminos(bloque, x, "before edits");

    // Rules that fire at x show their edits; the first may change with the edits.
    auto primeraActiva = [&] {
        // Earlier edits may have replaced or changed a fuzzifier, so x is applied again before the
        // rules are asked.
        motor.actualizarEntradas(x.data());
        // The bound j + 1 makes the search end at the last rule when none fires, so the result is
        // a valid index for eliminarRegla.
        int j = 0;
        while (j + 1 < motor.numeroReglas() && !motor.activarRegla(j)) ++j;
        return j;
    };
    // The edits are cumulative and run in this order, each on the system as the earlier ones left
    // it. Copying rule 5 over rule 4, for instance, discards the consequent, hedge, weight and
    // antecedent set just before. Moving an entry can therefore turn a later one into an edit
    // without effect.
    const std::vector<std::pair<const char*, std::function<void()>>> ediciones = {
        {"output grid",
         [&] {
             // The interval count and the step change together: 27 intervals over a range of width
             // 2 give a step of 2 / 27.
             sal.variable(0).numeroIntervalos(27);
             sal.variable(0).intervalo(2.0f / 27);
         }},
        {"output set", [&] { sal.variable(0).conjunto(1)->ajustar(-1.0f, 0.6f); }},
        {"input set", [&] { ent.variable(0).conjunto(1)->ajustar(x[0] - 1.0f, x[0] + 1.0f); }},
        {"fuzzifier points",
         [&] {
             // The step between samples depends on the number of points, so it is recomputed right
             // after the count changes.
             ent.difusor(0).numeroPuntos(4);
             ent.difusor(0).recalcularIntervalo();
         }},
        {"consequent", [&] { motor.numConjuntoSalida(activa, 0, 2); }},
        {"hedge", [&] { motor.modificador(activa, 1, 2.0f); }},
        {"weight", [&] { motor.peso(activa, 0.75f); }},
        {"antecedent through the rule", [&] { motor.regla(activa).antecedente(1, 0); }},
        {"rule copied over", [&] { motor.regla(activa) = motor.regla(activa + 1); }},
        {"input set support", [&] { ent.variable(1).conjunto(0)->maximo(0.1f); }},
        {"input set cut",
         [&] { static_cast<ConjuntoUnCorte*>(ent.variable(1).conjunto(0))->primerCorte(-0.6f); }},
        {"output key point", [&] { sal.variable(0).conjunto(1)->nuevoPuntoClave(1, 0.2f); }},
        {"output range", [&] { sal.variable(0).rangoMinimo(-1.25f); }},
        {"input fuzzifier",
         [&] {
             // Input 1 still has its original fuzzifier at this point; the triangle with unequal
             // sides replaces it, so the edit is a change of kind and not just of width.
             auto triangulo = std::make_unique<DifusorTriangulo>(0.0f, 0.3f, 0.1f);
             triangulo->numeroPuntos(3);
             triangulo->recalcularIntervalo();
             ent.variable(1).difusorEntrada(std::move(triangulo));
         }},
        {"output set removed", [&] { sal.variable(0).eliminarConjuntos(0); }},
        {"input set inserted",
         [&] {
             // Inserting at index 0 pushes the existing sets of input 0 one place up, so the
             // preparation has to notice a change in the list of sets and not just inside one set.
             ent.variable(0).insertarConjuntos(
                 crearConjunto(kConjuntoTriangulo, "n",
                               std::vector<float>{0.2f, 0.3f, 0.4f}.data()),
                 0);
         }},
        // A rule over no input holds fully wherever the inputs are.
        {"rule inserted", [&] { motor.insertarRegla(std::make_unique<Regla>(0, 1), 1); }},
        {"implication", [&] { motor.implicacion(std::make_unique<ImplicacionProducto>()); }},
        {"AND", [&] { motor.and (std::make_unique<Minimo>()); }},
        {"composition", [&] { motor.composicion(std::make_unique<ProductoAcotado>()); }},
        {"union",
         [&] {
             // The assignment destroys the norm the block was using, so the pointer is handed over
             // again before the next evaluation.
             conj = std::make_unique<SumaAcotada>();
             bloque.conjuncion(conj.get());
         }},
        {"rule removed", [&] { motor.eliminarRegla(primeraActiva()); }},
        {"defuzzifier",
         [&] {
             // conj.get() is read when the edit runs, not when the list is built, so the new
             // defuzzifier receives the norm installed by the union edit above.
             bloque.eliminarConcresor(0);
             bloque.insertarConcresor(crearConcresor(kMediaDeMaximos, &motor, 0, conj.get()), 0);
         }},
    };
    std::vector<float> antes(1), despues(1);
    for (const auto& [nombre, editar] : ediciones) {
        // This evaluation uses the fast path left selected by the last comparison, so whatever it
        // keeps is filled from the state before the edit. The comparison after the edit would then
        // expose anything left over.
        bloque.salidaConcreta(x.data(), antes.data());
        editar();
        compararCaminos(bloque, x, std::string("after the edit of the ") + nombre);
        // An edit that left the result as it was could not show a stale cache.
        bloque.salidaConcreta(x.data(), despues.data());
        // The starting value is taken again for each edit, so an edit must differ from the state
        // just before it, not from the original system.
        EXPECT_NE(bits(despues[0]), bits(antes[0]))
            << "the edit of the " << nombre << " changed nothing";
    }
}

TEST(EvaluadorRapido, SeesAMoveOfAShapeDefinedByParameters) {
    // The middle output label is a Gaussian; the middle input label fires at x.
    Universo ent, sal;
    ent.autodefinirUniversoRecto(1, 3);
    sal.autodefinirUniversoRecto(1, 3);
    // The set is removed first and the Gaussian takes the same index, so rules that name set 1 now
    // conclude the Gaussian.
    sal.variable(0).eliminarConjuntos(1);
    sal.variable(0).insertarConjuntos(
        crearConjuntoParametrico(kConjuntoGaussiano, "g", {0.3f, 0.0f}), 1);
    MaquinaInferencia motor(ent, sal);
    // With one input of three sets the middle rule gets the consequent trunc(3 * 2 / 4) = 1, which
    // is the Gaussian.
    motor.llenarSalidasBaseCreciente();
    std::unique_ptr<Norma> conj = std::make_unique<Maximo>();
    BloqueConcrecion bloque(&motor);
    bloque.autodefinirBloqueConcrecion(&motor, conj.get());
    const std::vector<float> x = {0.1f};
    std::vector<float> antes(1), despues(1);
    // The evaluation before the move fills what the block keeps about the sets, and its result is
    // the value the moved shape must differ from.
    bloque.salidaConcreta(x.data(), antes.data());
    sal.variable(0).conjunto(1)->nuevoPuntoClave(0, 0.4f);
    compararCaminos(bloque, x, "after moving the Gaussian's centre");
    bloque.salidaConcreta(x.data(), despues.data());
    // Agreement between the two paths is not enough, because a move without effect would also pass
    // it; the output itself has to change.
    EXPECT_NE(bits(despues[0]), bits(antes[0]));
}

TEST(EvaluadorRapido, KeepsWhatItDerivedFromTheModelUntilTheModelChanges) {
    Universo ent, sal;
    ent.autodefinirUniversoRecto(2, 3);
    sal.autodefinirUniversoRecto(1, 3);
    MaquinaInferencia motor(ent, sal);
    std::unique_ptr<Norma> conj = std::make_unique<Maximo>();
    BloqueConcrecion bloque(&motor);
    bloque.autodefinirBloqueConcrecion(&motor, conj.get());
    std::vector<float> y(1);
    const std::vector<float> x = {0.3f, -0.2f}, z = {-0.7f, 0.9f};
    bloque.salidaConcreta(x.data(), y.data());
    // What is compared from here on is the identity of the prepared model, not its contents: an
    // equal handle means it was reused and a different one means it was rebuilt.
    const auto primera = bloque.almacenModelo().vigente(motor);
    // Evaluations move the fuzzifiers; that is no change of the model.
    bloque.salidaConcreta(z.data(), y.data());
    // Going back to x after z means the fuzzifiers have moved twice, and even so the handle must
    // be the first one.
    bloque.salidaConcreta(x.data(), y.data());
    EXPECT_EQ(bloque.almacenModelo().vigente(motor), primera);
    // The edit goes through the set itself, without telling the engine or the block, and must
    // still make the prepared model out of date.
    sal.variable(0).conjunto(0)->maximo(0.1f);
    const auto segunda = bloque.almacenModelo().vigente(motor);
    EXPECT_NE(segunda, primera);
    // The same is required of a rule reached through the engine and changed in place. The
    // comparison is with segunda, so this edit has to count on its own.
    motor.regla(2).peso(0.5f);
    EXPECT_NE(bloque.almacenModelo().vigente(motor), segunda);
}

TEST(EvaluadorRapido, ARuleBuiltOrChangedElsewhereLeavesAPreparedModelAsItWas) {
    Universo ent, sal, otraEnt, otraSal;
    ent.autodefinirUniversoRecto(2, 3);
    sal.autodefinirUniversoRecto(1, 3);
    // The second engine has the same shape but its own universes, so nothing is shared with the
    // first through the sets or variables.
    otraEnt.autodefinirUniversoRecto(2, 3);
    otraSal.autodefinirUniversoRecto(1, 3);
    MaquinaInferencia motor(ent, sal);
    MaquinaInferencia otro(otraEnt, otraSal);
    std::unique_ptr<Norma> conj = std::make_unique<Maximo>();
    BloqueConcrecion bloque(&motor);
    bloque.autodefinirBloqueConcrecion(&motor, conj.get());
    const auto primera = bloque.almacenModelo().vigente(motor);
    // Changing a rule or adding one in the other engine must not invalidate this one, so the
    // tracking of changes has to belong to an engine rather than to rules in general.
    otro.regla(1).peso(0.5f);
    otro.adicionarRegla(std::make_unique<Regla>(2, 1));
    // The copy starts from a rule of the engine but stands apart from it: editing the copy must
    // not be reported to the engine it came from.
    Regla suelta(motor.regla(0));
    suelta.consecuente(0, 2);
    EXPECT_EQ(bloque.almacenModelo().vigente(motor), primera);
    // Assigning into a rule that the engine owns is an edit of that engine, although the
    // right-hand side belongs to none, so the prepared model must be replaced.
    motor.regla(0) = suelta;
    EXPECT_NE(bloque.almacenModelo().vigente(motor), primera);
}
