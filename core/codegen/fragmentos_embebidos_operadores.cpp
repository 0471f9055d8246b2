// The norms' and implications' pieces of the embedded export: the same
// formulas as the engine's operators, in single precision or on Q15 degrees.

#include "codegen/fragmentos_embebidos.h"

#include "inference/implicacion.h"
#include "inference/norma.h"

namespace brumiax::embebido {

namespace {

using Texto = std::string;

// Indents by four spaces and ends the line, so a piece is a run of whole statements that can be
// pasted into a C function body.
Texto linea(const Texto& t) { return "    " + t + "\n"; }

// ---- norms -------------------------------------------------------------------------

Texto producto(const Texto&) { return linea("z=x*y;"); }
// Only compares and copies, never scales, which is why the tables list the same writer for float
// and for Q15 degrees. On a tie it takes y.
Texto minimo(const Texto&) { return linea("z=x>=y?y:x;"); }
Texto maximo(const Texto&) { return linea("z=x>y?x:y;"); }
// The floor is needed because the raw sum goes below zero for small degrees: 0.5 and 0.25 give
// -0.25, which becomes 0.
Texto productoAcotado(const Texto&) { return linea("z=x+y-1.0f;") + linea("if(z<0.0f) z=0.0f;"); }
Texto productoDrastico(const Texto&) {
    return linea("z=0.0f;") + linea("if(y==1.0f) z=x;") + linea("if(x==1.0f) z=y;") +
           linea("if(x<1.0f&&y<1.0f) z=0.0f;");
}
// The braces keep a and b local to the piece, so it can appear more than once in a function. The
// text of p is pasted in unwrapped, so it must be a single name or a parenthesised expression, and
// it must not be zero because it divides. With p=1 and x=y=0.5, a+b-a*b is 0.75 and z is 0.25.
Texto familiaTp(const Texto& p) {
    return linea("{float a=powf(1.0f-x," + p + "),b=powf(1.0f-y," + p + ");") +
           linea(" z=1.0f-powf(a+b-a*b,1.0f/" + p + ");}");
}
// With p=1 the divisor is 1 and z is the plain product; with p=2 and x=y=0.5 it is
// 0.25/(2-0.75)=0.2.
Texto familiaHp(const Texto& p) { return linea("z=x*y/(" + p + "+(1.0f-" + p + ")*(x+y-x*y));"); }
Texto familiaSp(const Texto& p) {
    return linea("z=x+y+" + p + "*x*y;") + linea("if(z>1.0f) z=1.0f;");
}
// Needs p positive and other than 1: at 1 both p-1 and logf(p) are zero and the quotients have no
// value.
Texto familiaFp(const Texto& p) {
    return linea("z=logf(1.0f+(powf(" + p + ",x)-1.0f)*(powf(" + p + ",y)-1.0f)/(" + p +
                 "-1.0f))/logf(" + p + ");");
}
// The cap comes before the complement so that z cannot fall below 0. With p=1, degrees 0.75 and
// 0.5 give 0.25+0.5=0.75, hence 0.25.
Texto familiaYp(const Texto& p) {
    return linea("z=powf(powf(1.0f-x," + p + ")+powf(1.0f-y," + p + "),1.0f/" + p + ");") +
           linea("if(z>1.0f) z=1.0f;") + linea("z=1.0f-z;");
}
// Divides by the largest of x, y and p, so a positive p keeps the divisor above zero even when
// both degrees are 0.
Texto familiaAp(const Texto& p) {
    return linea("{float m=x; if(y>m) m=y; if(" + p + ">m) m=" + p + "; z=x*y/m;}");
}
Texto sumaAcotada(const Texto&) { return linea("z=x+y;") + linea("if(z>1.0f) z=1.0f;"); }
Texto sumaDrastica(const Texto&) {
    return linea("z=1.0f;") + linea("if(y==0.0f) z=x;") + linea("if(x==0.0f) z=y;") +
           linea("if(x>0.0f&&y>0.0f) z=1.0f;");
}
// At x=y=0 the divisor x+y-x*y is zero too, so sums within 1e-6 of zero answer 0 without dividing.
Texto productoHamacher(const Texto&) {
    return linea("z=(x+y<1e-6f&&x+y>-1e-6f)?0.0f:x*y/(x+y-x*y);");
}
// Near x = y = 1 both terms of the quotient vanish: in double, as the engine,
// or single precision's cancellation moves the result.
Texto sumaHamacher(const Texto&) {
    return linea(
        "{double a=x,b=y; z=(a*b-1.0<1e-6&&a*b-1.0>-1e-6)?1.0f:(float)((a+b-2.0*a*b)/(1.0-a*b));}");
}
Texto sumaEinstein(const Texto&) { return linea("z=(x+y)/(1.0f+x*y);"); }
// The sum must pass 1 by at least 1e-6 for the minimum to count; degrees that add up to exactly 1
// give 0.
Texto minimoNilpotente(const Texto&) { return linea("z=x+y-1.0f>=1e-6f?(x>=y?y:x):0.0f;"); }
Texto maximoNilpotente(const Texto&) { return linea("z=1.0f-(x+y)>=1e-6f?(x>y?x:y):1.0f;"); }
Texto sumaIlimitada(const Texto&) { return linea("z=x+y;"); }

// On Q15 degrees: products shift back by 15, quotients shift up first. The
// operators whose result jumps where two degrees meet or reach 1 (the drastic
// and nilpotent norms, Goguen, Godel and the sharp implication) have no q15
// piece: rounding to Q15 moves the jump and the output with it.
Texto productoQ15(const Texto&) { return linea("z=(x*y)>>15;"); }
Texto productoAcotadoQ15(const Texto&) { return linea("z=x+y-UNO;") + linea("if(z<0) z=0;"); }
Texto sumaAcotadaQ15(const Texto&) { return linea("z=x+y;") + linea("if(z>UNO) z=UNO;"); }
// Both shifts fit in 32 bits, since a degree is at most 32768 and 32768<<15 is 2^30. For
// x=y=16384, n is 8192, d is 24576 and z is 10922, a third of UNO. A zero d, with both degrees 0,
// answers 0.
Texto productoHamacherQ15(const Texto&) {
    return linea(
        "{int32_t n=(x*y)>>15,d=x+y-n; z=d>0?(int32_t)(((uint32_t)n<<15)/(uint32_t)d):0;}");
}
Texto sumaHamacherQ15(const Texto&) {
    return linea(
        "{int32_t n=(x*y)>>15,d=UNO-n; z=d>0?(int32_t)(((uint32_t)(x+y-2*n)<<15)/"
        "(uint32_t)d):UNO;}");
}
// Numerator and divisor are both halved, so the scale is kept: x=y=UNO gives 2^30/32768=32768.
Texto sumaEinsteinQ15(const Texto&) {
    return linea("z=(int32_t)(((uint32_t)(x+y)<<14)/(uint32_t)((UNO+((x*y)>>15))>>1));");
}

// Conjunctions and disjunctions share this table. Each row pairs an identifier with its float
// writer, whether that writer calls math.h, and its Q15 writer; the math flag must follow any
// change to the float text.
const OperadorEmbebido kNormas[] = {
    {kProducto, producto, false, productoQ15},
    {kMinimo, minimo, false, minimo},
    {kProductoAcotado, productoAcotado, false, productoAcotadoQ15},
    {kProductoDrastico, productoDrastico, false, nullptr},
    {kFamiliaTp, familiaTp, true, nullptr},
    {kFamiliaHp, familiaHp, false, nullptr},
    {kFamiliaSp, familiaSp, false, nullptr},
    {kFamiliaFp, familiaFp, true, nullptr},
    {kFamiliaYp, familiaYp, true, nullptr},
    {kFamiliaAp, familiaAp, false, nullptr},
    {kMaximo, maximo, false, maximo},
    {kSumaAcotada, sumaAcotada, false, sumaAcotadaQ15},
    {kSumaDrastica, sumaDrastica, false, nullptr},
    {kProductoHamacher, productoHamacher, false, productoHamacherQ15},
    {kSumaHamacher, sumaHamacher, false, sumaHamacherQ15},
    {kSumaEinstein, sumaEinstein, false, sumaEinsteinQ15},
    {kMinimoNilpotente, minimoNilpotente, false, nullptr},
    {kMaximoNilpotente, maximoNilpotente, false, nullptr},
    {kSumaIlimitada, sumaIlimitada, false, nullptr},
};

// ---- implications: `z` from the antecedent x and the consequent y --------------------

Texto kleeneDienes(const Texto&) { return linea("{float a=1.0f-x; z=a>y?a:y;}"); }
Texto lukasiewicz(const Texto&) { return linea("z=1.0f-x+y;") + linea("if(z>1.0f) z=1.0f;"); }
Texto zadeh(const Texto&) { return linea("{float m=x>=y?y:x,a=1.0f-x; z=m>=a?m:a;}"); }
Texto estocastica(const Texto&) { return linea("{float m=x*y,a=1.0f-x; z=m>=a?m:a;}"); }
// A near-zero antecedent skips the division and takes 1000, which the cap on the next line turns
// into 1.
Texto goguen(const Texto&) {
    return linea("z=x>0.00001f?y/x:1000.0f;") + linea("if(z>1.0f) z=1.0f;");
}
Texto godel(const Texto&) { return linea("z=x>y?y:1.0f;"); }
Texto aguda(const Texto&) { return linea("z=x>y?0.0f:1.0f;"); }

Texto kleeneDienesQ15(const Texto&) { return linea("{int32_t a=UNO-x; z=a>y?a:y;}"); }
Texto lukasiewiczQ15(const Texto&) { return linea("z=UNO-x+y;") + linea("if(z>UNO) z=UNO;"); }
Texto zadehQ15(const Texto&) { return linea("{int32_t m=x>=y?y:x,a=UNO-x; z=m>=a?m:a;}"); }
Texto estocasticaQ15(const Texto&) { return linea("{int32_t m=(x*y)>>15,a=UNO-x; z=m>=a?m:a;}"); }

// Product and minimum reuse the norms' writers, since antecedent and consequent also arrive as x
// and y and the result is also z.
const OperadorEmbebido kImplicaciones[] = {
    {kImplicacionProducto, producto, false, productoQ15},
    {kImplicacionMinimo, minimo, false, minimo},
    {kImplicacionKleenDienes, kleeneDienes, false, kleeneDienesQ15},
    {kImplicacionLukasiewicz, lukasiewicz, false, lukasiewiczQ15},
    {kImplicacionZadeh, zadeh, false, zadehQ15},
    {kImplicacionEstocastica, estocastica, false, estocasticaQ15},
    {kImplicacionGoguen, goguen, false, nullptr},
    {kImplicacionGodel, godel, false, nullptr},
    {kImplicacionAguda, aguda, false, nullptr},
};

// Templated on the array type so that the range-for knows the length of either table. The result
// points into a static table, so callers don't own it and it stays valid.
template <typename Tabla>
const OperadorEmbebido* buscar(const Tabla& tabla, int identificador) {
    for (const OperadorEmbebido& o : tabla)
        if (o.identificador == identificador) return &o;
    return nullptr;
}

}  // namespace

const OperadorEmbebido* normaEmbebida(int identificador) { return buscar(kNormas, identificador); }

const OperadorEmbebido* implicacionEmbebida(int identificador) {
    return buscar(kImplicaciones, identificador);
}

}  // namespace brumiax::embebido
