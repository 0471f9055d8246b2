// The corpus of public systems, and weighted and OR variants of its Mamdani
// files, against fuzzylite: each file is imported exactly and agrees, or is
// refused for an element the model has no equivalent of (hedges on
// conclusions, rules over outputs, norms and terms of other families).

#include "fuzzylite_comun.h"

#include "io/archivo_dif.h"

#include <functional>
#include <iostream>

namespace brumiax {
namespace {

using namespace fuzzylite_comun;

class CorpusFuzzylite : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kFuzzylite)) GTEST_SKIP() << "fuzzylite is not installed";
    }
};

std::string formatoDe(const std::string& nombre) { return nombre.substr(nombre.rfind('.') + 1); }

// Largest difference of the document to fuzzylite on `referencia` (a file
// fuzzylite reads), as a share of each output's range.
std::vector<double> comparar(DocumentoSistema& d, const std::string& referencia) {
    const Vectores v = entradas(d);
    EXPECT_GE(v.size(), 200u);
    return diferencias(
        d, v, fuzzylite(referencia, formatoDe(referencia), v, d.salidas().numeroVariables()));
}

TEST_F(CorpusFuzzylite, EveryCorpusFileImportsExactlyAndAgreesOrIsRefusedForWhatHasNoEquivalent) {
    struct Archivo {
        const char* nombre;
        // The copy fuzzylite reads, where it cannot read the original.
        const char* referencia;
        // Refused: a word of the reason.
        const char* rechazo;
    };
    const Archivo corpus[] = {
        {"SimpleDimmer.fis", nullptr, nullptr},
        {"SimpleDimmer.fcl", nullptr, nullptr},
        {"ObstacleAvoidance.fis", nullptr, nullptr},
        {"ObstacleAvoidance.fcl", nullptr, nullptr},
        {"shower.fis", nullptr, nullptr},
        {"shower.fcl", nullptr, nullptr},
        {"shower.matlab-original.fis", "shower.fis", nullptr},
        {"tank2.fis", nullptr, nullptr},
        {"tank2.fcl", nullptr, nullptr},
        {"SimpleDimmer.sugeno.fis", nullptr, nullptr},
        {"SimpleDimmer.sugeno.fcl", nullptr, nullptr},
        {"SimpleDimmer.sugeno.original.fis", "SimpleDimmer.sugeno.fis", nullptr},
        {"ObstacleAvoidance.sugeno.fis", nullptr, nullptr},
        {"ObstacleAvoidance.sugeno.fcl", nullptr, nullptr},
        {"heart_disease_risk.fis", nullptr, nullptr},
        {"heart_disease_risk.fcl", nullptr, nullptr},
        {"heart_disease_risk.octave-original.fis", nullptr, nullptr},
        {"linear_tip_calculator.fis", nullptr, nullptr},
        {"tanksg.fis", nullptr, nullptr},
        {"AllTerms.fis", nullptr, nullptr},
        {"AllTerms.fcl", nullptr, nullptr},
        {"mam21.fis", nullptr, nullptr},
        {"mam22.fis", nullptr, nullptr},
        {"tank.fis", nullptr, nullptr},
        {"tipper.fis", nullptr, nullptr},
        {"tipper1.fis", nullptr, nullptr},
        {"mamdani_tip_calculator.fis", nullptr, nullptr},
        {"mamdani_tip_calculator.fcl", nullptr, nullptr},
        {"tipper.hybrid.fcl", nullptr, nullptr},
        {"tippersg.fis", nullptr, nullptr},
        {"cubic_approximator.fis", nullptr, nullptr},
        {"tipper.hybrid.fis", nullptr, "of type 'hybrid'"},
        // Its NOT conditions import; its rules without a condition do not.
        {"Laundry.fis", nullptr, "rule 5 has no condition"},
        {"negaciones.fis", nullptr, nullptr},
        {"negaciones.fcl", nullptr, nullptr},
        {"expresiones.fcl", nullptr, nullptr},
        {"cercos.fcl", nullptr, nullptr},
        {"normas_hamacher.fis", nullptr, nullptr},
        {"normas_nilpotent.fis", nullptr, nullptr},
        {"SimpleDimmerInverse.fis", nullptr, "rule 4 has no condition"},
        // Its Einstein norms import; an Einstein product as the implication does not.
        {"investment_portfolio.fis", nullptr,
         "the implication 'einstein_product' has no equivalent"},
        // Its Einstein product (Hamacher's family at 2) and the hedge extremely on
        // conditions import; hedges on conclusions do not.
        {"sugeno_tip_calculator.fis", nullptr,
         "rule 1: a hedge on the conclusion for 'AverageTip'"},
        {"approximation.fis", nullptr, "cannot read its parameters [sin(inputX)/inputX]"},
        // NOT on a group of conditions imports; inputs whose only term is a
        // point at 0 have no range.
        {"testDeMorgan_2.fcl", nullptr, "has the empty range [0, 0]"},
    };
    for (const auto& a : corpus) {
        SCOPED_TRACE(a.nombre);
        ResultadoImportacion r = importarSistema(muestra(a.nombre));
        if (a.rechazo) {
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.mensaje.find(a.rechazo), std::string::npos) << r.mensaje;
            const std::string motivo = r.lineas.empty() ? r.mensaje : r.lineas.front().texto;
            std::cout << "[ corpus   ] " << a.nombre << ": refused (" << r.lineas.size()
                      << " elements), first: " << motivo << "\n";
            continue;
        }
        ASSERT_TRUE(r.ok) << r.mensaje;
        EXPECT_TRUE(r.exacta()) << r.mensaje;
        DocumentoSistema& d = *r.documento;
        usarMalla(d, 1000);
        const auto dif = comparar(d, muestra(a.referencia ? a.referencia : a.nombre));
        std::cout << "[ corpus   ] " << a.nombre << ": imported exactly, largest difference"
                  << informe(dif) << "\n";
        for (double x : dif) EXPECT_LE(x, 0.005);
    }
}

