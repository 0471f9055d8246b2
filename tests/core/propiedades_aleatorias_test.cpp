// Randomized properties of the whole evaluation over many random systems:
// every shape and fuzzifier, every norm and implication, hedges 0 to 3.

#include "defuzzification/bloque_concrecion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace brumiax;

namespace {

class Generador {
public:
    explicit Generador(unsigned semilla) : rng_(semilla) {}

    int entero(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    float real(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

    // Ordered key points inside [r0, r1].
    std::vector<float> puntosOrdenados(float r0, float r1, int n) {
        std::vector<float> p(static_cast<std::size_t>(n));
        for (auto& v : p) v = real(r0, r1);
        std::sort(p.begin(), p.end());
        return p;
    }

    std::unique_ptr<ConjuntoDifuso> conjunto(float r0, float r1) {
        const int id = entero(0, kNumeroFormasConjunto - 1);
        return crearConjunto(id, "s", puntosOrdenados(r0, r1, numeroValoresConjunto(id)).data());
    }

    std::unique_ptr<Difusor> difusor(int puntos) {
        const int id = kIdentificadoresDifusor[entero(0, 4)];
        std::vector<float> a = {0.0f};
        const auto off = puntosOrdenados(0.0f, 0.3f, 4);
        if (id == kConjuntoSinglenton) a.push_back(real(0.001f, 0.2f));
        if (id == kConjuntoTriangulo || id == kConjuntoCampana) a.insert(a.end(), {off[1], off[3]});
        if (id == kConjuntoPi || id == kConjuntoPiCampana)
            a.insert(a.end(), {off[3], off[0], off[1], off[2]});
        auto d = crearDifusor(id, a.data());
        d->numeroPuntos(puntos);
        d->recalcularIntervalo();
        return d;
    }

    std::unique_ptr<Variable> variable(int puntosDifusor) {
        auto v = std::make_unique<Variable>();
        const float r0 = real(-10.0f, 5.0f);
        const float r1 = r0 + real(0.5f, 10.0f);
        v->rangoMinimo(r0);
        v->rangoMaximo(r1);
        v->numeroIntervalos(entero(4, 16));
        v->intervalo((r1 - r0) / v->numeroIntervalos());
        const int n = entero(1, 4);
        for (int i = 0; i < n; ++i) v->adicionarConjuntos(conjunto(r0, r1));
        v->difusorEntrada(difusor(puntosDifusor));
        return v;
    }

private:
    std::mt19937 rng_;
};

struct SistemaAleatorio {
    Universo ent, sal;
    std::unique_ptr<MaquinaInferencia> motor;
    std::unique_ptr<Norma> conj;
    BloqueConcrecion bloque{nullptr};

    explicit SistemaAleatorio(Generador& g) {
        const int entradas = g.entero(1, 3);
        int casos = 1;
        for (int i = 0; i < entradas; ++i) {
            const int puntos = std::min(g.entero(1, 5), std::max(1, 27 / casos));
            casos *= puntos;
            ent.adicionarVariable(g.variable(puntos));
        }
        const int salidas = g.entero(1, 2);
        for (int k = 0; k < salidas; ++k) sal.adicionarVariable(g.variable(1));
        motor = std::make_unique<MaquinaInferencia>(ent, sal, g.entero(1, 8));
        for (int j = 0; j < motor->numeroReglas(); ++j) {
            for (int i = 0; i < entradas; ++i) {
                motor->numConjuntoEntrada(j, i, g.entero(0, ent.numeroConjuntosEnVariable(i) - 1));
                motor->modificador(j, i, g.entero(0, 6) * 0.5f);
            }
            for (int k = 0; k < salidas; ++k)
                motor->numConjuntoSalida(j, k, g.entero(0, sal.numeroConjuntosEnVariable(k) - 1));
        }
        motor->implicacion(crearImplicacion(g.entero(0, kNumeroImplicaciones - 1)));
        motor->composicion(tNorma(g));
        motor->and(tNorma(g));
        const int idConj = g.entero(0, kNumeroNormas - 1);
        conj = crearNorma(idConj, parametro(g, idConj));
        bloque.autodefinirBloqueConcrecion(motor.get(), conj.get());
        for (int k = 0; k < salidas; ++k) {
            bloque.eliminarConcresor(k);
            bloque.insertarConcresor(
                crearConcresor(g.entero(0, kNumeroConcresores - 1), motor.get(), k, conj.get()), k);
        }
    }

    static float parametro(Generador& g, int id) {
        if (id == kFamiliaFp) return g.real(1.5f, 5.0f);
        if (id == kFamiliaAp) return g.real(0.1f, 1.0f);
        return g.real(0.2f, 4.0f);
    }
    static std::unique_ptr<Norma> tNorma(Generador& g) {
        int id;
        do id = g.entero(0, kNumeroNormas - 1);
        while (!esT_Norma(id));
        return crearNorma(id, parametro(g, id));
    }
};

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
    for (int sistema = 0; sistema < 400; ++sistema) {
        SistemaAleatorio s(g);
        for (int vector = 0; vector < 3; ++vector) {
            std::vector<float> x;
            // Half of the vectors aim at the first rule's antecedent, so it fires.
            const bool apuntar = vector % 2 == 0;
            for (int i = 0; i < s.ent.numeroVariables(); ++i)
                x.push_back(apuntar ? s.motor->conjuntoEntrada(0, i)->centroAltura()
                                    : g.real(s.ent.rangoMinimoVariable(i), s.ent.rangoMaximoVariable(i)));
            for (int k = 0; k < s.bloque.numeroConcresores(); ++k) {
                const Variable& v = s.sal.variable(k);
                const int metodo = s.bloque.concresor(k).identificador();
                const float y = s.bloque.salidaConcreta(k, x.data());
                ++evaluaciones;
                conReglasActivas += s.motor->numeroReglasActivas() > 0;
                ASSERT_TRUE(std::isfinite(y)) << "system " << sistema << " method " << metodo;
                if (metodo == kPrimerMaximo || metodo == kUltimoMaximo) {
                    EXPECT_TRUE(enMalla(v, y)) << "system " << sistema << ": " << y;
                } else if (metodo == kMediaDeMaximos) {
                    EXPECT_TRUE(mediaDeDosPuntos(v, y)) << "system " << sistema << ": " << y;
                } else {
                    // Inside the range, or the guarded fallback of an empty conclusion.
                    const double margen = 1e-4 * (std::fabs(v.rangoMinimo()) + std::fabs(v.rangoMaximo()));
                    const bool dentro = y >= v.rangoMinimo() - margen && y <= v.rangoMaximo() + margen;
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
