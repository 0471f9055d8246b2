/*
 * Builds small fuzzy systems, turns them into C and C++ source through generarC and generarCPP,
 * and compares the text with literal fragments. A DefSistema goes through construir, whose
 * exportable() is what the generators read. Both generators also take a callback that receives the
 * text built so far at their check points; some tests record its last line there, and one takes
 * the text away in pieces. The text is compared down to spaces, line ends and the order of
 * sections, so a change of layout in a generator shows up here.
 */
#include "codegen/generador_c.h"
#include "codegen/generador_cpp.h"
#include "sistemas_exportacion_prueba.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// Two inputs (3 and 2 sets), with `salidas` outputs.
DefSistema dosEntradas(int salidas) {
    DefSistema d;
    // The two inputs differ in range, number of intervals and number of sets, so an index or a
    // count taken from the wrong variable changes the generated text.
    d.entradas = {
        {"Error", -2, 2, 8, tresConjuntos(-2, 2, false)},
        {"Rate",
         0,
         1,
         4,
         {{kConjuntoL, "NEG", {0, 0.25f, 0.5f}}, {kConjuntoGamma, "POS", {0.5f, 0.75f, 1}}}}};
    for (int k = 0; k < salidas; ++k) {
        d.salidas.push_back({"Out" + std::to_string(k), 0, 1, 4, tresConjuntos(0, 1, true)});
        // Output 0 gets centre of gravity and the later ones height, so a system with two outputs
        // exercises two different defuzzifiers.
        d.concresores.push_back(k == 0 ? kCentroDeGravedad : kAltura);
    }
    // A rule lists a set for each input, a set for each output and a modifier for each input. Rule
    // 0 joins Error set 0 and Rate set 1 to set 2 of the outputs, with modifiers 1 and 0. The
    // parentheses in vector<int>(salidas, 2) matter: they give salidas copies of 2, where braces
    // would give a list holding the two numbers.
    d.reglas = {{{0, 1}, std::vector<int>(static_cast<std::size_t>(salidas), 2), {1, 0}},
                {{2, 0}, std::vector<int>(static_cast<std::size_t>(salidas), 1), {0.5f, 1}}};
    return d;
}

bool terminaEn(const std::string& t, const std::string& fin) {
    // The size test comes first because t.size() - fin.size() is unsigned and would wrap around
    // for a text shorter than fin.
    return t.size() >= fin.size() && t.compare(t.size() - fin.size(), fin.size(), fin) == 0;
}

bool contiene(const std::string& t, const std::string& linea) {
    // The CR LF ties the match to the end of a line, but its start is free: a longer line that
    // ends in linea also counts. Indentation is checked just where the caller writes it out.
    return t.find(linea + "\r\n") != std::string::npos;
}

// The last line of the text that says something (braces alone do not).
std::string ultimaLineaConTexto(const std::string& t) {
    // Walks the lines backwards, with fin as the end of the line under study. For "ab\r\n" fin
    // starts at 4, the CR LF at 2 gives an empty line starting at 4, fin drops to 2, and the next
    // turn finds no CR LF and returns "ab".
    std::size_t fin = t.size();
    while (fin > 0) {
        std::size_t inicio = t.rfind("\r\n", fin > 2 ? fin - 1 : 0);
        inicio = inicio == std::string::npos || inicio >= fin ? 0 : inicio + 2;
        const std::string linea = t.substr(inicio, fin - inicio);
        // The cast is needed because the text holds UTF-8 bytes above 0x7F, which may be negative
        // as plain char, and isalnum is undefined for such values.
        for (char c : linea)
            if (std::isalnum(static_cast<unsigned char>(c)))
                return linea.substr(0, linea.find('\r'));
        if (inicio == 0) break;
        // Steps over the two characters of the CR LF, so the previous line ends just before them.
        fin = inicio - 2;
    }
    return "";
}