// A public file with its rules changed: `cambiar` edits the text.
struct Variante {
    const char* base;
    const char* que;
    std::function<void(std::string&)> cambiar;
};

// Replaces the n-th (from 0) occurrence of `de` after `desde` by `a`.
void reemplazar(std::string& t, const std::string& de, const std::string& a, int n = 0,
                const std::string& desde = "") {
    std::size_t p = desde.empty() ? 0 : t.find(desde);
    for (int i = 0; p != std::string::npos && i <= n; ++i) {
        p = t.find(de, i == 0 ? p : p + 1);
        if (i == n && p != std::string::npos) t.replace(p, de.size(), a);
    }
    ASSERT_NE(p, std::string::npos) << de;
}

// One weight per FIS rule line, in order.
void pesosFis(std::string& t, const std::vector<const char*>& pesos) {
    for (std::size_t i = 0; i < pesos.size(); ++i)
        reemplazar(t, "(1.000)", std::string("(") + pesos[i] + ")", 0, "[Rules]");
}

// The FIS rules numbered (from 1) in `reglas` join their conditions with OR.
void disyuncionFis(std::string& t, const std::vector<int>& reglas) {
    std::size_t linea = t.find("[Rules]");
    ASSERT_NE(linea, std::string::npos);
    linea = t.find('\n', linea) + 1;
    for (int n = 1; linea != std::string::npos && linea < t.size(); ++n) {
        const std::size_t fin = t.find('\n', linea);
        if (std::find(reglas.begin(), reglas.end(), n) != reglas.end()) {
            const std::size_t conexion = t.rfind(": 1", fin);
            ASSERT_GT(conexion, linea);
            t.replace(conexion, 3, ": 2");
        }
        linea = fin == std::string::npos ? fin : fin + 1;
    }
}

// Rule n (from 1) of a fuzzylite FCL gets " with w" before its line end.
void pesoFcl(std::string& t, int n, const char* peso) {
    const std::size_t regla = t.find("RULE " + std::to_string(n) + " :");
    ASSERT_NE(regla, std::string::npos);
    t.insert(t.find('\n', regla), std::string(" with ") + peso);
}

