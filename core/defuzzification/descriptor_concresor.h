#pragma once
// One home per defuzzifier: its method name, its factory, the body of its
// exported C function, the C++ class of the exported programs and its name in
// the exchange files, found by its identifier.

#include "defuzzification/concresor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brumiax {

struct DescriptorConcresor {
    int identificador = -1;
    // "First of Maximum" ...
    const char* nombre = "";
    // The class of the exported C++ programs' runtime library.
    const char* claseCpp = "";
    std::unique_ptr<Concresor> (*crear)(MaquinaInferencia* motor, int numeroVariable,
                                        Norma* conjuncion) = nullptr;
    // The exported C function's body after its header; `defecto` is the
    // implication's degree where no rule fires, and `siVacia` the C
    // expression of the output's value when no rule concludes anything
    // (empty when the method's own reduction stands); `valorRegla` the C
    // expression of rule j's value, which only the weighted methods read.
    void (*codigoC)(std::string& texto, double defecto, const std::string& siVacia,
                    const std::string& valorRegla) = nullptr;
    // The exchange files' name ("centroid" ...); empty when they have none.
    const char* nombreIntercambio = "";
    // The first version of the system file that holds it; 0 for every version.
    std::uint32_t versionArchivo = 0;
    // Whether it combines the values of linear conclusions (weighted by the
    // rules' degrees); the methods that read the aggregated set cannot.
    bool combinaLineales = false;
};

// nullptr when unknown.
const DescriptorConcresor* descriptorConcresor(int identificador);
// The defuzzifier of an exchange file's method name; nullptr when none has it.
const DescriptorConcresor* descriptorConcresorIntercambio(const std::string& nombre);

}  // namespace brumiax
