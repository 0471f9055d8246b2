// The second half of the C program: the defuzzification functions, the
// functions that fill the data tables with the system's values, and the
// membership and operator functions spliced from the model's fragments.

#include "codegen/formato_codigo.h"
#include "codegen/fragmentos_concresores.h"
#include "codegen/fragmentos_conjuntos.h"
#include "codegen/fragmentos_operadores.h"
#include "codegen/fragmentos_parametricos.h"
#include "codegen/generador_c.h"
#include "io/texto_numero.h"

namespace brumiax {

using codegen::escribir;
using codegen::escribirLinea;
using codegen::formato;
using codegen::lineasFijas;

namespace {

// Widening to double is exact, so the only rounding is that of the `%f` in the formats, which
// prints six decimals. Values that must be exact go through `limiteSoporte` or `textoNumero`
// instead.
double real(float v) { return static_cast<double>(v); }

// `tabla` names both the generated function and the array it fills: "VariablesEntrada" gives
// `llenarVariablesEntrada()` and assignments to `VariablesEntrada[0]` onwards. The same index
// selects the variable in the switches of `pertenenciaVariable`, so the two orders must stay
// equal.
void llenarVariables(const Universo& u, const char* tabla, std::string& t,
                     const PuntoControl& verTamano) {
    escribirLinea(t, "void llenar%s()", tabla);
    lineasFijas(t, {"{"});
    for (int i = 0; i < u.numeroVariables(); ++i) {
        const Variable& v = u.variable(i);
        // The generated struct holds 39 characters and its terminator.
        const std::string nombre =
            codegen::literalC(codegen::primerosCaracteres(v.nombreVariable(), kLongitudNombreC));
        // The name is cut first and turned into a literal afterwards, so the limit counts
        // characters of the name itself and the cut cannot fall inside an escape.
        escribirLinea(t, "    strcpy(%s[%d].nombre,\"%s\");", tabla, i, nombre.c_str());
        escribirLinea(t, "    %s[%d].minimo=%f;", tabla, i, real(v.rangoMinimo()));
        escribirLinea(t, "    %s[%d].maximo=%f;", tabla, i, real(v.rangoMaximo()));
        escribirLinea(t, "    %s[%d].intervalos=%d;", tabla, i, v.numeroIntervalos());
        escribirLinea(t, "    %s[%d].intervalo=%f;", tabla, i, real(v.intervalo()));
        escribirLinea(t, "    %s[%d].numeroConjuntos=%d;", tabla, i, v.numeroConjuntos());
        verTamano(t);
    }
    lineasFijas(t, {"}", ""});
}

// Entradas is one flat table over every set of every input: `n` runs on from one variable to the
// next. With three sets in variable 0 and two in variable 1, set 1 of variable 1 lands in
// `Entradas[4]`. The generated `cabe` finds its row through `indiceEntradas(numVar,numConj)`,
// which has to count in this same order.
void llenarEntradas(const Universo& u, std::string& t, const PuntoControl& verTamano) {
    lineasFijas(t, {"void llenarEntradas()", "{"});
    int n = 0;
    for (int i = 0; i < u.numeroVariables(); ++i) {
        const Variable& v = u.variable(i);
        for (int j = 0; j < v.numeroConjuntos(); ++j, ++n) {
            const ConjuntoDifuso& c = *v.conjunto(j);
            if (esConjuntoParametrico(c.identificador())) {
                // Exact, so that a rule is skipped just where the engine skips it;
                // a support without end is an infinite bound.
                escribirLinea(t, "    Entradas[%d].minimo=%s;", n,
                              limiteSoporte(c.minimo()).c_str());
                escribirLinea(t, "    Entradas[%d].maximo=%s;", n,
                              limiteSoporte(c.maximo()).c_str());
            } else {
                escribirLinea(t, "    Entradas[%d].minimo=%f;", n, real(c.minimo()));
                escribirLinea(t, "    Entradas[%d].maximo=%f;", n, real(c.maximo()));
            }
            verTamano(t);
        }
    }
    lineasFijas(t, {"}", ""});
}

void llenarDifusores(const Universo& u, std::string& t, const PuntoControl& verTamano) {
    lineasFijas(t, {"void llenarDifusores()", "{"});
    for (int i = 0; i < u.numeroVariables(); ++i) {
        const Difusor& d = u.difusor(i);
        escribirLinea(t, "    Difusores[%d].minimo=%f;", i, real(d.minimo()));
        escribirLinea(t, "    Difusores[%d].maximo=%f;", i, real(d.maximo()));
        escribirLinea(t, "    Difusores[%d].centro=%f;", i, real(d.centro()));
        escribirLinea(t, "    Difusores[%d].puntos=%d;", i, d.numeroPuntos());
        escribirLinea(t, "    Difusores[%d].intervalo=%f;", i, real(d.intervalo()));
        escribirLinea(t, "    Difusores[%d].var1=%f;", i, real(d.var1()));
        escribirLinea(t, "    Difusores[%d].var2=%f;", i, real(d.var2()));
        escribirLinea(t, "    Difusores[%d].var3=%f;", i, real(d.var3()));
        escribirLinea(t, "    Difusores[%d].var4=%f;", i, real(d.var4()));
        verTamano(t);
    }
    lineasFijas(t, {"}", ""});
}

// Each row holds the set numbers of one rule, inputs first and outputs after them. With two inputs
// and one output, columns 0 and 1 are the conditions and column 2 the conclusion. The generated
// `valorConclusion` reads the conclusion at `NUMEROVARIABLESENTRADA+numSal`, so a change of layout
// here must be made there too.
void llenarReglas(const SistemaExportable& s, std::string& t, const PuntoControl& verTamano) {
    const int ni = s.entradas.numeroVariables();
    lineasFijas(t, {"void llenarReglas()", "{"});
    for (int r = 0; r < s.motor.numeroReglas(); ++r) {
        const Regla& regla = s.motor.regla(r);
        t += "    ";
        for (int j = 0; j < ni; ++j) {
            escribir(t, "Reglas[%d][%d]=%d;", r, j, codegen::antecedente(regla, j));
            verTamano(t);
        }
        for (int j = 0; j < s.salidas.numeroVariables(); ++j)
            escribir(t, "Reglas[%d][%d]=%d;", r, ni + j, codegen::consecuente(regla, j));
        t += codegen::kFinLinea;
        verTamano(t);
    }
    lineasFijas(t, {"}", ""});
}

// The columns match the input columns of Reglas. Conditions inside an expression do not read this
// table: `gradoC` writes their exponents into the call itself.
void llenarModificadores(const SistemaExportable& s, std::string& t,
                         const PuntoControl& verTamano) {
    lineasFijas(t, {"void llenarModificadores()", "{"});
    for (int r = 0; r < s.motor.numeroReglas(); ++r) {
        t += "    ";
        for (int j = 0; j < s.entradas.numeroVariables(); ++j)
            escribir(t, "Modificadores[%d][%d]=%f;", r, j,
                     real(codegen::modificador(s.motor.regla(r), j)));
        t += codegen::kFinLinea;
        verTamano(t);
    }
    lineasFijas(t, {"}", ""});
}

void llenarDisyuntivas(const SistemaExportable& s, std::string& t, const PuntoControl& verTamano) {
    lineasFijas(t, {"void llenarDisyuntivas()", "{"});
    for (int r = 0; r < s.motor.numeroReglas(); ++r) {
        escribirLinea(t, "    Disyuntivas[%d]=%d;", r, s.motor.disyuntiva(r) ? 1 : 0);
        verTamano(t);
    }
    lineasFijas(t, {"}", ""});
}

void llenarNegadas(const SistemaExportable& s, std::string& t, const PuntoControl& verTamano) {
    lineasFijas(t, {"void llenarNegadas()", "{"});
    for (int r = 0; r < s.motor.numeroReglas(); ++r) {
        const Regla& regla = s.motor.regla(r);
        t += "    ";
        // The bound is tested before `negada(j)` is called because a rule may cover fewer inputs
        // than the system. A rule with two inputs in a system of three gets 0 in its third column.
        for (int j = 0; j < s.entradas.numeroVariables(); ++j)
            escribir(t, "Negadas[%d][%d]=%d;", r, j,
                     j < regla.numeroEntradas() && regla.negada(j) ? 1 : 0);
        t += codegen::kFinLinea;
        verTamano(t);
    }
    lineasFijas(t, {"}", ""});
}

void llenarPesos(const SistemaExportable& s, std::string& t, const PuntoControl& verTamano) {
    lineasFijas(t, {"void llenarPesos()", "{"});
    for (int r = 0; r < s.motor.numeroReglas(); ++r) {
        escribirLinea(t, "    Pesos[%d]=%f;", r, real(s.motor.peso(r)));
        verTamano(t);
    }
    lineasFijas(t, {"}", ""});
}

void llenarCentrosAltura(const SistemaExportable& s, std::string& t,
                         const PuntoControl& verTamano) {
    lineasFijas(t, {"void llenarCentrosAltura()", "{"});
    for (int r = 0; r < s.motor.numeroReglas(); ++r) {
        t += "    ";
        for (int k = 0; k < s.salidas.numeroVariables(); ++k) {
            // The pointer may be null, when the rule's number selects no set of this output; the
            // cell then gets 0.0, so each rule still fills one cell per output.
            const ConjuntoDifuso* c =
                s.salidas.variable(k).conjunto(codegen::consecuente(s.motor.regla(r), k));
            escribir(t, "CentrosAltura[%d][%d]=%f;", r, k, c ? real(c->centroAltura()) : 0.0);
        }
        t += codegen::kFinLinea;
        verTamano(t);
    }
    lineasFijas(t, {"}", ""});
}

// A rule's value for the weighted methods: a linear conclusion's from the
// inputs, as the engine computes it (in double, input by input in their
// order, then the constant, rounded to float), any other set's height centre.
// The inputs are read as given, not from the moved fuzzifiers, whose centres
// are sums in float.
void valorConclusion(const SistemaExportable& s, std::string& t, const PuntoControl& verTamano) {
    const int entradas = s.entradas.numeroVariables();
    bool leeEntradas = false;
    lineasFijas(t, {"float valorConclusion(int numRegla,int numSal,float *ent)", "{",
                    "    double z=0;", "    switch(numSal)", "    {"});
    for (int k = 0; k < s.salidas.numeroVariables(); ++k) {
        const Variable& v = s.salidas.variable(k);
        // An output without linear conclusions gets no case, falls to the outer default and ends
        // at the CentrosAltura return. Inside a case, a set that is not linear takes the inner
        // default to the same return.
        if (!codegen::conConclusionesLineales(v)) continue;
        escribirLinea(t, "        case %d:", k);
        lineasFijas(t, {"            switch(Reglas[numRegla][NUMEROVARIABLESENTRADA+numSal])",
                        "            {"});
        for (int c = 0; c < v.numeroConjuntos(); ++c) {
            const ConjuntoDifuso& conjunto = *v.conjunto(c);
            if (conjunto.identificador() != kConjuntoLineal) continue;
            const std::vector<float> p = conjunto.parametros();
            escribirLinea(t, "            case %d:", c);
            // The last parameter is the constant, so the loop stops one short of it. Parameters 2,
            // 0.5 and -1 with two inputs write two terms and a return of z plus -1; inputs 3 and 4
            // then yield 6+2-1=7. The bound on `entradas` keeps surplus coefficients from reading
            // past the inputs. `p.back()` needs at least the constant to be there.
            for (int i = 0; i + 1 < static_cast<int>(p.size()) && i < entradas; ++i) {
                escribirLinea(
                    t, "                z=z+(%s)*ent[%d];",
                    textoNumero(p[static_cast<std::size_t>(i)], FormatoNumero::LiteralDouble)
                        .c_str(),
                    i);
                leeEntradas = true;
            }
            escribirLinea(t, "                return (float)(z+(%s));",
                          textoNumero(p.back(), FormatoNumero::LiteralDouble).c_str());
            verTamano(t);
        }
        lineasFijas(t, {"            default:break;", "            }break;"});
    }
    lineasFijas(t, {"        default:break;", "    }"});
    // When no term reads an input, as with conclusions that are constants only, `ent` would be an
    // unused parameter and could draw a warning. The cast to void uses it without effect.
    if (!leeEntradas) lineasFijas(t, {"    (void)ent;"});
    lineasFijas(t, {"    return CentrosAltura[numRegla][numSal];", "}", ""});
}

void pertenenciaDifusor(const Universo& u, std::string& t, const PuntoControl& verTamano) {
    lineasFijas(t, {"float pertenenciaDifusor(int numVar, float x)", "{", "    float ux=0;",
                    "    switch(numVar)", "    {"});
    for (int i = 0; i < u.numeroVariables(); ++i) {
        escribirLinea(t, "        case %d:", i);
        t += codigo_C(u.difusor(i), i);
        lineasFijas(t, {"            break;"});
        verTamano(t);
    }
    lineasFijas(t, {"        default:break;", "    }", "    return ux;", "}", ""});
}

// Serves inputs and outputs alike, so the whole signature comes in `encabezado`. It must name its
// parameters `numVar` and `numConj`, which the switches use, and the spliced fragments have to
// leave the degree in `ux`. A pair outside the cases returns 0.
void pertenenciaVariable(const Universo& u, const char* encabezado, std::string& t,
                         const PuntoControl& verTamano) {
    lineasFijas(t, {encabezado, "{", "    float ux=0;", "    switch(numVar)", "    {"});
    for (int i = 0; i < u.numeroVariables(); ++i) {
        const Variable& v = u.variable(i);
        escribirLinea(t, "        case %d:", i);
        lineasFijas(t, {"            switch(numConj)", "            {"});
        for (int j = 0; j < v.numeroConjuntos(); ++j) {
            escribirLinea(t, "            case %d:", j);
            t += codigoC(*v.conjunto(j));
            lineasFijas(t, {"                break;"});
            verTamano(t);
        }
        lineasFijas(t, {"            default:break;", "            }break;"});
        verTamano(t);
    }
    lineasFijas(t, {"        default:break;", "    }", "    return ux;", "}", ""});
}

// The degree of an expression in C: the same folds, left to right, as the
// engine's, with each hedge's exponent written to the bit.
std::string gradoC(const NodoExpresion& n) {
    switch (n.tipo) {
        case NodoExpresion::Condicion:
            // A leaf becomes a call: input 0, set 2 and hedge 1 give `condicion(0,2,m,1,ent)`,
            // with the exponent's literal in place of `m`. `ent` is the parameter of
            // `gradoExpresion`, so this text is valid only where that name exists.
            return formato("condicion(%d,%d,", n.entrada, n.conjunto) +
                   textoNumero(n.modificador, FormatoNumero::LiteralDouble) +
                   formato(",%d,ent)", static_cast<int>(n.cerco));
        case NodoExpresion::No: return "(1-" + gradoC(n.hijos[0]) + ")";
        case NodoExpresion::Y:
        case NodoExpresion::O: {
            // The first child starts the fold, so a node needs at least one. Children a, b and c
            // of a Y node give `And(And(a,b),c)`; a single child comes back unchanged, without an
            // operator. Grouping matters because float results are rounded at each step, and
            // another order may differ in the last bits.
            std::string a = gradoC(n.hijos[0]);
            const char* norma = n.tipo == NodoExpresion::Y ? "And(" : "Disyuncion(";
            for (std::size_t k = 1; k < n.hijos.size(); ++k)
                a = norma + a + "," + gradoC(n.hijos[k]) + ")";
            return a;
        }
    }
    return "0";
}

// Whether the expression may hold, as the engine tells before it computes.
std::string cabeC(const NodoExpresion& n) {
    switch (n.tipo) {
        case NodoExpresion::Condicion: return formato("cabe(%d,%d)", n.entrada, n.conjunto);
        // A negation cannot be ruled out by its child: where the child's set does not overlap the
        // input, the child's degree is 0 and the negation's is 1-0=1. The subtree is therefore not
        // examined.
        case NodoExpresion::No: return "1";
        case NodoExpresion::Y:
        case NodoExpresion::O: {
            // The parentheses keep each node's grouping, as `&&` binds tighter than `||` in C: an
            // O inside a Y reads `(cabe(0,1)&&(cabe(1,0)||cabe(1,2)))`. Y needs every child to be
            // possible, O only one.
            std::string a = "(" + cabeC(n.hijos[0]);
            for (std::size_t k = 1; k < n.hijos.size(); ++k)
                a += (n.tipo == NodoExpresion::Y ? "&&" : "||") + cabeC(n.hijos[k]);
            return a + ")";
        }
    }
    return "1";
}

// Builds one function that switches on the rule. `cuerpo` turns a rule's tree into the returned
// expression and `otro` is the answer for rules without one. With three rules of which only rule 1
// has an expression, the text holds `case 1:` and the default.
void casosExpresion(const SistemaExportable& s, const char* encabezado, const char* otro,
                    std::string (*cuerpo)(const NodoExpresion&), std::string& t,
                    const PuntoControl& verTamano) {
    lineasFijas(t, {encabezado, "{", "    switch(numRegla)", "    {"});
    for (int r = 0; r < s.motor.numeroReglas(); ++r)
        if (const ExpresionRegla& e = s.motor.regla(r).expresion()) {
            escribirLinea(t, "    case %d:", r);
            t += "        return " + cuerpo(*e) + ";" + codegen::kFinLinea;
            verTamano(t);
        }
    lineasFijas(t, {"    default:"});
    escribirLinea(t, "        return %s;", otro);
    lineasFijas(t, {"    }", "}", ""});
}

// `condicion` and `cabe` come before the functions whose text calls them. The hedge is applied
// before the power `m`: with `cerco` 1, a degree of 0.3 becomes 2*0.09=0.18 and 0.8 becomes
// 1-2*0.04=0.92; with 2, 0.18 goes back to sqrt(0.09)=0.3. Both branches of each formula meet at
// 0.5, so the tolerance there causes no jump. `And`, `Disyuncion` and `pertenenciaVariableEntrada`
// are defined further down and need declarations ahead of this point.
void expresiones(const SistemaExportable& s, std::string& t, const PuntoControl& verTamano) {
    // `cerco` 1 is "extremely", 2 "seldom", in double as the engine computes them.
    lineasFijas(t, {"float condicion(int numVar,int numConj,float m,int cerco,float *ent)",
                    "{",
                    "    double h;",
                    "    float ux;",
                    "    ux=pertenenciaVariableEntrada(numVar,numConj,ent[numVar]);",
                    "    h=ux;",
                    "    if(cerco==1)",
                    "        h=(h<=0.5||fabs(h-0.5)<1e-6)?2*h*h:1-2*(1-h)*(1-h);",
                    "    if(cerco==2)",
                    "        h=(h<=0.5||fabs(h-0.5)<1e-6)?sqrt(0.5*h):1-sqrt(0.5*(1-h));",
                    "    ux=(float)h;",
                    "    return pow(ux,m);",
                    "}",
                    "",
                    "int cabe(int numVar,int numConj)",
                    "{",
                    "    int indice=indiceEntradas(numVar,numConj);",
                    "    return !(Entradas[indice].minimo>Difusores[numVar].maximo||",
                    "             Entradas[indice].maximo<Difusores[numVar].minimo);",
                    "}",
                    ""});
    // The lambda ignores the tree: this function only tells which rules have an expression. The
    // two after it answer 1 for a rule without one, so their result alone does not tell such a
    // rule apart.
    casosExpresion(
        s, "int conExpresion(int numRegla)", "0",
        [](const NodoExpresion&) { return std::string("1"); }, t, verTamano);
    casosExpresion(s, "float gradoExpresion(int numRegla,float *ent)", "1", gradoC, t, verTamano);
    casosExpresion(s, "int cabeExpresion(int numRegla)", "1", cabeC, t, verTamano);
}

// `declaracion` and `retorno` must name the variable that the fragment assigns, `rel` for the
// implication and `z` for the norms; a mismatch would show only when the generated C is compiled.
void operador(const char* encabezado, const char* declaracion, const std::string& fragmento,
              const char* retorno, std::string& t) {
    lineasFijas(t, {encabezado, "{", declaracion});
    t += fragmento;
    lineasFijas(t, {retorno, "}", ""});
}

}  // namespace

// Appends to `codigo` and keeps what is already there, so it must follow `generarEncabezadoC` on
// the same string. Some tables and functions are written only for systems with the matching
// feature, and the code of the first half that declares or calls them has to follow the same
// conditions.
void generarCuerpoC(const SistemaExportable& s, std::string& codigo, const PuntoControl& control) {
    // `control` may be empty, as its default argument is. The wrapper tests it here, so the
    // helpers can call `verTamano` without a check of their own. It holds a reference to `control`
    // and is valid only during this call.
    const PuntoControl verTamano = [&control](std::string& t) {
        if (control) control(t);
    };
    std::string& t = codigo;
    for (int k = 0; k < s.concreto.numeroConcresores(); ++k) {
        t += codigoC(s.concreto.concresor(k));
        verTamano(t);
    }
    llenarVariables(s.entradas, "VariablesEntrada", t, verTamano);
    verTamano(t);
    llenarVariables(s.salidas, "VariablesSalida", t, verTamano);
    verTamano(t);
    llenarEntradas(s.entradas, t, verTamano);
    verTamano(t);
    llenarDifusores(s.entradas, t, verTamano);
    verTamano(t);
    llenarReglas(s, t, verTamano);
    verTamano(t);
    llenarModificadores(s, t, verTamano);
    verTamano(t);
    if (s.motor.conPesos()) {
        llenarPesos(s, t, verTamano);
        verTamano(t);
    }
    if (s.motor.conDisyunciones()) {
        llenarDisyuntivas(s, t, verTamano);
        verTamano(t);
    }
    if (s.motor.conNegaciones()) {
        llenarNegadas(s, t, verTamano);
        verTamano(t);
    }
    llenarCentrosAltura(s, t, verTamano);
    verTamano(t);
    if (codegen::conConclusionesLineales(s.salidas)) {
        valorConclusion(s, t, verTamano);
        verTamano(t);
    }
    if (s.motor.conExpresiones()) {
        expresiones(s, t, verTamano);
        verTamano(t);
    }
    pertenenciaDifusor(s.entradas, t, verTamano);
    verTamano(t);
    pertenenciaVariable(s.entradas,
                        "float pertenenciaVariableEntrada(int numVar,int numConj, float x)", t,
                        verTamano);
    verTamano(t);
    pertenenciaVariable(s.salidas,
                        "float pertenenciaVariableSalida(int numVar,int numConj, float x)", t,
                        verTamano);
    verTamano(t);
    operador("float Implicacion(float x,float y)", "    float rel;", codigoC(s.motor.implicacion()),
             "    return rel;", t);
    verTamano(t);
    // The drastic norms set `z` in three separate ifs that together cover
    // every degree; a compiler cannot tell, and warns that `z` may be unset.
    const char* const declaracionZ = "    float z=0;";
    operador("float Composicion(float x,float y)", declaracionZ, codigoC(s.motor.composicion()),
             "    return z;", t);
    verTamano(t);
    operador("float Conjuncion(float x,float y)", declaracionZ, codigoC(codegen::conjuncion(s)),
             "    return z;", t);
    verTamano(t);
    operador("float And(float x,float y)", declaracionZ, codigoC(s.motor.and ()), "    return z;",
             t);
    // A different question from the one asked for Disyuntivas: `gradoC` also writes calls to
    // `Disyuncion` for an O node, and those need the function even when no rule is marked as an OR
    // rule.
    if (codegen::usaDisyuncion(s))
        operador("float Disyuncion(float x,float y)", declaracionZ, codigoC(s.motor.disyuncion()),
                 "    return z;", t);
}

}  // namespace brumiax
