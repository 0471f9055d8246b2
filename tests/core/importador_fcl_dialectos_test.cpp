// FCL as people write it: jFuzzyLogic's and fuzzylite's dialects, comments,
// ranges taken from the terms, rule conditions of AND, OR and parentheses,
// several blocks, and what the model cannot hold refused with its reason.

#include "interop/importador_fcl.h"
#include "interop/intercambio_sistemas.h"

#include "document/documento_sistema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace brumiax {
namespace {

// Serves both importarSistema, which takes a path, and the test that opens the file itself and
// edits its text before importing it.
std::string muestra(const std::string& nombre) {
    return std::string(BRUMIAX_TEST_DATA) + "/interop/" + nombre;
}

// Inputs a, b, c on [0, 1] with "lo" and "hi" ramps, an output z on [0, 1]
// with "lo" and "hi" triangles, all IEC point lists, so that the terms a
// case adds decide the dialect; `reglas` is the rule block's body.
std::string tresEntradas(const std::string& reglas, const std::string& salida = "") {
    std::string t =
        "FUNCTION_BLOCK t\nVAR_INPUT\na : REAL;\nb : REAL;\nc : REAL;\nEND_VAR\n"
        "VAR_OUTPUT\nz : REAL;\nEND_VAR\n";
    // Every input gets the same five lines, with 'lo' falling from 1 to 0 and 'hi' rising from 0
    // to 1, so the degree of 'hi' is the input value itself and that of 'lo' is 1 minus it.
    for (const char* v : {"a", "b", "c"})
        t += std::string("FUZZIFY ") + v +
             "\nRANGE := (0 .. 1);\nTERM lo := (0, 1) (1, 0);\nTERM hi := (0, 0) (1, 1);\n"
             "END_FUZZIFY\n";
    // `salida` follows the two fixed terms, so a term added there is set 2 of z, and a RANGE added
    // there comes after the first and has to replace it. Both arguments need a final newline,
    // because a keyword follows each of them directly.
    return t + "DEFUZZIFY z\nRANGE := (0 .. 1);\nTERM lo := (0, 1) (1, 0);\n" +
           "TERM hi := (0, 0) (1, 1);\n" + salida + "END_DEFUZZIFY\nRULEBLOCK r\n" + reglas +
           "END_RULEBLOCK\nEND_FUNCTION_BLOCK\n";
}

// Takes the inputs in their declared order; the array of one is enough because these systems have
// z as their only output.
float salida(const DocumentoSistema& d, float a, float b, float c) {
    const float ent[3] = {a, b, c};
    float z[1] = {0};
    d.concreto().salidaConcreta(ent, z);
    return z[0];
}

// Number and text must belong to the same reported line, so the right message at the wrong place
// does not count.
bool menciona(const ResultadoImportacion& r, int linea, const std::string& texto) {
    for (const auto& l : r.lineas)
        if (l.linea == linea && l.texto.find(texto) != std::string::npos) return true;
    return false;
}

// z is "lo" (centroid 1/3) when a is hi; the case's rule adds "hi", and the
// two together have the centroid 1/2.
TEST(ImportadorFclDialectos, AndBindsTighterThanOrAndParenthesesGroup) {
    // Inputs of 0 or 1 turn each ramp into false or true, so a case reads as a row of a truth
    // table. "a IS hi AND b IS hi OR c IS hi" at (1, 0, 0) is false and leaves z at 1/3; at (1, 0,
    // 1) the part after OR holds and z moves to 1/2.
    struct Caso {
        const char* condicion;
        float a, b, c;
        float z;
    };
    const Caso casos[] = {
        {"a IS hi AND b IS hi OR c IS hi", 1, 0, 0, 1.0f / 3},
        {"a IS hi AND b IS hi OR c IS hi", 1, 0, 1, 0.5f},
        {"c IS hi OR a IS hi AND b IS hi", 1, 0, 0, 1.0f / 3},
        {"c IS hi OR a IS hi AND b IS hi", 1, 1, 0, 0.5f},
        {"(c IS hi OR a IS hi) AND b IS hi", 1, 0, 0, 1.0f / 3},
        {"(c IS hi OR a IS hi) AND b IS hi", 1, 1, 0, 0.5f},
        {"a IS hi AND (b IS hi OR c IS hi)", 1, 0, 1, 0.5f},
        {"((a IS hi)) and (b is hi or c is hi)", 1, 0, 0, 1.0f / 3},
        {"a IS hi AND b IS hi OR a IS hi AND c IS hi", 1, 0, 1, 0.5f},
        {"a IS hi AND a IS hi", 1, 0, 0, 0.5f},
        {"b IS hi OR b IS lo", 1, 0, 0, 0.5f},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.condicion);
        // Every case sets a to 1, so rule 2 always fires in full and the output never depends on
        // the value given when no rule fires.
        const ResultadoImportacion r =
            importarFcl(tresEntradas(std::string("RULE 1 : IF ") + k.condicion +
                                     " THEN z IS hi;\n" + "RULE 2 : IF a IS hi THEN z IS lo;\n"));
        ASSERT_TRUE(r.ok) << r.mensaje;
        EXPECT_TRUE(r.exacta()) << r.mensaje;
        // The tolerance allows for a centre of gravity computed on a grid of intervals.
        EXPECT_NEAR(salida(*r.documento, k.a, k.b, k.c), k.z, 2e-3);
    }
}

