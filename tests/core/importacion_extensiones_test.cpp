// Import and export of rule weights, OR rules and zero-order Sugeno systems.

#include "interop/intercambio_sistemas.h"

#include "document/documento_sistema.h"
#include "io/archivo_dif.h"
#include "sistemas_iguales.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brumiax {
namespace {

// Builds a path under the directory that the BRUMIAX_TEST_DATA macro names when the tests are
// compiled. The name goes in unchanged, so callers pass the file's extension along with it.
std::string muestra(const std::string& nombre) {
    return std::string(BRUMIAX_TEST_DATA) + "/interop/" + nombre;
}

// Two inputs a, b of two sets each over [0, 1], one output z of three sets;
// `sistema` lines go after the type, `reglas` into [Rules].
std::string fis(const std::string& sistema, const std::string& reglas,
                const std::string& salida =
                    "MF1='lo':'trimf',[0 0 0.5]\nMF2='mid':'trimf',[0 0.5 1]\n"
                    "MF3='hi':'trimf',[0.5 1 1]\n") {
    return "[System]\nName='t'\nType='mamdani'\n" + sistema +
           "\n[Input1]\nName='a'\nRange=[0 1]\nNumMFs=2\n"
           "MF1='lo':'trimf',[0 0 1]\nMF2='hi':'trimf',[0 1 1]\n"
           "\n[Input2]\nName='b'\nRange=[0 1]\nNumMFs=2\n"
           "MF1='lo':'trimf',[0 0 1]\nMF2='hi':'trimf',[0 1 1]\n"
           "\n[Output1]\nName='z'\nRange=[0 1]\nNumMFs=3\n" +
           salida + "\n[Rules]\n" + reglas;
}

// Relies on the second Type line replacing the 'mamdani' that fis() has already written. The three
// output sets become the constants 0.1, 0.5 and 0.9, numbered 1 to 3 in the rules as the triangles
// are.
std::string sugeno(const std::string& sistema, const std::string& reglas) {
    return fis(
        "Type='sugeno'\nDefuzzMethod='wtaver'\n" + sistema, reglas,
        "MF1='lo':'constant',[0.1]\nMF2='mid':'constant',[0.5]\nMF3='hi':'constant',[0.9]\n");
}

// The same block in FCL, with `bloque` lines inside the rule block.
std::string fcl(const std::string& bloque) {
    // `bloque` lands after the AND and ACT statements, so it can hold an OR method and then rules,
    // and it must end in a newline because END_RULEBLOCK follows directly. Text ahead of `bloque`
    // keeps its offset whatever is passed, which lets a test find "AND : MIN" in fcl("") and
    // replace it in another block.
    return "FUNCTION_BLOCK t\nVAR_INPUT\na : REAL;\nb : REAL;\nEND_VAR\nVAR_OUTPUT\nz : REAL;\nEND_VAR\n"
           "FUZZIFY a\nRANGE := (0 .. 1);\nTERM lo := Triangle 0 0 1;\nTERM hi := Triangle 0 1 1;\n"
           "END_FUZZIFY\nFUZZIFY b\nRANGE := (0 .. 1);\nTERM lo := Triangle 0 0 1;\n"
           "TERM hi := Triangle 0 1 1;\nEND_FUZZIFY\nDEFUZZIFY z\nRANGE := (0 .. 1);\n"
           "TERM lo := Triangle 0 0 0.5;\nTERM mid := Triangle 0 0.5 1;\nTERM hi := Triangle 0.5 1 1;\n"
           "METHOD : COG;\nACCU : MAX;\nEND_DEFUZZIFY\nRULEBLOCK r\nAND : MIN;\nACT : MIN;\n" +
           bloque + "END_RULEBLOCK\nEND_FUNCTION_BLOCK\n";
}

// Fits systems of two inputs and one output only: the array follows the order in which the inputs
// are declared, and z has room for a single result.
float salida(const DocumentoSistema& d, float a, float b) {
    const float ent[2] = {a, b};
    float z = 0.0f;
    d.concreto().salidaConcreta(ent, &z);
    return z;
}

// Matches a fragment of any reported line, whatever its line number. An import without remarks
// gives false, so the negative checks also pass when nothing at all was reported.
bool notaCon(const ResultadoImportacion& r, const std::string& texto) {
    for (const auto& l : r.lineas)
        if (l.texto.find(texto) != std::string::npos) return true;
    return false;
}

TEST(ImportacionExtensiones, WeightsOfBothFormatsReachTheRules) {
    // In a FIS rule "1 2, 1 (0.25) : 1" the numbers before the comma are set numbers counted from
    // 1, one per input, then come the output set, the weight and the connective, where 1 is AND
    // and 2 is OR. The FCL text below states the same two rules and leaves out the second weight,
    // which must then read as 1.
    const ResultadoImportacion f = importarFis(fis("", "1 2, 1 (0.25) : 1\n2 1, 3 (1) : 1\n"));
    const ResultadoImportacion c =
        importarFcl(fcl("RULE 1 : if a is lo and b is hi then z is lo with 0.25;\n"
                        "RULE 2 : if a is hi and b is lo then z is hi;\n"));
    for (const ResultadoImportacion* r : {&f, &c}) {
        ASSERT_TRUE(r->ok) << r->mensaje;
        EXPECT_TRUE(r->lineas.empty()) << r->mensaje;
        EXPECT_EQ(r->documento->motor().peso(0), 0.25f);
        EXPECT_EQ(r->documento->motor().peso(1), 1.0f);
    }
    // The weight lowers the conclusion that the rule clips.
    const ResultadoImportacion pleno = importarFis(fis("", "1 2, 1 (1) : 1\n2 1, 3 (1) : 1\n"));
    // At a = 0.3, b = 0.8 rule 1 fires at min(0.7, 0.8) = 0.7 and rule 2 at min(0.3, 0.2) = 0.2.
    // Rule 1 dominates at full weight, so cutting its weight to 0.25 has to move the output.
    EXPECT_NE(salida(*f.documento, 0.3f, 0.8f), salida(*pleno.documento, 0.3f, 0.8f));
}

TEST(ImportacionExtensiones, AnOrRuleUnderTheMaximumBecomesOneRulePerCondition) {
    // Splitting is exact here because clipping and maximum commute: a conclusion clipped at max(p,
    // q) equals the maximum of the same conclusion clipped at p and at q. The second rule uses AND
    // and must come through whole.
    const ResultadoImportacion r =
        importarFis(fis("OrMethod='max'", "1 2, 1 (0.5) : 2\n2 2, 3 (1) : 1\n"));
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_TRUE(r.exacta());
    ASSERT_EQ(r.lineas.size(), 1u) << r.mensaje;
    EXPECT_EQ(r.lineas[0].linea, 28);
    EXPECT_NE(r.lineas[0].texto.find("rule 1 joins its 2 conditions with OR and becomes one rule "
                                     "per condition, exactly"),
              std::string::npos);
    const MaquinaInferencia& m = r.documento->motor();
    // "a is lo" with b left out over its set "lo", which spans b's range,
    // then "b is hi" with a left out the same way, then the AND rule.
    ASSERT_EQ(m.numeroReglas(), 3);
    // Rows are the two split rules and columns the inputs, with sets counted from 0, so set 2 of
    // the file is 1 here. A modifier of 0 marks the input that the rule leaves out, and 1 the
    // condition it keeps as it stands.
    const int antecedentes[2][2] = {{0, 0}, {0, 1}};
    const float modificadores[2][2] = {{1, 0}, {0, 1}};
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(m.regla(j).antecedente(0), antecedentes[j][0]) << j;
        EXPECT_EQ(m.regla(j).antecedente(1), antecedentes[j][1]) << j;
        EXPECT_EQ(m.modificador(j, 0), modificadores[j][0]) << j;
        EXPECT_EQ(m.modificador(j, 1), modificadores[j][1]) << j;
        // Both copies inherit the weight and the conclusion of the rule they come from; if either
        // copy lost its 0.5, it would outweigh the other.
        EXPECT_EQ(m.peso(j), 0.5f);
        EXPECT_EQ(m.numConjuntoSalida(j, 0), 0);
    }
    // It computes what the two AND rules written out compute.
    const ResultadoImportacion escrita =
        importarFis(fis("", "1 0, 1 (0.5) : 1\n0 2, 1 (0.5) : 1\n2 2, 3 (1) : 1\n"));
    ASSERT_TRUE(escrita.ok);
    // Exact equality is fair, since both systems should hold the same three rules and so run the
    // same float operations in the same order.
    for (float a : {0.0f, 0.2f, 0.55f, 0.9f})
        for (float b : {0.1f, 0.4f, 0.75f, 1.0f})
            EXPECT_EQ(salida(*r.documento, a, b), salida(*escrita.documento, a, b))
                << a << " " << b;
}

