#pragma once
// A first Sugeno system made from data, for hybrid learning or tuning to
// improve: a grid partition of the inputs (a number of sets per input of one
// shape, evenly spread and crossing at 0.5 as MATLAB's grid partition spreads
// them, one rule per combination) or subtractive clustering (Chiu's method:
// one rule per cluster centre, a Gaussian per input, as MATLAB's genfis2).
// The conclusions are fitted to the data by least squares.

#include "learning/datos_numericos.h"

#include <memory>
#include <string>
#include <vector>

namespace brumiax {

class DocumentoSistema;

struct OpcionesSistemaInicial {
    int entradas = 1;
    // Sets per input: one value for every input, or one per input.
    std::vector<int> conjuntos{2};
    // The shape of the grid's sets, by its type name ("Generalized Bell").
    int forma = 10;
    bool lineal = true;
    // Above 0: subtractive clustering with this radius of influence, as a
    // fraction of each column's range.
    double radio = 0.0;
};

struct ResultadoSistemaInicial {
    std::unique_ptr<DocumentoSistema> documento;
    std::string mensaje;
};

// The shapes a grid can be made of, by identifier.
std::vector<int> formasDeRejilla();
// A grid shape by its MATLAB name ("gbellmf") or its type name, in any case
// ("generalized bell"); -1 when no grid shape is called so.
int formaDeRejilla(const std::string& nombre);
// MATLAB's name of a grid shape.
std::string nombreFisRejilla(int forma);

ResultadoSistemaInicial sistemaInicial(const DatosNumericos& datos,
                                       const OpcionesSistemaInicial& opciones);

// The most rules a grid partition makes.
constexpr long long kMaximoReglasRejilla = 65536;

}  // namespace brumiax
