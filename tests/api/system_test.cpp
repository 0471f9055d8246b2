// The public library as a user's program sees it: loading, describing,
// evaluating and saving systems, and the errors it reports.

#include "brumiax/brumiax.hpp"

#include "carpeta_temporal.h"
#include "document/documento_sistema.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <vector>

namespace {

using brumiax::Error;
using brumiax::EvaluationOptions;
using brumiax::System;
using brumiax::prueba::CarpetaTemporal;

std::string muestra(const std::string& nombre) {
    return std::string(BRUMIAX_TEST_DATA) + "/interop/" + nombre;
}

// Two inputs in [-1, 1] with three sets each, one output, the complete
// rule base: what `brumiax-cli new --inputs 2` writes.
std::string escribirSistema(const CarpetaTemporal& carpeta, brumiax::DocumentoSistema& d) {
    // The order matters: the engine is rebuilt for the variables just defined, and only then are
    // its antecedents and conclusions filled in. `d` is left holding the system that was saved, so
    // a test can compare the public library with the model behind the file.
    d.AutodefinirEntradaRecta(2, 3);
    d.AutodefinirSalidaRecta(1, 3);
    d.reconstruirMotor();
    d.motor().llenarEntradasBase();
    d.motor().limpiarMaquinaInferencia();
    d.motor().llenarSalidasBaseCreciente();
    d.definicionReglas(1);
    const std::string ruta = carpeta.ruta("dos.dif");
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(d.guardarComo(ruta).ok);
    return ruta;
}

// Evaluates the model without going through the public library, so nothing is clamped here:
// callers pass the values the model should see. There is room for a single output.
float salidaDirecta(brumiax::DocumentoSistema& d, std::vector<float> x) {
    float y = 0.0f;
    d.concreto().salidaConcreta(static_cast<const float*>(x.data()), &y);
    return y;
}

// Unlike a plain EXPECT_THROW it hands back both the kind and the text of the error. An action
// that throws nothing fails the test here, whatever the caller then does with the returned kind.
// Exceptions of other types pass through.
Error::Kind tipoDeError(const std::function<void()>& accion, std::string& mensaje) {
    try {
        accion();
    } catch (const Error& e) {
        mensaje = e.what();
        return e.kind();
    }
    ADD_FAILURE() << "no error thrown";
    return Error::Kind::NotWritten;
}

// The framework builds a new fixture for each test, so a test may alter `modelo` or overwrite the
// file without touching the others. After SetUp the model and the file at `ruta` describe the same
// system; a test that changes the model must save it again before loading.
class SystemTest : public ::testing::Test {
protected:
    void SetUp() override { ruta = escribirSistema(carpeta, modelo); }
    CarpetaTemporal carpeta;
    brumiax::DocumentoSistema modelo;
    std::string ruta;
};

TEST_F(SystemTest, EvaluatesAsTheModelWithInputsClampedToTheirRanges) {
    const System s = System::load(ruta);
    ASSERT_EQ(s.inputCount(), 2u);
    ASSERT_EQ(s.outputCount(), 1u);
    struct Caso {
        std::vector<float> x;
        std::vector<float> comoModelo;  // the inputs the model must see
        bool clamp;
    };
    // With clamping, (5, -7) must give what the model gives at (1, -1), the nearest corner of the
    // ranges. Without it, 1.5 must reach the model as it is, though it lies outside [-1, 1].
    const std::vector<Caso> casos = {
        {{0.3f, -0.2f}, {0.3f, -0.2f}, true},
        {{5.0f, -7.0f}, {1.0f, -1.0f}, true},
        {{-1.0f, 1.0f}, {-1.0f, 1.0f}, true},
        {{1.5f, 0.25f}, {1.5f, 0.25f}, false},
    };
    for (const Caso& c : casos) {
        const std::vector<float> y = s.evaluate(c.x, EvaluationOptions{c.clamp, 1});
        ASSERT_EQ(y.size(), 1u);
        // Compared exactly, with no tolerance: the library has to run the same computation as the
        // model, not an approximation of it.
        EXPECT_EQ(y[0], salidaDirecta(modelo, c.comoModelo)) << c.x[0] << " " << c.x[1];
    }
}

TEST_F(SystemTest, ABatchGivesEveryRowItsOwnEvaluationWhateverTheThreads) {
    const System s = System::load(ruta);
    std::vector<float> x;
    // The first input climbs from -1.3 to 1.43 and the second falls from 0.9 to -1.05, so the
    // batch holds rows inside the ranges and rows that need clamping.
    for (int i = 0; i < 40; ++i) x.insert(x.end(), {-1.3f + 0.07f * i, 0.9f - 0.05f * i});
    for (int hilos : {0, 1, 2}) {
        const std::vector<float> y = s.evaluateBatch(x, EvaluationOptions{true, hilos});
        ASSERT_EQ(y.size(), 40u);
        // With one output per row, result r belongs to the inputs at 2r and 2r + 1. A row written
        // to the wrong place by a thread would show here.
        for (std::size_t r = 0; r < 40; ++r)
            EXPECT_EQ(y[r], s.evaluate({x[2 * r], x[2 * r + 1]})[0])
                << "row " << r << ", threads " << hilos;
    }
    // No rows is a valid batch and gives no results, rather than an error.
    EXPECT_TRUE(s.evaluateBatch(std::vector<float>{}).empty());
}

TEST_F(SystemTest, BadInputIsRefusedWithAClearMessage) {
    const System s = System::load(ruta);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    float salida[2] = {};
    // Two rows with the NaN in the first, so the message has to say row 0, input 2: rows count
    // from 0 and inputs from 1.
    const std::vector<float> fila = {0.1f, nan, 0.2f, 0.3f};
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        const char* mensaje;
    };
    // The lambdas hold references to the system and the arrays above, which live until the end of
    // the test. Every case expects the same kind of error, and only a fragment of its message is
    // fixed.
    const std::vector<Caso> casos = {
        {"too few", [&] { s.evaluate({0.5f}); }, "expected 2 input values, got 1"},
        {"too many",
         [&] {
             s.evaluate({0.5f, 0.1f, 0.2f});
         },
         "expected 2 input values, got 3"},
        {"NaN",
         [&] {
             s.evaluate({nan, 0.0f});
         },
         "input 1 is not a finite number"},
        {"infinity",
         [&] {
             s.evaluate({0.0f, -inf});
         },
         "input 2 is not a finite number"},
        {"NaN in a row", [&] { s.evaluateBatch(fila.data(), 2, salida); },
         "row 0: input 2 is not a finite number"},
        {"ragged batch",
         [&] {
             s.evaluateBatch(std::vector<float>{1, 2, 3});
         },
         "expected a multiple of 2 input values, got 3"},
        {"null arrays", [&] { s.evaluateBatch(nullptr, 3, salida); }, "must not be null"},
        {"threads",
         [&] {
             s.evaluate({0, 0}, EvaluationOptions{true, -1});
         },
         "threads must be 0 (automatic) or more, not -1"},
        {"firings", [&] { s.ruleFirings({0.0f}); }, "expected 2 input values, got 1"},
        {"output",
         [&] {
             // Outputs count from 0, so 1 is the first position past the only output.
             s.aggregatedOutput(1, {0, 0});
         },
         "output 1 does not exist: the system has 1 output"},
    };
    for (const Caso& c : casos) {
        std::string mensaje;
        EXPECT_EQ(tipoDeError(c.accion, mensaje), Error::Kind::InvalidArgument) << c.nombre;
        EXPECT_NE(mensaje.find(c.mensaje), std::string::npos) << c.nombre << ": " << mensaje;
    }
}