TEST(ImportacionExtensiones, OrRulesThatCannotBeSplitStayOneOrRuleUnderTheOrMethod) {
    // None of these can become one rule per condition. Two rules joined by maximum would give
    // max(p, q) instead of p + q - pq, a bounded sum would add the two copies together, and a
    // weighted average would count both. `norma` and `parametro` go together because the
    // identifier names a family: kFamiliaSp at -1 is the probabilistic sum, which is also the dual
    // of the product.
    const struct {
        const char* que;
        std::string texto;
        bool esFcl;
        int norma;
        float parametro;
    } casos[] = {
        {"probabilistic OR", fis("OrMethod='probor'", "1 2, 1 (1) : 2\n"), false, kFamiliaSp,
         -1.0f},
        {"bounded sum aggregation", fis("AggMethod='bounded_sum'", "1 2, 1 (1) : 2\n"), false,
         kMaximo, 0.0f},
        {"weighted average", sugeno("", "1 2, 1 (1) : 2\n"), false, kMaximo, 0.0f},
        {"FCL ASUM", fcl("OR : ASUM;\nRULE 1 : if a is lo or b is hi then z is lo;\n"), true,
         kFamiliaSp, -1.0f},
        {"FCL PROD's dual",
         fcl("RULE 1 : if a is lo or b is hi then z is lo;\n")
             .replace(fcl("").find("AND : MIN"), 9, "AND : PROD"),
         true, kFamiliaSp, -1.0f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // The cases hold text and not paths, so the flag picks the reader.
        const ResultadoImportacion r = c.esFcl ? importarFcl(c.texto) : importarFis(c.texto);
        ASSERT_TRUE(r.ok) << r.mensaje;
        EXPECT_TRUE(r.exacta()) << r.mensaje;
        const MaquinaInferencia& m = r.documento->motor();
        ASSERT_EQ(m.numeroReglas(), 1);
        EXPECT_TRUE(m.disyuntiva(0));
        EXPECT_EQ(m.disyuncion().identificador(), c.norma);
        EXPECT_EQ(m.disyuncion().parametro(), c.parametro);
        // a is lo: 1 - a; b is hi: b.
        const float x[2] = {0.25f, 0.5f};
        // The probabilistic sum gives 0.75 + 0.5 - 0.375 = 0.875 and the maximum 0.75. The
        // expected value comes from the engine's own norm, so this line checks which degrees are
        // joined, while the identifier and parameter above fix the norm itself.
        EXPECT_FLOAT_EQ(m.pertenenciaAntecedente(0, x), m.disyuncion().opera(0.75f, 0.5f));
    }
}

TEST(ImportacionExtensiones, FclWithoutAnOrMethodTakesTheDualOfItsAnd) {
    // fcl() names AND : MIN and no OR. The dual follows from De Morgan: 1 - min(1 - p, 1 - q) =
    // max(p, q).
    const ResultadoImportacion r =
        importarFcl(fcl("RULE 1 : if a is lo or b is hi then z is lo;\n"
                        "RULE 2 : if a is hi and b is hi then z is hi;\n"));
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_TRUE(notaCon(r, "the maximum is the OR method (the dual of the AND method)"));
    // Rule 1 splits in two under the assumed maximum and rule 2 stays whole, hence three rules
    // from two.
    EXPECT_EQ(r.documento->motor().numeroReglas(), 3);
    // Naming the same maximum outright must silence the remark and change nothing in the result.
    const ResultadoImportacion nombrado =
        importarFcl(fcl("OR : MAX;\nRULE 1 : if a is lo or b is hi then z is lo;\n"
                        "RULE 2 : if a is hi and b is hi then z is hi;\n"));
    ASSERT_TRUE(nombrado.ok) << nombrado.mensaje;
    EXPECT_FALSE(notaCon(nombrado, "dual"));
    EXPECT_EQ(salida(*r.documento, 0.3f, 0.6f), salida(*nombrado.documento, 0.3f, 0.6f));
}

TEST(ImportacionExtensiones, ZeroOrderSugenoBecomesSingletonsUnderTheHeightMethod) {
    for (const char* nombre : {"SimpleDimmer.sugeno.fis", "SimpleDimmer.sugeno.fcl"}) {
        SCOPED_TRACE(nombre);
        const ResultadoImportacion r = importarSistema(muestra(nombre));
        ASSERT_TRUE(r.ok) << r.mensaje;
        EXPECT_TRUE(r.lineas.empty()) << r.mensaje;
        const DocumentoSistema& d = *r.documento;
        EXPECT_EQ(d.concreto().concresor(0).identificador(), kAltura);
        // Quarters have an exact binary form, so the centres can be compared without a tolerance,
        // both here and after the saved file is read.
        const float constantes[3] = {0.25f, 0.5f, 0.75f};
        for (int c = 0; c < 3; ++c) {
            const ConjuntoDifuso& s = *d.salidas().variable(0).conjunto(c);
            EXPECT_EQ(s.identificador(), kConjuntoSinglenton);
            EXPECT_EQ(s.centroAltura(), constantes[c]);
            EXPECT_EQ(s.pertenencia(constantes[c]), 1.0f);
        }
        // 0.3: DARK 0.8 concludes 0.75, MEDIUM 0.2 concludes 0.5.
        const float x = 0.3f;
        float y = 0.0f;
        d.concreto().salidaConcreta(&x, &y);
        // The result is 0.7. The tolerance is there because 0.3 and the degrees derived from it
        // have no exact float form.
        EXPECT_NEAR(y, (0.8 * 0.75 + 0.2 * 0.5) / 1.0, 1e-6);

        // The constants keep their exact value through a saved file.
        const std::string bytes = bytesSistemaDif(d.descripcion(), d.entradas(), d.salidas(),
                                                  d.motor(), d.concreto(), d.conj());
        SistemaDif leido;
        // The reader takes a pointer and a length, so zero bytes inside the file do not cut it
        // short; `leido` is used only once the read has reported success.
        ASSERT_TRUE(leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   bytes.size(), leido)
                        .ok);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(leido.salidas->variable(0).conjunto(c)->centroAltura(), constantes[c]);
    }
}