// Runs a generator with a callback that notes the last meaningful line at each check point. The
// callback leaves the text as it is, so it keeps growing from one point to the next; the finished
// program is dropped.
std::vector<std::string> puntosDeControl(
    const std::function<std::string(const PuntoControl&)>& generar) {
    std::vector<std::string> puntos;
    generar([&puntos](std::string& t) { puntos.push_back(ultimaLineaConTexto(t)); });
    return puntos;
}

}  // namespace

TEST(GeneradorC, HeaderCountsAndTables) {
    const SistemaPrueba s = construir(dosEntradas(1));
    const std::string c = generarC(s.exportable());
    // rfind with position 0 can match at the very start alone, so a result of 0 means that the
    // text begins with this header.
    EXPECT_EQ(c.rfind("#include <stdio.h>\r\n#include <string.h>\r\n#include <math.h>\r\n\r\n", 0),
              0u);
    EXPECT_TRUE(contiene(c, "#define NUMEROREGLAS                 2"));
    EXPECT_TRUE(contiene(c, "#define NUMEROVARIABLESENTRADA       2"));
    EXPECT_TRUE(contiene(c, "#define NUMEROVARIABLESSALIDA        1"));
    // The sets of the inputs are numbered in one run: Error has 0 to 2 and Rate 3 and 4, five in
    // all. Entradas[3] is therefore the first set of Rate, starting at 0, and Entradas[5] must not
    // be there.
    EXPECT_TRUE(contiene(c, "#define NUMEROTOTALCONJUNTOSENTRADA  5"));
    EXPECT_TRUE(contiene(c, "    Entradas[3].minimo=0.000000;"));
    EXPECT_TRUE(contiene(c, "    Entradas[4].maximo=1.000000;"));
    EXPECT_FALSE(contiene(c, "    Entradas[5].minimo=0.000000;"));
    // A row of Reglas holds the input sets first and then the output sets: 0 and 1 for the inputs
    // of rule 0, 2 for its output.
    EXPECT_TRUE(contiene(c, "    Reglas[0][0]=0;Reglas[0][1]=1;Reglas[0][2]=2;"));
    EXPECT_TRUE(contiene(c, "    Modificadores[1][0]=0.500000;Modificadores[1][1]=1.000000;"));
    EXPECT_TRUE(contiene(c, "    VariablesEntrada[0].minimo=-2.000000;"));
    EXPECT_TRUE(contiene(c, "    strcpy(VariablesEntrada[1].nombre,\"Rate\");"));
    EXPECT_TRUE(contiene(c, "        printf(\"Desea otro c\xC3\xA1lculo ?(s/n)\");"));
    // The \\n is a backslash and an n in the generated text, not a line feed, so the loop below
    // does not stop at it.
    EXPECT_TRUE(contiene(c, "            printf(\"%f : \\n\",sale[i]);"));
    // Nothing but CR LF ends a line.
    for (std::size_t p = c.find('\n'); p != std::string::npos; p = c.find('\n', p + 1))
        ASSERT_EQ(c[p - 1], '\r') << "at " << p;
    EXPECT_TRUE(terminaEn(c, "    return z;\r\n}\r\n\r\n"));
}

TEST(GeneradorC, TwoOutputsGiveTwoFunctionsPrototypesAndCases) {
    const SistemaPrueba s = construir(dosEntradas(2));
    const std::string c = generarC(s.exportable());
    // The prototypes end in a semicolon and name their argument entra, while the definitions end
    // in a parenthesis and name it ent, so both are checked apart. CentrosAltura is indexed by
    // rule and then output; both outputs have the same sets and rule 0 concludes set 2 in each,
    // hence the same 0.875 twice.
    for (const char* l :
         {"float salidaConcreta0(float *entra);", "float salidaConcreta1(float *entra);",
          "        case 0 : respuesta=salidaConcreta0(ent);break;",
          "        case 1 : respuesta=salidaConcreta1(ent);break;",
          "float salidaConcreta0(float *ent)", "float salidaConcreta1(float *ent)",
          "    CentrosAltura[0][0]=0.875000;CentrosAltura[0][1]=0.875000;"})
        EXPECT_TRUE(contiene(c, l)) << l;
}