TEST_F(SystemTest, DescribesVariablesSetsRulesAndOperators) {
    const System s = System::load(ruta);
    const auto entradas = s.inputs();
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_EQ(entradas[0].name, modelo.entradas().variable(0).nombreVariable());
    EXPECT_EQ(entradas[0].minimum, modelo.entradas().variable(0).rangoMinimo());
    EXPECT_EQ(entradas[0].maximum, modelo.entradas().variable(0).rangoMaximo());
    ASSERT_EQ(entradas[0].sets.size(), 3u);
    EXPECT_EQ(entradas[0].sets[1].shape, "Triangle");
    EXPECT_EQ(entradas[0].sets[1].points.size(), 3u);
    EXPECT_FALSE(entradas[0].fuzzifier.empty());
    const auto salidas = s.outputs();
    ASSERT_EQ(salidas.size(), 1u);
    EXPECT_EQ(salidas[0].defuzzifier, "Center of Gravity");
    EXPECT_EQ(salidas[0].intervals, modelo.salidas().variable(0).numeroIntervalos());
    const auto reglas = s.rules();
    // Three sets on each of two inputs make a complete base of 3 x 3 = 9 rules.
    ASSERT_EQ(reglas.size(), 9u);
    EXPECT_EQ(reglas[5].antecedents, modelo.motor().regla(5).antecedentes());
    EXPECT_EQ(reglas[5].consequents, modelo.motor().regla(5).consecuentes());
    // A hedge of 1 stands for none: a degree raised to 1 is unchanged. There is one entry per
    // input.
    EXPECT_EQ(reglas[5].hedges, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(s.operators().aggregation, "Maximum");
    EXPECT_EQ(s.operators().disjunction, "Maximum");
}

TEST_F(SystemTest, StepByStepQuantitiesAgreeWithTheEvaluation) {
    const System s = System::load(ruta);
    const std::vector<float> x = {0.3f, -0.2f};
    const auto disparos = s.ruleFirings(x);
    ASSERT_EQ(disparos.size(), 9u);
    // The model must be given the inputs before it is asked about its rules, because activarRegla
    // takes only the rule's position and works from the inputs set here.
    modelo.motor().actualizarEntradas(x.data());
    int activas = 0;
    for (int j = 0; j < 9; ++j) {
        const auto& f = disparos[static_cast<std::size_t>(j)];
        EXPECT_EQ(f.fires, modelo.motor().activarRegla(j) != 0) << j;
        // A rule that does not fire reports degree 0, so the model's degree is asked for only when
        // it does.
        EXPECT_EQ(f.degree, f.fires ? modelo.motor().pertenenciaAntecedente(j, x.data()) : 0.0f)
            << j;
        activas += f.fires;
    }
    // Without a single active rule the loop above would have compared little more than zeros.
    EXPECT_GT(activas, 0);

    const auto a = s.aggregatedOutput(0, x);
    const auto& v = modelo.salidas().variable(0);
    // The output's range is sampled at both ends of every interval, so n intervals give n + 1
    // points.
    ASSERT_EQ(a.points.size(), static_cast<std::size_t>(v.numeroIntervalos() + 1));
    ASSERT_EQ(a.degrees.size(), a.points.size());
    EXPECT_EQ(a.points.front(), v.rangoMinimo());
    EXPECT_EQ(a.crisp, s.evaluate(x)[0]);
    // The crisp value is the centre of gravity of the sampled union.
    double momento = 0.0, area = 0.0;
    // The points are evenly spaced, so the step cancels out and plain sums are enough. Points 0,
    // 0.5 and 1 with degrees 0, 1 and 1 would give 1.5 / 2 = 0.75.
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        momento += static_cast<double>(a.points[i]) * a.degrees[i];
        area += a.degrees[i];
    }
    ASSERT_GT(area, 0.0);
    EXPECT_NEAR(a.crisp, momento / area, 1e-5);
}

