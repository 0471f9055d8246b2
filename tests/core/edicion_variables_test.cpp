/*
 * Checks the functions that edit variables, sets, rules and defuzzifiers, using small systems
 * whose results can be worked out by hand. The shape tests walk tables indexed by list position
 * and compare key points, ends and derived values. The later tests keep separate objects in step:
 * rules hold set indexes and defuzzifiers hold output numbers, so inserting or removing an element
 * must renumber what points at it. Steps inside a test build on one another, so the expected
 * numbers depend on the calls above them.
 */
#include "document/edicion_variables.h"
#include "document/documento_sistema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace brumiax;

namespace {

// Copies a set's key points into a vector so that two shapes compare in one step. The buffer is
// sized for the largest shape, because puntosClaves writes through a bare pointer, and only the
// first numeroPuntosClaves values are returned.
std::vector<float> puntos(const ConjuntoDifuso& s) {
    float p[kMaximoPuntosClaves] = {};
    s.puntosClaves(p);
    return std::vector<float>(p, p + s.numeroPuntosClaves());
}

// Expected result for one list position. The ends are kept apart from the key points because a
// half-open shape reaches beyond them: entry 0 has keys 2 and 6 but starts at 0.
struct CasoSoporte {
    int entrada;
    int identificador;
    std::vector<float> claves;
    float minimo, maximo;
};

}  // namespace

TEST(EdicionVariables, NewSetFromASupportFollowsTheTypeList) {
    // The peak at 3 is off centre on purpose. New three-point shapes get 4, the middle of the
    // support 2 to 6, which shows that the old peak is not carried over.
    const ConjuntoTriangulo viejo("Old", 2, 3, 6);
    const std::vector<CasoSoporte> casos = {
        {0, kConjuntoL, {2, 6}, 0, 6},
        {1, kConjuntoTriangulo, {2, 4, 6}, 2, 6},
        {2, kConjuntoPi, {2, 2 + 4.0f / 3, static_cast<float>(2 + 8.0 / 3), 6}, 2, 6},
        {3, kConjuntoGamma, {2, 6}, 2, 10},
        {4, kConjuntoZ, {2, 6}, 0, 6},
        {5, kConjuntoCampana, {2, 4, 6}, 2, 6},
        {6, kConjuntoS, {2, 6}, 2, 10},
        {7, kConjuntoPiCampana, {2, 2 + 4.0f / 3, static_cast<float>(2 + 8.0 / 3), 6}, 2, 6},
        {8, kConjuntoSinglenton, {1.95f, 2.05f}, 1.95f, 2.05f},
    };
    for (const CasoSoporte& c : casos) {
        SCOPED_TRACE(c.entrada);
        // The range 0 to 10 shows in the ends of the half-open shapes: entries 0 and 4 start at 0,
        // and entries 3 and 6 end at 10. The four-point shapes split the support in thirds, 2 +
        // 4/3 and 2 + 8/3.
        auto nuevo = conjuntoDesdeSoporte(c.entrada, "Kept", viejo, 0, 10);
        ASSERT_TRUE(nuevo);
        EXPECT_EQ(nuevo->identificador(), c.identificador);
        EXPECT_EQ(nuevo->nombre(), "Kept");
        const auto p = puntos(*nuevo);
        // Must stop here on a mismatch, since the loop below indexes both vectors by the size of
        // the first.
        ASSERT_EQ(p.size(), c.claves.size());
        for (std::size_t i = 0; i < p.size(); ++i) EXPECT_FLOAT_EQ(p[i], c.claves[i]);
        EXPECT_FLOAT_EQ(nuevo->minimo(), c.minimo);
        EXPECT_FLOAT_EQ(nuevo->maximo(), c.maximo);
    }
    // The singleton stands at the start of the old support, 2, not at its middle. With a width of
    // 0.1 its ends are 1.95 and 2.05, as in the table.
    auto spike = conjuntoDesdeSoporte(8, "S", viejo, 0, 10);
    EXPECT_FLOAT_EQ(static_cast<ConjuntoSinglenton&>(*spike).pico(), 2);
    EXPECT_FLOAT_EQ(static_cast<ConjuntoSinglenton&>(*spike).delta(), 0.1f);
    // The list ends after the shapes defined by parameters.
    EXPECT_FALSE(conjuntoDesdeSoporte(kNumeroEntradasTipoConjunto, "x", viejo, 0, 10));
    // A position outside the list gives an empty pointer, so callers have to test the result
    // before using it.
    EXPECT_FALSE(conjuntoDesdeSoporte(-1, "x", viejo, 0, 10));
}

