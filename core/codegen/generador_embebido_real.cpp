// The embedded export in float: the engine's literal walk (the rules that
// fire, the sup-star composition over the fuzzifiers' sample points, the
// union over the rules at each grid point, the defuzzifier's reduction) in
// single precision, with the system as constant tables and code.

#include "codegen/fragmentos_embebidos.h"
#include "codegen/generador_embebido_partes.h"
#include "defuzzification/concresor.h"
#include "membership/conjuntos_parametricos.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace brumiax::embebido {

namespace {

using std::to_string;

// The float value below which a degree is 0: the smallest float not below
// `umbral`, so that comparing floats with it is comparing with `umbral`.
std::string umbralReal(double umbral) {
    // Casting to float can land on either side of the double. 0.7 becomes about 0.69999999, which
    // is below it, so the next float up, about 0.70000005, is taken; 0.1 rounds upward already and
    // is kept. Without the step a degree equal to the lower float would survive here although it
    // is under the double threshold.
    float u = static_cast<float>(umbral);
    if (static_cast<double>(u) < umbral) u = std::nextafter(u, 2.0f);
    return real(u);
}

// Builds the C text piece by piece. The pieces share state: `casos`, `uniones`, `math` and
// `motivo` are filled by some methods and read by later ones, so the order of calls in fuente()
// matters. Both references must outlive the object.
struct Generador {
    const SistemaExportable& s;
    const std::string& nombre;
    // Empty while all goes well. A method that meets something it cannot export writes the reason
    // here and returns an empty string; the callers go on, and fuente() tests it once the pieces
    // that can fail are done.
    std::string motivo;
    // Set as soon as one emitted piece calls a math function, and not cleared again; it decides
    // whether the source includes math.h.
    bool math = false;
    int ni, no, nr;
    // The product of the fuzzifiers' sample counts, worked out at the start of fuente(). It
    // multiplies in place, so fuente() can run only once per object. A value of 1 selects the
    // short form in contexto(), composicion() and evaluar().
    long long casos = 1;
    // The number of each variable's first set when sets are counted across the whole universe,
    // with one closing entry that bounds them. That entry is left out of the emitted tables and
    // used to size their integer type.
    std::vector<int> primEnt, primSal;
    std::map<std::string, std::string> uniones;  // the union's code -> its function

    Generador(const SistemaExportable& sis, const std::string& n)
        : s(sis),
          nombre(n),
          ni(sis.entradas.numeroVariables()),
          no(sis.salidas.numeroVariables()),
          nr(sis.motor.numeroReglas()),
          primEnt(primerosConjuntos(sis.entradas)),
          primSal(primerosConjuntos(sis.salidas)) {}

    // A set's degree at `x`: its shape's piece on its values, then the floor.
    std::string grado(const ConjuntoDifuso& c, const Expresiones& p, double umbral) {
        // Looks the shape up by identifier. The piece it returns is C code that leaves the degree
        // in `r`, a local declared by the function being built around it.
        const FormaEmbebida* f = formaEmbebida(c.identificador());
        if (!f) {
            motivo = "the set \"" + c.nombre() + "\" has a shape the export does not know";
            return "";
        }
        math = math || f->usaMath;
        std::string t = f->real(p);
        // The parametric branch is written with a negated comparison, so a NaN from the shape's
        // arithmetic also becomes 0, and it caps the result at 1. The other branch applies only
        // the floor.
        if (f->parametrica)
            t += "        if(!(r>=" + umbralReal(umbral) + ")) r=0.0f; else if(r>1.0f) r=1.0f;\n";
        else
            t += "        if(r<" + umbralReal(umbral) + ") r=0.0f;\n";
        return t;
    }

