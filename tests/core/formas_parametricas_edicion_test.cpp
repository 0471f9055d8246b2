// The shapes defined by parameters in the editors' model side and in the
// exported programs' fragments.

#include "codegen/fragmentos_conjuntos.h"
#include "codegen/generador_c.h"
#include "document/edicion_variables.h"
#include "membership/conjuntos_parametricos.h"
#include "sistemas_exportacion_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

const ConjuntoParametrico& parametrico(const ConjuntoDifuso& s) {
    // The cast to a reference throws std::bad_cast if the set is not a parametric one, so a wrong
    // kind ends the test with an error and does not read foreign memory.
    return dynamic_cast<const ConjuntoParametrico&>(s);
}

}  // namespace

TEST(EdicionParametricos, EveryNewEntryOfTheTypeListBuildsItsShapeOverTheOldSupport) {
    const ConjuntoTriangulo viejo("t", 2, 4, 6);
    // The entries below kNumeroFormasConjunto are the classic shapes; this loop covers the ones
    // after them, for which the place in the list and the identifier are the same number.
    for (int entrada = kNumeroFormasConjunto; entrada < kNumeroEntradasTipoConjunto; ++entrada) {
        const int id = identificadorDeEntradaTipo(entrada);
        SCOPED_TRACE(tipoConjunto(id));
        EXPECT_EQ(id, entrada);
        const auto nuevo = conjuntoDesdeSoporte(entrada, "n", viejo, 0, 10);
        ASSERT_TRUE(nuevo);
        EXPECT_EQ(nuevo->identificador(), id);
        // An empty text means that the parameters are valid for the shape.
        EXPECT_EQ(problemaParametros(id, parametrico(*nuevo).parametros()), "");
        float mayor = 0;
        // 33 samples over the old support, 2 to 6. The new shape must reach at least 0.5 somewhere
        // in it, so that changing the type does not leave a set that is flat or has moved
        // elsewhere.
        for (float x = 2; x <= 6; x += 0.125f) mayor = std::max(mayor, nuevo->pertenencia(x));
        EXPECT_GE(mayor, 0.5f);
    }
}

TEST(EdicionParametricos, AClassicSetBuiltOverAnUnboundedOneTakesItsFrame) {
    // A falling sigmoid has no lower end; its frame is its transition.
    const auto sigmoide = crearConjuntoParametrico(kConjuntoSigmoide, "s", {-2, 5});
    // Guards the premise: with a finite lower end the rest would prove nothing.
    ASSERT_TRUE(std::isinf(sigmoide->minimo()));
    for (int entrada = 0; entrada < kNumeroEntradasTipoConjunto; ++entrada) {
        SCOPED_TRACE(entrada);
        const auto nuevo = conjuntoDesdeSoporte(entrada, "n", *sigmoide, 0, 10);
        ASSERT_TRUE(nuevo);
        // The frame is checked and not minimo() and maximo(), because some of the new shapes have
        // an infinite support themselves.
        EXPECT_TRUE(std::isfinite(nuevo->marcoMinimo()));
        EXPECT_TRUE(std::isfinite(nuevo->marcoMaximo()));
        for (float p : nuevo->listaPuntosClaves()) EXPECT_TRUE(std::isfinite(p));
    }
}

TEST(EdicionParametricos, ASetBuiltAfterAShapeWithLongTailsStaysInTheRange) {
    // A Gaussian reaches 0.0001 at 4.3 sigmas, far beyond the range [-1, 1].
    const auto g = crearConjuntoParametrico(kConjuntoGaussiano, "g", {1, -0.5f});
    const auto lista =
        conjuntoDesdeSoporte(entradaTipoDeIdentificador(kConjuntoListaPuntos), "l", *g, -1, 1);
    // The tails would run from about -4.8 to 3.8, and the range cuts them to -1 and 1. The peak
    // goes to the middle of what is left, 0, and not to the Gaussian's own centre at -0.5.
    EXPECT_EQ(parametrico(*lista).parametros(), (std::vector<float>{-1, 0, 0, 1, 1, 0}));
    const auto tri =
        conjuntoDesdeSoporte(entradaTipoDeIdentificador(kConjuntoTriangulo), "t", *g, -1, 1);
    EXPECT_EQ(tri->listaPuntosClaves(), (std::vector<float>{-1, 0, 1}));
}

TEST(EdicionParametricos, AMoveThatLeavesNoShapeIsNotMade) {
    auto g = crearConjuntoParametrico(kConjuntoGaussiano, "g", {1, 4});
    // The centre onto its width's end: a sigma of 0.
    moverPuntoClave(*g, 0, 5.0f);
    EXPECT_EQ(parametrico(*g).parametros(), (std::vector<float>{1, 4}));
    // With a sigma of 0 the degree at the centre would be 0/0, so this also shows that the move
    // was refused.
    EXPECT_EQ(g->pertenencia(4.0f), 1.0f);
    // Past it, the sigma changes sign and the Gaussian stays one.
    moverPuntoClave(*g, 0, 6.0f);
    // The end of the width stays at 5 while the centre goes to 6, so sigma is 5 - 6 = -1. Only its
    // square enters the degree, which is why a negative one is valid.
    EXPECT_EQ(parametrico(*g).parametros(), (std::vector<float>{-1, 6}));

    // Centre 5 and width 2 put the ends at 4 and 6.
    auto coseno = crearConjuntoParametrico(kConjuntoCoseno, "c", {5, 2});
    // Key point 1 is the upper end. Moving it to 3 would put it below the lower end at 4, a width
    // of -1, so nothing changes.
    moverPuntoClave(*coseno, 1, 3.0f);
    EXPECT_EQ(parametrico(*coseno).parametros(), (std::vector<float>{5, 2}));
    moverPuntoClave(*coseno, 1, 8.0f);
    // The lower end stays at 4: from 4 to 8 the width is 4 and the centre 6.
    EXPECT_EQ(parametrico(*coseno).parametros(), (std::vector<float>{6, 4}));
}

