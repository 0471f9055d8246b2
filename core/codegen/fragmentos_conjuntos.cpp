#include "codegen/fragmentos_conjuntos.h"

#include "codegen/formato_codigo.h"
#include "codegen/fragmentos_parametricos.h"

namespace brumiax {

using codegen::escribirLinea;
using codegen::lineasFijas;

namespace {

// Lines of each fuzzifier shape; every %u stands for the input's index.
const char* const kDifusorSinglenton[] = {
    "            if(x<Difusores[%u].var1)",
    "            \tux=0;",
    "            if(x<Difusores[%u].var2&&x>=Difusores[%u].var1)",
    "            \tux=1;",
    "            if(x>=Difusores[%u].var2)",
    "            \tux=0;",
};
const char* const kDifusorTriangulo[] = {
    "            if(x<Difusores[%u].var1)",
    "            \tux=0;",
    "            if(x<Difusores[%u].var2&&x>=Difusores[%u].var1)",
    "            \tux=(x-Difusores[%u].var1)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            if(x<Difusores[%u].var3&&x>=Difusores[%u].var2)",
    "            \tux=(Difusores[%u].var3-x)/(Difusores[%u].var3-Difusores[%u].var2);",
    "            if(x>=Difusores[%u].var3)",
    "            \tux=0;",
};
const char* const kDifusorPi[] = {
    "            if(x<Difusores[%u].var1)",
    "            \tux=0;",
    "            if(x<Difusores[%u].var2&&x>=Difusores[%u].var1)",
    "            \tux=(x-Difusores[%u].var1)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            if(x<Difusores[%u].var3&&x>=Difusores[%u].var2)",
    "            \tux=1;",
    "            if(x<Difusores[%u].var4&&x>=Difusores[%u].var3)",
    "            \tux=(Difusores[%u].var4-x)/(Difusores[%u].var4-Difusores[%u].var3);",
    "            if(x>=Difusores[%u].var4)",
    "            \tux=0;",
};
const char* const kDifusorCampana[] = {
    "            if(x<Difusores[%u].var1)",
    "            \tux=0;",
    "            if(x<(Difusores[%u].var2+Difusores[%u].var1)/2&&x>=Difusores[%u].var1){",
    "            \tux=(x-Difusores[%u].var1)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            \tux=2*ux*ux;",
    "            \t}",
    "            if(x<Difusores[%u].var2&&x>=(Difusores[%u].var2+Difusores[%u].var1)/2){",
    "            \tux=(x-Difusores[%u].var2)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            \tux=1-2*ux*ux;",
    "            \t}",
    "            if(x<(Difusores[%u].var2+Difusores[%u].var3)/2&&x>=Difusores[%u].var2){",
    "            \tux=(x-Difusores[%u].var2)/(Difusores[%u].var3-Difusores[%u].var2);",
    "            \tux=1-2*ux*ux;",
    "            \t}",
    "            if(x<Difusores[%u].var3&&x>=(Difusores[%u].var2+Difusores[%u].var3)/2){",
    "            \tux=(x-Difusores[%u].var3)/(Difusores[%u].var3-Difusores[%u].var2);",
    "            \tux=2*ux*ux;",
    "            \t}",
    "            if(x>=Difusores[%u].var3)",
    "            \tux=0;",
};
const char* const kDifusorPiCampana[] = {
    "            if(x<Difusores[%u].var1)",
    "            \tux=0;",
    "            if(x<(Difusores[%u].var2+Difusores[%u].var1)/2&&x>=Difusores[%u].var1){",
    "            \tux=(x-Difusores[%u].var1)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            \tux=2*ux*ux;",
    "            \t}",
    "            if(x<Difusores[%u].var2&&x>=(Difusores[%u].var2+Difusores[%u].var1)/2){",
    "            \tux=(x-Difusores[%u].var2)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            \tux=1-2*ux*ux;",
    "            \t}",
    "            if(x<Difusores[%u].var3&&x>=Difusores[%u].var2){",
    "            \tux=1;",
    "            \t}",
    "            if(x<(Difusores[%u].var3+Difusores[%u].var4)/2&&x>=Difusores[%u].var3){",
    "            \tux=(x-Difusores[%u].var3)/(Difusores[%u].var4-Difusores[%u].var3);",
    "            \tux=1-2*ux*ux;",
    "            \t}",
    "            if(x<Difusores[%u].var4&&x>=(Difusores[%u].var3+Difusores[%u].var4)/2){",
    "            \tux=(x-Difusores[%u].var4)/(Difusores[%u].var4-Difusores[%u].var3);",
    "            \tux=2*ux*ux;",
    "            \t}",
    "            if(x>=Difusores[%u].var4)",
    "            \tux=0;",
};

}  // namespace

namespace {

// The line forms that every set fragment is made of.
class LineasConjunto {
public:
    void si(double v) { escribirLinea(t, "                        if(x<(%f))", v); }
    void siEntre(double hasta, double desde) {
        escribirLinea(t, "                        if(x<(%f)&&x>=(%f))", hasta, desde);
    }
    void siDesde(double v) { escribirLinea(t, "                        if(x>=(%f))", v); }
    void cero() { lineasFijas(t, {"                            ux=0;"}); }
    void uno() { lineasFijas(t, {"                            ux=1;"}); }
    void sube(double a, double b, double c) {
        escribirLinea(t, "                            ux=(x-(%f))/((%f)-(%f));", a, b, c);
    }
    void baja(double a, double b, double c) {
        escribirLinea(t, "                            ux=((%f)-x)/((%f)-(%f));", a, b, c);
    }
    // A quadratic half-curve: the linear fraction, then 2u^2 or 1-2u^2.
    void curva(double a, double b, double c, bool cuadrado) {
        lineasFijas(t, {"                            {"});
        escribirLinea(t, "                                ux=(x-(%f))/((%f)-(%f));", a, b, c);
        lineasFijas(t, {cuadrado ? "                                ux=2*ux*ux;"
                                 : "                                ux=1-2*ux*ux;",
                        "                            }"});
    }
    std::string cortar() {
        lineasFijas(t, {"                        if(ux<0.0001)", "                            ux=0;"});
        return std::move(t);
    }

private:
    std::string t;
};

double medio(float a, float b) { return (static_cast<double>(a) + b) * 0.5; }

std::string codigoUnCorte(const ConjuntoUnCorte& s) {
    const double m = s.minimo(), a = s.primerCorte(), M = s.maximo();
    LineasConjunto l;
    switch (s.identificador()) {
        case kConjuntoL:
            l.si(m), l.uno(), l.siEntre(a, m), l.uno(), l.siEntre(M, a), l.baja(M, M, a);
            l.siDesde(M), l.cero();
            break;
        case kConjuntoTriangulo:
            l.si(m), l.cero(), l.siEntre(a, m), l.sube(m, a, m), l.siEntre(M, a), l.baja(M, M, a);
            l.siDesde(M), l.cero();
            break;
        case kConjuntoGamma:
            l.si(m), l.cero(), l.siEntre(a, m), l.sube(m, a, m), l.siDesde(a), l.uno();
            break;
        case kConjuntoS: {
            const double h1 = medio(s.primerCorte(), s.minimo());
            l.si(m), l.cero(), l.siEntre(h1, m), l.curva(m, a, m, true);
            l.siEntre(a, h1), l.curva(a, a, m, false), l.siDesde(a), l.uno();
            break;
        }
        case kConjuntoZ: {
            const double h2 = medio(s.primerCorte(), s.maximo());
            l.si(m), l.uno(), l.si(a), l.uno(), l.siEntre(h2, a), l.curva(a, M, a, false);
            l.siEntre(M, h2), l.curva(M, M, a, true), l.siDesde(M), l.cero();
            break;
        }
        case kConjuntoCampana: {
            const double h1 = medio(s.primerCorte(), s.minimo());
            const double h2 = medio(s.primerCorte(), s.maximo());
            l.si(m), l.cero(), l.siEntre(h1, m), l.curva(m, a, m, true);
            l.siEntre(a, h1), l.curva(a, a, m, false);
            l.siEntre(h2, a), l.curva(a, M, a, false);
            l.siEntre(M, h2), l.curva(M, M, a, true), l.siDesde(M), l.cero();
            break;
        }
        default: return std::string();
    }
    return l.cortar();
}

std::string codigoDosCortes(const ConjuntoDosCortes& s) {
    const double m = s.minimo(), a = s.primerCorte(), b = s.segundoCorte(), M = s.maximo();
    LineasConjunto l;
    if (s.identificador() == kConjuntoPi) {
        l.si(m), l.cero(), l.siEntre(a, m), l.sube(m, a, m), l.siEntre(b, a), l.uno();
        l.siEntre(M, b), l.baja(M, M, b), l.siDesde(M), l.cero();
    } else {
        const double h1 = medio(s.primerCorte(), s.minimo());
        const double h3 = medio(s.segundoCorte(), s.maximo());
        l.si(m), l.cero(), l.siEntre(h1, m), l.curva(m, a, m, true);
        l.siEntre(a, h1), l.curva(a, a, m, false), l.siEntre(b, a), l.uno();
        l.siEntre(h3, b), l.curva(b, M, b, false);
        l.siEntre(M, h3), l.curva(M, M, b, true), l.siDesde(M), l.cero();
    }
    return l.cortar();
}

}  // namespace

std::string codigoC(const ConjuntoDifuso& conjunto) {
    if (auto s = dynamic_cast<const ConjuntoUnCorte*>(&conjunto)) return codigoUnCorte(*s);
    if (auto s = dynamic_cast<const ConjuntoDosCortes*>(&conjunto)) return codigoDosCortes(*s);
    if (auto s = dynamic_cast<const ConjuntoParametrico*>(&conjunto)) return codigoCParametrico(*s);
    if (conjunto.identificador() != kConjuntoSinglenton) return std::string();
    const double m = conjunto.minimo(), M = conjunto.maximo();
    LineasConjunto l;
    l.si(m), l.cero(), l.siEntre(M, m), l.uno(), l.siDesde(M), l.cero();
    return l.cortar();
}

std::string codigoCPP(const ConjuntoDifuso& conjunto) {
    if (auto s = dynamic_cast<const ConjuntoParametrico*>(&conjunto)) return codigoCPPParametrico(*s);
    const double m = conjunto.minimo(), M = conjunto.maximo();
    if (auto s = dynamic_cast<const ConjuntoUnCorte*>(&conjunto)) {
        const char* clase = "";
        switch (s->identificador()) {
            case kConjuntoL: clase = "ConjuntoL"; break;
            case kConjuntoTriangulo: clase = "ConjuntoTriangulo"; break;
            case kConjuntoGamma: clase = "ConjuntoGamma"; break;
            case kConjuntoZ: clase = "ConjuntoZ"; break;
            case kConjuntoCampana: clase = "ConjuntoCampana"; break;
            case kConjuntoS: clase = "ConjuntoS"; break;
            default: return std::string();
        }
        return codegen::formato("    cd=new %s(%f,%f,%f);\r\n", clase, m,
                                static_cast<double>(s->primerCorte()), M);
    }
    if (auto s = dynamic_cast<const ConjuntoDosCortes*>(&conjunto)) {
        const char* clase = s->identificador() == kConjuntoPi ? "ConjuntoPi" : "ConjuntoPiCampana";
        return codegen::formato("    cd=new %s(%f,%f,%f,%f);\r\n", clase, m,
                                static_cast<double>(s->primerCorte()),
                                static_cast<double>(s->segundoCorte()), M);
    }
    if (auto s = dynamic_cast<const ConjuntoSinglenton*>(&conjunto))
        return codegen::formato("    cd=new ConjuntoSinglenton(%f,%f);\r\n",
                                static_cast<double>(s->pico()), static_cast<double>(s->delta()));
    return std::string();
}

namespace {

template <std::size_t N>
std::string lineasDifusor(const char* const (&lineas)[N], int indice) {
    const std::string numero = std::to_string(static_cast<unsigned>(indice));
    std::string t;
    for (const char* l : lineas) {
        std::string linea = l;
        for (auto p = linea.find("%u"); p != std::string::npos; p = linea.find("%u", p))
            linea.replace(p, 2, numero);
        t += linea;
        t += codegen::kFinLinea;
    }
    return t;
}

}  // namespace

std::string codigo_C(const Difusor& difusor, int indice) {
    switch (difusor.identificador()) {
        case kConjuntoSinglenton: return lineasDifusor(kDifusorSinglenton, indice);
        case kConjuntoTriangulo: return lineasDifusor(kDifusorTriangulo, indice);
        case kConjuntoPi: return lineasDifusor(kDifusorPi, indice);
        case kConjuntoCampana: return lineasDifusor(kDifusorCampana, indice);
        case kConjuntoPiCampana: return lineasDifusor(kDifusorPiCampana, indice);
        default: return std::string();
    }
}

std::string codigo_CPP(const Difusor& difusor) {
    const double c = difusor.centro();
    if (auto d = dynamic_cast<const DifusorSinglenton*>(&difusor))
        return codegen::formato("    dif=new DifusorSinglenton(%f,%f);\r\n", c,
                                static_cast<double>(d->delta()));
    if (auto d = dynamic_cast<const DifusorTresPuntos*>(&difusor)) {
        const char* clase =
            d->identificador() == kConjuntoCampana ? "DifusorCampana" : "DifusorTriangulo";
        return codegen::formato("    dif=new %s(%f,%f,%f);\r\n", clase, c,
                                static_cast<double>(d->menos()), static_cast<double>(d->mas()));
    }
    if (auto d = dynamic_cast<const DifusorCuatroPuntos*>(&difusor)) {
        const char* clase = d->identificador() == kConjuntoPi ? "DifusorPi" : "DifusorPiCampana";
        return codegen::formato("    dif=new %s(%f,%f,%f,%f,%f);\r\n", clase, c,
                                static_cast<double>(d->menos1()), static_cast<double>(d->menos2()),
                                static_cast<double>(d->mas1()), static_cast<double>(d->mas2()));
    }
    return std::string();
}

}  // namespace brumiax
