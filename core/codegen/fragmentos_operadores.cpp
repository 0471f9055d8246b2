/*
 * Turns a norm or an implication into program text by finding the descriptor of its identifier.
 * The C form copies the descriptor's stored lines, and the C++ form completes a constructor call
 * from its class name. A norm that belongs to a family also carries its parameter into either
 * form. An identifier without a descriptor yields an empty string, so callers that need an
 * operator must check for that.
 */
#include "codegen/fragmentos_operadores.h"

#include "codegen/formato_codigo.h"
#include "inference/descriptores_operadores.h"

namespace brumiax {

namespace {

// Adds the line end to each line here, so descriptors store their C lines without one.
void lineas(std::string& t, const std::vector<const char*>& lineasC) {
    for (const char* l : lineasC) {
        t += l;
        t += codegen::kFinLinea;
    }
}

}  // namespace

std::string codigoC(const Norma& norma) {
    std::string t;
    const DescriptorNorma* d = descriptorNorma(norma.identificador());
    if (!d) return t;
    // A family first declares its parameter for the lines that follow.
    if (d->familia)
        codegen::escribirLinea(t, "    float p=%f;", static_cast<double>(norma.parametro()));
    lineas(t, d->lineasC);
    return t;
}

std::string codigoCPP(const Norma& norma) {
    const DescriptorNorma* d = descriptorNorma(norma.identificador());
    if (!d) return std::string();
    if (d->familia)
        return codegen::formato("%s(%f);\r\n", d->claseCpp, static_cast<double>(norma.parametro()));
    return codegen::formato("%s();\r\n", d->claseCpp);
}

std::string codigoC(const Implicacion& implicacion) {
    std::string t;
    if (const DescriptorImplicacion* d = descriptorImplicacion(implicacion.identificador()))
        lineas(t, d->lineasC);
    return t;
}

std::string codigoCPP(const Implicacion& implicacion) {
    const DescriptorImplicacion* d = descriptorImplicacion(implicacion.identificador());
    if (!d) return std::string();
    return codegen::formato("%s();\r\n", d->claseCpp);
}

}  // namespace brumiax
