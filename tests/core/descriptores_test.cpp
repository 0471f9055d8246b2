// Every shape, fuzzifier, norm, implication and defuzzifier identifier walked
// through its descriptor: the descriptor is there under its own identifier,
// complete for its kind, and what it names (exchange names, the exported C++
// classes) exists. A shape added with a half-filled descriptor fails here.

#include "codegen/fragmentos_conjuntos.h"
#include "defuzzification/descriptor_concresor.h"
#include "inference/descriptores_operadores.h"
#include "interop/formas_intercambio.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/descriptor_difusor.h"
#include "membership/descriptor_forma.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

using namespace brumiax;

namespace {

// A header that cannot be opened yields an empty string and no error, so the first test asserts
// that the text is not empty before searching it.
std::string cabeceraRuntime() {
    std::ifstream f(std::string(BRUMIAX_RUNTIME_DIR) + "/fuzzy.hpp");
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The runtime library declares the class by name, directly or through a macro.
bool declara(const std::string& cabecera, const std::string& clase) {
    // The name must stand between delimiters, so a class is not found merely as the start of a
    // longer name. It goes into the pattern unescaped and must therefore hold no regex characters.
    return std::regex_search(cabecera, std::regex("[( ]" + clase + "[),: ]"));
}

// A set of the shape, from the editors' way of making one over [2, 6] in [0, 10].
std::unique_ptr<ConjuntoDifuso> ejemplar(const DescriptorForma& d) {
    // Parametric shapes are made from the parameters of their own drawing; the others have no
    // formulas and are made from a support. The result may be null, which the caller checks.
    if (d.formulas) {
        const auto& p = d.dibujo.parametros;
        return crearConjuntoParametrico(d.identificador, "e", p);
    }
    // The last three values are the middle of the support, 4, and two points at equal distance
    // around it, 3.5 and 4.5.
    return d.desdeSoporte("e", RepartoSoporte{0, 10, 2, 6, 4, 3.5f, 4.5f});
}

}  // namespace

TEST(Descriptores, CadaFormaTieneDescriptorCompleto) {
    const std::string cabecera = cabeceraRuntime();
    ASSERT_FALSE(cabecera.empty());
    for (int id = 0; id < kNumeroIdentificadoresConjunto; ++id) {
        // Puts the identifier in the failure message, since the checks below are the same for each
        // shape.
        SCOPED_TRACE(id);
        const DescriptorForma* d = descriptorForma(id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->identificador, id);
        EXPECT_STRNE(d->tipo, "");
        EXPECT_TRUE(declara(cabecera, d->claseCpp)) << d->claseCpp;
        // The hooks are joined in one assertion: a failure stops the test before a set is built,
        // but does not say which hook is empty.
        ASSERT_TRUE(d->codigoC && d->codigoCPP && d->termino && d->trasladado && d->moverPunto);
        // Formulas must be present for parametric identifiers and absent for the rest, because
        // ejemplar uses them to choose how to build the set.
        EXPECT_EQ(d->formulas != nullptr, esConjuntoParametrico(id));
        const auto conjunto = ejemplar(*d);
        ASSERT_NE(conjunto, nullptr);
        EXPECT_EQ(conjunto->identificador(), id);
        EXPECT_EQ(conjunto->tipo(), d->tipo);
        // The generated C must assign ux, and the generated C++ must create the very class that
        // was found in the runtime header above.
        EXPECT_NE(codigoC(*conjunto).find("ux="), std::string::npos);
        EXPECT_NE(codigoCPP(*conjunto).find(std::string("new ") + d->claseCpp + "("),
                  std::string::npos);
    }
}

// Covers the identifiers below kNumeroFormasConjunto; the next test takes the range from there on,
// so the two together cover every shape.
TEST(Descriptores, FormasClasicasSeHacenDesdeSuRegistro) {
    for (int id = 0; id < kNumeroFormasConjunto; ++id) {
        SCOPED_TRACE(id);
        const DescriptorForma& d = *descriptorForma(id);
        ASSERT_TRUE(d.crear && d.desdeSoporte);
        ASSERT_GT(d.numeroValores, 0);
        const float valores[] = {1, 2, 3, 4};
        const auto c = crearConjunto(id, "c", valores);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->identificador(), id);
        // The classic shapes keep their values as breakpoints, so their parameter list stays
        // empty.
        EXPECT_TRUE(c->parametros().empty());
    }
}

