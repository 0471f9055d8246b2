// Systems that keep membership degrees below 0.0001, as systems imported from
// other tools compute them: the sets' degrees and supports, the universes
// that carry the property to every set, the system file, the exchange files
// and the exports. Systems without it compute and save as they always did.

#include "archivo_a_mano.h"
#include "bits_float.h"
#include "bytes_dif.h"
#include "codegen/generador_c.h"
#include "codegen/generador_cpp.h"
#include "codegen/generador_texto.h"
#include "interop/intercambio_sistemas.h"
#include "io/flujo_dif.h"
#include "membership/conjuntos_parametricos.h"
#include "sistemas_exportacion_prueba.h"
#include "sistemas_iguales.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// Serves both as the value of a support's open end and as the direction nextafter steps in.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Parametric shapes take the whole vector, because a point list varies in length. The classic ones
// get a bare pointer with no count, so v must hold as many values as the shape reads.
std::unique_ptr<ConjuntoDifuso> crear(int id, const std::vector<float>& v) {
    return esConjuntoParametrico(id) ? crearConjuntoParametrico(id, "s", v)
                                     : crearConjunto(id, "s", v.data());
}

// Points around every key point, from a tenth of the set's width down to a
// hundred-millionth of it, where the degree runs through its small values.
std::vector<float> puntosCercanos(const ConjuntoDifuso& c) {
    const std::vector<float> k = c.listaPuntosClaves();
    const float ancho = std::max(c.marcoMaximo() - c.marcoMinimo(), 1.0f);
    std::vector<float> x;
    // The distance halves from 0.1 while it stays above 1e-8, which gives 24 distances and, with
    // both signs, 48 points per key point. The sum is made in double and rounded to float once, so
    // the smallest steps may land on the key point itself when it is large.
    for (float p : k)
        for (double d = 0.1; d > 1e-8; d *= 0.5)
            for (double signo : {-1.0, 1.0}) x.push_back(static_cast<float>(p + signo * d * ancho));
    return x;
}

// Without the floor a set gives what it gives with it wherever that is at
// least 0.0001, bit for bit, and below it its own small degree instead of 0.
// Returns how many points had a degree strictly between 0 and 0.0001.
int compararConYSinUmbral(const ConjuntoDifuso& conUmbral, const ConjuntoDifuso& sinUmbral) {
    int pequenos = 0;
    for (float x : puntosCercanos(conUmbral)) {
        const float a = conUmbral.pertenencia(x), b = sinUmbral.pertenencia(x);
        // The degree without the floor picks the branch, since the floored one cannot tell a cut
        // degree from a true 0. With b = 0.00005 the floored set must answer exactly 0 and the
        // point is counted; with b = 0 it must also answer 0 but the point is not counted.
        if (b >= kUmbralPertenencia) {
            EXPECT_EQ(bits(a), bits(b)) << "at " << x;
        } else {
            EXPECT_EQ(a, 0.0f) << "at " << x;
            EXPECT_GE(b, 0.0f) << "at " << x;
            pequenos += b > 0.0f;
        }
    }
    return pequenos;
}

}  // namespace

