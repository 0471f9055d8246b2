#include "codegen/formato_codigo.h"
#include "codegen/fragmentos_concresores.h"
#include "codegen/fragmentos_conjuntos.h"
#include "codegen/fragmentos_operadores.h"
#include "io/texto_1252.h"
#include "sistemas_exportacion_prueba.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brumiax;

namespace {

std::string lineas(std::initializer_list<const char*> ls) {
    std::string t;
    for (const char* l : ls) t += std::string(l) + "\r\n";
    return t;
}

std::unique_ptr<ConjuntoDifuso> conjunto(int id, std::vector<float> v) {
    return crearConjunto(id, "s", v.data());
}

std::vector<std::string> partir(const std::string& t) {
    std::vector<std::string> r;
    std::size_t inicio = 0;
    for (auto p = t.find("\r\n"); p != std::string::npos; p = t.find("\r\n", inicio)) {
        r.push_back(t.substr(inicio, p - inicio));
        inicio = p + 2;
    }
    EXPECT_EQ(inicio, t.size()) << "text must end with CR LF";
    return r;
}

}  // namespace

TEST(FormatoCodigo, SixDecimalsSignsAndPlaceholders) {
    EXPECT_EQ(codegen::formato("%f", 0.5), "0.500000");
    EXPECT_EQ(codegen::formato("%f", -2.0), "-2.000000");
    EXPECT_EQ(codegen::formato("%f", static_cast<double>(0.1f)), "0.100000");
    EXPECT_EQ(codegen::formato("%f", 1234567.0), "1234567.000000");
    EXPECT_EQ(codegen::formato("%s %d %u %%", "a", -3, 7u), "a -3 7 %");
}

TEST(FormatoCodigo, NamesCannotBreakAStringLiteral) {
    EXPECT_EQ(codegen::literalC("Error"), "Error");
    EXPECT_EQ(codegen::literalC("a\"b\\c"), "a\\\"b\\\\c");
    EXPECT_EQ(codegen::literalC("a\nb"), "a\\012b");
    // "??/" is a backslash to a C compiler that reads trigraphs.
    EXPECT_EQ(codegen::literalC("a?\?/b?"), "a\\?\\?/b\\?");
    // Characters that Windows-1252 cannot hold turn into "?" on saving; the
    // ones it holds stay as they are.
    EXPECT_EQ(codegen::literalC("\xCE\x94\xCE\x94/ Presi\xC3\xB3n"), "\\?\\?/ Presi\xC3\xB3n");
    EXPECT_EQ(codegen::literalC("\xC3|"), "\\?|");
    EXPECT_EQ(codegen::primerosCaracteres("Presi\xC3\xB3n", 6), "Presi\xC3\xB3");
    EXPECT_EQ(codegen::primerosCaracteres("abc", 39), "abc");
}

TEST(FormatoCodigo, Windows1252Bytes) {
    EXPECT_EQ(utf8ACp1252("c\xC3\xA1lculo"), "c\xE1lculo");
    EXPECT_EQ(utf8ACp1252("L\xC3\xB3gica \xE2\x82\xAC"), "L\xF3gica \x80");
    EXPECT_EQ(utf8ACp1252("\xE4\xB8\xAD|\xC3"), "?|?");
}

TEST(FragmentosConjuntos, TriangleIsWrittenLineByLine) {
    const auto t = conjunto(kConjuntoTriangulo, {-1, 0, 1});
    EXPECT_EQ(
        codigoC(*t),
        lineas({"                        if(x<(-1.000000))", "                            ux=0;",
                "                        if(x<(0.000000)&&x>=(-1.000000))",
                "                            ux=(x-(-1.000000))/((0.000000)-(-1.000000));",
                "                        if(x<(1.000000)&&x>=(0.000000))",
                "                            ux=((1.000000)-x)/((1.000000)-(0.000000));",
                "                        if(x>=(1.000000))", "                            ux=0;",
                "                        if(ux<0.0001)", "                            ux=0;"}));
}

