#pragma once
// Hybrid learning of a Sugeno system (Jang's method): each epoch, least
// squares for the conclusions with the premises fixed, then one step of
// gradient descent on the parameters of the input sets that have a
// derivative. The step is `paso` over the gradient's length; it grows after
// four decreases of the training error in a row and shrinks after two
// oscillations (up, down, up, down), as Jang proposes. Deterministic: the
// same system, data and options give the same result to the bit.

#include "learning/datos_numericos.h"
#include "learning/historia_aprendizaje.h"

namespace brumiax {

class DocumentoSistema;

struct OpcionesHibrido {
    int epocas = 10;
    // MATLAB's defaults.
    double paso = 0.01;
    double aumento = 1.1;
    double disminucion = 0.9;
    // Stops once the training error reaches it.
    double meta = 0.0;
    // Least squares for the conclusions only, the premises left as they are.
    bool soloConclusiones = false;
};

// Trains the document in place. The system kept is the epoch's with the
// least checking error, or the least training error without checking data.
// On failure (the system or the data do not suit) the document is unchanged.
ResultadoAprendizaje aprenderHibrido(DocumentoSistema& documento,
                                     const DatosNumericos& entrenamiento,
                                     const DatosNumericos* comprobacion,
                                     const OpcionesHibrido& opciones, const AvisoEpoca& aviso = {});

}  // namespace brumiax
