// Loads a fuzzy logic system, describes it and evaluates the inputs given on
// the command line:  evaluate system.dif 0.3 -0.2
#include <brumiax/brumiax.hpp>

#include <cstdlib>
#include <iostream>
#include <vector>

// Loads, lists and evaluates inside one try block, so a library Error at any stage prints its
// message and exits with 1, while a missing system path exits with 2 before anything is loaded.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: evaluate SYSTEM [INPUT...]\n";
        return 2;
    }
    try {
        const brumiax::System system = brumiax::System::load(argv[1]);
        for (const brumiax::VariableInfo& v : system.inputs())
            std::cout << "input " << v.name << " [" << v.minimum << ", " << v.maximum << "], "
                      << v.sets.size() << " sets\n";
        std::cout << system.ruleCount() << " rules\n";

        std::vector<float> x;
        // With no end pointer, unparsable text goes unnoticed: "abc" is read as 0 and "0.3x" as
        // 0.3.
        for (int i = 2; i < argc; ++i) x.push_back(std::strtof(argv[i], nullptr));
        const std::vector<float> y = system.evaluate(x);
        for (std::size_t k = 0; k < y.size(); ++k)
            std::cout << system.outputs()[k].name << " = " << y[k] << "\n";
    } catch (const brumiax::Error& e) {
        std::cerr << "evaluate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
