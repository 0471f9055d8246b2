#include "codegen/fragmentos_conjuntos.h"

#include "codegen/formato_codigo.h"
#include "membership/descriptor_difusor.h"
#include "membership/descriptor_forma.h"

namespace brumiax {

namespace {

// Every shape's code ends with the 0.0001 cut; a set without that floor
// cuts at kUmbralIntercambio instead, as the set does.
std::string sinCorte(std::string codigo) {
    std::string corte;
    codegen::lineasFijas(
        corte, {"                        if(ux<0.0001)", "                            ux=0;"});
    if (codigo.size() >= corte.size() &&
        codigo.compare(codigo.size() - corte.size(), corte.size(), corte) == 0) {
        codigo.resize(codigo.size() - corte.size());
        codegen::lineasFijas(
            codigo, {"                        if(ux<1e-6)", "                            ux=0;"});
    }
    return codigo;
}

}  // namespace

std::string codigoC(const ConjuntoDifuso& conjunto) {
    const DescriptorForma* d = descriptorForma(conjunto.identificador());
    if (!d || !d->codigoC) return std::string();
    return conjunto.sinUmbral() ? sinCorte(d->codigoC(conjunto)) : d->codigoC(conjunto);
}

std::string codigoCPP(const ConjuntoDifuso& conjunto) {
    const DescriptorForma* d = descriptorForma(conjunto.identificador());
    return d && d->codigoCPP ? d->codigoCPP(conjunto) : std::string();
}

std::string codigo_C(const Difusor& difusor, int indice) {
    const DescriptorDifusor* d = descriptorDifusor(difusor.identificador());
    if (!d) return std::string();
    const std::string numero = std::to_string(static_cast<unsigned>(indice));
    std::string t;
    for (const char* l : d->lineasC) {
        std::string linea = l;
        for (auto p = linea.find("%u"); p != std::string::npos; p = linea.find("%u", p))
            linea.replace(p, 2, numero);
        t += linea;
        t += codegen::kFinLinea;
    }
    return t;
}

std::string codigo_CPP(const Difusor& difusor) {
    const DescriptorDifusor* d = descriptorDifusor(difusor.identificador());
    if (!d) return std::string();
    std::string t =
        codegen::formato("    dif=new %s(%f", d->claseCpp, static_cast<double>(difusor.centro()));
    for (float ancho : difusor.anchos()) t += codegen::formato(",%f", static_cast<double>(ancho));
    return t + ");" + codegen::kFinLinea;
}

}  // namespace brumiax
