// Rules whose conditions are an expression (AND and OR in any nesting, NOT
// on any part, an input named twice): their text, their degree on the
// literal walk and the fast path, the system file, the exchange files and the
// text description.

#include "codegen/generador_texto.h"
#include "evaluation/evaluador_rapido.h"
#include "inference/expresion_regla.h"
#include "interop/intercambio_sistemas.h"
#include "io/archivo_dif.h"
#include "sistemas_iguales.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// Two inputs on [-1, 1] with the straight 3-set partition ("Label 1" ...),
// one output with three sets, the product AND and the probabilistic OR (so
// that no split into AND-lists computes the same), and two rules: rule 0
// "(Variable1 is Label 1 OR Variable2 is NOT very Label 3) AND Variable1 is
// Label 2" and rule 1 a plain AND rule.
struct Sistema {
    DocumentoSistema d;
    Sistema() {
        // The variables come first and the engine is rebuilt after them, so that its rules have
        // the right number of inputs and outputs before they are edited.
        d.AutodefinirEntradaRecta(2, 3);
        d.AutodefinirSalidaRecta(1, 3);
        d.reconstruirMotor();
        MaquinaInferencia& m = d.motor();
        m.and (crearNorma(kProducto, 0));
        m.disyuncion(crearNorma(kFamiliaSp, -1.0f));  // the probabilistic OR
        // The base is filled first and then cut from the end, so the rules that remain are 0 and
        // 1, whose numbers the tests use.
        m.llenarEntradasBase();
        while (m.numeroReglas() > 2) m.eliminarRegla(m.numeroReglas() - 1);
        // Set numbers start at 0, so 2 is "Label 3". Rule 0 concludes the third set and rule 1 the
        // first, so that a change in either degree can move the output.
        m.numConjuntoSalida(0, 0, 2);
        m.regla(0).expresion(std::make_shared<NodoExpresion>(expresion()));
        m.numConjuntoEntrada(1, 0, 2);
        m.numConjuntoEntrada(1, 1, 0);
        m.numConjuntoSalida(1, 0, 0);
    }
    // Static, so that the tests can compare a tree they have read with this one without building a
    // system. The tree is made afresh on each call, and a test may change its copy.
    static NodoExpresion expresion() {
        using N = NodoExpresion;
        // The outer node is the AND and the inner one the OR. condicion takes the input, the set,
        // the exponent and whether it is negated, so (1, 2, 2.0f, true) reads "Variable2 is NOT
        // very Label 3". The order of the parts shows in the written text.
        return N::union_(N::Y,
                         {N::union_(N::O, {N::condicion(0, 0), N::condicion(1, 2, 2.0f, true)}),
                          N::condicion(0, 1)});
    }
    std::string texto() const { return generarTexto(vista(), nullptr); }
    SistemaExportable vista() const {
        return {d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj()};
    }
};

// Compares the bits and not the values: 0 and -0 count as different, and two NaNs with the same
// bits count as equal, neither of which holds with ==.
bool mismos(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A system read back from an exchange file computes what it was made to,
// over a grid of both inputs.
void esperarMismasSalidas(const DocumentoSistema& leido, const DocumentoSistema& original) {
    // 0.25 is exact in binary, so the loop lands on 1.0 itself and the grid has 9 by 9 points,
    // both ends included.
    for (float a = -1.0f; a <= 1.0f; a += 0.25f)
        for (float b = -1.0f; b <= 1.0f; b += 0.25f) {
            const float x[2] = {a, b};
            // A tolerance and not equality, because a file may state the same condition in another
            // form, such as two rules for one expression, and the roundings then differ.
            EXPECT_NEAR(leido.concreto().salidaConcreta(0, x),
                        original.concreto().salidaConcreta(0, x), 1e-5f)
                << a << ", " << b;
        }
}

}  // namespace

