// First-order outputs: rules that conclude a linear function of the inputs,
// combined by the weighted average or the weighted sum of their degrees.

#include "bytes_dif.h"
#include "sistemas_prueba.h"

#include "codegen/generador_texto.h"
#include "document/documento_sistema.h"
#include "document/edicion_variables.h"
#include "defuzzification/descriptor_concresor.h"
#include "membership/conjuntos_parametricos.h"
#include "evaluation/evaluador.h"
#include "interop/intercambio_sistemas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace brumiax {
namespace {

// Two inputs on [0, 10]; z = 2x - y + 1 where x is low and 0.5y + 3 where it
// is high; a weight and an OR rule.
std::string fisPrimerOrden(const std::string& metodo) {
    // In each rule line the numbers before the comma pick one set per input, with 0 leaving that
    // input out. Then come the conclusion, the weight in parentheses and the connective, 1 for
    // and, 2 for or. So the second rule fires at half the product of the two high degrees, and the
    // third at the larger of x high and y low.
    return "[System]\nName='p'\nType='sugeno'\nNumInputs=2\nNumOutputs=1\nNumRules=3\n"
           "AndMethod='prod'\nOrMethod='max'\nImpMethod='prod'\nAggMethod='sum'\n"
           "DefuzzMethod='" +
           metodo +
           "'\n\n[Input1]\nName='x'\nRange=[0 10]\nNumMFs=2\nMF1='lo':'trimf',[-10 0 10]\n"
           "MF2='hi':'trimf',[0 10 20]\n\n[Input2]\nName='y'\nRange=[0 10]\nNumMFs=2\n"
           "MF1='lo':'trimf',[-10 0 10]\nMF2='hi':'trimf',[0 10 20]\n\n[Output1]\nName='z'\n"
           "Range=[-10 30]\nNumMFs=2\nMF1='a':'linear',[2 -1 1]\nMF2='b':'linear',[0 0.5 3]\n\n"
           "[Rules]\n1 0, 1 (1) : 1\n2 2, 2 (0.5) : 1\n2 1, 2 (1) : 2\n";
}

// A failed import is recorded with EXPECT_TRUE because the ASSERT macros need a function that
// returns void. The document is moved out of the result, so the calling test owns it.
std::unique_ptr<DocumentoSistema> importar(const std::string& texto) {
    ResultadoImportacion r = importarTexto(texto, FormatoIntercambio::Fis);
    EXPECT_TRUE(r.ok) << r.mensaje;
    return std::move(r.documento);
}

// The same sums in double, as a reader of the rules would do them.
double esperado(double x, double y, bool suma) {
    // On [0, 10] the two triangles of an input cross, so their degrees add up to 1: x = 2.5 is low
    // by 0.75 and high by 0.25.
    const double xlo = 1 - x / 10, xhi = x / 10, ylo = 1 - y / 10, yhi = y / 10;
    // At x = 2.5, y = 5 the degrees are 0.75, 0.0625 and 0.5 and the values 1, 5.5 and 5.5. The
    // weighted sum is then 3.84375 and the average 3.84375 / 1.3125, about 2.929.
    const double w[] = {xlo, xhi * yhi * 0.5, std::max(xhi, ylo)};
    const double z[] = {2 * x - y + 1, 0.5 * y + 3, 0.5 * y + 3};
    double num = 0, den = 0;
    for (int r = 0; r < 3; ++r) {
        num += w[r] * z[r];
        den += w[r];
    }
    // den cannot reach 0 on [0, 10], because the first and third degrees alone add up to at least
    // xlo + xhi = 1.
    return suma ? num : num / den;
}

// Holds the default evaluator to two standards: close to the hand-made sums of esperado, and bit
// for bit equal to the reference evaluator.
TEST(ConclusionesLineales, BothMethodsGiveTheRulesValuesWeightedByTheirDegrees) {
    for (const bool suma : {false, true}) {
        SCOPED_TRACE(suma ? "weighted sum" : "weighted average");
        const auto d = importar(fisPrimerOrden(suma ? "wtsum" : "wtaver"));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->concreto().concresor(0).identificador(), suma ? kSumaPonderada : kAltura);
        // A second import of the same text gives an independent document, so changing its
        // evaluator leaves the one in d as imported.
        auto referencia = importar(fisPrimerOrden(suma ? "wtsum" : "wtaver"));
        referencia->concreto().evaluador(evaluadorReferencia());
        // Steps of 1.25 and 2.5 are exact in binary, so both loops land on 10 itself and the grid
        // includes the ends of each range, where some degrees are 0.
        for (float x = 0.0f; x <= 10.0f; x += 1.25f)
            for (float y = 0.0f; y <= 10.0f; y += 2.5f) {
                const float e[2] = {x, y};
                const float rapida = d->concreto().salidaConcreta(0, e);
                // The relative part of the tolerance covers float rounding on large results, and
                // the fixed part leaves room where the expected value is close to 0.
                EXPECT_NEAR(rapida, esperado(x, y, suma),
                            2e-5 * std::fabs(esperado(x, y, suma)) + 1e-5)
                    << x << ", " << y;
                const float literal = referencia->concreto().salidaConcreta(0, e);
                // Comparing bytes is stricter than ==, which would let 0 and -0 pass as the same
                // result.
                EXPECT_EQ(std::memcmp(&rapida, &literal, sizeof rapida), 0)
                    << x << ", " << y << ": " << rapida << " against " << literal;
            }
    }
}

