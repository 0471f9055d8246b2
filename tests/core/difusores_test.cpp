/*
 * Checks the fuzzifiers, shapes that follow the current input. Each keeps its offsets from the
 * centre: entrada moves the whole shape to a new input, while ajustar reshapes it over a new range
 * but leaves the centre alone until the next entrada. The last test builds them through the
 * factory and recovers their arguments.
 */
#include "membership/difusor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brumiax;

namespace {

// The buffer fits the longest shape. Only the first numeroPuntosClaves entries are copied, because
// the rest may be unset.
std::vector<float> puntos(const Difusor& d) {
    float p[4];
    d.puntosClaves(p);
    return std::vector<float>(p, p + d.numeroPuntosClaves());
}

}  // namespace

TEST(Difusor, SingletonMovesWithItsInputAndKeepsItsWidth) {
    DifusorSinglenton d(0.0f, 0.01f);
    d.recalcularIntervalo();
    EXPECT_FLOAT_EQ(d.minimo(), -0.005f);
    EXPECT_FLOAT_EQ(d.maximo(), 0.005f);
    // With one point, intervalo is half the width: 0.01 / 2.
    EXPECT_FLOAT_EQ(d.intervalo(), 0.005f);
    d.entrada(3.0f);
    EXPECT_FLOAT_EQ(d.minimo(), 2.995f);
    EXPECT_FLOAT_EQ(d.maximo(), 3.005f);
    EXPECT_EQ(d.pertenencia(3.0f), 1.0f);
    // The right end is excluded, as it is for the singleton set.
    EXPECT_EQ(d.pertenencia(d.maximo()), 0.0f);
    EXPECT_FLOAT_EQ(d.minimo() + d.intervalo(), 3.0f);
    EXPECT_EQ(d.centro(), 3.0f);
    EXPECT_EQ(d.numeroPuntosClaves(), 2);
    EXPECT_EQ(d.nombre(), "Singleton");
    EXPECT_EQ(d.tipo(), "Singleton");
}

TEST(Difusor, TriangleAndTrapezoidKeepTheirOffsetsAroundTheInput) {
    // The offsets are 0.2 to the left and 0.4 to the right, so input 1 gives 0.8, 1 and 1.4. var4
    // stays 0, since a triangle has only three key points.
    DifusorTriangulo t(0.0f, 0.2f, 0.4f);
    t.entrada(1.0f);
    const std::vector<float> esperado_t{0.8f, 1.0f, 1.4f};
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(puntos(t)[i], esperado_t[i]);
    EXPECT_EQ(t.var4(), 0.0f);

    // The offsets run from the outer left to the outer right: 5-2, 5-1, 5+1 and 5+2 give 3, 4, 6
    // and 7.
    DifusorPi p(0.0f, 2.0f, 1.0f, 1.0f, 2.0f);
    p.entrada(5.0f);
    EXPECT_EQ(puntos(p), (std::vector<float>{3, 4, 6, 7}));
    EXPECT_EQ((std::vector<float>{p.var1(), p.var2(), p.var3(), p.var4()}),
              (std::vector<float>{3, 4, 6, 7}));

    // Here the key points are right from construction, without a call to entrada: 1-3, 1-1, 1+2
    // and 1+4.
    DifusorPiCampana pc(1.0f, 3.0f, 1.0f, 2.0f, 4.0f);
    EXPECT_EQ(puntos(pc), (std::vector<float>{-2, 0, 3, 5}));
    EXPECT_EQ(pc.identificador(), kConjuntoPiCampana);
    DifusorCampana c(0.0f, 1.0f, 1.0f);
    EXPECT_EQ(c.identificador(), kConjuntoCampana);
    EXPECT_EQ(c.nombre(), "Bell");
}