TEST_F(SystemTest, SavesAndLoadsBackTheSameSystem) {
    const System s = System::load(ruta);
    const std::vector<float> x = {0.45f, -0.8f, -0.1f, 0.2f};
    // The upper-case extension checks that the format is chosen without regard to case.
    for (const char* nombre : {"copia.dif", "copia.fis", "copia.FCL"}) {
        s.save(carpeta.ruta(nombre));
        const System otra = System::load(carpeta.ruta(nombre));
        EXPECT_EQ(otra.evaluateBatch(x), s.evaluateBatch(x)) << nombre;
        EXPECT_TRUE(otra.importNotes().empty()) << nombre;
    }
    // The library's own format must survive loading and saving byte for byte, not just compute the
    // same.
    EXPECT_EQ(brumiax::prueba::leerArchivo(carpeta.ruta("copia.dif")),
              brumiax::prueba::leerArchivo(ruta));
    std::string mensaje;
    // Saving does not create missing folders; it reports that the file was not written.
    EXPECT_EQ(tipoDeError([&] { s.save(carpeta.ruta("no/such/folder/x.dif")); }, mensaje),
              Error::Kind::NotWritten);
    EXPECT_NE(mensaje.find("cannot write"), std::string::npos) << mensaje;
}

TEST_F(SystemTest, ABisectorSplitsTheConclusionAndTravelsThroughEveryFormat) {
    // The old defuzzifier leaves position 0 before the new one takes it. The model is then saved
    // over the file from SetUp, which still holds the previous one.
    modelo.concreto().eliminarConcresor(0);
    modelo.concreto().insertarConcresor(
        brumiax::crearConcresor(brumiax::kBisector, &modelo.motor(), 0, &modelo.conj()), 0);
    ASSERT_TRUE(modelo.guardarComo(ruta).ok);
    const System s = System::load(ruta);
    EXPECT_EQ(s.outputs()[0].defuzzifier, "Bisector");
    // The area of the union, linear between its samples, is the same on
    // both sides of the crisp value.
    const std::vector<float> x = {0.3f, -0.2f};
    const auto a = s.aggregatedOutput(0, x);
    EXPECT_FALSE(a.noRuleFired);
    // Each segment is cut at the crisp value and its two trapezoids go to the left and right sums.
    // Clamping puts the cut at the segment's end when the crisp value lies outside it, so one of
    // the parts has no area.
    double izquierda = 0.0, derecha = 0.0;
    for (std::size_t i = 0; i + 1 < a.points.size(); ++i) {
        const double x0 = a.points[i], x1 = a.points[i + 1], g0 = a.degrees[i],
                     g1 = a.degrees[i + 1];
        const double c = std::clamp(static_cast<double>(a.crisp), x0, x1);
        // The degree at the cut, by linear interpolation. For a segment from 0 to 1 with degrees 0
        // and 1, cut at 0.6, it is 0.6, and the areas are 0.18 and 0.32.
        const double gc = g0 + (g1 - g0) * (c - x0) / (x1 - x0);
        izquierda += (c - x0) * (g0 + gc) / 2;
        derecha += (x1 - c) * (gc + g1) / 2;
    }
    ASSERT_GT(izquierda + derecha, 0.0);
    // The tolerance is relative to the total area, so it does not depend on the scale of the
    // output.
    EXPECT_NEAR(izquierda, derecha, 1e-6 * (izquierda + derecha));
    const std::vector<float> filas = {0.45f, -0.8f, -0.1f, 0.2f, 0.9f, 0.7f};
    for (const char* nombre : {"copia.dif", "copia.fis", "copia.fcl"}) {
        s.save(carpeta.ruta(nombre));
        const System otra = System::load(carpeta.ruta(nombre));
        EXPECT_EQ(otra.outputs()[0].defuzzifier, "Bisector") << nombre;
        EXPECT_EQ(otra.evaluateBatch(filas), s.evaluateBatch(filas)) << nombre;
    }
}