TEST(ConclusionesLineales, TheSystemFileMarksThemAndReadsThemBack) {
    const auto d = importar(fisPrimerOrden("wtsum"));
    ASSERT_TRUE(d);
    const std::string bytes = prueba::bytesDocumento(*d);
    // The format mark is the four bytes after the first one, and a document with linear
    // conclusions must carry 0x107 there.
    EXPECT_EQ(bytes.substr(1, 4), prueba::palabraBytes(0x107));
    SistemaDif leido;
    ASSERT_TRUE(prueba::leerBytes(bytes, leido).ok);
    for (float x : {0.5f, 3.0f, 9.75f}) {
        const float e[2] = {x, 10.0f - x};
        const float a = d->concreto().salidaConcreta(0, e);
        const float b = leido.concreto->salidaConcreta(0, e);
        // The reloaded system must give the same bits, so a coefficient, weight or method that
        // changed on the way through the file would show up here.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << x;
    }
    // Under an older mark the linear shape is unknown, and the file is refused.
    std::string vieja = bytes;
    // Just the four mark bytes change and the rest stays a readable file, so the refusal comes
    // from the mark alone.
    vieja.replace(1, 4, prueba::palabraBytes(0x106));
    SistemaDif otro;
    EXPECT_FALSE(prueba::leerBytes(vieja, otro).ok);
}

TEST(ConclusionesLineales, ImportsRefuseWhatHasNoMeaning) {
    const std::string base = fisPrimerOrden("wtaver");
    // Replaces the first occurrence of de, in the base text unless t is given; passing the result
    // of another call as t chains two edits. The text sought must be present, since replace throws
    // on a position of npos.
    const auto con = [&](const std::string& de, const std::string& a,
                         std::string t = std::string()) {
        if (t.empty()) t = base;
        t.replace(t.find(de), de.size(), a);
        return t;
    };
    // Each text breaks one rule of the import and is paired with a fragment of the message
    // expected. The second needs two edits, because the system type and the defuzzifier must
    // change together to reach that error.
    const struct {
        std::string texto, mensaje;
    } casos[] = {
        {con("MF1='lo':'trimf',[-10 0 10]", "MF1='lo':'linear',[1 2 3]"),
         "a linear conclusion belongs to an output"},
        {con("Type='sugeno'", "Type='mamdani'",
             con("DefuzzMethod='wtaver'", "DefuzzMethod='centroid'")),
         "takes the weighted average or the weighted sum"},
        {con("'linear',[2 -1 1]", "'linear',[2 -1 1 4]"), "over 2 inputs takes 3"},
        {con("'linear',[2 -1 1]", "'linear',[2 nan 1]"), "finite"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const ResultadoImportacion r = importarTexto(c.texto, FormatoIntercambio::Fis);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.mensaje.find(c.mensaje), std::string::npos) << r.mensaje;
    }
    // fuzzylite also writes a linear conclusion without its constant: 0.
    const auto sinConstante = importar(con("'linear',[2 -1 1]", "'linear',[2 -1]"));
    ASSERT_TRUE(sinConstante);
    // With two inputs, two values are read as the coefficients and the constant is filled in,
    // while four values are refused above.
    EXPECT_EQ(sinConstante->salidas().variable(0).conjunto(0)->parametros(),
              (std::vector<float>{2, -1, 0}));
}

