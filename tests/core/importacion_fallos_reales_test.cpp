// What real files from other tools hold and used to compute wrongly: the
// value when no rule fires, peaks at the end of a set's support, sets of zero
// width and sets narrow against their output's range.

#include "interop/intercambio_sistemas.h"

#include "document/documento_sistema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace brumiax {
namespace {

// One input on [0, 6] with `terminos`, one output on `rango` with `salida`,
// and `reglas`, as a MATLAB file writes them.
std::string fis(const std::string& terminos, int numero, const std::string& rango,
                const std::string& salida, int numeroSalida, const std::string& reglas) {
    return "[System]\nName='t'\nType='mamdani'\nNumInputs=1\nNumOutputs=1\nAndMethod='min'\n"
           "OrMethod='max'\nImpMethod='min'\nAggMethod='max'\nDefuzzMethod='centroid'\n"
           "\n[Input1]\nName='x'\nRange=[0 6]\nNumMFs=" +
           std::to_string(numero) + "\n" + terminos + "\n[Output1]\nName='z'\nRange=" + rango +
           "\nNumMFs=" + std::to_string(numeroSalida) + "\n" + salida + "\n[Rules]\n" + reglas;
}

float evaluar(const DocumentoSistema& d, float x) { return d.concreto().salidaConcreta(0, &x); }

TEST(ImportacionFallosReales, AFisOutputGivesTheMiddleOfItsRangeWhereNoRuleFires) {
    // An output on [1, 2] used to give 0, outside its own range.
    const ResultadoImportacion r =
        importarTexto(fis("MF1='a':'trimf',[0 1 2]\n", 1, "[1 2]", "MF1='m':'trimf',[1 1.5 2]\n", 1,
                          "1, 1 (1) : 1\n"),
                      FormatoIntercambio::Fis);
    ASSERT_TRUE(r.ok) << r.mensaje;
    const DocumentoSistema& d = *r.documento;
    EXPECT_EQ(d.salidas().variable(0).conclusionVacia().modo, ConclusionVacia::CentroRango);
    EXPECT_EQ(evaluar(d, 5.0f), 1.5f);
    EXPECT_TRUE(d.concreto().conclusion(0, std::vector<float>{5.0f}.data()).vacio);
    EXPECT_NEAR(evaluar(d, 1.0f), 1.5f, 1e-3f);
}

// Unfinished files declare no rule; the source tools compute the value when
// no rule fires everywhere (MATLAB the middle of the range, with a warning).
TEST(ImportacionFallosReales, AFileWithoutRulesGivesTheValueWhenNoRuleFiresEverywhere) {
    const std::string sinReglas =
        fis("MF1='a':'trimf',[0 1 2]\n", 1, "[1 2]", "MF1='m':'trimf',[1 1.5 2]\n", 1, "");
    const ResultadoImportacion r = importarTexto(sinReglas, FormatoIntercambio::Fis);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_NE(r.mensaje.find("the system has no rule; it gains one rule of weight 0"),
              std::string::npos)
        << r.mensaje;
    for (float x : {0.0f, 1.0f, 3.0f, 6.0f}) EXPECT_EQ(evaluar(*r.documento, x), 1.5f) << x;
}

// The declared counts decide nothing, but a count that disagrees is said.
TEST(ImportacionFallosReales, DeclaredCountsThatDisagreeAreNoted) {
    std::string texto = fis("MF1='a':'trimf',[0 1 2]\n", 1, "[1 2]", "MF1='m':'trimf',[1 1.5 2]\n",
                            1, "1, 1 (1) : 1\n");
    texto.insert(texto.find("AndMethod"), "NumRules=5\nNumInputs=99999999999\n");
    const ResultadoImportacion r = importarTexto(texto, FormatoIntercambio::Fis);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_EQ(r.documento->motor().numeroReglas(), 1);
    EXPECT_NE(r.mensaje.find("NumRules=5 disagrees with the 1 rules the file holds"),
              std::string::npos)
        << r.mensaje;
    EXPECT_NE(r.mensaje.find("NumInputs=99999999999 disagrees with the 1 inputs"),
              std::string::npos)
        << r.mensaje;
}

TEST(ImportacionFallosReales, AnFclOutputGivesItsDefault) {
    const struct {
        const char* defecto;
        ConclusionVacia::Modo modo;
        float valor;  // where no rule fires
        bool nota;
    } casos[] = {
        {"DEFAULT := 1.25;", ConclusionVacia::Numero, 1.25f, false},
        {"DEFAULT := NC;", ConclusionVacia::CentroRango, 1.5f, true},
        {"", ConclusionVacia::CentroRango, 1.5f, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.defecto);
        const std::string texto =
            std::string("FUNCTION_BLOCK f\nVAR_INPUT\nx : REAL;\nEND_VAR\n") +
            "VAR_OUTPUT\ny : REAL;\nEND_VAR\nFUZZIFY x\nRANGE := (0 .. 6);\n" +
            "TERM a := Triangle 0 1 2;\nEND_FUZZIFY\n" +
            "DEFUZZIFY y\nRANGE := (1 .. 2);\nTERM m := Triangle 1 1.5 2;\n" + "METHOD : COG;\n" +
            c.defecto + "\nEND_DEFUZZIFY\nRULEBLOCK r\n" +
            "RULE 1 : if x is a then y is m;\nEND_RULEBLOCK\nEND_FUNCTION_BLOCK\n";
        const ResultadoImportacion r = importarTexto(texto, FormatoIntercambio::Fcl);
        ASSERT_TRUE(r.ok) << r.mensaje;
        EXPECT_EQ(r.documento->salidas().variable(0).conclusionVacia().modo, c.modo);
        EXPECT_EQ(evaluar(*r.documento, 5.0f), c.valor);
        EXPECT_EQ(r.mensaje.find("NC (no change)") != std::string::npos, c.nota) << r.mensaje;
    }
}

TEST(ImportacionFallosReales, OurOwnExportsBringTheValueBackAndOtherToolsReadIt) {
    const ResultadoImportacion r =
        importarTexto(fis("MF1='a':'trimf',[0 1 2]\n", 1, "[1 2]", "MF1='m':'trimf',[1 1.5 2]\n", 1,
                          "1, 1 (1) : 1\n"),
                      FormatoIntercambio::Fis);
    ASSERT_TRUE(r.ok) << r.mensaje;
    DocumentoSistema& d = *r.documento;
    const struct {
        ConclusionVacia c;
        const char* defecto;  // what the FCL file says
    } casos[] = {
        {{ConclusionVacia::Numero, 1.75f}, "DEFAULT := 1.75;"},
        {{ConclusionVacia::CentroRango, 0}, "DEFAULT := 1.5;"},
        {{ConclusionVacia::NoNumero, 0}, "DEFAULT := nan;"},
        // An output made here without one: the method's own reduction, which
        // for the centre of gravity is 0.
        {{}, "DEFAULT := 0;"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.defecto);
        d.salidas().variable(0).conclusionVacia(c.c);
        for (FormatoIntercambio f : {FormatoIntercambio::Fis, FormatoIntercambio::Fcl}) {
            // Exact: a .fis file cannot say the value, and its readers
            // differ on it, so our remark carries it.
            const ResultadoExportacion e = exportarSistema(d, f, false);
            ASSERT_TRUE(e.ok) << e.mensaje;
            if (f == FormatoIntercambio::Fcl) {
                EXPECT_NE(e.texto.find(c.defecto), std::string::npos) << e.texto;
            }
            const ResultadoImportacion otra = importarTexto(e.texto, f);
            ASSERT_TRUE(otra.ok) << otra.mensaje;
            EXPECT_TRUE(otra.documento->salidas().variable(0).conclusionVacia() == c.c);
        }
    }
}

TEST(ImportacionFallosReales, ATrianglePeakedAtTheTopOfTheRangeFiresThere) {
    // trimf [4 6 6] on [0, 6]: at 6 (and at 5.999999999, the same float) the
    // rule used to fire nowhere, and the output dropped.
    const ResultadoImportacion r =
        importarTexto(fis("MF1='lo':'trimf',[0 0 4]\nMF2='hi':'trimf',[4 6 6]\n", 2, "[0 10]",
                          "MF1='small':'trimf',[0 2 4]\nMF2='big':'trimf',[6 8 10]\n", 2,
                          "1, 1 (1) : 1\n2, 2 (1) : 1\n"),
                      FormatoIntercambio::Fis);
    ASSERT_TRUE(r.ok) << r.mensaje;
    for (float x : {6.0f, static_cast<float>(5.999999999)}) {
        EXPECT_FALSE(r.documento->concreto().conclusion(0, &x).vacio);
        EXPECT_NEAR(evaluar(*r.documento, x), 8.0f, 0.01f);
    }
    EXPECT_NEAR(evaluar(*r.documento, 0.0f), 2.0f, 0.01f);
}

TEST(ImportacionFallosReales, SetsOfZeroWidthActAsPoints) {
    // On the output a point, which other tools sample as a singleton; on the
    // input a crisp condition that holds at its abscissa only.
    const ResultadoImportacion r = importarTexto(
        fis("MF1='zero':'trimf',[0 0 0]\nMF2='one':'trimf',[1 1 1]\nMF3='rest':'trimf',[1 4 6]\n",
            3, "[0 40]", "MF1='p':'trimf',[20 20 20]\nMF2='q':'trimf',[30 35 40]\n", 2,
            "1, 1 (1) : 1\n2, 1 (1) : 1\n3, 2 (1) : 1\n"),
        FormatoIntercambio::Fis);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_FALSE(r.exacta());
    EXPECT_NE(r.mensaje.find("zero width becomes a singleton"), std::string::npos) << r.mensaje;
    // The point's rules fire at 0 and at 1 and give the point; a little
    // beside them only the third rule's set can.
    EXPECT_NEAR(evaluar(*r.documento, 0.0f), 20.0f, 0.05f);
    EXPECT_NEAR(evaluar(*r.documento, 1.0f), 20.0f, 0.05f);
    EXPECT_NEAR(evaluar(*r.documento, 5.0f), 35.0f, 0.05f);
}

TEST(ImportacionFallosReales, AnOutputsGridIsFineEnoughForItsNarrowestSet) {
    // Sets 2 wide on a range of 402: on 1000 intervals the centre of gravity
    // was off by 2.8 % of the range.
    const ResultadoImportacion r =
        importarTexto(fis("MF1='a':'trimf',[0 1 2]\n", 1, "[-1 401]",
                          "MF1='m':'trimf',[100 101.3 102]\n", 1, "1, 1 (1) : 1\n"),
                      FormatoIntercambio::Fis);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_GT(r.documento->salidas().variable(0).numeroIntervalos(), 1000);
    // The centroid of the triangle [100 101.3 102] is (100 + 101.3 + 102) / 3.
    EXPECT_NEAR(evaluar(*r.documento, 1.0f), (100.0 + 101.3 + 102.0) / 3.0, 0.005 * 402);
    EXPECT_NEAR(evaluar(*r.documento, 1.0f), (100.0 + 101.3 + 102.0) / 3.0, 0.02);
}

TEST(ImportacionFallosReales, EinsteinsProductIsHamachersFamilyAtTwo) {
    std::string texto = fis("MF1='a':'trimf',[0 3 6]\n", 1, "[1 2]", "MF1='m':'trimf',[1 1.5 2]\n",
                            1, "1, 1 (1) : 1\n");
    texto.replace(texto.find("AndMethod='min'"), 15, "AndMethod='einstein_product'");
    const ResultadoImportacion r = importarTexto(texto, FormatoIntercambio::Fis);
    ASSERT_TRUE(r.ok) << r.mensaje;
    const Norma& y = r.documento->motor().and ();
    EXPECT_EQ(y.identificador(), kFamiliaHp);
    EXPECT_EQ(y.parametro(), 2.0f);
    // 0.5 and 0.5: 0.25 / (2 - 0.75), fuzzylite's EinsteinProduct.
    EXPECT_FLOAT_EQ(y.opera(0.5f, 0.5f), 0.2f);
    for (FormatoIntercambio f : {FormatoIntercambio::Fis, FormatoIntercambio::Fcl}) {
        const ResultadoExportacion e = exportarSistema(*r.documento, f, false);
        ASSERT_TRUE(e.ok) << e.mensaje;
        EXPECT_NE(e.texto.find(f == FormatoIntercambio::Fis ? "AndMethod='einstein_product'"
                                                            : "AND : EPROD;"),
                  std::string::npos)
            << e.texto;
    }
}

TEST(ImportacionFallosReales, SectionNamesInAnyCase) {
    // Hand-edited files write "[system]"; MATLAB's reader takes them.
    std::string texto = fis("MF1='a':'trimf',[0 1 2]\n", 1, "[1 2]", "MF1='m':'trimf',[1 1.5 2]\n",
                            1, "1, 1 (1) : 1\n");
    for (const auto& [de, a] : {std::pair{"[System]", "[system]"},
                                std::pair{"[Input1]", "[INPUT1]"}, std::pair{"[Rules]", "[rules]"}})
        texto.replace(texto.find(de), std::string(de).size(), a);
    const ResultadoImportacion r = importarTexto(texto, FormatoIntercambio::Fis);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_EQ(r.documento->motor().numeroReglas(), 1);
    EXPECT_NEAR(evaluar(*r.documento, 1.0f), 1.5f, 1e-3f);
}

}  // namespace
}  // namespace brumiax