TEST(SystemFiles, UnreadableAndDamagedFilesAreReportedNotCrashed) {
    CarpetaTemporal carpeta;
    // The length is given because the text holds a NUL, at which a plain C string would end after
    // one byte.
    brumiax::prueba::escribirArchivo(carpeta.ruta("roto.dif"), std::string("\x01\x00garbage", 9));
    std::filesystem::create_directory(carpeta.ruta("carpeta.dif"));
    std::filesystem::create_directory(carpeta.ruta("carpeta.fis"));
    // A first-order conclusion with a coefficient more than the inputs.
    std::string lineal = brumiax::prueba::leerArchivo(muestra("linear_tip_calculator.fis"));
    // The 20 is the length of the text being replaced. If the sample no longer held that text,
    // find would return npos and replace would throw, so the test cannot run quietly on an
    // unaltered file.
    lineal.replace(lineal.find("[0.000 0.000 10.000]"), 20, "[1 2 3 4]");
    brumiax::prueba::escribirArchivo(carpeta.ruta("lineal.fis"), lineal);
    struct Caso {
        std::string ruta;
        Error::Kind tipo;
        std::string mensaje;
    };
    // The kinds separate the stages: a path that cannot be read as a file, a file whose contents
    // do not make a system, and an argument refused before either. The messages for the system's
    // own errors carry its reason after the path.
    const std::vector<Caso> casos = {
        {carpeta.ruta("missing.dif"), Error::Kind::UnreadableFile,
         "cannot read " + carpeta.ruta("missing.dif") + ": No such file or directory"},
        {carpeta.ruta("carpeta.dif"), Error::Kind::UnreadableFile,
         "cannot read " + carpeta.ruta("carpeta.dif") + ": Is a directory"},
        {carpeta.ruta("carpeta.fis"), Error::Kind::UnreadableFile, "carpeta.fis: Is a directory"},
        {"/dev/null", Error::Kind::UnreadableFile,
         "cannot read /dev/null: it is a device, not a file"},
        {carpeta.ruta("roto.dif"), Error::Kind::DamagedFile, "roto.dif: "},
        {carpeta.ruta("lineal.fis"), Error::Kind::DamagedFile,
         "line 34: term 'TenPercent' (linear) of 'Tip' has 4 parameters; a linear conclusion "
         "over 2 inputs takes 3"},
        // The system would read the file named by the part before the NUL.
        {muestra("SimpleDimmer.fis") + std::string("\0.fis", 5), Error::Kind::InvalidArgument,
         "SimpleDimmer.fis\\0.fis holds a NUL character"},
    };
    for (const Caso& c : casos) {
        std::string mensaje;
        EXPECT_EQ(tipoDeError([&] { System::load(c.ruta); }, mensaje), c.tipo) << c.ruta;
        EXPECT_NE(mensaje.find(c.mensaje), std::string::npos) << mensaje;
    }
}

