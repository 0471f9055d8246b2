/*
 * Turns numeric data into a first Sugeno system by writing it as FIS text, importing that text and
 * fitting its conclusions. sistemaInicial first has the options checked, because the builders
 * index columns and set counts without checking them again. A radius above 0 then selects one rule
 * per cluster centre, otherwise a grid of input sets is laid out; both give the same scheme of
 * sets and rules. The scheme numbers sets from 0 within each input, and the text writer shifts
 * them to the 1-based numbers of the format. Conclusions are written as zeros and get their values
 * only in the final learning call.
 */
#include "learning/sistema_inicial.h"

#include "document/documento_sistema.h"
#include "interop/intercambio_sistemas.h"
#include "learning/agrupamiento_sustractivo.h"
#include "learning/aprendizaje_hibrido.h"
#include "membership/conjunto_difuso.h"
#include "membership/descriptor_forma.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace brumiax {

namespace {

struct Rango {
    double minimo;
    double maximo;
};

// Seventeen significant digits let a double come back unchanged from the text, so the import loses
// nothing here; the longest such number fits well within 40 characters.
std::string numero(double v) {
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.17g", v);
    return texto;
}

std::string lista(const std::vector<double>& v) {
    std::string t = "[";
    for (std::size_t i = 0; i < v.size(); ++i) t += (i ? " " : "") + numero(v[i]);
    return t + "]";
}

// A column's range; a constant column gets a width of 1 around its value.
Rango rangoColumna(const DatosNumericos& d, int c) {
    // The first row seeds both ends, so the data must have at least one row.
    Rango r{d.fila(0)[c], d.fila(0)[c]};
    for (int f = 1; f < d.filas(); ++f) {
        r.minimo = std::min(r.minimo, d.fila(f)[c]);
        r.maximo = std::max(r.maximo, d.fila(f)[c]);
    }
    // A column that is 3 throughout becomes [2.5, 3.5]. Without this the half-spacing of a grid
    // and the width of a cluster's Gaussian would be 0, and the sigmoid slope would divide by it.
    if (!(r.maximo > r.minimo)) {
        r.minimo -= 0.5;
        r.maximo += 0.5;
    }
    return r;
}

// The parameters of set k of `n` spread over the range, with the FIS name
// of the shape: neighbours cross at degree 0.5 halfway between their centres.
std::pair<std::string, std::vector<double>> conjuntoRejilla(int forma, Rango r, int k, int n) {
    // On [0, 10] with n = 3 the centres are 0, 5 and 10, and h, half the distance between them, is
    // 2.5. A single set sits at 5 with h = 5, so it falls to 0.5 at both ends of the range; the
    // separate case also avoids dividing by n - 1 = 0.
    const double ancho = r.maximo - r.minimo;
    const double c = n == 1 ? (r.minimo + r.maximo) / 2 : r.minimo + ancho * k / (n - 1);
    const double h = n == 1 ? ancho / 2 : ancho / (2.0 * (n - 1));
    // Solves exp(-h^2 / (2 sigma^2)) = 0.5 for sigma; h = 2.5 gives about 2.12.
    const double sigma = h / std::sqrt(2.0 * std::log(2.0));
    // Sigmoids crossing 0.5 at the neighbours' midpoints, at 0.99 in the centre.
    const double pendiente = std::log(199.0) / h;
    switch (forma) {
        case kConjuntoGaussiano: return {"gaussmf", {sigma, c}};
        // Both halves start with the same centre and width, so the two-sided shape begins as one
        // plain Gaussian.
        case kConjuntoGaussianoDoble: return {"gauss2mf", {sigma, c, sigma, c}};
        case kConjuntoTriangulo: return {"trimf", {c - 2 * h, c, c + 2 * h}};
        case kConjuntoPi:
            // The plateau reaches 0.25 h from the centre and the foot 1.75 h, a slope 1.5 h long;
            // at distance h the degree is 0.75 / 1.5 = 0.5.
            return {"trapmf", {c - 1.75 * h, c - 0.25 * h, c + 0.25 * h, c + 1.75 * h}};
        // At the centre one sigmoid is at 199/200 = 0.995 and the other at 0.005, so their
        // difference is 0.99. The product form below negates the second slope instead, and 0.995 *
        // 0.995 is also about 0.99.
        case kConjuntoDiferenciaSigmoides: return {"dsigmf", {pendiente, c - h, pendiente, c + h}};
        case kConjuntoProductoSigmoides: return {"psigmf", {pendiente, c - h, -pendiente, c + h}};
        // A generalized bell is 0.5 at exactly its first parameter from the centre, whatever the
        // exponent. Identifiers without a case also land here, so callers must have checked the
        // shape.
        default: return {"gbellmf", {h, 2.0, c}};
    }
}

struct ConjuntoEsquema {
    std::string nombre;
    std::pair<std::string, std::vector<double>> forma;
};

// One antecedent per input, in input order: the 0-based position of the set in that input's list.
struct ReglaEsquema {
    std::vector<int> antecedentes;
    int salida;  // -1: a conclusion for every output
};

struct Esquema {
    std::vector<std::vector<ConjuntoEsquema>> conjuntos;
    std::vector<ReglaEsquema> reglas;
};

// One grid per output when there are several: outputs that share no input
// set learn apart, each as it would alone.
Esquema rejilla(const DatosNumericos& d, const OpcionesSistemaInicial& o) {
    const int m = d.columnas - o.entradas;
    Esquema e;
    e.conjuntos.resize(static_cast<std::size_t>(o.entradas));
    for (int s = 0; s < m; ++s) {
        // Where this output's sets start in each input's list. With two outputs and three sets per
        // input, the second output's rules must point at positions 3 to 5, not at the first
        // output's 0 to 2.
        std::vector<int> primero;
        for (int i = 0; i < o.entradas; ++i) {
            auto& lista = e.conjuntos[static_cast<std::size_t>(i)];
            primero.push_back(static_cast<int>(lista.size()));
            const int n =
                o.conjuntos.size() == 1 ? o.conjuntos[0] : o.conjuntos[static_cast<std::size_t>(i)];
            for (int k = 0; k < n; ++k) {
                const std::string nombre = "in" + std::to_string(i + 1) +
                                           (m > 1 ? "out" + std::to_string(s + 1) : "") + "mf" +
                                           std::to_string(k + 1);
                lista.push_back({nombre, conjuntoRejilla(o.forma, rangoColumna(d, i), k, n)});
            }
        }
        // Counts through the combinations like an odometer with the last input fastest: two inputs
        // of two sets give 00, 01, 10, 11. A digit that reaches its count returns to 0 and carries
        // to the input before it; a carry out of the first input ends the grid.
        std::vector<int> indice(static_cast<std::size_t>(o.entradas), 0);
        for (;;) {
            ReglaEsquema r{{}, m > 1 ? s : -1};
            for (int i = 0; i < o.entradas; ++i)
                r.antecedentes.push_back(primero[static_cast<std::size_t>(i)] +
                                         indice[static_cast<std::size_t>(i)]);
            e.reglas.push_back(r);
            int i = o.entradas - 1;
            while (i >= 0) {
                const int n = o.conjuntos.size() == 1 ? o.conjuntos[0]
                                                      : o.conjuntos[static_cast<std::size_t>(i)];
                if (++indice[static_cast<std::size_t>(i)] < n) break;
                indice[static_cast<std::size_t>(i--)] = 0;
            }
            if (i < 0) break;
        }
        if (m == 1) break;
    }
    return e;
}

// Clusters of every column, outputs included: one rule per cluster concludes
// every output.
Esquema agrupamiento(const DatosNumericos& d, const OpcionesSistemaInicial& o) {
    std::vector<double> minimos, maximos;
    for (int c = 0; c < d.columnas; ++c) {
        const Rango r = rangoColumna(d, c);
        minimos.push_back(r.minimo);
        maximos.push_back(r.maximo);
    }
    const std::vector<std::vector<double>> centros =
        centrosSustractivos(d, minimos, maximos, o.radio);
    Esquema e;
    e.conjuntos.resize(static_cast<std::size_t>(o.entradas));
    // Each centre adds one set to each input, so rule r uses set r everywhere. The centre's output
    // coordinates are not used, since the conclusions are fitted later.
    for (std::size_t r = 0; r < centros.size(); ++r) {
        ReglaEsquema regla{{}, -1};
        for (int i = 0; i < o.entradas; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            // With the distance d measured as a fraction of the range, this makes the Gaussian
            // exp(-4 d^2 / radius^2), the potential function of subtractive clustering. A radius
            // of 0.5 on a range 10 wide gives about 1.77.
            const double sigma = o.radio * (maximos[u] - minimos[u]) / std::sqrt(8.0);
            e.conjuntos[u].push_back(
                {"in" + std::to_string(i + 1) + "cluster" + std::to_string(r + 1),
                 {"gaussmf", {sigma, centros[r][u]}}});
            regla.antecedentes.push_back(static_cast<int>(r));
        }
        e.reglas.push_back(regla);
    }
    return e;
}

// The product AND and the weighted average are fixed here because hybrid learning accepts only
// systems it can treat that way.
std::string textoFis(const DatosNumericos& d, const OpcionesSistemaInicial& o, const Esquema& e) {
    const int m = d.columnas - o.entradas;
    const std::size_t reglas = e.reglas.size();
    std::ostringstream t;
    t << "[System]\nName='" << (o.radio > 0 ? "clustered" : "grid") << "'\nType='sugeno'\n"
      << "Version=2.0\nNumInputs=" << o.entradas << "\nNumOutputs=" << m << "\nNumRules=" << reglas
      << "\nAndMethod='prod'\nOrMethod='probor'\nImpMethod='prod'\n"
      << "AggMethod='sum'\nDefuzzMethod='wtaver'\n";
    for (int i = 0; i < o.entradas; ++i) {
        const Rango r = rangoColumna(d, i);
        const auto& cs = e.conjuntos[static_cast<std::size_t>(i)];
        t << "\n[Input" << i + 1 << "]\nName='input" << i + 1 << "'\nRange=[" << numero(r.minimo)
          << " " << numero(r.maximo) << "]\nNumMFs=" << cs.size() << "\n";
        for (std::size_t k = 0; k < cs.size(); ++k)
            t << "MF" << k + 1 << "='" << cs[k].nombre << "':'" << cs[k].forma.first << "',"
              << lista(cs[k].forma.second) << "\n";
    }
    // Each output has a conclusion for every rule that concludes it.
    std::vector<std::vector<int>> conclusion(static_cast<std::size_t>(m),
                                             std::vector<int>(reglas, 0));
    // Conclusions are numbered from 1 within each output, and 0 stays where a rule says nothing
    // about it. With two outputs of four rules each, rule 5 ends in "0 1": nothing for the first
    // output, the first conclusion of the second.
    for (int k = 0; k < m; ++k) {
        const Rango r = rangoColumna(d, o.entradas + k);
        int cuenta = 0;
        for (std::size_t j = 0; j < reglas; ++j)
            if (e.reglas[j].salida < 0 || e.reglas[j].salida == k)
                conclusion[static_cast<std::size_t>(k)][j] = ++cuenta;
        t << "\n[Output" << k + 1 << "]\nName='output" << k + 1 << "'\nRange=[" << numero(r.minimo)
          << " " << numero(r.maximo) << "]\nNumMFs=" << cuenta << "\n";
        for (int j = 1; j <= cuenta; ++j) {
            t << "MF" << j << "='out" << k + 1 << "mf" << j << "':";
            if (o.lineal)
                t << "'linear',"
                  << lista(std::vector<double>(static_cast<std::size_t>(o.entradas) + 1, 0.0))
                  << "\n";
            else
                t << "'constant',[0]\n";
        }
    }
    t << "\n[Rules]\n";
    // Antecedents 0 and 1 with one output give "1 2 , 1 (1) : 1": sets 1 and 2, conclusion 1,
    // weight 1, joined by AND.
    for (std::size_t j = 0; j < reglas; ++j) {
        for (int c : e.reglas[j].antecedentes) t << c + 1 << " ";
        t << ",";
        for (int k = 0; k < m; ++k) t << " " << conclusion[static_cast<std::size_t>(k)][j];
        t << " (1) : 1\n";
    }
    return t.str();
}

std::string problemaOpciones(const DatosNumericos& d, const OpcionesSistemaInicial& o) {
    if (o.entradas < 1 || o.entradas >= d.columnas)
        return "the data have " + std::to_string(d.columnas) +
               " columns: there must be at least one input and one output";
    // Clustering returns here, as it uses neither the number of sets nor the shape checked below.
    if (o.radio > 0)
        return o.radio <= 1.0 ? "" : "the cluster radius must be above 0 and at most 1";
    // An empty list fails too, because there is at least one input by now.
    if (o.conjuntos.size() != 1 && static_cast<int>(o.conjuntos.size()) != o.entradas)
        return "give one number of sets, or one per input (" + std::to_string(o.entradas) + ")";
    // One grid per output.
    long long reglas = d.columnas - o.entradas;
    for (std::size_t i = 0; i < static_cast<std::size_t>(o.entradas); ++i) {
        const int n = o.conjuntos[o.conjuntos.size() == 1 ? 0 : i];
        if (n < 1 || n > 100) return "each input needs from 1 to 100 sets";
        reglas *= n;
        // Testing after each factor, not once at the end, keeps the product from overflowing with
        // many inputs. With one output, four inputs of 16 sets make exactly 65536 rules and pass.
        if (reglas > kMaximoReglasRejilla)
            return "the grid would have more than " + std::to_string(kMaximoReglasRejilla) +
                   " rules; use fewer sets or clustering";
    }
    const std::vector<int> formas = formasDeRejilla();
    if (std::find(formas.begin(), formas.end(), o.forma) == formas.end())
        return "a grid cannot be made of that shape";
    return "";
}

}  // namespace