TEST(ImportacionExtensiones, WeightedSumIsImportedExactly) {
    std::string texto = sugeno("", "1 1, 1 (1) : 1\n2 2, 3 (1) : 1\n");
    // The 8 characters are 'wtaver' with both quotes. If sugeno() stopped writing that text, find
    // would return npos and replace would throw.
    texto.replace(texto.find("'wtaver'"), 8, "'wtsum'");
    const ResultadoImportacion r = importarFis(texto);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_TRUE(r.exacta()) << r.mensaje;
    EXPECT_EQ(r.documento->concreto().concresor(0).identificador(), kSumaPonderada);
}

// A weighted average counts each copy of a split rule, so a rule that leaves
// out an input no single set spans names a set of degree 1 everywhere.
TEST(ImportacionExtensiones, ALeftOutInputWithNoSpanningSetGainsASetOfDegreeOne) {
    // The offset is searched in an empty system, which is valid because rules come last in the
    // text. The 49 characters are the two set lines of input b, 24 each plus the newline between
    // them. Their replacements end at 0.6 and begin at 0.4, so neither covers [0, 1]. The 0 in "1
    // 0" leaves b out.
    const std::string texto =
        sugeno("", "1 0, 1 (1) : 1\n")
            .replace(sugeno("", "").find("MF1", sugeno("", "").find("[Input2]")), 49,
                     "MF1='lo':'trimf',[0 0 .6]\nMF2='hi':'trimf',[.4 1 1]");
    const ResultadoImportacion r = importarFis(texto);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_TRUE(r.exacta());
    EXPECT_TRUE(notaCon(r, "input 'b' gains the set '(any)', of degree 1 everywhere"));
    const DocumentoSistema& d = *r.documento;
    ASSERT_EQ(d.motor().numeroReglas(), 1);
    EXPECT_EQ(d.motor().modificador(0, 1), 0.0f);
    // With a single rule firing at some degree w the average is 0.1w / w = 0.1, provided that b
    // never brings w to 0. At b = 0 the set 'hi' has degree 0 and at b = 1 'lo' has, so borrowing
    // either of them would fail at one end.
    for (float b : {0.0f, 0.5f, 1.0f}) EXPECT_FLOAT_EQ(salida(d, 0.2f, b), 0.1f) << b;
}

