// The embedded export in q15: the engine's walk on integers. Positions are
// each variable's Q15 scale (int32_t, so that sets may reach past the
// range), degrees are 0 .. 32768 for 0 .. 1, products shift back by 15 and
// the Gaussian's exponential comes from a table. What integers cannot hold
// (non-singleton fuzzifiers, most parametric shapes and families of norms,
// hedges other than powers and the square root, expressions, the bisector,
// the weighted sum, first-order conclusions) is refused with the reason.

#include "codegen/fragmentos_embebidos.h"
#include "codegen/generador_embebido_partes.h"
#include "defuzzification/concresor.h"

#include <algorithm>
#include <cmath>

namespace brumiax::embebido {

namespace {

using std::to_string;

// The cast comes before the subtraction so that the width is computed in double. A width that is
// not positive is refused in fuente.
EscalaQ15 escala(const Variable& v) {
    return {v.rangoMinimo(), static_cast<double>(v.rangoMaximo()) - v.rangoMinimo()};
}

// The hedge codes of the q15 source: 0 removes the input, 1 leaves the
// degree, 2 to 4 raise it to that power, 5 takes its square root.
int codigoModificador(float m) {
    // Written as a negation so that NaN also counts as zero. The later tests are exact, and a
    // hedge such as 1.5 ends in -1, which tablas turns into a refusal.
    if (!(m > 0.0f)) return 0;
    if (m == 1.0f) return 1;
    if (m == 2.0f) return 2;
    if (m == 3.0f) return 3;
    if (m == 4.0f) return 4;
    if (m == 0.5f) return 5;
    return -1;
}

// The two early returns also settle den<=0, a vertical edge, so the division never meets zero.
// Halving den to 16 bits keeps num<<15 within 32 unsigned bits. For 1/2 it gives 32768/2 = 16384,
// one half.
const char* const kRampa =
    "/* num/den in Q15 for 0 <= num <= den. */\n"
    "static int32_t rampa(int32_t num, int32_t den)\n{\n"
    "    if(num<=0) return 0;\n    if(num>=den) return UNO;\n"
    "    while(den>65535) {num>>=1; den>>=1;}\n"
    "    return (int32_t)(((uint32_t)num<<15)/(uint32_t)den);\n}\n\n";

// The shift is 14 instead of 15 to take in the factor 2: for t=16384, 2^28>>14 is 16384, which is
// 2 times 0.25. The product is at most 2^30, so it fits in int32_t.
const char* const kCuadrado =
    "/* 2t^2 for a degree t. */\n"
    "static int32_t cuadrado(int32_t t)\n{\n    return (t*t)>>14;\n}\n\n";

// Integer square root found bit by bit, b running down the powers of four. The degree is shifted
// by 15 first so that the root is again in Q15: h=8192 (0.25) becomes 2^28, whose root is 16384
// (0.5). For h=0, b falls to zero and the result is 0.
const char* const kRaiz =
    "/* The square root of a degree, in Q15. */\n"
    "static int32_t raiz(int32_t h)\n{\n"
    "    uint32_t v=(uint32_t)h<<15,r=0,b=1UL<<30;\n"
    "    while(b>v) b>>=2;\n"
    "    while(b) {if(v>=r+b) {v-=r+b; r=(r>>1)+b;} else r>>=1; b>>=2;}\n"
    "    return (int32_t)r;\n}\n\n";

// Both terms are halved together until a 32-bit division can take them, which keeps the ratio but
// drops low bits. The test on den follows the halving because that could bring it to zero. saturar
// then clamps the result to what int16_t holds.
const char* const kCociente =
    "/* num/den for a quotient within the int16_t scale. */\n"
    "static int32_t cociente(int64_t num, int64_t den)\n{\n"
    "    int32_t q;\n"
    "    while(den>32767||num>1073741823||num<-1073741823) {num/=2; den/=2;}\n"
    "    if(den<=0) return 0;\n"
    "    q=(int32_t)num/(int32_t)den;\n"
    "    return q;\n}\n\n"
    "static int16_t saturar(int32_t q)\n{\n"
    "    return (int16_t)(q<-32768?-32768:q>32767?32767:q);\n}\n\n";

// exp(-u) for u = k/16, k = 0 .. 256, and the Gaussian from it: d is the
// distance from the centre, inverso 2^28 / (sigma sqrt 2) in the same units.
std::string gaussiana() {
    // The 257 entries go from 32768, which needs the unsigned type, down to 0. The extra last one
    // lets the interpolation read k+1 when k is 255.
    std::string t = "static const uint16_t exponencial[257]={";
    for (int k = 0; k <= 256; ++k) {
        if (k) t += k % 16 ? "," : ",\n    ";
        t += to_string(std::lround(32768.0 * std::exp(-k / 16.0)));
    }
    t += "};\n\n";
    t += "static int32_t gaussQ15(int32_t d, int32_t inverso)\n{\n";
    t += "    int64_t t=(int64_t)(d<0?-d:d)*inverso;\n    int32_t u,k,a,b;\n";
    // Past four times sigma sqrt 2 the result is 0. Returning here also keeps u below 16384, so
    // that u*u fits in int32_t on the next line.
    t += "    if(t>=((int64_t)16384<<16)) return 0;\n";
    // After the shift u is the scaled distance times 4096, and after squaring it is the exponent
    // times 4096. At a distance of sigma sqrt 2, u stays 4096, so k is 16 and the entry is
    // 32768*exp(-1), about 12055.
    t += "    u=(int32_t)(t>>16);\n    u=(u*u)>>12;\n    if(u>=65536) return 0;\n";
    t += "    k=u>>8;\n    a=exponencial[k];\n    b=exponencial[k+1];\n";
    // The low 8 bits of u, which k dropped, interpolate linearly between the two neighbouring
    // entries.
    t += "    return a-(((a-b)*(u&255))>>8);\n}\n\n";
    return t;
}

// Writes the source piece by piece and gathers on the way what the pieces need. A refusal does not
// stop the writing: it leaves a reason in motivo, and the text is then discarded by generarQ15.
// usaGauss and usaRaiz are set while the body is written and read at the end of fuente. The system
// and the name are held by reference and must outlive the object.
struct GeneradorQ15 {
    const SistemaExportable& s;
    const std::string& nombre;
    std::string motivo;
    int ni, no, nr;
    // Both lists end with the total number of sets, which tablas uses to choose a type and then
    // leaves out of the table.
    std::vector<int> primEnt, primSal;
    bool usaGauss = false, usaRaiz = false;

