#pragma once
// The equivalent fuzzylite engine of a workload: Ramp terms for the shoulders,
// Triangle for the inner labels, minimum AND and implication, maximum
// aggregation, and a defuzzifier whose resolution equals our output samples.

#include "sistema_plano.h"

#include <memory>
#include <vector>

namespace fl {
class Engine;
}

namespace brumiax::bench {

class MotorFuzzylite {
public:
    explicit MotorFuzzylite(const SistemaPlano& sistema);
    ~MotorFuzzylite();
    void evaluar(const std::vector<float>& entradas, std::vector<double>& salidas);

private:
    std::unique_ptr<fl::Engine> motor_;
};

}  // namespace brumiax::bench