TEST(ExpresionesReglas, TheDegreeFoldsTheSystemsAndAndOrOverTheTree) {
    Sistema s;
    const MaquinaInferencia& m = s.d.motor();
    const Universo& e = s.d.entradas();
    for (float a : {-1.0f, -0.6f, -0.3f, 0.0f, 0.4f, 1.0f})
        for (float b : {-1.0f, -0.2f, 0.5f, 0.8f, 1.0f}) {
            SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
            const float x[2] = {a, b};
            const float l1 = e.variable(0).pertenencia(0, a);
            const float l3 = e.variable(1).pertenencia(2, b);
            // The exponent applies before the NOT: with l3 = 0.5 this is 1 - 0.25 = 0.75, while
            // negating first would give 0.25. The power is taken in double and rounded to float
            // before the subtraction, and these steps count because the comparison below is exact.
            const float noMuy = 1.0f - static_cast<float>(std::pow(double(l3), 2.0));
            // With l1 = 0.5 and noMuy = 0.75 the probabilistic OR gives 0.5 + 0.75 - 0.375 =
            // 0.875. The AND then multiplies that by the degree of Label 2.
            const float o = m.disyuncion().opera(l1, noMuy);
            EXPECT_EQ(m.pertenenciaAntecedente(0, x),
                      m.and ().opera(o, e.variable(0).pertenencia(1, a)));
        }
}

TEST(ExpresionesReglas, TheFastPathGivesTheLiteralWalksOutputs) {
    Sistema s;
    // Both paths run on this one block, with only its evaluator exchanged, so a difference can
    // come from nothing else. The evaluator must be set before each call, since the previous pass
    // leaves the other one in place.
    BloqueConcrecion& b = s.d.concreto();
    for (float a = -1.0f; a <= 1.0f; a += 0.125f)
        for (float c = -1.0f; c <= 1.0f; c += 0.25f) {
            const float x[2] = {a, c};
            b.evaluador(evaluadorRapido());
            const float rapido = b.salidaConcreta(0, x);
            b.evaluador(evaluadorReferencia());
            const float literal = b.salidaConcreta(0, x);
            // Bit equality is the contract between the two evaluators. An optimisation that
            // reorders the float operations of the fast path would break it even if the outputs
            // stayed close.
            EXPECT_TRUE(mismos(rapido, literal)) << a << ", " << c;
        }
}

TEST(ExpresionesReglas, TextReadsBackAsTheSameTreeAndSaysWhereItCannot) {
    Sistema s;
    const Universo& e = s.d.entradas();
    const std::string escrito = textoExpresion(Sistema::expresion(), e);
    EXPECT_EQ(escrito,
              "(Variable1 is Label 1 OR Variable2 is NOT very Label 3) AND Variable1 is Label 2");
    // Any case, other hedges, groups of one kind flattened, NOT NOT dropped.
    const struct {
        // escrito is the normal form of texto. Names and keywords take one spelling, repeated
        // hedges multiply their exponents ("very very" is 2 times 2, hence "very(4)"), and
        // parentheses stay only where the nesting needs them.
        const char* texto;
        const char* escrito;
    } buenos[] = {
        {"variable1 IS label 1", "Variable1 is Label 1"},
        {"NOT NOT Variable1 is Label 1", "Variable1 is Label 1"},
        {"Variable1 is low(0.25) Label 1 and (Variable2 is Label 2 and Variable2 is very(3) Label 3)",
         "Variable1 is low(0.25) Label 1 AND Variable2 is Label 2 AND Variable2 is very(3) Label 3"},
        {"not (Variable1 is Label 1 or Variable2 is somewhat Label 2)",
         "NOT (Variable1 is Label 1 OR Variable2 is somewhat Label 2)"},
        {"Variable1 is very very Label 3", "Variable1 is very(4) Label 3"},
        {"Variable1 is NOT very EXTREMELY Label 3 or Variable2 is seldom Label 1",
         "Variable1 is NOT very extremely Label 3 OR Variable2 is seldom Label 1"},
    };
    for (const auto& k : buenos) {
        SCOPED_TRACE(k.texto);
        const LecturaExpresion l = leerExpresion(k.texto, e);
        ASSERT_TRUE(l.expresion) << l.error << " at " << l.posicion;
        EXPECT_EQ(textoExpresion(*l.expresion, e), k.escrito);
        // Writing must be stable: the normal form, read again, has to give the same tree.
        const LecturaExpresion otra = leerExpresion(textoExpresion(*l.expresion, e), e);
        ASSERT_TRUE(otra.expresion);
        EXPECT_TRUE(*otra.expresion == *l.expresion);
    }
    const struct {
        const char* texto;
        // Offset in characters from 0 to the point where reading fails. In "Variable1 Label 1" the
        // name takes 0 to 8 and the space 9, so the missing "is" is reported at 10. For the
        // unclosed parenthesis it is 21, the length of the text.
        std::size_t posicion;
        const char* error;
    } malos[] = {
        {"", 0, "ends where a condition is expected"},
        {"Variable3 is Label 1", 0, "no input's name begins here"},
        {"Variable1 Label 1", 10, "'is' is expected"},
        {"Variable1 is Label 9", 13, "'Variable1' has no set of this name"},
        {"(Variable1 is Label 1", 21, "a closing parenthesis is expected"},
        {"Variable1 is Label 1)", 20, "this parenthesis closes nothing"},
        {"Variable1 is Label 1 Variable2 is Label 1", 21, "AND, OR or the end"},
        {"Variable1 is low(0) Label 1", 17, "a hedge's exponent is a number above 0"},
        {"Variable1 is extremely very Label 1", 23, "a hedge after extremely has no equivalent"},
        {"Variable1 is seldom extremely Label 1", 20, "only one of extremely and seldom"},
    };
    for (const auto& k : malos) {
        SCOPED_TRACE(k.texto);
        const LecturaExpresion l = leerExpresion(k.texto, e);
        // A failed reading gives no tree, not even the part it had understood; callers can test
        // expresion alone.
        EXPECT_FALSE(l.expresion);
        EXPECT_EQ(l.posicion, k.posicion);
        EXPECT_NE(l.error.find(k.error), std::string::npos) << l.error;
    }
    std::string hondo;
    for (int i = 0; i < kProfundidadMaximaExpresion + 1; ++i) hondo += "(";
    // The text has one parenthesis too many for the limit, and none of them is closed. The depth
    // message is the one expected, so the limit has to be checked on the way in and not once the
    // groups end.
    EXPECT_NE(leerExpresion(hondo + "Variable1 is Label 1", e).error.find("nests deeper"),
              std::string::npos);
}