TEST(EdicionVariables, DefaultFuzzifiers) {
    // The field puntos is the fuzzifier's own number of points, which need not match its key
    // points: entry 2 has 5 points and 3 keys.
    struct Caso {
        int entrada, identificador, puntos;
        std::vector<float> claves;
    };
    // Range [0, 10]: centre 5, one hundredth 0.1.
    const std::vector<Caso> casos = {
        {0, kConjuntoSinglenton, 1, {4.95f, 5.05f}}, {1, kConjuntoTriangulo, 3, {3, 5, 7}},
        {2, kConjuntoCampana, 5, {3, 5, 7}},         {3, kConjuntoPi, 3, {3, 4, 6, 7}},
        {4, kConjuntoPiCampana, 5, {3, 4, 6, 7}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        auto d = difusorPorDefecto(c.entrada, 0, 10);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->identificador(), c.identificador);
        EXPECT_EQ(d->numeroPuntos(), c.puntos);
        EXPECT_FLOAT_EQ(d->centro(), 5);
        const auto p = puntos(d->forma());
        ASSERT_EQ(p.size(), c.claves.size());
        for (std::size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i], c.claves[i], 1e-5);
        // The width is divided by the points plus one. The triangle from 3 to 7 with 3 points
        // gives 4 / 4 = 1, and the singleton gives 0.1 / 2 = 0.05.
        EXPECT_FLOAT_EQ(d->intervalo(), (d->maximo() - d->minimo()) / (c.puntos + 1));
    }
}

TEST(EdicionVariables, MappingOntoANewRange) {
    Variable v(1);
    v.rangoMinimo(0);
    v.rangoMaximo(10);
    v.adicionarConjuntos(std::make_unique<ConjuntoTriangulo>("T", 2, 4, 6));
    v.difusorEntrada(std::make_unique<DifusorTriangulo>(5, 1, 1));
    // Mapping a range onto itself must leave the key points exactly equal, with no rounding drift.
    mapearVariable(v, 0, 10, 0, 10, true);
    EXPECT_EQ(puntos(*v.conjunto(0)), (std::vector<float>{2, 4, 6}));
    mapearVariable(v, 0, 10, 0, 20, false);
    EXPECT_EQ(puntos(*v.conjunto(0)), (std::vector<float>{4, 8, 12}));
    EXPECT_FLOAT_EQ(v.difusorEntrada().minimo(), 4);  // sets only
    // The fuzzifier was skipped by the previous call, so it still spans 4 to 6. Doubling the range
    // now takes it to 8 and 12.
    mapearVariable(v, 0, 20, 0, 40, true);
    EXPECT_FLOAT_EQ(v.difusorEntrada().minimo(), 8);
    EXPECT_FLOAT_EQ(v.difusorEntrada().maximo(), 12);
    // A zero-width old range would divide by zero: the set takes the new range.
    mapearVariable(v, 3, 3, -1, 1, true);
    EXPECT_FLOAT_EQ(v.conjunto(0)->minimo(), -1);
    EXPECT_FLOAT_EQ(v.conjunto(0)->maximo(), 1);
    // Zero is the middle of the new range, and a division by the zero width would show up here as
    // NaN.
    EXPECT_FALSE(std::isnan(v.conjunto(0)->pertenencia(0)));
}