TEST(ImportadorFclDialectos, ConditionsTheModelCannotHoldAreRefusedWithTheirLine) {
    struct Caso {
        const char* que;
        std::string texto;
        int linea;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"NOT after a hedge",
         tresEntradas("RULE 1 : IF a IS hi AND b IS very NOT hi THEN z IS hi;\n"), 31,
         "rule 1: NOT after a hedge on 'b' has no equivalent"},
        {"unclosed parenthesis", tresEntradas("RULE 1 : IF (a IS hi THEN z IS hi;\n"), 31,
         "a parenthesis of its condition is not closed"},
        {"unknown term", tresEntradas("RULE 1 : IF a IS mid THEN z IS hi;\n"), 31,
         "'mid' is no term of 'a'"},
        // fuzzylite chains such rules on the previous evaluation's output.
        {"a condition over an output",
         tresEntradas("RULE 1 : IF a IS hi AND z IS hi THEN z IS hi;\n"), 31,
         "rule 1: 'z' is an output; a rule whose condition names an output (a chained system) "
         "has no equivalent"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        const ResultadoImportacion r = importarFcl(k.texto);
        // Refusal has to come with its reason: the flag alone would not tell which condition
        // stopped the import.
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(menciona(r, k.linea, k.mensaje)) << r.mensaje;
    }
}

