#include "evaluation/evaluacion_lote.h"

#include "defuzzification/bloque_concrecion.h"
#include "evaluation/evaluacion_preparada.h"
#include "evaluation/evaluador_rapido.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace brumiax {

namespace {

constexpr std::size_t kFilasEntreAvisos = 256;
// Below this many rows an automatic batch stays on the calling thread: starting
// threads would cost more than it saves.
constexpr std::size_t kFilasParaHilos = 512;

std::size_t loteSerie(const BloqueConcrecion& bloque, const float* entradas, std::size_t filas,
                      float* salidas, const OpcionesLote& opciones, std::size_t ancho,
                      std::size_t alto) {
    for (std::size_t r = 0; r < filas; ++r) {
        if (opciones.progreso && r % kFilasEntreAvisos == 0 && !opciones.progreso(r, filas))
            return r;
        float* fila = salidas + r * alto;
        std::fill(fila, fila + alto, 0.0f);
        bool* vacias = opciones.vacias ? opciones.vacias + r * alto : nullptr;
        if (vacias) std::fill(vacias, vacias + alto, false);
        bloque.salidaConcreta(entradas + r * ancho, fila, vacias);
    }
    if (opciones.progreso) opciones.progreso(filas, filas);
    return filas;
}

int hilosDelLote(const OpcionesLote& opciones, std::size_t filas) {
    if (opciones.hilos > 0)
        return static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(opciones.hilos), filas));
    if (filas < kFilasParaHilos) return 1;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Whether every defuzzifier goes by the fast path, which the threads share
// one prepared model on.
bool admiteHilos(const BloqueConcrecion& bloque) {
    if (!dynamic_cast<const EvaluadorRapido*>(&bloque.evaluador())) return false;
    const MaquinaInferencia& motor = *bloque.motor();
    if (!tablasAdmisibles(motor)) return false;
    const int n = std::min(motor.salidas().numeroVariables(), bloque.numeroConcresores());
    for (int k = 0; k < n; ++k)
        if (!admiteSalidaPreparada(bloque, bloque.concresor(k))) return false;
    return true;
}

// The rows handed out in blocks to threads that each centre fuzzifiers of
// their own, while sharing the prepared model.
class LoteEnHilos {
public:
    LoteEnHilos(const BloqueConcrecion& bloque, std::shared_ptr<const ModeloPreparado> modelo,
                const float* entradas, std::size_t filas, float* salidas, bool* vacias)
        : bloque_(bloque),
          motor_(*bloque.motor()),
          modelo_(std::move(modelo)),
          entradas_(entradas),
          salidas_(salidas),
          vacias_(vacias),
          filas_(filas),
          ancho_(static_cast<std::size_t>(motor_.entradas().numeroVariables())),
          alto_(static_cast<std::size_t>(motor_.salidas().numeroVariables())),
          porBloque_(std::clamp<std::size_t>(filas / 64, 16, 1024)),
          bloques_((filas + porBloque_ - 1) / porBloque_),
          hechos_(new std::atomic<bool>[bloques_]) {
        for (std::size_t b = 0; b < bloques_; ++b) hechos_[b] = false;
    }

    // Returns the rows finished from the first on.
    std::size_t ejecutar(int hilos, const OpcionesLote& opciones) {
        std::vector<std::thread> trabajadores;
        for (int h = 1; h < hilos; ++h) trabajadores.emplace_back([this] { trabajar(nullptr); });
        trabajar(&opciones);
        for (auto& t : trabajadores) t.join();
        std::size_t b = 0;
        while (b < bloques_ && hechos_[b]) ++b;
        const std::size_t hechas = std::min(filas_, b * porBloque_);
        if (hechas == filas_ && opciones.progreso) opciones.progreso(filas_, filas_);
        return hechas;
    }

private:
    // The calling thread reports progress between its blocks and may stop
    // everyone; the others only work.
    void trabajar(const OpcionesLote* opciones) {
        EntradasCentradas centradas;
        EstadoEvaluacion estado;
        for (std::size_t b; !parar_ && (b = siguiente_++) < bloques_;) {
            if (opciones && opciones->progreso &&
                !opciones->progreso(std::min(filas_, hechas_.load()), filas_)) {
                parar_ = true;
                break;
            }
            const std::size_t desde = b * porBloque_, hasta = std::min(filas_, desde + porBloque_);
            for (std::size_t r = desde; r < hasta; ++r) evaluarFila(r, centradas, estado);
            hechas_ += hasta - desde;
            hechos_[b] = true;
        }
    }

    void evaluarFila(std::size_t r, EntradasCentradas& centradas, EstadoEvaluacion& estado) {
        const float* x = entradas_ + r * ancho_;
        float* fila = salidas_ + r * alto_;
        std::fill(fila, fila + alto_, 0.0f);
        bool* vacias = vacias_ ? vacias_ + r * alto_ : nullptr;
        if (vacias) std::fill(vacias, vacias + alto_, false);
        centradas.centrar(motor_.entradas(), x);
        const int n = std::min(motor_.salidas().numeroVariables(), bloque_.numeroConcresores());
        if (!prepararEvaluacion(*modelo_, motor_, centradas.difusores(), estado)) return;
        for (int k = 0; k < n; ++k) {
            const ValorConcreto v =
                conclusionPreparada(*modelo_, motor_, bloque_.concresor(k), estado);
            fila[k] = v.valor;
            if (vacias) vacias[k] = v.vacio;
        }
    }

    const BloqueConcrecion& bloque_;
    const MaquinaInferencia& motor_;
    std::shared_ptr<const ModeloPreparado> modelo_;
    const float* entradas_;
    float* salidas_;
    bool* vacias_;
    std::size_t filas_, ancho_, alto_, porBloque_, bloques_;
    std::unique_ptr<std::atomic<bool>[]> hechos_;
    std::atomic<std::size_t> siguiente_{0}, hechas_{0};
    std::atomic<bool> parar_{false};
};

}  // namespace

std::size_t evaluarLote(const BloqueConcrecion& bloque, const float* entradas, std::size_t filas,
                        float* salidas, const OpcionesLote& opciones) {
    const MaquinaInferencia* motor = bloque.motor();
    if (!motor) return 0;
    const auto ancho = static_cast<std::size_t>(motor->entradas().numeroVariables());
    const auto alto = static_cast<std::size_t>(motor->salidas().numeroVariables());
    const int hilos = hilosDelLote(opciones, filas);
    if (hilos <= 1 || !admiteHilos(bloque))
        return loteSerie(bloque, entradas, filas, salidas, opciones, ancho, alto);
    // The model is prepared once, before any thread starts.
    LoteEnHilos lote(bloque, bloque.almacenModelo().vigente(*motor), entradas, filas, salidas,
                     opciones.vacias);
    return lote.ejecutar(hilos, opciones);
}

}  // namespace brumiax
