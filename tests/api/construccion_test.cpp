// Systems made in code through the public library: the same system imported
// from a .fis file computes the same bits; changes keep what they promise;
// bad calls throw and change nothing.

#include "brumiax/brumiax.hpp"

#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using brumiax::Error;
using brumiax::System;
using brumiax::prueba::CarpetaTemporal;

std::string muestra(const std::string& nombre) {
    return std::string(BRUMIAX_TEST_DATA) + "/interop/" + nombre;
}

// A grid of n points per input over each input's range (and a little beyond).
std::vector<float> rejilla(const System& s, int n) {
    // Counts through the grid like an odometer, with the first input turning fastest, and lays the
    // rows end to end as evaluateBatch reads them. The number of rows is n to the power of the
    // number of inputs, so n has to shrink as inputs are added. It must be at least 2, because the
    // step divides by n - 1.
    const std::vector<brumiax::VariableInfo> entradas = s.inputs();
    std::vector<float> filas;
    std::vector<int> q(entradas.size(), 0);
    for (;;) {
        for (std::size_t i = 0; i < entradas.size(); ++i) {
            const double m = entradas[i].minimum, M = entradas[i].maximum;
            const double margen = 0.05 * (M - m);
            // For the range [0, 10] the margin is 0.5, so with n = 41 the points run from -0.5 to
            // 10.5 in steps of 0.275. Multiplying before dividing keeps the whole expression in
            // double; q[i] / (n - 1) on its own would be an integer division.
            filas.push_back(static_cast<float>(m - margen + (M - m + 2 * margen) * q[i] / (n - 1)));
        }
        // An index that reaches n goes back to 0 and carries into the next input: two inputs with
        // n = 2 give (0,0), (1,0), (0,1), (1,1). A carry out of the last input means that the
        // whole grid is written.
        std::size_t i = 0;
        while (i < q.size() && ++q[i] == n) q[i++] = 0;
        if (i == q.size()) return filas;
    }
}

// The grid comes from the ranges of `a` and feeds both systems, so they must have the same inputs
// in the same order. The comparison is by memory because == would let 0.0 pass for -0.0 and would
// fail on two identical NaNs. A failed ASSERT leaves only this function, not the test that called
// it.
void mismosBits(const System& a, const System& b, int n) {
    const std::vector<float> x = rejilla(a, n);
    const std::vector<float> ya = a.evaluateBatch(x), yb = b.evaluateBatch(x);
    ASSERT_EQ(ya.size(), yb.size());
    for (std::size_t k = 0; k < ya.size(); ++k)
        ASSERT_EQ(std::memcmp(&ya[k], &yb[k], sizeof(float)), 0)
            << "result " << k << ": " << ya[k] << " and " << yb[k];
}

// Variables come first, then their sets, then the rules, because each step names what the one
// before it made. Shape names are spelled in several ways ("gaussmf", "Gaussian", "gaussian"), so
// the comparison with the imported system covers the lookup of names too.
System tipper() {
    System s = System::create("tipper");
    s.addInput("service", 0, 10);
    s.addInput("food", 0, 10);
    s.addOutput("tip", 0, 30);
    // The Gaussian parameters are the width and then the centre: 1.5 wide around 0, the low end of
    // the range.
    s.addSet("service", "poor", "gaussmf", {1.5f, 0});
    s.addSet("service", "good", "Gaussian", {1.5f, 5});
    s.addSet("service", "excellent", "gaussian", {1.5f, 10});
    s.addSet("food", "rancid", "L - Type", {0, 1, 3});
    s.addSet("food", "delicious", "Gamma", {7, 9, 10});
    s.addSet("tip", "cheap", "Triangle", {0, 5, 10});
    s.addSet("tip", "average", "Triangle", {10, 15, 20});
    s.addSet("tip", "generous", "Triangle", {20, 25, 30});
    s.addRule("if service is poor or food is rancid then tip is cheap");
    s.addRule("if service is good then tip is average");
    s.addRule("IF service IS excellent OR food IS delicious THEN tip IS generous");
    // What an import gives every system of another tool.
    s.setDegreeFloor(false);
    for (const char* entrada : {"service", "food"}) s.setFuzzifier(entrada, "Singleton", {0.01f});
    return s;
}

TEST(SistemaEnCodigo, ElTipperHechoEnCodigoCalculaLoMismoQueElImportado) {
    const System hecho = tipper();
    EXPECT_TRUE(hecho.problems().empty());
    // Two inputs at 41 points each make 1681 rows, and those beyond the ranges are among them.
    mismosBits(System::load(muestra("tipper.fis")), hecho, 41);
}