// What no list of conditions says exactly stays one rule with its expression,
// computed under the block's own AND and OR.
TEST(ImportadorFclDialectos, ConditionsBeyondAListKeepTheirExpression) {
    struct Caso {
        const char* que;
        std::string reglas;
        float a, b, c;
        float grado;
    };
    // Seven groups of two alternatives multiply out to as many as 2^7 = 128 AND-lists. The value
    // stays easy to follow: each group is max(0.3, 0.6) = 0.6, and so is the minimum of all seven.
    std::string muchas = "(a IS hi OR b IS hi)";
    for (int i = 0; i < 6; ++i) muchas += " AND (a IS hi OR b IS hi)";
    // Each degree follows from 'hi' = x and 'lo' = 1 - x. NOT over min(0.3, 0.6) gives 0.7. Under
    // ASUM, min(1, 0.5) = 0.5 joins 0.4 as 0.5 + 0.4 - 0.2 = 0.7. Under BSUM the OR is still the
    // maximum, 0.5, while two split rules would have their conclusions added. In the last case
    // 'extremely' turns 0.3 into 2 x 0.09 = 0.18, which is the smaller of the two conditions.
    const Caso casos[] = {
        {"NOT before a group", "RULE 1 : IF NOT (a IS hi AND b IS hi) THEN z IS hi;\n", 0.3f, 0.6f,
         0, 1.0f - 0.3f},
        {"one input, two terms", "RULE 1 : IF a IS hi AND a IS lo THEN z IS hi;\n", 0.3f, 0, 0,
         0.3f},
        {"a AND a under the product",
         "AND : PROD;\nRULE 1 : IF a IS hi AND a IS hi THEN z IS hi;\n", 0.3f, 0, 0, 0.3f * 0.3f},
        {"an OR of AND-lists under the probabilistic OR",
         "OR : ASUM;\nRULE 1 : IF a IS hi AND b IS hi OR c IS hi THEN z IS hi;\n", 1, 0.5f, 0.4f,
         0.5f + 0.4f - 0.5f * 0.4f},
        {"an OR of AND-lists under the bounded sum",
         "ACCU : BSUM;\nRULE 1 : IF a IS hi AND b IS hi OR c IS hi THEN z IS hi;\n", 1, 0.5f, 0.4f,
         0.5f},
        {"more AND-lists than a split makes", "RULE 1 : IF " + muchas + " THEN z IS hi;\n", 0.3f,
         0.6f, 0, 0.6f},
        {"hedges that are no power",
         "RULE 1 : IF a IS extremely hi AND b IS seldom lo THEN z IS hi;\n", 0.3f, 0.6f, 0,
         static_cast<float>(2 * 0.3 * 0.3)},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        const ResultadoImportacion r = importarFcl(tresEntradas(k.reglas));
        ASSERT_TRUE(r.ok) << r.mensaje;
        EXPECT_TRUE(r.exacta()) << r.mensaje;
        const MaquinaInferencia& m = r.documento->motor();
        ASSERT_EQ(m.numeroReglas(), 1);
        // One rule that has an expression shows that the condition was neither split nor reduced
        // to a plain list.
        ASSERT_TRUE(m.regla(0).expresion());
        const float x[3] = {k.a, k.b, k.c};
        // Reads the firing degree straight from the engine, with no defuzzification in between, so
        // the tolerance can be far tighter than for an output value.
        EXPECT_NEAR(m.pertenenciaAntecedente(0, x), k.grado, 1e-6f);
    }
}

// Rules name terms: a term defined twice in one variable is refused with both lines.
TEST(ImportadorFclDialectos, ATermDefinedTwiceIsRefused) {
    // The second 'lo' goes in through `salida` so that it falls in the same DEFUZZIFY block as the
    // first. Its points differ, so keeping either one silently would change what the rule
    // concludes.
    const ResultadoImportacion r = importarFcl(
        tresEntradas("RULE 1 : IF a IS lo THEN z IS lo;\n", "TERM lo := (0, 0) (1, 1);\n"));
    EXPECT_FALSE(r.ok);
    bool dicho = false;
    for (const auto& l : r.lineas)
        dicho = dicho || l.texto.find("term 'lo' of 'z' is defined again (first on line") !=
                             std::string::npos;
    EXPECT_TRUE(dicho) << r.mensaje;
}

// An OR of AND-lists under the maximum becomes one rule per AND-list, with a note.
TEST(ImportadorFclDialectos, AnOrOfAndListsIsSplitExactlyWithANote) {
    // Distributing the AND gives "a IS hi AND b IS hi" and "a IS hi AND c IS lo"; with rule 2 that
    // makes three rules.
    const ResultadoImportacion r = importarFcl(tresEntradas(
        "RULE 1 : IF a IS hi AND (b IS hi OR c IS lo) THEN z IS hi;\nRULE 2 : IF a IS lo THEN z "
        "IS lo;\n"));
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_TRUE(r.exacta());
    EXPECT_TRUE(menciona(r, 31, "rule 1, an OR of 2 AND-lists, is split into 2 rules, exactly"));
    const MaquinaInferencia& m = r.documento->motor();
    ASSERT_EQ(m.numeroReglas(), 3);
    EXPECT_EQ(m.regla(0).antecedente(0), 1);
    EXPECT_EQ(m.regla(0).antecedente(1), 1);
    // The first list says nothing about c and the second nothing about b, so those inputs carry
    // modifier 0. The indices count the terms in the order they are defined, 'lo' = 0 and 'hi' =
    // 1.
    EXPECT_EQ(m.regla(0).modificador(2), 0.0f);
    EXPECT_EQ(m.regla(1).antecedente(2), 0);
    EXPECT_EQ(m.regla(1).modificador(1), 0.0f);
}