TEST(FragmentosConjuntos, CurvedShapesPrintTheirHalfPoints) {
    const auto s = conjunto(kConjuntoS, {0, 2, 4});
    EXPECT_EQ(
        codigoC(*s),
        lineas({"                        if(x<(0.000000))", "                            ux=0;",
                "                        if(x<(1.000000)&&x>=(0.000000))",
                "                            {",
                "                                ux=(x-(0.000000))/((2.000000)-(0.000000));",
                "                                ux=2*ux*ux;", "                            }",
                "                        if(x<(2.000000)&&x>=(1.000000))",
                "                            {",
                "                                ux=(x-(2.000000))/((2.000000)-(0.000000));",
                "                                ux=1-2*ux*ux;", "                            }",
                "                        if(x>=(2.000000))", "                            ux=1;",
                "                        if(ux<0.0001)", "                            ux=0;"}));
    // Pi-bell: h1 = (a + m) / 2 and h3 = (b + M) / 2.
    const auto pb = partir(codigoC(*conjunto(kConjuntoPiCampana, {0, 2, 3, 5})));
    ASSERT_EQ(pb.size(), 28u);
    EXPECT_EQ(pb[2], "                        if(x<(1.000000)&&x>=(0.000000))");
    EXPECT_EQ(pb[12], "                        if(x<(3.000000)&&x>=(2.000000))");
    EXPECT_EQ(pb[14], "                        if(x<(4.000000)&&x>=(3.000000))");
    EXPECT_EQ(pb[16], "                                ux=(x-(3.000000))/((5.000000)-(3.000000));");
}

TEST(FragmentosConjuntos, EveryShapeHasItsSequence) {
    struct Caso {
        int id;
        std::vector<float> valores;
        std::size_t lineas;
        const char* primera;
        const char* tercera;
    };
    const std::vector<Caso> casos = {
        {kConjuntoL,
         {0, 1, 2},
         10,
         "                        if(x<(0.000000))",
         "                        if(x<(1.000000)&&x>=(0.000000))"},
        {kConjuntoPi,
         {0, 1, 2, 4},
         12,
         "                        if(x<(0.000000))",
         "                        if(x<(1.000000)&&x>=(0.000000))"},
        {kConjuntoGamma,
         {0, 1, 2},
         8,
         "                        if(x<(0.000000))",
         "                        if(x<(1.000000)&&x>=(0.000000))"},
        {kConjuntoZ,
         {-5, 0, 2},
         18,
         "                        if(x<(-5.000000))",
         "                        if(x<(0.000000))"},
        {kConjuntoCampana,
         {0, 1, 2},
         26,
         "                        if(x<(0.000000))",
         "                        if(x<(0.500000)&&x>=(0.000000))"},
        {kConjuntoSinglenton,
         {1.5f, 2.5f},
         8,
         "                        if(x<(1.500000))",
         "                        if(x<(2.500000)&&x>=(1.500000))"},
    };
    for (const auto& c : casos) {
        const auto l = partir(codigoC(*conjunto(c.id, c.valores)));
        ASSERT_EQ(l.size(), c.lineas) << tipoConjunto(c.id);
        EXPECT_EQ(l[0], c.primera) << tipoConjunto(c.id);
        EXPECT_EQ(l[2], c.tercera) << tipoConjunto(c.id);
        EXPECT_EQ(l[l.size() - 2], "                        if(ux<0.0001)");
        EXPECT_EQ(l.back(), "                            ux=0;");
    }
}

TEST(FragmentosConjuntos, CppConstructorLines) {
    struct Caso {
        std::unique_ptr<ConjuntoDifuso> conjunto;
        const char* linea;
    };
    std::vector<Caso> casos;
    casos.push_back(
        {conjunto(kConjuntoL, {0, 1, 2}), "    cd=new ConjuntoL(0.000000,1.000000,2.000000);\r\n"});
    casos.push_back({conjunto(kConjuntoTriangulo, {-1, 0, 1}),
                     "    cd=new ConjuntoTriangulo(-1.000000,0.000000,1.000000);\r\n"});
    casos.push_back({conjunto(kConjuntoPi, {0, 1, 2, 3}),
                     "    cd=new ConjuntoPi(0.000000,1.000000,2.000000,3.000000);\r\n"});
    casos.push_back({conjunto(kConjuntoGamma, {0, 1, 2}),
                     "    cd=new ConjuntoGamma(0.000000,1.000000,2.000000);\r\n"});
    casos.push_back(
        {conjunto(kConjuntoZ, {0, 1, 2}), "    cd=new ConjuntoZ(0.000000,1.000000,2.000000);\r\n"});
    casos.push_back({conjunto(kConjuntoCampana, {0, 1, 2}),
                     "    cd=new ConjuntoCampana(0.000000,1.000000,2.000000);\r\n"});
    casos.push_back(
        {conjunto(kConjuntoS, {0, 1, 2}), "    cd=new ConjuntoS(0.000000,1.000000,2.000000);\r\n"});
    casos.push_back({conjunto(kConjuntoPiCampana, {0, 1, 2, 3}),
                     "    cd=new ConjuntoPiCampana(0.000000,1.000000,2.000000,3.000000);\r\n"});
    casos.push_back({std::make_unique<ConjuntoSinglenton>("s", 2.0f, 0.5f),
                     "    cd=new ConjuntoSinglenton(2.000000,0.500000);\r\n"});
    for (const auto& c : casos) EXPECT_EQ(codigoCPP(*c.conjunto), c.linea) << c.conjunto->tipo();
}