TEST(GeneradorC, SectionsComeInOrder) {
    const SistemaPrueba s = construir(sistemaPequeno());
    const std::string c = generarC(s.exportable());
    const std::vector<std::string> cabeceras = {
        "int main()",
        "void llenarDatos()",
        "void calcular(float *entra, float *sale)",
        "void actualizarEntradas(float *ent)",
        "int indiceEntradas(int numVar,int numConj)",
        "float pertenenciaComposicion(int numVar,int numRegla, float sal)",
        "float pertenenciaDifusores(float *ent)",
        "float pertenenciaImplicacion(int numSal,int numRegla,float *ent,float sal)",
        "float pertenenciaConsecuente(int numSal,int numRegla,float sal)",
        "float pertenenciaAntecedente(int numRegla,float *ent)",
        "int activarRegla(int numRegla)",
        "float salidaConcreta(int NumeroSalida,float *ent)",
        "float salidaConcreta0(float *ent)",
        "void llenarVariablesEntrada()",
        "void llenarVariablesSalida()",
        "void llenarEntradas()",
        "void llenarDifusores()",
        "void llenarReglas()",
        "void llenarModificadores()",
        "void llenarCentrosAltura()",
        "float pertenenciaDifusor(int numVar, float x)",
        "float pertenenciaVariableEntrada(int numVar,int numConj, float x)",
        "float pertenenciaVariableSalida(int numVar,int numConj, float x)",
        "float Implicacion(float x,float y)",
        "float Composicion(float x,float y)",
        "float Conjuncion(float x,float y)",
        "float And(float x,float y)"};
    std::size_t anterior = 0;
    for (const auto& h : cabeceras) {
        // Asking for a line break before and an opening brace after the header picks the
        // definition; a prototype, with its semicolon, does not match.
        const std::size_t p = c.find("\r\n" + h + "\r\n{\r\n");
        // A missing header has to stop the test here, since npos would pass the order check below
        // as the largest position.
        ASSERT_NE(p, std::string::npos) << h;
        EXPECT_GT(p, anterior) << h;
        anterior = p;
    }
    // activarRegla runs straight into the dispatcher.
    EXPECT_NE(c.find("    return 1;\r\n}\r\nfloat salidaConcreta(int NumeroSalida,float *ent)\r\n"),
              std::string::npos);
}

TEST(GeneradorC, CheckPointsComeWhereTheExportTakesFractions) {
    const SistemaPrueba s = construir(sistemaPequeno());
    const auto puntos =
        puntosDeControl([&](const PuntoControl& c) { return generarC(s.exportable(), c); });
    // One entry for each call of the callback, in order. The first is empty because the first
    // point comes before any text. A line given twice means that just braces or blank lines were
    // added between two points. A point can also fall inside a line: Reglas[0][0]=0; is seen
    // before Reglas[0][1]=1; is appended to it. The centre 0.875 is the middle of the plateau from
    // 0.75 to the end of the range at 1.
    const std::vector<std::string> esperados = {
        "",
        "float salidaConcreta(int NumeroSalida, float *entra);",
        "float And(float x,float y);",
        "        sale[i]=salidaConcreta(i,entra);",
        "        Difusores[i].var4=Difusores[i].var4+dx;",
        "    return comp;",
        "    return uxc;",
        "    return uxa;",
        "    return 1;",
        "    return respuesta;",
        "    return ymax;",
        "    VariablesEntrada[0].numeroConjuntos=2;",
        "    VariablesEntrada[0].numeroConjuntos=2;",
        "    VariablesSalida[0].numeroConjuntos=2;",
        "    VariablesSalida[0].numeroConjuntos=2;",
        "    Entradas[0].maximo=1.000000;",
        "    Entradas[1].maximo=1.500000;",
        "    Entradas[1].maximo=1.500000;",
        "    Difusores[0].var4=0.000000;",
        "    Difusores[0].var4=0.000000;",
        "    Reglas[0][0]=0;",
        "    Reglas[0][0]=0;Reglas[0][1]=1;",
        "    Reglas[1][0]=1;",
        "    Reglas[1][0]=1;Reglas[1][1]=0;",
        "    Reglas[1][0]=1;Reglas[1][1]=0;",
        "    Modificadores[0][0]=1.000000;",
        "    Modificadores[1][0]=1.000000;",
        "    Modificadores[1][0]=1.000000;",
        "    CentrosAltura[0][0]=0.875000;",  // the gamma's plateau centre
        "    CentrosAltura[1][0]=0.250000;",
        "    CentrosAltura[1][0]=0.250000;",
        "            break;",
        "    return ux;",
        "                break;",
        "                break;",
        "            }break;",
        "    return ux;",
        "                break;",
        "                break;",
        "            }break;",
        "    return ux;",
        "    return rel;",
        "    return z;",
        "    return z;"};
    EXPECT_EQ(puntos, esperados);
}