// The public files: jFuzzyLogic's own example, two student projects, a test
// of jFuzzyLogic's NOT.
TEST(ImportadorFclDialectos, PublicJFuzzyLogicFilesImportOrSayWhyNot) {
    struct Caso {
        const char* archivo;
        // Counts the rules of the imported model, not those written in the file: an OR of 4
        // AND-lists adds 4.
        int reglas;  // 0: refused
        const char* nota;
    };
    const Caso casos[] = {
        {"tipper.jfuzzylogic.fcl", 6, "output 'tip' has no RANGE; its range [0, 30]"},
        {"Parking.fcl", 35, "rule 3, an OR of 4 AND-lists, is split into 4 rules"},
        {"salary.fcl", 45, "input 'qualifications' has no RANGE; its range [0, 8]"},
        // Its NOT before a group imports; its singleton-only inputs have no range.
        {"testDeMorgan_2.fcl", 0, "input 'x1' has the empty range [0, 0]"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.archivo);
        const ResultadoImportacion r = importarSistema(muestra(k.archivo));
        // Checked before the outcome, because a refused file must also give its reason. The
        // `continue` below then keeps the test away from the document of a failed import.
        EXPECT_NE(r.mensaje.find(k.nota), std::string::npos) << r.mensaje;
        EXPECT_EQ(r.ok, k.reglas > 0) << r.mensaje;
        if (!r.ok) continue;
        EXPECT_TRUE(r.exacta()) << r.mensaje;
        EXPECT_EQ(r.documento->motor().numeroReglas(), k.reglas);
    }
    // jFuzzyLogic's tipper at service 0.5, food 8: only "poor" fires, so the
    // tip is the centroid of "cheap" (TRIAN 0 5 10) cut at 0.875: 5.
    const ResultadoImportacion r = importarSistema(muestra("tipper.jfuzzylogic.fcl"));
    ASSERT_TRUE(r.ok);
    const float ent[2] = {0.5f, 8};
    float tip[1] = {0};
    r.documento->concreto().salidaConcreta(ent, tip);
    // A symmetric triangle keeps its centroid at 5 whatever the height of the cut, so the
    // tolerance only covers the numeric integration.
    EXPECT_NEAR(tip[0], 5.0f, 1e-2);
    EXPECT_EQ(r.documento->salidas().variable(0).rangoMaximo(), 30.0f);
}

