/*
 * Compares two fuzzy systems held by different owners, and checks that the parts of one refer to
 * each other. Both kinds of owner are first reduced to a Vista, and esperarSistemasIguales then
 * descends from the universes through variables, sets and fuzzifiers to the rules, norms and
 * defuzzifiers. Counts are checked with ASSERT before they bound an index, while plain values use
 * EXPECT so that one run reports many differences. An ASSERT leaves only the helper it stands in,
 * so the caller goes on with the next part.
 */
#pragma once
// Field-by-field comparison of two systems, for round trips.

#include "document/documento_sistema.h"
#include "io/archivo_dif.h"
#include "membership/conjuntos_parametricos.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brumiax::prueba {

// Holds references and owns nothing, so it must not outlive the document or the read system it was
// made from.
struct Vista {
    const std::string& descripcion;
    const Universo& entradas;
    const Universo& salidas;
    const MaquinaInferencia& motor;
    const BloqueConcrecion& concreto;
    const Norma& conj;
};

inline Vista vista(const DocumentoSistema& d) {
    return {d.descripcion(), d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj()};
}

// Dereferences each part, so the caller has to make sure that the read succeeded and left no null
// pointer.
inline Vista vista(const SistemaDif& s) {
    return {s.descripcion, *s.entradas, *s.salidas, *s.motor, *s.concreto, *s.conj};
}

inline void esperarConjuntosIguales(const ConjuntoDifuso& a, const ConjuntoDifuso& b) {
    EXPECT_EQ(a.identificador(), b.identificador());
    EXPECT_EQ(a.nombre(), b.nombre());
    EXPECT_EQ(a.tipo(), b.tipo());
    EXPECT_EQ(a.sinUmbral(), b.sinUmbral());
    EXPECT_EQ(a.minimo(), b.minimo());
    EXPECT_EQ(a.maximo(), b.maximo());
    ASSERT_EQ(a.numeroPuntosClaves(), b.numeroPuntosClaves());
    EXPECT_EQ(a.listaPuntosClaves(), b.listaPuntosClaves());
    const auto* pa = dynamic_cast<const ConjuntoParametrico*>(&a);
    const auto* pb = dynamic_cast<const ConjuntoParametrico*>(&b);
    // Both sets must be parametric or neither; after this, testing pa alone is enough before pb is
    // dereferenced.
    ASSERT_EQ(pa == nullptr, pb == nullptr);
    if (pa) {
        EXPECT_EQ(pa->parametros(), pb->parametros());
    }
}

inline void esperarUniversosIguales(const Universo& a, const Universo& b) {
    EXPECT_EQ(a.sinUmbral(), b.sinUmbral());
    // Stops here on a mismatch, since the loop indexes both universes with the count of the first.
    ASSERT_EQ(a.numeroVariables(), b.numeroVariables());
    for (int i = 0; i < a.numeroVariables(); ++i) {
        SCOPED_TRACE("variable " + std::to_string(i));
        const Variable &va = a.variable(i), &vb = b.variable(i);
        EXPECT_EQ(va.nombreVariable(), vb.nombreVariable());
        EXPECT_EQ(va.rangoMinimo(), vb.rangoMinimo());
        EXPECT_EQ(va.rangoMaximo(), vb.rangoMaximo());
        EXPECT_EQ(va.numeroIntervalos(), vb.numeroIntervalos());
        EXPECT_EQ(va.intervalo(), vb.intervalo());
        EXPECT_TRUE(va.conclusionVacia() == vb.conclusionVacia());
        ASSERT_EQ(va.numeroConjuntos(), vb.numeroConjuntos());
        for (int c = 0; c < va.numeroConjuntos(); ++c)
            esperarConjuntosIguales(*va.conjunto(c), *vb.conjunto(c));
        const Difusor &da = va.difusorEntrada(), &db = vb.difusorEntrada();
        EXPECT_EQ(da.identificador(), db.identificador());
        EXPECT_EQ(da.tipo(), db.tipo());
        EXPECT_EQ(da.centro(), db.centro());
        EXPECT_EQ(da.numeroPuntos(), db.numeroPuntos());
        // The support is stored as offsets from the centre and rebuilt from
        // them, which may move it by a rounding step.
        const float tolerancia = 1e-6f * (1.0f + std::fabs(da.centro()));
        // The tolerance grows with the centre, as float rounding does: 1e-6 at centre 0 and 1e-5
        // at centre 9. The centre itself and the point count have to match exactly.
        EXPECT_NEAR(da.minimo(), db.minimo(), tolerancia);
        EXPECT_NEAR(da.maximo(), db.maximo(), tolerancia);
        EXPECT_NEAR(da.intervalo(), db.intervalo(), tolerancia);
        EXPECT_NEAR(da.var2(), db.var2(), tolerancia);
        EXPECT_NEAR(da.var3(), db.var3(), tolerancia);
    }
}

