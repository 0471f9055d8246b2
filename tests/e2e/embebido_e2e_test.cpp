// The embedded export computes what the engine computes: each system is
// exported in float and, where it can be, in q15, compiled with the system C
// compiler under the strictest warnings as C99, and run on 10,000 random
// inputs (fixed seed) next to the engine; every output must stay within
// 1e-5 (float) or 0.5 % (q15) of its range.

#include "codegen/generador_embebido.h"
#include "document/documento_sistema.h"
#include "interop/intercambio_sistemas.h"
#include "sistemas_exportacion_prueba.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

namespace fs = std::filesystem;

constexpr int kCasos = 10000;
const char* const kAvisos = "-std=c99 -Wall -Wextra -Wpedantic -Werror -Wconversion";

std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void escribir(const fs::path& p, const std::string& t) { std::ofstream(p, std::ios::binary) << t; }

// Runs a shell command, its output to `salida` (by default the log as well).
bool ejecutar(const std::string& comando, const fs::path& log, const fs::path& salida = {}) {
    const std::string destino = salida.empty()
                                    ? " >\"" + log.string() + "\" 2>&1"
                                    : " >\"" + salida.string() + "\" 2>\"" + log.string() + "\"";
    const int rc = std::system((comando + destino).c_str());
    if (rc != 0) ADD_FAILURE() << comando << "\n" << leer(log);
    return rc == 0;
}

// A driver that reads input vectors as exact hexadecimal floats (q15: as
// integers) and prints every output the same way.
std::string programa(const std::string& nombre, bool q15) {
    std::string n;
    for (char c : nombre) n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string tipo = q15 ? "int16_t" : "float";
    std::string t = "#include <stdio.h>\n#include <stdint.h>\n#include \"" + nombre + ".h\"\n";
    t += "int main(void)\n{\n    " + tipo + " in[64], out[64];\n    int i;\n    for(;;)\n    {\n";
    t += "        for(i=0;i<" + n + "_INPUTS;i++)\n        {\n";
    if (q15)
        t += "            int v;\n            if(scanf(\"%d\",&v)!=1) return 0;\n"
             "            in[i]=(int16_t)v;\n";
    else
        t += "            if(scanf(\"%a\",&in[i])!=1) return 0;\n";
    t += "        }\n        if(" + nombre +
         "_evaluate(in,out)!=0) {printf(\"refused\\n\"); continue;}\n";
    t += "        for(i=0;i<" + n + "_OUTPUTS;i++) printf(";
    t += q15 ? "\"%d \",(int)out[i]);\n" : "\"%a \",(double)out[i]);\n";
    return t + "        printf(\"\\n\");\n    }\n}\n";
}

// Compiles the export with the driver; false (and a failure) when it cannot.
bool compilar(const ExportacionEmbebida& e, const fs::path& carpeta, bool q15) {
    fs::create_directories(carpeta);
    escribir(carpeta / "sistema.h", e.cabecera);
    escribir(carpeta / "sistema.c", e.fuente);
    escribir(carpeta / "principal.c", programa("sistema", q15));
    const std::string cc = BRUMIAX_CC;
    const fs::path c = carpeta / "sistema.c", o = carpeta / "sistema.o";
    if (!ejecutar(cc + " " + kAvisos + (q15 ? " -Wdouble-promotion -Wfloat-conversion" : "") +
                      " -O2 -c \"" + c.string() + "\" -o \"" + o.string() + "\"",
                  carpeta / "compilacion.log"))
        return false;
    return ejecutar(cc + " -std=c99 -O2 -I\"" + carpeta.string() + "\" \"" +
                        (carpeta / "principal.c").string() + "\" \"" + o.string() + "\" -lm -o \"" +
                        (carpeta / "programa").string() + "\"",
                    carpeta / "enlace.log");
}

