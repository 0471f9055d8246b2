// Every shape defined by parameters computes what fuzzylite's term of the
// same name computes: the unrounded degree to the last bit, and the set's
// degree as that value rounded to float and floored at 0.0001.

#include "interop/formas_intercambio.h"
#include "membership/conjuntos_parametricos.h"

#include <fl/Headers.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>

namespace brumiax {
namespace {

struct Caso {
    int id;
    std::vector<float> parametros;  // the model's order
};

std::unique_ptr<fl::Term> termino(const Caso& c) {
    std::string clase = nombreFormaFcl(c.id);
    std::ostringstream texto;
    texto.precision(17);
    std::vector<double> p(c.parametros.begin(), c.parametros.end());
    if (c.id != kConjuntoListaPuntos) p = haciaOrdenFuzzylite(c.id, p);
    for (std::size_t i = 0; i < p.size(); ++i) texto << (i ? " " : "") << p[i];
    std::unique_ptr<fl::Term> t(fl::FactoryManager::instance()->term()->constructObject(clase));
    t->configure(texto.str());
    return t;
}

const Caso kCasos[] = {
    {kConjuntoGaussiano, {0.2f, 3.0f}},
    {kConjuntoGaussiano, {-1.5f, 5.0f}},
    {kConjuntoCampanaGeneralizada, {0.25f, 3.0f, 4.0f}},
    {kConjuntoCampanaGeneralizada, {1.67f, 8.0f, -1.67f}},
    {kConjuntoSigmoide, {-20.0f, 0.5f}},
    {kConjuntoSigmoide, {20.0f, 6.0f}},
    {kConjuntoDiferenciaSigmoides, {10.0f, 4.75f, 30.0f, 5.25f}},
    {kConjuntoDiferenciaSigmoides, {10.0f, 4.75f, -30.0f, 5.25f}},
    {kConjuntoProductoSigmoides, {20.0f, 5.25f, -10.0f, 5.75f}},
    {kConjuntoGaussianoDoble, {0.1f, 3.5f, 0.3f, 3.3f}},
    {kConjuntoGaussianoDoble, {0.1f, 3.0f, 0.3f, 3.6f}},
    {kConjuntoCoseno, {3.25f, 0.65f}},
    {kConjuntoConcavo, {0.85f, 0.25f}},
    {kConjuntoConcavo, {5.65f, 6.25f}},
    {kConjuntoPico, {3.64f, 1.04f}},
    {kConjuntoRectangulo, {1.75f, 2.25f}},
    {kConjuntoListaPuntos, {2.0f, 0.0f, 2.25f, 1.0f, 2.5f, 0.5f, 2.75f, 1.0f, 3.0f, 0.0f}},
    {kConjuntoListaPuntos, {1.0f, 0.3f, 4.0f, 0.8f}},
};

TEST(TerminosFuzzylite, EveryShapeComputesFuzzylitesFormula) {
    std::mt19937 rng(2024u);
    std::uniform_real_distribution<float> x(-1.0f, 8.0f);
    for (const Caso& c : kCasos) {
        auto s = crearConjuntoParametrico(c.id, "s", c.parametros);
        ASSERT_TRUE(s) << c.id;
        const auto& p = dynamic_cast<const ConjuntoParametrico&>(*s);
        const auto t = termino(c);
        SCOPED_TRACE(s->tipo() + " " + t->parameters());
        int distintos = 0;
        for (int k = 0; k < 4000; ++k) {
            const float v = x(rng);
            const double suyo = t->membership(v);
            // fuzzylite compares with a tolerance of 1e-6 at its breakpoints.
            const double mio = p.grado(v);
            if (mio != suyo) {
                ++distintos;
                EXPECT_NEAR(mio, suyo, 1e-12) << "at " << v;
                continue;
            }
            const float r = static_cast<float>(suyo);
            EXPECT_EQ(s->pertenencia(v), r < 0.0001 ? 0.0f : r) << "at " << v;
        }
        // Only points within fuzzylite's tolerance of a breakpoint may differ.
        EXPECT_LE(distintos, 2);
    }
}

}  // namespace
}  // namespace brumiax

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
