// Import of ".fis" and ".fcl" systems: the samples, the shape mapping and
// every class of refusal.

#include "interop/intercambio_sistemas.h"

#include "document/documento_sistema.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace brumiax {
namespace {

std::string muestra(const std::string& nombre) {
    return std::string(BRUMIAX_TEST_DATA) + "/interop/" + nombre;
}

std::string leerMuestra(const std::string& nombre) {
    std::ifstream f(muestra(nombre), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

const ConjuntoDifuso& conjunto(const DocumentoSistema& d, bool entrada, int v, int c) {
    const Universo& u = entrada ? d.entradas() : d.salidas();
    return *u.variable(v).conjunto(c);
}

TEST(ImportadorIntercambio, EverySampleInsideTheModelImports) {
    for (const char* nombre :
         {"SimpleDimmer.fis", "SimpleDimmer.fcl", "ObstacleAvoidance.fis", "ObstacleAvoidance.fcl",
          "shower.fis", "shower.fcl", "tank2.fis", "tank2.fcl", "shower.matlab-original.fis"}) {
        SCOPED_TRACE(nombre);
        const ResultadoImportacion r = importarSistema(muestra(nombre));
        ASSERT_TRUE(r.ok) << r.mensaje;
        ASSERT_TRUE(r.documento);
        const DocumentoSistema& d = *r.documento;
        EXPECT_EQ(d.definicionReglas(), 1);
        EXPECT_EQ(d.archivoNuevo(), 1);
        EXPECT_FALSE(d.CanClose());
        for (int i = 0; i < d.entradas().numeroVariables(); ++i) {
            EXPECT_EQ(d.entradas().difusor(i).identificador(), kConjuntoSinglenton);
            EXPECT_EQ(d.entradas().difusor(i).numeroPuntos(), 1);
        }
        for (int k = 0; k < d.salidas().numeroVariables(); ++k)
            EXPECT_EQ(d.salidas().numeroIntervalosEnVariable(k), 1000);
        EXPECT_EQ(d.concreto().numeroConcresores(), d.salidas().numeroVariables());
    }
}

TEST(ImportadorIntercambio, ShowerMapsShouldersOperatorsAndRules) {
    const ResultadoImportacion r = importarSistema(muestra("shower.fis"));
    ASSERT_TRUE(r.ok) << r.mensaje;
    const DocumentoSistema& d = *r.documento;
    EXPECT_EQ(d.descripcion(), "shower");
    // trapmf [-30 -30 -15 0] on [-20, 20]: the shoulder lies beyond the range.
    const ConjuntoDifuso& frio = conjunto(d, true, 0, 0);
    EXPECT_EQ(frio.identificador(), kConjuntoL);
    float p[4];
    frio.puntosClaves(p);
    EXPECT_EQ(p[0], -15.0f);
    EXPECT_EQ(p[1], 0.0f);
    EXPECT_EQ(frio.minimo(), -30.0f);
    EXPECT_EQ(conjunto(d, true, 0, 1).identificador(), kConjuntoTriangulo);
    EXPECT_EQ(conjunto(d, true, 0, 2).identificador(), kConjuntoGamma);
    EXPECT_EQ(d.motor().numeroReglas(), 9);
    EXPECT_EQ(d.motor().regla(0).antecedentes(), (std::vector<int>{0, 0}));
    EXPECT_EQ(d.motor().regla(0).consecuentes(), (std::vector<int>{3, 4}));
    EXPECT_EQ(d.motor().and ().identificador(), kMinimo);
    EXPECT_EQ(d.motor().implicacion().identificador(), kImplicacionMinimo);
    EXPECT_EQ(d.conj().identificador(), kMaximo);
    EXPECT_EQ(d.concreto().concresor(1).identificador(), kCentroDeGravedad);
}

TEST(ImportadorIntercambio, MatlabPaddingIsCutToTheShapeAndNoted) {
    const ResultadoImportacion original = importarSistema(muestra("shower.matlab-original.fis"));
    const ResultadoImportacion limpio = importarSistema(muestra("shower.fis"));
    ASSERT_TRUE(original.ok && limpio.ok);
    ASSERT_FALSE(original.lineas.empty());
    EXPECT_EQ(original.lineas.front().linea, 19);
    EXPECT_NE(original.lineas.front().texto.find("only the first 3 of its 4 parameters"),
              std::string::npos);
    // The cut system computes what the clean one computes.
    for (float t : {-18.0f, -3.0f, 0.0f, 7.5f}) {
        for (float f : {-0.9f, -0.1f, 0.3f}) {
            const float ent[2] = {t, f};
            float a[2], b[2];
            original.documento->concreto().salidaConcreta(ent, a);
            limpio.documento->concreto().salidaConcreta(ent, b);
            EXPECT_EQ(a[0], b[0]);
            EXPECT_EQ(a[1], b[1]);
        }
    }
}

TEST(ImportadorIntercambio, Tank2OperatorsAndAnyInputSplitOverACover) {
    const ResultadoImportacion r = importarSistema(muestra("tank2.fis"));
    ASSERT_TRUE(r.ok) << r.mensaje;
    const DocumentoSistema& d = *r.documento;
    EXPECT_EQ(d.motor().and ().identificador(), kProducto);
    EXPECT_EQ(d.motor().implicacion().identificador(), kImplicacionProducto);
    // "3 0, 5": no set of 'change' spans [-0.1, 0.1], the two together do.
    ASSERT_EQ(d.motor().numeroReglas(), 6);
    for (int j : {0, 1}) {
        EXPECT_EQ(d.motor().regla(j).antecedente(0), 2);
        EXPECT_EQ(d.motor().regla(j).antecedente(1), j);
        EXPECT_EQ(d.motor().regla(j).modificador(1), 0.0f);
        EXPECT_EQ(d.motor().regla(j).consecuente(0), 4);
    }
    EXPECT_EQ(d.motor().regla(4).modificador(1), 1.0f);
    ASSERT_FALSE(r.lineas.empty());
    EXPECT_EQ(r.lineas.front().linea, 42);
    EXPECT_NE(r.lineas.front().texto.find("becomes 2 rules"), std::string::npos);
}

struct CasoForma {
    const char* termino;  // FCL term definition on the range [0, 10]
    int identificador;
    std::vector<float> puntos;
};

TEST(ImportadorIntercambio, TermShapesMapToTheModel) {
    const CasoForma casos[] = {
        {"Triangle 1 2 3", kConjuntoTriangulo, {1, 2, 3}},
        {"Trapezoid 1 2 3 4", kConjuntoPi, {1, 2, 3, 4}},
        {"Trapezoid -2 0 3 4", kConjuntoL, {3, 4}},
        {"Trapezoid 6 8 10 12", kConjuntoGamma, {6, 8}},
        {"Ramp 4 2", kConjuntoL, {2, 4}},
        {"Ramp 2 4", kConjuntoGamma, {2, 4}},
        {"SShape 2 5", kConjuntoS, {2, 5}},
        {"ZShape 2 5", kConjuntoZ, {2, 5}},
        {"PiShape 1 2 3 4", kConjuntoPiCampana, {1, 2, 3, 4}},
        {"PiShape 1 3 3 5", kConjuntoCampana, {1, 3, 5}},
        {"Rectangle 2 3", kConjuntoRectangulo, {2, 3}},
        {"Gaussian 3 0.5", kConjuntoGaussiano, {3, 3.5f}},
        {"Bell 4 0.25 3", kConjuntoCampanaGeneralizada, {4, 4.25f}},
        {"GaussianProduct 3.5 0.5 5 0.25", kConjuntoGaussianoDoble, {3, 3.5f, 5, 5.25f}},
        {"(0, 0) (0.5, 0.7) (1, 0)", kConjuntoListaPuntos, {0, 0.5f, 1}},
        {"trian 1 2 3", kConjuntoTriangulo, {1, 2, 3}},
        {"(1, 0) (2, 1) (3, 0)", kConjuntoTriangulo, {1, 2, 3}},
        {"(0, 1) (1, 1) (2, 1) (3, 0)", kConjuntoL, {2, 3}},
        {"(2, 0) (3, 1) (10, 1)", kConjuntoGamma, {2, 3}},
        {"(1, 0) (2, 1) (3, 1) (4, 0)", kConjuntoPi, {1, 2, 3, 4}},
        {"(2, 0) (2, 1) (4, 1) (4, 0)", kConjuntoPi, {2, 2, 4, 4}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.termino);
        const std::string texto =
            std::string("FUNCTION_BLOCK f\nVAR_INPUT\nx : REAL;\nEND_VAR\n") +
            "VAR_OUTPUT\ny : REAL;\nEND_VAR\nFUZZIFY x\nRANGE := (0 .. 10);\n" +
            "TERM t := " + caso.termino + ";\nEND_FUZZIFY\n" +
            "DEFUZZIFY y\nRANGE := (0 .. 1);\nTERM u := Triangle 0 0.5 1;\n" +
            "METHOD : COG;\nEND_DEFUZZIFY\nRULEBLOCK r\n" +
            "RULE 1 : if x is t then y is u;\nEND_RULEBLOCK\nEND_FUNCTION_BLOCK\n";
        const ResultadoImportacion r = importarFcl(texto);
        ASSERT_TRUE(r.ok) << r.mensaje;
        const ConjuntoDifuso& c = conjunto(*r.documento, true, 0, 0);
        EXPECT_EQ(c.identificador(), caso.identificador);
        ASSERT_EQ(static_cast<std::size_t>(c.numeroPuntosClaves()), caso.puntos.size());
        float p[4];
        c.puntosClaves(p);
        for (std::size_t k = 0; k < caso.puntos.size(); ++k) EXPECT_EQ(p[k], caso.puntos[k]);
    }
}

// A FIS system of two inputs and one output whose parts the cases replace.
std::string fis(const std::string& sistema, const std::string& mf, const std::string& reglas) {
    return "[System]\nName='t'\nType='mamdani'\n" + sistema +
           "\n[Input1]\nName='a'\nRange=[0 1]\nNumMFs=2\n"
           "MF1='lo':'trimf',[0 0 1]\nMF2='hi':'trimf',[0 1 1]\n"
           "\n[Input2]\nName='b'\nRange=[0 1]\nNumMFs=2\n"
           "MF1='lo':'trapmf',[-1 0 0.5 1]\n" +
           mf +
           "\n[Output1]\nName='z'\nRange=[0 1]\nNumMFs=1\nMF1='m':'trimf',[0 0.5 1]\n"
           "\n[Rules]\n" +
           reglas;
}

std::string sugeno(std::string texto) { return texto.replace(texto.find("mamdani"), 7, "sugeno"); }

// `entradas` inputs, each covered only by two half-range terms, and one rule
// that names the first input alone: it stands for 2^(entradas - 1) rules.
std::string fisDeMediasEntradas(int entradas) {
    std::string t = "[System]\nName='t'\nType='mamdani'\n";
    for (int i = 1; i <= entradas; ++i)
        t += "[Input" + std::to_string(i) + "]\nName='x" + std::to_string(i) +
             "'\nRange=[0 1]\nNumMFs=2\nMF1='lo':'trimf',[0 0 0.5]\nMF2='hi':'trimf',[0.5 1 1]\n";
    t += "[Output1]\nName='z'\nRange=[0 1]\nNumMFs=1\nMF1='m':'trimf',[0 0.5 1]\n[Rules]\n1";
    for (int i = 1; i < entradas; ++i) t += " 0";
    return t + ", 1 (1) : 1\n";
}

TEST(ImportadorIntercambio, RectanglesOfEarlierExportsAreTheirSingletons) {
    struct Caso {
        const char* que;
        std::string observaciones;
        int identificador;
    };
    const Caso casos[] = {
        {"another tool's file", "", kConjuntoRectangulo},
        {"an earlier export", "% BRUMIAX Intervals=\"100\"\n", kConjuntoSinglenton},
        {"a named singleton", "% BRUMIAX Singletons=\"2\" Intervals=\"100\"\n",
         kConjuntoSinglenton},
        {"a named rectangle", "% BRUMIAX Rectangles=\"2\" Intervals=\"100\"\n",
         kConjuntoRectangulo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const ResultadoImportacion r = importarFis(
            fis("", "MF2='hi':'rectmf',[0.5 1]\n" + c.observaciones, "1 2, 1 (1) : 1\n"));
        ASSERT_TRUE(r.ok) << r.mensaje;
        EXPECT_EQ(conjunto(*r.documento, true, 1, 1).identificador(), c.identificador);
    }
}

TEST(ImportadorIntercambio, EveryDefuzzificationMethodFindsItsDefuzzifier) {
    const std::pair<const char*, int> casos[] = {
        {"centroid", kCentroDeGravedad}, {"bisector", kBisector}, {"mom", kMediaDeMaximos},
        {"som", kPrimerMaximo},          {"lom", kUltimoMaximo},
    };
    for (const auto& [metodo, identificador] : casos) {
        SCOPED_TRACE(metodo);
        const ResultadoImportacion r =
            importarFis(fis(std::string("DefuzzMethod='") + metodo + "'",
                            "MF2='hi':'trapmf',[0 0.5 1 2]\n", "1 2, 1 (1) : 1\n"));
        ASSERT_TRUE(r.ok) << r.mensaje;
        EXPECT_TRUE(r.exacta()) << r.mensaje;
        EXPECT_EQ(r.documento->concreto().concresor(0).identificador(), identificador);
    }
}

struct CasoRechazo {
    const char* que;
    std::string texto;
    bool fcl;
    int linea;
    const char* mensaje;
};

TEST(ImportadorIntercambio, WhatTheModelCannotHoldStopsTheImport) {
    const std::string mf2 = "MF2='hi':'trapmf',[0 0.5 1 2]\n";
    const std::string regla = "1 2, 1 (1) : 1\n";
    const CasoRechazo casos[] = {
        {"OR rule under an unknown OR method", fis("OrMethod='foo'", mf2, "1 2, 1 (1) : 2\n"),
         false, 4, "the OR method 'foo' has no equivalent norm"},
        {"NOT on a conclusion", fis("", mf2, "1 2, -1 (1) : 1\n"), false, 26, "rule 1: NOT on 'z'"},
        {"Gaussian of sigma 0", fis("", "MF2='hi':'gaussmf',[0 1]\n", regla), false, 17,
         "term 'hi' (gaussmf) of 'b': a Gaussian set needs a sigma other than 0"},
        {"Gaussian of height 0.5", fis("", "MF2='hi':'gaussmf',[0.2 1 0.5]\n", regla), false, 17,
         "(gaussmf) of 'b' has 3 parameters; a height other than 1 has no equivalent"},
        {"unknown shape", fis("", "MF2='hi':'foomf',[1 2 1]\n", regla), false, 17,
         "(foomf) of 'b' has no shape"},
        {"Sugeno output", sugeno(fis("", mf2, regla)), false, 3, "of type 'sugeno'"},
        {"own defuzzification function", fis("DefuzzMethod='mydefuzz'", mf2, regla), false, 4,
         "the defuzzification method 'mydefuzz' of output 'z' has no equivalent"},
        {"rule weight above 1", fis("", mf2, "1 2, 1 (1.5) : 1\n"), false, 26,
         "rule 1 has the weight 1.5"},
        {"hedge code 0.7", fis("", mf2, "1.7 2, 1 (1) : 1\n"), false, 26,
         "the hedge code 0.7 on 'a' has no equivalent"},
        {"an index no int holds", fis("", mf2, "99999999999999999999 2, 1 (1) : 1\n"), false, 26,
         "the index 1e+20 for 'a' names no term"},
        {"no conclusion", fis("", mf2, "1 2, 0 (1) : 1\n"), false, 26,
         "rule 1 concludes nothing for output 'z'"},
        {"unordered points", fis("", "MF2='hi':'trimf',[0 1 0.5]\n", regla), false, 17,
         "has its parameters out of increasing order"},
        {"FCL hedge very after seldom",
         "FUNCTION_BLOCK f\nVAR_INPUT\nx : REAL;\nEND_VAR\nVAR_OUTPUT\ny : REAL;\nEND_VAR\n"
         "FUZZIFY x\nRANGE := (0 .. 1);\nTERM t := Triangle 0 0.5 1;\nEND_FUZZIFY\n"
         "DEFUZZIFY y\nRANGE := (0 .. 1);\nTERM u := Triangle 0 0.5 1;\nMETHOD : COA;\n"
         "END_DEFUZZIFY\nRULEBLOCK r\nRULE 1 : if x is seldom very t then y is u;\nEND_RULEBLOCK\n"
         "END_FUNCTION_BLOCK\n",
         true, 18, "rule 1: the hedge very after seldom on 'x' has no equivalent"},
        {"FCL point list of no shape",
         "FUNCTION_BLOCK f\nVAR_INPUT\nx : REAL;\nEND_VAR\nVAR_OUTPUT\ny : REAL;\nEND_VAR\n"
         "FUZZIFY x\nRANGE := (0 .. 1);\nTERM t := (0, 0) (0.5, 1.7) (1, 0);\nEND_FUZZIFY\n"
         "DEFUZZIFY y\nRANGE := (0 .. 1);\nTERM u := Triangle 0 0.5 1;\nMETHOD : COG;\n"
         "END_DEFUZZIFY\nRULEBLOCK r\nRULE 1 : if x is t then y is u;\nEND_RULEBLOCK\n"
         "END_FUNCTION_BLOCK\n",
         true, 10, "the degrees of a point list must lie between 0 and 1"},
        {"grid past its limit", fis("", mf2 + "% BRUMIAX Intervals=\"2000000\"\n", regla), false,
         13, "input 'b' has 2000000 grid intervals; at most 1000000 are allowed"},
        {"fuzzifier points past their limit", fis("", mf2 + "% BRUMIAX Points=\"20000\"\n", regla),
         false, 13,
         "the fuzzifier of input 'b' has 20000 evaluation points; at most 10000 are allowed"},
        {"sample walk past its bound",
         fis("", mf2 + "% BRUMIAX Points=\"10000\"\n", regla + regla + regla + regla + regla),
         false, 0,
         "one calculation takes 100100000 steps (output grid points x rules x fuzzifier points "
         "x inputs); at most 100000000 are allowed"},
        {"a rule that stands for over a million", fisDeMediasEntradas(21), false, 136,
         "rule 1 makes the rule base pass 1000000 rules"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        const ResultadoImportacion r = caso.fcl ? importarFcl(caso.texto) : importarFis(caso.texto);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.documento);
        ASSERT_FALSE(r.lineas.empty());
        bool hallado = false;
        for (const auto& l : r.lineas)
            hallado = hallado ||
                      (l.linea == caso.linea && l.texto.find(caso.mensaje) != std::string::npos);
        EXPECT_TRUE(hallado) << r.mensaje;
        EXPECT_EQ(r.mensaje.find("The system cannot be imported:"), 0u) << r.mensaje;
    }
}

TEST(ImportadorIntercambio, EveryRefusedElementIsListedAtOnce) {
    // Three linear terms of a first-order Sugeno system with a coefficient
    // too many, each on its line.
    std::string texto = leerMuestra("linear_tip_calculator.fis");
    for (const char* c : {"[0.000 0.000 10.000]", "[0.000 0.000 15.000]", "[0.000 0.000 20.000]"})
        texto.replace(texto.find(c), std::string(c).size(), "[1 2 3 4]");
    const ResultadoImportacion r = importarTexto(texto, FormatoIntercambio::Fis);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.lineas.size(), 3u) << r.mensaje;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.lineas[static_cast<std::size_t>(i)].linea, 34 + i);
        EXPECT_NE(r.lineas[static_cast<std::size_t>(i)].texto.find("over 2 inputs takes 3"),
                  std::string::npos);
    }
    // The Gaussian terms of a zero-order one are shapes of the model now.
    const ResultadoImportacion gauss = importarSistema(muestra("tanksg.fis"));
    EXPECT_TRUE(gauss.ok) << gauss.mensaje;
    EXPECT_TRUE(gauss.exacta()) << gauss.mensaje;
}

TEST(ImportadorIntercambio, FilesThatCannotBeReadSayWhy) {
    EXPECT_EQ(importarSistema(muestra("missing.fis")).mensaje.find("cannot be opened"),
              muestra("missing.fis").size() + 10);
    EXPECT_NE(importarSistema(muestra("README.md")).mensaje.find("neither a .fis nor a .fcl"),
              std::string::npos);
    EXPECT_FALSE(importarFis("").ok);
    EXPECT_FALSE(importarFcl("garbage").ok);
}

TEST(ImportadorIntercambio, AFileThatFailsWhileReadIsReportedNotThrown) {
    const auto carpeta = std::filesystem::temp_directory_path() /
                         ("brumiax-importacion-" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta / "sistema.fis");
    const std::string grande = (carpeta / "grande.fcl").string();
    std::ofstream(grande, std::ios::binary) << "FUNCTION_BLOCK f\n";
    std::filesystem::resize_file(grande, kMaximoBytesIntercambio + 1);
    const std::string ruta = (carpeta / "sistema.fis").string();
    ResultadoImportacion r;
    ASSERT_NO_THROW(r = importarSistema(ruta));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje, "The file " + ruta + " cannot be read: Is a directory");
    r = importarSistema(grande);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje, "The file " + grande +
                             " is too large: a .fis or .fcl file holds at most "
                             "67108864 bytes");
    std::filesystem::remove_all(carpeta);
}

TEST(ImportadorIntercambio, Windows1252BytesBecomeUtf8) {
    EXPECT_EQ(textoDeBytes("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(textoDeBytes("Caf\xC3\xA9"), "Caf\xC3\xA9");
}

}  // namespace
}  // namespace brumiax
