#pragma once
// Term definitions of the FCL dialects ("TERM name := definition"):
// jFuzzyLogic's TRIAN, TRAPE, GAUSS, GAUSS2, GBELL, SIGM, DSIGM, COSINE and
// SINGLETONS, fuzzylite's class names (Triangle, Gaussian, Bell, ...), the
// IEC point lists "(x, y) ..." and the single number of a singleton, each
// mapped onto the model's shapes and parameter order.

#include "interop/intercambio.h"
#include "interop/piezas_fcl.h"

#include <string>
#include <vector>

namespace brumiax {

// The one keyword both dialects spell alike with different parameters is
// COSINE: jFuzzyLogic's "COSINE half-width centre", fuzzylite's "Cosine
// centre width". The file's other shape keywords tell which tool wrote it.
enum class DialectoFcl { Desconocido, JFuzzyLogic, Fuzzylite };

DialectoFcl dialectoFcl(const std::vector<PiezaFcl>& piezas);

struct DefinicionFcl {
    TerminoIntercambio termino;
    // The interval the term spans, as jFuzzyLogic estimates a universe:
    // the ends of a bounded shape, mean -/+ 4 sigma of a Gaussian, where a
    // bell or a sigmoid falls below about 0.001; false when none is known.
    bool conExtension = false;
    double desde = 0.0;
    double hasta = 0.0;
    // A remark for the import's notes (an approximation when marked).
    std::string nota;
    bool aproximada = false;
};

// `definicion` holds the pieces after ":=" up to the ";".
DefinicionFcl definicionFcl(const std::vector<PiezaFcl>& definicion, DialectoFcl dialecto);

}  // namespace brumiax