// Each shape is built with the floor and a clone of it is switched over, so the two differ in that
// property alone and the original stays as the reference.
TEST(GradosSinUmbral, ClassicShapesKeepTheirSmallDegreesAndNothingElse) {
    const struct {
        int id;
        std::vector<float> valores;
    } casos[] = {
        {kConjuntoL, {0, 1, 3}},
        {kConjuntoTriangulo, {0, 1, 3}},
        {kConjuntoPi, {0, 1, 2, 4}},
        {kConjuntoGamma, {0, 2, 3}},
        {kConjuntoZ, {0, 1, 3}},
        {kConjuntoCampana, {-2, 0.5f, 3}},
        {kConjuntoPiCampana, {0, 1, 2, 4}},
        {kConjuntoS, {0, 2, 3}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(tipoConjunto(c.id));
        const auto conUmbral = crear(c.id, c.valores);
        auto sinUmbral = conUmbral->clonar();
        sinUmbral->sinUmbral(true);
        // A count above 0 shows that the points really reached the range between 0 and 0.0001;
        // without it, a set that ignored the switch would pass the comparison too.
        EXPECT_GT(compararConYSinUmbral(*conUmbral, *sinUmbral), 0);
        // A classic shape's support is its breakpoints with or without the floor.
        EXPECT_EQ(bits(sinUmbral->minimo()), bits(conUmbral->minimo()));
        EXPECT_EQ(bits(sinUmbral->maximo()), bits(conUmbral->maximo()));
    }
}

// Every shape is switched on a clone and its new support probed at both ends: a closed end must
// have a degree of 1e-6 or more, and the next float outward 0. Then the switch is undone to see
// the first support come back.
TEST(GradosSinUmbral, ParametricSupportsEndWhereTheDegreeEnds) {
    const struct {
        int id;
        std::vector<float> parametros;
        // True where the degree stays at 1e-6 or more all the way out, so that end is infinite.
        // The sigmoid {2, 3} is near 1 for large x and never closes above. A point list that
        // starts with degree 0.00005 holds it to the left and stays open, but 0.0000005 is under
        // 1e-6 and closes that side.
        bool sinFinAbajo, sinFinArriba;
    } casos[] = {
        {kConjuntoGaussiano, {1, 2}, false, false},
        {kConjuntoCampanaGeneralizada, {1, 2, 5}, false, false},
        // A tail like 1/x falls below 1e-6 only about a million widths out.
        {kConjuntoCampanaGeneralizada, {1, 0.5f, 5}, false, false},
        {kConjuntoSigmoide, {2, 3}, false, true},
        {kConjuntoDiferenciaSigmoides, {4, 3, 4, 7}, false, false},
        {kConjuntoProductoSigmoides, {3, 6, -3, 9}, false, false},
        {kConjuntoGaussianoDoble, {0.8f, 7.5f, 1.1f, 8.5f}, false, false},
        {kConjuntoCoseno, {0, 2}, false, false},
        {kConjuntoConcavo, {2, 4}, false, true},
        {kConjuntoPico, {5, 2}, false, false},
        {kConjuntoRectangulo, {2, 4}, false, false},
        {kConjuntoListaPuntos, {0, 0, 1, 1, 2, 0}, false, false},
        {kConjuntoListaPuntos, {0, 0.00005f, 1, 1, 2, 0}, true, false},
        // Degrees between 0 and 1e-6 count as 0 there too.
        {kConjuntoListaPuntos, {0, 0.0000005f, 1, 1, 2, 0}, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(tipoConjunto(c.id)) + " " +
                     ::testing::PrintToString(c.parametros));
        const auto conUmbral = crear(c.id, c.parametros);
        auto s = conUmbral->clonar();
        // Taken before the switch, because a changed stamp is what tells that values derived from
        // the set are stale; a new support under the old stamp would leave them in use.
        const Sello antes = s->sello();
        s->sinUmbral(true);
        EXPECT_FALSE(s->sello() == antes);
        EXPECT_TRUE(s->sinUmbral());
        // No narrower than the floored support but where that one holds only
        // degrees below 1e-6: at most a millionth of its width from a shape's
        // end that drops to 0, plus the floats it is rounded out by.
        const float ancho = conUmbral->maximo() - conUmbral->minimo();
        // An infinite width would make the margin infinite too, and infinity minus infinity is
        // NaN, which fails the comparison below; such sets get no margin. A support 2 wide allows
        // 4e-6 of narrowing at each end.
        const float margen = std::isfinite(ancho) ? 2e-6f * ancho : 0.0f;
        EXPECT_LE(s->minimo(), conUmbral->minimo() + margen);
        EXPECT_GE(s->maximo(), conUmbral->maximo() - margen);
        EXPECT_EQ(bits(s->marcoMinimo()), bits(conUmbral->marcoMinimo()));
        EXPECT_EQ(bits(s->marcoMaximo()), bits(conUmbral->marcoMaximo()));
        EXPECT_EQ(s->minimo() == -kInf, c.sinFinAbajo) << s->minimo();
        EXPECT_EQ(s->maximo() == kInf, c.sinFinArriba) << s->maximo();
        // The bounds are the outermost floats with a degree of 1e-6 or more.
        if (c.sinFinAbajo) {
            EXPECT_GE(s->pertenencia(-1e30f), 1e-6f);
        } else {
            EXPECT_GE(s->pertenencia(s->minimo()), 1e-6f);
            EXPECT_EQ(s->pertenencia(std::nextafter(s->minimo(), -kInf)), 0.0f);
            // A float far outside is tried as well as the nearest one. The distance grows with the
            // bound: from -5 it goes to -11, from 0 to -1.
            EXPECT_EQ(s->pertenencia(s->minimo() - std::fabs(s->minimo()) - 1.0f), 0.0f);
        }
        if (c.sinFinArriba) {
            EXPECT_GE(s->pertenencia(1e30f), 1e-6f);
        } else {
            EXPECT_GE(s->pertenencia(s->maximo()), 1e-6f);
            EXPECT_EQ(s->pertenencia(std::nextafter(s->maximo(), kInf)), 0.0f);
            EXPECT_EQ(s->pertenencia(s->maximo() + std::fabs(s->maximo()) + 1.0f), 0.0f);
        }
        // This has to run while s is still without the floor. The count goes unused: here
        // agreement with the floored set is all that is asked.
        compararConYSinUmbral(*conUmbral, *s);
        // Set back, the set is the one it was, to the bit.
        s->sinUmbral(false);
        EXPECT_EQ(bits(s->minimo()), bits(conUmbral->minimo()));
        EXPECT_EQ(bits(s->maximo()), bits(conUmbral->maximo()));
        EXPECT_EQ(bits(s->centroAltura()), bits(conUmbral->centroAltura()));
    }
}

TEST(GradosSinUmbral, TheUniversesCarryItToEverySetThatEnters) {
    Universo u;
    u.autodefinirUniversoRecto(2, 3);
    u.sinUmbral(true);
    // Each call makes a new variable whose set still has the floor, so the property can only come
    // from the universe it enters.
    auto variableNueva = [] {
        auto v = std::make_unique<Variable>(1);
        v->adicionarConjuntos(crear(kConjuntoGaussiano, {1, 0}));
        return v;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> entradas = {
        {"variable added", [&] { u.adicionarVariable(variableNueva()); }},
        {"variable inserted", [&] { u.insertarVariable(variableNueva(), 0); }},
        {"set added",
         [&] {
             u.variable(1).adicionarConjuntos(crear(kConjuntoL, {0, 1, 2}));
         }},
        {"set inserted",
         [&] {
             u.variable(0).insertarConjuntos(crear(kConjuntoSigmoide, {2, 0}), 1);
         }},
        {"variable autodefined", [&] { u.autodefinirVariableCurva(1, 4); }},
        {"universe autodefined", [&] { u.autodefinirUniversoCurvo(3, 2); }},
    };
    // Walks universe, variables and sets, and one holder with the other value makes the answer
    // false. A universe with no variables answers from its own flag alone.
    auto todos = [](const Universo& un, bool valor) {
        bool iguales = un.sinUmbral() == valor;
        for (int i = 0; i < un.numeroVariables(); ++i) {
            iguales = iguales && un.variable(i).sinUmbral() == valor;
            for (int c = 0; c < un.variable(i).numeroConjuntos(); ++c)
                iguales = iguales && un.variable(i).conjunto(c)->sinUmbral() == valor;
        }
        return iguales;
    };
    for (const auto& [que, entrar] : entradas) {
        SCOPED_TRACE(que);
        entrar();
        EXPECT_TRUE(todos(u, true));
    }
    // Copied while the property is on. The last check looks at this copy after u has been switched
    // back, which shows that the copy does not share its sets with u.
    const Universo copia(u);
    EXPECT_TRUE(todos(copia, true));
    EXPECT_TRUE(u.variable(0).conjunto(0)->clonar()->sinUmbral());
    EXPECT_TRUE(Variable(u.variable(0)).sinUmbral());
    // Setting the same value again leaves what was derived from the sets valid.
    const Sello sello = u.variable(0).conjunto(0)->sello();
    u.sinUmbral(true);
    EXPECT_TRUE(u.variable(0).conjunto(0)->sello() == sello);
    u.sinUmbral(false);
    EXPECT_TRUE(todos(u, false));
    EXPECT_FALSE(u.variable(0).conjunto(0)->sello() == sello);
    EXPECT_TRUE(todos(copia, true));
}

TEST(GradosSinUmbral, TheFileKeepsItUnderItsOwnVersionOnlyWhenSet) {
    DocumentoSistema d;
    enriquecer(d, 0);
    const std::string antes = bytesDocumento(d);
    // The length 5 is given because the text holds zero bytes, which would otherwise end it early.
    // After 0x3A the version is stored low byte first: 01 01 00 00 is 0x101, and 04 01 00 00 below
    // is 0x104.
    ASSERT_EQ(antes.substr(0, 5), std::string("\x3A\x01\x01\x00\x00", 5));
    const struct {
        bool entradas, salidas;
        // One bit per universe: 1 for the inputs, 2 for the outputs, so both together give 3.
        std::uint32_t palabra;
    } casos[] = {{true, true, 3}, {true, false, 1}, {false, true, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.palabra);
        d.entradas().sinUmbral(c.entradas);
        d.salidas().sinUmbral(c.salidas);
        const std::string bytes = bytesDocumento(d);
        // Apart from the version the old bytes stay as they were, and one record follows them: a
        // count of 1, type 4, a length of 4 bytes and the word. For the inputs alone the added
        // words are 1, 4, 4, 1.
        EXPECT_EQ(bytes, std::string("\x3A\x04\x01\x00\x00", 5) + antes.substr(5) +
                             palabraBytes(1) + palabraBytes(4) + palabraBytes(4) +
                             palabraBytes(c.palabra));
        SistemaDif leido;
        const ResultadoLectura r = leerBytes(bytes, leido);
        ASSERT_TRUE(r.ok) << r.mensaje;
        esperarSistemasIguales(vista(d), vista(leido));
        EXPECT_EQ(leido.entradas->sinUmbral(), c.entradas);
        EXPECT_EQ(leido.salidas->sinUmbral(), c.salidas);
        EXPECT_EQ(leido.entradas->variable(0).conjunto(0)->sinUmbral(), c.entradas);
    }
    d.entradas().sinUmbral(false);
    d.salidas().sinUmbral(false);
    EXPECT_EQ(bytesDocumento(d), antes);
}

TEST(GradosSinUmbral, DamagedRecordsAreNamed) {
    // Writes the declared length as given, without fitting the content to it. That is why the
    // wrong-length case appends a second word: the 8 bytes it declares are really there, and only
    // the length is at fault.
    auto registro = [](std::uint32_t longitud, std::uint32_t valor) {
        return palabraBytes(4) + palabraBytes(longitud) + palabraBytes(valor);
    };
    const struct {
        const char* clase;
        std::uint32_t version;
        std::uint32_t registros;
        std::string bytes;
        const char* mensaje;
    } casos[] = {
        {"no universe", 0x104, 1, registro(4, 0),
         "the degrees without a floor name the unknown universes 0"},
        {"unknown universes", 0x104, 1, registro(4, 4),
         "the degrees without a floor name the unknown universes 4"},
        {"wrong length", 0x104, 1, registro(8, 3) + palabraBytes(0),
         "the degrees without a floor take 8 bytes instead of 4"},
        {"no payload", 0x104, 1, palabraBytes(4) + palabraBytes(0),
         "the degrees without a floor take 0 bytes instead of 4"},
        {"twice", 0x104, 2, registro(4, 3) + registro(4, 3),
         "the degrees without a floor are stored twice"},
        {"in an older version", 0x103, 1, registro(4, 3),
         "extension record 1 has the unknown type 4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        Ajustes a;
        // Type 4 belongs to version 0x104: the record with word 3, well formed there, is an
        // unknown type under 0x103.
        a.version = c.version;
        const std::string bytes = ArchivoAMano(a).bytes() + palabraBytes(c.registros) + c.bytes;
        SistemaDif leido;
        const ResultadoLectura r = leerBytes(bytes, leido);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.mensaje.find(c.mensaje), std::string::npos) << r.mensaje;
        // A failed read must leave no engine in the result, so a caller cannot go on with a
        // half-read system.
        EXPECT_FALSE(leido.motor);
    }
}

namespace {

// An FIS system with no word about a floor. Its gaussmf gives the width first and the centre
// second, so low is centred on 0 with width 1.
const char* const kFisAjeno = R"([System]
Name='far'
Type='mamdani'
NumInputs=1
NumOutputs=1
NumRules=1
AndMethod='min'
OrMethod='max'
ImpMethod='min'
AggMethod='max'
DefuzzMethod='mom'

[Input1]
Name='x'
Range=[0 10]
NumMFs=1
MF1='low':'gaussmf',[1 0]

[Output1]
Name='y'
Range=[0 10]
NumMFs=1
MF1='left':'trimf',[0 1 2]

[Rules]
1, 1 (1) : 1
)";

// The same system in FCL, where GAUSS gives the centre first: 0 1 means the same curve as [1 0]
// above.
const char* const kFclAjeno = R"(FUNCTION_BLOCK far
VAR_INPUT x : REAL; END_VAR
VAR_OUTPUT y : REAL; END_VAR
FUZZIFY x
  RANGE := (0 .. 10);
  TERM low := GAUSS 0 1;
END_FUZZIFY
DEFUZZIFY y
  RANGE := (0 .. 10);
  TERM left := (0, 0) (1, 1) (2, 0);
  METHOD : MM;
END_DEFUZZIFY
RULEBLOCK rules
  AND : MIN;
  ACT : MIN;
  ACCU : MAX;
  RULE 1 : IF x IS low THEN y IS left;
END_RULEBLOCK
END_FUNCTION_BLOCK
)";

bool sinUmbral(const DocumentoSistema& d) {
    return d.entradas().sinUmbral() && d.salidas().sinUmbral() &&
           d.entradas().variable(0).conjunto(0)->sinUmbral();
}

}  // namespace

