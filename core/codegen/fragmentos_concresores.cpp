#include "codegen/fragmentos_concresores.h"

#include "codegen/formato_codigo.h"
#include "codegen/sistema_exportable.h"
#include "defuzzification/descriptor_concresor.h"
#include "io/texto_numero.h"

namespace brumiax {

using codegen::escribirLinea;
using codegen::lineasFijas;

namespace {

void cabecera(std::string& t, unsigned k) {
    escribirLinea(t, "float salidaConcreta%u(float *ent)", k);
    lineasFijas(t, {"{"});
    escribirLinea(t, "    int NumeroSalida=%u;", k);
}

// The C expression of the output's value when no rule concludes anything,
// exactly the float the engine gives; empty when the method's own stands.
std::string valorVacio(const Concresor& c) {
    const MaquinaInferencia* m = c.motor();
    const int k = c.numeroVariable();
    if (!m || k < 0 || k >= m->salidas().numeroVariables()) return std::string();
    const Variable& v = m->salidas().variable(k);
    const ConclusionVacia& vacia = v.conclusionVacia();
    if (!vacia.definida()) return std::string();
    if (vacia.modo == ConclusionVacia::NoNumero) return "NAN";
    return "(" +
           textoNumero(vacia.valor(v.rangoMinimo(), v.rangoMaximo()), FormatoNumero::LiteralFloat) +
           ")";
}

bool concluyeLinealmente(const Concresor& c) {
    const MaquinaInferencia* m = c.motor();
    const int k = c.numeroVariable();
    return m && k >= 0 && k < m->salidas().numeroVariables() &&
           codegen::conConclusionesLineales(m->salidas().variable(k));
}

// A rule's value for the weighted methods: from CentrosAltura, or, for an
// output that concludes linearly, from valorConclusion, which falls back on
// the same table for its other sets. Other outputs keep their code as it was.
std::string valorRegla(const Concresor& c) {
    return concluyeLinealmente(c) ? "valorConclusion(j,NumeroSalida,ent)"
                                  : "CentrosAltura[j][NumeroSalida]";
}

}  // namespace

std::string codigoC(const Concresor& concresor) {
    const double defecto =
        concresor.motor() ? static_cast<double>(concresor.motor()->implicacion().defecto()) : 0.0;
    std::string t;
    const DescriptorConcresor* d = descriptorConcresor(concresor.identificador());
    if (!d) return t;
    cabecera(t, static_cast<unsigned>(concresor.numeroVariable()));
    d->codigoC(t, defecto, valorVacio(concresor), valorRegla(concresor));
    return t;
}

std::string codigoCPP(const Concresor& concresor) {
    const DescriptorConcresor* d = descriptorConcresor(concresor.identificador());
    if (!d) return std::string();
    return codegen::formato("    conc=new %s(motor,%d,Conjuncion);\r\n", d->claseCpp,
                            concresor.numeroVariable());
}

}  // namespace brumiax
