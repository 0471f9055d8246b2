#include "codegen/fragmentos_concresores.h"

#include "codegen/formato_codigo.h"
#include "defuzzification/descriptor_concresor.h"

namespace brumiax {

using codegen::escribirLinea;
using codegen::lineasFijas;

namespace {

void cabecera(std::string& t, unsigned k) {
    escribirLinea(t, "float salidaConcreta%u(float *ent)", k);
    lineasFijas(t, {"{"});
    escribirLinea(t, "    int NumeroSalida=%u;", k);
}

}  // namespace

std::string codigoC(const Concresor& concresor) {
    const double defecto =
        concresor.motor() ? static_cast<double>(concresor.motor()->implicacion().defecto()) : 0.0;
    std::string t;
    const DescriptorConcresor* d = descriptorConcresor(concresor.identificador());
    if (!d) return t;
    cabecera(t, static_cast<unsigned>(concresor.numeroVariable()));
    d->codigoC(t, defecto);
    return t;
}

std::string codigoCPP(const Concresor& concresor) {
    const DescriptorConcresor* d = descriptorConcresor(concresor.identificador());
    if (!d) return std::string();
    return codegen::formato("    conc=new %s(motor,%d,Conjuncion);\r\n", d->claseCpp,
                            concresor.numeroVariable());
}

}  // namespace brumiax