inline void esperarNormasIguales(const Norma& a, const Norma& b) {
    EXPECT_EQ(a.identificador(), b.identificador());
    EXPECT_EQ(a.tipo(), b.tipo());
    EXPECT_EQ(a.parametro(), b.parametro());
}

inline void esperarSistemasIguales(const Vista& a, const Vista& b) {
    EXPECT_EQ(a.descripcion, b.descripcion);
    {
        // The trace is added to failures until its block closes, so the braces keep "inputs" from
        // labelling the output failures.
        SCOPED_TRACE("inputs");
        esperarUniversosIguales(a.entradas, b.entradas);
    }
    {
        SCOPED_TRACE("outputs");
        esperarUniversosIguales(a.salidas, b.salidas);
    }
    const MaquinaInferencia &ma = a.motor, &mb = b.motor;
    EXPECT_EQ(ma.numeroEntradas(), mb.numeroEntradas());
    EXPECT_EQ(ma.numeroSalidas(), mb.numeroSalidas());
    ASSERT_EQ(ma.numeroReglas(), mb.numeroReglas());
    for (int r = 0; r < ma.numeroReglas(); ++r) {
        SCOPED_TRACE("rule " + std::to_string(r));
        const Regla &ra = ma.regla(r), &rb = mb.regla(r);
        // Set numbers, hedges, certainty and weight are compared exactly, so a stored form that
        // rounds them fails for values it cannot hold.
        EXPECT_EQ(ra.antecedentes(), rb.antecedentes());
        EXPECT_EQ(ra.consecuentes(), rb.consecuentes());
        for (int i = 0; i < ra.numeroEntradas(); ++i)
            EXPECT_EQ(ra.modificador(i), rb.modificador(i));
        EXPECT_EQ(ra.certeza(), rb.certeza());
        EXPECT_EQ(ra.peso(), rb.peso());
        EXPECT_EQ(ra.disyuntiva(), rb.disyuntiva());
        EXPECT_EQ(ra.expresion() != nullptr, rb.expresion() != nullptr);
        // The check above does not stop the function, so one pointer may still be null here. The
        // trees are then compared by value, as each system has its own.
        if (ra.expresion() && rb.expresion()) {
            EXPECT_TRUE(*ra.expresion() == *rb.expresion());
        }
    }
    // The OR norm counts only when the first system has OR rules; without them a different norm is
    // not reported.
    if (ma.conDisyunciones()) {
        esperarNormasIguales(ma.disyuncion(), mb.disyuncion());
    }
    // The implication is compared by identifier alone, while norms also compare their parameter.
    EXPECT_EQ(ma.implicacion().identificador(), mb.implicacion().identificador());
    esperarNormasIguales(ma.composicion(), mb.composicion());
    esperarNormasIguales(ma.and (), mb.and ());
    ASSERT_EQ(a.concreto.numeroConcresores(), b.concreto.numeroConcresores());
    for (int k = 0; k < a.concreto.numeroConcresores(); ++k)
        EXPECT_EQ(a.concreto.concresor(k).identificador(), b.concreto.concresor(k).identificador());
    esperarNormasIguales(a.conj, b.conj);
}

// The invariants that tie the parts of a read system together.
inline void esperarSistemaEnlazado(const Vista& s) {
    // These checks compare addresses, not values: an engine tied to an equal copy, or to the
    // universes of another system, would pass the field comparison but fail here.
    EXPECT_EQ(&s.motor.entradas(), &s.entradas);
    EXPECT_EQ(&s.motor.salidas(), &s.salidas);
    EXPECT_EQ(s.concreto.motor(), &s.motor);
    // One defuzzifier per output variable, and the one at position k must serve variable k, with
    // the same norm and engine as the rest of the system.
    ASSERT_EQ(s.concreto.numeroConcresores(), s.salidas.numeroVariables());
    for (int k = 0; k < s.concreto.numeroConcresores(); ++k) {
        EXPECT_EQ(s.concreto.concresor(k).conjuncion(), &s.conj);
        EXPECT_EQ(s.concreto.concresor(k).numeroVariable(), k);
        EXPECT_EQ(s.concreto.concresor(k).motor(), &s.motor);
    }
}

}  // namespace brumiax::prueba