// A system remade through the library from the description of another: every
// part a description names, set by name.
System rehecho(const System& original) {
    System s = System::create(original.description());
    // Read once at the start, since the degree floor is set before the variables and the operators
    // only after the rules.
    const brumiax::OperatorsInfo o = original.operators();
    s.setDegreeFloor(o.degreeFloor);
    for (const brumiax::VariableInfo& v : original.inputs()) {
        s.addInput(v.name, v.minimum, v.maximum, v.intervals);
        // The definition is what addSet was given, so it can be handed back unchanged. The sets
        // must go in by their original order, because the rules copied further down refer to them
        // by position.
        for (const brumiax::SetInfo& c : v.sets) s.addSet(v.name, c.name, c.shape, c.definition);
        s.setFuzzifier(v.name, v.fuzzifier, v.fuzzifierWidths, v.fuzzifierPoints);
    }
    for (const brumiax::VariableInfo& v : original.outputs()) {
        // Outputs wait until all inputs exist: a linear conclusion takes one coefficient per input
        // and a constant, so its parameter count can be checked only against the final number of
        // inputs.
        s.addOutput(v.name, v.minimum, v.maximum, v.intervals);
        for (const brumiax::SetInfo& c : v.sets) s.addSet(v.name, c.name, c.shape, c.definition);
        s.setDefuzzifier(v.name, v.defuzzifier);
        s.setNoRuleValue(v.name, v.noRuleFires, v.noRuleValue);
    }
    // Rules come after every variable and set because a RuleInfo holds positions in them, and
    // because an output cannot be added once the system has rules.
    for (const brumiax::RuleInfo& r : original.rules()) s.addRule(r);
    s.setImplication(o.implication);
    s.setComposition(o.composition);
    s.setConjunction(o.conjunction);
    s.setDisjunction(o.disjunction);
    s.setAggregation(o.aggregation);
    return s;
}

// Between them every shape the library makes: the nine classic ones, the
// shapes defined by parameters and first-order conclusions.
class SistemaRehecho : public ::testing::TestWithParam<const char*> {};

TEST_P(SistemaRehecho, CalculaLoMismoQueElImportado) {
    const System importado = System::load(muestra(GetParam()));
    const System hecho = rehecho(importado);
    // Checked before evaluating, since a system with problems throws when it is evaluated and the
    // list says more than the exception would.
    ASSERT_TRUE(hecho.problems().empty());
    // Rows grow as a power of the number of inputs: 301 for a single input, but already 289 for
    // two inputs at 17 points and 4913 for three.
    mismosBits(importado, hecho, importado.inputCount() == 1 ? 301 : 17);
}

INSTANTIATE_TEST_SUITE_P(Muestras, SistemaRehecho,
                         ::testing::Values("AllTerms.fis", "negaciones.fis",
                                           "SimpleDimmer.sugeno.fis", "heart_disease_risk.fis"));

// The last shape, a first-order conclusion, and the classic shape an import
// makes of a pimf with a plateau.
TEST(SistemaEnCodigo, LasConclusionesLinealesSeRehacenIgual) {
    const CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta("lineal.fis");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load below. Its conclusions are z = a + 2b + 3 and z = 0.5a - b + 4; at a = 4, b
    // = 2 they are worth 11 and 4. The second rule has weight 0.5.
    std::ofstream(ruta) << R"([System]
Name='lineal'
Type='sugeno'
NumInputs=2
NumOutputs=1
NumRules=2
AndMethod='min'
OrMethod='max'
ImpMethod='min'
AggMethod='max'
DefuzzMethod='wtaver'

[Input1]
Name='a'
Range=[0 10]
NumMFs=2
MF1='lo':'trimf',[0 0 10]
MF2='hi':'pimf',[2 6 8 10]

[Input2]
Name='b'
Range=[0 10]
NumMFs=2
MF1='lo':'zmf',[0 10]
MF2='hi':'smf',[0 10]

[Output1]
Name='z'
Range=[0 30]
NumMFs=2
MF1='f':'linear',[1 2 3]
MF2='g':'linear',[0.5 -1 4]

[Rules]
1 1, 1 (1) : 1
2 2, 2 (0.5) : 1
)";
    const System importado = System::load(ruta);
    // These two checks keep the test honest: if the import made other shapes, the comparison below
    // could still pass without having covered the ones meant here.
    ASSERT_EQ(importado.outputs()[0].sets[0].shape, "Linear");
    ASSERT_EQ(importado.inputs()[0].sets[1].shape, "Pi-Bell");
    mismosBits(importado, rehecho(importado), 31);
}

