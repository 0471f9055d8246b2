// Randomized properties of the whole evaluation over many random systems:
// every shape and fuzzifier, every norm and implication, hedges 0 to 3.

#include "defuzzification/bloque_concrecion.h"
#include "sistema_aleatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

bool enMalla(const Variable& v, float y) {
    for (int i = 0; i <= v.numeroIntervalos(); ++i)
        if (y == v.rangoMinimo() + static_cast<float>(i) * v.intervalo()) return true;
    return false;
}

bool mediaDeDosPuntos(const Variable& v, float y) {
    for (int i = 0; i <= v.numeroIntervalos(); ++i)
        for (int k = i; k <= v.numeroIntervalos(); ++k) {
            const float a = v.rangoMinimo() + static_cast<float>(i) * v.intervalo();
            const float b = v.rangoMinimo() + static_cast<float>(k) * v.intervalo();
            if (y == static_cast<float>((static_cast<double>(a) + b) * 0.5)) return true;
        }
    return false;
}

}  // namespace

TEST(PropiedadesAleatorias, MembershipsStayInTheUnitInterval) {
    Generador g(20261215u);
    for (int caso = 0; caso < 2000; ++caso) {
        auto c = g.conjunto(-3.0f, 3.0f);
        auto d = g.difusor(g.entero(1, 5));
        d->entrada(g.real(-2.0f, 2.0f));
        for (int k = 0; k < 40; ++k) {
            const float x = g.real(-4.0f, 4.0f);
            const float mc = c->pertenencia(x), md = d->pertenencia(x);
            ASSERT_TRUE(mc >= 0.0f && mc <= 1.0f) << c->tipo() << " at " << x << " gives " << mc;
            ASSERT_TRUE(md >= 0.0f && md <= 1.0f) << d->tipo() << " at " << x << " gives " << md;
        }
    }
}

TEST(PropiedadesAleatorias, EvaluationIsFiniteAndEachMethodStaysInItsDomain) {
    Generador g(7u);
    int evaluaciones = 0, conReglasActivas = 0;
    for (int sistema = 0; sistema < 600; ++sistema) {
        // The last third weighs its rules.
        SistemaAleatorio s(g, sistema >= 400);
        for (int vector = 0; vector < 3; ++vector) {
            std::vector<float> x;
            // Half of the vectors aim at the first rule's antecedent, so it fires.
            const bool apuntar = vector % 2 == 0;
            for (int i = 0; i < s.ent.numeroVariables(); ++i)
                x.push_back(
                    apuntar ? s.motor->conjuntoEntrada(0, i)->centroAltura()
                            : g.real(s.ent.rangoMinimoVariable(i), s.ent.rangoMaximoVariable(i)));
            for (int k = 0; k < s.bloque.numeroConcresores(); ++k) {
                const Variable& v = s.sal.variable(k);
                const int metodo = s.bloque.concresor(k).identificador();
                const float y = s.bloque.salidaConcreta(k, x.data());
                // Evaluating leaves the model's fuzzifiers alone; the rule
                // counts below ask about them, so they are put on the inputs.
                s.motor->actualizarEntradas(x.data());
                ++evaluaciones;
                conReglasActivas += s.motor->numeroReglasActivas() > 0;
                ASSERT_TRUE(std::isfinite(y)) << "system " << sistema << " method " << metodo;
                if (metodo == kPrimerMaximo || metodo == kUltimoMaximo) {
                    EXPECT_TRUE(enMalla(v, y)) << "system " << sistema << ": " << y;
                } else if (metodo == kMediaDeMaximos) {
                    EXPECT_TRUE(mediaDeDosPuntos(v, y)) << "system " << sistema << ": " << y;
                } else if (metodo != kSumaPonderada) {
                    // Inside the range, or the guarded fallback of an empty
                    // conclusion. A weighted sum is not divided by the
                    // degrees, and may leave the range.
                    const double margen =
                        1e-4 * (std::fabs(v.rangoMinimo()) + std::fabs(v.rangoMaximo()));
                    const bool dentro =
                        y >= v.rangoMinimo() - margen && y <= v.rangoMaximo() + margen;
                    const bool respaldo = std::fabs(y) <= 1e-5 * (std::fabs(v.rangoMinimo()) +
                                                                  std::fabs(v.rangoMaximo()));
                    EXPECT_TRUE(dentro || respaldo)
                        << "system " << sistema << " method " << metodo << ": " << y << " outside ["
                        << v.rangoMinimo() << ", " << v.rangoMaximo() << "]";
                }
                for (int j = 0; j < s.motor->numeroReglas(); ++j) {
                    const float mu = s.motor->pertenenciaComposicion(k, j, v.rangoMinimo());
                    ASSERT_TRUE(std::isfinite(mu) && mu >= 0.0f && mu <= 1.0f)
                        << "system " << sistema << " rule " << j << ": " << mu;
                }
            }
        }
    }
    // The properties mean little unless most systems actually fire rules.
    EXPECT_GT(conReglasActivas, evaluaciones / 2) << conReglasActivas << " of " << evaluaciones;
}
