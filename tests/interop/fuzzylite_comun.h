#pragma once
// What the comparisons with fuzzylite share: the files, a private folder per
// process, the input vectors, fuzzylite run as a process on the very same
// file, and the differences as shares of the outputs' ranges.

#include "interop/intercambio_sistemas.h"

#include "document/documento_sistema.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace brumiax::fuzzylite_comun {

namespace fs = std::filesystem;

inline const char* const kFuzzylite = "/usr/bin/fuzzylite";

inline std::string muestra(const std::string& nombre) {
    return std::string(BRUMIAX_TEST_DATA) + "/interop/" + nombre;
}

inline std::string leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void escribir(const std::string& ruta, const std::string& texto) {
    std::ofstream(ruta, std::ios::binary) << texto;
}

class Carpeta {
public:
    Carpeta() {
        // Test processes run side by side, so the folder is named after this one.
        static int siguiente = 0;
        Ruta = fs::temp_directory_path() / ("brumiax-fuzzylite-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(siguiente++));
        fs::create_directories(Ruta);
    }
    ~Carpeta() {
        std::error_code e;
        fs::remove_all(Ruta, e);
    }
    std::string ruta(const std::string& nombre) const { return (Ruta / nombre).string(); }

private:
    fs::path Ruta;
};

using Vectores = std::vector<std::vector<float>>;

// At least 200 vectors spread over the input ranges: a grid, ends included.
inline Vectores entradas(const DocumentoSistema& d) {
    const int n = d.entradas().numeroVariables();
    const int porEje = n == 1 ? 201 : n == 2 ? 15 : 7;
    Vectores v(1);
    for (int i = 0; i < n; ++i) {
        Vectores nuevos;
        const float a = d.entradas().rangoMinimoVariable(i),
                    b = d.entradas().rangoMaximoVariable(i);
        for (const auto& parcial : v)
            for (int k = 0; k < porEje; ++k) {
                auto x = parcial;
                x.push_back(a + (b - a) * static_cast<float>(k) / static_cast<float>(porEje - 1));
                nuevos.push_back(x);
            }
        v = nuevos;
    }
    return v;
}

// fuzzylite's outputs for every vector (NaN where no rule fired).
inline std::vector<std::vector<double>> fuzzylite(const std::string& archivo,
                                                  const std::string& formato,
                                                  const Vectores& vectores, int salidas) {
    Carpeta c;
    std::string datos;
    for (const auto& v : vectores) {
        for (float x : v) datos += numeroExacto(x) + " ";
        datos += "\n";
    }
    escribir(c.ruta("in.fld"), datos);
    const std::string orden = std::string(kFuzzylite) + " -i '" + archivo + "' -if " + formato +
                              " -of fld -d '" + c.ruta("in.fld") + "' -decimals 9 -dheader false" +
                              " -o '" + c.ruta("out.fld") + "' > '" + c.ruta("log") + "' 2>&1";
    EXPECT_EQ(std::system(orden.c_str()), 0) << leer(c.ruta("log"));
    std::istringstream s(leer(c.ruta("out.fld")));
    std::vector<std::vector<double>> resultado;
    std::string linea;
    while (std::getline(s, linea)) {
        std::istringstream l(linea);
        std::vector<double> valores;
        std::string t;
        while (l >> t)
            valores.push_back(t == "nan" || t == "-nan" ? NAN : std::strtod(t.c_str(), nullptr));
        if (valores.size() == vectores.front().size() + static_cast<std::size_t>(salidas))
            resultado.emplace_back(valores.end() - salidas, valores.end());
    }
    EXPECT_EQ(resultado.size(), vectores.size()) << "fuzzylite output of " << archivo;
    return resultado;
}

// Largest difference per output, as a share of the output's range; vectors
// where fuzzylite fires no rule are skipped.
inline std::vector<double> diferencias(DocumentoSistema& d, const Vectores& vectores,
                                       const std::vector<std::vector<double>>& referencia) {
    const int ns = d.salidas().numeroVariables();
    std::vector<double> maximas(static_cast<std::size_t>(ns), 0.0);
    for (std::size_t j = 0; j < vectores.size() && j < referencia.size(); ++j) {
        std::vector<float> sal(static_cast<std::size_t>(ns));
        d.concreto().salidaConcreta(vectores[j].data(), sal.data());
        for (int k = 0; k < ns; ++k) {
            const double ref = referencia[j][static_cast<std::size_t>(k)];
            if (std::isnan(ref)) continue;
            const double rango =
                d.salidas().rangoMaximoVariable(k) - d.salidas().rangoMinimoVariable(k);
            maximas[static_cast<std::size_t>(k)] =
                std::max(maximas[static_cast<std::size_t>(k)],
                         std::fabs(sal[static_cast<std::size_t>(k)] - ref) / rango);
        }
    }
    return maximas;
}

inline void usarMalla(DocumentoSistema& d, int intervalos) {
    for (int k = 0; k < d.salidas().numeroVariables(); ++k) {
        Variable& v = d.salidas().variable(k);
        v.numeroIntervalos(intervalos);
        v.intervalo((v.rangoMaximo() - v.rangoMinimo()) / static_cast<float>(intervalos));
    }
}

// Where two separate maxima are equal, a rounding step decides which one the
// maximum methods take, in fuzzylite as in the model: such vectors are the
// ones whose output jumps under a nudge of the inputs by 1e-4 of their
// ranges. They are left out (marked NaN) and counted.
inline int apartarEmpates(DocumentoSistema& d, const Vectores& vectores,
                          std::vector<std::vector<double>>& referencia) {
    const int ns = d.salidas().numeroVariables();
    int empates = 0;
    for (std::size_t j = 0; j < vectores.size() && j < referencia.size(); ++j) {
        for (float signo : {-1.0f, 1.0f}) {
            auto movido = vectores[j];
            for (std::size_t i = 0; i < movido.size(); ++i) {
                const float a = d.entradas().rangoMinimoVariable(static_cast<int>(i));
                const float b = d.entradas().rangoMaximoVariable(static_cast<int>(i));
                movido[i] = std::clamp(movido[i] + signo * 1e-4f * (b - a), a, b);
            }
            std::vector<float> x(static_cast<std::size_t>(ns)), y(static_cast<std::size_t>(ns));
            d.concreto().salidaConcreta(vectores[j].data(), x.data());
            d.concreto().salidaConcreta(movido.data(), y.data());
            bool salto = false;
            for (int k = 0; k < ns; ++k) {
                const float rango =
                    d.salidas().rangoMaximoVariable(k) - d.salidas().rangoMinimoVariable(k);
                salto = salto || std::fabs(x[static_cast<std::size_t>(k)] -
                                           y[static_cast<std::size_t>(k)]) > 0.05f * rango;
            }
            if (salto) {
                for (auto& r : referencia[j]) r = NAN;
                ++empates;
                break;
            }
        }
    }
    return empates;
}

inline std::string informe(const std::vector<double>& d) {
    std::string t;
    for (double x : d) t += " " + numeroExacto(x * 100.0) + "%";
    return t;
}

}  // namespace brumiax::fuzzylite_comun
