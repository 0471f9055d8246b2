// The bisector in the system file: its identifier under a version mark of its
// own, so that older readers refuse such files whole, and every system
// without it written byte for byte as before.

#include "archivo_a_mano.h"
#include "bytes_dif.h"
#include "io/archivo_dif.h"
#include "io/flujo_dif.h"
#include "sistemas_iguales.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <string>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

void usarMetodo(DocumentoSistema& d, int salida, int metodo) {
    d.concreto().eliminarConcresor(salida);
    d.concreto().insertarConcresor(crearConcresor(metodo, &d.motor(), salida, &d.conj()), salida);
}

std::string marca(std::uint32_t version) { return ":" + palabraBytes(version); }

}  // namespace

TEST(ArchivoDifBisector, TakesItsOwnVersionAndReadsBack) {
    // Files of versions 0x101 (no extension), 0x102 (rule weights) and 0x104
    // (a value when no rule fires), from variants whose rules fire.
    const struct {
        int variante;
        bool conclusionVacia;
        char version;
    } casos[] = {{2, false, 1}, {3, false, 2}, {2, true, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE("variant " + std::to_string(c.variante) + " version " +
                     std::to_string(c.version));
        DocumentoSistema d;
        enriquecer(d, c.variante);
        if (c.conclusionVacia)
            d.salidas().variable(0).conclusionVacia({ConclusionVacia::Numero, 0.5f});
        const std::string antes = bytesDocumento(d);
        ASSERT_EQ(antes.substr(0, 5), marca(0x100u + static_cast<unsigned char>(c.version)));
        const int previo = d.concreto().concresor(1).identificador();

        usarMetodo(d, 1, kBisector);
        const std::string bytes = bytesDocumento(d);
        // Above 0x105, the newest mark older readers know: they refuse the file.
        EXPECT_EQ(bytes.substr(0, 5), marca(0x106));
        SistemaDif leido;
        const ResultadoLectura r = leerBytes(bytes, leido);
        ASSERT_TRUE(r.ok) << r.mensaje;
        esperarSistemasIguales(vista(d), vista(leido));
        EXPECT_EQ(leido.concreto->concresor(1).identificador(), kBisector);
        EXPECT_EQ(leido.salidas->variable(0).conclusionVacia(),
                  d.salidas().variable(0).conclusionVacia());
        // Read back, it computes what the document computes, at inputs aimed at
        // each rule's antecedent sets, so that rules fire.
        int llenas = 0;
        for (int j = 0; j < d.motor().numeroReglas(); ++j) {
            float x[3];
            for (int i = 0; i < 3; ++i) x[i] = d.motor().conjuntoEntrada(j, i)->centroAltura();
            const ValorConcreto esperado = d.concreto().conclusion(1, x);
            EXPECT_EQ(leido.concreto->salidaConcreta(1, x), esperado.valor) << "rule " << j;
            llenas += !esperado.vacio;
        }
        EXPECT_GT(llenas, 0);

        // Put back, the system is written exactly as before.
        usarMetodo(d, 1, previo);
        EXPECT_EQ(bytesDocumento(d), antes);
    }
}

TEST(ArchivoDifBisector, OnlyFilesOfItsVersionMayNameIt) {
    const struct {
        const char* clase;
        std::uint32_t version;
        std::int32_t concresor;
        const char* mensaje;  // nullptr: the file reads
    } casos[] = {
        {"its own version", 0x106, kBisector, nullptr},
        {"the version before", 0x105, kBisector,
         "the defuzzifier of output variable 1 has the unknown identifier 5"},
        {"the first version", 0x101, kBisector,
         "the defuzzifier of output variable 1 has the unknown identifier 5"},
        {"the weighted sum under the bisector's version", 0x106, kSumaPonderada,
         "the defuzzifier of output variable 1 has the unknown identifier 6"},
        {"past the known identifiers", 0x107, 7,
         "the defuzzifier of output variable 1 has the unknown identifier 7"},
        {"an older defuzzifier under the new version", 0x106, kAltura, nullptr},
        {"the weighted sum under its own version", 0x107, kSumaPonderada, nullptr},
        {"a version still unknown", 0x108, kBisector, "needs a newer version"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        Ajustes a;
        a.version = c.version;
        a.concresor = c.concresor;
        // Files of version 0x102 and later end with their extension records: none here.
        const std::string bytes =
            ArchivoAMano(a).bytes() + (c.version >= kVersionExtensiones ? palabraBytes(0) : "");
        SistemaDif leido;
        const ResultadoLectura r = leerBytes(bytes, leido);
        if (!c.mensaje) {
            ASSERT_TRUE(r.ok) << r.mensaje;
            EXPECT_EQ(leido.concreto->concresor(0).identificador(), c.concresor);
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.mensaje.find(c.mensaje), std::string::npos) << r.mensaje;
        EXPECT_FALSE(leido.motor);
    }
}
