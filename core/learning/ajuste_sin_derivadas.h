#pragma once
// Tuning any system, Mamdani included, without derivatives: NLopt's
// optimisers move the key points of every set (and, when asked, the rules'
// weights and the coefficients of linear conclusions) to lower the root mean
// square error on the data. Every key point stays within its variable's
// range (or where it already was beyond it), the key points of a set keep
// their order, and the sets of a variable keep theirs, so every system tried
// is a valid one. The same system, data, options and seed give the same
// result.

#include "learning/datos_numericos.h"
#include "learning/historia_aprendizaje.h"

#include <string>
#include <vector>

namespace brumiax {

class DocumentoSistema;

struct OpcionesAjuste {
    // "cobyla" (local, deterministic) or "isres" (global, stochastic).
    std::string metodo = "cobyla";
    // Evaluations of the system on the data, at most.
    int presupuesto = 2000;
    unsigned semilla = 1;
    // Above 1: k-fold cross-validation before the final tuning on all rows.
    int pliegues = 0;
    // Also the rules' weights and the linear conclusions' coefficients.
    bool reglas = false;
};

// The methods by name, for the command line and the dialogs.
std::vector<std::string> metodosAjuste();

// Tunes the document in place, keeping the best system found; reports an
// epoch after every twentieth of the budget. On failure the document is as
// it was.
ResultadoAprendizaje ajustarSistema(DocumentoSistema& documento, const DatosNumericos& datos,
                                    const DatosNumericos* comprobacion,
                                    const OpcionesAjuste& opciones, const AvisoEpoca& aviso = {});

}  // namespace brumiax
