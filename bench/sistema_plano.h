#pragma once
// A workload described with plain data only, so that the fuzzylite side can be
// compiled apart from our headers (fuzzylite spells its operators `and`/`or`).

#include <vector>

namespace brumiax::bench {

struct TerminoPlano {
    enum Forma { kRampaBajada, kRampaSubida, kTriangulo, kLineal } forma;
    float puntos[3];
    std::vector<float> coeficientes;  // kLineal: one per input, then the constant
};

struct VariablePlana {
    float minimo, maximo;
    std::vector<TerminoPlano> terminos;
    bool mediaDeMaximos = false;  // outputs only: mean of maxima instead of centroid
    int muestras = 0;             // outputs only: our number of output samples
    bool mediaPonderada = false;  // outputs only: the weighted average (Takagi-Sugeno)
};

struct SistemaPlano {
    std::vector<VariablePlana> entradas, salidas;
    std::vector<std::vector<int>> antecedentes, consecuentes;  // one row per rule
};

}  // namespace brumiax::bench