TEST(FragmentosDifusores, IndexFillsEveryPlaceholder) {
    const float s[] = {0.0f, 0.5f};
    EXPECT_EQ(
        codigo_C(*crearDifusor(kConjuntoSinglenton, s), 2),
        lineas({"            if(x<Difusores[2].var1)", "            \tux=0;",
                "            if(x<Difusores[2].var2&&x>=Difusores[2].var1)", "            \tux=1;",
                "            if(x>=Difusores[2].var2)", "            \tux=0;"}));
    const float tres[] = {0.0f, 1.0f, 1.0f};
    const float cinco[] = {0.0f, 2.0f, 1.0f, 1.0f, 2.0f};
    struct Caso {
        std::unique_ptr<Difusor> difusor;
        std::size_t lineas;
        const char* cpp;
    };
    std::vector<Caso> casos;
    casos.push_back({crearDifusor(kConjuntoSinglenton, s), 6,
                     "    dif=new DifusorSinglenton(0.000000,0.500000);\r\n"});
    casos.push_back({crearDifusor(kConjuntoTriangulo, tres), 8,
                     "    dif=new DifusorTriangulo(0.000000,1.000000,1.000000);\r\n"});
    casos.push_back({crearDifusor(kConjuntoCampana, tres), 20,
                     "    dif=new DifusorCampana(0.000000,1.000000,1.000000);\r\n"});
    casos.push_back({crearDifusor(kConjuntoPi, cinco), 10,
                     "    dif=new DifusorPi(0.000000,2.000000,1.000000,1.000000,2.000000);\r\n"});
    casos.push_back(
        {crearDifusor(kConjuntoPiCampana, cinco), 23,
         "    dif=new DifusorPiCampana(0.000000,2.000000,1.000000,1.000000,2.000000);\r\n"});
    for (const auto& c : casos) {
        const std::string texto = codigo_C(*c.difusor, 7);
        EXPECT_EQ(partir(texto).size(), c.lineas) << c.difusor->tipo();
        EXPECT_EQ(texto.find("%u"), std::string::npos);
        EXPECT_EQ(texto.find("Difusores[0]"), std::string::npos);
        EXPECT_EQ(codigo_CPP(*c.difusor), c.cpp);
    }
}

TEST(FragmentosOperadores, NormsAndTheirParameterLine) {
    EXPECT_EQ(codigoC(Minimo()), lineas({"    if(x<y)", "    {", "    \tz=x;", "    }else", "    {",
                                         "    \tz=y;", "    }"}));
    EXPECT_EQ(codigoC(Producto()), lineas({"    z=x*y;"}));
    EXPECT_EQ(codigoC(FamiliaTp(1.5f)),
              lineas({"    float p=1.500000;", "    z=pow(1-x,p)+pow(1-y,p)-pow(1-x,p)*pow(1-y,p);",
                      "    z=1-pow(z,(1/p));"}));
    for (int id = 0; id < kNumeroNormas; ++id) {
        const auto n = crearNorma(id, 2.0f);
        const std::string c = codigoC(*n);
        EXPECT_EQ(c.rfind("    float p=2.000000;\r\n", 0) == 0, esFamiliaNorma(id)) << n->tipo();
        EXPECT_NE(c.find("z="), std::string::npos) << n->tipo();
    }
    const std::vector<std::string> cpp = {"Producto();\r\n",
                                          "Minimo();\r\n",
                                          "ProductoAcotado();\r\n",
                                          "ProductoDrastico();\r\n",
                                          "FamiliaTp(1.000000);\r\n",
                                          "FamiliaHp(1.000000);\r\n",
                                          "FamiliaSp(1.000000);\r\n",
                                          "FamiliaFp(1.000000);\r\n",
                                          "FamiliaYp(1.000000);\r\n",
                                          "FamiliaAp(1.000000);\r\n",
                                          "Maximo();\r\n",
                                          "SumaAcotada();\r\n",
                                          "SumaDrastica();\r\n",
                                          "ProductoHamacher();\r\n",
                                          "SumaHamacher();\r\n",
                                          "SumaEinstein();\r\n",
                                          "MinimoNilpotente();\r\n",
                                          "MaximoNilpotente();\r\n",
                                          "SumaIlimitada();\r\n"};
    for (int id = 0; id < kNumeroNormas; ++id)
        EXPECT_EQ(codigoCPP(*crearNorma(id, 1.0f)), cpp[static_cast<std::size_t>(id)]);
}

