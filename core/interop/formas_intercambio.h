#pragma once
// Names and parameter orders of the shapes defined by parameters in the two
// exchange formats: a ".fis" file gives MATLAB's names and orders (fuzzylite's
// own shapes under fuzzylite's FIS names), a ".fcl" file fuzzylite's class
// names and orders. The model keeps MATLAB's order.

#include <string>
#include <vector>

namespace brumiax {

// The shape identifier of a FIS membership-function name, or -1.
int identificadorFormaFis(const std::string& nombre);
// The FIS name of a shape identifier from 9 up ("gaussmf" ...).
const char* nombreFormaFis(int identificador);

// The shape identifier of an FCL term name in upper case, or -1.
int identificadorFormaFcl(const std::string& nombreMayusculas);
// The FCL name of a shape identifier from 9 up ("Gaussian" ...).
const char* nombreFormaFcl(int identificador);

// fuzzylite's parameter order to the model's, and back.
std::vector<double> desdeOrdenFuzzylite(int identificador, const std::vector<double>& p);
std::vector<double> haciaOrdenFuzzylite(int identificador, const std::vector<double>& p);

}  // namespace brumiax
