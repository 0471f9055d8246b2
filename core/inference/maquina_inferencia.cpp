#include "inference/maquina_inferencia.h"

#include "inference/limites_sistema.h"

#include <algorithm>

namespace brumiax {

MaquinaInferencia::MaquinaInferencia(Universo& ent, Universo& sal)
    : Entradas(&ent),
      Salidas(&sal),
      NumeroEntradas(ent.numeroVariables()),
      NumeroSalidas(sal.numeroVariables()) {
    llenarEntradasBase();
    limpiarMaquinaInferencia();
    operadoresPorDefecto();
}

MaquinaInferencia::MaquinaInferencia(Universo& ent, Universo& sal, int numReg)
    : Entradas(&ent),
      Salidas(&sal),
      NumeroEntradas(ent.numeroVariables()),
      NumeroSalidas(sal.numeroVariables()) {
    for (int j = 0; j < numReg; ++j)
        BaseReglas.push_back(adoptar(std::make_unique<Regla>(NumeroEntradas, NumeroSalidas)));
    limpiarMaquinaInferencia();
    operadoresPorDefecto();
}

MaquinaInferencia::~MaquinaInferencia() = default;

std::unique_ptr<Regla> MaquinaInferencia::adoptar(std::unique_ptr<Regla> r) {
    r->revisionMotor(&RevisionReglas);
    return r;
}

void MaquinaInferencia::operadoresPorDefecto() {
    reglasModificadas();
    Implicaciones = std::make_unique<ImplicacionMinimo>();
    Composicion = std::make_unique<Minimo>();
    And = std::make_unique<Minimo>();
    Disyuncion = std::make_unique<Maximo>();
}

void MaquinaInferencia::adicionarRegla(std::unique_ptr<Regla> r) {
    if (r) BaseReglas.push_back(adoptar(std::move(r)));
    reglasModificadas();
}

void MaquinaInferencia::insertarRegla(std::unique_ptr<Regla> r, int posicion) {
    if (!r) return;
    posicion = std::clamp(posicion, 0, numeroReglas());
    BaseReglas.insert(BaseReglas.begin() + posicion, adoptar(std::move(r)));
    reglasModificadas();
}

void MaquinaInferencia::eliminarRegla(int posicion) {
    if (posicion < 0 || posicion >= numeroReglas()) return;
    BaseReglas.erase(BaseReglas.begin() + posicion);
    reglasModificadas();
}

const ConjuntoDifuso* MaquinaInferencia::conjuntoEntrada(int numRegla, int var) const {
    return Entradas->variable(var).conjunto(numConjuntoEntrada(numRegla, var));
}

const ConjuntoDifuso* MaquinaInferencia::conjuntoSalida(int numRegla, int var) const {
    return Salidas->variable(var).conjunto(numConjuntoSalida(numRegla, var));
}

void MaquinaInferencia::disyuncion(std::unique_ptr<Norma> n) {
    if (n) Disyuncion = std::move(n);
}

void MaquinaInferencia::implicacion(std::unique_ptr<Implicacion> i) {
    if (i) Implicaciones = std::move(i);
}

void MaquinaInferencia::composicion(std::unique_ptr<Norma> n) {
    if (n) Composicion = std::move(n);
}

void MaquinaInferencia::and(std::unique_ptr<Norma> n) {
    if (n) And = std::move(n);
}

void MaquinaInferencia::llenarEntradasBase() {
    BaseReglas.clear();
    reglasModificadas();
    // Callers keep the product within kMaximoReglas; it cannot overflow anyway.
    std::uint64_t total = 1;
    for (int i = 0; i < Entradas->numeroVariables(); ++i)
        total = productoAcotado(total, static_cast<std::uint64_t>(
                                           std::max(0, Entradas->variable(i).numeroConjuntos())));
    for (std::uint64_t j = 0; j < total; ++j)
        BaseReglas.push_back(adoptar(std::make_unique<Regla>(NumeroEntradas, NumeroSalidas)));
    limpiarMaquinaInferencia();
}

void MaquinaInferencia::limpiarMaquinaInferencia() {
    for (auto& r : BaseReglas)
        for (int i = 0; i < r->numeroEntradas(); ++i) r->antecedente(i, 0);

    // A counter per input, from the last input (fastest) to the first: input i
    // advances on a rule whose later antecedents have all wrapped back to 0.
    const int n = std::min(NumeroEntradas, Entradas->numeroVariables());
    for (int i = n - 1; i >= 0; --i) {
        int q = -1;
        const int c = Entradas->variable(i).numeroConjuntos();
        for (auto& r : BaseReglas) {
            if (i >= r->numeroEntradas()) continue;
            bool siguientesEnCero = true;
            for (int k = i + 1; k < r->numeroEntradas(); ++k)
                if (r->antecedente(k) != 0) siguientesEnCero = false;
            if (siguientesEnCero) {
                ++q;
                if (q >= c) q = 0;
            }
            r->antecedente(i, q);
        }
    }
    for (auto& r : BaseReglas) {
        for (int i = 0; i < r->numeroEntradas(); ++i) r->modificador(i, 1.0f);
        r->certeza(1.0f);
        r->peso(1.0f);
        r->disyuntiva(false);
        for (int i = 0; i < r->numeroEntradas(); ++i) r->negada(i, false);
        for (int k = 0; k < r->numeroSalidas(); ++k) r->consecuente(k, 0);
    }
}

void MaquinaInferencia::desocuparBaseReglas() {
    if (BaseReglas.empty()) {
        BaseReglas.push_back(adoptar(std::make_unique<Regla>(NumeroEntradas, NumeroSalidas)));
        BaseReglas.back()->certeza(1.0f);
    }
    BaseReglas.erase(BaseReglas.begin(), BaseReglas.end() - 1);
    reglasModificadas();
    Regla& r = *BaseReglas.front();
    for (int i = 0; i < r.numeroEntradas(); ++i) {
        r.antecedente(i, 0);
        r.modificador(i, 0.0f);
        r.negada(i, false);
    }
    for (int k = 0; k < r.numeroSalidas(); ++k) r.consecuente(k, 0);
    r.peso(1.0f);
    r.disyuntiva(false);
}

bool MaquinaInferencia::conPesos() const {
    for (const auto& r : BaseReglas)
        if (r->peso() != 1.0f) return true;
    return false;
}

bool MaquinaInferencia::conDisyunciones() const {
    for (const auto& r : BaseReglas)
        if (r->disyuntiva()) return true;
    return false;
}

bool MaquinaInferencia::conNegaciones() const {
    for (const auto& r : BaseReglas)
        if (r->conNegaciones()) return true;
    return false;
}

bool MaquinaInferencia::conExpresiones() const {
    for (const auto& r : BaseReglas)
        if (r->expresion()) return true;
    return false;
}

void MaquinaInferencia::llenarModificadoresBase() {
    for (auto& r : BaseReglas)
        for (int i = 0; i < r->numeroEntradas(); ++i) r->modificador(i, 1.0f);
}

}  // namespace brumiax