TEST(FragmentosOperadores, Implications) {
    EXPECT_EQ(codigoC(ImplicacionGodel()),
              lineas({"    if(x<=y)", "    \trel=1;", "    else", "    \trel=y;"}));
    EXPECT_EQ(codigoC(ImplicacionProducto()), lineas({"    \trel=x*y;"}));
    EXPECT_EQ(codigoC(ImplicacionGoguen()),
              lineas({"    if(x>0.00001)", "    \trel=y/x;", "    else", "    \trel=1000;",
                      "    if(rel>1)", "    \trel=1;"}));
    const std::vector<std::string> cpp = {
        "ImplicacionProducto();\r\n",    "ImplicacionMinimo();\r\n",
        "ImplicacionKleenDienes();\r\n", "ImplicacionLukasiewicz();\r\n",
        "ImplicacionZadeh();\r\n",       "ImplicacionEstocastica();\r\n",
        "ImplicacionGoguen();\r\n",      "ImplicacionGodel();\r\n",
        "ImplicacionAguda();\r\n"};
    for (int id = 0; id < kNumeroImplicaciones; ++id) {
        const auto i = crearImplicacion(id);
        EXPECT_EQ(codigoCPP(*i), cpp[static_cast<std::size_t>(id)]);
        EXPECT_NE(codigoC(*i).find("rel="), std::string::npos) << i->tipo();
    }
}

TEST(FragmentosConcresores, UnionStartsFromTheImplicationsDefault) {
    Universo e, s;
    e.autodefinirUniversoRecto(1, 3);
    s.autodefinirUniversoRecto(1, 3);
    MaquinaInferencia motor(e, s, 1);
    Maximo conj;
    struct Caso {
        int implicacion;
        const char* con;
    };
    for (const Caso c : {Caso{kImplicacionMinimo, "    float con=0.000000;"},
                         Caso{kImplicacionGodel, "    float con=1.000000;"}}) {
        motor.implicacion(crearImplicacion(c.implicacion));
        for (int id :
             {kPrimerMaximo, kUltimoMaximo, kMediaDeMaximos, kCentroDeGravedad, kBisector}) {
            const auto l = partir(codigoC(*crearConcresor(id, &motor, 1, &conj)));
            EXPECT_EQ(l[0], "float salidaConcreta1(float *ent)");
            EXPECT_EQ(l[2], "    int NumeroSalida=1;");
            EXPECT_EQ(l[3], c.con) << nombreConcresor(id);
            EXPECT_EQ(l.back(), "");
        }
    }
    const auto primero = codigoC(PrimerMaximo(&motor, 0, &conj));
    const auto ultimo = codigoC(UltimoMaximo(&motor, 0, &conj));
    EXPECT_NE(primero.find("        if(concreto<con)\r\n"), std::string::npos);
    EXPECT_NE(ultimo.find("        if(concreto<=con)\r\n"), std::string::npos);
    const auto altura = partir(codigoC(Altura(&motor, 0, &conj)));
    ASSERT_EQ(altura.size(), 27u);
    EXPECT_EQ(altura[3], "    float y;");
    EXPECT_EQ(altura[15], "            y=CentrosAltura[j][NumeroSalida];");
    // Only a sum in which nothing took part stands in for the denominator.
    const std::vector<std::string> guarda = {
        "    if(y2==0)", "        y2=100000.0;", "    ymax=y1/y2;", "    return ymax;", "}", ""};
    EXPECT_EQ(std::vector<std::string>(altura.end() - 6, altura.end()), guarda);
    const auto centro = partir(codigoC(CentroDeGravedad(&motor, 0, &conj)));
    EXPECT_EQ(std::vector<std::string>(centro.end() - 6, centro.end()), guarda);
    const std::vector<const char*> cpp = {"    conc=new PrimerMaximo(motor,1,Conjuncion);\r\n",
                                          "    conc=new UltimoMaximo(motor,1,Conjuncion);\r\n",
                                          "    conc=new MediaDeMaximos(motor,1,Conjuncion);\r\n",
                                          "    conc=new CentroDeGravedad(motor,1,Conjuncion);\r\n",
                                          "    conc=new Altura(motor,1,Conjuncion);\r\n",
                                          "    conc=new Bisector(motor,1,Conjuncion);\r\n",
                                          "    conc=new SumaPonderada(motor,1,Conjuncion);\r\n"};
    ASSERT_EQ(cpp.size(), static_cast<std::size_t>(kNumeroConcresores));
    for (int id = 0; id < kNumeroConcresores; ++id)
        EXPECT_EQ(codigoCPP(*crearConcresor(id, &motor, 1, &conj)),
                  cpp[static_cast<std::size_t>(id)]);
}