// A shape may be asked for by a short name, in another case or by its .fis name, and is described
// by one fixed name; its numbers must come back exactly as given. `forma` is the name asked for
// and `tipo` the name expected back.
TEST(SistemaEnCodigo, CadaFormaSeHaceYSeDescribeComoSeDio) {
    struct Caso {
        const char* forma;
        std::vector<float> parametros;
        const char* tipo;
    };
    // A point list alternates position and degree, so {0, 0, 5, 1, 10, 0} is a peak of 1 at 5 that
    // falls to 0 at 0 and 10.
    const std::vector<Caso> casos = {
        {"L", {0, 2, 4}, "L - Type"},
        {"Triangle", {1, 3, 5}, "Triangle"},
        {"Pi - Type", {1, 2, 3, 4}, "Pi - Type"},
        {"gamma-type", {5, 7, 9}, "Gamma - Type"},
        {"Z", {0, 2, 5}, "Z - Type"},
        {"Bell", {2, 4, 6}, "Bell"},
        {"Pi-Bell", {1, 3, 4, 6}, "Pi-Bell"},
        {"S - Type", {4, 6, 10}, "S - Type"},
        {"Singleton", {4.5f, 5.5f}, "Singleton"},
        {"gbellmf", {2, 3, 5}, "Generalized Bell"},
        {"sigmf", {2, 5}, "Sigmoid"},
        {"dsigmf", {5, 2, 5, 7}, "Sigmoid Difference"},
        {"psigmf", {5, 2, -5, 7}, "Sigmoid Product"},
        {"gauss2mf", {1, 4, 1, 6}, "Two-sided Gaussian"},
        {"Cosine", {5, 4}, "Cosine"},
        {"Concave", {5, 7}, "Concave"},
        {"Spike", {5, 4}, "Spike"},
        {"Rectangle", {3, 6}, "Rectangle"},
        {"Point List", {0, 0, 5, 1, 10, 0}, "Point List"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        // A new system for each shape lets the set keep the name 'a', which a variable accepts
        // only once.
        System s = System::create();
        s.addInput("x", 0, 10);
        s.addSet("x", "a", c.forma, c.parametros);
        const brumiax::SetInfo info = s.inputs()[0].sets[0];
        EXPECT_EQ(info.shape, c.tipo);
        EXPECT_EQ(info.definition, c.parametros);
    }
}

TEST(SistemaEnCodigo, LosDifusoresYLosBytesGuardanCadaFormaExacta) {
    for (const char* forma : {"Singleton", "Triangle", "Bell", "Pi - Type", "Pi-Bell"}) {
        SCOPED_TRACE(forma);
        System s = tipper();
        // Overrides the false that tipper() sets, so the byte form and the copy are also tried
        // with the floor on.
        s.setDegreeFloor(true);
        s.setFuzzifier("service", forma);
        // No widths are given here, only the number of points; 'service' leaves both to the
        // library.
        s.setFuzzifier("food", forma, {}, 3);
        EXPECT_EQ(s.inputs()[0].fuzzifier, forma);
        EXPECT_EQ(s.inputs()[1].fuzzifierPoints, 3);
        mismosBits(s, System::fromBytes(s.toBytes()), 11);
        mismosBits(s, s.copy(), 11);
    }
}

// Two inputs and two outputs with two sets each.
System dosPorDos() {
    // The rule tests rely on the order made here: 'lo' and 's0' are position 0, 'hi' and 's1'
    // position 1, with 'a' before 'b' and 'y' before 'z'. No rule is added, so the result is not
    // yet a system that can be evaluated or saved.
    System s = System::create();
    for (const char* v : {"a", "b"}) {
        s.addInput(v, 0, 1);
        s.addSet(v, "lo", "L", {0, 0.2f, 0.6f});
        s.addSet(v, "hi", "Gamma", {0.4f, 0.8f, 1});
    }
    for (const char* v : {"y", "z"}) {
        s.addOutput(v, 0, 1, 100);
        s.addSet(v, "s0", "Triangle", {0, 0.25f, 0.5f});
        s.addSet(v, "s1", "Triangle", {0.5f, 0.75f, 1});
    }
    return s;
}

TEST(SistemaEnCodigo, LasReglasDeTextoDicenLoQueElEditorLee) {
    System s = dosPorDos();
    s.addRule("if a is lo and b is hi then y is s1 and z is s0 with 0.25");
    // "very" is held as the exponent 2 and "somewhat" as 0.5, one hedge per input, with the
    // negation kept apart. A comma joins conclusions just as "and" does.
    s.addRule("a is not very lo or b is somewhat hi then y is s0, z is s1");
    // This condition names input 'a' twice and mixes OR with AND, which a list of one set per
    // input cannot hold, so it is kept as an expression.
    s.addRule("if (a is lo or b is lo) and a is hi then y is s0 and z is s0");
    s.addRule("if a is lo then y is s1 and z is s1");
    brumiax::RuleInfo porPosiciones;
    porPosiciones.antecedents = {1, 0};
    porPosiciones.consequents = {0, 1};
    porPosiciones.weight = 0.5f;
    // addRule returns the position of the new rule: four came before it, so it is 4.
    EXPECT_EQ(s.addRule(porPosiciones), 4u);
    const std::vector<brumiax::RuleInfo> r = s.rules();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].antecedents, (std::vector<int>{0, 1}));
    EXPECT_EQ(r[0].consequents, (std::vector<int>{1, 0}));
    EXPECT_FALSE(r[0].disjunction);
    EXPECT_EQ(r[0].weight, 0.25f);
    EXPECT_TRUE(r[1].disjunction);
    EXPECT_EQ(r[1].hedges, (std::vector<float>{2.0f, 0.5f}));
    EXPECT_EQ(r[1].negated, (std::vector<bool>{true, false}));
    EXPECT_EQ(r[1].consequents, (std::vector<int>{0, 1}));
    EXPECT_EQ(r[2].expression, "(a is lo OR b is lo) AND a is hi");
    // An AND list that leaves an input out is held as its expression.
    EXPECT_EQ(r[3].expression, "a is lo");
    EXPECT_EQ(r[4].antecedents, (std::vector<int>{1, 0}));
    EXPECT_EQ(r[4].weight, 0.5f);
    EXPECT_TRUE(s.problems().empty());
    // Replaces the rule in its place, without moving the others; the removal that follows does
    // shorten the list.
    s.setRule(0, "if a is hi and b is hi then y is s0 and z is s0");
    EXPECT_EQ(s.rules()[0].antecedents, (std::vector<int>{1, 1}));
    s.removeRule(0);
    EXPECT_EQ(s.ruleCount(), 4u);
}