// fuzzylite's extremely and seldom, with a degree within 1e-6 of one half
// counted as one half, then the exponent.
TEST(ExpresionesReglas, ExtremelyAndSeldomComputeAsFuzzyliteDoes) {
    const auto extremely = [](double x) {
        // Pushes degrees away from one half: 0.2 becomes 0.08 and 0.8 becomes 0.92. The tolerance
        // only chooses the branch; the formula still uses x itself and not 0.5.
        return x <= 0.5 || std::fabs(x - 0.5) < 1e-6 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x);
    };
    const auto seldom = [](double x) {
        // Pulls degrees towards one half: 0.2 becomes about 0.316 and 0.8 about 0.684. Like the
        // hedge above, it leaves 0, 0.5 and 1 where they are.
        return x <= 0.5 || std::fabs(x - 0.5) < 1e-6 ? std::sqrt(0.5 * x)
                                                     : 1 - std::sqrt(0.5 * (1 - x));
    };
    // 0.5000004 lies inside the tolerance and 0.5001 outside it, so both sides of the branch near
    // one half are covered.
    for (float mu : {0.0f, 0.2f, 0.5f, 0.5000004f, 0.5001f, 0.8f, 1.0f})
        for (float m : {1.0f, 2.0f}) {
            SCOPED_TRACE(std::to_string(mu) + " ^ " + std::to_string(m));
            NodoExpresion c = NodoExpresion::condicion(0, 0, m);
            c.cerco = Cerco::Extremadamente;
            // The hedge comes first and the exponent after it: a degree of 0.8 with exponent 2
            // gives 0.92 squared, 0.8464.
            EXPECT_FLOAT_EQ(gradoCercado(mu, c),
                            static_cast<float>(std::pow(extremely(mu), double(m))));
            c.cerco = Cerco::Raramente;
            EXPECT_FLOAT_EQ(gradoCercado(mu, c),
                            static_cast<float>(std::pow(seldom(mu), double(m))));
        }
    // One half and a hair above it fall on the same side.
    NodoExpresion c = NodoExpresion::condicion(0, 0);
    c.cerco = Cerco::Extremadamente;
    EXPECT_EQ(gradoCercado(0.5000004f, c), static_cast<float>(2 * 0.5000004f * 0.5000004f));
}