    GeneradorQ15(const SistemaExportable& sis, const std::string& n)
        : s(sis),
          nombre(n),
          ni(sis.entradas.numeroVariables()),
          no(sis.salidas.numeroVariables()),
          nr(sis.motor.numeroReglas()),
          primEnt(primerosConjuntos(sis.entradas)),
          primSal(primerosConjuntos(sis.salidas)) {}

    void rechazar(const std::string& m) {
        // The first reason is the one reported; later ones are ignored.
        if (motivo.empty()) motivo = m;
    }

    std::string gradoListaPuntos(const ConjuntoDifuso& c, const EscalaQ15& e) {
        const std::vector<float> p = c.parametros();
        std::string tabla;
        // Parameters come as pairs of position and degree, and the table keeps them interleaved:
        // q[2k] is the position of point k and q[2k+1] its degree. Degrees are clamped to 0..1
        // before scaling.
        for (std::size_t i = 0; i + 1 < p.size(); i += 2)
            tabla += (i ? "," : "") + std::to_string(e.entero(p[i])) + "," +
                     std::to_string(std::lround(std::clamp(p[i + 1], 0.0f, 1.0f) * 32768.0));
        const std::string n = to_string(p.size() / 2);
        std::string t = "        {\n            static const int32_t q[]={" + tabla + "};\n";
        // A single point gives its degree everywhere. Left of the first point and right of the
        // last, the end degrees are held.
        t += "            int k=1;\n            if(" + n + "==1||x<=q[0]) r=q[1];\n";
        t += "            else if(x>=q[2*(" + n + "-1)]) r=q[2*" + n + "-1];\n            else {\n";
        // Stops at the first point strictly right of x, so where two points share a position the
        // later one rules from there on.
        t += "                while(k<" + n + "-1&&!(x<q[2*k])) k++;\n";
        // Interpolates between points k-1 and k. With (0, 0) and (100, 32768), x=50 gives
        // rampa(50,100)=16384 and so r=(32768*16384)>>15=16384.
        t +=
            "                r=q[2*k-1]+(((q[2*k+1]-q[2*k-1])*rampa(x-q[2*k-2],q[2*k]-q[2*k-2]))>>15);\n";
        return t + "            }\n        }\n";
    }