TEST(FragmentosParametricos, CppConstructorLinesGiveTheExactParameters) {
    struct Caso {
        int id;
        std::vector<float> p;
        const char* linea;
    };
    const Caso casos[] = {
        {kConjuntoGaussiano, {0.8493f, 5}, "    cd=new ConjuntoGaussiano(0.8493f,5.0f);\r\n"},
        {kConjuntoCampanaGeneralizada,
         {2, 4, -6},
         "    cd=new ConjuntoCampanaGeneralizada(2.0f,4.0f,-6.0f);\r\n"},
        {kConjuntoSigmoide, {1e-5f, 3}, "    cd=new ConjuntoSigmoide(1e-05f,3.0f);\r\n"},
        {kConjuntoDiferenciaSigmoides,
         {1, 2, 3, 4},
         "    cd=new ConjuntoDiferenciaSigmoides(1.0f,2.0f,3.0f,4.0f);\r\n"},
        {kConjuntoProductoSigmoides,
         {1, 2, -3, 4},
         "    cd=new ConjuntoProductoSigmoides(1.0f,2.0f,-3.0f,4.0f);\r\n"},
        {kConjuntoGaussianoDoble,
         {1, 2, 3, 4},
         "    cd=new ConjuntoGaussianoDoble(1.0f,2.0f,3.0f,4.0f);\r\n"},
        {kConjuntoCoseno, {0.1f, 2}, "    cd=new ConjuntoCoseno(0.1f,2.0f);\r\n"},
        {kConjuntoConcavo, {1, 2}, "    cd=new ConjuntoConcavo(1.0f,2.0f);\r\n"},
        {kConjuntoPico, {1, 2}, "    cd=new ConjuntoPico(1.0f,2.0f);\r\n"},
        {kConjuntoRectangulo, {1, 2}, "    cd=new ConjuntoRectangulo(1.0f,2.0f);\r\n"},
        {kConjuntoListaPuntos,
         {0, 0, 0.5f, 1, 1, 0.25f},
         "    cd=new ConjuntoListaPuntos({0.0f,0.0f,0.5f,1.0f,1.0f,0.25f});\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(tipoConjunto(c.id));
        // The whole line is compared, with its indentation and CRLF. Whole numbers need the ".0",
        // since 5f is not a valid C++ literal, while 1e-05f is valid without a point.
        EXPECT_EQ(codigoCPP(*crearConjuntoParametrico(c.id, "s", c.p)), c.linea);
    }
}

TEST(FragmentosParametricos, CStatementsComputeOnTheExactParameters) {
    // 0.8493f is 0.8493000268936157 in double: six decimals would move it.
    const std::string c = codigoC(*crearConjuntoParametrico(kConjuntoGaussiano, "g", {0.8493f, 5}));
    // Parameters stand in parentheses because they may be negative: x-(-6.0) is valid C, but
    // x--6.0 is not. Degrees under 0.0001 become 0, which gives the Gaussian the finite support
    // used in the range test above.
    EXPECT_EQ(c,
              "                        ux=exp((-(x-(5.0)))*(x-(5.0))/"
              "(2.0*(0.8493000268936157)*(0.8493000268936157)));\r\n"
              "                        if(ux<0.0001)\r\n"
              "                            ux=0;\r\n");
    // Every point of a point list in one static table.
    const std::string lista =
        codigoC(*crearConjuntoParametrico(kConjuntoListaPuntos, "l", {0, 0, 0.5f, 1, 1, 0.25f}));
    EXPECT_NE(lista.find("static const double p[]={(0.0),(0.0),(0.5),(1.0),(1.0),(0.25)};"),
              std::string::npos)
        << lista;
}

TEST(FragmentosParametricos, AnUnboundedSupportIsAnInfiniteBoundInTheCProgram) {
    DefSistema d = sistemaPequeno();
    // The two sets added here are numbered 2 and 3 in the program, after those the small system
    // already has. If that system gains or loses sets in its first input, the indices expected
    // below change with it.
    d.entradas[0].conjuntos.push_back({kConjuntoSigmoide, "S", {-4, 0.5f}});
    d.entradas[0].conjuntos.push_back({kConjuntoConcavo, "C", {0.2f, 0.6f}});
    SistemaPrueba s = construir(d);
    const std::string c = generarC(s.exportable());
    // The sigmoid falls, so it has no lower end; the concave set rises from 0.2 to 0.6 and has no
    // upper one. Each gets an infinite bound on that side.
    EXPECT_NE(c.find("    Entradas[2].minimo=-HUGE_VALF;\r\n"), std::string::npos);
    EXPECT_NE(c.find("    Entradas[3].maximo=HUGE_VALF;\r\n"), std::string::npos);
    // Printing an infinite float as a number gives "inf", which is no constant in C, and the
    // exported program would not compile.
    EXPECT_EQ(c.find("=inf"), std::string::npos);
    EXPECT_EQ(c.find("=-inf"), std::string::npos);
    // The classic sets keep their six decimals.
    EXPECT_NE(c.find("    Entradas[0].minimo=0.000000;\r\n"), std::string::npos);
}