    // Emits one switch over all the sets of a universe. An unknown number falls to default and
    // yields 0.
    std::string gradosUniverso(const Universo& u, const char* funcion) {
        std::string t = "static float " + std::string(funcion) + "(int s, float x)\n{\n";
        t += "    float r=0.0f;\n    switch(s)\n    {\n";
        // The case number runs on from one variable to the next. With 3 sets in the first variable
        // and 2 in the second, the cases are 0 to 2 and 3 to 4, so set 1 of the second is case 4.
        // The generated code reaches it as the variable's first number plus the local index.
        int n = 0;
        for (int i = 0; i < u.numeroVariables(); ++i)
            for (int c = 0; c < u.variable(i).numeroConjuntos(); ++c, ++n) {
                const ConjuntoDifuso& conjunto = *u.variable(i).conjunto(c);
                Expresiones p;
                for (float v : valoresForma(conjunto)) p.push_back(real(v));
                t += "    case " + to_string(n) + ": /* " + comentario(conjunto.nombre()) + " */\n";
                t += grado(conjunto, p, conjunto.umbral()) + "        break;\n";
            }
        return t + "    default: break;\n    }\n    return r;\n}\n\n";
    }

    // Each fuzzifier's degree on the points it was moved to, p[0..3].
    std::string gradosDifusores() {
        std::string t = "static float grado_difusor(int i, const float *p, float x)\n{\n";
        t += "    float r=0.0f;\n    switch(i)\n    {\n";
        for (int i = 0; i < ni; ++i) {
            const Difusor& d = s.entradas.difusor(i);
            const std::size_t anchos = d.anchos().size();
            // The number of points must match what evaluar() writes into c.f for the same count of
            // widths: one width gives two points, two give three, otherwise four.
            const int puntos = anchos == 1 ? 2 : anchos == 2 ? 3 : 4;
            Expresiones p;
            // The shape receives the texts p[0], p[1] and so on instead of constants, because
            // these points move with the input at each call.
            for (int k = 0; k < puntos; ++k) p.push_back("p[" + to_string(k) + "]");
            t += "    case " + to_string(i) + ":\n" + grado(d.forma(), p, d.forma().umbral());
            t += "        break;\n";
        }
        return t + "    default: break;\n    }\n    return r;\n}\n\n";
    }

    std::string operador(const char* funcion, const OperadorEmbebido* o, float p) {
        // A null fragment means the operator has no C form. The fragment's code reads `x` and `y`
        // and leaves its result in `z`.
        if (!o) {
            motivo =
                std::string("an operator of the system (") + funcion + ") has no embedded form";
            return "";
        }
        math = math || o->usaMath;
        return "static float " + std::string(funcion) + "(float x, float y)\n{\n    float z;\n" +
               o->real(real(p)) + "    return z;\n}\n\n";
    }

    // These functions come out ahead of the rule code that calls them, since C needs them defined
    // before use. norma_o is emitted only if the system uses a disjunction.
    std::string operadores() {
        std::string t = operador("norma_y", normaEmbebida(s.motor.and ().identificador()),
                                 s.motor.and ().parametro());
        if (codegen::usaDisyuncion(s))
            t += operador("norma_o", normaEmbebida(s.motor.disyuncion().identificador()),
                          s.motor.disyuncion().parametro());
        t += operador("norma_composicion", normaEmbebida(s.motor.composicion().identificador()),
                      s.motor.composicion().parametro());
        t += operador("implica", implicacionEmbebida(s.motor.implicacion().identificador()), 0.0f);
        for (int k = 0; k < no; ++k) {
            // The weighted methods fold no union.
            const int metodo = s.concreto.concresor(k).identificador();
            if (metodo == kAltura || metodo == kSumaPonderada) continue;
            const Norma& u = union_(s, k);
            // Outputs with the same union operator and the same parameter text share one function.
            // Two outputs with equal unions give only norma_union0; a different parameter on a
            // third gives norma_union1.
            const std::string clave = to_string(u.identificador()) + ":" + real(u.parametro());
            if (uniones.count(clave)) continue;
            // The name takes the map's size before the new entry goes in, so numbering starts at 0
            // and has no gaps.
            const std::string f = "norma_union" + to_string(uniones.size());
            uniones[clave] = f;
            t += operador(f.c_str(), normaEmbebida(u.identificador()), u.parametro());
        }
        return t;
    }

    // Finds the function that operadores() registered for this output, so it must run after it. An
    // output reduced by a weighted method may have none and gets an empty string, which its code
    // does not use.
    std::string funcionUnion(int k) const {
        const Norma& u = union_(s, k);
        const auto f = uniones.find(to_string(u.identificador()) + ":" + real(u.parametro()));
        return f == uniones.end() ? std::string() : f->second;
    }