// When nothing is thrown `tipo` keeps the caller's value, so callers set it beforehand to a kind
// they do not expect. Exceptions of other types are not caught and reach the test framework.
std::string mensajeDe(const std::function<void()>& accion, Error::Kind& tipo) {
    try {
        accion();
    } catch (const Error& e) {
        tipo = e.kind();
        return e.what();
    }
    return "(no error)";
}

TEST(SistemaEnCodigo, LoQueSeRechazaLoDiceYNoCambiaNada) {
    const float nan = std::nanf("");
    struct Caso {
        std::function<void(System&)> accion;
        const char* fragmento;
    };
    // Each action must fail for the reason its fragment names, so the rest of its arguments are
    // valid. Character positions in messages count from 1: in "if a is mid" the word 'mid' starts
    // at 9.
    const std::vector<Caso> casos = {
        {[](System& s) { s.addRule("if a is lo y is s0"); }, "has no THEN"},
        {[](System& s) { s.addRule("if a is mid then y is s0 and z is s0"); },
         "cannot be read at character 9: 'a' has no set of this name"},
        {[](System& s) { s.addRule("if a is lo then y is s0"); },
         "concludes nothing for output 'z'"},
        {[](System& s) { s.addRule("if a is lo then y is s0 and z is s0 with 2"); },
         "must be a number from 0 to 1"},
        {[](System& s) { s.addRule("if a is lo then y is very s0 and z is s0"); }, "no hedge"},
        {[](System& s) { s.addRule("if a is lo then y is s0 and y is s1"); }, "output 'y' twice"},
        {[](System& s) {
             s.addSet("a", "x", "Triangle", {3, 2, 1});
         },
         "out of increasing order"},
        {[](System& s) {
             s.addSet("a", "x", "Triangle", {1, 2});
         },
         "needs 3 parameters and has 2"},
        {[](System& s) {
             s.addSet("a", "x", "Gaussian", {0, 1});
         },
         "set 'x' of input 'a': "},
        {[](System& s) {
             s.addSet("a", "lo", "Triangle", {0, 1, 2});
         },
         "input 'a' already has a set named 'lo'"},
        {[](System& s) { s.addSet("a", "x", "Hexagon", {}); }, "unknown set shape 'Hexagon'"},
        {[nan](System& s) {
             s.addSet("a", "x", "Triangle", {0, nan, 2});
         },
         "not a finite number"},
        {[](System& s) { s.addSet("y", "l", "Linear", {1}); },
         "a linear conclusion over 2 inputs takes 3"},
        {[](System& s) {
             // Three numbers are the right count for two inputs, so the refusal can only come from
             // 'a' being an input.
             s.addSet("a", "l", "Linear", {1, 2, 3});
         },
         "belongs to an output"},
        {[](System& s) {
             s.addSet("a", "", "Triangle", {0, 1, 2});
         },
         "a set needs a name"},
        {[](System& s) { s.addInput("a", 0, 1); }, "already has a variable named 'a'"},
        {[](System& s) { s.addInput("c", 1, 1); }, "input 'c' has the empty range [1, 1]"},
        {[](System& s) { s.addInput("c", 0, 1, 0); }, "at least 1 is needed"},
        {[](System& s) { s.addOutput("w", 0, 1); }, "cannot be added to a system with rules"},
        {[](System& s) { s.setRange("nope", 0, 1); }, "no input or output named 'nope'"},
        {[](System& s) { s.setRange("a", 2, 1); }, "has the empty range"},
        {[](System& s) { s.setConjunction("max"); }, "'max' is an s-norm; AND takes a t-norm"},
        {[](System& s) { s.setConjunction("Hamacher Family", -1); },
         "must be a finite number above 0"},
        {[](System& s) { s.setAggregation("Maximum", 2); }, "takes no parameter"},
        {[](System& s) { s.setImplication("foo"); }, "unknown implication 'foo'; known: Product"},
        {[](System& s) { s.setDefuzzifier("a", "centroid"); }, "is an input"},
        {[](System& s) { s.setDefuzzifier("y", "median"); }, "unknown defuzzifier 'median'"},
        {[](System& s) { s.setFuzzifier("a", "Triangle", {1}); }, "takes 2 widths, not 1"},
        {[](System& s) { s.setFuzzifier("y", "Singleton"); }, "only inputs have a fuzzifier"},
        {[](System& s) { s.removeRule(99); }, "there is no rule 99"},
        {[](System& s) { s.setNoRuleValue("y", "sometimes"); }, "unknown mode 'sometimes'"},
        {[](System& s) { s.partition("a", 0); }, "between 1 and 100"},
        {[](System& s) {
             const float x[2] = {0, 0}, y[2] = {0, 0};
             s.learnRules(x, y, 1, brumiax::LearningOptions{"genfis", false});
         },
         "unknown learning method 'genfis'; known: table"},
        {[nan](System& s) {
             // Messages count rows from 0 and inputs from 1, so the second value of the first row
             // is "row 0: input 2".
             const float x[2] = {0, nan}, y[2] = {0, 0};
             s.learnRules(x, y, 1);
         },
         "row 0: input 2 is not a finite number"},
    };
    for (const Caso& c : casos) {
        System s = dosPorDos();
        // The rule completes the system: without it toBytes would throw, and adding an output
        // would not be refused.
        s.addRule("if a is lo then y is s0 and z is s1");
        const std::string antes = s.toBytes();
        // A starting value no case expects, so an action that throws nothing cannot pass for an
        // InvalidArgument.
        Error::Kind tipo = Error::Kind::NotWritten;
        const std::string mensaje = mensajeDe([&] { c.accion(s); }, tipo);
        EXPECT_NE(mensaje.find(c.fragmento), std::string::npos) << mensaje;
        EXPECT_EQ(tipo, Error::Kind::InvalidArgument) << mensaje;
        // The saved bytes stand for the whole state, so a change made before the throw and not
        // undone shows up here, whichever part it touched.
        EXPECT_EQ(s.toBytes(), antes) << mensaje;
    }
}

