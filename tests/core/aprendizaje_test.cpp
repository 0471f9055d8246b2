/*
 * Exercises the building of a fuzzy system from numeric data, the hybrid learning of its
 * parameters and tuning without derivatives. The tests take rows from a Mackey-Glass generator or
 * a made tipping surface, build or import a DocumentoSistema, and hand it to a learner that
 * changes it in place. Results are judged by the returned history and errors, by recomputing the
 * error on the document, and by comparing snapshots, which show both that a repeat gives the same
 * system and that a refusal changes nothing. Refusal messages are compared word for word, so
 * rewording one breaks its test.
 */
#include "document/documento_sistema.h"
#include "document/instantanea_documento.h"
#include "interop/intercambio_sistemas.h"
#include "learning/ajuste_sin_derivadas.h"
#include "learning/aprendizaje_hibrido.h"
#include "learning/errores_sistema.h"
#include "learning/sistema_inicial.h"
#include "mackey_glass.h"
#include "membership/conjuntos_parametricos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

using namespace brumiax;

namespace {

// The default {2} gives one count for all the inputs, so four inputs yield 2^4 = 16 rules.
std::unique_ptr<DocumentoSistema> sistemaInicialDe(const DatosNumericos& d, int entradas,
                                                   std::vector<int> conjuntos = {2}) {
    OpcionesSistemaInicial o;
    o.entradas = entradas;
    o.conjuntos = conjuntos;
    ResultadoSistemaInicial r = sistemaInicial(d, o);
    // EXPECT_ and not ASSERT_, because the fatal form needs a function that returns void.
    EXPECT_TRUE(r.documento) << r.mensaje;
    // The explicit move is needed: a member of a local is not moved implicitly, and a unique_ptr
    // cannot be copied.
    return std::move(r.documento);
}

// Each call imports the file anew, so a test may change its system without affecting another run.
std::unique_ptr<DocumentoSistema> tipper() {
    std::ifstream f(std::string(BRUMIAX_TEST_DATA) + "/learning/tipper.fis");
    std::stringstream s;
    s << f.rdbuf();
    ResultadoImportacion r = importarTexto(s.str(), FormatoIntercambio::Fis);
    EXPECT_TRUE(r.ok) << r.mensaje;
    return std::move(r.documento);
}

// A target surface for the tipper: rows of service, food and tip.
DatosNumericos superficieTipper() {
    DatosNumericos d;
    d.columnas = 3;
    for (int s = 0; s <= 10; ++s)
        for (int f = 0; f <= 10; ++f) {
            // The tip grows from 5 at s = f = 0 to 25 at s = f = 10. The exponent 1.5 makes the
            // surface curved, and service weighs more than food.
            const double t = 5 + 20 * std::pow((0.6 * s + 0.4 * f) / 10, 1.5);
            d.valores.insert(d.valores.end(), {double(s), double(f), t});
            // The size is read before the push, so the 121 rows are numbered from 1 to 121.
            d.lineas.push_back(static_cast<int>(d.lineas.size()) + 1);
        }
    return d;
}

// Every set of the system has its key points in order.
void esperarConjuntosValidos(const DocumentoSistema& d) {
    for (const Universo* u : {&d.entradas(), &d.salidas()})
        for (int i = 0; i < u->numeroVariables(); ++i) {
            const Variable& v = u->variable(i);
            for (int c = 0; c < v.numeroConjuntos(); ++c) {
                const ConjuntoDifuso& s = *v.conjunto(c);
                // At least one element, so that data() points to real storage even for a set that
                // reports no key points; the zero it starts with then passes both checks.
                std::vector<float> k(static_cast<std::size_t>(std::max(1, s.numeroPuntosClaves())));
                s.puntosClaves(k.data());
                EXPECT_TRUE(std::is_sorted(k.begin(), k.end())) << s.nombre();
                // Needed beside the order check: comparisons with NaN are false, so is_sorted
                // alone can accept a NaN.
                for (float x : k) EXPECT_TRUE(std::isfinite(x)) << s.nombre();
            }
        }
}

}  // namespace

