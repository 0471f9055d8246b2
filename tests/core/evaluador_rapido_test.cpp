// The fast evaluation path against the literal reference, bit for bit.

#include "defuzzification/evaluador_rapido.h"
#include "sistema_aleatorio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

std::vector<float> entradaAleatoria(Generador& g, SistemaAleatorio& s, bool apuntar) {
    std::vector<float> x;
    for (int i = 0; i < s.ent.numeroVariables(); ++i)
        x.push_back(apuntar ? s.motor->conjuntoEntrada(0, i)->centroAltura()
                            : g.real(s.ent.rangoMinimoVariable(i) - 1.0f,
                                     s.ent.rangoMaximoVariable(i) + 1.0f));
    return x;
}

// Every output through both paths, as whole vectors and one at a time.
void compararCaminos(SistemaAleatorio& s, const std::vector<float>& x, const std::string& contexto) {
    const int n = s.bloque.numeroConcresores();
    std::vector<float> referencia(static_cast<std::size_t>(n)), rapida(referencia);
    s.bloque.evaluador(evaluadorReferencia());
    s.bloque.salidaConcreta(x.data(), referencia.data());
    s.bloque.evaluador(evaluadorRapido());
    s.bloque.salidaConcreta(x.data(), rapida.data());
    for (int k = 0; k < n; ++k) {
        ASSERT_EQ(bits(rapida[k]), bits(referencia[k]))
            << contexto << " output " << k << " method " << s.bloque.concresor(k).identificador()
            << ": fast " << rapida[k] << " reference " << referencia[k];
        ASSERT_EQ(bits(s.bloque.salidaConcreta(k, x.data())), bits(referencia[k])) << contexto;
    }
}

}  // namespace

TEST(EvaluadorRapido, BitIdenticalToTheReferenceOnRandomSystems) {
    Generador g(424242u);
    for (int sistema = 0; sistema < 3000; ++sistema) {
        SistemaAleatorio s(g);
        for (int vector = 0; vector < 4; ++vector)
            compararCaminos(s, entradaAleatoria(g, s, vector % 2 == 0),
                            "system " + std::to_string(sistema) + " vector " + std::to_string(vector));
    }
}

TEST(EvaluadorRapido, MismatchedKindsAndRemovedInputsFoldTheDefault) {
    // A logical implication (inactive rules contribute 1) under every union,
    // and a t-norm implication (inactive rules contribute 0) under every
    // intersection, with some inputs removed by a zero hedge.
    Generador g(99u);
    for (int conj = 0; conj < kNumeroNormas; ++conj)
        for (int impl : {kImplicacionMinimo, kImplicacionGodel, kImplicacionLukasiewicz}) {
            for (int repeticion = 0; repeticion < 20; ++repeticion) {
                SistemaAleatorio s(g);
                s.motor->implicacion(crearImplicacion(impl));
                s.conj = crearNorma(conj, SistemaAleatorio::parametro(g, conj));
                s.bloque.conjuncion(s.conj.get());
                for (int j = 0; j < s.motor->numeroReglas(); j += 2) s.motor->modificador(j, 0, 0.0f);
                compararCaminos(s, entradaAleatoria(g, s, repeticion % 2 == 0),
                                "conj " + std::to_string(conj) + " impl " + std::to_string(impl));
            }
        }
}

TEST(EvaluadorRapido, SeesEveryEditAtTheNextEvaluation) {
    Generador g(5u);
    SistemaAleatorio s(g);
    const std::vector<float> x = entradaAleatoria(g, s, true);
    s.bloque.evaluador(evaluadorRapido());
    compararCaminos(s, x, "before edits");
    const std::vector<std::function<void()>> ediciones = {
        [&] { s.sal.variable(0).numeroIntervalos(s.sal.variable(0).numeroIntervalos() + 7); },
        [&] { s.sal.variable(0).conjunto(0)->ajustar(s.sal.rangoMinimoVariable(0), s.sal.rangoMaximoVariable(0)); },
        [&] { s.ent.variable(0).conjunto(0)->ajustar(x[0] - 1.0f, x[0] + 1.0f); },
        [&] { s.ent.variable(0).difusorEntrada().numeroPuntos(3); s.ent.variable(0).difusorEntrada().recalcularIntervalo(); },
        [&] { s.motor->numConjuntoSalida(0, 0, s.sal.numeroConjuntosEnVariable(0) - 1); },
        [&] { s.motor->modificador(0, 0, 2.0f); },
        [&] { s.motor->implicacion(std::make_unique<ImplicacionProducto>()); },
        [&] { s.motor->and(std::make_unique<Producto>()); },
        [&] { s.motor->composicion(std::make_unique<ProductoAcotado>()); },
        [&] { s.conj = std::make_unique<SumaAcotada>(); s.bloque.conjuncion(s.conj.get()); },
        [&] { s.motor->eliminarRegla(0); },
    };
    for (std::size_t e = 0; e < ediciones.size(); ++e) {
        ediciones[e]();
        compararCaminos(s, x, "after edit " + std::to_string(e));
    }
}