TEST(EdicionVariables, NewVariable) {
    auto v = variableNueva("Speed", -1, 1, 20);
    EXPECT_EQ(v->nombreVariable(), "Speed");
    EXPECT_EQ(v->numeroConjuntos(), 3);
    EXPECT_EQ(v->numeroIntervalos(), 20);
    // The range of 2 split into 20 intervals gives 0.1.
    EXPECT_FLOAT_EQ(v->intervalo(), 0.1f);
    EXPECT_EQ(v->difusorEntrada().identificador(), kConjuntoSinglenton);
    // The singleton is 0.01 wide around 0, narrower than the 0.02 that a hundredth of the range
    // would give. Its interval is that width over one point plus one, 0.005.
    EXPECT_FLOAT_EQ(v->difusorEntrada().minimo(), -0.005f);
    EXPECT_FLOAT_EQ(v->difusorEntrada().intervalo(), 0.005f);
    // A request for zero intervals is raised to one.
    EXPECT_EQ(variableNueva("x", 0, 1, 0)->numeroIntervalos(), 1);
}

TEST(EdicionVariables, RulesFollowInsertedAndRemovedSets) {
    DocumentoSistema doc;
    MaquinaInferencia& motor = doc.motor();
    while (motor.numeroReglas() > 0) motor.eliminarRegla(0);
    // Builds the antecedent and consequent pairs (0,2), (1,1), (2,0), (1,1), (2,0) on an emptied
    // base. The repeated rules show that renumbering visits all of them and not just the first
    // match.
    for (int c : {0, 1, 2, 1, 2}) {
        auto r = std::make_unique<Regla>(1, 1);
        r->antecedente(0, c);
        r->consecuente(0, 2 - c);
        motor.adicionarRegla(std::move(r));
    }
    // Indexes above the given 0 move up by one while 0 itself stays, so 1 becomes 2 and 2 becomes
    // 3.
    renumerarTrasInsertar(motor, LadoRegla::Antecedente, 0, 0);
    std::vector<int> ant;
    for (int i = 0; i < motor.numeroReglas(); ++i) ant.push_back(motor.regla(i).antecedente(0));
    EXPECT_EQ(ant, (std::vector<int>{0, 2, 3, 2, 3}));

    // The two rules that use set 2 are dropped and index 3 closes the gap as 2. The result is
    // false because rules remain.
    EXPECT_FALSE(renumerarAntesDeEliminar(motor, LadoRegla::Antecedente, 0, 2));
    ant.clear();
    for (int i = 0; i < motor.numeroReglas(); ++i) ant.push_back(motor.regla(i).antecedente(0));
    EXPECT_EQ(ant, (std::vector<int>{0, 2, 2}));

    // Consequents: remove set 0 of output 0 (used by the rules with consequent 0).
    EXPECT_FALSE(renumerarAntesDeEliminar(motor, LadoRegla::Consecuente, 0, 0));
    // The rules left were (0,2), (2,0), (2,0). The last two go with consequent set 0, and the
    // survivor's consequent moves from 2 to 1.
    EXPECT_EQ(motor.numeroReglas(), 1);
    EXPECT_EQ(motor.regla(0).consecuente(0), 1);
    EXPECT_TRUE(renumerarAntesDeEliminar(motor, LadoRegla::Antecedente, 0, 0));
    EXPECT_EQ(motor.numeroReglas(), 0);
    // A base that was already empty also reports true, so the result means that no rules are left,
    // not that this call removed the last.
    EXPECT_TRUE(renumerarAntesDeEliminar(motor, LadoRegla::Antecedente, 0, 0));
    // A variable the rules do not know (inserted later) is left alone.
    auto r = std::make_unique<Regla>(1, 1);
    motor.adicionarRegla(std::move(r));
    EXPECT_FALSE(renumerarAntesDeEliminar(motor, LadoRegla::Antecedente, 3, 0));
    EXPECT_EQ(motor.numeroReglas(), 1);
}