    bool algunaRegla(bool (*prueba)(const Regla&, int)) const {
        for (int j = 0; j < nr; ++j)
            for (int i = 0; i < ni; ++i)
                if (!s.motor.regla(j).expresion() && prueba(s.motor.regla(j), i)) return true;
        return false;
    }

    // Besides the tables, it reports which optional ones were written. The four flags must go
    // unchanged to antecedentes() and activacion(), or the generated code would index a table that
    // does not exist or ignore one that does.
    std::string tablasReglas(bool& modificadores, bool& negadas, bool& disyuntivas, bool& pesos) {
        modificadores = algunaRegla([](const Regla& r, int i) { return r.modificador(i) != 1.0f; });
        negadas = algunaRegla([](const Regla& r, int i) { return r.negada(i); });
        disyuntivas = false;
        pesos = false;
        std::vector<long long> ant, con;
        int maximoConjuntos = 0;
        std::string mods, pes, neg, dis;
        for (int j = 0; j < nr; ++j) {
            const Regla& r = s.motor.regla(j);
            disyuntivas = disyuntivas || (r.disyuntiva() && !r.expresion());
            // Unlike the other flags, this one counts expression rules too, because the weight is
            // applied after the switch that holds both kinds of rule.
            pesos = pesos || r.peso() != 1.0f;
            for (int i = 0; i < ni; ++i) {
                // An expression rule still takes up its row, filled with set 0 and modifier 1, so
                // that j*inputs+i finds the right cell for the rules after it.
                ant.push_back(r.expresion() ? 0 : r.antecedente(i));
                mods += (mods.empty() ? "" : ",") + real(r.expresion() ? 1.0f : r.modificador(i));
                neg += std::string(neg.empty() ? "" : ",") + (r.negada(i) ? "1" : "0");
            }
            for (int k = 0; k < no; ++k) con.push_back(r.consecuente(k));
            pes += (pes.empty() ? "" : ",") + real(r.peso());
            dis += std::string(dis.empty() ? "" : ",") + (r.disyuntiva() ? "1" : "0");
        }
        for (int i = 0; i < ni; ++i)
            maximoConjuntos = std::max(maximoConjuntos, s.entradas.variable(i).numeroConjuntos());
        for (int k = 0; k < no; ++k)
            maximoConjuntos = std::max(maximoConjuntos, s.salidas.variable(k).numeroConjuntos());
        // One integer type serves both rule tables, so its range has to cover the largest set
        // count among inputs and outputs alike.
        const std::string tipo = tipoEntero(0, maximoConjuntos);
        const std::string dims = "[" + to_string(nr) + "][" + to_string(ni) + "]";
        std::string t = "/* Per rule and input, the set its condition names. */\n";
        t += tablaEnteros(tipo + " antecedentes[" + to_string(nr * ni) + "]", ant);
        t += tablaEnteros(tipo + " consecuentes[" + to_string(nr * no) + "]", con);
        if (modificadores) t += "static const float modificadores[]={" + mods + "};\n";
        if (negadas) t += "static const unsigned char negadas[]={" + neg + "};\n";
        if (disyuntivas) t += "static const unsigned char disyuntivas[]={" + dis + "};\n";
        if (pesos) t += "static const float pesos[]={" + pes + "};\n";
        std::vector<long long> primeros(primEnt.begin(), primEnt.end() - 1);
        t += tablaEnteros(
            std::string(tipoEntero(0, primEnt.back())) + " primer_conjunto[" + to_string(ni) + "]",
            primeros);
        std::string apoyos;
        for (int i = 0; i < ni; ++i)
            for (int c = 0; c < s.entradas.variable(i).numeroConjuntos(); ++c) {
                // Two values per set, lower end then upper, in the same order as the case numbers.
                // The generated cabe() relies on that: set number 4 has its support at positions 8
                // and 9.
                const ConjuntoDifuso& x = *s.entradas.variable(i).conjunto(c);
                apoyos +=
                    (apoyos.empty() ? "" : ",\n    ") + real(x.minimo()) + "," + real(x.maximo());
            }
        t += "/* Each input set's support: a rule fires where its sets meet the fuzzifiers. */\n";
        return t + "static const float apoyos[]={" + apoyos + "};\n\n";
    }