TEST(SystemFiles, SavingToAPathWithANulCharacterIsRefused) {
    CarpetaTemporal carpeta;
    const System s = System::load(muestra("SimpleDimmer.fis"));
    // The explicit length of 6 keeps the NUL and what follows it. The message writes that
    // character as a backslash and a zero, so the whole path stays visible.
    const std::string ruta = carpeta.ruta("a.dif") + std::string("\0b.dif", 6);
    std::string mensaje;
    EXPECT_EQ(tipoDeError([&] { s.save(ruta); }, mensaje), Error::Kind::InvalidArgument);
    EXPECT_NE(mensaje.find("a.dif\\0b.dif holds a NUL character"), std::string::npos) << mensaje;
    // Nothing may be left on disk, not even under the name that ends at the NUL.
    EXPECT_EQ(carpeta.numeroArchivos(), 0u);
}

// A named pipe that nobody writes to is refused at once, as brumiax-cli
// refuses it, instead of holding the caller until a writer comes.
TEST(SystemFiles, ANamedPipeWithNoWriterIsRefusedWithoutWaiting) {
    CarpetaTemporal carpeta;
    for (const char* nombre : {"tubo.dif", "tubo.fis"}) {
        const std::string tubo = carpeta.ruta(nombre);
        ASSERT_EQ(::mkfifo(tubo.c_str(), 0600), 0);
        // The load runs in its own thread so that this one can stop waiting for it. The launch
        // policy is explicit because the default may defer the work until get(), and wait_for
        // would then never report it as ready.
        auto carga = std::async(std::launch::async, [&tubo] {
            std::string mensaje;
            const Error::Kind tipo = tipoDeError([&] { System::load(tubo); }, mensaje);
            return std::make_pair(tipo, mensaje);
        });
        if (carga.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // The test goes on after this failure instead of returning: the destructor of a future
            // made by std::async waits for its thread, so leaving now would hang on the very load
            // that is stuck.
            ADD_FAILURE() << "loading " << tubo << " waits for a writer";
            // A writer that comes and goes lets the waiting load end.
            ::close(::open(tubo.c_str(), O_WRONLY | O_NONBLOCK));
        }
        const auto [tipo, mensaje] = carga.get();
        EXPECT_EQ(tipo, Error::Kind::DamagedFile) << mensaje;
        EXPECT_NE(mensaje.find(tubo), std::string::npos) << mensaje;
    }
}