TEST(EdicionVariables, DefuzzifiersFollowTheOutputs) {
    DocumentoSistema doc;
    Universo& salidas = doc.salidas();
    BloqueConcrecion& bloque = doc.concreto();
    // Starts at 1 because the document already has output 0 with its defuzzifier. The variable
    // goes in before the defuzzifier that refers to it.
    for (int i = 1; i < 3; ++i) {
        salidas.insertarVariable(variableNueva("O", -1, 1, 20), i);
        insertarConcresorNuevo(bloque, i, &doc.conj());
    }
    ASSERT_EQ(bloque.numeroConcresores(), 3);
    EXPECT_EQ(bloque.concresor(2).identificador(), kCentroDeGravedad);
    EXPECT_EQ(bloque.concresor(2).motor(), &doc.motor());
    reemplazarConcresor(bloque, 1, kAltura, &doc.conj());
    EXPECT_EQ(bloque.concresor(1).identificador(), kAltura);
    EXPECT_EQ(bloque.concresor(1).numeroVariable(), 1);
    // Removing output 0 takes its defuzzifier along and shifts the rest down. The kAltura one
    // moves from position 1 to 0, and its variable number must follow, or it would work on the
    // wrong output.
    eliminarVariableSalida(salidas, bloque, 0);
    ASSERT_EQ(bloque.numeroConcresores(), 2);
    EXPECT_EQ(salidas.numeroVariables(), 2);
    EXPECT_EQ(bloque.concresor(0).numeroVariable(), 0);
    EXPECT_EQ(bloque.concresor(0).identificador(), kAltura);
    EXPECT_EQ(bloque.concresor(1).numeroVariable(), 1);
}

TEST(EdicionVariables, TypeListPositions) {
    EXPECT_EQ(identificadorDeEntradaTipo(6), kConjuntoS);
    EXPECT_EQ(identificadorDeEntradaTipo(7), kConjuntoPiCampana);
    // The two lookups must be inverses over the whole list, otherwise an editor would show one
    // shape and build another.
    for (int i = 0; i < kNumeroEntradasTipoConjunto; ++i)
        EXPECT_EQ(entradaTipoDeIdentificador(identificadorDeEntradaTipo(i)), i);
    EXPECT_EQ(entradaDifusorDeIdentificador(kConjuntoPi), 3);
    // The fuzzifier list is shorter than the set list, and a shape missing from it gives -1.
    EXPECT_EQ(entradaDifusorDeIdentificador(kConjuntoL), -1);
}

TEST(EdicionVariables, MovingAKeyPointKeepsDerivedMembersInStep) {
    // The singleton's centre and width follow its new ends.
    ConjuntoSinglenton pulso("s", 25.0f, 2.0f);
    // The ends start at 24 and 26. With the right one at 50 the centre is (24 + 50) / 2 = 37 and
    // the width 26.
    moverPuntoClave(pulso, 1, 50.0f);
    EXPECT_EQ(pulso.minimo(), 24.0f);
    EXPECT_EQ(pulso.maximo(), 50.0f);
    EXPECT_EQ(pulso.pico(), 37.0f);
    EXPECT_EQ(pulso.delta(), 26.0f);
    EXPECT_EQ(pulso.centroAltura(), 37.0f);

    // Other shapes take exactly the point, as nuevoPuntoClave alone gives it.
    ConjuntoTriangulo tri("t", 2, 4, 6);
    moverPuntoClave(tri, 1, 4.3f);
    EXPECT_EQ(puntos(tri), (std::vector<float>{2, 4.3f, 6}));
    // A triangle has key points 0 to 2, so index 3 is ignored and the shape stays as it was.
    moverPuntoClave(tri, 3, 9.0f);
    EXPECT_EQ(puntos(tri), (std::vector<float>{2, 4.3f, 6}));
}