double q15Real(int q, const Variable& v) {
    return v.rangoMinimo() +
           (q + 32768.0) * (static_cast<double>(v.rangoMaximo()) - v.rangoMinimo()) / 65535.0;
}

// Random inputs over each range and a little past it, so that clamping is tried too.
std::vector<std::vector<float>> entradasAzar(const Universo& u, bool q15) {
    std::mt19937 azar(33);
    std::vector<std::vector<float>> casos;
    for (int c = 0; c < kCasos; ++c) {
        std::vector<float> x;
        for (int i = 0; i < u.numeroVariables(); ++i) {
            const Variable& v = u.variable(i);
            if (q15) {
                x.push_back(static_cast<float>(
                    q15Real(std::uniform_int_distribution<int>(-32768, 32767)(azar), v)));
                continue;
            }
            const double ancho = static_cast<double>(v.rangoMaximo()) - v.rangoMinimo();
            x.push_back(static_cast<float>(std::uniform_real_distribution<double>(
                v.rangoMinimo() - 0.05 * ancho, v.rangoMaximo() + 0.05 * ancho)(azar)));
        }
        casos.push_back(x);
    }
    return casos;
}

int q15De(float x, const Variable& v) {
    const double q = (x - static_cast<double>(v.rangoMinimo())) * 65535.0 /
                         (static_cast<double>(v.rangoMaximo()) - v.rangoMinimo()) -
                     32768.0;
    return static_cast<int>(std::lround(std::clamp(q, -32768.0, 32767.0)));
}

// Runs the program on the inputs and compares each output with the engine's.
void comparar(const SistemaExportable& s, const fs::path& carpeta, bool q15) {
    const std::vector<std::vector<float>> casos = entradasAzar(s.entradas, q15);
    std::string texto;
    char numero[64];
    for (const auto& x : casos)
        for (int i = 0; i < static_cast<int>(x.size()); ++i) {
            if (q15)
                std::snprintf(numero, sizeof numero, "%d\n",
                              q15De(x[static_cast<std::size_t>(i)], s.entradas.variable(i)));
            else
                std::snprintf(numero, sizeof numero, "%a\n",
                              static_cast<double>(x[static_cast<std::size_t>(i)]));
            texto += numero;
        }
    escribir(carpeta / "entradas.txt", texto);
    const fs::path salida = carpeta / "salidas.txt";
    ASSERT_TRUE(ejecutar("\"" + (carpeta / "programa").string() + "\" <\"" +
                             (carpeta / "entradas.txt").string() + "\"",
                         carpeta / "ejecucion.log", salida));
    std::istringstream leidas(leer(salida));
    const int no = s.salidas.numeroVariables();
    double peor = 0.0;
    for (std::size_t c = 0; c < casos.size(); ++c) {
        std::vector<float> x = casos[c], sal(static_cast<std::size_t>(no));
        acotarAlRango(s.entradas, x.data(), x.size());
        s.concreto.salidaConcreta(x.data(), sal.data());
        for (int k = 0; k < no; ++k) {
            std::string palabra;
            ASSERT_TRUE(leidas >> palabra) << "case " << c;
            const Variable& v = s.salidas.variable(k);
            const double y = q15 ? q15Real(std::atoi(palabra.c_str()), v)
                                 : std::strtod(palabra.c_str(), nullptr);
            const double ancho = std::fabs(static_cast<double>(v.rangoMaximo()) - v.rangoMinimo());
            const double error = std::fabs(y - sal[static_cast<std::size_t>(k)]) / ancho;
            peor = std::max(peor, error);
            ASSERT_LE(error, q15 ? 0.005 : 1e-5)
                << "case " << c << " output " << k << ": exported " << y << ", engine "
                << sal[static_cast<std::size_t>(k)];
        }
    }
    ::testing::Test::RecordProperty(q15 ? "worst_q15" : "worst_float", std::to_string(peor));
}

