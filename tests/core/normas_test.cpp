#include "inference/implicacion.h"
#include "inference/norma.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brumiax;

TEST(Norma, OperaOnTheTableOfCases) {
    const struct {
        int id;
        float p, x, y, esperado;
    } casos[] = {
        {kMinimo, 0, 0.3f, 0.7f, 0.3f},
        {kMaximo, 0, 0.3f, 0.7f, 0.7f},
        {kProducto, 0, 0.5f, 0.5f, 0.25f},
        {kProductoAcotado, 0, 0.3f, 0.5f, 0.0f},
        {kProductoAcotado, 0, 0.8f, 0.5f, 0.3f},
        {kSumaAcotada, 0, 0.6f, 0.7f, 1.0f},
        {kSumaAcotada, 0, 0.2f, 0.3f, 0.5f},
        {kProductoDrastico, 0, 1, 0.4f, 0.4f},
        {kProductoDrastico, 0, 0.4f, 1, 0.4f},
        {kProductoDrastico, 0, 0.9f, 0.9f, 0.0f},
        {kProductoDrastico, 0, 1, 1, 1.0f},
        {kSumaDrastica, 0, 0, 0.4f, 0.4f},
        {kSumaDrastica, 0, 0.1f, 0.1f, 1.0f},
        {kSumaDrastica, 0, 0, 0, 0.0f},
        {kFamiliaAp, 0.5f, 0.2f, 0.3f, 0.12f},
        {kFamiliaAp, 0.5f, 0.8f, 0.6f, 0.6f},
        {kFamiliaSp, 1, 0.2f, 0.3f, 0.56f},
        {kFamiliaSp, 1, 0.6f, 0.7f, 1.0f},
        {kFamiliaFp, 2, 1, 1, 1.0f},
        {kFamiliaFp, 2, 0, 0.6f, 0.0f},
        {kFamiliaHp, 3, 0.4f, 1, 0.4f},
        {kFamiliaTp, 2.5f, 0.4f, 1, 0.4f},
        {kFamiliaYp, 2, 0.5f, 0.1f, 0.0f},
        {kFamiliaTp, 1, 0.5f, 0.4f, 0.2f},
        // The operators of other tools, with the guards where 0 / 0 would be.
        {kProductoHamacher, 0, 0.5f, 0.5f, 0.25f / 0.75f},
        {kProductoHamacher, 0, 0, 0, 0.0f},
        {kProductoHamacher, 0, 1, 0.3f, 0.3f},
        {kSumaHamacher, 0, 0.5f, 0.5f, 0.5f / 0.75f},
        {kSumaHamacher, 0, 1, 1, 1.0f},
        {kSumaHamacher, 0, 0, 0.3f, 0.3f},
        {kSumaEinstein, 0, 0.5f, 0.5f, 0.8f},
        {kSumaEinstein, 0, 1, 1, 1.0f},
        {kMinimoNilpotente, 0, 0.6f, 0.7f, 0.6f},
        {kMinimoNilpotente, 0, 0.5f, 0.5f, 0.0f},
        {kMaximoNilpotente, 0, 0.2f, 0.3f, 0.3f},
        {kMaximoNilpotente, 0, 0.5f, 0.5f, 1.0f},
        // Within 1e-6 of 1 the sum counts as 1, as fuzzylite compares.
        {kMinimoNilpotente, 0, 0.6f, 0.4000004f, 0.0f},
        {kMinimoNilpotente, 0, 0.6f, 0.400002f, 0.400002f},
        {kMaximoNilpotente, 0, 0.6f, 0.3999996f, 1.0f},
        {kSumaIlimitada, 0, 0.75f, 0.5f, 1.25f},
    };
    for (const auto& c : casos) {
        auto n = crearNorma(c.id, c.p);
        ASSERT_NE(n, nullptr);
        EXPECT_NEAR(n->opera(c.x, c.y), c.esperado, 1e-6)
            << n->tipo() << "(" << c.p << ") of " << c.x << ", " << c.y;
    }
}

TEST(Norma, FamiliesWithParameterOneReduceToTheirBasicNorms) {
    const Producto producto;
    const ProductoAcotado acotado;
    for (float x = 0; x <= 1.0f; x += 0.125f)
        for (float y = 0; y <= 1.0f; y += 0.125f) {
            EXPECT_NEAR(FamiliaHp(1).opera(x, y), producto.opera(x, y), 1e-6);
            EXPECT_NEAR(FamiliaYp(1).opera(x, y), acotado.opera(x, y), 1e-6);
            EXPECT_NEAR(FamiliaAp(1).opera(x, y), producto.opera(x, y), 1e-6);
        }
}

