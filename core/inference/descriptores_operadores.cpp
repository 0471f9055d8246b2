/*
 * Holds two lookup tables, one for norms and one for implications, that tie an identifier to a
 * display name, a factory, the C statements for exported programs and an exchange name. The
 * statement vectors come first, then a builder function copies them into the rows of its table.
 * Each lookup builds its table on its first call, keeps it for the rest of the program and scans
 * it by identifier. The exchange name of a norm goes through the same lookup and then also depends
 * on the parameter of a family.
 */
#include "inference/descriptores_operadores.h"

namespace brumiax {

namespace {

// Takes a float it ignores, so that norms without a parameter fit the same factory pointer type as
// the families.
template <typename Clase>
std::unique_ptr<Norma> crearNorma(float) {
    return std::make_unique<Clase>();
}

template <typename Clase>
std::unique_ptr<Norma> crearFamilia(float parametro) {
    return std::make_unique<Clase>(parametro);
}

template <typename Clase>
std::unique_ptr<Implicacion> crearImplicacion() {
    return std::make_unique<Clase>();
}

// clang-format off
// ---- norms: C statements that set z from x and y ----------------------------------

const std::vector<const char*> kCProducto = {
    "    z=x*y;",
};
const std::vector<const char*> kCMinimo = {
    "    if(x<y)",
    "    {",
    "    \tz=x;",
    "    }else",
    "    {",
    "    \tz=y;",
    "    }",
};
// Only the lower end needs a clamp: 0.7 and 0.6 give 0.3, while 0.3 and 0.4 give -0.3, raised to
// 0.
const std::vector<const char*> kCProductoAcotado = {
    "    z=x+y-1;",
    "    if(z<0)",
    "    {",
    "    \tz=0;",
    "    }",
};
// For degrees from 0 to 1 the three tests cover every case. When both are 1 the first two both run
// and agree on 1.
const std::vector<const char*> kCProductoDrastico = {
    "    if(y==1)",
    "    {",
    "    \tz=x;",
    "    }",
    "    if(x==1)",
    "    {",
    "    \tz=y;",
    "    }",
    "    if(x<1&&y<1)",
    "    {",
    "    \tz=0;",
    "    }",
};
// At p = 1 this is the plain product: 0.5 and 0.4 give 0.5 + 0.6 - 0.3 = 0.8, then 1 - 0.8 = 0.2.
const std::vector<const char*> kCFamiliaTp = {
    "    z=pow(1-x,p)+pow(1-y,p)-pow(1-x,p)*pow(1-y,p);",
    "    z=1-pow(z,(1/p));",
};
// z serves first as the denominator. At p = 1 it is 1, which leaves x*y.
const std::vector<const char*> kCFamiliaHp = {
    "    z=p+(1-p)*(x+y-x*y);",
    "    z=x*y/z;",
};
// The parameter sets the weight of the product term: 0.5 and 0.4 give 0.7 at p = -1, but 1.1, cut
// to 1, at p = 1.
const std::vector<const char*> kCFamiliaSp = {
    "    z=x+y+p*x*y;",
    "    if(z>1)",
    "    {",
    "    \tz=1;",
    "    }",
};
const std::vector<const char*> kCFamiliaFp = {
    "    z=1+(pow(p,x)-1)*(pow(p,y)-1)/(p-1);",
    "    z=log(z)/log(p);",
};
// The cut at 1 must come before the final 1-z, or the result could be negative. At p = 1 this
// equals the bounded product: 0.7 and 0.6 give 1 - 0.7 = 0.3.
const std::vector<const char*> kCFamiliaYp = {
    "    z=pow(1-x,p)+pow(1-y,p);",
    "    z=pow(z,(1/p));",
    "    if(z>1)",
    "    {",
    "    \tz=1;",
    "    }",
    "    z=1-z;",
};
// Divides the product by the largest of x, y and p. With p = 0.5, 0.8 and 0.4 give 0.32/0.8 = 0.4,
// the minimum; 0.2 and 0.4 give 0.08/0.5 = 0.16.
const std::vector<const char*> kCFamiliaAp = {
    "    z=x;",
    "    if(y>z)",
    "    {",
    "    \tz=y;",
    "    }",
    "    if(p>z)",
    "    {",
    "    \tz=p;",
    "    }",
    "    z=x*y/z;",
};
const std::vector<const char*> kCMaximo = {
    "    if(x>y)",
    "    {",
    "    \tz=x;",
    "    }else",
    "    {",
    "    \tz=y;",
    "    }",
};
const std::vector<const char*> kCSumaAcotada = {
    "    z=x+y;",
    "    if(z>1)",
    "    {",
    "    \tz=1;",
    "    }",
};
// The counterpart of the drastic product, with 0 as the neutral value: two degrees above 0 give 1
// at once, however small they are.
const std::vector<const char*> kCSumaDrastica = {
    "    if(y==0)",
    "    {",
    "    \tz=x;",
    "    }",
    "    if(x==0)",
    "    {",
    "    \tz=y;",
    "    }",
    "    if(x>0&&y>0)",
    "    {",
    "    \tz=1;",
    "    }",
};
// The first branch avoids 0/0 when both degrees are 0. The casts make the arithmetic run in
// double, with one rounding to float at the end; 0.5 and 0.5 give 0.25/0.75, about 0.333.
const std::vector<const char*> kCProductoHamacher = {
    "    if(fabs((double)x+y)<1e-6)",
    "    {",
    "    \tz=0;",
    "    }else",
    "    {",
    "    \tz=(float)((double)x*y/((double)x+y-(double)x*y));",
    "    }",
};
const std::vector<const char*> kCSumaHamacher = {
    "    if(fabs((double)x*y-1)<1e-6)",
    "    {",
    "    \tz=1;",
    "    }else",
    "    {",
    "    \tz=(float)(((double)x+y-2*(double)x*y)/(1-(double)x*y));",
    "    }",
};
// Needs no guard: for degrees from 0 to 1 the denominator is at least 1. 0.5 and 0.5 give 1/1.25 =
// 0.8.
const std::vector<const char*> kCSumaEinstein = {
    "    z=(float)(((double)x+y)/(1+(double)x*y));",
};
// The margin of 1e-6 keeps rounding from deciding the case: 0.6 and 0.4 sum to 1 and give 0, while
// 0.7 and 0.4 give 0.4.
const std::vector<const char*> kCMinimoNilpotente = {
    "    if((double)x+y-1>=1e-6)",
    "    {",
    "    \tz=x<y?x:y;",
    "    }else",
    "    {",
    "    \tz=0;",
    "    }",
};
const std::vector<const char*> kCMaximoNilpotente = {
    "    if(1-((double)x+y)>=1e-6)",
    "    {",
    "    \tz=x>y?x:y;",
    "    }else",
    "    {",
    "    \tz=1;",
    "    }",
};
// Has no cut at 1, so 0.7 and 0.6 give 1.3 and later steps may receive values above 1.
const std::vector<const char*> kCSumaIlimitada = {
    "    z=(float)((double)x+y);",
};
// clang-format on

std::vector<DescriptorNorma> normas() {
    std::vector<DescriptorNorma> tabla;
    auto norma = [&tabla](int id, const char* tipo, const char* clase, bool familia, bool tNorma,
                          float propuesto, std::unique_ptr<Norma> (*crear)(float),
                          const std::vector<const char*>& lineas, const char* intercambio,
                          float parametroIntercambio) {
        // The braces fill DescriptorNorma by position, so this order must follow the order of its
        // fields. The statement vector is copied into the row.
        tabla.push_back({id, tipo, clase, familia, tNorma, propuesto, crear, lineas, intercambio,
                         parametroIntercambio});
    };
    norma(kProducto, "Product", "Producto", false, true, 1.0f, crearNorma<Producto>, kCProducto,
          "prod", 0.0f);
    norma(kMinimo, "Minimum", "Minimo", false, true, 1.0f, crearNorma<Minimo>, kCMinimo, "min",
          0.0f);
    norma(kProductoAcotado, "Bounded Product", "ProductoAcotado", false, true, 1.0f,
          crearNorma<ProductoAcotado>, kCProductoAcotado, "bounded_difference", 0.0f);
    norma(kProductoDrastico, "Drastic Product", "ProductoDrastico", false, true, 1.0f,
          crearNorma<ProductoDrastico>, kCProductoDrastico, "drastic_product", 0.0f);
    norma(kFamiliaTp, "Tp Family", "FamiliaTp", true, true, 1.0f, crearFamilia<FamiliaTp>,
          kCFamiliaTp, "", 0.0f);
    // Hamacher's family at p = 2 is Einstein's product, xy / (2 - (x + y - xy)).
    norma(kFamiliaHp, "Hamacher Family", "FamiliaHp", true, true, 1.0f, crearFamilia<FamiliaHp>,
          kCFamiliaHp, "einstein_product", 2.0f);
    // At p = -1 the family is the probabilistic sum x + y - xy, the one parameter under which it
    // has an exchange name.
    norma(kFamiliaSp, "Sugeno Family", "FamiliaSp", true, false, 1.0f, crearFamilia<FamiliaSp>,
          kCFamiliaSp, "probor", -1.0f);
    // The proposed parameter is 2 because at 1 the statements would divide by p-1 and by log(p),
    // both 0.
    norma(kFamiliaFp, "Frank Family", "FamiliaFp", true, true, 2.0f, crearFamilia<FamiliaFp>,
          kCFamiliaFp, "", 0.0f);
    norma(kFamiliaYp, "Yager Family", "FamiliaYp", true, true, 1.0f, crearFamilia<FamiliaYp>,
          kCFamiliaYp, "", 0.0f);
    norma(kFamiliaAp, "Dubois-Prade Family", "FamiliaAp", true, true, 1.0f, crearFamilia<FamiliaAp>,
          kCFamiliaAp, "", 0.0f);
    norma(kMaximo, "Maximum", "Maximo", false, false, 1.0f, crearNorma<Maximo>, kCMaximo, "max",
          0.0f);
    norma(kSumaAcotada, "Bounded Addition", "SumaAcotada", false, false, 1.0f,
          crearNorma<SumaAcotada>, kCSumaAcotada, "bounded_sum", 0.0f);
    norma(kSumaDrastica, "Drastic Addition", "SumaDrastica", false, false, 1.0f,
          crearNorma<SumaDrastica>, kCSumaDrastica, "drastic_sum", 0.0f);
    norma(kProductoHamacher, "Hamacher Product", "ProductoHamacher", false, true, 1.0f,
          crearNorma<ProductoHamacher>, kCProductoHamacher, "hamacher_product", 0.0f);
    norma(kSumaHamacher, "Hamacher Addition", "SumaHamacher", false, false, 1.0f,
          crearNorma<SumaHamacher>, kCSumaHamacher, "hamacher_sum", 0.0f);
    norma(kSumaEinstein, "Einstein Addition", "SumaEinstein", false, false, 1.0f,
          crearNorma<SumaEinstein>, kCSumaEinstein, "einstein_sum", 0.0f);
    norma(kMinimoNilpotente, "Nilpotent Minimum", "MinimoNilpotente", false, true, 1.0f,
          crearNorma<MinimoNilpotente>, kCMinimoNilpotente, "nilpotent_minimum", 0.0f);
    norma(kMaximoNilpotente, "Nilpotent Maximum", "MaximoNilpotente", false, false, 1.0f,
          crearNorma<MaximoNilpotente>, kCMaximoNilpotente, "nilpotent_maximum", 0.0f);
    norma(kSumaIlimitada, "Unbounded Addition", "SumaIlimitada", false, false, 1.0f,
          crearNorma<SumaIlimitada>, kCSumaIlimitada, "sum", 0.0f);
    return tabla;
}

// clang-format off
// ---- implications: C statements that set rel from x and y ---------------------------

const std::vector<const char*> kCImplicacionProducto = {
    "    \trel=x*y;",
};
const std::vector<const char*> kCImplicacionMinimo = {
    "    if(x<y)",
    "    {",
    "    \trel=x;",
    "    }else",
    "    {",
    "    \trel=y;",
    "    }",
};
// Gives max(1-x, y), and overwrites x on the way: 0.7 and 0.4 give 0.4.
const std::vector<const char*> kCImplicacionKleenDienes = {
    "    x=1-x;",
    "    if(x>y)",
    "    \trel=x;",
    "    else",
    "    \trel=y;",
};
const std::vector<const char*> kCImplicacionLukasiewicz = {
    "    rel=1-x+y;",
    "    if(rel>1)",
    "    \trel=1;",
};
const std::vector<const char*> kCImplicacionZadeh = {
    "    if(x<y)",
    "    \trel=x;",
    "    else",
    "    \trel=y;",
    "    x=1-x;",
    "    if(rel<x)",
    "    \trel=x;",
};
const std::vector<const char*> kCImplicacionEstocastica = {
    "    rel=x*y;",
    "    x=1-x;",
    "    if(rel<x)",
    "    \trel=x;",
};
// The 1000 only has to exceed 1, since the last test cuts it to 1; a tiny x thus gives 1 without a
// division. 0.8 and 0.4 give 0.5.
const std::vector<const char*> kCImplicacionGoguen = {
    "    if(x>0.00001)",
    "    \trel=y/x;",
    "    else",
    "    \trel=1000;",
    "    if(rel>1)",
    "    \trel=1;",
};
// Equality counts as fulfilled and gives 1; otherwise the result is y itself, so 0.7 and 0.4 give
// 0.4.
const std::vector<const char*> kCImplicacionGodel = {
    "    if(x<=y)",
    "    \trel=1;",
    "    else",
    "    \trel=y;",
};
const std::vector<const char*> kCImplicacionAguda = {
    "    if(x<=y)",
    "    \trel=1;",
    "    else",
    "    \trel=0;",
};
// clang-format on

std::vector<DescriptorImplicacion> implicaciones() {
    std::vector<DescriptorImplicacion> tabla;
    // Rows are filled by position in the field order of DescriptorImplicacion. An empty last
    // string means the implication has no exchange name.
    tabla.push_back({kImplicacionProducto, "Product", "ImplicacionProducto",
                     crearImplicacion<ImplicacionProducto>, kCImplicacionProducto, "prod"});
    tabla.push_back({kImplicacionMinimo, "Minimum", "ImplicacionMinimo",
                     crearImplicacion<ImplicacionMinimo>, kCImplicacionMinimo, "min"});
    tabla.push_back({kImplicacionKleenDienes, "Kleen-Dienes", "ImplicacionKleenDienes",
                     crearImplicacion<ImplicacionKleenDienes>, kCImplicacionKleenDienes, ""});
    tabla.push_back({kImplicacionLukasiewicz, "Lukasiewicz", "ImplicacionLukasiewicz",
                     crearImplicacion<ImplicacionLukasiewicz>, kCImplicacionLukasiewicz, ""});
    tabla.push_back({kImplicacionZadeh, "Zadeh", "ImplicacionZadeh",
                     crearImplicacion<ImplicacionZadeh>, kCImplicacionZadeh, ""});
    tabla.push_back({kImplicacionEstocastica, "Stochastic", "ImplicacionEstocastica",
                     crearImplicacion<ImplicacionEstocastica>, kCImplicacionEstocastica, ""});
    tabla.push_back({kImplicacionGoguen, "Goguen", "ImplicacionGoguen",
                     crearImplicacion<ImplicacionGoguen>, kCImplicacionGoguen, ""});
    // The literal is split because d and e are hexadecimal digits: written in one piece, the
    // escape for the second byte would swallow them.
    tabla.push_back({kImplicacionGodel,
                     ("G\xC3\xB6"
                      "del"),
                     "ImplicacionGodel", crearImplicacion<ImplicacionGodel>, kCImplicacionGodel,
                     ""});
    tabla.push_back({kImplicacionAguda, "Sharp", "ImplicacionAguda",
                     crearImplicacion<ImplicacionAguda>, kCImplicacionAguda, ""});
    return tabla;
}

}  // namespace

// The first call copies the statement vectors above, so it must not run before this file's globals
// are initialised. The returned pointer stays valid until the static table is destroyed at exit,
// and the caller does not own it.
const DescriptorNorma* descriptorNorma(int identificador) {
    static const std::vector<DescriptorNorma> tabla = normas();
    // Iterating by reference matters: the address returned must be that of the table's element,
    // not of a loop copy.
    for (const DescriptorNorma& d : tabla)
        if (d.identificador == identificador) return &d;
    return nullptr;
}

const DescriptorImplicacion* descriptorImplicacion(int identificador) {
    static const std::vector<DescriptorImplicacion> tabla = implicaciones();
    for (const DescriptorImplicacion& d : tabla)
        if (d.identificador == identificador) return &d;
    return nullptr;
}

const char* nombreIntercambioNorma(const Norma& norma) {
    const DescriptorNorma* d = descriptorNorma(norma.identificador());
    // The null test comes first, as the rest reads the row. The parameter is compared exactly: the
    // Hamacher family has its name at 2 but not at 2.5. Norms that are no family skip that
    // comparison.
    if (!d || (d->familia && norma.parametro() != d->parametroIntercambio)) return "";
    return d->nombreIntercambio;
}

}  // namespace brumiax