void probar(const SistemaExportable& s, const std::string& nombre, bool q15) {
    SCOPED_TRACE(nombre + (q15 ? " q15" : " float"));
    const ExportacionEmbebida e =
        generarEmbebido(s, "sistema", q15 ? AritmeticaEmbebida::Q15 : AritmeticaEmbebida::Real);
    ASSERT_TRUE(e.valida()) << e.motivo;
    // Freestanding: nothing but the two allowed headers, and no float in q15.
    for (const char* prohibido : {"stdio", "stdlib", "malloc", "string.h"})
        EXPECT_EQ(e.fuente.find(prohibido), std::string::npos) << prohibido;
    if (q15) {
        for (const char* prohibido : {"float", "double", "math.h"})
            EXPECT_EQ(e.fuente.find(prohibido), std::string::npos) << prohibido;
    }
    const fs::path carpeta =
        fs::path(BRUMIAX_E2E_DIR) / "embebido" / (nombre + (q15 ? "_q15" : "_float"));
    if (!compilar(e, carpeta, q15)) return;
    if (q15) {
        // Neither soft-float nor libm calls: integers only.
        const fs::path nm = carpeta / "simbolos.txt";
        ASSERT_TRUE(
            ejecutar("nm -u \"" + (carpeta / "sistema.o").string() + "\"", carpeta / "nm.log", nm));
        EXPECT_EQ(leer(nm), "") << "undefined symbols in the q15 object";
    }
    comparar(s, carpeta, q15);
}

// ---- the systems ----------------------------------------------------------------------

TEST(Embebido, TipperAgreesInFloatAndQ15) {
    const ResultadoImportacion r =
        importarSistema(std::string(BRUMIAX_TEST_DATA) + "/interop/tipper.fis");
    ASSERT_TRUE(r.ok) << r.mensaje;
    DocumentoSistema& d = *r.documento;
    const SistemaExportable s{d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj()};
    probar(s, "tipper", false);
    probar(s, "tipper", true);
}

struct CasoForma {
    const char* nombre;
    std::vector<DefConjunto> conjuntos;
    bool q15;
};

// Two inputs over [0, 10] whose three sets have one shape; a triangle output.
DefSistema sistemaDeForma(const std::vector<DefConjunto>& conjuntos) {
    DefSistema d;
    d.entradas = {{"a", 0, 10, 20, conjuntos}, {"b", 0, 10, 20, conjuntos}};
    d.salidas = {{"z", -5, 5, 50, tresConjuntos(-5, 5, false)}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) d.reglas.push_back({{i, j}, {(i + j) / 2 % 3}, {}});
    d.concresores = {kCentroDeGravedad};
    return d;
}