TEST(GeneradorC, FractionsTakenAtCheckPointsRebuildTheWholeProgram) {
    const SistemaPrueba s = construir(dosEntradas(2));
    const std::string entero = generarC(s.exportable());
    std::string guardado;
    // The callback may empty the text it is handed: the generator goes on appending to the same
    // string and returns what is left after the last removal. Joining the pieces in order must
    // give the program byte for byte.
    const std::string ultimo = generarC(s.exportable(), [&guardado](std::string& t) {
        if (t.size() > 2000) {
            guardado += t;
            t.clear();
        }
    });
    EXPECT_LE(ultimo.size(), entero.size());
    EXPECT_EQ(guardado + ultimo, entero);
}

TEST(GeneradorC, NamesAreKeptInsideTheirStringAndBuffer) {
    DefSistema d = sistemaPequeno();
    // 46 characters, with the quote last. The C program keeps the first 39, which with the closing
    // zero make 40 bytes for strcpy, so the quote is cut off; the C++ program keeps the whole name
    // and escapes the quote.
    d.entradas[0].nombre = std::string(45, 'x') + "\"";
    d.salidas[0].nombre = "a\\b";
    const SistemaPrueba s = construir(d);
    const std::string c = generarC(s.exportable());
    EXPECT_TRUE(
        contiene(c, "    strcpy(VariablesEntrada[0].nombre,\"" + std::string(39, 'x') + "\");"));
    // The name is a, one backslash and b; the generated literal needs the backslash doubled to
    // mean the same.
    EXPECT_TRUE(contiene(c, "    strcpy(VariablesSalida[0].nombre,\"a\\\\b\");"));
    const std::string cpp = generarCPP(s.exportable(), "S");
    EXPECT_TRUE(contiene(cpp, "    var->nombreVariable(\"" + std::string(45, 'x') + "\\\"\");"));
}

