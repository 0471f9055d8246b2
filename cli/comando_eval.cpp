#include "comandos.h"
#include "lector_lineas.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include "evaluation/evaluacion_lote.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace brumiax::cli {

namespace {

// Standard output keeps one line of numbers per vector; where no rule fired
// for an output, standard error says so, and where in a stream.
void avisarVacias(const Universo& salidas, const bool* vacias, const std::string& donde) {
    for (int k = 0; k < salidas.numeroVariables(); ++k)
        if (vacias[k])
            std::fprintf(stderr, "brumiax-cli eval: %sno rule fired for output '%s'\n",
                         donde.c_str(), salidas.variable(k).nombreVariable().c_str());
}

std::vector<float> evaluar(DocumentoSistema& d, std::vector<float> entradas, bool acotar) {
    if (acotar) acotarEntradas(d.entradas(), entradas);
    const auto n = static_cast<std::size_t>(
        std::max(d.salidas().numeroVariables(), d.concreto().numeroConcresores()));
    std::vector<float> salidas(n);
    const std::unique_ptr<bool[]> vacias(new bool[n]());
    d.concreto().salidaConcreta(static_cast<const float*>(entradas.data()), salidas.data(),
                                vacias.get());
    avisarVacias(d.salidas(), vacias.get(), "");
    salidas.resize(static_cast<std::size_t>(d.salidas().numeroVariables()));
    return salidas;
}

std::vector<float> leerValores(const std::vector<std::string>& campos, int esperados,
                               const std::string& donde) {
    if (static_cast<int>(campos.size()) != esperados)
        throw usoIncorrecto(donde + "expected " + std::to_string(esperados) +
                            " input values, got " + std::to_string(campos.size()));
    std::vector<float> valores;
    for (const auto& c : campos) {
        try {
            valores.push_back(numeroEstricto(c));
        } catch (const Fallo& f) {
            throw usoIncorrecto(donde + f.what());
        }
    }
    return valores;
}

// Rows evaluated together from a stream: enough for the threads to pay off,
// few enough to keep the memory of a stream of any length small.
constexpr std::size_t kFilasPorTanda = 65536;

}  // namespace

int comandoEval(const ListaArgumentos& args) {
    const Argumentos a(args, {}, {"--no-clamp"});
    if (a.posicionales().empty()) throw usoIncorrecto("eval needs a system file");
    auto documento = abrirSistema(a.posicionales()[0]);
    const int n = documento->entradas().numeroVariables();
    const bool acotar = !a.tiene("--no-clamp");
    const std::vector<std::string> valores(a.posicionales().begin() + 1, a.posicionales().end());
    if (!valores.empty()) {
        std::printf("%s\n",
                    lineaSalidas(evaluar(*documento, leerValores(valores, n, ""), acotar)).c_str());
        return kExito;
    }
    // One vector per line; blank lines are skipped, a malformed one stops.
    // Lines are evaluated together in batches, on threads when many: each
    // batch holds what has arrived, and is answered before waiting for more,
    // so a person at a terminal or a program that sends one line and waits
    // gets each answer at once, and a long stream never has to fit in memory.
    const auto alto = static_cast<std::size_t>(documento->salidas().numeroVariables());
    std::vector<float> lote, salidas;
    std::vector<int> lineas;
    std::size_t filas = 0;
    const auto vaciar = [&] {
        if (filas == 0) return;
        salidas.assign(filas * alto, 0.0f);
        const std::unique_ptr<bool[]> vacias(new bool[filas * alto + 1]());
        OpcionesLote opciones;
        opciones.hilos = 0;
        opciones.vacias = vacias.get();
        evaluarLote(documento->concreto(), lote.data(), filas, salidas.data(), opciones);
        for (std::size_t r = 0; r < filas; ++r) {
            avisarVacias(documento->salidas(), vacias.get() + r * alto,
                         "line " + std::to_string(lineas[r]) + ": ");
            const std::vector<float> fila(
                salidas.begin() + static_cast<std::ptrdiff_t>(r * alto),
                salidas.begin() + static_cast<std::ptrdiff_t>((r + 1) * alto));
            std::printf("%s\n", lineaSalidas(fila).c_str());
        }
        std::fflush(stdout);
        lote.clear();
        lineas.clear();
        filas = 0;
    };
    LectorLineas lector(STDIN_FILENO, kMaximoLinea, vaciar);
    std::string linea;
    std::optional<Fallo> fallo;
    for (int numero = 1;; ++numero) {
        const auto leido = lector.siguiente(linea);
        if (leido == LectorLineas::Resultado::Fin) break;
        if (leido == LectorLineas::Resultado::Larga) {
            fallo = usoIncorrecto("line " + std::to_string(numero) + " is longer than " +
                                  std::to_string(kMaximoLinea) +
                                  " bytes, the limit for a line of input values");
            break;
        }
        const auto campos = camposDeLinea(linea);
        if (campos.empty()) continue;
        try {
            auto x = leerValores(campos, n, "line " + std::to_string(numero) + ": ");
            if (acotar) acotarEntradas(documento->entradas(), x);
            lote.insert(lote.end(), x.begin(), x.end());
            lineas.push_back(numero);
            if (++filas == kFilasPorTanda) vaciar();
        } catch (const Fallo& f) {
            fallo = f;
            break;
        }
    }
    vaciar();
    if (fallo) throw *fallo;
    return kExito;
}

}  // namespace brumiax::cli