TEST(ImportacionExtensiones, SugenoOutputsTakeConstantsAndMamdaniOutputsDoNot) {
    const struct {
        const char* que;
        std::string texto;
        // Line of the first output set in the text that fis() builds: 23 for an empty `sistema`,
        // 24 for the case that passes two lines.
        int linea;
        const char* mensaje;
    } casos[] = {
        {"triangle in a Sugeno output",
         fis("Type='sugeno'\nDefuzzMethod='wtaver'", "1 1, 1 (1) : 1\n"), 24,
         "term 'lo' (trimf) of 'z': a weighted average takes constant terms only"},
        {"constant in a Mamdani output",
         fis("", "1 1, 1 (1) : 1\n",
             "MF1='lo':'constant',[0.1]\nMF2='m':'trimf',[0 0.5 1]\n"
             "MF3='h':'trimf',[0 0.5 1]\n"),
         23, "term 'lo' (constant) of 'z' is a constant, which only a weighted average"},
        {"linear conclusion in a Mamdani output",
         fis("", "1 1, 1 (1) : 1\n",
             "MF1='lo':'linear',[1 0 0.1]\nMF2='m':'trimf',[0 0.5 1]\n"
             "MF3='h':'trimf',[0 0.5 1]\n"),
         23, "a linear conclusion takes the weighted average or the weighted sum"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const ResultadoImportacion r = importarFis(c.texto);
        EXPECT_FALSE(r.ok);
        // An import may report several problems, so the search wants one reported line that has
        // both the right number and the right message.
        bool hallado = false;
        for (const auto& l : r.lineas)
            hallado =
                hallado || (l.linea == c.linea && l.texto.find(c.mensaje) != std::string::npos);
        EXPECT_TRUE(hallado) << r.mensaje;
    }
}

TEST(ImportacionExtensiones, OriginalsOfOtherToolsComputeWhatTheirCleanCopiesCompute) {
    const struct {
        const char* original;
        const char* limpio;
        // Null means that no particular remark is demanded, not that there must be none.
        const char* nota;
    } pares[] = {
        // Octave writes blanks around the colon and the equals signs.
        {"heart_disease_risk.octave-original.fis", "heart_disease_risk.fis", nullptr},
        // An empty aggregation, which a weighted average does not need.
        {"SimpleDimmer.sugeno.original.fis", "SimpleDimmer.sugeno.fis",
         "the aggregation '' takes no part in a weighted average"},
    };
    for (const auto& p : pares) {
        SCOPED_TRACE(p.original);
        const ResultadoImportacion a = importarSistema(muestra(p.original));
        const ResultadoImportacion b = importarSistema(muestra(p.limpio));
        ASSERT_TRUE(a.ok) << a.mensaje;
        ASSERT_TRUE(b.ok) << b.mensaje;
        EXPECT_TRUE(a.exacta());
        if (p.nota) {
            EXPECT_TRUE(notaCon(a, p.nota)) << a.mensaje;
        }
        const int n = a.documento->entradas().numeroVariables();
        for (int k = 0; k <= 20; ++k) {
            std::vector<float> x;
            for (int i = 0; i < n; ++i) {
                const float r0 = a.documento->entradas().rangoMinimoVariable(i);
                const float r1 = a.documento->entradas().rangoMaximoVariable(i);
                // Each input walks its range in its own order, from 0 to 20 twentieths. At k = 10
                // input 0 takes 30 % 21 = 9, or 0.45 of its range, and input 1 takes 40 % 21 = 19,
                // or 0.95. The remainder never exceeds 20, so no point leaves the range.
                x.push_back(r0 + (r1 - r0) * static_cast<float>((k * (i + 3)) % 21) / 20.0f);
            }
            float ya = 0.0f, yb = 0.0f;
            a.documento->concreto().salidaConcreta(x.data(), &ya);
            b.documento->concreto().salidaConcreta(x.data(), &yb);
            EXPECT_EQ(ya, yb) << k;
        }
    }
}

TEST(ImportacionExtensiones, WeightsAndSugenoOutputsTravelOutAndBackIn) {
    for (auto formato : {FormatoIntercambio::Fis, FormatoIntercambio::Fcl}) {
        const bool esFis = formato == FormatoIntercambio::Fis;
        SCOPED_TRACE(esFis ? "fis" : "fcl");
        // Every calculation moves the fuzzifiers, rounding their ends, so each
        // format starts from a system that has not computed yet.
        ResultadoImportacion r = importarSistema(muestra("heart_disease_risk.fis"));
        ASSERT_TRUE(r.ok) << r.mensaje;
        DocumentoSistema& d = *r.documento;
        // Indices count from 0, so these are the third and eighth rules. A weight of 0 is the
        // delicate one: the rule must still be written, with its weight, because a rule without
        // one reads back as weight 1.
        d.motor().peso(2, 0.5f);
        d.motor().peso(7, 0.0f);
        const ResultadoExportacion e = exportarSistema(d, formato, false);
        ASSERT_TRUE(e.ok) << e.mensaje;
        EXPECT_TRUE(e.lineas.empty());
        // Both branches name the vector type because the conditional operator needs one common
        // type; the temporary lives until the loop ends.
        for (const char* texto :
             esFis ? std::vector<const char*>{"Type='sugeno'", "DefuzzMethod='wtaver'",
                                              "MF3='MediumRisk':'constant',[5]", " (0.5) : 1",
                                              " (0) : 1"}
                   : std::vector<const char*>{"METHOD : COGS;", "TERM MediumRisk := 5;",
                                              "then HeartDiseaseRisk is NoRisk with 0.5;",
                                              " with 0;"})
            EXPECT_NE(e.texto.find(texto), std::string::npos) << texto << "\n" << e.texto;
        const ResultadoImportacion vuelta = importarTexto(e.texto, formato);
        ASSERT_TRUE(vuelta.ok) << vuelta.mensaje;
        // FCL writes a shoulder by its corners alone, so only FIS gives back
        // every frame; both give back every weight and every output.
        if (esFis)
            prueba::esperarSistemasIguales(prueba::vista(d), prueba::vista(*vuelta.documento));
        // Stops the test if the counts differ, since the loop below uses the same index in both
        // engines.
        ASSERT_EQ(vuelta.documento->motor().numeroReglas(), d.motor().numeroReglas());
        for (int j = 0; j < d.motor().numeroReglas(); ++j)
            EXPECT_EQ(vuelta.documento->motor().peso(j), d.motor().peso(j));
        // Steps of 12.5 are exact in float, so the loops do reach 300 and 100 and compare 25 x 9 =
        // 225 points. They come last because calculating moves the fuzzifiers, which would disturb
        // the export and the comparison of the two systems.
        for (float ldl = 0.0f; ldl <= 300.0f; ldl += 12.5f)
            for (float hdl = 0.0f; hdl <= 100.0f; hdl += 12.5f)
                EXPECT_EQ(salida(*vuelta.documento, ldl, hdl), salida(d, ldl, hdl))
                    << ldl << " " << hdl;
    }
}

}  // namespace
}  // namespace brumiax