TEST(SistemaEnCodigo, UnSistemaIncompletoNoSeEvaluaNiSeGuarda) {
    System s = dosPorDos();
    EXPECT_EQ(s.problems(), std::vector<std::string>{"the system has no rule"});
    Error::Kind tipo = Error::Kind::NotWritten;
    EXPECT_EQ(mensajeDe(
                  [&] {
                      s.evaluate({0.5f, 0.5f});
                  },
                  tipo),
              "the system cannot be evaluated: the system has no rule");
    EXPECT_NE(mensajeDe([&] { s.toBytes(); }, tipo).find("cannot be saved"), std::string::npos);
    System vacio = System::create();
    EXPECT_EQ(vacio.problems().size(), 3u);
    // Once there is an input, what it lacks is reported by its name.
    vacio.addInput("x", 0, 1);
    EXPECT_NE(mensajeDe([&] { vacio.validate(); }, tipo).find("input 'x' has no sets"),
              std::string::npos);
}

TEST(SistemaEnCodigo, LosCambiosPosterioresConservanLoQuePrometen) {
    // A set that goes takes the rules that name it; the others follow it.
    System s = dosPorDos();
    s.addRule("if a is lo and b is hi then y is s1 and z is s0");
    s.addRule("if a is hi and b is hi then y is s0 and z is s1");
    // Both rules had 'hi' at position 1. Without 'lo' it moves to position 0, so the surviving
    // rule goes from {1, 1} to {0, 1}; the sets of 'b' keep their places.
    s.removeSet("a", "lo");
    ASSERT_EQ(s.ruleCount(), 1u);
    EXPECT_EQ(s.rules()[0].antecedents, (std::vector<int>{0, 1}));

    // An input added later takes part in no rule.
    const System base = tipper();
    System mas = tipper();
    mas.addInput("ambience", 0, 1);
    // An input without sets counts as a problem and would stop the evaluation, even though no rule
    // uses it.
    mas.addSet("ambience", "any", "Rectangle", {0, 1});
    const std::vector<float> x = rejilla(base, 9);
    std::vector<float> conAmbiente;
    // Turns each row of two values into one of three, with the same ambience in all of them.
    for (std::size_t f = 0; f < x.size(); f += 2)
        conAmbiente.insert(conAmbiente.end(), {x[f], x[f + 1], 0.7f});
    EXPECT_EQ(mas.evaluateBatch(conAmbiente), base.evaluateBatch(x));

    // A removed input leaves the rules' other conditions.
    System sinComida = tipper();
    sinComida.removeVariable("food");
    ASSERT_EQ(sinComida.ruleCount(), 3u);
    // "service is poor or food is rancid" is left as "service is poor", which is position 0 of the
    // only input.
    EXPECT_EQ(sinComida.rules()[0].antecedents, std::vector<int>{0});
    EXPECT_TRUE(sinComida.problems().empty());

    // A new range keeps the sets' places in it.
    System ancho = tipper();
    // Doubling the range doubles both the width and the centre of 'good', from {1.5, 5} to {3,
    // 10}. A service of 10 now stands where 5 stood, so the tip must be the same.
    ancho.setRange("service", 0, 20);
    EXPECT_EQ(ancho.inputs()[0].sets[1].parameters, (std::vector<float>{3.0f, 10.0f}));
    EXPECT_EQ(ancho.evaluate({10.0f, 5.0f}), base.evaluate({5.0f, 5.0f}));
}

TEST(SistemaEnCodigo, AprendeLasReglasDeLosPatronesPorLaTabla) {
    System s = System::create();
    s.addInput("x", 0, 1);
    s.addOutput("y", 0, 1);
    s.partition("x", 3);
    s.partition("y", 3);
    // Over [0, 1] the three sets centre on 0, 0.5 and 1. The second and fourth patterns both fall
    // to the middle set of x, but 0.45 and 0.1 lie off the centres while 0.5 and 1 lie on them, so
    // the conclusion of the second one stays. Four patterns thus leave three rules.
    const float x[4] = {0.0f, 0.5f, 1.0f, 0.45f}, y[4] = {0.0f, 1.0f, 0.5f, 0.1f};
    EXPECT_EQ(s.learnRules(x, y, 4), 3u);
    // Of the two patterns over the middle set, the more certain one stays.
    std::vector<std::vector<int>> aprendidas;
    for (const brumiax::RuleInfo& r : s.rules())
        aprendidas.push_back({r.antecedents[0], r.consequents[0]});
    EXPECT_EQ(aprendidas, (std::vector<std::vector<int>>{{0, 0}, {1, 2}, {2, 1}}));
    EXPECT_TRUE(s.problems().empty());
}

}  // namespace