TEST(Norma, IdentityNeutralElementParameterAndFactory) {
    const char* tipos[] = {"Product",           "Minimum",
                           "Bounded Product",   "Drastic Product",
                           "Tp Family",         "Hamacher Family",
                           "Sugeno Family",     "Frank Family",
                           "Yager Family",      "Dubois-Prade Family",
                           "Maximum",           "Bounded Addition",
                           "Drastic Addition",  "Hamacher Product",
                           "Hamacher Addition", "Einstein Addition",
                           "Nilpotent Minimum", "Nilpotent Maximum",
                           "Unbounded Addition"};
    for (int id = 0; id < kNumeroNormas; ++id) {
        auto n = crearNorma(id, 0.75f);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->identificador(), id);
        EXPECT_EQ(n->tipo(), tipos[id]);
        const bool union_ = id == 6 || id == 10 || id == 11 || id == 12 || id == 14 || id == 15 ||
                            id == 17 || id == 18;
        EXPECT_EQ(n->ToSNorm(), union_ ? 0.0f : 1.0f) << id;
        EXPECT_EQ(esT_Norma(id), !union_) << id;
        EXPECT_EQ(n->parametro(), esFamiliaNorma(id) ? 0.75f : 0.0f) << id;
        EXPECT_EQ(n->clonar()->identificador(), id);
    }
    EXPECT_EQ(crearNorma(kNumeroNormas), nullptr);
    EXPECT_EQ(crearNorma(-1), nullptr);
}

TEST(Implicacion, ImplicaOnTheTableOfCases) {
    const struct {
        int id;
        float x, y, esperado;
    } casos[] = {
        {kImplicacionMinimo, 0.4f, 0.9f, 0.4f},
        {kImplicacionProducto, 0.4f, 0.5f, 0.2f},
        {kImplicacionKleenDienes, 0.3f, 0.5f, 0.7f},
        {kImplicacionKleenDienes, 0.8f, 0.5f, 0.5f},
        {kImplicacionLukasiewicz, 0.8f, 0.5f, 0.7f},
        {kImplicacionLukasiewicz, 0.3f, 0.5f, 1.0f},
        {kImplicacionZadeh, 0.8f, 0.5f, 0.5f},
        {kImplicacionZadeh, 0.3f, 0.5f, 0.7f},
        {kImplicacionEstocastica, 0.8f, 0.5f, 0.4f},
        {kImplicacionEstocastica, 0.3f, 0.5f, 0.7f},
        {kImplicacionGoguen, 0.8f, 0.4f, 0.5f},
        {kImplicacionGoguen, 0.000005f, 0.2f, 1.0f},
        {kImplicacionGoguen, 0, 0, 1.0f},
        {kImplicacionGodel, 0.6f, 0.6f, 1.0f},
        {kImplicacionGodel, 0.6f, 0.5f, 0.5f},
        {kImplicacionAguda, 0.6f, 0.6f, 1.0f},
        {kImplicacionAguda, 0.6f, 0.5f, 0.0f},
    };
    for (const auto& c : casos) {
        auto i = crearImplicacion(c.id);
        ASSERT_NE(i, nullptr);
        EXPECT_NEAR(i->implica(c.x, c.y), c.esperado, 1e-6)
            << i->tipo() << " " << c.x << ", " << c.y;
    }
}

TEST(Implicacion, DefectoIsImplicaOfZeroZeroAndNamesFollowTheTable) {
    const char* tipos[] = {"Product",
                           "Minimum",
                           "Kleen-Dienes",
                           "Lukasiewicz",
                           "Zadeh",
                           "Stochastic",
                           "Goguen",
                           "G\xC3\xB6"
                           "del",
                           "Sharp"};
    for (int id = 0; id < kNumeroImplicaciones; ++id) {
        auto i = crearImplicacion(id);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->identificador(), id);
        EXPECT_EQ(i->tipo(), tipos[id]);
        EXPECT_EQ(i->defecto(), id <= 1 ? 0.0f : 1.0f);
        EXPECT_EQ(i->defecto(), i->implica(0, 0));
    }
    EXPECT_EQ(crearImplicacion(9), nullptr);
}
