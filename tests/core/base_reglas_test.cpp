/*
 * Checks how an inference engine builds and edits its rule base from the input and output
 * universes it is given. Each test first shapes the universes and then constructs the engine,
 * because the number of rules and their antecedents are derived from the sets present at that
 * moment. Most expectations read the rules back as lists of set indices.
 */
#include "inference/maquina_inferencia.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brumiax;

namespace {

// Input variables with the given numbers of sets, and one output of 3 sets.
struct Sistema {
    Universo entradas, salidas;
    explicit Sistema(const std::vector<int>& conjuntos, int salidasN = 1) {
        // Gives every input 3 sets at first; the loop then redefines each one with its own count.
        entradas.autodefinirUniversoRecto(static_cast<int>(conjuntos.size()), 3);
        for (std::size_t i = 0; i < conjuntos.size(); ++i)
            entradas.autodefinirVariableRecta(static_cast<int>(i), conjuntos[i]);
        salidas.autodefinirUniversoRecto(salidasN, 3);
    }
};

std::vector<std::vector<int>> antecedentes(const MaquinaInferencia& m) {
    std::vector<std::vector<int>> r;
    for (int j = 0; j < m.numeroReglas(); ++j) r.push_back(m.regla(j).antecedentes());
    return r;
}

}  // namespace

TEST(MaquinaInferencia, CompleteBaseFollowsTheMixedRadixOrder) {
    Sistema s({2, 3});
    MaquinaInferencia m(s.entradas, s.salidas);
    // The last input varies fastest: with 2 and 3 sets, rule j holds {j / 3, j % 3}, so rule 4 is
    // {1, 1}.
    EXPECT_EQ(antecedentes(m),
              (std::vector<std::vector<int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    for (int j = 0; j < m.numeroReglas(); ++j) {
        EXPECT_EQ(m.modificador(j, 0), 1.0f);
        EXPECT_EQ(m.modificador(j, 1), 1.0f);
        EXPECT_EQ(m.certeza(j), 1.0f);
        EXPECT_EQ(m.numConjuntoSalida(j, 0), 0);
    }
}

TEST(MaquinaInferencia, FixedRuleCountsTakeThePrefixOrWrapAround) {
    Sistema s({3, 3});
    MaquinaInferencia cuatro(s.entradas, s.salidas, 4);
    EXPECT_EQ(antecedentes(cuatro),
              (std::vector<std::vector<int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));
    Sistema p({2, 2});
    MaquinaInferencia seis(p.entradas, p.salidas, 6);
    // Two inputs of 2 sets give only 4 combinations, so rules 4 and 5 start again at {0, 0} and
    // {0, 1}.
    EXPECT_EQ(antecedentes(seis),
              (std::vector<std::vector<int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}));
}

TEST(MaquinaInferencia, OneRuleEngineHasMinimumOperators) {
    Sistema s({3});
    MaquinaInferencia m(s.entradas, s.salidas, 1);
    ASSERT_EQ(m.numeroReglas(), 1);
    EXPECT_EQ(m.numConjuntoEntrada(0, 0), 0);
    EXPECT_EQ(m.implicacion().identificador(), kImplicacionMinimo);
    EXPECT_EQ(m.composicion().identificador(), kMinimo);
    EXPECT_EQ(m.and ().identificador(), kMinimo);
    m.and (std::make_unique<Producto>());
    EXPECT_EQ(m.and ().tipo(), "Product");
}

TEST(MaquinaInferencia, SingleSetInputsAndEmptyUniversesKeepTheBaseConsistent) {
    Sistema s({2, 3});
    s.entradas.variable(0).eliminarConjuntos(1);  // a single-set input
    MaquinaInferencia m(s.entradas, s.salidas);
    // The rule count is the product of the set counts, here 1 * 3.
    EXPECT_EQ(m.numeroReglas(), 3);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.numConjuntoEntrada(j, 0), 0);

    Universo vacio, salidas;
    salidas.autodefinirUniversoRecto(1, 3);
    MaquinaInferencia sinEntradas(vacio, salidas);
    // With no inputs the product is empty and equals 1, so one rule without antecedents remains;
    // its degree is the neutral 1 and no input array is needed.
    EXPECT_EQ(sinEntradas.numeroReglas(), 1);
    EXPECT_EQ(sinEntradas.activarRegla(0), 1);
    EXPECT_EQ(sinEntradas.pertenenciaAntecedente(0, nullptr), 1.0f);
}

TEST(MaquinaInferencia, DesocuparKeepsTheLastRuleBlanked) {
    Sistema s({5});
    MaquinaInferencia m(s.entradas, s.salidas);
    ASSERT_EQ(m.numeroReglas(), 5);
    // Marks the last rule so that the 0.25 found after emptying proves which rule survived: its
    // indices and modifier are zeroed, its certainty is kept.
    m.certeza(4, 0.25f);
    m.numConjuntoSalida(4, 0, 2);
    m.desocuparBaseReglas();
    ASSERT_EQ(m.numeroReglas(), 1);
    EXPECT_EQ(m.numConjuntoEntrada(0, 0), 0);
    EXPECT_EQ(m.modificador(0, 0), 0.0f);
    EXPECT_EQ(m.numConjuntoSalida(0, 0), 0);
    EXPECT_EQ(m.certeza(0), 0.25f);
}

TEST(MaquinaInferencia, RuleListEditsAndEngineLeavesUniversesAlone) {
    Sistema s({2, 2});
    {
        MaquinaInferencia m(s.entradas, s.salidas);
        auto r = std::make_unique<Regla>(2, 1);
        r->antecedente(0, 1);
        // Ownership of the rule moves to the engine, and the four existing rules shift up by one.
        m.insertarRegla(std::move(r), 0);
        EXPECT_EQ(m.numeroReglas(), 5);
        EXPECT_EQ(m.numConjuntoEntrada(0, 0), 1);
        m.eliminarRegla(0);
        // An index past the end leaves the list unchanged, so the count only drops from 5 to 4.
        m.eliminarRegla(99);
        EXPECT_EQ(m.numeroReglas(), 4);
        EXPECT_EQ(m.conjuntoEntrada(3, 1)->nombre(), "Label 2");
    }
    // The engine has been destroyed by now, yet the universes it was built on must still be
    // intact.
    EXPECT_EQ(s.entradas.numeroVariables(), 2);
    EXPECT_EQ(s.entradas.numeroConjuntosEnVariable(1), 2);
}
