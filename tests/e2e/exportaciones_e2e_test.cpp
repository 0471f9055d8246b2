// Exported programs compute what the workbench computes: each system is
// exported as C and as C++, the programs are compiled (C with the system C
// compiler, C++ against our runtime library), fed the same inputs as the
// engine, and their printed outputs compared with BloqueConcrecion's.

#include "codegen/generador_c.h"
#include "codegen/generador_cpp.h"
#include "io/texto_1252.h"
#include "sistemas_exportacion_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

namespace fs = std::filesystem;

struct Caso {
    const char* nombre;
    DefSistema sistema;
    std::vector<std::vector<float>> entradas;
    // The true outputs where they are known, to tell agreement from a fault
    // shared by all three.
    std::vector<float> verdaderos = {};
};

std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void escribirArchivo(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

// Runs a shell command; on failure the test reports its log.
bool ejecutar(const std::string& comando, const fs::path& log) {
    const int rc = std::system((comando + " >\"" + log.string() + "\" 2>&1").c_str());
    if (rc != 0) ADD_FAILURE() << comando << "\n" << leer(log);
    return rc == 0;
}

fs::path carpeta(const std::string& nombre) {
    const fs::path p = fs::path(BRUMIAX_E2E_DIR) / nombre;
    fs::create_directories(p);
    return p;
}

// The console input of a user: each input value and each answer to
// "another calculation?" on its own line. With `responderAlFinal` false the
// input ends right after the last calculation's values, as a script's does.
std::string entradaConsola(const std::vector<std::vector<float>>& casos, bool responderAlFinal) {
    std::string t;
    for (std::size_t c = 0; c < casos.size(); ++c) {
        for (float valor : casos[c]) {
            char numero[64];
            std::snprintf(numero, sizeof numero, "%.9g\n", static_cast<double>(valor));
            t += numero;
        }
        if (c + 1 < casos.size())
            t += "s\n";
        else if (responderAlFinal)
            t += "n\n";
    }
    return t;
}

std::vector<double> valores(const std::string& salida, const std::regex& patron) {
    std::vector<double> v;
    for (auto it = std::sregex_iterator(salida.begin(), salida.end(), patron);
         it != std::sregex_iterator(); ++it)
        v.push_back(std::strtod((*it)[1].str().c_str(), nullptr));
    return v;
}

std::vector<float> salidasMotor(const SistemaPrueba& s,
                                const std::vector<std::vector<float>>& casos) {
    std::vector<float> todas;
    for (const auto& ent : casos) {
        std::vector<float> sal(static_cast<std::size_t>(s.salidas->numeroVariables()));
        s.concreto->salidaConcreta(ent.data(), sal.data());
        todas.insert(todas.end(), sal.begin(), sal.end());
    }
    return todas;
}

// The engine's outputs, checked against the true ones where they are known.
template <typename Caso>
std::vector<float> salidasComprobadas(const SistemaPrueba& s, const Caso& caso) {
    const std::vector<float> todas = salidasMotor(s, caso.entradas);
    for (std::size_t i = 0; i < caso.verdaderos.size() && i < todas.size(); ++i)
        EXPECT_NEAR(todas[i], caso.verdaderos[i], 1e-6 * std::fabs(caso.verdaderos[i]))
            << "engine output " << i;
    return todas;
}

DefVariable entrada(std::string nombre, float a, float b, int intervalos,
                    std::vector<DefConjunto> conjuntos, int difusor, std::vector<float> args,
                    int puntos) {
    return {std::move(nombre), a,     b, intervalos, std::move(conjuntos), difusor,
            std::move(args),   puntos};
}

DefVariable salida(std::string nombre, float a, float b, int intervalos,
                   std::vector<DefConjunto> conjuntos) {
    return {std::move(nombre), a, b, intervalos, std::move(conjuntos)};
}

std::vector<Caso> casos() {
    std::vector<Caso> c;
    {
        DefSistema d;
        d.entradas = {entrada("Error", -1, 1, 16, tresConjuntos(-1, 1, false), kConjuntoSinglenton,
                              {0.0f, 0.01f}, 1)};
        d.salidas = {salida("Force", -2, 2, 32, tresConjuntos(-2, 2, true))};
        d.reglas = {{{0}, {2}, {}}, {{1}, {1}, {}}, {{2}, {0}, {}}};
        d.concresores = {kCentroDeGravedad};
        c.push_back({"MinimumCentreOfGravity", d, {{-0.8f}, {-0.3f}, {0.0f}, {0.45f}, {0.9f}}});
    }
    {
        DefSistema d;
        d.entradas = {entrada("Error", -1, 1, 8,
                              {{kConjuntoPi, "NEG", {-1, -0.75f, -0.25f, 0}},
                               {kConjuntoPiCampana, "ZERO", {-0.5f, -0.25f, 0.25f, 0.5f}},
                               {kConjuntoSinglenton, "SPIKE", {0.25f, 0.75f}},
                               {kConjuntoCampana, "POS", {0.25f, 0.75f, 1}}},
                              kConjuntoTriangulo, {0.0f, 0.25f, 0.25f}, 3),
                      entrada("Rate", 0, 4, 8, tresConjuntos(0, 4, true), kConjuntoPi,
                              {2.0f, 0.5f, 0.25f, 0.25f, 0.5f}, 2)};
        d.salidas = {salida("Force", -1, 1, 20, tresConjuntos(-1, 1, false)),
                     salida("Presión", 0, 10, 20, tresConjuntos(0, 10, true))};
        d.reglas = {{{0, 0}, {0, 2}, {1, 1}},    {{1, 1}, {1, 1}, {0.5f, 2}},
                    {{2, 2}, {2, 0}, {1, 0}},    {{3, 0}, {2, 2}, {2, 1}},
                    {{0, 2}, {1, 0}, {1, 0.5f}}, {{3, 1}, {0, 1}, {1, 1}}};
        d.and_ = kProducto;
        d.implicacion = kImplicacionProducto;
        d.concresores = {kMediaDeMaximos, kAltura};
        c.push_back({"TwoInputsTwoOutputsMeanOfMaximaAndHeight",
                     d,
                     {{-0.6f, 0.5f}, {-0.1f, 2.2f}, {0.3f, 3.5f}, {0.8f, 1.0f}, {0.05f, 2.9f}}});
        // The same system with weighted rules, one of them silenced.
        const float pesos[] = {1.0f, 0.5f, 0.25f, 0.0f, 0.8f, 0.35f};
        for (std::size_t r = 0; r < d.reglas.size(); ++r) d.reglas[r].peso = pesos[r];
        d.concresores = {kCentroDeGravedad, kAltura};
        c.push_back({"WeightedRulesCentreOfGravityAndHeight",
                     d,
                     {{-0.6f, 0.5f}, {-0.1f, 2.2f}, {0.3f, 3.5f}, {0.8f, 1.0f}, {0.05f, 2.9f}}});
        d.concresores = {kBisector, kBisector};
        c.push_back({"WeightedRulesBisector",
                     d,
                     {{-0.6f, 0.5f}, {-0.1f, 2.2f}, {0.3f, 3.5f}, {0.8f, 1.0f}, {0.05f, 2.9f}}});
    }
    {
        DefSistema d;
        d.entradas = {entrada("x", 0, 10, 20, tresConjuntos(0, 10, true), kConjuntoCampana,
                              {5.0f, 1.0f, 1.0f}, 3)};
        d.salidas = {salida("y", 0, 1, 16, tresConjuntos(0, 1, false)),
                     salida("z", 0, 1, 16, tresConjuntos(0, 1, true))};
        d.reglas = {{{0}, {0, 2}, {}}, {{1}, {1, 1}, {}}, {{2}, {2, 0}, {}}};
        d.composicion = kFamiliaYp;
        d.pComposicion = 2.0f;
        d.implicacion = kImplicacionGodel;
        d.conj = kMinimo;
        d.concresores = {kPrimerMaximo, kUltimoMaximo};
        c.push_back({"GodelFirstAndLastOfMaximum", d, {{1.5f}, {4.0f}, {6.25f}, {9.0f}}});
        // A logical implication turns a small weight into a wide conclusion.
        d.reglas[1].peso = 0.3f;
        d.reglas[2].peso = 0.6f;
        c.push_back({"WeightedGodelFirstAndLastOfMaximum", d, {{1.5f}, {4.0f}, {6.25f}, {9.0f}}});
    }
    {
        DefSistema d;
        d.entradas = {entrada("Temperature", 0, 40, 16, tresConjuntos(0, 40, false),
                              kConjuntoPiCampana, {20.0f, 2.0f, 1.0f, 1.0f, 2.0f}, 2),
                      entrada("Humidity", 0, 1, 8, tresConjuntos(0, 1, true), kConjuntoSinglenton,
                              {0.5f, 0.125f}, 1)};
        d.salidas = {salida("Fan", 0, 100, 25, tresConjuntos(0, 100, true))};
        d.reglas = {{{0, 0}, {0}, {}}, {{1, 1}, {1}, {}}, {{2, 2}, {2}, {}}, {{2, 0}, {1}, {}}};
        d.and_ = kFamiliaAp;
        d.pAnd = 0.5f;
        d.composicion = kProducto;
        d.implicacion = kImplicacionLukasiewicz;
        d.conj = kFamiliaHp;
        d.pConj = 0.5f;
        d.concresores = {kCentroDeGravedad};
        c.push_back(
            {"LukasiewiczHamacherFamilies", d, {{5, 0.2f}, {18, 0.55f}, {31, 0.9f}, {38, 0.1f}}});
        // OR rules under the probabilistic sum, one with an input removed.
        d.reglas[0].disyuntiva = d.reglas[1].disyuntiva = d.reglas[3].disyuntiva = true;
        d.reglas[3].modificadores = {0.0f, 1.0f};
        d.disyuncion = kFamiliaSp;
        d.pDisyuncion = -1.0f;
        c.push_back({"OrRulesUnderTheProbabilisticSum",
                     d,
                     {{5, 0.2f}, {18, 0.55f}, {31, 0.9f}, {38, 0.1f}}});
        // Negated conditions in AND and OR rules, one under a hedge.
        d.reglas[0].negadas = {1};
        d.reglas[2].negadas = {0, 1};
        d.reglas[2].modificadores = {2.0f, 1.0f};
        d.reglas[3].negadas = {1};
        c.push_back({"NegatedConditionsInAndAndOrRules",
                     d,
                     {{5, 0.2f}, {18, 0.55f}, {31, 0.9f}, {38, 0.1f}}});
        // Conditions as expressions: NOT before a group, an input twice, a
        // hedge inside, next to list rules.
        d.reglas[0].expresion =
            "NOT (Temperature is LOW OR Humidity is HIGH) AND Temperature is very MEDIUM";
        d.reglas[2].expresion =
            "(Temperature is HIGH AND Humidity is somewhat LOW) OR Temperature is low(0.3) LOW OR "
            "Humidity is NOT very extremely MEDIUM OR Temperature is seldom MEDIUM";
        c.push_back({"ExpressionRulesNextToListRules",
                     d,
                     {{5, 0.2f}, {18, 0.55f}, {31, 0.9f}, {38, 0.1f}, {22, 0.35f}}});
    }
    {
        // The output in thousandths: a centre of 0.001 must not collapse to 0.
        DefSistema d;
        d.entradas = {entrada("Error", -1, 1, 16, tresConjuntos(-1, 1, false), kConjuntoSinglenton,
                              {0.0f, 0.01f}, 1)};
        d.salidas = {salida("Caudal", 0, 0.002f, 20, tresConjuntos(0, 0.002f, false))};
        d.reglas = {{{0}, {0}, {}}, {{1}, {1}, {}}, {{2}, {2}, {}}};
        d.concresores = {kCentroDeGravedad};
        c.push_back({"CentreOfGravityInThousandths", d, {{0.0f}, {-0.7f}, {0.3f}}, {0.001f}});
    }
    {
        // Product degrees of a few ten-thousandths: one rule concludes at 0
        // and three at 1 with the same degree, so the height stays 0.75. The
        // names would end a C string literal if a "??/" were left as it is;
        // the Greek letters become "?" in the saved Windows-1252 file.
        DefSistema d;
        const std::vector<DefConjunto> cae = {{kConjuntoL, "CAE", {-1.0f, -0.6f, 0.5f}}};
        d.entradas = {
            entrada("Nivel?\?/", -1, 1, 20, cae, kConjuntoSinglenton, {0.0f, 0.01f}, 1),
            entrada("\xce\x94\xce\x94/", -1, 1, 20, cae, kConjuntoSinglenton, {0.0f, 0.01f}, 1)};
        d.salidas = {salida(
            "Altura?\?=", -1, 2, 30,
            {{kConjuntoTriangulo, "CERO", {-1, 0, 1}}, {kConjuntoTriangulo, "UNO", {0, 1, 2}}})};
        d.reglas = {{{0, 0}, {0}, {}}, {{0, 0}, {1}, {}}, {{0, 0}, {1}, {}}, {{0, 0}, {1}, {}}};
        d.and_ = kProducto;
        d.concresores = {kAltura};
        c.push_back({"HeightOfSmallProductDegrees",
                     d,
                     {{0.4f, 0.4f}, {0.4993f, 0.4993f}, {0.4995f, 0.4995f}},
                     {0.75f, 0.75f, 0.75f}});
    }
    {
        // Outputs with their own value where no rule fires, under every
        // method, and input sets whose peak is an end of their support (so
        // the rules fire at the range's ends and nowhere in its middle).
        DefSistema d;
        d.entradas = {entrada("x", 0, 6, 12,
                              {{kConjuntoTriangulo, "LO", {0, 0, 2}},
                               {kConjuntoTriangulo, "HI", {4, 6, 6}},
                               {kConjuntoPi, "TOP", {5, 5.5f, 6, 6}}},
                              kConjuntoSinglenton, {0.0f, 0.01f}, 1)};
        const std::vector<DefConjunto> medio = {{kConjuntoTriangulo, "MID", {1, 1.5f, 2}}};
        using C = ConclusionVacia;
        const C valores[] = {{C::Numero, 1.25f},
                             {C::CentroRango, 0},
                             {C::Numero, 1.75f},
                             {C::CentroRango, 0},
                             {C::Numero, 1.1f}};
        for (int k = 0; k < 5; ++k) {
            d.salidas.push_back(salida("o" + std::to_string(k), 1, 2, 20, medio));
            d.salidas.back().conclusionVacia = valores[k];
        }
        d.reglas = {
            {{0}, {0, 0, 0, 0, 0}, {}}, {{1}, {0, 0, 0, 0, 0}, {}}, {{2}, {0, 0, 0, 0, 0}, {}}};
        d.concresores = {kCentroDeGravedad, kPrimerMaximo, kUltimoMaximo, kMediaDeMaximos, kAltura};
        c.push_back({"OwnValuesWhenNoRuleFiresAndPeaksAtTheEnds",
                     d,
                     // The generated program moves its fuzzifier by differences
                     // in float, so a return to an exact set end comes first.
                     {{0.0f}, {6.0f}, {3.0f}},
                     {1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.25f, 1.5f,
                      1.75f, 1.5f, 1.1f}});
    }
    {
        // The bisector of a triangle whose corners lie on the grid, whole at
        // 0 and 6 and clipped at 0.5 at 1; at 3 no rule fires, and the second
        // output gives its own value there.
        DefSistema d;
        d.entradas = {
            entrada("x", 0, 6, 12,
                    {{kConjuntoTriangulo, "LO", {0, 0, 2}}, {kConjuntoTriangulo, "HI", {4, 6, 6}}},
                    kConjuntoSinglenton, {0.0f, 0.01f}, 1)};
        const std::vector<DefConjunto> sesgado = {{kConjuntoTriangulo, "SKEW", {1, 1.2f, 2}}};
        d.salidas = {salida("y", 1, 2, 20, sesgado), salida("w", 1, 2, 20, sesgado)};
        d.salidas[1].conclusionVacia = {ConclusionVacia::Numero, 1.25f};
        d.reglas = {{{0}, {0, 0}, {}}, {{1}, {0, 0}, {}}};
        d.concresores = {kBisector, kBisector};
        // Right of b the whole triangle's area is (2 - b)^2 / 1.6. Clipped,
        // its area is 0.025 + 0.25 + 0.1, and half of it lies 0.325 into the
        // plateau that starts at 1.1.
        const float entero = static_cast<float>(2.0 - std::sqrt(0.4));
        c.push_back({"BisectorOfWholeAndClippedTriangles",
                     d,
                     {{0.0f}, {6.0f}, {3.0f}, {1.0f}},
                     {entero, entero, entero, entero, 0.0f, 1.25f, 1.425f, 1.425f}});
    }
    {
        // Degrees below 0.0001 kept, as in systems imported from other tools:
        // between the far-apart Gaussians only such degrees fire, and the
        // mean of maxima is the peak of the output set whose rule fires
        // most (1 left of 5, 9 right of it; at 5 the triangle's 5e-5 wins).
        // With the floor no rule would fire there at all.
        DefSistema d;
        d.sinUmbral = true;
        d.entradas = {entrada("x", 0, 10, 20,
                              {{kConjuntoGaussiano, "LO", {1.0f, 0.0f}},
                               {kConjuntoGaussiano, "HI", {1.0f, 10.0f}},
                               {kConjuntoTriangulo, "EDGE", {4.9999f, 7.0f, 9.0f}}},
                              kConjuntoSinglenton, {0.0f, 0.01f}, 1)};
        d.salidas = {salida(
            "y", 0, 10, 20,
            {{kConjuntoTriangulo, "LEFT", {0, 1, 2}}, {kConjuntoTriangulo, "RIGHT", {8, 9, 10}}})};
        d.reglas = {{{0}, {0}, {}}, {{1}, {1}, {}}, {{2}, {1}, {}}};
        d.concresores = {kMediaDeMaximos};
        const std::vector<std::vector<float>> x = {{0.5f}, {4.6f}, {5.0f}, {5.4f}};
        c.push_back({"SmallDegreesWithoutTheFloor", d, x, {1.0f, 1.0f, 9.0f, 9.0f}});
        // The centre of gravity weighs the small degrees against each other,
        // so it is compared where they come from the Gaussians alone: the
        // triangle's degree just past its start is a difference of nearly
        // equal numbers, which the program's six-decimal constants move.
        d.entradas[0].conjuntos.pop_back();
        d.reglas.pop_back();
        d.concresores = {kCentroDeGravedad};
        d.salidas[0].intervalos = 40;
        d.implicacion = kImplicacionProducto;
        c.push_back({"SmallDegreesWithoutTheFloorCentreOfGravity", d, {{0.5f}, {4.6f}, {5.4f}}});
    }
    {
        // Every shape defined by parameters, on both sides of the rules, with
        // unbounded supports (sigmoids, concave, a point list ending above 0)
        // and weighted rules.
        DefSistema d;
        d.entradas = {
            entrada("x", 0, 10, 20,
                    {{kConjuntoGaussiano, "G", {1.2f, 2.0f}},
                     {kConjuntoCampanaGeneralizada, "GB", {1.5f, 2.5f, 5.0f}},
                     {kConjuntoSigmoide, "SG", {-2.0f, 3.0f}},
                     {kConjuntoDiferenciaSigmoides, "DS", {4.0f, 3.0f, 4.0f, 7.0f}},
                     {kConjuntoProductoSigmoides, "PS", {3.0f, 6.0f, -3.0f, 9.0f}},
                     {kConjuntoGaussianoDoble, "G2", {0.8f, 7.5f, 1.1f, 8.5f}}},
                    kConjuntoTriangulo, {5.0f, 0.3f, 0.3f}, 3),
            entrada(
                "y", -1, 1, 20,
                {{kConjuntoCoseno, "CO", {-0.5f, 1.0f}},
                 {kConjuntoConcavo, "CC", {-0.2f, 0.3f}},
                 {kConjuntoPico, "PI", {0.4f, 0.6f}},
                 {kConjuntoRectangulo, "RE", {-1.0f, -0.6f}},
                 {kConjuntoListaPuntos, "LP", {-1, 0, -0.3f, 0.7f, 0, 1, 0.5f, 0.2f, 0.8f, 0.5f}}},
                kConjuntoSinglenton, {0.0f, 0.01f}, 1)};
        d.salidas = {
            salida(
                "s", 0, 1, 40,
                {{kConjuntoGaussiano, "G", {0.1f, 0.2f}},
                 {kConjuntoSigmoide, "SG", {12.0f, 0.7f}},
                 {kConjuntoListaPuntos, "LP", {0.1f, 0, 0.3f, 1, 0.45f, 0.4f, 0.6f, 0.9f, 0.7f, 0}},
                 {kConjuntoConcavo, "CC", {0.9f, 0.4f}},
                 {kConjuntoRectangulo, "RE", {0.55f, 0.85f}}}),
            salida("t", -5, 5, 40,
                   {{kConjuntoCampanaGeneralizada, "GB", {1.0f, 3.0f, -3.0f}},
                    {kConjuntoCoseno, "CO", {0.0f, 4.0f}},
                    {kConjuntoPico, "PI", {2.5f, 3.0f}},
                    {kConjuntoGaussianoDoble, "G2", {0.7f, -1.0f, 1.3f, 1.0f}},
                    {kConjuntoDiferenciaSigmoides, "DS", {3.0f, -4.0f, 3.0f, -1.5f}},
                    {kConjuntoProductoSigmoides, "PS", {4.0f, 2.0f, -2.0f, 4.5f}}})};
        d.reglas = {{{0, 0}, {0, 0}, {}}, {{1, 1}, {1, 1}, {}}, {{2, 2}, {2, 2}, {}},
                    {{3, 3}, {3, 3}, {}}, {{4, 4}, {4, 4}, {}}, {{5, 0}, {0, 5}, {}},
                    {{0, 4}, {2, 3}, {}}, {{3, 1}, {4, 0}, {}}};
        const float pesos[] = {1.0f, 0.75f, 0.5f, 1.0f, 0.9f, 0.3f, 1.0f, 0.6f};
        for (std::size_t r = 0; r < d.reglas.size(); ++r) d.reglas[r].peso = pesos[r];
        d.and_ = kProducto;
        d.concresores = {kCentroDeGravedad, kAltura};
        c.push_back({"EveryShapeDefinedByParameters",
                     d,
                     {{1.7f, -0.55f},
                      {3.2f, 0.1f},
                      {5.0f, 0.45f},
                      {6.8f, -0.8f},
                      {8.1f, 0.9f},
                      {9.9f, -0.05f}}});
    }
    {
        // First-order rules: linear conclusions of both inputs, one of them a
        // constant alone, next to a set that concludes its height centre,
        // with weighted rules and OR rules, under the weighted average and
        // the weighted sum.
        DefSistema d;
        d.entradas = {entrada("service", 0, 10, 20,
                              {{kConjuntoGaussiano, "poor", {1.5f, 0.0f}},
                               {kConjuntoGaussiano, "average", {1.5f, 5.0f}},
                               {kConjuntoGaussiano, "good", {1.5f, 10.0f}}},
                              kConjuntoSinglenton, {0.0f, 0.01f}, 1),
                      entrada("food", 0, 10, 20,
                              {{kConjuntoPi, "rancid", {0.0f, 0.5f, 1.0f, 3.0f}},
                               {kConjuntoPi, "delicious", {7.0f, 9.0f, 9.5f, 10.0f}}},
                              kConjuntoSinglenton, {0.0f, 0.01f}, 1)};
        const std::vector<DefConjunto> propinas = {
            {kConjuntoLineal, "cheap", {0.35f, -0.2f, 1.3f}},
            {kConjuntoLineal, "fair", {1.1f, 0.45f, 5.0f}},
            {kConjuntoTriangulo, "fixed", {20.0f, 25.0f, 30.0f}},
            {kConjuntoLineal, "generous", {2.5f, 1.2f, -0.7f}},
            {kConjuntoLineal, "flat", {12.5f}}};
        d.salidas = {salida("tip", -30, 30, 60, propinas), salida("bonus", -30, 30, 60, propinas)};
        d.reglas = {{{0, 0}, {0, 4}, {}, 1.0f, true},
                    {{1, 0}, {1, 1}, {}, 0.8f},
                    {{2, 1}, {3, 3}, {}, 1.0f, true},
                    {{1, 1}, {2, 0}, {}, 0.6f},
                    {{0, 1}, {4, 2}, {}, 0.5f, true}};
        d.concresores = {kAltura, kSumaPonderada};
        c.push_back({"FirstOrderRulesWeightedAverageAndSum",
                     d,
                     {{2.0f, 1.0f}, {5.0f, 5.0f}, {8.5f, 9.2f}, {3.7f, 8.0f}, {9.9f, 0.2f}}});
    }
    return c;
}

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

class Exportacion : public ::testing::TestWithParam<Caso> {};

// The C program prints "%f", so its values are rounded to 5e-7. It also adds
// and multiplies in float where the engine rounds double intermediates to
// float (grid points, fuzzifier moves, the sums of the centre of gravity over
// up to a hundred samples), and it reads the model's values back from their
// six-decimal text. Those differences are a few float steps of the output's
// own range, so the bound is 1e-6 of the range width (8 steps of 2^-23) on top
// of the printing. Measured on these systems: at most 1.2e-5 on a range of 100.
double toleranciaC(const Variable& salida) {
    return 5e-7 + 1e-6 * (static_cast<double>(salida.rangoMaximo()) - salida.rangoMinimo());
}

// Flags of every exported program: all warnings are errors, and no
// contraction of a multiply and an add, so that the program rounds as the
// engine does.
const std::string kAvisos = " -O2 -Wall -Wextra -Werror -ffp-contract=off";
// C99 also reads trigraphs, so a name that could end a string literal shows.
std::string compiladorC() { return std::string("\"") + BRUMIAX_CC + "\" -std=c99" + kAvisos; }
std::string compiladorCpp() {
    return std::string("\"") + BRUMIAX_CXX + "\" -std=c++17 -fno-operator-names" + kAvisos + " " +
           BRUMIAX_E2E_FLAGS + " -I\"" + BRUMIAX_RUNTIME_INCLUDE + "\"";
}
std::string bibliotecasCpp() {
    return std::string("\"") + BRUMIAX_RUNTIME_LIB + "\" \"" + BRUMIAX_CORE_LIB + "\"";
}

// Writes the program (in Windows-1252, as the workbench saves it) and
// compiles it with `compilar` (the source and executable paths are
// appended); returns the executable, empty on failure.
fs::path compilarPrograma(const std::string& carpetaPrograma, const std::string& fuente,
                          const std::string& codigo, const std::string& compilar,
                          const std::string& bibliotecas) {
    const fs::path dir = carpeta(carpetaPrograma);
    const fs::path programa = dir / "sistema";
    escribirArchivo(dir / fuente, utf8ACp1252(codigo));
    if (!ejecutar(compilar + " -o \"" + programa.string() + "\" \"" + (dir / fuente).string() +
                      "\" " + bibliotecas,
                  dir / "compilacion.log"))
        return {};
    return programa;
}

// Runs the program on the console input and returns what it printed; empty
// on failure. A program that does not end, or prints without end, is
// stopped and fails.
std::string ejecutarPrograma(const fs::path& programa, const std::string& consola,
                             const std::string& nombre) {
    const fs::path dir = programa.parent_path();
    escribirArchivo(dir / (nombre + ".entrada"), consola);
    const std::string comando = "ulimit -f 2048; timeout 60 \"" + programa.string() + "\" <\"" +
                                (dir / (nombre + ".entrada")).string() + "\"";
    if (!ejecutar(comando, dir / (nombre + ".salida"))) return "";
    return leer(dir / (nombre + ".salida"));
}

// The program answers every calculation, whether the user ends it with "n"
// or the input simply ends.
template <typename Comparar>
void compararAlTerminarDeAmbasFormas(const fs::path& programa, const Caso& caso,
                                     Comparar comparar) {
    ASSERT_FALSE(programa.empty());
    for (bool responder : {true, false}) {
        SCOPED_TRACE(responder ? "ended by the answer n" : "ended by the end of the input");
        comparar(ejecutarPrograma(programa, entradaConsola(caso.entradas, responder),
                                  responder ? "respuesta" : "fin"));
    }
}

TEST_P(Exportacion, CProgramPrintsTheEngineOutputs) {
    const Caso& caso = GetParam();
    SistemaPrueba s = construir(caso.sistema);
    const std::string codigo = generarC(s.exportable());
    const std::vector<float> esperado = salidasComprobadas(s, caso);

    const fs::path programa = compilarPrograma(std::string("c_") + caso.nombre, "sistema.c", codigo,
                                               compiladorC(), "-lm");
    compararAlTerminarDeAmbasFormas(programa, caso, [&](const std::string& salida) {
        const std::vector<double> impreso = valores(salida, std::regex(R"((-?\d+\.\d{6}) : \n)"));
        ASSERT_EQ(impreso.size(), esperado.size()) << salida;
        for (std::size_t i = 0; i < esperado.size(); ++i)
            EXPECT_NEAR(impreso[i], esperado[i],
                        toleranciaC(s.salidas->variable(static_cast<int>(i) %
                                                        s.salidas->numeroVariables())))
                << "output value " << i;
    });
}

TEST_P(Exportacion, CppProgramOnTheRuntimePrintsTheEngineOutputs) {
    const Caso& caso = GetParam();
    SistemaPrueba s = construir(caso.sistema);
    const std::string codigo = generarCPP(s.exportable(), kNombreClasePropuesto);
    const std::vector<float> esperado = salidasComprobadas(s, caso);

    const fs::path programa = compilarPrograma(std::string("cpp_") + caso.nombre, "sistema.cpp",
                                               codigo, compiladorCpp(), bibliotecasCpp());
    compararAlTerminarDeAmbasFormas(programa, caso, [&](const std::string& salida) {
        // The runtime computes with the engine itself on the same float values,
        // so the only difference is the stream's six significant digits.
        const std::vector<double> impreso = valores(salida, std::regex(R"( : ([^\s:]+)\n)"));
        ASSERT_EQ(impreso.size(), esperado.size()) << salida;
        for (std::size_t i = 0; i < esperado.size(); ++i)
            EXPECT_NEAR(impreso[i], esperado[i], 5e-6 * std::fabs(esperado[i]) + 1e-12)
                << "output value " << i;
    });
}

INSTANTIATE_TEST_SUITE_P(Sistemas, Exportacion, ::testing::ValuesIn(casos()),
                         [](const auto& info) { return std::string(info.param.nombre); });

// One system per norm, each norm serving as the union and (when it is a
// t-norm) as AND and composition, with every implication, defuzzifier, set
// shape and fuzzifier among them: the C export of each compiles cleanly.
DefSistema sistemaDeFragmentos(int norma) {
    const int formas[] = {kConjuntoL,         kConjuntoTriangulo, kConjuntoPi,
                          kConjuntoGamma,     kConjuntoZ,         kConjuntoCampana,
                          kConjuntoPiCampana, kConjuntoS,         kConjuntoSinglenton};
    std::vector<DefConjunto> conjuntos;
    for (int id : formas) {
        const std::vector<float> cuatro = {-0.8f, -0.3f, 0.2f, 0.7f};
        const auto valores = cuatro.begin() + numeroValoresConjunto(id);
        conjuntos.push_back(
            {id, "S" + std::to_string(id), std::vector<float>(cuatro.begin(), valores)});
    }
    const int difusores[] = {kConjuntoSinglenton, kConjuntoTriangulo, kConjuntoPi, kConjuntoCampana,
                             kConjuntoPiCampana};
    const std::vector<std::vector<float>> argumentos = {{0.0f, 0.1f},
                                                        {0.0f, 0.1f, 0.2f},
                                                        {0.0f, 0.2f, 0.1f, 0.1f, 0.2f},
                                                        {0.0f, 0.1f, 0.2f},
                                                        {0.0f, 0.2f, 0.1f, 0.1f, 0.2f}};
    const int f = norma % 5;
    const int tNorma = esT_Norma(norma) ? norma : norma % 4;  // Producto .. ProductoDrastico
    DefSistema d;
    d.entradas = {entrada("a", -1, 1, 10, conjuntos, difusores[f],
                          argumentos[static_cast<std::size_t>(f)], 3),
                  entrada("b", -1, 1, 10, conjuntos, difusores[(f + 1) % 5],
                          argumentos[static_cast<std::size_t>((f + 1) % 5)], 2)};
    d.salidas = {salida("s", -1, 1, 10, conjuntos), salida("t", -1, 1, 10, conjuntos)};
    for (int r = 0; r < 9; ++r)
        d.reglas.push_back({{r, 8 - r}, {r, (r + 4) % 9}, {1.0f, r * 0.5f}});
    d.and_ = tNorma;
    d.pAnd = 0.5f;
    d.composicion = tNorma;
    d.pComposicion = 2.0f;
    d.conj = norma;
    d.pConj = 1.5f;
    d.implicacion = norma % kNumeroImplicaciones;
    d.concresores = {norma % kNumeroConcresores, (norma + 2) % kNumeroConcresores};
    return d;
}

TEST(ExportacionC, EveryFragmentCompilesWithoutAWarning) {
    for (int norma = 0; norma < kNumeroNormas; ++norma) {
        SCOPED_TRACE(testing::Message() << "norm " << norma);
        SistemaPrueba s = construir(sistemaDeFragmentos(norma));
        const fs::path dir = carpeta("fragmentos");
        const fs::path fuente = dir / ("norma" + std::to_string(norma) + ".c");
        escribirArchivo(fuente, utf8ACp1252(generarC(s.exportable())));
        ejecutar(compiladorC() + " -c -o /dev/null \"" + fuente.string() + "\"",
                 dir / ("norma" + std::to_string(norma) + ".log"));
    }
}

}  // namespace