    // The contexto of one call: what depends on the inputs but not on the output.
    std::string contexto() const {
        std::string t = "struct contexto\n{\n    float x[" + to_string(ni) + "];\n";
        t += "    float f[" + to_string(ni) + "][4];\n";
        t += "    float desde[" + to_string(ni) + "],hasta[" + to_string(ni) + "];\n";
        // With a single sample point the fuzzifiers' joint degree and each rule's firing degree
        // are the same for every output and grid point, so they are kept here once instead of
        // being worked out again in composicion().
        if (casos == 1) t += "    float difusores;\n    float alfa[" + to_string(nr) + "];\n";
        t += "    unsigned char activa[" + to_string(nr) + "];\n};\n\n";
        return t;
    }

    // Turns a condition tree into one nested C expression over the sampled inputs `s`. The set
    // number is made global at generation time, so the emitted call carries a plain constant.
    std::string expresion(const NodoExpresion& n) const {
        switch (n.tipo) {
            case NodoExpresion::Condicion:
                return "condicion(grado_entrada(" +
                       to_string(primEnt[static_cast<std::size_t>(n.entrada)] + n.conjunto) +
                       ",s[" + to_string(n.entrada) + "])," + to_string(static_cast<int>(n.cerco)) +
                       "," + real(n.modificador) + ")";
            case NodoExpresion::No: return "(1.0f-" + expresion(n.hijos[0]) + ")";
            case NodoExpresion::Y:
            case NodoExpresion::O: {
                std::string a = expresion(n.hijos[0]);
                const char* f = n.tipo == NodoExpresion::Y ? "norma_y(" : "norma_o(";
                // A node with several children folds from the left: three conditions A, B, C under
                // an AND become norma_y(norma_y(A,B),C). A node with one child is just that child.
                for (std::size_t k = 1; k < n.hijos.size(); ++k)
                    a = f + a + "," + expresion(n.hijos[k]) + ")";
                return a;
            }
        }
        return "0.0f";
    }

    // The activation test for the same tree: a cheap check of whether the rule could fire, made on
    // supports alone, with AND and OR turned into && and ||.
    std::string cabe(const NodoExpresion& n) const {
        switch (n.tipo) {
            case NodoExpresion::Condicion:
                return "cabe(" + to_string(n.entrada) + "," + to_string(n.conjunto) + ",c)";
            // A complement can be positive where its set's degree is 0, so the supports under it
            // cannot rule the rule out.
            case NodoExpresion::No: return "1";
            case NodoExpresion::Y:
            case NodoExpresion::O: {
                std::string a = "(" + cabe(n.hijos[0]);
                for (std::size_t k = 1; k < n.hijos.size(); ++k)
                    a += (n.tipo == NodoExpresion::Y ? "&&" : "||") + cabe(n.hijos[k]);
                return a + ")";
            }
        }
        return "1";
    }