// What `accion` gives when run by a user who is not root (who may read
// anything): in a child process that takes the user nobody.
std::string comoUsuarioSinPrivilegios(const std::function<std::string()>& accion) {
    // Root passes over file permissions, which would make the action succeed where it should be
    // refused. Any other user can run it directly, with no child process.
    if (::geteuid() != 0) return accion();
    int tubo[2];
    if (::pipe(tubo) != 0) return "no pipe";
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        // The group is changed first, because once the process has given up root it may no longer
        // change its group. If either call fails, the text says so instead of running the action
        // with root's rights.
        const std::string texto = ::setgid(65534) == 0 && ::setuid(65534) == 0
                                      ? accion()
                                      : std::string("cannot become the user nobody");
        // The result goes back through the pipe, since the child's memory is its own. The _exit
        // that follows ends the child without running destructors or exit handlers, so it neither
        // cleans up what belongs to the parent nor goes on with the remaining tests.
        const ssize_t escritos = ::write(tubo[1], texto.data(), texto.size());
        ::_exit(escritos == static_cast<ssize_t>(texto.size()) ? 0 : 1);
    }
    ::close(tubo[1]);
    std::string texto;
    char bloque[256];
    // Reads until the end of the pipe, which comes only when no process holds its writing end
    // open; that is why the parent closes its own copy first. The text may arrive in several
    // pieces.
    for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) > 0;)
        texto.append(bloque, static_cast<std::size_t>(n));
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return texto;
}

TEST(SystemFiles, AFileTheUserMayNotReadNamesTheReason) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta("cerrado.fis");
    std::filesystem::copy_file(muestra("SimpleDimmer.fis"), ruta);
    ASSERT_EQ(::chmod(ruta.c_str(), 0), 0);
    // The action turns its outcome into text inside the lambda, because an exception thrown in a
    // child process cannot reach the parent.
    const std::string mensaje = comoUsuarioSinPrivilegios([&ruta] {
        try {
            System::load(ruta);
        } catch (const Error& e) {
            return std::string(e.kind() == Error::Kind::UnreadableFile ? "unreadable: "
                                                                       : "other: ") +
                   e.what();
        }
        return std::string("loaded");
    });
    EXPECT_EQ(mensaje, "unreadable: cannot read " + ruta + ": Permission denied");
}

TEST(SystemFiles, DescribesEveryKeyPointOfAPointList) {
    // AllTerms' 'H' is a list of five points: more key points than a classic shape has.
    const System s = System::load(muestra("AllTerms.fis"));
    const auto entradas = s.inputs();
    ASSERT_FALSE(entradas.empty());
    const auto& sets = entradas[0].sets;
    const auto h =
        std::find_if(sets.begin(), sets.end(), [](const auto& c) { return c.name == "H"; });
    // The iterator is used next, so a missing set must stop the test here.
    ASSERT_NE(h, sets.end());
    EXPECT_EQ(h->points, (std::vector<float>{2.0f, 2.25f, 2.5f, 2.75f, 3.0f}));
}