// A typed condition stays a list where the list says the same, and becomes
// an expression otherwise.
TEST(ExpresionesReglas, ACondtionIsKeptAsAListWhereTheListSaysTheSame) {
    Sistema s;
    const struct {
        const char* texto;
        // Whether the rule must keep a tree. It must when an input is missing or named twice, or
        // when AND and OR are mixed.
        bool expresion;
        // Whether the list is joined by OR. It stays false for a rule that keeps a tree, even if
        // that tree holds an OR.
        bool disyuntiva;
    } casos[] = {
        {"Variable1 is Label 3 AND Variable2 is NOT Label 1", false, false},
        {"Variable2 is Label 1 OR Variable1 is very Label 2", false, true},
        // A list would still ask Variable2's set to meet the input.
        {"Variable1 is Label 3", true, false},
        {"Variable1 is Label 3 AND Variable1 is Label 2", true, false},
        {"Variable1 is Label 3 OR Variable2 is Label 1 AND Variable1 is Label 1", true, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        Regla r(2, 1);
        const LecturaExpresion l = leerExpresion(k.texto, s.d.entradas());
        ASSERT_TRUE(l.expresion);
        r.condicion(*l.expresion);
        EXPECT_EQ(r.expresion() != nullptr, k.expresion);
        EXPECT_EQ(r.disyuntiva(), k.disyuntiva);
        if (!k.expresion) continue;
        // While the rule has an expression, the exponents of its list are all 0, which marks the
        // inputs as left out there. Code that reads only the list would miss the condition, so it
        // must look at expresion() first.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(r.modificador(i), 0.0f);
    }
    Regla r(2, 1);
    r.condicion(*leerExpresion("Variable1 is Label 3 AND Variable2 is NOT Label 1", s.d.entradas())
                     .expresion);
    // The list is ordered by input and counts sets from 0: "Label 3" of the first input is 2 and
    // "Label 1" of the second is 0. The NOT is kept apart, in negada.
    EXPECT_EQ(r.antecedentes(), (std::vector<int>{2, 0}));
    EXPECT_TRUE(r.negada(1));
    EXPECT_FALSE(r.negada(0));
}

TEST(ExpresionesReglas, TheFileKeepsThemUnderTheirOwnVersionOnlyWhenUsed) {
    Sistema s;
    const std::string con = bytesDocumento(s.d);
    // The length 5 is needed because the literal contains NULs. The second byte is what differs: 5
    // with an expression in the system, and 1 at the end of this test, where there is none.
    EXPECT_EQ(con.substr(0, 5), std::string("\x3A\x05\x01\x00\x00", 5));
    SistemaDif leido;
    ASSERT_TRUE(
        leerSistemaDif(reinterpret_cast<const unsigned char*>(con.data()), con.size(), leido).ok);
    esperarSistemasIguales(vista(s.d), vista(leido));
    ASSERT_TRUE(leido.motor->regla(0).expresion());
    // Compares the trees and not the pointers; the reader has built a tree of its own.
    EXPECT_TRUE(*leido.motor->regla(0).expresion() == Sistema::expresion());
    EXPECT_EQ(leido.motor->disyuncion().identificador(), kFamiliaSp);
    // Damage in the record is refused with a reason: the last node's kind.
    std::string danado = con;
    // The last node of the tree takes the final 16 bytes of the file, with its kind in the first
    // byte and its set position at offset 8. Anything written after the trees, or a change to the
    // size of a node, moves the bytes that this test damages.
    const std::size_t ultimoNodo = danado.size() - 16;
    danado[ultimoNodo] = 7;
    const auto r =
        leerSistemaDif(reinterpret_cast<const unsigned char*>(danado.data()), danado.size(), leido);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.mensaje.find("unknown kind 7"), std::string::npos) << r.mensaje;
    // A set position past the input's sets.
    danado = con;
    // The kind is made that of a condition again, and the set number becomes 9 on an input with
    // sets 0 to 2. The record is then well formed, and only the check against the system's own
    // sets can refuse it.
    danado[ultimoNodo] = 0;
    danado[ultimoNodo + 8] = 9;
    const auto r2 =
        leerSistemaDif(reinterpret_cast<const unsigned char*>(danado.data()), danado.size(), leido);
    EXPECT_FALSE(r2.ok);
    EXPECT_NE(r2.mensaje.find("names an input or a set the system lacks"), std::string::npos)
        << r2.mensaje;
    // Without expressions, the bytes of a plain system as they always were.
    s.d.motor().regla(0).expresion(nullptr);
    // Exponents of 1 on both inputs make rule 0 an ordinary AND-list, with neither input left out.
    s.d.motor().modificador(0, 0, 1.0f);
    s.d.motor().modificador(0, 1, 1.0f);
    EXPECT_EQ(bytesDocumento(s.d).substr(0, 5), std::string("\x3A\x01\x01\x00\x00", 5));
}

