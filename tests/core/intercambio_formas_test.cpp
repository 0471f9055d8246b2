// The shapes defined by parameters and OR rules out to FIS and FCL and back in:
// the same parameters to the bit, the same outputs.

#include "document/documento_sistema.h"
#include "interop/exportador_fcl.h"
#include "interop/exportador_fis.h"
#include "interop/importador_fcl.h"
#include "interop/importador_fis.h"
#include "formas_prueba.h"

#include <gtest/gtest.h>

using namespace brumiax;

namespace {

using prueba::formasNuevas;

// Every new shape on the input, a singleton kept on the output, one rule per
// input set of which every other is an OR rule over the probabilistic sum.
std::unique_ptr<DocumentoSistema> documento() {
    const int kNumeroFormas = static_cast<int>(formasNuevas().size());
    auto d = std::make_unique<DocumentoSistema>();
    d->AutodefinirEntradaRecta(2, 3);
    prueba::conFormasNuevas(d->entradas().variable(0));
    Variable& z = d->salidas().variable(0);
    z.eliminarConjuntos(0);
    z.insertarConjuntos(std::make_unique<ConjuntoSinglenton>("Exact", -0.5f, 0.25f), 0);
    d->reconstruirMotor();
    MaquinaInferencia& m = d->motor();
    while (m.numeroReglas() > 1) m.eliminarRegla(0);
    for (int c = 0; c < kNumeroFormas; ++c) {
        auto r = std::make_unique<Regla>(2, 1);
        r->antecedente(0, c);
        r->antecedente(1, c % 3);
        r->modificador(0, 1.0f);
        r->modificador(1, 1.0f);
        r->consecuente(0, c % 3);
        r->certeza(1.0f);
        r->disyuntiva(c % 2 == 1);
        m.adicionarRegla(std::move(r));
    }
    m.eliminarRegla(0);
    m.disyuncion(crearNorma(kFamiliaSp, -1.0f));
    d->definicionReglas(1);
    return d;
}

float salida(const DocumentoSistema& d, float a, float b) {
    const float ent[2] = {a, b};
    float z = 0.0f;
    d.concreto().salidaConcreta(ent, &z);
    return z;
}

}  // namespace

TEST(IntercambioFormas, NewShapesAndOrRulesTravelOutAndBackInExactly) {
    const int kNumeroFormas = static_cast<int>(formasNuevas().size());
    const auto original = documento();
    for (const bool fcl : {false, true}) {
        SCOPED_TRACE(fcl ? "FCL" : "FIS");
        const ResultadoExportacion e =
            fcl ? exportarFcl(*original, false) : exportarFis(*original, false);
        ASSERT_TRUE(e.ok) << e.mensaje;
        EXPECT_TRUE(e.lineas.empty()) << e.mensaje;
        const ResultadoImportacion r = fcl ? importarFcl(e.texto) : importarFis(e.texto);
        ASSERT_TRUE(r.ok) << r.mensaje << "\n" << e.texto;
        EXPECT_TRUE(r.exacta()) << r.mensaje;
        const DocumentoSistema& vuelta = *r.documento;
        const Variable& v = vuelta.entradas().variable(0);
        ASSERT_EQ(v.numeroConjuntos(), kNumeroFormas);
        for (int c = 0; c < kNumeroFormas; ++c) {
            const auto* p = dynamic_cast<const ConjuntoParametrico*>(v.conjunto(c));
            ASSERT_NE(p, nullptr) << c;
            EXPECT_EQ(p->identificador(), formasNuevas()[static_cast<std::size_t>(c)].id);
            EXPECT_EQ(p->parametros(), formasNuevas()[static_cast<std::size_t>(c)].parametros)
                << p->tipo();
        }
        EXPECT_EQ(vuelta.salidas().variable(0).conjunto(0)->identificador(), kConjuntoSinglenton);
        const MaquinaInferencia& m = vuelta.motor();
        ASSERT_EQ(m.numeroReglas(), kNumeroFormas);
        for (int j = 0; j < kNumeroFormas; ++j) EXPECT_EQ(m.disyuntiva(j), j % 2 == 1) << j;
        EXPECT_EQ(m.disyuncion().identificador(), kFamiliaSp);
        EXPECT_EQ(m.disyuncion().parametro(), -1.0f);
        for (float a : {-0.9f, -0.45f, -0.1f, 0.15f, 0.3f, 0.7f})
            for (float b : {-0.8f, 0.0f, 0.6f})
                EXPECT_EQ(salida(vuelta, a, b), salida(*original, a, b)) << a << " " << b;
    }
}

TEST(IntercambioFormas, AnOrNormWithoutANameIsALoss) {
    auto d = documento();
    d->motor().disyuncion(crearNorma(kFamiliaYp, 2.0f));
    const ResultadoExportacion e = exportarFis(*d, true);
    ASSERT_TRUE(e.ok);
    ASSERT_FALSE(e.lineas.empty());
    EXPECT_NE(e.lineas[0].texto.find("the OR norm"), std::string::npos) << e.lineas[0].texto;
    EXPECT_NE(e.texto.find("OrMethod='max'"), std::string::npos);
}