// The path is foreign text, import, export, import again, and then export and import for a system
// made here. A missing Floor= means opposite things in the two: foreign text is read without the
// floor, our own export with it.
TEST(GradosSinUmbral, ImportsOfOtherToolsKeepSmallDegreesAndOurExportsSayWhetherTheyDo) {
    for (const auto& [formato, texto] : {std::pair{FormatoIntercambio::Fis, kFisAjeno},
                                         std::pair{FormatoIntercambio::Fcl, kFclAjeno}}) {
        SCOPED_TRACE(formato == FormatoIntercambio::Fis ? "fis" : "fcl");
        ResultadoImportacion ajeno = importarTexto(texto, formato);
        ASSERT_TRUE(ajeno.ok) << ajeno.mensaje;
        EXPECT_TRUE(sinUmbral(*ajeno.documento));
        // At 4.6 the only degree is 2.5e-5: the rule fires.
        const float x = 4.6f;
        // The Gaussian gives exp(-4.6 * 4.6 / 2) = exp(-10.58), which lies between 1e-6 and
        // 0.0001. With the floor it would be 0 and the rule would not fire.
        EXPECT_GT(ajeno.documento->entradas().pertenenciaVariable(0, 0, x), 0.0f);

        const ResultadoExportacion conRemark = exportarSistema(*ajeno.documento, formato, true);
        ASSERT_TRUE(conRemark.ok) << conRemark.mensaje;
        EXPECT_NE(conRemark.texto.find("Floor=\"none\""), std::string::npos) << conRemark.texto;
        ResultadoImportacion propio = importarTexto(conRemark.texto, formato);
        ASSERT_TRUE(propio.ok) << propio.mensaje;
        EXPECT_TRUE(sinUmbral(*propio.documento));

        // A system made here travels without the remark and comes back with the floor.
        const DocumentoSistema nuevo;
        const ResultadoExportacion sinRemark = exportarSistema(nuevo, formato, true);
        ASSERT_TRUE(sinRemark.ok) << sinRemark.mensaje;
        EXPECT_EQ(sinRemark.texto.find("Floor="), std::string::npos);
        ResultadoImportacion vuelta = importarTexto(sinRemark.texto, formato);
        ASSERT_TRUE(vuelta.ok) << vuelta.mensaje;
        EXPECT_FALSE(vuelta.documento->entradas().sinUmbral());
        EXPECT_FALSE(vuelta.documento->salidas().sinUmbral());
        EXPECT_EQ(bytesDocumento(*vuelta.documento).substr(0, 5),
                  std::string("\x3A\x01\x01\x00\x00", 5));
    }
}

