// The float export's outputs: for each, the union of the rules' conclusions
// at a grid point, computed where the defuzzifier asks for it, and the
// defuzzifier's reduction, as the engine's methods reduce the sampled
// conclusion (defuzzification/reduccion.h, bisector.cpp, concresor.cpp).

#include "codegen/fragmentos_embebidos.h"
#include "codegen/generador_embebido_partes.h"
#include "defuzzification/concresor.h"
#include "membership/conjuntos_parametricos.h"

namespace brumiax::embebido {

namespace {

using std::to_string;

// What the text builders below need to know about one output, with its numbers already turned into
// C literals.
struct Salida {
    int k;                            // the output written
    // It can differ from `k`: rule consequents and set numbers are looked up with `v`, while
    // function names and out[] use `k`.
    int v;                            // the variable its defuzzifier reduces
    int metodo;                       // the defuzzifier's identifier
    std::string minimo, paso, vacia;  // vacia: the value of an empty conclusion, or empty
    int intervalos;
    std::string agregada;  // the function of the union at y
};

// Opens the loop over the grid and leaves it open, so each caller adds its own body and the
// closing brace. Both ends are visited: 100 intervals make 101 points. Each `y` comes from the
// index rather than from a running sum, so rounding errors do not pile up.
std::string grid(const Salida& o) {
    return "    for(i=0;i<=" + to_string(o.intervalos) + "L;i++)\n    {\n        y=" + o.minimo +
           "+(float)i*" + o.paso + ";\n        mu=" + o.agregada + "(y,c);\n";
}

// Emits nothing if the variable defines no value for an empty conclusion; the caller's own
// fallback then decides the result.
std::string siVacia(const Salida& o, const std::string& condicion) {
    return o.vacia.empty() ? "" : "    if(" + condicion + ") return " + o.vacia + ";\n";
}

std::string maximos(const Salida& o) {
    const bool primero = o.metodo != kUltimoMaximo, ultimo = o.metodo != kPrimerMaximo;
    std::string t = "    float y,mu;\n    long i;\n";
    if (primero) t += "    float mejor1=0.0f,y1=" + o.minimo + ";\n";
    if (ultimo) t += "    float mejor2=0.0f,y2=" + o.minimo + ";\n";
    t += grid(o);
    // The strict comparison keeps the first point of a plateau, and the <= on the next line keeps
    // the last. Degrees 0.2, 0.8, 0.8, 0.1 at y=0, 1, 2, 3 give y1=1 and y2=2, so the mean of
    // maxima is 1.5.
    if (primero) t += "        if(mejor1<mu) {mejor1=mu; y1=y;}\n";
    if (ultimo) t += "        if(mejor2<=mu) {mejor2=mu; y2=y;}\n";
    t += "    }\n";
    // The first maximum is the greatest degree; the last reaches the same one.
    t += siVacia(o, primero ? "!(mejor1>0.0f)" : "!(mejor2>0.0f)");
    if (o.metodo == kPrimerMaximo) return t + "    return y1;\n";
    if (o.metodo == kUltimoMaximo) return t + "    return y2;\n";
    return t + "    return (y1+y2)*0.5f;\n";
}

std::string centro(const Salida& o) {
    std::string t = "    float y,mu,num=0.0f,den=0.0f;\n    long i;\n" + grid(o);
    // fmaf rounds y*w+num once, as the engine's sum in double rounded to float.
    t += "        mu=" + o.paso + "*mu;\n        num=fmaf(y,mu,num);\n        den=den+mu;\n    }\n";
    t += siVacia(o, "den==0.0f");
    // If no value was defined for the empty case, this divisor avoids 0/0: with all degrees 0 the
    // numerator is 0 too and the result is 0.
    return t + "    if(den==0.0f) den=100000.0f;\n    return num/den;\n";
}

// Two walks: the whole area, then the cells where the running area reaches
// just below and just above half of it; the middle of the two abscissas.
std::string bisector(const Salida& o) {
    std::string t =
        "    float y,mu,total=0.0f,antes=0.0f,anterior=0.0f,yanterior=" + o.minimo + ";\n";
    t += "    float meta[2],x[2];\n    int hallada[2]={0,0},k;\n    long i;\n";
    // A single grid point has no cells, so the answer is that point, or 0 if its degree is not
    // positive. The casts to void keep the unused locals from raising warnings.
    if (o.intervalos == 0) {
        t += "    y=" + o.minimo + ";\n    mu=" + o.agregada + "(y,c);\n";
        t += siVacia(o, "!(mu>0.0f)");
        return t +
               "    (void)total; (void)antes; (void)anterior; (void)yanterior; (void)meta;\n"
               "    (void)x; (void)hallada; (void)k; (void)i;\n    return mu>0.0f?y:0.0f;\n";
    }
    t += grid(o);
    // Cell areas are trapezoids measured in steps; the step's width is left out because only
    // shares of the total matter.
    t +=
        "        if(i>0) total=total+(anterior+mu)*0.5f;\n        anterior=mu;\n        yanterior=y;\n    }\n";
    t += siVacia(o, "!(total>0.0f)");
    t += "    if(!(total>0.0f)) return 0.0f;\n";
    // Two targets, a hair under and over half the area, handle a gap in the middle. With area 1 on
    // each side of a flat stretch of zeros, one target is met at the gap's left edge and the other
    // at its right, and their mean falls in its centre.
    t += "    meta[0]=total*0.5f-total*1e-6f;\n    meta[1]=total*0.5f+total*1e-6f;\n";
    // Should rounding keep a target from being reached, its abscissa stays at the last grid point,
    // which the first walk left in `yanterior`.
    t += "    x[0]=yanterior;\n    x[1]=yanterior;\n    anterior=0.0f;\n";
    t += "    for(i=0;i<=" + to_string(o.intervalos) + "L&&!hallada[1];i++)\n    {\n";
    t += "        y=" + o.minimo + "+(float)i*" + o.paso + ";\n        mu=" + o.agregada +
         "(y,c);\n";
    t += "        if(i>0)\n        {\n            float celda=(anterior+mu)*0.5f;\n";
    t += "            for(k=0;k<2;k++)\n                if(!hallada[k]&&antes+celda>=meta[k])\n";
    t += "                {\n                    float r=meta[k]-antes,s=0.0f;\n";
    // Solves for the fraction `s` of the cell whose area is the missing `r`. From degree 0 to 1
    // with r=0.125, d is 0.25 and s=0.25/(0+0.5)=0.5. Written this way there is no division by
    // mu-anterior, so a flat cell works as well.
    t += "                    float d=anterior*anterior+2.0f*(mu-anterior)*r;\n";
    t += "                    if(r>0.0f) s=2.0f*r/(anterior+sqrtf(d>0.0f?d:0.0f));\n";
    t += "                    if(!(s>=0.0f)) s=0.0f;\n                    if(s>1.0f) s=1.0f;\n";
    t += "                    x[k]=yanterior+s*(y-yanterior);\n                    hallada[k]=1;\n";
    t += "                }\n            antes=antes+celda;\n        }\n";
    t += "        anterior=mu;\n        yanterior=y;\n    }\n";
    return t + "    return (x[0]+x[1])*0.5f;\n";
}

// A rule's value for the weighted methods: a linear conclusion's at the
// clamped inputs, any other set's height centre.
std::string valorRegla(const SistemaExportable& s, const Salida& o) {
    const Variable& var = s.salidas.variable(o.v);
    const int ni = s.entradas.numeroVariables(), no = s.salidas.numeroVariables();
    std::string t =
        "static float valor" + to_string(o.k) + "(int j, const struct contexto *c)\n{\n";
    t += "    switch(consecuentes[j*" + to_string(no) + "+" + to_string(o.v) + "])\n    {\n";
    for (int c = 0; c < var.numeroConjuntos(); ++c) {
        const ConjuntoDifuso& conjunto = *var.conjunto(c);
        t += "    case " + to_string(c) + ": return ";
        if (conjunto.identificador() != kConjuntoLineal) {
            t += real(conjunto.centroAltura()) + ";\n";
            continue;
        }
        const std::vector<float> p = conjunto.parametros();
        std::string z;
        // The last parameter is the constant term and the ones before it multiply the inputs in
        // order. Parameters 2, 3, 1 with two inputs give (2*x0+3*x1)+1; a lone parameter gives a
        // constant.
        for (int i = 0; i + 1 < static_cast<int>(p.size()) && i < ni; ++i)
            z += (z.empty() ? "" : "+") + real(p[static_cast<std::size_t>(i)]) + "*c->x[" +
                 to_string(i) + "]";
        t += (z.empty() ? "" : "(" + z + ")+") + real(p.back()) + ";\n";
    }
    return t + "    default: break;\n    }\n    (void)c;\n    return 0.0f;\n}\n\n";
}

std::string ponderada(const SistemaExportable& s, const Salida& o) {
    std::string t = "    float num=0.0f,den=0.0f;\n    int j;\n";
    t += "    for(j=0;j<" + to_string(s.motor.numeroReglas()) + ";j++)\n    {\n";
    t += "        float v,m;\n        if(!c->activa[j]) continue;\n";
    t += "        v=valor" + to_string(o.k) + "(j,c);\n";
    // The weight is the rule's composition taken at its own value `v`, so one evaluation per
    // active rule replaces the walk over the grid.
    t += "        m=composicion(j," + to_string(o.v) + ",v,c);\n";
    t += "        num=fmaf(m,v,num);\n        den=den+m;\n    }\n";
    t += siVacia(o, "den==0.0f");
    // The weighted sum stops at the numerator; the height method goes on to divide by the sum of
    // the weights.
    if (o.metodo == kSumaPonderada) return t + "    return num;\n";
    return t + "    if(den==0.0f) den=100000.0f;\n    return num/den;\n";
}

}  // namespace

std::string salidasReal(const SistemaExportable& s, int, const std::vector<std::string>& uniones) {
    std::string t;
    // The implication's default is both the start of the union and what an inactive rule
    // contributes, so each rule takes part in the fold whether it fires or not.
    const std::string defecto = real(s.motor.implicacion().defecto());
    const int nr = s.motor.numeroReglas();
    for (int k = 0; k < s.salidas.numeroVariables(); ++k) {
        const Concresor& c = s.concreto.concresor(k);
        Salida o;
        o.k = k;
        o.v = c.numeroVariable();
        o.metodo = c.identificador();
        const Variable& v = s.salidas.variable(o.v);
        o.minimo = real(v.rangoMinimo());
        o.paso = real(v.intervalo());
        o.intervalos = v.numeroIntervalos();
        // Left empty if the variable defines nothing, which is what siVacia() tests. The NaN is
        // written as a division because it needs no header.
        if (v.conclusionVacia().definida())
            o.vacia = v.conclusionVacia().modo == ConclusionVacia::NoNumero
                          ? "(0.0f/0.0f)"
                          : real(v.conclusionVacia().valor(v.rangoMinimo(), v.rangoMaximo()));
        o.agregada = "agregada" + to_string(k);
        const bool pondera = o.metodo == kAltura || o.metodo == kSumaPonderada;
        if (!pondera) {
            t += "static float " + o.agregada + "(float y, const struct contexto *c)\n{\n";
            t += "    float mu=" + defecto + ";\n    int j;\n";
            t += "    for(j=0;j<" + to_string(nr) + ";j++)\n";
            // The union runs over the rules in their order at each `y` asked for, without storing
            // the sampled conclusion; the price is that a second walk, as in the bisector,
            // computes it again.
            t += "        mu=" + uniones[static_cast<std::size_t>(k)] +
                 "(mu,c->activa[j]?composicion(j," + to_string(o.v) + ",y,c):" + defecto +
                 ");\n    return mu;\n}\n\n";
        } else {
            t += valorRegla(s, o);
        }
        t += "static float salida" + to_string(k) + "(const struct contexto *c)\n{\n";
        if (pondera)
            t += ponderada(s, o);
        else if (o.metodo == kCentroDeGravedad)
            t += centro(o);
        else if (o.metodo == kBisector)
            t += bisector(o);
        else
            t += maximos(o);
        t += "}\n\n";
    }
    return t;
}

}  // namespace brumiax::embebido