    std::string gradosUniverso(const Universo& u, const char* funcion) {
        std::string t = "static int32_t " + std::string(funcion) + "(int s, int32_t x)\n{\n";
        t += "    int32_t r=0;\n    switch(s)\n    {\n";
        // n runs on across the variables, in the same order as primerosConjuntos, so the case
        // label equals the variable's first set plus the set's number within it. The C code relies
        // on that sum to call this function.
        int n = 0;
        for (int i = 0; i < u.numeroVariables(); ++i) {
            const EscalaQ15 e = escala(u.variable(i));
            for (int c = 0; c < u.variable(i).numeroConjuntos(); ++c, ++n) {
                const ConjuntoDifuso& conjunto = *u.variable(i).conjunto(c);
                const FormaEmbebida* f = formaEmbebida(conjunto.identificador());
                t += "    case " + to_string(n) + ": /* " + comentario(conjunto.nombre()) + " */\n";
                if (conjunto.identificador() == kConjuntoListaPuntos)
                    t += gradoListaPuntos(conjunto, e);
                else if (f && f->q15)
                    t += f->q15(valoresForma(conjunto), e);
                else
                    rechazar("the set \"" + conjunto.nombre() + "\" is a " + conjunto.tipo() +
                             ", which the q15 arithmetic cannot hold (export it in float)");
                // These two shapes need gaussQ15 and its table, which fuente adds when the flag is
                // set.
                if (conjunto.identificador() == kConjuntoGaussiano ||
                    conjunto.identificador() == kConjuntoGaussianoDoble)
                    usaGauss = true;
                // Rounding up keeps degrees below the threshold from passing: 0.1 gives 3276.8 and
                // then 3277, so 3276 is cut to 0.
                const long umbral = std::lround(std::ceil(conjunto.umbral() * 32768.0));
                t += "        if(r<" + to_string(umbral) + ") r=0;\n        break;\n";
            }
        }
        return t + "    default: break;\n    }\n    return r;\n}\n\n";
    }

    std::string operador(const char* funcion, const OperadorEmbebido* o, const std::string& tipo) {
        // Covers both an operator missing from the table, which comes as null, and one that has no
        // integer version.
        if (!o || !o->q15) {
            rechazar("the " + tipo + " has no form in the q15 arithmetic (export it in float)");
            return "";
        }
        // The fragment has to leave its result in z, since the wrapper declares and returns it.
        return "static int32_t " + std::string(funcion) +
               "(int32_t x, int32_t y)\n{\n    int32_t z;\n" + o->q15("") + "    return z;\n}\n\n";
    }

    std::string operadores() {
        const MaquinaInferencia& m = s.motor;
        std::string t = operador("norma_y", normaEmbebida(m.and ().identificador()),
                                 "AND norm " + m.and ().tipo());
        // reglas calls norma_o as soon as one rule is disjunctive, so the engine's answer here
        // must agree with what tablas finds in the rules.
        if (m.conDisyunciones())
            t += operador("norma_o", normaEmbebida(m.disyuncion().identificador()),
                          "OR norm " + m.disyuncion().tipo());
        t += operador("norma_composicion", normaEmbebida(m.composicion().identificador()),
                      "composition norm " + m.composicion().tipo());
        t += operador("implica", implicacionEmbebida(m.implicacion().identificador()),
                      "implication " + m.implicacion().tipo());
        // Defuzzifiers may fold with different norms, so each gets a function numbered by its own
        // position k, which agregada k calls.
        for (int k = 0; k < no; ++k)
            t += operador(("norma_union" + to_string(k)).c_str(),
                          normaEmbebida(union_(s, k).identificador()),
                          "union norm " + union_(s, k).tipo());
        return t;
    }