// Each jFuzzyLogic shape against jFuzzyLogic's own formula.
TEST(ImportadorFclDialectos, JFuzzyLogicShapesComputeTheirFormulas) {
    // `grado` restates the formula in double precision, apart from the library's own float code,
    // so that an error in one is not repeated in the other.
    struct Caso {
        const char* termino;
        int identificador;
        std::function<double(double)> grado;
    };
    // Slope a and crossing point c: the value is 1/2 at x = c and rises with x when a is positive.
    const auto sigm = [](double a, double c, double x) { return 1 / (1 + std::exp(-a * (x - c))); };
    const Caso casos[] = {
        {"GAUSS 4 1.5", kConjuntoGaussiano,
         [](double x) { return std::exp(-(x - 4) * (x - 4) / (2 * 1.5 * 1.5)); }},
        {"gbell 2 3 6", kConjuntoCampanaGeneralizada,
         [](double x) { return 1 / (1 + std::pow(std::fabs((x - 6) / 2), 6)); }},
        {"SIGM 2 5", kConjuntoSigmoide, [&](double x) { return sigm(2, 5, x); }},
        {"DSIGM 3 3 3 7", kConjuntoDiferenciaSigmoides,
         [&](double x) { return std::max(sigm(3, 3, x) - sigm(3, 7, x), 0.0); }},
        {"COSINE 2 5", kConjuntoCoseno,
         [](double x) {
             // acos(-1) is pi. The bell is 1 at x = 5, falls to 1/2 at 4 and 6 and reaches 0 at 3
             // and 7; without the width test the cosine would rise again beyond them.
             return std::fabs(x - 5) <= 2 ? (std::cos((x - 5) * std::acos(-1.0) / 2) + 1) / 2 : 0.0;
         }},
        {"GAUSS2 3 1 6 0.5", kConjuntoGaussianoDoble,
         [](double x) {
             // The divisor is twice the squared deviation: 2 for the left side, whose deviation is
             // 1, and 2 x 0.5 x 0.5 = 0.5 for the right one. Between the two means the degree
             // stays at 1.
             if (x < 3) return std::exp(-(x - 3) * (x - 3) / 2);
             if (x > 6) return std::exp(-(x - 6) * (x - 6) / 0.5);
             return 1.0;
         }},
        {"TRAPE 1 2 3 4", kConjuntoPi,
         [](double x) {
             // Both slopes are 1 wide, so x - 1 and 4 - x need no division: 1.5 gives 0.5, 2.5
             // gives 1, and outside [1, 4] the negative value is raised to 0.
             return std::max(0.0, std::min({x - 1, 1.0, 4 - x}));
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.termino);
        const ResultadoImportacion r = importarFcl(
            tresEntradas("RULE 1 : IF a IS hi THEN z IS hi;\n",
                         "RANGE := (0 .. 10);\nTERM t := " + std::string(k.termino) + ";\n"));
        ASSERT_TRUE(r.ok) << r.mensaje;
        // Set 2 is the added term, after the fixed 'lo' and 'hi'. The second RANGE widens z to [0,
        // 10], which the shapes need.
        const ConjuntoDifuso& c = *r.documento->salidas().variable(0).conjunto(2);
        EXPECT_EQ(c.identificador(), k.identificador);
        // A step of 0.25 is exact in binary, so the loop ends on 10 itself after 41 points.
        for (double x = 0; x <= 10; x += 0.25)
            EXPECT_NEAR(c.pertenencia(static_cast<float>(x)), k.grado(x), 2e-4) << x;
    }
}

TEST(ImportadorFclDialectos, CommentsCaseRangesAndDefaultsAsJFuzzyLogicWritesThem) {
    const std::string texto =
        "/* a comment\n   of two lines */ function_block demo (* and (* another *)\n"
        "var_input\n  x : real; RANGE := (0 .. 20); // jFuzzyLogic's range in the declaration\n"
        "  y : REAL;\nend_var\nVAR_OUTPUT z : REAL; w : REAL; END_VAR\n"
        "FUZZIFY x TERM lo := trian 0 0 10; TERM hi := TRIAN 0 10 10; END_FUZZIFY\n"
        "FUZZIFY y\n  TERM a := GAUSS 2 0.5;\n  TERM b := (4, 0) (6, 1);\nEND_FUZZIFY\n"
        "DEFUZZIFY z\n  TERM lo := 1; TERM hi := 3;\n  METHOD : COGS;\n  DEFAULT := 5;\n"
        "END_DEFUZZIFY\nDEFUZZIFY w TERM c := TRIAN 0 1 2; DEFAULT := NC; END_DEFUZZIFY\n"
        "RULEBLOCK first\n  AND : MIN;\n  ACT : MIN;\n  ACCU : MAX;\n"
        "  RULE 1 : IF x IS lo THEN z IS lo, w IS c;\nEND_RULEBLOCK\n"
        "RULEBLOCK second\n  AND : MIN;\n  RULE r2 : IF y IS b THEN (z IS hi) AND (w IS c) WITH 0.5;\n"
        "END_RULEBLOCK\nEND_FUNCTION_BLOCK\n"
        "FUNCTION_BLOCK other\nEND_FUNCTION_BLOCK\n";
    // Reads only as far as the neutral description, so the values below show what the reader
    // understood before a model is built; importarFcl further down takes the same text the whole
    // way.
    const SistemaIntercambio s = leerTextoFcl(texto);
    ASSERT_TRUE(s.problemas.empty()) << textoLinea(s.problemas.front());
    EXPECT_EQ(s.nombre, "demo");
    ASSERT_EQ(s.entradas.size(), 2u);
    EXPECT_EQ(s.entradas[0].maximo, 20.0);
    // GAUSS 2 0.5 spans 2 -/+ 4 x 0.5, as jFuzzyLogic estimates it; the points reach 6.
    EXPECT_EQ(s.entradas[1].minimo, 0.0);
    // Term a reaches 2 + 4 x 0.5 = 4 and term b goes up to 6, so the range is the union of both,
    // [0, 6].
    EXPECT_EQ(s.entradas[1].maximo, 6.0);
    ASSERT_EQ(s.salidas.size(), 2u);
    EXPECT_EQ(s.salidas[0].metodo, "wtaver");
    EXPECT_EQ(s.salidas[0].porDefecto, std::optional<double>(5.0));
    EXPECT_FALSE(s.salidas[0].sinCambio);
    EXPECT_EQ(s.salidas[0].lineaDefecto, 16);
    // DEFAULT := NC leaves the number empty and sets the flag instead; its line is kept all the
    // same, as for a numeric default.
    EXPECT_FALSE(s.salidas[1].porDefecto.has_value());
    EXPECT_TRUE(s.salidas[1].sinCambio);
    EXPECT_EQ(s.salidas[1].lineaDefecto, 18);
    ASSERT_EQ(s.reglas.size(), 2u);
    // One set index per output, in the order of the outputs: 'hi' is set 1 of z and 'c' is set 0
    // of w. The weight closes the list of conclusions and belongs to the whole rule.
    EXPECT_EQ(s.reglas[1].consecuentes, (std::vector<int>{1, 0}));
    EXPECT_EQ(s.reglas[1].peso, 0.5);
    EXPECT_EQ(s.reglas[1].linea, 27);
    const ResultadoImportacion r = importarFcl(texto);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_TRUE(menciona(r, 2, "the file holds 2 function blocks; only the first, 'demo',"));
    EXPECT_TRUE(menciona(r, 5,
                         "input 'y' has no RANGE; its range [0, 6] is taken from its "
                         "terms"));
    // The rules of both rule blocks end up in one engine.
    EXPECT_EQ(r.documento->motor().numeroReglas(), 2);
}

TEST(ImportadorFclDialectos, OperatorSpellingsMapOrAreRefusedByName) {
    // A case is either refused, with `rechazo` holding part of the message, or imported and then
    // examined by `comprobar`, which is empty for the refused ones.
    struct Caso {
        const char* salida;   // statements of the output's block
        const char* reglas;   // statements of the rule block
        const char* rechazo;  // nullptr: imported
        std::function<void(const DocumentoSistema&)> comprobar;
    };
    const Caso casos[] = {
        {"METHOD : MM;\n", "", nullptr,
         [](const DocumentoSistema& d) {
             EXPECT_EQ(d.concreto().concresor(0).identificador(), kMediaDeMaximos);
         }},
        {"METHOD : LM;\n", "ACT : PROD;\n", nullptr,
         [](const DocumentoSistema& d) {
             EXPECT_EQ(d.concreto().concresor(0).identificador(), kPrimerMaximo);
             EXPECT_EQ(d.motor().implicacion().identificador(), kImplicacionProducto);
         }},
        {"METHOD : RM;\nACCU : BSUM;\n", "AND : DMIN;\n", nullptr,
         [](const DocumentoSistema& d) {
             // RM is the last maximum, as LM is the first. ACCU stands in the output's block here
             // and in the rule block in the next case, and both places must reach the aggregation
             // norm.
             EXPECT_EQ(d.concreto().concresor(0).identificador(), kUltimoMaximo);
             EXPECT_EQ(d.conj().identificador(), kSumaAcotada);
             EXPECT_EQ(d.motor().and ().identificador(), kProductoDrastico);
         }},
        {"", "ACCU : PROBOR;\n", nullptr,
         [](const DocumentoSistema& d) { EXPECT_EQ(d.conj().identificador(), kFamiliaSp); }},
        {"METHOD : COA;\n", "", nullptr,
         [](const DocumentoSistema& d) {
             // COA is the bisector, the abscissa that halves the area, and not another spelling of
             // the centre of gravity.
             EXPECT_EQ(d.concreto().concresor(0).identificador(), kBisector);
         }},
        {"METHOD : MEDIAN;\n", "", "the defuzzification method 'median' of output 'z'", nullptr},
        {"", "ACCU : NSUM;\n", "the aggregation 'normalized_sum' has no equivalent norm", nullptr},
        {"", "ACCU : SUM;\n", nullptr,
         [](const DocumentoSistema& d) { EXPECT_EQ(d.conj().identificador(), kSumaIlimitada); }},
        {"", "OR : EINSTEIN;\nRULE 2 : IF a IS lo OR b IS lo THEN z IS lo;\n",
         "the OR method 'einstein' has no equivalent norm", nullptr},
        {"TERM f := FUNCTION a + 1;\n", "", "term 'f' (FUNCTION) of 'z' has no shape", nullptr},
        {"TERM s := SINGLETONS (1, 1) (2, 0.5);\n", "",
         "singletons at 2 points, or of a degree other than 1, have no shape", nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.salida) + k.reglas);
        // The operator statements go ahead of RULE 1, inside the same rule block.
        const ResultadoImportacion r = importarFcl(
            tresEntradas(std::string(k.reglas) + "RULE 1 : IF a IS hi THEN z IS hi;\n", k.salida));
        if (k.rechazo) {
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.mensaje.find(k.rechazo), std::string::npos) << r.mensaje;
            // Skips the check below: a refused case has an empty std::function, and calling one
            // throws.
            continue;
        }
        ASSERT_TRUE(r.ok) << r.mensaje;
        k.comprobar(*r.documento);
    }
}

