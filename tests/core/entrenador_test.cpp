/*
 * Trains rule bases from text tables and checks the rules, sets and normalised text that result.
 * An Entrenador is given an engine and works on that engine's universes, so the tests look at the
 * effects in the system they built. Fixed universes map each value to an existing set, while
 * variable universes add sets centred on the values. A new training first clears what was there,
 * and an update adds to it. The last tests feed malformed tables, unfit systems and very long
 * lines.
 */
#include "learning/entrenador.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace brumiax;

namespace {

// Builds a variable with evenly spread sets. The range is assigned before
// autodefinirConjuntosRectos, since the sets are laid out over it.
std::unique_ptr<Variable> variableRecta(float minimo, float maximo, int conjuntos) {
    auto v = std::make_unique<Variable>(conjuntos);
    v->rangoMinimo(minimo);
    v->rangoMaximo(maximo);
    v->autodefinirConjuntosRectos(conjuntos);
    return v;
}

// Takes ownership of the raw pointers, wrapping them one by one as they are added. Raw pointers
// are used because move-only unique_ptr objects cannot be taken out of a braced list. An empty
// list gives a variable without sets.
std::unique_ptr<Variable> variableCon(float minimo, float maximo,
                                      std::vector<ConjuntoDifuso*> conjuntos) {
    auto v = std::make_unique<Variable>();
    v->rangoMinimo(minimo);
    v->rangoMaximo(maximo);
    for (auto* c : conjuntos) v->adicionarConjuntos(std::unique_ptr<ConjuntoDifuso>(c));
    return v;
}

// Two inputs with 3 sets (peaks at -0.5, 0, 0.5) and one output, on [-1, 1].
struct Sistema {
    // Declared before the engine so that they are destroyed after it, because the engine works on
    // these very objects and not on copies.
    Universo entradas, salidas;
    std::unique_ptr<MaquinaInferencia> motor;
    // A negative count, the default, builds the complete base, which is 3 x 3 = 9 rules here. Zero
    // or more asks for that many rules. The variables must be in place before the engine is made.
    explicit Sistema(int reglas = -1) {
        entradas.adicionarVariable(variableRecta(-1, 1, 3));
        entradas.adicionarVariable(variableRecta(-1, 1, 3));
        salidas.adicionarVariable(variableRecta(-1, 1, 3));
        motor = reglas < 0 ? std::make_unique<MaquinaInferencia>(entradas, salidas)
                           : std::make_unique<MaquinaInferencia>(entradas, salidas, reglas);
    }
};

// Lists the set indexes of inputs 0 and 1 for each rule in rule order, so it suits systems with at
// least two inputs.
std::vector<std::pair<int, int>> antecedentes(const MaquinaInferencia& m) {
    std::vector<std::pair<int, int>> v;
    for (int j = 0; j < m.numeroReglas(); ++j)
        v.emplace_back(m.numConjuntoEntrada(j, 0), m.numConjuntoEntrada(j, 1));
    return v;
}

}  // namespace

TEST(Entrenador, NewFixedTrainingReplacesTheCompleteBaseByOneRulePerCombination) {
    Sistema s;
    ASSERT_EQ(s.motor->numeroReglas(), 9);
    Entrenador e(*s.motor);
    // The first two lines both fall on sets (0,0) and the next two on (1,2), as 0.1 is nearest the
    // peak at 0. The last gives (2,2). Five patterns therefore leave three rules, and entrenar
    // returns the patterns read, not the rules kept.
    TablaPatrones tabla("-0.5;-0.5;0;\r\n-0.6;-0.4;0;\r\n0;0.5;0.5\r\n0.1;0.5;1;\r\n0.5;0.5;-1;");
    EXPECT_EQ(e.entrenar(tabla), 5);
    EXPECT_EQ(antecedentes(*s.motor), (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 2}}));
}

TEST(Entrenador, PreparationsEmptyTheBaseAndCutVariablesToTheReferenceSet) {
    Sistema s;
    Entrenador e(*s.motor);
    // This preparation empties the rules but leaves the sets, as fixed universes still need them.
    e.limpia1();
    EXPECT_EQ(s.motor->numeroReglas(), 0);
    EXPECT_EQ(s.entradas.variable(0).numeroConjuntos(), 3);

    Sistema t;
    // The trainer is a temporary, yet its work stays because it changes the engine and universes
    // of t. Outputs are cut as well as inputs.
    Entrenador(*t.motor).limpia2();
    EXPECT_EQ(t.motor->numeroReglas(), 0);
    for (Universo* u : {&t.entradas, &t.salidas})
        for (int i = 0; i < u->numeroVariables(); ++i) {
            ASSERT_EQ(u->variable(i).numeroConjuntos(), 1);
            EXPECT_EQ(u->variable(i).conjunto(0)->nombre(), "Reference Set");
            EXPECT_EQ(u->variable(i).conjunto(0)->identificador(), kConjuntoL);
        }
}