TEST(Descriptores, FormasParametricasCompletasYConNombresDeIntercambio) {
    for (int id = kNumeroFormasConjunto; id < kNumeroIdentificadoresConjunto; ++id) {
        SCOPED_TRACE(id);
        const DescriptorForma& d = *descriptorForma(id);
        const FormulasParametricas& f = *d.formulas;
        // Reading the formulas through the pointer relies on the previous condition, that
        // parametric shapes have them.
        ASSERT_TRUE(f.numeroClaves && f.claves && f.desdeClaves && f.soporte && f.marco &&
                    f.grado && f.ajustar && f.centroAltura && f.problema && f.enSoporte &&
                    f.codigoC);
        // The opposite of the classic shapes, which need a count above zero: these are not built
        // from a fixed row of values.
        EXPECT_EQ(d.numeroValores, 0);
        EXPECT_EQ(problemaParametros(id, d.dibujo.parametros), "");
        // The lambda turns the computed parameters into the float vector that the factory takes.
        // The support [2, 6] is cut in thirds at 10/3 and 14/3; dividing by 3.0 avoids integer
        // division, which would give 3 and 4.
        const auto desdeEditor = crearConjuntoParametrico(id, "e", [&] {
            const auto p = f.enSoporte(RepartoParametrico{2, 6, 4, 4, 10 / 3.0, 14 / 3.0, 3});
            return std::vector<float>(p.begin(), p.end());
        }());
        EXPECT_NE(desdeEditor, nullptr);
        for (int i = 0; i < d.numeroParametros; ++i) EXPECT_STRNE(d.nombresParametros[i], "");
        // A shape with no fixed number of parameters cannot list their names, so it must supply a
        // function for them.
        if (d.numeroParametros == 0) {
            EXPECT_NE(f.nombreParametro, nullptr);
        }
        // Names must survive the round trip, or a written system would come back with another
        // shape. The FCL name is looked up in capitals, so it is converted first; the cast to
        // unsigned char is needed because toupper is undefined for negative values.
        EXPECT_EQ(identificadorFormaFis(nombreFormaFis(id)), id);
        std::string fcl = nombreFormaFcl(id);
        for (char& c : fcl) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(identificadorFormaFcl(fcl), id);
    }
}

TEST(Descriptores, CadaDifusorSeRehaceDeSusArgumentos) {
    const std::string cabecera = cabeceraRuntime();
    for (int id : kIdentificadoresDifusor) {
        SCOPED_TRACE(id);
        const DescriptorDifusor* d = descriptorDifusor(id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->identificador, id);
        EXPECT_TRUE(declara(cabecera, d->claseCpp)) << d->claseCpp;
        // The arguments are the centre followed by the widths, hence one more than the widths. The
        // same count must hold for the default widths and for those of a built fuzzifier.
        EXPECT_EQ(static_cast<int>(d->anchosPorDefecto.size()) + 1, d->numeroArgumentos);
        // Five values cover the longest argument list, a centre with four widths; shorter
        // fuzzifiers use the leading ones.
        const float argumentos[] = {5, 1, 0.5f, 0.5f, 1};
        const auto difusor = crearDifusor(id, argumentos);
        ASSERT_NE(difusor, nullptr);
        EXPECT_EQ(difusor->identificador(), id);
        EXPECT_EQ(static_cast<int>(difusor->anchos().size()) + 1, d->numeroArgumentos);
        EXPECT_NE(codigo_C(*difusor, 0).find("ux="), std::string::npos);
        EXPECT_NE(codigo_CPP(*difusor).find(std::string("new ") + d->claseCpp + "("),
                  std::string::npos);
    }
}

TEST(Descriptores, CadaOperadorTieneDescriptor) {
    const std::string cabecera = cabeceraRuntime();
    for (int id = 0; id < kNumeroNormas; ++id) {
        SCOPED_TRACE(id);
        const DescriptorNorma* d = descriptorNorma(id);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(declara(cabecera, d->claseCpp)) << d->claseCpp;
        EXPECT_FALSE(d->lineasC.empty());
        // Each norm is built with the parameter its descriptor proposes, so families that depend
        // on one get a usable value.
        const auto n = crearNorma(id, d->parametroPropuesto);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->identificador(), id);
        EXPECT_EQ(n->tipo(), d->tipo);
    }
    for (int id = 0; id < kNumeroImplicaciones; ++id) {
        SCOPED_TRACE(id);
        const DescriptorImplicacion* d = descriptorImplicacion(id);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(declara(cabecera, d->claseCpp)) << d->claseCpp;
        EXPECT_FALSE(d->lineasC.empty());
        const auto i = crearImplicacion(id);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->identificador(), id);
    }
    for (int id = 0; id < kNumeroConcresores; ++id) {
        SCOPED_TRACE(id);
        const DescriptorConcresor* d = descriptorConcresor(id);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(declara(cabecera, d->claseCpp)) << d->claseCpp;
        EXPECT_STREQ(nombreConcresor(id), d->nombre);
        // The pointers are null and the count is zero: building must work without them, and
        // afterwards only the identifier is read.
        const auto c = crearConcresor(id, nullptr, 0, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->identificador(), id);
    }
}
