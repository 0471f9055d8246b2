#pragma once
// What every way of learning from data reports: the errors epoch by epoch,
// the epoch whose system was kept, and the final errors, which are computed
// by the engine itself on the system as it was written back.

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace brumiax {

struct EpocaAprendizaje {
    int epoca = 0;
    // Root mean square errors over every row and output.
    double entrenamiento = 0.0;
    // NaN without checking data.
    double comprobacion = std::numeric_limits<double>::quiet_NaN();
};

// Called after every epoch from the thread that learns; returning false stops
// the learning, which keeps the best system found so far.
using AvisoEpoca = std::function<bool(const EpocaAprendizaje&)>;

struct ResultadoAprendizaje {
    bool ok = false;
    // Why nothing was learned; the document is then as it was.
    std::string mensaje;
    std::vector<EpocaAprendizaje> historia;
    // The epoch whose system the document now holds (0: the starting one).
    int epocaElegida = 0;
    // Hybrid learning keeps each group of outputs that share no input set at
    // its own best epoch: the epoch of each output's.
    std::vector<int> epocaPorSalida;
    bool detenido = false;
    // The engine's errors of the system before learning and of the kept one,
    // over all outputs and per output.
    double errorInicial = 0.0;
    double errorEntrenamiento = 0.0;
    double errorComprobacion = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> erroresSalida;
    std::vector<double> erroresComprobacionSalida;
    // k-fold cross-validation: the mean of the held-out folds' errors.
    double errorValidacionCruzada = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace brumiax
