#include "codegen/fragmentos_operadores.h"

#include "codegen/formato_codigo.h"

namespace brumiax {

using codegen::lineasFijas;

std::string codigoC(const Norma& norma) {
    std::string t;
    // A family first declares its parameter for the lines that follow.
    if (esFamiliaNorma(norma.identificador()))
        codegen::escribirLinea(t, "    float p=%f;", static_cast<double>(norma.parametro()));
    switch (norma.identificador()) {
        case kMinimo:
            lineasFijas(t, {"    if(x<y)",
                             "    {",
                             "    \tz=x;",
                             "    }else",
                             "    {",
                             "    \tz=y;",
                             "    }"});
            break;
        case kProducto:
            lineasFijas(t, {"    z=x*y;"});
            break;
        case kProductoAcotado:
            lineasFijas(t, {"    z=x+y-1;",
                             "    if(z<0)",
                             "    {",
                             "    \tz=0;",
                             "    }"});
            break;
        case kProductoDrastico:
            lineasFijas(t, {"    if(y==1)",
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
                             "    }"});
            break;
        case kFamiliaTp:
            lineasFijas(t, {"    z=pow(1-x,p)+pow(1-y,p)-pow(1-x,p)*pow(1-y,p);",
                             "    z=1-pow(z,(1/p));"});
            break;
        case kFamiliaHp:
            lineasFijas(t, {"    z=p+(1-p)*(x+y-x*y);",
                             "    z=x*y/z;"});
            break;
        case kFamiliaFp:
            lineasFijas(t, {"    z=1+(pow(p,x)-1)*(pow(p,y)-1)/(p-1);",
                             "    z=log(z)/log(p);"});
            break;
        case kFamiliaYp:
            lineasFijas(t, {"    z=pow(1-x,p)+pow(1-y,p);",
                             "    z=pow(z,(1/p));",
                             "    if(z>1)",
                             "    {",
                             "    \tz=1;",
                             "    }",
                             "    z=1-z;"});
            break;
        case kFamiliaAp:
            lineasFijas(t, {"    z=x;",
                             "    if(y>z)",
                             "    {",
                             "    \tz=y;",
                             "    }",
                             "    if(p>z)",
                             "    {",
                             "    \tz=p;",
                             "    }",
                             "    z=x*y/z;"});
            break;
        case kMaximo:
            lineasFijas(t, {"    if(x>y)",
                             "    {",
                             "    \tz=x;",
                             "    }else",
                             "    {",
                             "    \tz=y;",
                             "    }"});
            break;
        case kSumaAcotada:
            lineasFijas(t, {"    z=x+y;",
                             "    if(z>1)",
                             "    {",
                             "    \tz=1;",
                             "    }"});
            break;
        case kSumaDrastica:
            lineasFijas(t, {"    if(y==0)",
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
                             "    }"});
            break;
        case kFamiliaSp:
            lineasFijas(t, {"    z=x+y+p*x*y;",
                             "    if(z>1)",
                             "    {",
                             "    \tz=1;",
                             "    }"});
            break;
        default: break;
    }
    return t;
}

std::string codigoCPP(const Norma& norma) {
    static const char* const clases[kNumeroNormas] = {
        "Producto", "Minimo", "ProductoAcotado", "ProductoDrastico", "FamiliaTp",
        "FamiliaHp", "FamiliaSp", "FamiliaFp", "FamiliaYp", "FamiliaAp",
        "Maximo", "SumaAcotada", "SumaDrastica",
    };
    const int id = norma.identificador();
    if (id < 0 || id >= kNumeroNormas) return std::string();
    if (esFamiliaNorma(id))
        return codegen::formato("%s(%f);\r\n", clases[id], static_cast<double>(norma.parametro()));
    return codegen::formato("%s();\r\n", clases[id]);
}

std::string codigoC(const Implicacion& implicacion) {
    std::string t;
    switch (implicacion.identificador()) {
        case kImplicacionProducto:
            lineasFijas(t, {"    \trel=x*y;"});
            break;
        case kImplicacionMinimo:
            lineasFijas(t, {"    if(x<y)",
                             "    {",
                             "    \trel=x;",
                             "    }else",
                             "    {",
                             "    \trel=y;",
                             "    }"});
            break;
        case kImplicacionKleenDienes:
            lineasFijas(t, {"    x=1-x;",
                             "    if(x>y)",
                             "    \trel=x;",
                             "    else",
                             "    \trel=y;"});
            break;
        case kImplicacionLukasiewicz:
            lineasFijas(t, {"    rel=1-x+y;",
                             "    if(rel>1)",
                             "    \trel=1;"});
            break;
        case kImplicacionZadeh:
            lineasFijas(t, {"    if(x<y)",
                             "    \trel=x;",
                             "    else",
                             "    \trel=y;",
                             "    x=1-x;",
                             "    if(rel<x)",
                             "    \trel=x;"});
            break;
        case kImplicacionEstocastica:
            lineasFijas(t, {"    rel=x*y;",
                             "    x=1-x;",
                             "    if(rel<x)",
                             "    \trel=x;"});
            break;
        case kImplicacionGoguen:
            lineasFijas(t, {"    if(x>0.00001)",
                             "    \trel=y/x;",
                             "    else",
                             "    \trel=1000;",
                             "    if(rel>1)",
                             "    \trel=1;"});
            break;
        case kImplicacionGodel:
            lineasFijas(t, {"    if(x<=y)",
                             "    \trel=1;",
                             "    else",
                             "    \trel=y;"});
            break;
        case kImplicacionAguda:
            lineasFijas(t, {"    if(x<=y)",
                             "    \trel=1;",
                             "    else",
                             "    \trel=0;"});
            break;
        default: break;
    }
    return t;
}

std::string codigoCPP(const Implicacion& implicacion) {
    static const char* const clases[kNumeroImplicaciones] = {
        "ImplicacionProducto", "ImplicacionMinimo", "ImplicacionKleenDienes",
        "ImplicacionLukasiewicz", "ImplicacionZadeh", "ImplicacionEstocastica",
        "ImplicacionGoguen", "ImplicacionGodel", "ImplicacionAguda",
    };
    const int id = implicacion.identificador();
    if (id < 0 || id >= kNumeroImplicaciones) return std::string();
    return codegen::formato("%s();\r\n", clases[id]);
}

}  // namespace brumiax