// The cubic approximator's tangents to x^3 at -5 .. 5 as first-order rules,
// under the weighted average as published and under the weighted sum with the
// rule of the tangent at 2 weighted 0.5.
TEST(SystemFiles, FirstOrderConclusionsAreDescribedAndEvaluatedByTheirFormula) {
    CarpetaTemporal carpeta;
    std::string texto = brumiax::prueba::leerArchivo(muestra("cubic_approximator.fis"));
    // The counts 8 and 21 are the lengths of the texts replaced. The rule changed is the one for
    // set 8, and with the first tangent at -5, set 8 is the tangent at 2.
    texto.replace(texto.find("'wtaver'"), 8, "'wtsum'");
    texto.replace(texto.find("8.000 , 8.000 (1.000)"), 21, "8.000 , 8.000 (0.500)");
    {
        // The inner block closes the stream, so the file is complete before it is loaded.
        std::ofstream f(carpeta.ruta("suma.fis"), std::ios::binary);
        f << texto;
    }
    const struct {
        std::string archivo;
        const char* metodo;
        // At 2.25 the rules of 2 (degree 0.75, value 11) and 3 (0.25, 6.75) fire.
        float en225;
    } casos[] = {
        {muestra("cubic_approximator.fis"), "Height", 0.75f * 11 + 0.25f * 6.75f},
        {carpeta.ruta("suma.fis"), "Weighted Sum", 0.375f * 11 + 0.25f * 6.75f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo);
        const System s = System::load(c.archivo);
        EXPECT_TRUE(s.importNotes().empty());
        const auto salidas = s.outputs();
        ASSERT_EQ(salidas.size(), 1u);
        EXPECT_EQ(salidas[0].defuzzifier, c.metodo);
        const auto& sets = salidas[0].sets;
        ASSERT_EQ(sets.size(), 11u);
        // The tangent to x^3 at t is 3t^2 x - 2t^3, so position 0 (t = -5) is 75x + 250, position
        // 5 (t = 0) is 0 and position 6 (t = 1) is 3x - 2. The formula leaves out zero terms.
        const struct {
            std::size_t posicion;
            std::vector<float> parametros;
            const char* formula;
        } conclusiones[] = {
            {0, {75, 250}, "75*X + 250"}, {5, {0, 0}, "0"}, {6, {3, -2}, "3*X - 2"}};
        for (const auto& e : conclusiones) {
            const brumiax::SetInfo& l = sets[e.posicion];
            EXPECT_EQ(l.shape, "Linear");
            EXPECT_EQ(l.shapeId, 20);
            EXPECT_EQ(l.parameters, e.parametros);
            EXPECT_EQ(l.formula, e.formula);
            // A linear conclusion has no key points along the output, so its only point is the
            // constant term.
            EXPECT_EQ(l.points, std::vector<float>{e.parametros.back()});
        }
        // The inputs' sets are no conclusions.
        const auto entradas = s.inputs();
        for (const auto& conjunto : entradas[0].sets) {
            EXPECT_EQ(conjunto.formula, "");
            EXPECT_TRUE(conjunto.parameters.empty());
        }
        EXPECT_NEAR(s.evaluate({2.25f})[0], c.en225, 1e-5f);
        // Halfway between -5 and -4 both tangents count alike: -87.5 and -88.
        EXPECT_NEAR(s.evaluate({-4.5f})[0], -87.75f, 1e-4f);
        // Saved as a system file and read back, it says and computes the same
        // (to a float step: an imported system's degrees need not be rounded
        // as the saved one's, Mamdani systems alike).
        s.save(carpeta.ruta("copia.dif"));
        const System copia = System::load(carpeta.ruta("copia.dif"));
        EXPECT_EQ(copia.outputs()[0].defuzzifier, c.metodo);
        EXPECT_EQ(copia.outputs()[0].sets[6].formula, "3*X - 2");
        const std::vector<float> filas = {-5.0f, -3.3f, -0.1f, 0.0f, 1.7f, 2.25f, 4.99f};
        const std::vector<float> a = s.evaluateBatch(filas), b = copia.evaluateBatch(filas);
        ASSERT_EQ(a.size(), b.size());
        // The tolerance grows with the size of the result, and the added 1 keeps it from vanishing
        // for results near 0.
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], b[i], 1e-6f * (1.0f + std::fabs(a[i]))) << filas[i];
    }
}

TEST(SystemFiles, AnImportKeepsItsNotes) {
    const System s = System::load(muestra("tank2.fis"));
    ASSERT_FALSE(s.importNotes().empty());
    // A note names the line of the imported file that it is about.
    EXPECT_NE(s.importNotes().front().find("line 42"), std::string::npos)
        << s.importNotes().front();
    // Notes do not stop an import: the system still comes with its rules.
    EXPECT_GT(s.ruleCount(), 0u);
}

TEST(SystemFiles, AMovedFromSystemRefusesInsteadOfCrashing) {
    System s = System::load(muestra("SimpleDimmer.fis"));
    // The move must carry the whole system over to `otra` and leave `s` in a state where a call
    // throws the library's own error.
    const System otra = std::move(s);
    EXPECT_EQ(otra.inputCount(), 1u);
    EXPECT_THROW(s.evaluate({0.5f}), Error);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
