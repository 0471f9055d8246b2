// Where an imported system fires only degrees below 0.0001, it computes what
// fuzzylite computes from them: a hand-written file whose two Gaussian input
// sets lie so far apart that between them each fires with a degree of 1e-5
// or less, under the mean of maximum.

#include "fuzzylite_comun.h"

#include "evaluation/evaluador.h"
#include "evaluation/evaluador_rapido.h"

namespace brumiax {
namespace {

using namespace fuzzylite_comun;

class GradosPequenosFuzzylite : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kFuzzylite)) GTEST_SKIP() << "fuzzylite is not installed";
    }
};

// The rule of the nearer Gaussian fires most; the mean of maximum is then the
// middle of its output triangle, whatever the (positive) degree: the peak 1
// of [0 1 2] left of 5 and 9 of [8 9 10] right of it.
float aMano(float x) { return x < 5.0f ? 1.0f : 9.0f; }

TEST_F(GradosPequenosFuzzylite, MeanOfMaximumOverSmallDegreesIsThePeersValue) {
    ResultadoImportacion r = importarSistema(muestra("small_degrees.fis"));
    ASSERT_TRUE(r.ok) << r.mensaje;
    DocumentoSistema& d = *r.documento;
    // The low set's degree at each: 1.0, 0.011, 6.3e-5, 2.5e-5, 1e-5 ...
    const Vectores v = {{0.5f}, {3.0f}, {4.4f}, {4.6f}, {4.8f}, {5.2f}, {5.4f}, {5.6f}, {9.5f}};
    const auto ref = fuzzylite(muestra("small_degrees.fis"), "fis", v, 1);
    ASSERT_EQ(ref.size(), v.size());
    const float paso = d.salidas().variable(0).intervalo();
    auto salida = [&d](const std::vector<float>& x) {
        float y = 0.0f;
        d.concreto().salidaConcreta(x.data(), &y);
        return y;
    };
    for (std::size_t j = 0; j < v.size(); ++j) {
        SCOPED_TRACE("x = " + numeroExacto(v[j][0]));
        EXPECT_NEAR(ref[j][0], aMano(v[j][0]), 0.05);
        for (const auto& evaluador : {evaluadorReferencia(), evaluadorRapido()}) {
            d.concreto().evaluador(evaluador);
            EXPECT_NEAR(salida(v[j]), aMano(v[j][0]), paso);
            EXPECT_NEAR(salida(v[j]), ref[j][0], paso);
        }
    }
    // With the floor the same system concludes nothing between the sets and
    // misses by far more than a grid step: the fault this property removes.
    d.entradas().sinUmbral(false);
    d.salidas().sinUmbral(false);
    int lejos = 0;
    for (std::size_t j = 0; j < v.size(); ++j)
        lejos += !(std::fabs(salida(v[j]) - aMano(v[j][0])) < 0.3f * 10.0f);
    EXPECT_EQ(lejos, 6);
}

}  // namespace
}  // namespace brumiax