TEST(SistemaInicial, AGridSpreadsTheSetsAndCrossesNeighboursAtOneHalf) {
    const DatosNumericos d = prueba::datosMackeyGlass(0, 100);
    // Runs over the whole list of grid shapes, so a shape added to formasDeRejilla() must meet
    // these same conditions.
    for (int forma : formasDeRejilla()) {
        OpcionesSistemaInicial o;
        o.entradas = 4;
        // One count per input, all different enough to show in the product: 3 * 2 * 2 * 1 = 12
        // rules.
        o.conjuntos = {3, 2, 2, 1};
        o.forma = forma;
        ResultadoSistemaInicial r = sistemaInicial(d, o);
        ASSERT_TRUE(r.documento) << r.mensaje;
        EXPECT_EQ(r.documento->motor().numeroReglas(), 3 * 2 * 2 * 1);
        const Variable& v = r.documento->entradas().variable(0);
        ASSERT_EQ(v.numeroConjuntos(), 3);
        // With three sets spread over the range, the second is centred in the middle: for a range
        // from 0 to 1 medio is 0.5 and cruce, below, is 0.25.
        const float medio = (v.rangoMinimo() + v.rangoMaximo()) / 2;
        // Two sigmoids reach 0.99 in the centre, the other shapes 1.
        EXPECT_NEAR(v.conjunto(1)->pertenencia(medio), 1.0f, 0.011) << forma;
        // Halfway between the first two centres both sets are at 0.5.
        const float cruce = v.rangoMinimo() + (medio - v.rangoMinimo()) / 2;
        EXPECT_NEAR(v.conjunto(0)->pertenencia(cruce), 0.5f, 1e-3) << forma;
        EXPECT_NEAR(v.conjunto(1)->pertenencia(cruce), 0.5f, 1e-3) << forma;
    }
}

// Only radio is set here, not conjuntos: the number of rules comes from the data, so the test
// bounds it between 2 and 39 instead of fixing it. Each centre adds a set to an input, hence as
// many sets as rules.
TEST(SistemaInicial, ClusteringMakesOneRulePerCentreAndFitsTheConclusions) {
    const DatosNumericos d = prueba::datosMackeyGlass(0, 200);
    OpcionesSistemaInicial o;
    o.entradas = 4;
    o.radio = 0.5;
    ResultadoSistemaInicial r = sistemaInicial(d, o);
    ASSERT_TRUE(r.documento) << r.mensaje;
    const int reglas = r.documento->motor().numeroReglas();
    EXPECT_GE(reglas, 2);
    EXPECT_LT(reglas, 40);
    EXPECT_EQ(r.documento->entradas().variable(0).numeroConjuntos(), reglas);
    // Least squares already put the conclusions where the data are.
    EXPECT_LT(errorCuadraticoMedio(*r.documento, d), 0.05);
}

// Each case breaks one condition of an otherwise usable grid over data of five columns. Five
// inputs leave no column for the output, two counts match neither one nor four inputs, and 20 sets
// on four inputs would make 20^4 = 160000 rules.
TEST(SistemaInicial, RefusesWhatCannotMakeAGrid) {
    const DatosNumericos d = prueba::datosMackeyGlass(0, 20);
    struct Caso {
        int entradas;
        std::vector<int> conjuntos;
        int forma;
        const char* mensaje;
    };
    const Caso casos[] = {
        {5,
         {2},
         kConjuntoCampanaGeneralizada,
         "the data have 5 columns: there must be at least one input and one output"},
        {4, {2, 2}, kConjuntoCampanaGeneralizada, "give one number of sets, or one per input (4)"},
        {4, {0}, kConjuntoCampanaGeneralizada, "each input needs from 1 to 100 sets"},
        {4,
         {20},
         kConjuntoCampanaGeneralizada,
         "the grid would have more than 65536 rules; use fewer sets or clustering"},
        {4, {2}, kConjuntoSinglenton, "a grid cannot be made of that shape"},
    };
    for (const Caso& c : casos) {
        OpcionesSistemaInicial o;
        o.entradas = c.entradas;
        o.conjuntos = c.conjuntos;
        o.forma = c.forma;
        const ResultadoSistemaInicial r = sistemaInicial(d, o);
        EXPECT_FALSE(r.documento);
        EXPECT_EQ(r.mensaje, c.mensaje);
    }
}

