// Our evaluation of imported systems against fuzzylite's, run as a process on
// the very same files.

#include "fuzzylite_comun.h"

#include <iostream>

namespace brumiax {
namespace {

using namespace fuzzylite_comun;

// Skipping in SetUp keeps the test body from running, so a machine without the fuzzylite binary
// reports skipped tests rather than failures.
class ComparacionFuzzylite : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kFuzzylite)) GTEST_SKIP() << "fuzzylite is not installed";
    }
};

// Measures each sample on three grids but judges only the finest; the coarser two are printed to
// show how the difference shrinks or not as the grid is refined.
TEST_F(ComparacionFuzzylite, CentroidOfEverySampleAgreesWithinHalfAPercent) {
    for (const char* nombre :
         {"SimpleDimmer.fis", "SimpleDimmer.fcl", "ObstacleAvoidance.fis", "ObstacleAvoidance.fcl",
          "shower.fis", "shower.fcl", "tank2.fis", "tank2.fcl", "shower.matlab-original.fis"}) {
        SCOPED_TRACE(nombre);
        ResultadoImportacion r = importarSistema(muestra(nombre));
        // An ASSERT ends the whole test, so samples after a failed import are not tried, while the
        // EXPECT on the differences lets the loop go on.
        ASSERT_TRUE(r.ok) << r.mensaje;
        DocumentoSistema& d = *r.documento;
        const Vectores v = entradas(d);
        // Keeps the comparison from passing on an empty or thin set of inputs.
        ASSERT_GE(v.size(), 200u);
        FormatoIntercambio f;
        formatoDeRuta(nombre, f);
        // fuzzylite cannot read MATLAB's padding; it is compared on the clean file.
        const std::string referencia = std::string(nombre) == "shower.matlab-original.fis"
                                           ? muestra("shower.fis")
                                           : muestra(nombre);
        // Computed once, outside the grid loop: the grid belongs to our document and does not
        // change what fuzzylite returns.
        const auto ref = fuzzylite(referencia, f == FormatoIntercambio::Fis ? "fis" : "fcl", v,
                                   d.salidas().numeroVariables());
        std::cout << "[ sample   ] " << nombre << " largest difference per output, share of range:";
        for (int malla : {100, 200, 1000}) {
            usarMalla(d, malla);
            const auto dif = diferencias(d, v, ref);
            std::cout << "  grid " << malla << ":" << informe(dif);
            // Differences are shares of each output's range, so 0.005 on an output spanning 40
            // units allows 0.2.
            if (malla == 1000) {
                for (double x : dif) EXPECT_LE(x, 0.005);
            }
        }
        std::cout << "\n";
    }
}

// Each sample is rewritten once per method into a temporary copy that both programs read, so they
// differ only in how they evaluate it.
TEST_F(ComparacionFuzzylite, MaximumMethodsAgreeWithinOneGridStep) {
    for (const char* nombre :
         {"SimpleDimmer.fis", "ObstacleAvoidance.fis", "shower.fis", "tank2.fis"}) {
        for (const char* metodo : {"som", "lom", "mom"}) {
            SCOPED_TRACE(std::string(nombre) + " " + metodo);
            Carpeta c;
            std::string texto = leer(muestra(nombre));
            // The 10 characters are the eight letters of centroid and its two quotes. Only the
            // first occurrence changes, and the text must be there: on a failed find, replace
            // throws out_of_range.
            texto.replace(texto.find("'centroid'"), 10, std::string("'") + metodo + "'");
            escribir(c.ruta("m.fis"), texto);
            ResultadoImportacion r = importarSistema(c.ruta("m.fis"));
            ASSERT_TRUE(r.ok) << r.mensaje;
            DocumentoSistema& d = *r.documento;
            const Vectores v = entradas(d);
            auto ref = fuzzylite(c.ruta("m.fis"), "fis", v, d.salidas().numeroVariables());
            // Must come before diferencias. The vectors are const, so it is through ref, passed
            // modifiable, that the tied ones can be set aside; the count is printed so that a
            // large number of skips is visible.
            const int empates = apartarEmpates(d, v, ref);
            const auto dif = diferencias(d, v, ref);
            std::cout << "[ maximum  ] " << nombre << " " << metodo << ": " << empates
                      << " vectors at a tie of two maxima skipped\n";
            std::cout << "[ maximum  ] " << nombre << " " << metodo << ":" << informe(dif) << "\n";
            // fuzzylite samples 100 points, we 1001: one of its steps.
            for (double x : dif) EXPECT_LE(x, 0.01 + 1e-6);
        }
    }
}

