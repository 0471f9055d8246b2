#pragma once
// One home per fuzzifier shape, as descriptor_forma.h is for set shapes: its
// constructor arguments, its factory, the code the exported programs give it
// and how the editors make a new one, found by the shape identifier.

#include "membership/difusor.h"

#include <memory>
#include <string>
#include <vector>

namespace brumiax {

struct DescriptorDifusor {
    int identificador = -1;
    // The class of the exported C++ programs' runtime library.
    const char* claseCpp = "";
    // Constructor arguments, the centre first.
    int numeroArgumentos = 0;
    std::unique_ptr<Difusor> (*crear)(const float* argumentos) = nullptr;
    // The exported C statements that set `ux` at `x`; every %u stands for the
    // input's index.
    std::vector<const char*> lineasC;
    // A new fuzzifier of the editors: its widths after the centre in
    // hundredths of the range, and its evaluation points.
    std::vector<double> anchosPorDefecto;
    int puntosPorDefecto = 1;
};

// The descriptor of a fuzzifier's shape identifier; nullptr when no fuzzifier has it.
const DescriptorDifusor* descriptorDifusor(int identificador);

}  // namespace brumiax
