#pragma once
// One home per norm and per implication: its name, its parameter, its
// factory, the C statements and the C++ class of the exported programs, and
// its name in the exchange files, found by its identifier.

#include "inference/implicacion.h"
#include "inference/norma.h"

#include <memory>
#include <vector>

namespace brumiax {

struct DescriptorNorma {
    int identificador = -1;
    const char* tipo = "";
    // The class of the exported C++ programs' runtime library.
    const char* claseCpp = "";
    // A family takes a parameter p; the others none.
    bool familia = false;
    bool tNorma = true;
    float parametroPropuesto = 1.0f;
    std::unique_ptr<Norma> (*crear)(float parametro) = nullptr;
    // The exported C statements that set `z` from `x` and `y` (a family's
    // `p` is declared before them).
    std::vector<const char*> lineasC;
    // The exchange files' name ("min", "probor" ...); empty when they have none.
    const char* nombreIntercambio = "";
    // A family has that name only with this parameter.
    float parametroIntercambio = 0.0f;
};

struct DescriptorImplicacion {
    int identificador = -1;
    const char* tipo = "";
    const char* claseCpp = "";
    std::unique_ptr<Implicacion> (*crear)() = nullptr;
    // The exported C statements that set `rel` from `x` and `y`.
    std::vector<const char*> lineasC;
    // The exchange files' name; empty when they have none.
    const char* nombreIntercambio = "";
};

// nullptr when unknown.
const DescriptorNorma* descriptorNorma(int identificador);
const DescriptorImplicacion* descriptorImplicacion(int identificador);

// The exchange files' name of a norm with its parameter; empty when they have none.
const char* nombreIntercambioNorma(const Norma& norma);

}  // namespace brumiax