    // Flattens the rules into tables: antecedents by j*ni+i, consequents by j*no+k. The flags tell
    // which features at least one rule uses, so that systems without them carry neither the table
    // nor the code. It must run before reglas, which takes the flags.
    std::string tablas(bool& modificadores, bool& negadas, bool& disyuntivas, bool& pesos) {
        std::vector<long long> ant, con, mods, neg, dis, pes, apoyos;
        modificadores = negadas = disyuntivas = pesos = false;
        for (int j = 0; j < nr; ++j) {
            const Regla& r = s.motor.regla(j);
            if (r.expresion())
                rechazar("rule " + to_string(j + 1) +
                         " holds its conditions as an expression, which the q15 arithmetic "
                         "does not (export it in float)");
            for (int i = 0; i < ni; ++i) {
                const int codigo = codigoModificador(r.modificador(i));
                if (codigo < 0)
                    rechazar("rule " + to_string(j + 1) +
                             " has a hedge other than a power of 2 to 4 or the square root, "
                             "which the q15 arithmetic cannot hold (export it in float)");
                usaRaiz = usaRaiz || codigo == 5;
                // Code 1 changes nothing, so the table of hedges is written when some input of
                // some rule has another code.
                modificadores = modificadores || codigo != 1;
                negadas = negadas || r.negada(i);
                ant.push_back(r.antecedente(i));
                mods.push_back(codigo);
                neg.push_back(r.negada(i) ? 1 : 0);
            }
            for (int k = 0; k < no; ++k) con.push_back(r.consecuente(k));
            disyuntivas = disyuntivas || r.disyuntiva();
            pesos = pesos || r.peso() != 1.0f;
            dis.push_back(r.disyuntiva() ? 1 : 0);
            // A weight of 0.25 is stored as 8192. A full weight is 32768, hence the unsigned type
            // of the table below.
            pes.push_back(std::lround(std::clamp(r.peso(), 0.0f, 1.0f) * 32768.0));
        }
        // Two numbers for each set, in the flat order of the sets, so set n has its ends at 2n and
        // 2n+1. cabe counts on this layout.
        for (int i = 0; i < ni; ++i) {
            const EscalaQ15 e = escala(s.entradas.variable(i));
            for (int c = 0; c < s.entradas.variable(i).numeroConjuntos(); ++c) {
                apoyos.push_back(e.entero(s.entradas.variable(i).conjunto(c)->minimo()));
                apoyos.push_back(e.entero(s.entradas.variable(i).conjunto(c)->maximo()));
            }
        }
        // The largest number of sets in one variable, over inputs and outputs, decides the type of
        // both index tables.
        int conjuntos = 0;
        for (int i = 0; i < ni; ++i)
            conjuntos = std::max(conjuntos, s.entradas.variable(i).numeroConjuntos());
        for (int k = 0; k < no; ++k)
            conjuntos = std::max(conjuntos, s.salidas.variable(k).numeroConjuntos());
        const std::string tipo = tipoEntero(0, conjuntos);
        std::string t = tablaEnteros(tipo + " antecedentes[" + to_string(nr * ni) + "]", ant);
        t += tablaEnteros(tipo + " consecuentes[" + to_string(nr * no) + "]", con);
        if (modificadores)
            t += tablaEnteros("unsigned char modificadores[" + to_string(nr * ni) + "]", mods);
        if (negadas) t += tablaEnteros("unsigned char negadas[" + to_string(nr * ni) + "]", neg);
        if (disyuntivas) t += tablaEnteros("unsigned char disyuntivas[" + to_string(nr) + "]", dis);
        if (pesos) t += tablaEnteros("uint16_t pesos[" + to_string(nr) + "]", pes);
        // The final total is dropped from the values, yet it still bounds the type, because the
        // sums made from these entries stay below it.
        std::vector<long long> p(primEnt.begin(), primEnt.end() - 1),
            q(primSal.begin(), primSal.end() - 1);
        t += tablaEnteros(
            std::string(tipoEntero(0, primEnt.back())) + " primer_conjunto[" + to_string(ni) + "]",
            p);
        t += tablaEnteros(
            std::string(tipoEntero(0, primSal.back())) + " primer_salida[" + to_string(no) + "]",
            q);
        t += "/* Each input set's support: a rule fires where its sets meet the fuzzifiers. */\n";
        return t + tablaEnteros("int32_t apoyos[" + to_string(apoyos.size()) + "]", apoyos) + "\n";
    }