TEST(ExpresionesReglas, TheDescriptionAndFclSayThemAndFclReadsThemBack) {
    Sistema s;
    // The Variable1 after THEN is the output, which has the same default name as the first input.
    EXPECT_NE(s.texto().find("IF (Variable1 is Label 1 OR Variable2 is NOT very Label 3) AND "
                             "Variable1 is Label 2 THEN Variable1 is Label 3"),
              std::string::npos)
        << s.texto();
    EXPECT_NE(s.texto().find("OR Operator"), std::string::npos);
    const ResultadoExportacion e = exportarSistema(s.d, FormatoIntercambio::Fcl, false);
    ASSERT_TRUE(e.ok) << e.mensaje;
    // FCL has the identifiers of the sets, with an underscore for the space, where the description
    // has their names. The tree comparison below works all the same, as its conditions hold
    // positions and not names.
    EXPECT_NE(e.texto.find("if (Variable1 is Label_1 or Variable2 is not very Label_3) and "
                           "Variable1 is Label_2 then"),
              std::string::npos)
        << e.texto;
    const ResultadoImportacion r = importarTexto(e.texto, FormatoIntercambio::Fcl);
    ASSERT_TRUE(r.ok) << r.mensaje;
    ASSERT_TRUE(r.documento->motor().regla(0).expresion());
    EXPECT_TRUE(*r.documento->motor().regla(0).expresion() == Sistema::expresion());
    esperarMismasSalidas(*r.documento, s.d);
}

// FIS has no expressions: a list, a choice among inputs, or one rule per
// AND-list where the maximum makes that exact; anything else is refused,
// or left out with --lossy.
TEST(ExpresionesReglas, FisWritesThemAsListsWhereThatIsExactAndRefusesTheRest) {
    // condicion replaces the tree of rule 0, and maximos puts the maximum in place of the
    // probabilistic OR. Splitting (A OR B) AND C into two rules is exact under the maximum, as
    // max(a, b)c = max(ac, bc). Under the probabilistic OR with all degrees 0.5, the group gives
    // 0.375, but joining the two lists gives 0.4375.
    struct Caso {
        const char* que;
        const char* condicion;
        bool maximos;
        int reglasFis;  // 0: refused
    };
    const Caso casos[] = {
        {"one AND-list in another order", "Variable2 is Label 1 AND Variable1 is Label 3", false,
         1},
        {"a choice among inputs", "Variable2 is Label 1 OR Variable1 is Label 3", false, 1},
        {"an OR of AND-lists under the maximum",
         "(Variable1 is Label 1 OR Variable1 is Label 3) AND Variable2 is Label 2", true, 2},
        {"an OR of AND-lists under the probabilistic OR",
         "(Variable1 is Label 1 OR Variable1 is Label 3) AND Variable2 is Label 2", false, 0},
        {"NOT before a group", "NOT (Variable1 is Label 1 AND Variable2 is Label 2)", true, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        Sistema s;
        if (k.maximos) s.d.motor().disyuncion(crearNorma(kMaximo, 0));
        // The tree is set directly, not through condicion(), so even a plain AND-list arrives as
        // an expression and the exporter has to find out that a list will do.
        s.d.motor().regla(0).expresion(leerExpresion(k.condicion, s.d.entradas()).expresion);
        const ResultadoExportacion e = exportarSistema(s.d, FormatoIntercambio::Fis, false);
        EXPECT_EQ(e.ok, k.reglasFis > 0) << e.mensaje;
        if (!e.ok) {
            EXPECT_NE(e.mensaje.find("has no equivalent in FIS"), std::string::npos) << e.mensaje;
            const ResultadoExportacion perdida =
                exportarSistema(s.d, FormatoIntercambio::Fis, true);
            ASSERT_TRUE(perdida.ok);
            // The lossy export leaves out rule 0, so only the plain rule 1 is read back.
            EXPECT_EQ(importarTexto(perdida.texto, FormatoIntercambio::Fis)
                          .documento->motor()
                          .numeroReglas(),
                      1);
            continue;
        }
        const ResultadoImportacion r = importarTexto(e.texto, FormatoIntercambio::Fis);
        ASSERT_TRUE(r.ok) << r.mensaje;
        // The extra one is rule 1, which the file always carries.
        EXPECT_EQ(r.documento->motor().numeroReglas(), k.reglasFis + 1);
        // Outputs are compared and not trees, because one expression may have come back as several
        // lists.
        esperarMismasSalidas(*r.documento, s.d);
    }
}