TEST(Entrenador, UpdateKeepsTheRulesAndSetsAlreadyThere) {
    Sistema s(1);
    Entrenador e(*s.motor);
    e.seleccionTipo(kEntrenamientoActualizacion);
    TablaPatrones fijo("0.5;0.5;0");
    e.entrenar(fijo);
    // The rule already in the base keeps its place and its certainty, and the learned one is
    // appended after it.
    EXPECT_EQ(antecedentes(*s.motor), (std::vector<std::pair<int, int>>{{0, 0}, {2, 2}}));
    EXPECT_EQ(s.motor->certeza(0), 1.0f);

    // Switching to variable universes on the same trainer keeps the two rules and three sets. The
    // pattern adds set 3 to the variable, named after its index, and a rule that points at it.
    e.seleccionAlgoritmo(kUniversoVariable);
    TablaPatrones variable("0.25;0.25;0.25");
    e.entrenar(variable);
    EXPECT_EQ(s.motor->numeroReglas(), 3);
    EXPECT_EQ(s.entradas.variable(0).numeroConjuntos(), 4);
    EXPECT_EQ(s.entradas.variable(0).conjunto(3)->nombre(), "Label 3");
    EXPECT_EQ(antecedentes(*s.motor).back(), (std::pair<int, int>{3, 3}));
}