TEST(GradosSinUmbral, ExportsSayItOnlyWhenSet) {
    // Classic shapes, whose supports do not depend on the floor: the C
    // programs differ by the cuts alone.
    DefSistema d;
    d.entradas = {{"x",
                   0,
                   10,
                   20,
                   {{kConjuntoL, "LO", {0, 1, 3}}, {kConjuntoTriangulo, "T", {4, 6, 8}}},
                   kConjuntoSinglenton,
                   {0.0f, 0.01f},
                   1}};
    d.salidas = {{"y", 0, 10, 20, {{kConjuntoTriangulo, "LEFT", {0, 1, 2}}}}};
    d.reglas = {{{0}, {0}, {}}, {{1}, {0}, {}}};
    d.concresores = {kMediaDeMaximos};
    const SistemaPrueba conUmbral = construir(d);
    d.sinUmbral = true;
    const SistemaPrueba sinUmbral = construir(d);
    const std::string corte = "if(ux<0.0001)";
    const struct {
        const char* que;
        std::function<std::string(const SistemaExportable&)> generar;
        // What the export adds when the property is set. Empty marks C, whose cuts change in place
        // instead of gaining a line.
        std::string linea;
    } casos[] = {
        {"C", [](const SistemaExportable& s) { return generarC(s); }, ""},
        {"C++", [](const SistemaExportable& s) { return generarCPP(s, "Sistema"); },
         "    entradas->sinUmbral(true);\r\n    salidas->sinUmbral(true);\r\n"},
        {"text", [](const SistemaExportable& s) { return generarTexto(s); },
         "Membership Degrees : Kept Down To 0.000001\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string a = c.generar(conUmbral.exportable());
        const std::string b = c.generar(sinUmbral.exportable());
        EXPECT_EQ(a.find("sinUmbral"), std::string::npos);
        EXPECT_EQ(a.find("No Floor"), std::string::npos);
        if (c.linea.empty()) {
            // Each set's code cuts at 1e-6 instead, and nothing else changes.
            std::size_t cortes = 0;
            for (auto p = a.find(corte); p != std::string::npos; p = a.find(corte, p + 1)) ++cortes;
            // One cut per set: LO and T on the input, LEFT on the output.
            EXPECT_EQ(cortes, 3u);
            EXPECT_EQ(b.find(corte), std::string::npos);
            std::string sinCortes = a;
            const std::string lineas =
                "                        if(ux<0.0001)\r\n                            ux=0;\r\n";
            const std::string nuevas =
                "                        if(ux<1e-6)\r\n                            ux=0;\r\n";
            for (auto p = sinCortes.find(lineas); p != std::string::npos;
                 p = sinCortes.find(lineas, p + nuevas.size()))
                sinCortes.replace(p, lineas.size(), nuevas);
            EXPECT_EQ(b, sinCortes);
        } else {
            const auto p = b.find(c.linea);
            ASSERT_NE(p, std::string::npos) << b;
            // With the added line cut out once, the rest must equal the export without the
            // property, so the line may appear just once and nothing else may move.
            EXPECT_EQ(b.substr(0, p) + b.substr(p + c.linea.size()), a);
        }
    }
}