    // Writes the C that judges the rules. Each function is defined before the ones that call it:
    // acotado before antecedente, cabe before activa. The context carries the fuzzified inputs and
    // the firing degrees from evaluate to the outputs.
    std::string reglas(bool mods, bool neg, bool dis, bool pesos) const {
        const std::string celda = "[j*" + to_string(ni) + "+i]";
        std::string t = "struct contexto\n{\n    int32_t desde[" + to_string(ni) + "],hasta[" +
                        to_string(ni) + "];\n    int32_t difusores;\n    int32_t alfa[" +
                        to_string(nr) + "];\n    unsigned char activa[" + to_string(nr) +
                        "];\n};\n\n";
        t += "static int32_t acotado(int j, int i, int32_t x)\n{\n    int32_t h;\n";
        // A removed input returns full degree before its set is read, and thus before a negation
        // could apply.
        if (mods) t += "    int m=modificadores" + celda + ";\n    if(m==0) return UNO;\n";
        t += "    h=grado_entrada(primer_conjunto[i]+antecedentes" + celda + ",x);\n";
        if (mods) {
            // b keeps the original degree while h is multiplied m-1 times: for m=3 and h=16384, h
            // goes to 8192 and then 4096, the cube of one half.
            t += "    if(m>=2&&m<=4) {int32_t b=h; while(--m>0) h=(h*b)>>15;}\n";
            if (usaRaiz) t += "    if(m==5) h=raiz(h);\n";
        }
        // Negation follows the hedge, so a negated and squared condition is 1-h^2 and not (1-h)^2.
        if (neg) t += "    if(negadas" + celda + ") h=UNO-h;\n";
        t += "    return h;\n}\n\n";
        t += "static int32_t antecedente(int j, const int32_t *s)\n{\n    int32_t a;\n    int i;\n";
        if (dis) {
            // The first input that counts enters as it is, without going through the norm. If the
            // hedges remove every input, the degree stays 0.
            t += "    if(disyuntivas[j])\n    {\n        int primera=1;\n        a=0;\n";
            t +=
                "        for(i=0;i<" + to_string(ni) + ";i++)\n        {\n            int32_t h;\n";
            if (mods) t += "            if(modificadores" + celda + "==0) continue;\n";
            t += "            h=acotado(j,i,s[i]);\n            a=primera?h:norma_o(a,h);\n";
            t += "            primera=0;\n        }\n    }\n    else\n    {\n";
        }
        t += "    a=acotado(j,0,s[0]);\n    for(i=1;i<" + to_string(ni) +
             ";i++) a=norma_y(a,acotado(j,i,s[i]));\n";
        if (dis) t += "    }\n";
        // Placed after both branches, so the weight scales the finished degree of conjunctive and
        // disjunctive rules alike.
        if (pesos) t += "    a=(int32_t)((a*(int32_t)pesos[j])>>15);\n";
        t += "    return a;\n}\n\n";
        // True when the set's support and the input's interval meet. Both are closed, so touching
        // at one end is enough.
        t += "static int cabe(int i, int s, const struct contexto *c)\n{\n";
        t += "    const int32_t *a=apoyos+2*(primer_conjunto[i]+s);\n";
        t += "    return !(a[0]>c->hasta[i]||a[1]<c->desde[i]);\n}\n\n";
        t += "static int activa(int j, const struct contexto *c)\n{\n    int i;\n";
        // One input suffices for a disjunctive rule. A negated one always counts, because outside
        // its set's support the negated degree is high, not zero.
        if (dis)
            t += "    if(disyuntivas[j])\n    {\n        for(i=0;i<" + to_string(ni) +
                 ";i++)\n"
                 "            if(" +
                 std::string(mods ? "modificadores" + celda + "!=0&&" : "") + "(" +
                 (neg ? "negadas" + celda + "||" : "") + "cabe(i,antecedentes" + celda +
                 ",c)))\n                return 1;\n        return 0;\n    }\n";
        t += "    for(i=0;i<" + to_string(ni) + ";i++)\n    {\n";
        // A negated input cannot rule the rule out, since being outside the set's support is what
        // satisfies it.
        if (neg) t += "        if(negadas" + celda + ") continue;\n";
        t += "        if(!cabe(i,antecedentes" + celda +
             ",c)) return 0;\n    }\n    return 1;\n}\n\n";
        // What rule j concludes at position y: the consequent's degree goes through the
        // implication with the firing degree, then through the composition with the fuzzifiers'
        // degree. A negative result is cut to 0.
        t += "static int32_t composicion(int j, int v, int32_t y, const struct contexto *c)\n{\n";
        t += "    int32_t b=grado_salida(primer_salida[v]+consecuentes[j*" + to_string(no) +
             "+v],y);\n";
        t += "    int32_t ux=norma_composicion(c->difusores,implica(c->alfa[j],b));\n";
        return t + "    return ux>0?ux:0;\n}\n\n";
    }