    std::string antecedentes(bool mods, bool neg, bool dis, bool pesos) {
        std::string t;
        const bool expresiones = s.motor.conExpresiones();
        if (expresiones) {
            math = true;
            t += "static float condicion(float h, int cerco, float m)\n{\n";
            // The middle point 0.5 is matched with a tolerance of 1e-6, so a degree a rounding
            // step above it still takes the lower branch.
            t += "    int bajo=h<=0.5f||(h-0.5f<1e-6f&&h-0.5f>-1e-6f);\n";
            // The first hedge pushes degrees away from 0.5: 0.3 becomes 2*0.09=0.18 and 0.8
            // becomes 1-2*0.04=0.92. The second, on the next line, undoes it: 0.18 gives
            // sqrt(0.09)=0.3 and 0.92 gives 1-sqrt(0.04)=0.8.
            t += "    if(cerco==1) h=bajo?2.0f*h*h:1.0f-2.0f*(1.0f-h)*(1.0f-h);\n";
            t += "    if(cerco==2) h=bajo?sqrtf(0.5f*h):1.0f-sqrtf(0.5f*(1.0f-h));\n";
            t += "    return m==1.0f?h:powf(h,m);\n}\n\n";
        }
        // Only hedges other than 1, or 0 that removes an input, raise a power.
        const bool potencias = algunaRegla([](const Regla& r, int i) {
            return r.modificador(i) > 0.0f && r.modificador(i) != 1.0f;
        });
        if (potencias) math = true;
        t += "static float acotado(int j, int i, float x)\n{\n    float h;\n";
        // A modifier that is not positive removes the input. Returning 1, the neutral value of a
        // conjunction, leaves the other conditions as they are, and it happens before the negation
        // so that a removed input cannot turn into 0.
        if (mods)
            t += "    float m=modificadores[j*" + to_string(ni) +
                 "+i];\n    if(!(m>0.0f)) return 1.0f;\n";
        t += "    h=grado_entrada(primer_conjunto[i]+antecedentes[j*" + to_string(ni) + "+i],x);\n";
        // This line uses the local `m`, which is declared only under `mods`. That holds because a
        // modifier that is positive and not 1 also sets `mods`. The power comes before the
        // complement: degree 0.5 with modifier 2 and negated gives 1-0.25=0.75, not 0.25.
        if (potencias) t += "    if(m!=1.0f) h=powf(h,m);\n";
        if (neg) t += "    if(negadas[j*" + to_string(ni) + "+i]) h=1.0f-h;\n";
        t += "    return h;\n}\n\n";
        t += "static float antecedente(int j, const float *s)\n{\n    float a;\n    int i;\n";
        t += "    switch(j)\n    {\n";
        for (int j = 0; j < nr; ++j)
            if (const ExpresionRegla& e = s.motor.regla(j).expresion())
                t += "    case " + to_string(j) + ": a=" + expresion(*e) + "; break;\n";
        t += "    default:\n";
        if (dis) {
            // The first input that counts is taken as it is and the rest are joined to it by
            // norma_o. Removed inputs are skipped here, since the 1 that acotado() returns for
            // them would saturate a disjunction. If all are removed the degree stays 0.
            t += "        if(disyuntivas[j])\n        {\n            int primera=1;\n";
            t += "            a=0.0f;\n            for(i=0;i<" + to_string(ni) +
                 ";i++)\n            {\n";
            t += "                float h;\n";
            if (mods)
                t += "                if(!(modificadores[j*" + to_string(ni) +
                     "+i]>0.0f)) continue;\n";
            t +=
                "                h=acotado(j,i,s[i]);\n                a=primera?h:norma_o(a,h);\n";
            t += "                primera=0;\n            }\n            break;\n        }\n";
        }
        t += "        a=acotado(j,0,s[0]);\n        for(i=1;i<" + to_string(ni) + ";i++)\n";
        t += "            a=norma_y(a,acotado(j,i,s[i]));\n        break;\n    }\n";
        // The weight scales the finished firing degree, before the implication sees it, for table
        // rules and expression rules alike.
        if (pesos) t += "    if(pesos[j]!=1.0f) a=a*pesos[j];\n";
        return t + "    return a;\n}\n\n";
    }

    std::string activacion(bool mods, bool neg, bool dis) const {
        std::string t = "static int cabe(int i, int s, const struct contexto *c)\n{\n";
        t += "    const float *a=apoyos+2*(primer_conjunto[i]+s);\n";
        // Both intervals are closed, so touching ends count as meeting: a support of [2,5] and a
        // fuzzifier over [5,6] still fit, while [2,4] does not.
        t += "    return !(a[0]>c->hasta[i]||a[1]<c->desde[i]);\n}\n\n";
        t += "static int activa(int j, const struct contexto *c)\n{\n    int i;\n";
        t += "    switch(j)\n    {\n";
        for (int j = 0; j < nr; ++j)
            if (const ExpresionRegla& e = s.motor.regla(j).expresion())
                t += "    case " + to_string(j) + ": return " + cabe(*e) + ";\n";
        t += "    default: break;\n    }\n";
        const std::string celda = "[j*" + to_string(ni) + "+i]";
        if (dis) {
            t += "    if(disyuntivas[j])\n    {\n        for(i=0;i<" + to_string(ni) + ";i++)\n";
            // A disjunctive rule needs one input that is not removed and is either negated or
            // within reach of its set; finding one ends the loop.
            t += "            if(" + std::string(mods ? "modificadores" + celda + ">0.0f&&" : "") +
                 "(" + (neg ? "negadas" + celda + "||" : "") + "cabe(i,antecedentes" + celda +
                 ",c)))\n                return 1;\n        return 0;\n    }\n";
        }
        t += "    for(i=0;i<" + to_string(ni) + ";i++)\n    {\n";
        // A negated condition may hold away from its set's support, so it is not allowed to
        // discard the rule.
        if (neg) t += "        if(negadas" + celda + ") continue;\n";
        t += "        if(!cabe(i,antecedentes" + celda +
             ",c)) return 0;\n    }\n    return 1;\n}\n\n";
        return t;
    }

