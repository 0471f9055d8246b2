// One System used from many threads at once, with no lock of the caller's:
// every thread must get what a single thread gets. Built and run under
// ThreadSanitizer too, where any data race fails it.

#include "brumiax/brumiax.hpp"

#include "carpeta_temporal.h"
#include "document/documento_sistema.h"
#include "membership/difusor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using brumiax::EvaluationOptions;
using brumiax::System;
using brumiax::prueba::CarpetaTemporal;

constexpr int kHilos = 8;

// Two inputs in [-1, 1] with three sets each and the complete rule base. With
// `puntos` above 1 the inputs get triangle fuzzifiers sampled at that many
// points, which the evaluation walks rather than reading degrees at the input.
std::string escribirSistema(const CarpetaTemporal& carpeta, const std::string& nombre, int puntos) {
    brumiax::DocumentoSistema d;
    d.AutodefinirEntradaRecta(2, 3);
    d.AutodefinirSalidaRecta(1, 5);
    d.reconstruirMotor();
    d.motor().llenarEntradasBase();
    d.motor().limpiarMaquinaInferencia();
    d.motor().llenarSalidasBaseCreciente();
    d.definicionReglas(1);
    if (puntos > 1) {
        for (int i = 0; i < 2; ++i) {
            const float argumentos[] = {0.0f, 0.3f, 0.2f};
            auto f = brumiax::crearDifusor(brumiax::kConjuntoTriangulo, argumentos);
            f->numeroPuntos(puntos);
            f->recalcularIntervalo();
            d.entradas().variable(i).difusorEntrada(std::move(f));
        }
    }
    const std::string ruta = carpeta.ruta(nombre);
    EXPECT_TRUE(d.guardarComo(ruta).ok);
    return ruta;
}

// Rows over [centro - mitad, centro + mitad] and a little past it.
std::vector<float> entradas(int cuantas, int semilla, float centro, float mitad) {
    std::vector<float> x;
    for (int r = 0; r < cuantas; ++r) {
        const int k = r * 7919 + semilla * 104729;
        x.push_back(centro + mitad * (-1.2f + 2.4f * static_cast<float>(k % 1000) / 1000.0f));
        x.push_back(centro +
                    mitad * (-1.2f + 2.4f * static_cast<float>((k / 1000) % 1000) / 1000.0f));
    }
    return x;
}

bool mismosBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Everything one thread asks of the system for its rows, in one list.
std::vector<float> todoLoQueCalcula(const System& s, const std::vector<float>& x) {
    std::vector<float> r;
    for (std::size_t i = 0; i + 1 < x.size(); i += 2) {
        const std::vector<float> v = {x[i], x[i + 1]};
        const std::vector<float> y = s.evaluate(v);
        r.insert(r.end(), y.begin(), y.end());
        for (const brumiax::RuleFiring& f : s.ruleFirings(v))
            r.push_back(f.fires ? f.degree : -1.0f);
        if (i % 16 == 0) {
            const brumiax::AggregatedOutput a = s.aggregatedOutput(0, v);
            r.push_back(a.crisp);
            r.insert(r.end(), a.degrees.begin(), a.degrees.end());
        }
    }
    const std::vector<float> lote = s.evaluateBatch(x, EvaluationOptions{true, 2});
    r.insert(r.end(), lote.begin(), lote.end());
    return r;
}

void compararConUnHilo(const System& s, float centro, float mitad) {
    std::vector<std::vector<float>> x, serie(kHilos), paralelo(kHilos);
    for (int h = 0; h < kHilos; ++h) x.push_back(entradas(60, h, centro, mitad));
    for (int h = 0; h < kHilos; ++h)
        serie[static_cast<std::size_t>(h)] = todoLoQueCalcula(s, x[static_cast<std::size_t>(h)]);
    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h)
        hilos.emplace_back([&, h] {
            const auto k = static_cast<std::size_t>(h);
            paralelo[k] = todoLoQueCalcula(s, x[k]);
        });
    for (auto& t : hilos) t.join();
    for (int h = 0; h < kHilos; ++h)
        EXPECT_TRUE(
            mismosBits(paralelo[static_cast<std::size_t>(h)], serie[static_cast<std::size_t>(h)]))
            << "thread " << h;
}

TEST(SystemThreads, EightThreadsOnOneSystemGetTheSerialResults) {
    CarpetaTemporal carpeta;
    struct Caso {
        const char* nombre;
        std::string ruta;
        float centro, mitad;  // of both input ranges
    };
    const std::vector<Caso> casos = {
        {"singleton fuzzifiers", escribirSistema(carpeta, "singleton.dif", 1), 0.0f, 1.0f},
        {"sampled fuzzifiers", escribirSistema(carpeta, "muestreo.dif", 5), 0.0f, 1.0f},
        // OR rules go by the reference walk.
        {"OR rules", std::string(BRUMIAX_TEST_DATA) + "/interop/tipper.fis", 5.0f, 5.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const System s = System::load(c.ruta);
        if (s.inputCount() != 2) {
            ADD_FAILURE() << c.ruta << " has " << s.inputCount() << " inputs";
            continue;
        }
        compararConUnHilo(s, c.centro, c.mitad);
    }
}

}  // namespace
