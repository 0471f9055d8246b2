/*
 * Writes a C++ program against the fuzzy library: a class whose constructor rebuilds the system
 * with library calls, and a console `main` that runs it. `generarCPP` owns the text and passes it
 * to the helpers, which append in turn the input and output variables, the engine, the
 * defuzzification block, and the destructor with `main`. The generated statements run in that
 * order and later objects are built from earlier ones, so the helpers cannot be swapped. The
 * constructor is opened in `generarCPP` and closed in `concrecion`. The check point receives the
 * growing text between steps.
 */
#include "codegen/generador_cpp.h"

#include "codegen/formato_codigo.h"
#include "codegen/fragmentos_concresores.h"
#include "codegen/fragmentos_conjuntos.h"
#include "codegen/fragmentos_operadores.h"
#include "io/texto_numero.h"

namespace brumiax {

using codegen::escribir;
using codegen::escribirLinea;
using codegen::lineasFijas;

namespace {

double real(float v) { return static_cast<double>(v); }

// `entrada` decides whether a fuzzifier or the empty-conclusion setting may be written, and which
// universe receives the variable. The generated code reuses the single pointers `var`, `cd` and
// `dif`, so each object must be handed over before the next `new` replaces it.
void variables(const Universo& u, bool entrada, std::string& t, const PuntoControl& verTamano) {
    for (int i = 0; i < u.numeroVariables(); ++i) {
        const Variable& v = u.variable(i);
        escribirLinea(t, "    var=new Variable(%d);", v.numeroConjuntos());
        escribirLinea(t, "    var->rangoMinimo(%f);", real(v.rangoMinimo()));
        escribirLinea(t, "    var->rangoMaximo(%f);", real(v.rangoMaximo()));
        for (int j = 0; j < v.numeroConjuntos(); ++j) {
            // The fragment has to create the set and leave it in `cd`, which the next line adds.
            // Sets go in by number because the rules refer to them by position.
            t += codigoCPP(*v.conjunto(j));
            lineasFijas(t, {"    var->adicionarConjuntos(cd);"});
            verTamano(t);
        }
        if (entrada) {
            t += codigo_CPP(v.difusorEntrada());
            escribirLinea(t, "    dif->numeroPuntos(%d);", v.difusorEntrada().numeroPuntos());
            lineasFijas(t, {"    var->difusorEntrada(dif);"});
        }
        // The whole name is kept here; the limit of 39 characters belongs to the fixed buffer of
        // the C export.
        escribirLinea(t, "    var->nombreVariable(\"%s\");",
                      codegen::literalC(v.nombreVariable()).c_str());
        escribirLinea(t, "    var->numeroIntervalos(%d);", v.numeroIntervalos());
        // Written only for outputs that set it, so that other programs stay as they were.
        const ConclusionVacia& vacia = v.conclusionVacia();
        // Outside the Numero mode the second argument is written as 0, so the stored number does
        // not reach the text where it is not in use.
        if (!entrada && vacia.definida())
            t += "    var->conclusionVacia(" + std::to_string(static_cast<int>(vacia.modo)) + "," +
                 textoNumero(vacia.modo == ConclusionVacia::Numero ? vacia.numero : 0.0f,
                             FormatoNumero::LiteralFloat) +
                 ");\r\n";
        lineasFijas(t, {entrada ? "    entradas->adicionarVariable(var);"
                                : "    salidas->adicionarVariable(var);"});
        verTamano(t);
    }
}

// The library's builder calls, each hedge's exponent to the bit.
std::string expresionCpp(const NodoExpresion& n) {
    switch (n.tipo) {
        case NodoExpresion::Condicion:
            // The hedge argument is left out when there is none: input 1 and set 0 give
            // `Expresion::condicion(1,0,m)`, with a literal for `m`, and a hedge numbered 2 adds
            // `,2`.
            return "Expresion::condicion(" + std::to_string(n.entrada) + "," +
                   std::to_string(n.conjunto) + "," +
                   textoNumero(n.modificador, FormatoNumero::LiteralFloat) +
                   (n.cerco == Cerco::Ninguno ? std::string()
                                              : "," + std::to_string(static_cast<int>(n.cerco))) +
                   ")";
        case NodoExpresion::No: return "Expresion::no(" + expresionCpp(n.hijos[0]) + ")";
        case NodoExpresion::Y:
        case NodoExpresion::O: {
            // All children go into one braced list, as in `Expresion::y({a,b,c})`, where the C
            // export nests calls two by two.
            std::string t = n.tipo == NodoExpresion::Y ? "Expresion::y({" : "Expresion::o({";
            for (std::size_t k = 0; k < n.hijos.size(); ++k)
                t += (k ? "," : "") + expresionCpp(n.hijos[k]);
            return t + "})";
        }
    }
    return "";
}

// The engine takes both universes in its constructor, so the variables have to be written first.
// Every input and output of each rule is then stated by position, while OR marks, negations and
// weights appear only for the rules that need them.
void motor(const SistemaExportable& s, std::string& t, const PuntoControl& verTamano) {
    escribirLinea(t, "    motor=new MaquinaInferencia(entradas,salidas,%d);",
                  s.motor.numeroReglas());
    // Only `new ` is added here, so the fragment must supply the constructor call, the semicolon
    // and the line end.
    t += "    And=new " + codigoCPP(s.motor.and ());
    t += "    Composicion=new " + codigoCPP(s.motor.composicion());
    t += "    Implica=new " + codigoCPP(s.motor.implicacion());
    lineasFijas(t, {"    motor->and(And);", "    motor->composicion(Composicion);",
                    "    motor->implicacion(Implica);"});
    // OR rules only where some rule has one: other systems keep their code.
    if (codegen::usaDisyuncion(s)) {
        t += "    Disyuncion=new " + codigoCPP(s.motor.disyuncion());
        lineasFijas(t, {"    motor->disyuncion(Disyuncion);"});
        for (int r = 0; r < s.motor.numeroReglas(); ++r)
            if (s.motor.disyuntiva(r)) escribirLinea(t, "    motor->disyuntiva(%d,true);", r);
    }
    // Likewise the negated conditions.
    for (int r = 0; r < s.motor.numeroReglas(); ++r)
        for (int j = 0; j < s.motor.regla(r).numeroEntradas(); ++j)
            if (s.motor.negada(r, j)) escribirLinea(t, "    motor->negada(%d,%d,true);", r, j);
    lineasFijas(t, {""});
    verTamano(t);
    for (int r = 0; r < s.motor.numeroReglas(); ++r) {
        const Regla& regla = s.motor.regla(r);
        for (int j = 0; j < s.entradas.numeroVariables(); ++j) {
            escribirLinea(t, "    motor->conjuntoEntrada(%d,%d,%d);", r, j,
                          codegen::antecedente(regla, j));
            verTamano(t);
        }
        for (int j = 0; j < s.salidas.numeroVariables(); ++j) {
            escribirLinea(t, "    motor->conjuntoSalida(%d,%d,%d);", r, j,
                          codegen::consecuente(regla, j));
            verTamano(t);
        }
    }
    lineasFijas(t, {""});
    for (int r = 0; r < s.motor.numeroReglas(); ++r)
        for (int j = 0; j < s.entradas.numeroVariables(); ++j)
            escribirLinea(t, "    motor->modificador(%d,%d,%f);", r, j,
                          real(codegen::modificador(s.motor.regla(r), j)));
    lineasFijas(t, {""});
    // Conditions that are not a list, by the positions of the inputs and sets.
    if (s.motor.conExpresiones()) {
        for (int r = 0; r < s.motor.numeroReglas(); ++r)
            if (const ExpresionRegla& e = s.motor.regla(r).expresion()) {
                escribir(t, "    motor->expresion(%d,", r);
                t += expresionCpp(*e) + ");\r\n";
                verTamano(t);
            }
        lineasFijas(t, {""});
    }
    // Only the rules whose weight is not the library's default of 1.
    if (!s.motor.conPesos()) return;
    // With weights 1, 0.5 and 1, only `motor->peso(1,0.500000);` is written.
    for (int r = 0; r < s.motor.numeroReglas(); ++r)
        if (s.motor.peso(r) != 1.0f)
            escribirLinea(t, "    motor->peso(%d,%f);", r, real(s.motor.peso(r)));
    lineasFijas(t, {""});
}

// Comes last in the constructor because the block is built from `motor`; its final lines include
// the brace that ends the constructor. Each fragment has to leave its new object in `conc` for the
// line after it.
void concrecion(const SistemaExportable& s, std::string& t, const PuntoControl& verTamano) {
    lineasFijas(t, {"    concreto=new BloqueConcrecion(motor);"});
    t += "    Conjuncion=new " + codigoCPP(codegen::conjuncion(s));
    verTamano(t);
    for (int k = 0; k < s.concreto.numeroConcresores(); ++k) {
        t += codigoCPP(s.concreto.concresor(k));
        lineasFijas(t, {"    concreto->adicionarConcresor(conc);"});
        verTamano(t);
    }
    lineasFijas(t,
                {"    concreto->motor(motor);", "    concreto->conjuncion(Conjuncion);", "}", ""});
}

// The generated deletes free each object before those it was built from: the block before the
// engine, and the engine before the two universes.
void destructorYPrincipal(const char* n, std::string& t, const PuntoControl& verTamano) {
    escribirLinea(t, "%s::~%s()", n, n);
    lineasFijas(t, {"{", "    delete concreto;", "    delete motor;", "    delete entradas;",
                    "    delete salidas;", "}", ""});
    verTamano(t);
    // A standard C++ compiler refuses a main that does not return int. The
    // program ends where its input does instead of repeating forever.
    lineasFijas(t, {"int main()", "{", "    float *entra;", "    float *sale;"});
    escribirLinea(t, "    %s *sistema;", n);
    lineasFijas(t, {"    int NumeroEntradas;", "    int NumeroSalidas;"});
    escribirLinea(t, "    sistema=new %s;", n);
    // The arrays are sized from the system, so it must exist first. A failed read leaves `cin`
    // false and the later reads of that round fail too, so one test after the loop is enough to
    // stop before `calcular` gets incomplete inputs. Both `break`s still pass through the deletes,
    // and any answer but `s` ends the loop.
    lineasFijas(t, {"    NumeroEntradas=sistema->numeroEntradas();",
                    "    NumeroSalidas=sistema->numeroSalidas();",
                    "    entra=new float[NumeroEntradas];",
                    "    sale=new float[NumeroSalidas];",
                    "    int i;",
                    "    char q='s';",
                    "    while(q=='s')",
                    "    {",
                    "        for(i=0;i<NumeroEntradas;i++)",
                    "        {",
                    "            cout << sistema->nombreVariableEntrada(i) << \" : \";",
                    "            cin >> entra[i];",
                    "        }",
                    "        if(!cin)",
                    "            break;",
                    "        sistema->calcular(entra,sale);",
                    "        for(i=0;i<NumeroSalidas;i++)",
                    "        {",
                    "            cout << sistema->nombreVariableSalida(i) << \" : \";",
                    "            cout << sale[i] << \"\\n\";",
                    "        }",
                    "        cout << \"Desea otro cálculo ?(s/n)\";",
                    "        if(!(cin >> q))",
                    "            break;",
                    "    }",
                    "    delete sistema;",
                    "    delete[] entra;",
                    "    delete[] sale;",
                    "}",
                    ""});
}

}  // namespace

// `nombreClase` goes into the text as given, for the class, its constructor and destructor and the
// variable in `main`, so it must be a valid C++ identifier.
std::string generarCPP(const SistemaExportable& s, const std::string& nombreClase,
                       const PuntoControl& control) {
    const PuntoControl verTamano = [&control](std::string& t) {
        if (control) control(t);
    };
    const char* n = nombreClase.c_str();
    std::string t;
    lineasFijas(t, {"// Código C++ del Sistema de Lógica Difusa ", "", ""});
    verTamano(t);
    lineasFijas(t, {"#ifndef __FUZZY_HPP", "#include <fuzzy.hpp>", "#endif", ""});
    escribirLinea(t, "class %s:public SistemaLogicaDifusa", n);
    lineasFijas(t, {"{", "public:"});
    escribirLinea(t, "    %s();", n);
    escribirLinea(t, "    ~%s();", n);
    lineasFijas(t, {"protected:", "};", ""});
    escribirLinea(t, "%s::%s()", n, n);
    lineasFijas(t, {"{", "    ConjuntoDifuso *cd;", "    Difusor *dif;", "    Variable *var;",
                    "    Norma *And;", "    Norma *Composicion;", "    Norma *Conjuncion;",
                    "    Implicacion *Implica;", "    Concresor *conc;"});
    // The same test guards the assignment in `motor`; if the two differed, the program would use
    // an undeclared name or declare one it does not use.
    if (codegen::usaDisyuncion(s)) lineasFijas(t, {"    Norma *Disyuncion;"});
    lineasFijas(t, {""});
    escribirLinea(t, "    entradas=new Universo(%d);", s.entradas.numeroVariables());
    escribirLinea(t, "    salidas=new Universo(%d);", s.salidas.numeroVariables());
    // Written only for a system without the floor, so that others keep their code.
    if (s.entradas.sinUmbral()) lineasFijas(t, {"    entradas->sinUmbral(true);"});
    if (s.salidas.sinUmbral()) lineasFijas(t, {"    salidas->sinUmbral(true);"});
    lineasFijas(t, {""});
    verTamano(t);
    variables(s.entradas, true, t, verTamano);
    variables(s.salidas, false, t, verTamano);
    motor(s, t, verTamano);
    concrecion(s, t, verTamano);
    destructorYPrincipal(n, t, verTamano);
    return t;
}

}  // namespace brumiax
