/*
 * Sorts a command's arguments into options with a value, flags and positional arguments, and turns
 * their texts into numbers under strict rules. The constructor does all the sorting, and the other
 * methods only look up what it stored. Bad input is reported by throwing what usoIncorrecto
 * returns.
 */
#include "linea_comandos.h"

#include "io/cita_breve.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace brumiax::cli {

namespace {

// Lets "-0.5" and "-.5" through as positional arguments, where "-o" is an option.
bool pareceNumero(const std::string& s) {
    return s.size() > 1 && s[0] == '-' &&
           (std::isdigit(static_cast<unsigned char>(s[1])) || s[1] == '.');
}

}  // namespace

Argumentos::Argumentos(const std::vector<std::string>& args, const std::set<std::string>& conValor,
                       const std::set<std::string>& banderas) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() > 1 && a[0] == '-' && !pareceNumero(a)) {
            if (conValor.count(a)) {
                if (i + 1 >= args.size()) throw usoIncorrecto("option " + a + " needs a value");
                // The next argument is taken whatever it looks like, so a value may begin with a
                // dash. A repeated option keeps its last value.
                valores_[a] = args[++i];
            } else if (banderas.count(a)) {
                banderas_.insert(a);
            } else {
                throw usoIncorrecto("unknown option: " + a);
            }
        } else {
            posicionales_.push_back(a);
        }
    }
}

bool Argumentos::tiene(const std::string& opcion) const {
    return banderas_.count(opcion) > 0 || valores_.count(opcion) > 0;
}

std::optional<std::string> Argumentos::valor(const std::string& opcion) const {
    const auto it = valores_.find(opcion);
    if (it == valores_.end()) return std::nullopt;
    return it->second;
}

int Argumentos::entero(const std::string& opcion, int porDefecto, int minimo, int maximo) const {
    const auto texto = valor(opcion);
    // The default is returned as it is, without checking it against the limits.
    if (!texto) return porDefecto;
    char* fin = nullptr;
    errno = 0;
    const long v = std::strtol(texto->c_str(), &fin, 10);
    // A leftover character refuses "12x". The empty text needs its own test, because strtol leaves
    // `fin` at its end and returns 0.
    if (texto->empty() || *fin != '\0' || errno == ERANGE || v < minimo || v > maximo)
        throw usoIncorrecto(opcion + " takes a whole number from " + std::to_string(minimo) +
                            " to " + std::to_string(maximo) + ", not \"" + citaBreve(*texto) +
                            "\"");
    return static_cast<int>(v);
}

float numeroEstricto(const std::string& texto) {
    char* fin = nullptr;
    errno = 0;
    const double v = std::strtod(texto.c_str(), &fin);
    const bool hexadecimal = texto.find_first_of("xX") != std::string::npos;
    // strtod also reads "inf", "nan" and "0x10", which are refused here. 1e39 is finite as a
    // double but not as a float, hence the second test.
    if (texto.empty() || *fin != '\0' || hexadecimal || !std::isfinite(v) ||
        !std::isfinite(static_cast<float>(v)))
        throw usoIncorrecto("not a finite number: \"" + citaBreve(texto) + "\"");
    return static_cast<float>(v);
}

std::vector<std::string> camposDeLinea(const std::string& linea) {
    std::vector<std::string> campos;
    std::string actual;
    for (char c : linea) {
        // A run of separators counts as one, so "1,, 2" gives two fields and never an empty one.
        // The carriage return covers lines that end in CR LF.
        if (c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r') {
            if (!actual.empty()) campos.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.empty()) campos.push_back(actual);
    return campos;
}

}  // namespace brumiax::cli