TEST(Entrenador, VariableUniversesNameSetsFromOneAfterANewTraining) {
    Sistema s;
    Entrenador e(*s.motor);
    e.seleccionAlgoritmo(kUniversoVariable);
    TablaPatrones tabla("0.25;0.5;0.75\r\n-0.25;-0.5;-0.75");
    EXPECT_EQ(e.entrenar(tabla), 2);
    ASSERT_EQ(s.motor->numeroReglas(), 2);
    for (Universo* u : {&s.entradas, &s.salidas})
        for (int i = 0; i < u->numeroVariables(); ++i) {
            const Variable& v = u->variable(i);
            // One reference set plus one set for each of the two patterns. Index 0 is the
            // reference, so learned sets and their labels start at 1.
            ASSERT_EQ(v.numeroConjuntos(), 3);
            EXPECT_EQ(v.conjunto(1)->nombre(), "Label 1");
            EXPECT_EQ(v.conjunto(2)->nombre(), "Label 2");
        }
    // Column 1 of the first line became set 1 of input 1, and the last column of the second line
    // became set 2 of the output.
    EXPECT_EQ(s.entradas.variable(1).conjunto(1)->centroAltura(), 0.5f);
    EXPECT_EQ(s.salidas.variable(0).conjunto(2)->centroAltura(), -0.75f);
    EXPECT_EQ(antecedentes(*s.motor), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
    EXPECT_EQ(s.motor->numConjuntoSalida(1, 0), 2);
}

TEST(Entrenador, TrainLearnsTheNormalisedTableLineByLine) {
    Sistema s;
    Entrenador e(*s.motor);
    e.seleccionAlgoritmo(kUniversoVariable);
    // 4.0000004 is a float of its own, but the validated table holds 4.000000;
    // the trailing line end adds a pattern of zeros.
    TablaPatrones tabla("4.0000004;abc\r\n");
    // The text abc and the missing third column both read as zero, and the empty second line
    // counts as a pattern, hence two.
    EXPECT_EQ(e.entrenar(tabla), 2);
    // Training rewrites the table itself, so the caller's text changes. The last line carries no
    // line end, which would otherwise add one more pattern.
    EXPECT_EQ(tabla.texto(),
              " 4.000000 ; 0.000000 ; 0.000000 ;\r\n 0.000000 ; 0.000000 ; 0.000000 ;");
    EXPECT_EQ(s.entradas.variable(0).conjunto(1)->centroAltura(), 4.0f);
    EXPECT_EQ(s.entradas.variable(0).conjunto(2)->centroAltura(), 0.0f);
    EXPECT_EQ(s.motor->numeroReglas(), 2);
}

TEST(Entrenador, AnEmptyTableLearnsOnePatternOfZeros) {
    Sistema s;
    Entrenador e(*s.motor);
    TablaPatrones tabla("");
    EXPECT_EQ(e.entrenar(tabla), 1);
    // Zero lies exactly on the peak of the middle set in both inputs, so the rule is (1,1) with
    // full certainty.
    EXPECT_EQ(antecedentes(*s.motor), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(s.motor->certeza(0), 1.0f);
}

TEST(Entrenador, ProgressIsReportedEveryIntervalAndAfterTheLastPattern) {
    Sistema s;
    Entrenador e(*s.motor);
    e.intervaloProgreso(1000);
    std::string texto;
    // The line end goes before each line except the first, so that no trailing one adds pattern
    // 2501. The first column cycles through -1, 0 and 1 while the second stays 0, which leaves
    // three different antecedents.
    for (int i = 0; i < 2500; ++i) texto += (i ? "\r\n" : "") + std::to_string(i % 3 - 1) + ";0;0";
    TablaPatrones tabla(texto);
    std::vector<std::pair<int, int>> informes;
    EXPECT_EQ(
        e.entrenar(tabla, [&](int hechos, int total) { informes.emplace_back(hechos, total); }),
        2500);
    // The last report comes at 2500 although it is no multiple of 1000, so a progress display can
    // reach its end.
    EXPECT_EQ(informes,
              (std::vector<std::pair<int, int>>{{1000, 2500}, {2000, 2500}, {2500, 2500}}));
    EXPECT_EQ(s.motor->numeroReglas(), 3);
}

// Tables a user may type or load by mistake, learned by both algorithms on a
// system with a zero-width range and a set that reaches across the floats.
TEST(Entrenador, BadTablesNeverCrashOrLeaveNonFiniteValues) {
    // Covers empty fields, words for non-finite numbers, values beyond the float range, stray line
    // ends, bytes that are not text and numbers thousands of digits long. The last entry gives its
    // length because a plain literal would end at the embedded null character.
    const std::string tablas[] = {
        "",
        "\r\n\r\n\r\n",
        ";;;;;;",
        "nan;inf;-inf",
        "1e39;-1e39;1e39",
        "3.4e38;3.4e38;-3.4e38\r\n-3.4e38;-3.4e38;3.4e38",
        "abc\r\n\n\r;x;\xff\xfe",
        std::string(5000, '9') + ";" + std::string(3000, '-'),
        std::string("1;\0;2", 5),
    };
    for (int algoritmo : {kUniversoFijo, kUniversoVariable})
        for (int tipo : {kEntrenamientoNuevo, kEntrenamientoActualizacion})
            for (const auto& texto : tablas) {
                // Built afresh for each case, since training changes both the sets and the rules.
                Universo entradas, salidas;
                // The first triangle is 6e38 wide, more than a float can hold, so subtracting its
                // ends in float arithmetic would give infinity.
                entradas.adicionarVariable(
                    variableCon(0, 10,
                                {new ConjuntoTriangulo("Wide", -3e38f, 0, 3e38f),
                                 new ConjuntoL("L", 0, 1, 2)}));
                entradas.adicionarVariable(
                    variableCon(5, 5, {new ConjuntoTriangulo("Point", 4, 5, 6)}));
                salidas.adicionarVariable(variableCon(
                    0, 1,
                    {new ConjuntoS("S", 0, 1, 1), new ConjuntoPiCampana("PB", 0, 0.2f, 0.4f, 1)}));
                MaquinaInferencia motor(entradas, salidas);
                Entrenador e(motor);
                e.seleccionAlgoritmo(algoritmo);
                e.seleccionTipo(tipo);
                TablaPatrones tabla(texto);
                // Read before training, because entrenar rewrites the text it is compared against.
                const int lineas = tabla.numeroLineas();
                EXPECT_EQ(e.entrenar(tabla), lineas);

                // Names the failing combination. The text is cut to 40 characters because one
                // table is over 8000 long.
                const std::string caso = "algorithm " + std::to_string(algoritmo) + ", type " +
                                         std::to_string(tipo) + ", table \"" + texto.substr(0, 40) +
                                         "\"";
                ASSERT_GE(motor.numeroReglas(), 1) << caso;
                for (const Universo* u : {&entradas, &salidas})
                    for (int i = 0; i < u->numeroVariables(); ++i) {
                        const Variable& v = u->variable(i);
                        for (int c = 0; c < v.numeroConjuntos(); ++c) {
                            const ConjuntoDifuso& conjunto = *v.conjunto(c);
                            EXPECT_TRUE(std::isfinite(conjunto.minimo())) << caso;
                            EXPECT_TRUE(std::isfinite(conjunto.maximo())) << caso;
                            EXPECT_TRUE(std::isfinite(conjunto.centroAltura())) << caso;
                            // Samples the extremes of float, ordinary values and the set's own
                            // centre, where slopes of zero width or huge width are most likely to
                            // break the arithmetic.
                            for (float x : {-FLT_MAX, -1e38f, -1.0f, 0.0f, 0.5f, 5.0f, 1e38f,
                                            FLT_MAX, conjunto.centroAltura()}) {
                                const float mu = conjunto.pertenencia(x);
                                // Written as two comparisons so that NaN fails too, as both would
                                // be false for it.
                                EXPECT_TRUE(mu >= 0.0f && mu <= 1.0f) << caso << ", x " << x;
                            }
                        }
                    }
                for (int j = 0; j < motor.numeroReglas(); ++j) {
                    const float certeza = motor.certeza(j);
                    EXPECT_TRUE(certeza >= 0.0f && certeza <= 1.0f) << caso;
                    for (int i = 0; i < 2; ++i) {
                        // Rules must refer to sets that exist, because these indexes are used to
                        // look sets up in the variable.
                        EXPECT_GE(motor.numConjuntoEntrada(j, i), 0) << caso;
                        EXPECT_LT(motor.numConjuntoEntrada(j, i),
                                  entradas.variable(i).numeroConjuntos())
                            << caso;
                    }
                }
            }
}

// Systems the editors should not let through, learned without a crash: a
// variable without sets, and an engine built before a variable was removed.
TEST(Entrenador, UnfitSystemsAreLearnedWithoutCrashing) {
    for (int algoritmo : {kUniversoFijo, kUniversoVariable}) {
        Universo entradas, salidas;
        entradas.adicionarVariable(variableCon(0, 1, {}));
        entradas.adicionarVariable(variableRecta(0, 1, 2));
        salidas.adicionarVariable(variableRecta(0, 1, 2));
        MaquinaInferencia motor(entradas, salidas);
        entradas.eliminarVariable(1);  // the engine still expects two inputs
        Entrenador e(motor);
        e.seleccionAlgoritmo(algoritmo);
        TablaPatrones tabla("0.5;0.5\r\n1;1");
        EXPECT_EQ(e.entrenar(tabla), 2);
        // The table has one column per variable now in the universes, one input and one output,
        // and not the two inputs the engine was built for.
        EXPECT_EQ(tabla.texto(), " 0.500000 ; 0.500000 ;\r\n 1.000000 ; 1.000000 ;");
        ASSERT_GE(motor.numeroReglas(), 1);
        // Index 0 is stored even though the variable has no sets, so it cannot be used to fetch
        // one without checking numeroConjuntos first.
        EXPECT_EQ(motor.numConjuntoEntrada(0, 0), 0);
        EXPECT_EQ(entradas.variable(0).numeroConjuntos(), 0);
        if (algoritmo == kUniversoFijo) {
            // No set means no membership, which leaves the rule learned with fixed universes at
            // zero certainty.
            EXPECT_EQ(motor.certeza(0), 0.0f);
        }
    }
}

TEST(Entrenador, LongNormalisedLinesAreLearnedWhole) {
    // 80 inputs of " 12345.678711 ;" make a normalised line of 1200 characters.
    Universo entradas, salidas;
    // Triangles keep the learned value exactly as their centre of height.
    for (int i = 0; i < 80; ++i)
        entradas.adicionarVariable(variableCon(0, 1, {new ConjuntoTriangulo("T", 0, 0.5f, 1)}));
    salidas.adicionarVariable(variableCon(0, 1, {new ConjuntoTriangulo("T", 0, 0.5f, 1)}));
    MaquinaInferencia motor(entradas, salidas, 1);
    Entrenador e(motor);
    e.seleccionAlgoritmo(kUniversoVariable);
    std::string texto;
    // One value more than the inputs, for the output.
    for (int i = 0; i < 81; ++i) texto += "12345.6789;";
    TablaPatrones tabla(texto);
    EXPECT_EQ(e.entrenar(tabla), 1);
    // Guards the purpose of the test: if the constant grew beyond this line, the checks below
    // would no longer cover long lines.
    ASSERT_GT(tabla.texto().size(), kLongitudMaximaLineaPatron);
    const float esperado = 12345.678711f;  // the float of 12345.6789, to six decimals
    EXPECT_EQ(entradas.variable(0).conjunto(1)->centroAltura(), esperado);
    // The last input and the output sit near the end of the line, where a cut would lose them. Set
    // 1 is the learned one, after the reference set.
    EXPECT_EQ(entradas.variable(79).conjunto(1)->centroAltura(), esperado);
    EXPECT_EQ(salidas.variable(0).conjunto(1)->centroAltura(), esperado);
}