    // The sup-star composition of rule j with its consequent on output v at y.
    std::string composicion() const {
        std::string t =
            "static float composicion(int j, int v, float y, const struct contexto *c)\n{\n";
        // The consequent's degree depends on `y` but not on the sample point, so it is taken once,
        // ahead of any loop.
        t += "    float b=grado_salida(primer_salida[v]+consecuentes[j*" + to_string(no) +
             "+v],y);\n";
        if (casos == 1) {
            // evaluar() has already stored both degrees in the context, which leaves one
            // implication and one composition per grid point. A result that is negative or NaN
            // becomes 0, as in the longer form, where the supremum starts at 0.
            t += "    float ux=norma_composicion(c->difusores,implica(c->alfa[j],b));\n";
            return t + "    return ux>0.0f?ux:0.0f;\n}\n\n";
        }
        t += "    float comp=0.0f,s[" + to_string(ni) + "];\n    int q[" + to_string(ni) + "];\n";
        t += "    long t;\n    int i;\n    for(i=0;i<" + to_string(ni) + ";i++) q[i]=1;\n";
        t += "    for(t=0;t<" + to_string(casos) + "L;t++)\n    {\n        float d,ux;\n";
        t += "        for(i=0;i<" + to_string(ni) + ";i++)\n        {\n";
        t += "            s[i]=c->f[i][0]+paso_difusor[i]*(float)q[i];\n";
        t += "            q[i]++;\n            if(q[i]>=puntos_difusor[i]) q[i]=1;\n        }\n";
        t += "        d=grado_difusor(0,c->f[0],s[0]);\n";
        t += "        for(i=1;i<" + to_string(ni) +
             ";i++) d=norma_y(d,grado_difusor(i,c->f[i],s[i]));\n";
        // Here the firing degree changes with the sample, so antecedente() runs again for each one
        // and the greatest composition is kept.
        t += "        ux=norma_composicion(d,implica(antecedente(j,s),b));\n";
        t += "        if(ux>comp) comp=ux;\n    }\n    return comp;\n}\n\n";
        return t;
    }

    std::string salidas();
    std::string evaluar() const;
    std::string fuente();
};

}  // namespace

// Defined in generador_embebido_salidas.cpp.
std::string salidasReal(const SistemaExportable& s, int casos,
                        const std::vector<std::string>& uniones);