// fuzzylite walks 100 midpoint samples in from both ends and interpolates
// between the two it stops at; we solve the area on the grid of 1001 points.
// Vectors whose output jumps under a nudge of the inputs are left out: where
// the half falls in a gap between sets any point of the gap splits the area,
// and where no rule fires fuzzylite has no value to compare.
TEST_F(ComparacionFuzzylite, BisectorAgreesWithinFuzzylitesSampling) {
    // Each row pairs the text to look for with its replacement in that format's syntax. The quotes
    // and the closing semicolon are part of the match.
    const struct {
        const char* nombre;
        const char* formato;
        const char* metodo;
        const char* bisector;
    } casos[] = {
        {"SimpleDimmer.fis", "fis", "'centroid'", "'bisector'"},
        {"ObstacleAvoidance.fis", "fis", "'centroid'", "'bisector'"},
        {"shower.fis", "fis", "'centroid'", "'bisector'"},
        {"tank2.fis", "fis", "'centroid'", "'bisector'"},
        {"SimpleDimmer.fcl", "fcl", "METHOD : COG;", "METHOD : COA;"},
        {"shower.fcl", "fcl", "METHOD : COG;", "METHOD : COA;"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Carpeta carpeta;
        std::string texto = leer(muestra(c.nombre));
        // Replaces every occurrence, since an FCL file states a method for each output. The search
        // resumes at p, on the text just written, and still ends because no replacement contains
        // the text it replaces.
        for (std::size_t p = texto.find(c.metodo); p != std::string::npos;
             p = texto.find(c.metodo, p))
            texto.replace(p, std::string(c.metodo).size(), c.bisector);
        const std::string archivo = carpeta.ruta(std::string("b.") + c.formato);
        escribir(archivo, texto);
        ResultadoImportacion r = importarSistema(archivo);
        ASSERT_TRUE(r.ok) << r.mensaje;
        DocumentoSistema& d = *r.documento;
        // Proves that the substitution reached every output. Without a match the loop above leaves
        // the text as it was, and the test would otherwise compare another method.
        for (int k = 0; k < d.salidas().numeroVariables(); ++k)
            ASSERT_EQ(d.concreto().concresor(k).identificador(), kBisector);
        const Vectores v = entradas(d);
        auto ref = fuzzylite(archivo, c.formato, v, d.salidas().numeroVariables());
        const int saltos = apartarEmpates(d, v, ref);
        const auto dif = diferencias(d, v, ref);
        std::cout << "[ bisector ] " << c.nombre << ": " << saltos << " vectors that jump skipped,"
                  << informe(dif) << "\n";
        // One hundredth of the output's range, twice what the centroid test allows: on an output
        // spanning 40 units that is 0.4.
        for (double x : dif) EXPECT_LE(x, 0.01);
    }
}

// The shapes start as .fll files, which fuzzylite itself converts to FIS or FCL. Importing its own
// output checks that we read the shapes as it writes them, and the converted file then serves as
// the reference too.
TEST_F(ComparacionFuzzylite, QuadraticShapesAgreeWithFuzzylitesPiSAndZ) {
    for (const char* nombre : {"pi_shape", "zs_shape"}) {
        for (const char* formato : {"fis", "fcl"}) {
            SCOPED_TRACE(std::string(nombre) + "." + formato);
            Carpeta c;
            const std::string archivo = c.ruta(std::string(nombre) + "." + formato);
            // The paths stand in single quotes for the shell, so they must not contain one
            // themselves. All output is discarded, which leaves the exit status as the only sign
            // of failure.
            const std::string orden = std::string(kFuzzylite) + " -i '" +
                                      muestra(std::string(nombre) + ".fll") + "' -of " + formato +
                                      " -o '" + archivo + "' > /dev/null 2>&1";
            // Stops here if the conversion failed, before the import looks for a file that may not
            // exist.
            ASSERT_EQ(std::system(orden.c_str()), 0);
            ResultadoImportacion r = importarSistema(archivo);
            ASSERT_TRUE(r.ok) << r.mensaje;
            DocumentoSistema& d = *r.documento;
            const Vectores v = entradas(d);
            // The 1 is the number of outputs to read back, fixed here where the other tests ask
            // the document.
            const auto dif = diferencias(d, v, fuzzylite(archivo, formato, v, 1));
            std::cout << "[ shapes   ] " << nombre << "." << formato << ":" << informe(dif) << "\n";
            for (double x : dif) EXPECT_LE(x, 0.005);
        }
    }
}

// Our side is computed by the imported document and the other by fuzzylite from our exported text,
// so anything lost in the export shows as a difference. Samples of both formats go out to both,
// which covers crossings such as SimpleDimmer from FIS to FCL and tank2 from FCL to FIS.
TEST_F(ComparacionFuzzylite, ExportedFilesComputeWhatTheDocumentComputes) {
    for (const char* nombre :
         {"SimpleDimmer.fis", "ObstacleAvoidance.fcl", "shower.fis", "tank2.fcl"}) {
        ResultadoImportacion r = importarSistema(muestra(nombre));
        ASSERT_TRUE(r.ok) << r.mensaje;
        DocumentoSistema& d = *r.documento;
        // Drawn once per sample, so both exports are measured on the same inputs.
        const Vectores v = entradas(d);
        for (auto formato : {FormatoIntercambio::Fis, FormatoIntercambio::Fcl}) {
            const char* extension = formato == FormatoIntercambio::Fis ? "fis" : "fcl";
            SCOPED_TRACE(std::string(nombre) + " exported to " + extension);
            const ResultadoExportacion e = exportarSistema(d, formato, false);
            ASSERT_TRUE(e.ok) << e.mensaje;
            Carpeta c;
            escribir(c.ruta(std::string("e.") + extension), e.texto);
            const auto dif = diferencias(d, v,
                                         fuzzylite(c.ruta(std::string("e.") + extension), extension,
                                                   v, d.salidas().numeroVariables()));
            std::cout << "[ exported ] " << nombre << " as " << extension << ":" << informe(dif)
                      << "\n";
            for (double x : dif) EXPECT_LE(x, 0.005);
        }
    }
}

}  // namespace
}  // namespace brumiax