// Learns twice from fresh copies of the same start and compares the snapshots byte for byte, so
// any dependence on chance or on leftover state would show.
TEST(AprendizajeHibrido, LearnsMackeyGlassKeepsTheBestCheckingEpochAndIsDeterministic) {
    const DatosNumericos entrenamiento = prueba::datosMackeyGlass(0, 500);
    const DatosNumericos comprobacion = prueba::datosMackeyGlass(500, 500);
    std::string bytes[2];
    for (std::string& b : bytes) {
        auto d = sistemaInicialDe(entrenamiento, 4);
        OpcionesHibrido o;
        o.epocas = 40;
        int avisos = 0;
        const ResultadoAprendizaje r =
            aprenderHibrido(*d, entrenamiento, &comprobacion, o, [&](const EpocaAprendizaje& e) {
                // Counting before comparing demands that epochs arrive as 1, 2, 3 and so on, with
                // no gap or repeat.
                EXPECT_EQ(e.epoca, ++avisos);
                // True lets learning go on; returning false stops it, as the stopping test does.
                return true;
            });
        ASSERT_TRUE(r.ok) << r.mensaje;
        ASSERT_EQ(r.historia.size(), 40u);
        // Premise learning improves on least squares alone.
        EXPECT_LT(r.historia.back().entrenamiento, 0.8 * r.historia.front().entrenamiento);
        double menor = r.historia.front().comprobacion;
        for (const EpocaAprendizaje& e : r.historia) menor = std::min(menor, e.comprobacion);
        // epocaElegida counts from 1, hence the subtraction. The errors are compared, not the
        // epoch numbers, so a tie between epochs does not matter.
        EXPECT_EQ(r.historia[static_cast<std::size_t>(r.epocaElegida) - 1].comprobacion, menor);
        // The engine, on the system written back, gives the kept epoch's error
        // but for its rounding to float.
        EXPECT_NEAR(r.errorComprobacion, menor, 1e-3 * menor);
        // A tolerance of zero asks for the very same number: the reported error must be the one
        // measured on the document as left, not the learner's internal one.
        EXPECT_NEAR(errorCuadraticoMedio(*d, comprobacion), r.errorComprobacion, 0.0);
        b = instantaneaDocumento(*d);
    }
    EXPECT_EQ(bytes[0], bytes[1]);
}

// Learns each output alone and then both together, and demands identical errors. This holds only
// if learning one output does not disturb what is learned for the other.
TEST(AprendizajeHibrido, OutputsLearnedAtOnceReachTheErrorsOfEachAlone) {
    const DatosNumericos mg = prueba::datosMackeyGlass(0, 300);
    // A second output, a smooth function of the inputs.
    DatosNumericos dos;
    dos.columnas = 6;
    dos.lineas = mg.lineas;
    // segunda keeps the inputs of mg and has its last column replaced, while dos keeps all five
    // columns and gains a sixth. The three sets thus share their input values row by row.
    DatosNumericos segunda = mg;
    for (int r = 0; r < mg.filas(); ++r) {
        const double* f = mg.fila(r);
        const double y2 = 0.5 * f[3] + f[2] * f[2];
        dos.valores.insert(dos.valores.end(), f, f + 5);
        dos.valores.push_back(y2);
        segunda.valores[static_cast<std::size_t>(r) * 5 + 4] = y2;
    }
    OpcionesHibrido o;
    o.epocas = 25;
    std::vector<double> solas;
    // The cast gives both pointers one type; &mg is already const and &segunda is not, and the
    // braced list cannot be deduced from two types.
    for (const DatosNumericos* d : {&mg, static_cast<const DatosNumericos*>(&segunda)}) {
        auto sistema = sistemaInicialDe(*d, 4);
        const ResultadoAprendizaje r = aprenderHibrido(*sistema, *d, nullptr, o);
        ASSERT_TRUE(r.ok) << r.mensaje;
        solas.push_back(r.errorEntrenamiento);
    }
    auto juntas = sistemaInicialDe(dos, 4);
    const ResultadoAprendizaje r = aprenderHibrido(*juntas, dos, nullptr, o);
    ASSERT_TRUE(r.ok) << r.mensaje;
    ASSERT_EQ(r.erroresSalida.size(), 2u);
    // Exact equality, so even a change in the order of floating point sums could break it.
    EXPECT_EQ(r.erroresSalida[0], solas[0]);
    EXPECT_EQ(r.erroresSalida[1], solas[1]);
}

// Takes a snapshot before the refused calls and compares it afterwards, since a learner that
// validates late could return an error with the document already half changed.
TEST(AprendizajeHibrido, RefusesSystemsAndDataItCannotLearnAndLeavesThemAsTheyWere) {
    auto t = tipper();
    const std::string antes = instantaneaDocumento(*t);
    const ResultadoAprendizaje mamdani = aprenderHibrido(*t, superficieTipper(), nullptr, {});
    EXPECT_FALSE(mamdani.ok);
    EXPECT_EQ(mamdani.mensaje,
              "hybrid learning needs the product AND; tune the system by another method");
    EXPECT_EQ(instantaneaDocumento(*t), antes);

    const DatosNumericos mg = prueba::datosMackeyGlass(0, 100);
    auto d = sistemaInicialDe(mg, 4);
    const std::string inicial = instantaneaDocumento(*d);
    // One row short of the limit. Two sets on four inputs make 16 rules, and 80 parameters are
    // five for each rule, so 79 rows are too few.
    const DatosNumericos pocas = prueba::datosMackeyGlass(0, 79);
    EXPECT_EQ(aprenderHibrido(*d, pocas, nullptr, {}).mensaje,
              "the training data have 79 rows, fewer than the 80 parameters to learn from them");
    EXPECT_EQ(aprenderHibrido(*d, superficieTipper(), nullptr, {}).mensaje,
              "the training data have 3 columns; the system needs 5 (4 inputs, then 1 outputs)");
    const DatosNumericos tres = superficieTipper();
    EXPECT_EQ(aprenderHibrido(*d, mg, &tres, {}).mensaje,
              "the checking data have 3 columns; the system needs 5 (4 inputs, then 1 outputs)");
    EXPECT_EQ(instantaneaDocumento(*d), inicial);
}