TEST(ImportadorFclDialectos, DifferentOperatorsInTwoRuleBlocksAreRefused) {
    const ResultadoImportacion r = importarFcl(
        tresEntradas("AND : MIN;\nRULE 1 : IF a IS hi THEN z IS hi;\nEND_RULEBLOCK\nRULEBLOCK s\n"
                     "AND : PROD;\nRULE 2 : IF a IS lo THEN z IS lo;\n"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(menciona(r, 35, "the rule blocks use different AND operators (min and prod)"))
        << r.mensaje;
}

TEST(ImportadorFclDialectos, ADifferenceOfSigmoidsThatCrossesIsAnApproximation) {
    // The slopes differ, so the two sigmoids cross where 3(x - 3) = x - 7, at x = 1. Below that
    // point the first is the smaller and the difference turns negative. With equal slopes, as in
    // DSIGM 3 3 3 7, the curves never meet.
    const ResultadoImportacion r = importarFcl(
        tresEntradas("RULE 1 : IF a IS hi THEN z IS hi;\n", "TERM d := DSIGM 3 3 1 7;\n"));
    ASSERT_TRUE(r.ok) << r.mensaje;
    // The import succeeds, yet it may not call itself exact, because the two tools part ways where
    // the difference is negative.
    EXPECT_FALSE(r.exacta());
    EXPECT_TRUE(menciona(r, 29, "jFuzzyLogic takes 0 and BRUMIAX the absolute difference"));
}

// fuzzylite reads a value whose closing quote is missing up to the end of the line.
TEST(ImportadorFclDialectos, AFisValueWithoutItsClosingQuoteRunsToTheEndOfTheLine) {
    // The stream iterators copy every character, line ends included, which matters here because
    // the end of the line is what closes the value. The extra parentheses keep the next statement
    // from being parsed as a function declaration.
    std::ifstream f(muestra("shower.fis"));
    std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Replaces the 15 characters of the whole assignment and leaves out the last quote. Should the
    // file not be found, the text is empty and replace throws on npos.
    texto.replace(texto.find("AggMethod='max'"), 15, "AggMethod='probor");
    const ResultadoImportacion r = importarFis(texto);
    ASSERT_TRUE(r.ok) << r.mensaje;
    // Getting the probabilistic sum shows that the value was read as exactly "probor", with
    // nothing of the following lines in it.
    EXPECT_EQ(r.documento->conj().identificador(), kFamiliaSp);
}

}  // namespace
}  // namespace brumiax