TEST(Embebido, EveryShapeAgrees) {
    const std::vector<CasoForma> casos = {
        {"l",
         {{kConjuntoL, "A", {0, 2, 5}},
          {kConjuntoTriangulo, "B", {2, 5, 8}},
          {kConjuntoGamma, "C", {5, 8, 10}}},
         true},
        {"pi",
         {{kConjuntoPi, "A", {-1, 0, 2, 5}},
          {kConjuntoPi, "B", {2, 4, 6, 8}},
          {kConjuntoPi, "C", {5, 8, 10, 11}}},
         true},
        {"curvas", tresConjuntos(0, 10, true), true},
        {"picampana",
         {{kConjuntoPiCampana, "A", {-1, 0, 2, 5}},
          {kConjuntoPiCampana, "B", {2, 4, 6, 8}},
          {kConjuntoPiCampana, "C", {5, 8, 10, 11}}},
         true},
        {"singleton",
         {{kConjuntoSinglenton, "A", {2, 1}},
          {kConjuntoTriangulo, "B", {0, 5, 10}},
          {kConjuntoSinglenton, "C", {8, 2}}},
         true},
        {"gauss",
         {{kConjuntoGaussiano, "A", {1.5f, 0}},
          {kConjuntoGaussiano, "B", {1.5f, 5}},
          {kConjuntoGaussianoDoble, "C", {1, 7, 2, 9}}},
         true},
        {"rectangulo",
         {{kConjuntoRectangulo, "A", {0, 4}},
          {kConjuntoRectangulo, "B", {3, 7}},
          {kConjuntoRectangulo, "C", {6, 10}}},
         true},
        {"lista",
         {{kConjuntoListaPuntos, "A", {0, 1, 5, 0}},
          {kConjuntoListaPuntos, "B", {2, 0, 5, 1, 8, 0}},
          {kConjuntoListaPuntos, "C", {5, 0, 10, 1}}},
         true},
        {"campanageneralizada",
         {{kConjuntoCampanaGeneralizada, "A", {2, 3, 0}},
          {kConjuntoCampanaGeneralizada, "B", {2, 2, 5}},
          {kConjuntoCampanaGeneralizada, "C", {2, 3, 10}}},
         false},
        {"sigmoides",
         {{kConjuntoSigmoide, "A", {-2, 3}},
          {kConjuntoDiferenciaSigmoides, "B", {3, 3, 3, 7}},
          {kConjuntoProductoSigmoides, "C", {2, 6, -2, 9}}},
         false},
        {"fuzzylite",
         {{kConjuntoCoseno, "A", {2, 5}},
          {kConjuntoConcavo, "B", {3, 5}},
          {kConjuntoPico, "C", {8, 4}}},
         false},
    };
    for (const CasoForma& c : casos) {
        const SistemaPrueba s = construir(sistemaDeForma(c.conjuntos));
        probar(s.exportable(), std::string("forma_") + c.nombre, false);
        if (c.q15) probar(s.exportable(), std::string("forma_") + c.nombre, true);
    }
}

TEST(Embebido, EveryOperatorAgrees) {
    // Each t-norm as AND and composition, each s-norm as the union.
    for (int n = 0; n < kNumeroNormas; ++n) {
        DefSistema d = sistemaDeForma(tresConjuntos(0, 10, false));
        const bool t = esT_Norma(n);
        d.and_ = d.composicion = t ? n : kMinimo;
        d.pAnd = d.pComposicion = 2.0f;
        d.conj = t ? kMaximo : n;
        d.pConj = 0.5f;
        const SistemaPrueba s = construir(d);
        const std::string nombre = "norma_" + std::to_string(n);
        probar(s.exportable(), nombre, false);
        if (generarEmbebido(s.exportable(), "s", AritmeticaEmbebida::Q15).valida())
            probar(s.exportable(), nombre, true);
    }
    for (int i = 0; i < kNumeroImplicaciones; ++i) {
        DefSistema d = sistemaDeForma(tresConjuntos(0, 10, true));
        d.implicacion = i;
        // A logical implication unions with the minimum, as the engine pairs them.
        if (i >= kImplicacionKleenDienes) d.conj = kMinimo;
        const SistemaPrueba s = construir(d);
        probar(s.exportable(), "implicacion_" + std::to_string(i), false);
        if (generarEmbebido(s.exportable(), "s", AritmeticaEmbebida::Q15).valida())
            probar(s.exportable(), "implicacion_" + std::to_string(i), true);
    }
}