TEST(AprendizajeHibrido, StoppingKeepsTheBestSystemSoFar) {
    const DatosNumericos mg = prueba::datosMackeyGlass(0, 200);
    auto d = sistemaInicialDe(mg, 4);
    OpcionesHibrido o;
    o.epocas = 100;
    // The callback returns false at epoch 5, and that epoch still enters the history, which
    // therefore has five entries and not four.
    const ResultadoAprendizaje r =
        aprenderHibrido(*d, mg, nullptr, o, [](const EpocaAprendizaje& e) { return e.epoca < 5; });
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.detenido);
    EXPECT_EQ(r.historia.size(), 5u);
    EXPECT_LT(r.errorEntrenamiento, r.errorInicial);
}

TEST(AjusteSinDerivadas, TuningAMamdaniTipperLowersItsErrorKeepsItValidAndRepeats) {
    const DatosNumericos datos = superficieTipper();
    for (const char* metodo : {"cobyla", "isres"}) {
        std::string bytes[2];
        double errores[2] = {};
        // Both runs start from a new import with the same seed; otherwise the second would
        // continue from the tuned system and the comparison would mean nothing.
        for (int vez = 0; vez < 2; ++vez) {
            auto t = tipper();
            OpcionesAjuste o;
            o.metodo = metodo;
            o.presupuesto = 300;
            o.semilla = 11;
            const ResultadoAprendizaje r = ajustarSistema(*t, datos, nullptr, o);
            ASSERT_TRUE(r.ok) << r.mensaje;
            // Twenty entries for a budget of 300, so an entry here is not a single evaluation.
            EXPECT_EQ(r.historia.size(), 20u);
            errores[vez] = r.errorEntrenamiento;
            // A global method needs thousands of evaluations; within a few
            // hundred it still never returns a worse system than it began with.
            EXPECT_LT(r.errorEntrenamiento, std::string(metodo) == "cobyla"
                                                ? 0.8 * r.errorInicial
                                                : r.errorInicial * (1 + 1e-9))
                << metodo;
            esperarConjuntosValidos(*t);
            for (int i = 0; i < 2; ++i) {
                const Variable& v = t->entradas().variable(i);
                // Checks that the centres keep their order, leaving the last set of the second
                // input out: with n sets, input 0 has n - 1 pairs compared and input 1 has n - 2.
                for (int c = 0; c + 1 < v.numeroConjuntos() - (i == 1); ++c)
                    EXPECT_LE(v.conjunto(c)->centroAltura(), v.conjunto(c + 1)->centroAltura());
            }
            bytes[vez] = instantaneaDocumento(*t);
        }
        EXPECT_EQ(bytes[0], bytes[1]) << metodo;
        EXPECT_EQ(errores[0], errores[1]) << metodo;
    }
}

TEST(AjusteSinDerivadas, CrossValidationAndRuleWeights) {
    auto t = tipper();
    OpcionesAjuste o;
    o.presupuesto = 100;
    // Asking for folds is what makes errorValidacionCruzada worth checking; the error must be
    // finite and above zero.
    o.pliegues = 3;
    o.reglas = true;
    const ResultadoAprendizaje r = ajustarSistema(*t, superficieTipper(), nullptr, o);
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_TRUE(std::isfinite(r.errorValidacionCruzada));
    EXPECT_GT(r.errorValidacionCruzada, 0.0);
    // With o.reglas set the weights may move, and tuning must keep them from 0 to 1.
    for (int j = 0; j < t->motor().numeroReglas(); ++j) {
        EXPECT_GE(t->motor().peso(j), 0.0f);
        EXPECT_LE(t->motor().peso(j), 1.0f);
    }
    OpcionesAjuste mal;
    // A wrong method is reported by name in the result, not thrown.
    mal.metodo = "annealing";
    EXPECT_EQ(ajustarSistema(*t, superficieTipper(), nullptr, mal).mensaje,
              "unknown tuning method 'annealing'");
}