namespace {

std::string Generador::evaluar() const {
    std::string t = "int " + nombre + "_evaluate(const float in[], float out[])\n{\n";
    t += "    static const float rangos[]={";
    for (int i = 0; i < ni; ++i) {
        const Variable& v = s.entradas.variable(i);
        // The ends are put in order before they become constants. With a range given from 10 down
        // to 0, clamping against the raw values would force every input to an end.
        t += (i ? "," : "") + real(std::min(v.rangoMinimo(), v.rangoMaximo())) + "," +
             real(std::max(v.rangoMinimo(), v.rangoMaximo()));
    }
    t += "};\n    struct contexto c;\n    int i,j;\n";
    // x-x is 0 for a finite number and NaN for an infinity or a NaN, so the negated test catches
    // both. The whole array is checked before anything is computed, which is why out[] is still
    // untouched when 1 is returned.
    t += "    for(i=0;i<" + to_string(ni) + ";i++)\n        if(!(in[i]-in[i]==0.0f)) return 1;\n";
    t += "    for(i=0;i<" + to_string(ni) + ";i++)\n    {\n        float x=in[i];\n";
    t += "        if(x<rangos[2*i]) x=rangos[2*i];\n        if(x>rangos[2*i+1]) x=rangos[2*i+1];\n";
    t += "        c.x[i]=x;\n    }\n";
    for (int i = 0; i < ni; ++i) {
        const std::vector<float> a = s.entradas.difusor(i).anchos();
        const std::string x = "c.x[" + to_string(i) + "]", f = "c.f[" + to_string(i) + "]";
        int ultimo = 1;
        if (a.size() == 1) {
            // A single width is the full base, split evenly around the input: width 4 at x=10
            // gives the points 8 and 12. The halving is done while generating, so the source holds
            // only the constant.
            const std::string mitad = real(static_cast<float>(static_cast<double>(a[0]) * 0.5));
            t +=
                "    " + f + "[0]=" + x + "-" + mitad + "; " + f + "[1]=" + x + "+" + mitad + ";\n";
        } else if (a.size() == 2) {
            // Two widths are the reach to the left and to the right of the input: 1 and 3 at x=10
            // give 9, 10 and 13.
            t += "    " + f + "[0]=" + x + "-" + real(a[0]) + "; " + f + "[1]=" + x + "; " + f +
                 "[2]=" + x + "+" + real(a[1]) + ";\n";
            ultimo = 2;
        } else {
            // Four offsets, two on each side, from the outside in on the left and from the inside
            // out on the right: 3, 1, 1, 2 at x=10 give 7, 9, 11 and 12.
            t += "    " + f + "[0]=" + x + "-" + real(a[0]) + "; " + f + "[1]=" + x + "-" +
                 real(a[1]) + "; " + f + "[2]=" + x + "+" + real(a[2]) + "; " + f + "[3]=" + x +
                 "+" + real(a[3]) + ";\n";
            ultimo = 3;
        }
        // The first and last points bound the fuzzifier. activa() compares them with the sets'
        // supports, so they must be stored before the loop over the rules that follows.
        t += "    c.desde[" + to_string(i) + "]=" + f + "[0]; c.hasta[" + to_string(i) + "]=" + f +
             "[" + to_string(ultimo) + "];\n";
    }
    t += "    for(j=0;j<" + to_string(nr) + ";j++) c.activa[j]=(unsigned char)activa(j,&c);\n";
    if (casos == 1) {
        // Every fuzzifier is sampled at one point, its first: the same for every rule.
        t += "    {\n        float s[" + to_string(ni) + "];\n";
        t += "        for(i=0;i<" + to_string(ni) + ";i++) s[i]=c.f[i][0]+paso_difusor[i];\n";
        t += "        c.difusores=grado_difusor(0,c.f[0],s[0]);\n";
        t += "        for(i=1;i<" + to_string(ni) + ";i++)\n";
        t += "            c.difusores=norma_y(c.difusores,grado_difusor(i,c.f[i],s[i]));\n";
        t += "        for(j=0;j<" + to_string(nr) + ";j++)\n";
        // The 0 for an inactive rule is a filler that saves the call to antecedente(); the output
        // code tests `activa` before it uses the rule.
        t += "            c.alfa[j]=c.activa[j]?antecedente(j,s):0.0f;\n    }\n";
    }
    for (int k = 0; k < no; ++k)
        t += "    out[" + to_string(k) + "]=salida" + to_string(k) + "(&c);\n";
    return t + "    return 0;\n}\n";
}

std::string Generador::fuente() {
    for (int i = 0; i < ni; ++i) {
        const Difusor& d = s.entradas.difusor(i);
        // The limit is tested after each factor, so the product cannot overflow and later fits an
        // int. With 10 points per input, six inputs reach exactly 1000000 and pass; a seventh is
        // refused.
        casos *= std::max(1, d.numeroPuntos());
        if (casos > 1000000) {
            motivo = "the fuzzifiers' sample points are too many for a microcontroller";
            return "";
        }
    }
    std::string cuerpo = gradosUniverso(s.entradas, "grado_entrada");
    cuerpo += gradosUniverso(s.salidas, "grado_salida");
    cuerpo += gradosDifusores();
    cuerpo += operadores();
    // Sets, fuzzifiers and operators are the pieces that can fail, and all of them have been tried
    // by now, so one test is enough before the rest is built.
    if (!motivo.empty()) return "";
    bool mods, neg, dis, pesos;
    std::string tablas = tablasReglas(mods, neg, dis, pesos);
    std::vector<long long> prim(primSal.begin(), primSal.end() - 1);
    tablas += tablaEnteros(
        std::string(tipoEntero(0, primSal.back())) + " primer_salida[" + to_string(no) + "]", prim);
    std::string pasos, puntos;
    for (int i = 0; i < ni; ++i) {
        pasos += (i ? "," : "") + real(s.entradas.difusor(i).intervalo());
        puntos += (i ? "," : "") + to_string(s.entradas.difusor(i).numeroPuntos());
    }
    tablas += "/* Each fuzzifier's step between sample points, and their count. */\n";
    tablas += "static const float paso_difusor[]={" + pasos + "};\n";
    // Only the loop over several samples reads the counts, so with one sample the table would be
    // an unused constant.
    if (casos > 1) tablas += "static const long puntos_difusor[]={" + puntos + "};\n";
    tablas += "\n";
    cuerpo += contexto();
    cuerpo += antecedentes(mods, neg, dis, pesos);
    cuerpo += activacion(mods, neg, dis);
    cuerpo += composicion();
    std::vector<std::string> u;
    // One entry per output, in output order, because salidasReal() indexes the list by output
    // number.
    for (int k = 0; k < no; ++k) u.push_back(funcionUnion(k));
    const std::string sal = salidasReal(s, static_cast<int>(casos), u);
    // The output code comes back as plain text with no flag of its own, so its need for math.h is
    // read from the calls in it. This has to precede the include being written below.
    if (sal.find("sqrtf") != std::string::npos || sal.find("fmaf") != std::string::npos)
        math = true;
    std::string t = "/* " + nombre + ".c: a fuzzy system as one function, in float.\n";
    t += "   Generated by BRUMIAX; no heap, no I/O, no state between calls. */\n\n";
    if (math) t += "#include <math.h>\n";
    t += "#include \"" + nombre + ".h\"\n\n";
    // Tables first, then the functions in order of use, then the outputs and the entry point, so
    // that the C file needs no forward declarations.
    return t + tablas + cuerpo + sal + evaluar();
}

}  // namespace