TEST_F(CorpusFuzzylite, WeightedAndOrRulesAgreeWithFuzzylite) {
    const std::vector<const char*> nueve = {"0.9", "0.5", "1",   "0.25", "0.7",
                                            "0",   "1",   "0.6", "0.35"};
    const Variante variantes[] = {
        {"SimpleDimmer.fis", "weights",
         [](std::string& t) {
             pesosFis(t, {"0.8", "0.3", "1"});
         }},
        {"shower.fis", "weights", [&](std::string& t) { pesosFis(t, nueve); }},
        {"shower.fis", "weights and OR rules",
         [&](std::string& t) {
             pesosFis(t, nueve);
             disyuncionFis(t, {2, 5, 8});
         }},
        {"shower.fcl", "weights and OR rules",
         [](std::string& t) {
             for (int n : {2, 5, 8})
                 reemplazar(t, "and flow", "or flow", 0, "RULE " + std::to_string(n) + " :");
             for (int n = 1; n <= 9; ++n) pesoFcl(t, n, n % 2 ? "0.4" : "0.85");
         }},
        {"tank2.fis", "weights",
         [](std::string& t) {
             pesosFis(t, {"0.5", "1", "0.75", "0.2"});
         }},
        {"tank2.fis", "weights and an OR rule under the maximum",
         [](std::string& t) {
             reemplazar(t, "OrMethod='probor'", "OrMethod='max'");
             pesosFis(t, {"0.5", "1", "0.75", "0.2"});
             disyuncionFis(t, {3});
         }},
        {"tank2.fcl", "weights and an OR rule under the maximum",
         [](std::string& t) {
             reemplazar(t, "OR : ASUM;", "OR : MAX;");
             reemplazar(t, "good and change is rising", "good or change is rising");
             pesoFcl(t, 1, "0.5");
             pesoFcl(t, 3, "0.75");
         }},
        {"heart_disease_risk.fis", "weights",
         [&](std::string& t) {
             std::vector<const char*> pesos = nueve;
             pesos.insert(pesos.end(), nueve.begin(), nueve.begin() + 6);
             pesosFis(t, pesos);
         }},
        {"SimpleDimmer.sugeno.fcl", "weights",
         [](std::string& t) {
             pesoFcl(t, 1, "0.3");
             pesoFcl(t, 3, "0.6");
         }},
        {"tipper.fis", "weights and OR rules under the probabilistic sum",
         [](std::string& t) {
             reemplazar(t, "OrMethod='max'", "OrMethod='probor'");
             pesosFis(t, {"0.8", "1", "0.6"});
         }},
        {"tank.fis", "weights and OR rules under the probabilistic sum",
         [](std::string& t) {
             pesosFis(t, {"1", "0.5", "1", "0.75", "0.9"});
             disyuncionFis(t, {4, 5});
         }},
        {"mam21.fis", "weights and OR rules under the bounded sum",
         [](std::string& t) {
             reemplazar(t, "OrMethod='max'", "OrMethod='bounded_sum'");
             pesosFis(t, {"0.9", "0.4", "1", "0.7"});
             disyuncionFis(t, {2, 3});
         }},
    };
    for (const auto& v : variantes) {
        SCOPED_TRACE(std::string(v.base) + " with " + v.que);
        Carpeta c;
        std::string texto = leer(muestra(v.base));
        v.cambiar(texto);
        const std::string archivo = c.ruta(std::string("v.") + formatoDe(v.base));
        escribir(archivo, texto);
        ResultadoImportacion r = importarSistema(archivo);
        ASSERT_TRUE(r.ok) << r.mensaje << "\n" << texto;
        EXPECT_TRUE(r.exacta()) << r.mensaje;
        DocumentoSistema& d = *r.documento;
        EXPECT_TRUE(d.motor().conPesos());
        usarMalla(d, 1000);
        const auto dif = comparar(d, archivo);
        std::cout << "[ variant  ] " << v.base << " with " << v.que << ":" << informe(dif) << "\n";
        for (double x : dif) EXPECT_LE(x, 0.005);
    }
}

// A file with `metodo` as its defuzzification method and `cambiar` applied,
// against fuzzylite, leaving out the vectors at a tie of two maxima.
void compararMaximos(const std::string& base, const std::string& metodo,
                     const std::function<void(std::string&)>& cambiar,
                     const std::string& etiqueta) {
    SCOPED_TRACE(base + " " + metodo);
    Carpeta c;
    std::string texto = leer(muestra(base));
    reemplazar(texto, "'centroid'", "'" + metodo + "'");
    cambiar(texto);
    escribir(c.ruta("m.fis"), texto);
    ResultadoImportacion r = importarSistema(c.ruta("m.fis"));
    ASSERT_TRUE(r.ok) << r.mensaje;
    DocumentoSistema& d = *r.documento;
    const Vectores v = entradas(d);
    auto ref = fuzzylite(c.ruta("m.fis"), "fis", v, d.salidas().numeroVariables());
    const int empates = apartarEmpates(d, v, ref);
    const auto dif = diferencias(d, v, ref);
    std::cout << "[ " << etiqueta << " ] " << base << " " << metodo << ": " << empates
              << " ties skipped," << informe(dif) << "\n";
    // fuzzylite samples 100 points, we 1001: one of its steps.
    for (double x : dif) EXPECT_LE(x, 0.01 + 1e-6);
}