TEST(ConclusionesLineales, TheDescriptionReadsEachConclusionAsItsFormula) {
    const std::vector<std::string> nombres = {"service", "food"};
    // The cases cover a coefficient of 1 or -1 written as the bare name, zero terms left out, a
    // negative constant joined by a minus sign, and a lone 0 when nothing else remains. With three
    // coefficients but two names, the third input falls back to x3.
    const struct {
        std::vector<float> parametros;
        const char* formula;
    } casos[] = {
        {{2, -1, 1}, "2*service - food + 1"},
        {{-0.5f, 1, -3}, "-0.5*service + food - 3"},
        {{0, 0.25f, 0}, "0.25*food"},
        {{0, 0, 15}, "15"},
        {{0, 0, 0}, "0"},
        {{0, 0, -2.5f}, "-2.5"},
        {{1, 2, 3, 4}, "service + 2*food + 3*x3 + 4"},
        {{1.1f}, "1.1"},
    };
    for (const auto& c : casos) {
        const auto conjunto = crearConjuntoParametrico(kConjuntoLineal, "l", c.parametros);
        ASSERT_NE(conjunto, nullptr) << c.formula;
        EXPECT_EQ(formulaLineal(*conjunto, nombres), c.formula);
    }
    // A set of another shape has no formula, and the empty string tells the caller so.
    const auto gaussiano = crearConjuntoParametrico(kConjuntoGaussiano, "g", {1, 2});
    EXPECT_EQ(formulaLineal(*gaussiano, nombres), "");

    // The text export says it under each linear conclusion of the output.
    const auto d = importar(fisPrimerOrden("wtsum"));
    ASSERT_TRUE(d);
    const std::string texto =
        generarTexto({d->entradas(), d->salidas(), d->motor(), d->concreto(), d->conj()});
    EXPECT_NE(texto.find("Type of Defuzzyfier : Weighted Sum\r\n"), std::string::npos) << texto;
    // The search includes the indentation and the line end, so a change in the layout of the
    // export fails here as well as a wrong formula.
    EXPECT_NE(texto.find("                Linear Conclusion : z = 2*x - y + 1\r\n"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("                Linear Conclusion : z = 0.5*y + 3\r\n"),
              std::string::npos)
        << texto;
}

// The value each of the output's conclusions gives at the inputs x.
std::vector<float> valores(const Variable& salida, const std::vector<float>& x) {
    std::vector<float> r;
    for (int c = 0; c < salida.numeroConjuntos(); ++c)
        r.push_back(valorConclusion(*salida.conjunto(c), x.data(), int(x.size())));
    return r;
}

TEST(ConclusionesLineales, InputsInsertedOrRemovedKeepEachCoefficientWithItsInput) {
    const auto d = importar(fisPrimerOrden("wtaver"));
    ASSERT_TRUE(d);
    // z refers to the document's own variable, so the checks below see each edit without fetching
    // it again.
    const Variable& z = d->salidas().variable(0);
    // A third set that is no linear conclusion keeps its parameters.
    d->salidas().variable(0).insertarConjuntos(
        crearConjuntoParametrico(kConjuntoGaussiano, "g", {1, 4}), 2);
    // At x = 3, y = 7 the linear conclusions give 6 - 7 + 1 = 0 and 3.5 + 3 = 6.5.
    const std::vector<float> antes = valores(z, {3.0f, 7.0f});

    insertarVariableEntrada(d->entradas(), d->salidas(), variableNueva("w", -1, 1, 20), 1);
    ASSERT_EQ(d->entradas().numeroVariables(), 3);
    EXPECT_EQ(d->entradas().nombreVariable(1), "w");
    // The new input sits between x and y, so its 0 goes between their coefficients and -1 moves
    // along with y.
    EXPECT_EQ(z.conjunto(0)->parametros(), (std::vector<float>{2, 0, -1, 1}));
    EXPECT_EQ(z.conjunto(1)->parametros(), (std::vector<float>{0, 0, 0.5f, 3}));
    EXPECT_EQ(z.conjunto(2)->parametros(), (std::vector<float>{1, 4}));
    // Whatever the new input's value, every conclusion gives what it gave.
    EXPECT_EQ(valores(z, {3.0f, -0.75f, 7.0f}), antes);

    // At the end of the inputs.
    insertarVariableEntrada(d->entradas(), d->salidas(), variableNueva("v", 0, 1, 20), 99);
    // Position 99 is past the end and means after the last input; the new 0 must still go before
    // the constant, which stays last.
    EXPECT_EQ(z.conjunto(0)->parametros(), (std::vector<float>{2, 0, -1, 0, 1}));

    eliminarVariableEntrada(d->entradas(), d->salidas(), 0);
    // Removing x takes out its coefficient 2 and shifts the others down, leaving w, y, v and the
    // constant.
    EXPECT_EQ(z.conjunto(0)->parametros(), (std::vector<float>{0, -1, 0, 1}));
    EXPECT_EQ(z.conjunto(1)->parametros(), (std::vector<float>{0, 0.5f, 0, 3}));
    EXPECT_EQ(z.conjunto(2)->parametros(), (std::vector<float>{1, 4}));
    // A position with no input changes nothing.
    eliminarVariableEntrada(d->entradas(), d->salidas(), 3);
    // Index 3 is one past the three inputs, but in the parameter list it is the constant, which
    // must survive.
    EXPECT_EQ(d->entradas().numeroVariables(), 3);
    EXPECT_EQ(z.conjunto(0)->parametros(), (std::vector<float>{0, -1, 0, 1}));
}

TEST(ConclusionesLineales, InputsDefinedAnewGiveEachConclusionOneCoefficientPerInput) {
    for (const int n : {3, 1, 2}) {
        SCOPED_TRACE(n);
        const auto d = importar(fisPrimerOrden("wtaver"));
        ASSERT_TRUE(d);
        ASSERT_TRUE(d->AutodefinirEntradaRecta(n, 3).ok);
        const Variable& z = d->salidas().variable(0);
        // The expected lists are indexed by the number of inputs, so entry 0 is just a filler.
        // Going from two inputs to one drops the coefficient of y, going to three adds a 0, and
        // the constant stays last in each.
        const std::vector<float> a[] = {{}, {2, 1}, {2, -1, 1}, {2, -1, 0, 1}};
        const std::vector<float> b[] = {{}, {0, 3}, {0, 0.5f, 3}, {0, 0.5f, 0, 3}};
        EXPECT_EQ(z.conjunto(0)->parametros(), a[n]);
        EXPECT_EQ(z.conjunto(1)->parametros(), b[n]);
    }
    // Sets that are no linear conclusion keep their parameters.
    const auto d = importar(fisPrimerOrden("wtaver"));
    ASSERT_TRUE(d);
    Variable& z = d->salidas().variable(0);
    z.insertarConjuntos(crearConjuntoParametrico(kConjuntoGaussiano, "g", {1, 4}), 0);
    // The Gaussian was inserted at 0, so the linear sets are at 1 and 2; after the first removal
    // the second one moves down to 1.
    z.eliminarConjuntos(1);
    z.eliminarConjuntos(1);
    ASSERT_TRUE(d->AutodefinirEntradaCurva(3, 2).ok);
    ASSERT_EQ(z.numeroConjuntos(), 1);
    EXPECT_EQ(z.conjunto(0)->parametros(), (std::vector<float>{1, 4}));
}

TEST(ConclusionesLineales, NewConclusionsAndTheMethodsThatCombineThem) {
    const auto nueva = conclusionLinealNueva("n", 3, -10, 30);
    ASSERT_TRUE(nueva);
    EXPECT_EQ(nueva->identificador(), kConjuntoLineal);
    // A new conclusion ignores the inputs and gives the middle of the range, (-10 + 30) / 2 = 10.
    EXPECT_EQ(nueva->parametros(), (std::vector<float>{0, 0, 0, 10}));
    const auto d = importar(fisPrimerOrden("wtaver"));
    ASSERT_TRUE(d);
    EXPECT_TRUE(tieneConclusionesLineales(d->salidas().variable(0)));
    EXPECT_FALSE(tieneConclusionesLineales(d->entradas().variable(0)));
    std::vector<int> admitidos;
    // Walking every identifier also catches a method that admits linear conclusions without being
    // meant to; the check after the loop covers the first identifier out of range.
    for (int id = 0; id < kNumeroConcresores; ++id)
        if (concresorAdmiteLineales(id)) admitidos.push_back(id);
    EXPECT_EQ(admitidos, (std::vector<int>{kAltura, kSumaPonderada}));
    EXPECT_FALSE(concresorAdmiteLineales(kNumeroConcresores));
}

}  // namespace
}  // namespace brumiax
