// The first half of the C program: declarations, main and the engine's
// evaluation functions, which do not depend on the system's values.

#include "codegen/generador_c.h"

#include "codegen/formato_codigo.h"

namespace brumiax {

using codegen::escribirLinea;
using codegen::lineasFijas;

namespace {

// Writes the sizes, structs, global tables and prototypes. The prototypes let the functions that
// follow call one another in whatever order they are written, so a change to a generated
// function's signature must be made here too.
void declaraciones(const SistemaExportable& s, std::string& t, const PuntoControl& verTamano) {
    lineasFijas(t, {"#include <stdio.h>", "#include <string.h>", "#include <math.h>", ""});
    escribirLinea(t, "#define NUMEROREGLAS                 %d", s.motor.numeroReglas());
    escribirLinea(t, "#define NUMEROVARIABLESENTRADA       %d", s.entradas.numeroVariables());
    escribirLinea(t, "#define NUMEROVARIABLESSALIDA        %d", s.salidas.numeroVariables());
    // Entradas holds the sets of all the inputs in one flat array of this size; the generated
    // indiceEntradas turns an input and a set number into a position in it.
    escribirLinea(t, "#define NUMEROTOTALCONJUNTOSENTRADA  %d",
                  codegen::totalConjuntosEntrada(s.entradas));
    lineasFijas(t, {"",
                    "struct conjunto{",
                    "\tchar nombre[40];",
                    "\tfloat minimo;",
                    "\tfloat maximo;",
                    "};",
                    "",
                    "struct variable{",
                    "\tchar nombre[40];",
                    "\tfloat minimo;",
                    "\tfloat maximo;",
                    "\tint intervalos;",
                    "\tfloat intervalo;",
                    "\tint numeroConjuntos;",
                    "};",
                    "",
                    "struct difusor{",
                    "\tfloat minimo;",
                    "\tfloat maximo;",
                    "\tfloat centro;",
                    "\tfloat var1;",
                    "\tfloat var2;",
                    "\tfloat var3;",
                    "\tfloat var4;",
                    "\tint puntos;",
                    "\tfloat intervalo;",
                    "};",
                    "",
                    "struct variable VariablesEntrada[NUMEROVARIABLESENTRADA];",
                    "struct variable VariablesSalida[NUMEROVARIABLESSALIDA];",
                    "struct conjunto Entradas[NUMEROTOTALCONJUNTOSENTRADA];",
                    "struct difusor Difusores[NUMEROTOTALCONJUNTOSENTRADA];",
                    "int Reglas[NUMEROREGLAS][NUMEROVARIABLESENTRADA+NUMEROVARIABLESSALIDA];",
                    "float Modificadores[NUMEROREGLAS][NUMEROVARIABLESENTRADA];"});
    // Rule weights only where some rule has one: other systems keep their code.
    const bool pesos = s.motor.conPesos();
    if (pesos) lineasFijas(t, {"float Pesos[NUMEROREGLAS];"});
    // Likewise the connective of each rule, only where some rule joins with OR.
    const bool disyunciones = s.motor.conDisyunciones();
    if (disyunciones) lineasFijas(t, {"int Disyuntivas[NUMEROREGLAS];"});
    // And which conditions are negated, only where some rule negates one.
    const bool negaciones = s.motor.conNegaciones();
    if (negaciones) lineasFijas(t, {"int Negadas[NUMEROREGLAS][NUMEROVARIABLESENTRADA];"});
    // Expression rules get no table of their own here: their conditions become generated
    // functions, so only the prototypes further down depend on this flag.
    const bool expresiones = s.motor.conExpresiones();
    lineasFijas(
        t, {"", "float CentrosAltura[NUMEROREGLAS][NUMEROVARIABLESSALIDA];", "",
            "void llenarDatos();", "void llenarVariablesEntrada();",
            "void llenarVariablesSalida();", "void llenarEntradas();", "void llenarDifusores();",
            "void llenarReglas();", "void llenarModificadores();"});
    // These three flags must agree with the ones that add the calls in llenarDatos. A call without
    // its prototype, or a table declared but not filled, would leave the generated program broken
    // or computing with zeros.
    if (pesos) lineasFijas(t, {"void llenarPesos();"});
    if (disyunciones) lineasFijas(t, {"void llenarDisyuntivas();"});
    if (negaciones) lineasFijas(t, {"void llenarNegadas();"});
    lineasFijas(t, {"", "void llenarCentrosAltura();", "", "void calcular(float *ent,float *sal);",
                    "", "float salidaConcreta(int NumeroSalida, float *entra);"});
    verTamano(t);
    // One prototype per output, numbered from 0, as the cases of the dispatcher salidaConcreta
    // are. Two outputs give salidaConcreta0 and salidaConcreta1.
    for (int k = 0; k < s.salidas.numeroVariables(); ++k)
        escribirLinea(t, "float salidaConcreta%d(float *entra);", k);
    lineasFijas(
        t, {"", "float pertenenciaComposicion(int numVar, int numRegla, float sal);",
            "float pertenenciaDifusores(float *ent);",
            "float pertenenciaImplicacion(int numSal, int numRegla,float *ent, float sal);",
            "float pertenenciaConsecuente(int numSal, int numRegla, float sal);",
            "float pertenenciaAntecedente(int numRegla, float *ent);",
            "int activarRegla(int numRegla);", "float pertenenciaDifusor(int numVar, float x);",
            "float pertenenciaVariableEntrada(int numVar,int numConj, float x);",
            "float pertenenciaVariableSalida(int numVar,int numConj, float x);", "",
            "int indiceEntradas(int numRegla,int numVar);", "void actualizarEntradas(float *ent);",
            "", "float Implicacion(float x,float y);", "float Composicion(float x,float y);",
            "float Conjuncion(float x,float y);", "float And(float x,float y);"});
    // Asked of the whole system through a shared helper rather than of conDisyunciones alone. The
    // OR branch of pertenenciaAntecedente calls Disyuncion, so the prototype has to be present
    // whenever that branch is written.
    if (codegen::usaDisyuncion(s)) lineasFijas(t, {"float Disyuncion(float x,float y);"});
    // A rule's value where some output concludes linearly, from the inputs.
    if (codegen::conConclusionesLineales(s.salidas))
        lineasFijas(t, {"float valorConclusion(int numRegla,int numSal,float *ent);"});
    // And the rules whose conditions are an expression, one case each.
    if (expresiones)
        lineasFijas(t, {"", "int conExpresion(int numRegla);",
                        "float gradoExpresion(int numRegla,float *ent);",
                        "int cabeExpresion(int numRegla);",
                        "float condicion(int numVar,int numConj,float m,int cerco,float *ent);",
                        "int cabe(int numVar,int numConj);"});
    lineasFijas(t, {""});
    verTamano(t);
}

// What only some systems' programs have: each part is written only where the
// system uses it, so that other programs stay as they were.
struct Partes {
    // Gates the Pesos table's filler call and the multiplication at the end of
    // pertenenciaAntecedente.
    bool pesos;
    // Gates the OR branches, both in the antecedent's degree and in the test of whether a rule can
    // fire.
    bool disyunciones;
    // Gates the complement after each hedge and the skipping of negated conditions in
    // activarRegla; it affects AND and OR branches alike.
    bool negaciones;
    // Gates the branches that hand a rule to gradoExpresion and cabeExpresion instead of reading
    // its row of Reglas.
    bool expresiones;
};

// Writes main, llenarDatos, calcular and actualizarEntradas. The generated main fills the tables
// once, before its loop, and then reads one number per input for each calculation; input that
// fails to parse as a number ends the program with status 0.
void principal(const Partes& p, std::string& t, const PuntoControl& verTamano) {
    // With `void main` the program's exit status is whatever the last call
    // left behind, so scripts would see a failure; an int main returns 0.
    // The answer is read past the line end that follows the last number, and
    // the program ends where its input does instead of repeating forever.
    lineasFijas(t, {"int main()",
                    "{",
                    "    float entra[NUMEROVARIABLESENTRADA];",
                    "    float sale[NUMEROVARIABLESSALIDA];",
                    "    char q='s';",
                    "    llenarDatos();",
                    "    while(q=='s')",
                    "    {",
                    "        int i;",
                    "        for(i=0;i<NUMEROVARIABLESENTRADA;i++)",
                    "        {",
                    "            float e;",
                    "            printf(\"%s : \",VariablesEntrada[i].nombre);",
                    "            if(scanf(\"%f\",&e)!=1)",
                    "                return 0;",
                    "            entra[i]=e;",
                    "        }",
                    "        calcular(entra,sale);",
                    "        for(i=0;i<NUMEROVARIABLESSALIDA;i++)",
                    "        {",
                    "            printf(\"%s : \",VariablesSalida[i].nombre);",
                    "            printf(\"%f : \\n\",sale[i]);",
                    "        }",
                    "        printf(\"Desea otro cálculo ?(s/n)\");",
                    "        fflush(stdin);",
                    "        if(scanf(\" %c\",&q)!=1)",
                    "            return 0;",
                    "    }",
                    "    return 0;",
                    "}",
                    "",
                    "void llenarDatos()",
                    "{",
                    "    llenarVariablesEntrada();",
                    "    llenarVariablesSalida();",
                    "    llenarEntradas();",
                    "    llenarDifusores();",
                    "    llenarReglas();",
                    "    llenarModificadores();"});
    // The optional tables are filled after the fixed ones and before llenarCentrosAltura, which
    // stays last so that it runs with the rules, sets and weights already in place.
    if (p.pesos) lineasFijas(t, {"    llenarPesos();"});
    if (p.disyunciones) lineasFijas(t, {"    llenarDisyuntivas();"});
    if (p.negaciones) lineasFijas(t, {"    llenarNegadas();"});
    lineasFijas(
        t, {"    llenarCentrosAltura();", "}", "", "void calcular(float *entra, float *sale)", "{",
            "    int i;", "    for(i=0;i<NUMEROVARIABLESSALIDA;i++)", "    {",
            "        sale[i]=salidaConcreta(i,entra);", "    }", "}", ""});
    verTamano(t);
    // Moves each input's fuzzifier so that its centre lands on the new input, keeping its shape.
    // With centre 2, ends 1 and 3, and input 5, dx is 3 and the ends become 4 and 6. The shift is
    // relative to the current position, so centre, ends and var1 to var4 must move together;
    // repeating the same input gives dx 0 and changes nothing.
    lineasFijas(t, {"void actualizarEntradas(float *ent)", "{", "    float dx;", "    int i;",
                    "    for(i=0;i<NUMEROVARIABLESENTRADA;i++)", "    {",
                    "        dx=ent[i]-Difusores[i].centro;",
                    "        Difusores[i].centro=Difusores[i].centro+dx;",
                    "        Difusores[i].minimo=Difusores[i].minimo+dx;",
                    "        Difusores[i].maximo=Difusores[i].maximo+dx;",
                    "        Difusores[i].var1=Difusores[i].var1+dx;",
                    "        Difusores[i].var2=Difusores[i].var2+dx;",
                    "        Difusores[i].var3=Difusores[i].var3+dx;",
                    "        Difusores[i].var4=Difusores[i].var4+dx;", "    }", "}", ""});
    verTamano(t);
}

// Writes the functions that combine the fuzzified input with one rule, from the composition down
// to the consequent's degree. None of this text depends on the system, so it takes no flags:
// optional behaviour enters through the functions it calls.
void composicion(std::string& t, const PuntoControl& verTamano) {
    // indiceEntradas adds up the set counts of the earlier inputs: if input 0 has 3 sets, set 2 of
    // input 1 is at 3+2=5. In pertenenciaComposicion, a rule that cannot fire answers
    // Implicacion(0,0) without sampling. Otherwise comp keeps the largest composed degree found,
    // starting from 0. The counters in inter begin at 1, so sampling starts one interval above the
    // fuzzifier's lower end; with 5 points they run 1, 2, 3, 4 and return to 1.
    lineasFijas(t, {"int indiceEntradas(int numVar,int numConj)",
                    "{",
                    "    int contador=0;",
                    "    int i;",
                    "    for(i=0;i<numVar;i++)",
                    "    {",
                    "        contador=contador+VariablesEntrada[i].numeroConjuntos;",
                    "    }",
                    "    contador=contador+numConj;",
                    "    return contador;",
                    "}",
                    "",
                    "float pertenenciaComposicion(int numVar,int numRegla, float sal)",
                    "{",
                    "    float ux;",
                    "    float uxa;",
                    "    float uxab;",
                    "    float comp=0;",
                    "    float x[NUMEROVARIABLESENTRADA];",
                    "    int inter[NUMEROVARIABLESENTRADA];",
                    "    if(!activarRegla(numRegla))",
                    "    {",
                    "        comp=Implicacion(0,0);",
                    "    }",
                    "    else{",
                    "        int casos=1;",
                    "        int i;",
                    "        for(i=0;i<NUMEROVARIABLESENTRADA;i++)",
                    "        {",
                    "            casos=casos*Difusores[i].puntos;",
                    "            inter[i]=1;",
                    "        }",
                    "        for(i=0;i<casos;i++)",
                    "        {",
                    "            int k;",
                    "            for(k=0;k<NUMEROVARIABLESENTRADA;k++)",
                    "            {",
                    "                x[k]=Difusores[k].minimo+Difusores[k].intervalo*inter[k];",
                    "                inter[k]=inter[k]+1;",
                    "                if(inter[k]>=Difusores[k].puntos)",
                    "                {",
                    "                    inter[k]=1;",
                    "                }",
                    "            }",
                    "            uxab=pertenenciaImplicacion(numVar,numRegla,x,sal);",
                    "            uxa=pertenenciaDifusores(x);",
                    "            ux=Composicion(uxa,uxab);",
                    "            if(ux>comp)",
                    "            {",
                    "                comp=ux;",
                    "            }",
                    "        }",
                    "    }",
                    "    return comp;",
                    "}",
                    ""});
    verTamano(t);
    // pertenenciaDifusores starts from input 0 and joins the others with And, so it needs at least
    // one input. A row of Reglas holds the input sets first and the output sets after them: with 2
    // inputs, the set of output 1 is in column 2+1=3. The consequent lookup relies on that layout.
    lineasFijas(t, {"float pertenenciaDifusores(float *ent)",
                    "{",
                    "    float uxd;",
                    "    int j=0;",
                    "    uxd=pertenenciaDifusor(j,ent[j]);",
                    "    for(j=1;j<NUMEROVARIABLESENTRADA;j++)",
                    "    {",
                    "    uxd=And(uxd,pertenenciaDifusor(j,ent[j]));",
                    "    }",
                    "    return uxd;",
                    "}",
                    "",
                    "float pertenenciaImplicacion(int numSal,int numRegla,float *ent,float sal)",
                    "{",
                    "    float uxa,uxb;",
                    "    uxa=pertenenciaAntecedente(numRegla,ent);",
                    "    uxb=pertenenciaConsecuente(numSal,numRegla,sal);",
                    "    return Implicacion(uxa,uxb);",
                    "}",
                    "",
                    "float pertenenciaConsecuente(int numSal,int numRegla,float sal)",
                    "{",
                    "    float uxc;",
                    "    int conj;",
                    "    conj=Reglas[numRegla][NUMEROVARIABLESENTRADA+numSal];",
                    "    uxc=pertenenciaVariableSalida(numSal,conj,sal);",
                    "    return uxc;",
                    "}",
                    ""});
    verTamano(t);
}

// An OR rule: a removed input (hedge 0 or less) adds nothing, and a rule
// with no remaining condition holds not at all, as the engine reads it.
void antecedenteDisyuntivo(std::string& t, bool negaciones) {
    // Takes the first remaining condition as it is, through primera, instead of joining it with
    // the initial 0. That way the result does not depend on how Disyuncion treats 0. The test is
    // written as not greater than 0, so a NaN hedge is also skipped.
    lineasFijas(t, {"    if(Disyuntivas[numRegla])", "    {", "        int primera=1;",
                    "        uxa=0;", "        for(j=0;j<NUMEROVARIABLESENTRADA;j++)", "        {",
                    "            if(!(Modificadores[numRegla][j]>0.0))",
                    "                continue;", "            conj=Reglas[numRegla][j];",
                    "            ux=pertenenciaVariableEntrada(j,conj,ent[j]);",
                    "            ux=pow(ux,Modificadores[numRegla][j]);"});
    // Must stay between the power and the join: the complement applies to the hedged degree of
    // this condition alone, not to what has been accumulated.
    if (negaciones)
        lineasFijas(t, {"            if(Negadas[numRegla][j])", "                ux=1-ux;"});
    // Ends with an else block left open. The caller writes the AND reading inside it and must
    // close it, which antecedentes does under the same flag.
    lineasFijas(t, {"            uxa=primera?ux:Disyuncion(uxa,ux);", "            primera=0;",
                    "        }", "    }else", "    {"});
}

// Writes pertenenciaAntecedente and activarRegla. In the first, the expression, OR and AND
// readings are nested else branches that each leave their result in uxa, so the weight that
// follows applies to whichever one ran.
void antecedentes(const Partes& p, std::string& t, const PuntoControl& verTamano) {
    lineasFijas(t, {"float pertenenciaAntecedente(int numRegla,float *ent)", "{", "    float ux;",
                    "    float uxa;", "    int conj;", "    int j=0;"});
    // Opens an else block around everything up to the weight; its closing brace is written further
    // down under the same flag.
    if (p.expresiones)
        lineasFijas(t, {"    if(conExpresion(numRegla))", "    {",
                        "        uxa=gradoExpresion(numRegla,ent);", "    }else", "    {"});
    if (p.disyunciones) antecedenteDisyuntivo(t, p.negaciones);
    // Input 0 is handled before the loop to give uxa its first value, and the lookup relies on j
    // still being 0 here. A degree of 0.5 with hedge 2 becomes 0.25, and 0.75 if the condition is
    // negated.
    lineasFijas(
        t, {"    conj=Reglas[numRegla][0];", "    ux=pertenenciaVariableEntrada(j,conj,ent[j]);",
            "    if(Modificadores[numRegla][0]>0.0)", "    {",
            "        uxa=pow(ux,Modificadores[numRegla][0]);"});
    // NOT after the hedge, as the engine reads "x is not very a".
    if (p.negaciones)
        lineasFijas(t, {"        if(Negadas[numRegla][0])", "            uxa=1-uxa;"});
    // An input whose hedge is not above 0 counts as 1, the neutral degree of a conjunction, so it
    // leaves the rest of the AND rule unchanged. An AND rule with no remaining condition therefore
    // starts from 1, where an OR rule starts from 0.
    lineasFijas(t, {"    }else", "    {", "        uxa=1;", "    }",
                    "    for(j=1;j<NUMEROVARIABLESENTRADA;j++)", "    {",
                    "        conj=Reglas[numRegla][j];",
                    "        ux=pertenenciaVariableEntrada(j,conj,ent[j]);",
                    "        if(Modificadores[numRegla][j]>0.0)", "        {",
                    "            ux=pow(ux,Modificadores[numRegla][j]);"});
    if (p.negaciones)
        lineasFijas(t, {"            if(Negadas[numRegla][j])", "                ux=1-ux;"});
    lineasFijas(t, {"        }else", "        {", "            ux=1;", "        }",
                    "        uxa=And(uxa,ux);", "    }"});
    // Closes the else block that antecedenteDisyuntivo left open, and the next line closes the one
    // for expressions. Each brace must keep the flag that opened it, or some systems' programs
    // would not compile.
    if (p.disyunciones) lineasFijas(t, {"    }"});
    if (p.expresiones) lineasFijas(t, {"    }"});
    // A rule of weight 1 keeps its degree untouched, as the engine does.
    if (p.pesos)
        lineasFijas(t, {"    if(Pesos[numRegla]!=1)", "    {", "        uxa=uxa*Pesos[numRegla];",
                        "    }"});
    lineasFijas(t, {"    return uxa;", "}", ""});
    verTamano(t);
    // activarRegla compares only supports, not degrees, so pertenenciaComposicion can skip the
    // sampling loop for a rule whose sets the fuzzified input does not reach.
    lineasFijas(t, {"int activarRegla(int numRegla)", "{", "    int i;"});
    // Comes before the other tests and returns at once, so an expression rule is never judged by
    // its row of Reglas.
    if (p.expresiones)
        lineasFijas(t,
                    {"    if(conExpresion(numRegla))", "        return cabeExpresion(numRegla);"});
    // An OR rule fires when one of its remaining conditions can; a negated
    // condition can anywhere, and never keeps an AND rule from firing.
    if (p.disyunciones)
        lineasFijas(
            t,
            {"    if(Disyuntivas[numRegla])", "    {",
             "        for(i=0;i<NUMEROVARIABLESENTRADA;i++)", "        {",
             "            int indice=indiceEntradas(i,Reglas[numRegla][i]);",
             p.negaciones ? "            if(Modificadores[numRegla][i]>0.0&&(Negadas[numRegla][i]||"
                          : "            if(Modificadores[numRegla][i]>0.0&&",
             "               !(Entradas[indice].minimo>Difusores[i].maximo||",
             p.negaciones ? "                 Entradas[indice].maximo<Difusores[i].minimo)))"
                          : "                 Entradas[indice].maximo<Difusores[i].minimo))",
             "                return 1;", "        }", "        return 0;", "    }"});
    // The AND test gives 0 as soon as one set's support lies wholly beyond the fuzzifier's. A set
    // over 0 to 10 and a fuzzifier over 12 to 14 are apart because 10<12. The comparisons are
    // strict, so supports that merely touch still count as overlapping.
    lineasFijas(
        t, {"    for(i=0;i<NUMEROVARIABLESENTRADA;i++)", "    {", "        float bmn,bmx,cmn,cmx;",
            "        int numCon;", "        int indice;"});
    if (p.negaciones) lineasFijas(t, {"        if(Negadas[numRegla][i])", "            continue;"});
    lineasFijas(
        t,
        {"        numCon=Reglas[numRegla][i];", "        indice=indiceEntradas(i,numCon);",
         "        bmn=Entradas[indice].minimo;", "        bmx=Entradas[indice].maximo;",
         "        cmn=Difusores[i].minimo;", "        cmx=Difusores[i].maximo;",
         "        if(bmn>cmx||bmx<cmn)", "            return 0;", "    }", "    return 1;", "}"});
    verTamano(t);
}

// Writes the switch that lets calcular reach each output's own function by number. The case labels
// use the same numbering as the prototypes in declaraciones, and a number outside them answers 0.
void despachador(const SistemaExportable& s, std::string& t, const PuntoControl& verTamano) {
    lineasFijas(t, {"float salidaConcreta(int NumeroSalida,float *ent)", "{",
                    "    float respuesta;", "    switch(NumeroSalida)", "    {"});
    for (int k = 0; k < s.salidas.numeroVariables(); ++k) {
        // Converted to unsigned to match the %u in the format, which is used twice: for the case
        // label and for the function's suffix.
        const auto u = static_cast<unsigned>(k);
        escribirLinea(t, "        case %u : respuesta=salidaConcreta%u(ent);break;", u, u);
    }
    lineasFijas(t,
                {"        default:respuesta=0;break;", "    }", "    return respuesta;", "}", ""});
    verTamano(t);
}

}  // namespace

// Appends to codigo without clearing it, so the caller may already have text there. The
// declarations must come first because they hold the macros, tables and prototypes that the later
// functions use.
void generarEncabezadoC(const SistemaExportable& sistema, std::string& codigo,
                        const PuntoControl& control) {
    // Wraps a control that may be empty, so the writers can call verTamano after each section
    // without testing it. It holds control by reference and must not outlive this call.
    const PuntoControl verTamano = [&control](std::string& t) {
        if (control) control(t);
    };
    // The flags are read once and shared by the writers below, so the filler calls and the
    // branches agree. The order of the values must follow the order of the fields in Partes.
    const Partes partes{sistema.motor.conPesos(), sistema.motor.conDisyunciones(),
                        sistema.motor.conNegaciones(), sistema.motor.conExpresiones()};
    declaraciones(sistema, codigo, verTamano);
    principal(partes, codigo, verTamano);
    composicion(codigo, verTamano);
    antecedentes(partes, codigo, verTamano);
    despachador(sistema, codigo, verTamano);
}

// Calls the control once on the empty text before anything is written, then lets the head and the
// body append to the same string. The control receives that string by non-const reference, so it
// may alter the text as well as inspect it.
std::string generarC(const SistemaExportable& sistema, const PuntoControl& control) {
    std::string codigo;
    if (control) control(codigo);
    generarEncabezadoC(sistema, codigo, control);
    generarCuerpoC(sistema, codigo, control);
    return codigo;
}

}  // namespace brumiax