ExportacionEmbebida generarReal(const SistemaExportable& s, const std::string& nombre) {
    Generador g(s, nombre);
    ExportacionEmbebida e;
    e.fuente = g.fuente();
    // A failure leaves only the reason: the source is emptied and no header is built, so a caller
    // can tell the cases apart by `motivo`.
    if (!g.motivo.empty()) {
        e.motivo = g.motivo;
        e.fuente.clear();
        return e;
    }
    std::string doc =
        "/* " + nombre + "_evaluate: the outputs of the fuzzy system for the inputs,\n";
    doc += "   in the order of the system's variables. Each input is clamped to its range\n";
    doc += "   first; a non-finite input makes it return 1 and leave out[] as it was,\n";
    doc += "   otherwise it returns 0. Re-entrant: it keeps nothing between calls.\n";
    for (int i = 0; i < s.entradas.numeroVariables(); ++i) {
        const Variable& v = s.entradas.variable(i);
        doc += "     in[" + to_string(i) + "]  " + comentario(v.nombreVariable()) + " in [" +
               real(v.rangoMinimo()) + ", " + real(v.rangoMaximo()) + "]\n";
    }
    for (int k = 0; k < s.salidas.numeroVariables(); ++k)
        doc += "     out[" + to_string(k) + "] " +
               comentario(s.salidas.variable(k).nombreVariable()) + "\n";
    doc += "   Compile as C99 (-std=c99), which keeps the compiler from fusing a\n";
    doc += "   multiply and an add the system's own arithmetic rounds apart. */\n";
    e.cabecera = cabecera(s, nombre, "float", doc, false);
    return e;
}

}  // namespace brumiax::embebido