// A shape added here also needs its own case in conjuntoRejilla, or it would be built and named as
// a generalized bell.
std::vector<int> formasDeRejilla() {
    return {kConjuntoCampanaGeneralizada, kConjuntoGaussiano, kConjuntoGaussianoDoble,
            kConjuntoTriangulo,           kConjuntoPi,        kConjuntoDiferenciaSigmoides,
            kConjuntoProductoSigmoides};
}

// Range and position are arbitrary: only the name is kept, so names and parameters have a single
// source.
std::string nombreFisRejilla(int forma) {
    return conjuntoRejilla(forma, Rango{0.0, 1.0}, 0, 2).first;
}

int formaDeRejilla(const std::string& nombre) {
    const auto minusculas = [](std::string t) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char can
        // hold for non-ASCII letters.
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string buscado = minusculas(nombre);
    for (int forma : formasDeRejilla()) {
        const DescriptorForma* d = descriptorForma(forma);
        if (buscado == nombreFisRejilla(forma) || (d && buscado == minusculas(d->tipo)))
            return forma;
    }
    return -1;
}

ResultadoSistemaInicial sistemaInicial(const DatosNumericos& datos,
                                       const OpcionesSistemaInicial& opciones) {
    ResultadoSistemaInicial r;
    r.mensaje = problemaOpciones(datos, opciones);
    if (!r.mensaje.empty()) return r;
    const Esquema e = opciones.radio > 0 ? agrupamiento(datos, opciones) : rejilla(datos, opciones);
    ResultadoImportacion importado =
        importarTexto(textoFis(datos, opciones, e), FormatoIntercambio::Fis);
    if (!importado.ok) {
        r.mensaje = importado.mensaje;
        return r;
    }
    OpcionesHibrido conclusiones;
    // The sets keep their even spacing or cluster positions; only the conclusions, still zero, are
    // solved for.
    conclusiones.soloConclusiones = true;
    const ResultadoAprendizaje a =
        aprenderHibrido(*importado.documento, datos, nullptr, conclusiones);
    if (!a.ok) {
        r.mensaje = a.mensaje;
        return r;
    }
    // Handed over only after every step succeeded, so the early returns leave the document null.
    r.documento = std::move(importado.documento);
    return r;
}

}  // namespace brumiax