TEST(Difusor, AjustarReshapesAndPutsThePeakOnTheNextInput) {
    DifusorTriangulo t(1.0f, 1.0f, 3.0f);  // key points (0, 1, 4)
    // The width of 4 shrinks to 2, so the peak goes to -1 + 1 * 0.5 = -0.5 and the offsets are
    // halved. The centre still says 1; only entrada brings peak and input together again.
    t.ajustar(-1.0f, 1.0f);
    EXPECT_FLOAT_EQ(t.var2(), -0.5f);
    EXPECT_FLOAT_EQ(t.menos(), 0.5f);
    EXPECT_FLOAT_EQ(t.mas(), 1.5f);
    EXPECT_EQ(t.centro(), 1.0f);
    t.entrada(0.0f);
    EXPECT_FLOAT_EQ(t.minimo(), -0.5f);
    EXPECT_FLOAT_EQ(t.var2(), 0.0f);
    EXPECT_FLOAT_EQ(t.maximo(), 1.5f);

    DifusorSinglenton s(0.0f, 1.0f);
    // Three points divide the width into four steps: 4 / (3 + 1) = 1.
    s.numeroPuntos(3);
    s.ajustar(0.0f, 4.0f);
    EXPECT_FLOAT_EQ(s.intervalo(), 1.0f);
    EXPECT_FLOAT_EQ(s.delta(), 4.0f);
}

TEST(Difusor, TrapezoidOffsetsAreTakenFromTheUnmovedCentre) {
    DifusorPi p(5.0f, 2.0f, 1.0f, 1.0f, 2.0f);  // (3, 4, 6, 7)
    p.ajustar(0.0f, 8.0f);                      // (0, 2, 6, 8), centre still 5
    // The new offsets are measured from centre 5: 5-0, 5-2, 6-5 and 8-5. Entering 5 again
    // therefore gives back exactly the adjusted points.
    EXPECT_FLOAT_EQ(p.menos1(), 5.0f);
    EXPECT_FLOAT_EQ(p.menos2(), 3.0f);
    EXPECT_FLOAT_EQ(p.mas1(), 1.0f);
    EXPECT_FLOAT_EQ(p.mas2(), 3.0f);
    p.entrada(5.0f);
    EXPECT_EQ(puntos(p), (std::vector<float>{0, 2, 6, 8}));
}

TEST(Difusor, FactoryCoversExactlyTheFiveShapesAndRoundTripsArguments) {
    // Row k belongs to ids[k], so the two lists must keep the same order.
    const std::vector<std::vector<float>> argumentos = {{0.5f, 0.02f},
                                                        {0.5f, 0.1f, 0.3f},
                                                        {0.5f, 0.2f, 0.1f},
                                                        {0.5f, 0.3f, 0.1f, 0.2f, 0.4f},
                                                        {0.5f, 0.4f, 0.2f, 0.1f, 0.3f}};
    const int ids[] = {kConjuntoSinglenton, kConjuntoTriangulo, kConjuntoCampana, kConjuntoPi,
                       kConjuntoPiCampana};
    for (int k = 0; k < 5; ++k) {
        auto d = crearDifusor(ids[k], argumentos[k].data());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->identificador(), ids[k]);
        EXPECT_EQ(d->numeroPuntos(), 1);
        EXPECT_FLOAT_EQ(d->intervalo(), (d->maximo() - d->minimo()) / 2);
        float a[5];
        argumentosDifusor(*d, a);
        for (int i = 0; i < numeroArgumentosDifusor(ids[k]); ++i)
            EXPECT_NEAR(a[i], argumentos[k][i], 1e-6) << ids[k] << " argument " << i;
    }
    const float cualquiera[5] = {0, 1, 1, 1, 1};
    // L, Gamma, Z and S exist as sets but not as fuzzifiers, so the factory must give null for
    // them as well as for 9 and -1.
    for (int id : {0, 3, 4, 7, 9, -1}) EXPECT_EQ(crearDifusor(id, cualquiera), nullptr) << id;
}