TEST_F(CorpusFuzzylite, MaximumMethodsWithWeightsAndOrAgreeWithinOneGridStep) {
    for (const char* metodo : {"som", "lom", "mom"})
        compararMaximos(
            "tank2.fis", metodo,
            [](std::string& texto) {
                reemplazar(texto, "OrMethod='probor'", "OrMethod='max'");
                pesosFis(texto, {"0.5", "1", "0.75", "0.2"});
                disyuncionFis(texto, {3});
            },
            "variant ");
}

// The first and last maxima of bells with flat tops (mam21's b = 8) are
// where the float degrees stop rounding to the top, which fuzzylite's
// doubles place elsewhere; their mean of maxima agrees. Files whose rules
// reach equal plateaus (tipper's shoulders) tie in a way no nudge reveals,
// and are compared by their centroid only.
TEST_F(CorpusFuzzylite, NewShapesWithMaximumMethodsAgreeWithinOneGridStep) {
    const std::pair<const char*, const char*> casos[] = {
        {"tank.fis", "som"},
        {"tank.fis", "mom"},
        {"tipper1.fis", "mom"},
        {"mam21.fis", "mom"},
    };
    for (const auto& [nombre, metodo] : casos)
        compararMaximos(
            nombre, metodo, [](std::string&) {}, "maximum ");
}

// Import, save, read back, export, import again: the same outputs to the bit.
TEST_F(CorpusFuzzylite, NewShapesTravelThroughTheSystemFileAndBackOut) {
    // FIS has one defuzzification method for all outputs: the hybrid tipper goes as FCL only.
    for (const char* nombre : {"AllTerms.fis", "AllTerms.fcl", "tipper.hybrid.fcl", "tank.fis"}) {
        ResultadoImportacion r = importarSistema(muestra(nombre));
        ASSERT_TRUE(r.ok) << r.mensaje;
        DocumentoSistema& d = *r.documento;
        const std::string bytes = bytesSistemaDif(d.descripcion(), d.entradas(), d.salidas(),
                                                  d.motor(), d.concreto(), d.conj());
        SistemaDif leido;
        ASSERT_TRUE(leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   bytes.size(), leido)
                        .ok);
        DocumentoSistema guardado;
        guardado.adoptarSistema(leido);
        const Vectores v = entradas(d);
        for (auto formato : {FormatoIntercambio::Fis, FormatoIntercambio::Fcl}) {
            if (formato == FormatoIntercambio::Fis && std::string(nombre) == "tipper.hybrid.fcl")
                continue;
            SCOPED_TRACE(std::string(nombre) +
                         (formato == FormatoIntercambio::Fis ? " as fis" : " as fcl"));
            const ResultadoExportacion e = exportarSistema(guardado, formato, false);
            ASSERT_TRUE(e.ok) << e.mensaje;
            Carpeta c;
            const std::string archivo =
                c.ruta(formato == FormatoIntercambio::Fis ? "e.fis" : "e.fcl");
            escribir(archivo, e.texto);
            ResultadoImportacion vuelta = importarSistema(archivo);
            ASSERT_TRUE(vuelta.ok) << vuelta.mensaje;
            const int ns = d.salidas().numeroVariables();
            // The singleton fuzzifiers' widths travel as rounded decimals and
            // may move their one sample point by a rounding step.
            for (const auto& x : v) {
                std::vector<float> a(static_cast<std::size_t>(ns)), b(a);
                d.concreto().salidaConcreta(x.data(), a.data());
                vuelta.documento->concreto().salidaConcreta(x.data(), b.data());
                for (int k = 0; k < ns; ++k) {
                    const float rango =
                        d.salidas().rangoMaximoVariable(k) - d.salidas().rangoMinimoVariable(k);
                    ASSERT_NEAR(a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)],
                                1e-5f * rango);
                }
            }
        }
    }
}