TEST(Embebido, EveryDefuzzifierFuzzifierAndRuleFormAgrees) {
    for (int m = 0; m < kNumeroConcresores; ++m) {
        DefSistema d = sistemaDeForma(tresConjuntos(0, 10, false));
        d.concresores = {m};
        const SistemaPrueba s = construir(d);
        probar(s.exportable(), "concresor_" + std::to_string(m), false);
        if (m == kCentroDeGravedad || m == kAltura)
            probar(s.exportable(), "concresor_" + std::to_string(m), true);
    }
    const std::vector<std::pair<int, std::vector<float>>> difusores = {
        {kConjuntoTriangulo, {0.0f, 0.5f, 0.8f}},
        {kConjuntoCampana, {0.0f, 0.6f, 0.6f}},
        {kConjuntoPi, {0.0f, 0.8f, 0.3f, 0.3f, 0.8f}},
        {kConjuntoPiCampana, {0.0f, 0.8f, 0.3f, 0.4f, 0.9f}},
        {kConjuntoSinglenton, {0.0f, 0.4f}}};
    for (std::size_t f = 0; f < difusores.size(); ++f) {
        DefSistema d = sistemaDeForma(tresConjuntos(0, 10, true));
        d.entradas[0].difusor = difusores[f].first;
        d.entradas[0].argumentosDifusor = difusores[f].second;
        d.entradas[0].puntos = 3;
        d.entradas[1].puntos = 2;
        probar(construir(d).exportable(), "difusor_" + std::to_string(f), false);
    }
    // Weights, hedges, OR, NOT and an expression with a cerco.
    DefSistema d = sistemaDeForma(tresConjuntos(0, 10, false));
    d.reglas[0].peso = 0.5f;
    d.reglas[1].modificadores = {2, 0.5f};
    d.reglas[2].disyuntiva = true;
    d.reglas[3].negadas = {1};
    d.reglas[4].disyuntiva = true;
    d.reglas[4].negadas = {0};
    d.disyuncion = kSumaAcotada;
    probar(construir(d).exportable(), "reglas", false);
    probar(construir(d).exportable(), "reglas", true);
    d.reglas[5].expresion = "a is extremely LOW or not (b is seldom HIGH)";
    probar(construir(d).exportable(), "expresion", false);
    // First-order conclusions under the weighted average and the weighted sum.
    for (int m : {kAltura, kSumaPonderada}) {
        DefSistema l = sistemaDeForma(tresConjuntos(0, 10, false));
        l.salidas[0].conjuntos = {{kConjuntoLineal, "P", {0.5f, -0.25f, 1}},
                                  {kConjuntoLineal, "Q", {0.1f, 0.2f, -3}},
                                  {kConjuntoTriangulo, "R", {1, 2, 3}}};
        l.concresores = {m};
        probar(construir(l).exportable(), "lineal_" + std::to_string(m), false);
    }
}

TEST(Embebido, WhatAnArithmeticCannotHoldIsRefusedWithTheReason) {
    DefSistema d = sistemaDeForma(tresConjuntos(0, 10, false));
    d.concresores = {kUltimoMaximo};
    ExportacionEmbebida e =
        generarEmbebido(construir(d).exportable(), "s", AritmeticaEmbebida::Q15);
    EXPECT_NE(e.motivo.find("Last of Maximum"), std::string::npos) << e.motivo;
    EXPECT_TRUE(e.fuente.empty());
    d = sistemaDeForma(tresConjuntos(0, 10, false));
    d.and_ = kFamiliaTp;
    e = generarEmbebido(construir(d).exportable(), "s", AritmeticaEmbebida::Q15);
    EXPECT_NE(e.motivo.find("AND norm"), std::string::npos) << e.motivo;
    d = sistemaDeForma({{kConjuntoSigmoide, "A", {-2, 3}},
                        {kConjuntoTriangulo, "B", {0, 5, 10}},
                        {kConjuntoSigmoide, "C", {2, 7}}});
    e = generarEmbebido(construir(d).exportable(), "s", AritmeticaEmbebida::Q15);
    EXPECT_NE(e.motivo.find("\"A\" is a Sigmoid"), std::string::npos) << e.motivo;
    EXPECT_TRUE(generarEmbebido(construir(d).exportable(), "s", AritmeticaEmbebida::Real).valida());
    e = generarEmbebido(construir(d).exportable(), "2x", AritmeticaEmbebida::Real);
    EXPECT_NE(e.motivo.find("cannot name the function"), std::string::npos) << e.motivo;
}

}  // namespace