TEST(GeneradorCPP, ProgramText) {
    DefSistema d = dosEntradas(2);
    // The third set of Rate is given by its two ends, 1.75 and 2.25, but is written by centre and
    // width: (1.75 + 2.25) / 2 = 2 and 2.25 - 1.75 = 0.5.
    d.entradas[1].conjuntos.push_back({kConjuntoSinglenton, "ONE", {1.75f, 2.25f}});
    // An operator with a parameter, so that pConj has to reach the constructor call as
    // FamiliaSp(1.000000).
    d.conj = kFamiliaSp;
    d.pConj = 1.0f;
    const SistemaPrueba s = construir(d);
    const std::string t = generarCPP(s.exportable(), kNombreClasePropuesto);
    // The literal is split after \xB3 because the d of "digo" is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(
        t.rfind("// C\xC3\xB3"
                "digo C++ del Sistema de L\xC3\xB3gica Difusa \r\n\r\n\r\n"
                "#ifndef __FUZZY_HPP\r\n#include <fuzzy.hpp>\r\n#endif\r\n\r\n"
                "class MySystem:public SistemaLogicaDifusa\r\n{\r\npublic:\r\n    MySystem();\r\n"
                "    ~MySystem();\r\nprotected:\r\n};\r\n\r\nMySystem::MySystem()\r\n{\r\n",
                0),
        0u);
    // Indices count from 0 and start with the rule: conjuntoEntrada(0,1,1) is rule 0, input 1, set
    // 1, and modificador(1,0,0.500000) is rule 1, input 0.
    for (const char* l :
         {"    entradas=new Universo(2);", "    salidas=new Universo(2);",
          "    cd=new ConjuntoSinglenton(2.000000,0.500000);",
          "    motor=new MaquinaInferencia(entradas,salidas,2);", "    And=new Minimo();",
          "    Implica=new ImplicacionMinimo();", "    motor->conjuntoEntrada(0,1,1);",
          "    motor->conjuntoSalida(1,1,1);", "    motor->modificador(1,0,0.500000);",
          "    Conjuncion=new FamiliaSp(1.000000);", "    sistema=new MySystem;",
          "    MySystem *sistema;", "MySystem::~MySystem()",
          "            cout << sale[i] << \"\\n\";"})
        EXPECT_TRUE(contiene(t, l)) << l;
    // Three sets, each followed by its adding line, then the fuzzifier, then the name.
    const std::string primera =
        "    var=new Variable(3);\r\n    var->rangoMinimo(-2.000000);\r\n    var->rangoMaximo(2.000000);\r\n"
        "    cd=new ConjuntoL(-2.000000,-1.000000,0.000000);\r\n    var->adicionarConjuntos(cd);\r\n"
        "    cd=new ConjuntoTriangulo(-1.000000,0.000000,1.000000);\r\n    var->adicionarConjuntos(cd);\r\n"
        "    cd=new ConjuntoGamma(0.000000,1.000000,2.000000);\r\n    var->adicionarConjuntos(cd);\r\n"
        "    dif=new DifusorSinglenton(0.000000,0.010000);\r\n    dif->numeroPuntos(1);\r\n"
        "    var->difusorEntrada(dif);\r\n    var->nombreVariable(\"Error\");\r\n"
        "    var->numeroIntervalos(8);\r\n    entradas->adicionarVariable(var);\r\n";
    EXPECT_NE(t.find(primera), std::string::npos);
    // The defuzzifiers are added in the order of the outputs, centre of gravity for 0 and height
    // for 1, as dosEntradas chose them.
    EXPECT_NE(
        t.find(
            "    conc=new CentroDeGravedad(motor,0,Conjuncion);\r\n    concreto->adicionarConcresor(conc);\r\n"
            "    conc=new Altura(motor,1,Conjuncion);\r\n    concreto->adicionarConcresor(conc);\r\n"
            "    concreto->motor(motor);\r\n    concreto->conjuncion(Conjuncion);\r\n}\r\n\r\n"),
        std::string::npos);
    EXPECT_TRUE(terminaEn(t, "    delete[] sale;\r\n}\r\n\r\n"));
}

TEST(GeneradorCPP, CheckPoints) {
    const SistemaPrueba s = construir(sistemaPequeno());
    const auto puntos =
        puntosDeControl([&](const PuntoControl& c) { return generarCPP(s.exportable(), "S", c); });
    // Unlike the C program, the first point comes once the title line is written. Within a rule
    // there is a point after its input set and another after its output set. The last one sees
    // delete salidas; and what follows it, down to the end of the program, reaches the caller
    // through the returned string alone.
    const std::vector<std::string> esperados = {
        "// C\xC3\xB3"
        "digo C++ del Sistema de L\xC3\xB3gica Difusa ",
        "    salidas=new Universo(1);",
        "    var->adicionarConjuntos(cd);",
        "    var->adicionarConjuntos(cd);",
        "    entradas->adicionarVariable(var);",
        "    var->adicionarConjuntos(cd);",
        "    var->adicionarConjuntos(cd);",
        "    salidas->adicionarVariable(var);",
        "    motor->implicacion(Implica);",
        "    motor->conjuntoEntrada(0,0,0);",
        "    motor->conjuntoSalida(0,0,1);",
        "    motor->conjuntoEntrada(1,0,1);",
        "    motor->conjuntoSalida(1,0,0);",
        "    Conjuncion=new Maximo();",
        "    concreto->adicionarConcresor(conc);",
        "    delete salidas;"};
    EXPECT_EQ(puntos, esperados);
}