TEST_F(CorpusFuzzylite, ExportedSugenoAndWeightedFilesComputeWhatTheDocumentComputes) {
    for (const char* nombre : {"heart_disease_risk.fis", "ObstacleAvoidance.sugeno.fcl",
                               "shower.fis", "AllTerms.fis", "tank.fis"}) {
        ResultadoImportacion r = importarSistema(muestra(nombre));
        ASSERT_TRUE(r.ok) << r.mensaje;
        DocumentoSistema& d = *r.documento;
        for (int j = 0; j < d.motor().numeroReglas(); j += 2)
            d.motor().peso(j, 0.25f + 0.125f * (j % 5));
        for (auto formato : {FormatoIntercambio::Fis, FormatoIntercambio::Fcl}) {
            const char* extension = formato == FormatoIntercambio::Fis ? "fis" : "fcl";
            SCOPED_TRACE(std::string(nombre) + " exported to " + extension);
            const ResultadoExportacion e = exportarSistema(d, formato, false);
            ASSERT_TRUE(e.ok) << e.mensaje;
            Carpeta c;
            const std::string archivo = c.ruta(std::string("e.") + extension);
            escribir(archivo, e.texto);
            const auto dif = comparar(d, archivo);
            std::cout << "[ exported ] " << nombre << " weighted, as " << extension << ":"
                      << informe(dif) << "\n";
            for (double x : dif) EXPECT_LE(x, 0.005);
        }
    }
}

// First-order outputs need no grid: their values agree with fuzzylite to
// float precision, under both weighted methods, weights and OR rules, in the
// file itself and in our own export of it as either format.
TEST_F(CorpusFuzzylite, FirstOrderOutputsAgreeToAHundredThousandthOfTheRange) {
    const Variante variantes[] = {
        {"tippersg.fis", "as it is", [](std::string&) {}},
        {"linear_tip_calculator.fis", "as it is", [](std::string&) {}},
        {"cubic_approximator.fis", "as it is", [](std::string&) {}},
        // Its first and last rules are OR rules already.
        {"tippersg.fis", "weighted sum and weights",
         [](std::string& t) {
             reemplazar(t, "DefuzzMethod='wtaver'", "DefuzzMethod='wtsum'");
             pesosFis(t, {"0.5", "1", "0.75"});
         }},
        {"linear_tip_calculator.fis", "product AND and a weighted sum",
         [](std::string& t) {
             reemplazar(t, "AndMethod='min'", "AndMethod='prod'");
             reemplazar(t, "DefuzzMethod='wtaver'", "DefuzzMethod='wtsum'");
         }},
    };
    for (const Variante& v : variantes) {
        SCOPED_TRACE(std::string(v.base) + ", " + v.que);
        std::string texto = leer(muestra(v.base));
        v.cambiar(texto);
        Carpeta c;
        const std::string original = c.ruta("o.fis");
        escribir(original, texto);
        ResultadoImportacion r = importarSistema(original);
        ASSERT_TRUE(r.ok) << r.mensaje;
        DocumentoSistema& d = *r.documento;
        const auto dif = comparar(d, original);
        std::cout << "[ 1st order] " << v.base << " " << v.que << ":" << informe(dif) << "\n";
        for (double x : dif) EXPECT_LE(x, 1e-5);
        for (auto formato : {FormatoIntercambio::Fis, FormatoIntercambio::Fcl}) {
            const char* extension = formato == FormatoIntercambio::Fis ? "fis" : "fcl";
            const ResultadoExportacion e = exportarSistema(d, formato, false);
            ASSERT_TRUE(e.ok) << e.mensaje;
            const std::string archivo = c.ruta(std::string("e.") + extension);
            escribir(archivo, e.texto);
            for (double x : comparar(d, archivo)) EXPECT_LE(x, 1e-5) << extension;
            ResultadoImportacion otra = importarTexto(e.texto, formato);
            ASSERT_TRUE(otra.ok) << otra.mensaje;
            const Vectores x = entradas(d);
            std::vector<std::vector<double>> suyas;
            for (const auto& v : x) {
                std::vector<float> sal(static_cast<std::size_t>(d.salidas().numeroVariables()));
                otra.documento->concreto().salidaConcreta(v.data(), sal.data());
                suyas.emplace_back(sal.begin(), sal.end());
            }
            for (double y : diferencias(d, x, suyas)) EXPECT_LE(y, 1e-5) << extension;
        }
    }
}

}  // namespace
}  // namespace brumiax