    std::string salida(int k);
    std::string evaluar();
    std::string fuente();
};

// Writes two C functions for defuzzifier k: agregada, the union of the rules' conclusions at one
// position, and salida, which turns them into a number. k numbers the functions and the union
// norm, while v is the output variable they work on, and the two may differ.
std::string GeneradorQ15::salida(int k) {
    const Concresor& c = s.concreto.concresor(k);
    const int v = c.numeroVariable(), metodo = c.identificador();
    const Variable& var = s.salidas.variable(v);
    const EscalaQ15 e = escala(var);
    const std::string defecto = to_string(std::lround(s.motor.implicacion().defecto() * 32768.0));
    // What is returned when nothing weighs: the value 0 on the output's scale, brought into
    // int16_t. On a range of 10 to 20 that is -32768, the minimum.
    std::string vacia = to_string(std::clamp(e.entero(0.0), -32768LL, 32767LL));
    // A conclusion defined by the variable replaces that default and is clamped in the same way.
    if (var.conclusionVacia().definida()) {
        if (var.conclusionVacia().modo == ConclusionVacia::NoNumero)
            rechazar("output " + to_string(v + 1) +
                     " gives no number for an empty conclusion, "
                     "which an int16_t cannot hold");
        vacia = to_string(
            std::clamp(e.entero(var.conclusionVacia().valor(var.rangoMinimo(), var.rangoMaximo())),
                       -32768LL, 32767LL));
    }
    const double pasoQ = static_cast<double>(var.intervalo()) * e.factor();
    // The maxima jump from one plateau to another where two tie, and rounding
    // to Q15 ties and unties them: only the methods that weigh hold.
    if (metodo != kCentroDeGravedad && metodo != kAltura)
        rechazar("the " + c.nombre() +
                 " defuzzifier has no form in the q15 arithmetic "
                 "(export it in float)");
    // The whole grid must span no more than the 65535 units of int16_t, with half a unit left for
    // rounding. The negated test refuses NaN as well.
    if (!(pasoQ >= 0.0) || pasoQ * var.numeroIntervalos() > 65535.5)
        rechazar("output " + to_string(v + 1) + "'s grid leaves its range");
    // The step keeps 16 fractional bits, so that positions do not drift as they would with a step
    // rounded to whole units.
    const long long paso = std::llround(pasoQ * 65536.0);
    std::string t =
        "static int32_t agregada" + to_string(k) + "(int32_t y, const struct contexto *c)\n{\n";
    t += "    int32_t mu=" + defecto + ";\n    int j;\n    for(j=0;j<" + to_string(nr) + ";j++)\n";
    // An inactive rule contributes the implication's default value, the same one the fold starts
    // from, instead of being skipped.
    t += "        mu=norma_union" + to_string(k) + "(mu,c->activa[j]?composicion(j," +
         to_string(v) + ",y,c):" + defecto + ");\n    return mu;\n}\n\n";
    t += "static int16_t salida" + to_string(k) + "(const struct contexto *c)\n{\n";
    // The height method needs no grid: it averages the centres of the concluded sets, weighing
    // each by its rule's conclusion at that centre.
    if (metodo == kAltura) {
        std::vector<long long> centros;
        for (int s2 = 0; s2 < var.numeroConjuntos(); ++s2) {
            if (var.conjunto(s2)->identificador() == kConjuntoLineal)
                rechazar("output " + to_string(v + 1) +
                         " concludes linearly, which the q15 arithmetic does not hold");
            centros.push_back(e.entero(var.conjunto(s2)->centroAltura()));
        }
        t += "    " + tablaEnteros("int32_t centros[" + to_string(centros.size()) + "]", centros);
        // This method never calls agregada; the cast to void uses its name so that the compiler
        // does not warn about an unused function.
        t += "    int64_t num=0,den=0;\n    int j;\n    (void)agregada" + to_string(k) + ";\n";
        t += "    for(j=0;j<" + to_string(nr) + ";j++)\n    {\n        int32_t y,m;\n";
        t += "        if(!c->activa[j]) continue;\n";
        t += "        y=centros[consecuentes[j*" + to_string(no) + "+" + to_string(v) + "]];\n";
        t += "        m=composicion(j," + to_string(v) + ",y,c);\n";
        t += "        num+=(int64_t)y*m;\n        den+=m;\n    }\n";
        // Without weight there is no average, so the empty value is returned before the division.
        return t + "    if(den==0) return " + vacia +
               ";\n    return saturar(cociente(num,den));\n}\n\n";
    }
    t += "    int32_t y,mu;\n    long i;\n";
    const bool primero = metodo != kUltimoMaximo, ultimo = metodo != kPrimerMaximo;
    const bool centro = metodo == kCentroDeGravedad;
    if (centro) t += "    int64_t num=0,den=0;\n";
    if (!centro && primero) t += "    int32_t mejor1=0,y1=-32768;\n";
    if (!centro && ultimo) t += "    int32_t mejor2=0,y2=-32768;\n";
    // Both ends are included, which makes one point more than there are intervals.
    t += "    for(i=0;i<=" + to_string(var.numeroIntervalos()) + "L;i++)\n    {\n";
    // Adding 32768 before the shift rounds to the nearest unit. With a step of 655.35 units paso
    // is 42949018, and i=50 gives 32768 after the shift, so y=0, the middle of the range.
    t += "        y=(int32_t)(((uint32_t)i*" + to_string(paso) + "UL+32768UL)>>16)-32768;\n";
    t += "        if(y>32767) y=32767;\n        mu=agregada" + to_string(k) + "(y,c);\n";
    if (centro) {
        // Centre of gravity: moments and weights are added in 64 bits, because one product alone
        // can take about 30 bits.
        t += "        num+=(int64_t)y*mu;\n        den+=mu;\n    }\n";
        return t + "    if(den==0) return " + vacia +
               ";\n    return saturar(cociente(num,den));\n}\n\n";
    }
    if (primero) t += "        if(mejor1<mu) {mejor1=mu; y1=y;}\n";
    if (ultimo) t += "        if(mejor2<=mu) {mejor2=mu; y2=y;}\n";
    t += "    }\n";
    t += std::string("    if(!(") + (primero ? "mejor1" : "mejor2") + ">0)) return " +
         (var.conclusionVacia().definida() ? vacia
                                           : std::string(primero ? "(int16_t)y1" : "(int16_t)y2")) +
         ";\n";
    if (metodo == kPrimerMaximo) return t + "    return (int16_t)y1;\n}\n\n";
    if (metodo == kUltimoMaximo) return t + "    return (int16_t)y2;\n}\n\n";
    return t + "    return (int16_t)((y1+y2)/2);\n}\n\n";
}

// Writes the public function in three steps: place the inputs, judge the rules, compute the
// outputs. The order is fixed, since activa reads the intervals and the outputs read the rules'
// activity and degrees.
std::string GeneradorQ15::evaluar() {
    std::string t = "int " + nombre + "_evaluate(const int16_t in[], int16_t out[])\n{\n";
    t += "    struct contexto c;\n    int32_t s[" + to_string(ni) + "];\n    int i,j;\n";
    for (int i = 0; i < ni; ++i) {
        const Difusor& d = s.entradas.difusor(i);
        if (d.identificador() != kConjuntoSinglenton || d.numeroPuntos() > 1)
            rechazar("input " + to_string(i + 1) +
                     " has a fuzzifier other than a singleton sampled once, which the q15 "
                     "arithmetic does not hold (export it in float)");
        const std::vector<float> a = d.anchos();
        // Half of the fuzzifier's first width in Q15 units, or 0 when it has none. Rounding up, so
        // that 12.3 becomes 13, keeps the interval from shrinking and missing a set it should
        // touch.
        const double mitad = a.empty() ? 0.0 : a[0] * 0.5 * escala(s.entradas.variable(i)).factor();
        const std::string m = to_string(std::llround(std::ceil(mitad)));
        t += "    s[" + to_string(i) + "]=in[" + to_string(i) + "];\n";
        // The ends are int32_t, so an input near -32768 or 32767 can be widened without wrapping.
        t += "    c.desde[" + to_string(i) + "]=s[" + to_string(i) + "]-" + m + "; c.hasta[" +
             to_string(i) + "]=s[" + to_string(i) + "]+" + m + ";\n";
    }
    // Singletons have degree 1 at their point, so the fuzzifiers' joint degree is the AND norm
    // folded over ones.
    t += "    c.difusores=UNO;\n    for(i=1;i<" + to_string(ni) +
         ";i++) c.difusores=norma_y(c.difusores,UNO);\n";
    t += "    for(j=0;j<" + to_string(nr) + ";j++)\n    {\n";
    t += "        c.activa[j]=(unsigned char)activa(j,&c);\n";
    // The antecedent is computed for active rules alone; the others get 0.
    t += "        c.alfa[j]=c.activa[j]?antecedente(j,s):0;\n    }\n";
    for (int k = 0; k < no; ++k)
        t += "    out[" + to_string(k) + "]=salida" + to_string(k) + "(&c);\n";
    return t + "    return 0;\n}\n";
}

std::string GeneradorQ15::fuente() {
    // The negated test catches zero, reversed and NaN widths, for which the scale has no meaning.
    for (int i = 0; i < ni; ++i)
        if (!(escala(s.entradas.variable(i)).ancho > 0.0))
            rechazar("input " + to_string(i + 1) + " has an empty range");
    for (int k = 0; k < no; ++k)
        if (!(escala(s.salidas.variable(k)).ancho > 0.0))
            rechazar("output " + to_string(k + 1) + " has an empty range");
    // The body is written first although it comes last in the file, because writing it reveals
    // which helpers are needed.
    std::string cuerpo = gradosUniverso(s.entradas, "grado_entrada");
    cuerpo += gradosUniverso(s.salidas, "grado_salida");
    cuerpo += operadores();
    bool mods, neg, dis, pesos;
    // The four flags are uninitialised until tablas sets them, so this call must stay ahead of
    // reglas.
    const std::string tabla = tablas(mods, neg, dis, pesos);
    cuerpo += reglas(mods, neg, dis, pesos);
    for (int k = 0; k < no; ++k) cuerpo += salida(k);
    cuerpo += evaluar();
    std::string t = "/* " + nombre + ".c: a fuzzy system as one function, in Q15 integers.\n";
    t += "   Generated by BRUMIAX; integer arithmetic only, no heap, no I/O, no\n";
    t += "   state between calls. */\n\n#include <stdint.h>\n#include \"" + nombre + ".h\"\n\n";
    t += "#define UNO 32768\n\n";
    // Only the helpers the system's pieces call: an unused one would warn.
    if (cuerpo.find("rampa(") != std::string::npos) t += kRampa;
    // The fragments for shapes and operators come from tables and raise no flag, so their helpers
    // are found by looking for the call in the text.
    if (cuerpo.find("cuadrado(") != std::string::npos) t += kCuadrado;
    if (usaRaiz) t += kRaiz;
    if (cuerpo.find("cociente(") != std::string::npos) t += kCociente;
    if (usaGauss) t += gaussiana();
    // Helpers, then tables, then functions, because C wants each name declared before its use.
    return t + tabla + cuerpo;
}

}  // namespace

ExportacionEmbebida generarQ15(const SistemaExportable& s, const std::string& nombre) {
    GeneradorQ15 g(s, nombre);
    ExportacionEmbebida e;
    // The reason is complete only after the whole source has been written, so motivo is read
    // afterwards. On refusal both texts stay empty.
    const std::string fuente = g.fuente();
    if (!g.motivo.empty()) {
        e.motivo = g.motivo;
        return e;
    }
    e.fuente = fuente;
    std::string doc =
        "/* " + nombre + "_evaluate: the outputs of the fuzzy system for the inputs,\n";
    doc += "   in the order of the system's variables, in Q15: each value is an int16_t\n";
    doc += "   q on its variable's range [min, max],\n";
    doc += "       value = min + (q + 32768) * (max - min) / 65535,\n";
    doc += "   so -32768 is min and 32767 is max; an input is always within its range.\n";
    doc += "   Integer arithmetic only. It returns 0. Re-entrant: it keeps nothing\n";
    doc += "   between calls.\n";
    for (int i = 0; i < s.entradas.numeroVariables(); ++i) {
        const Variable& v = s.entradas.variable(i);
        doc += "     in[" + to_string(i) + "]  " + comentario(v.nombreVariable()) + " on [" +
               real(v.rangoMinimo()) + ", " + real(v.rangoMaximo()) + "]\n";
    }
    for (int k = 0; k < s.salidas.numeroVariables(); ++k) {
        const Variable& v = s.salidas.variable(k);
        doc += "     out[" + to_string(k) + "] " + comentario(v.nombreVariable()) + " on [" +
               real(v.rangoMinimo()) + ", " + real(v.rangoMaximo()) + "]\n";
    }
    // The comment is closed here, after the list of variables, and stdint is asked for because the
    // prototype uses int16_t.
    e.cabecera = cabecera(s, nombre, "int16_t", doc + "*/\n", true);
    return e;
}

}  // namespace brumiax::embebido
