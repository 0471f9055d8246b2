#pragma once
// Parsing of the command line: positional arguments, flags and options with a
// value, strict numbers, and the exit statuses of the tool.

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace brumiax::cli {

enum EstadoSalida : int {
    kExito = 0,
    kUsoIncorrecto = 2,
    kEntradaIlegible = 3,
    kSalidaNoEscrita = 4,
};

// A failure that ends the command with one line on standard error.
class Fallo : public std::runtime_error {
public:
    Fallo(int estado, const std::string& mensaje) : std::runtime_error(mensaje), estado_(estado) {}
    int estado() const { return estado_; }

private:
    int estado_;
};

inline Fallo usoIncorrecto(const std::string& mensaje) { return Fallo(kUsoIncorrecto, mensaje); }

class Argumentos {
public:
    // `conValor`: options that take the next argument as their value;
    // `banderas`: options without a value. Anything else starting with "-"
    // (and not a negative number) is wrong usage.
    Argumentos(const std::vector<std::string>& argumentos, const std::set<std::string>& conValor,
               const std::set<std::string>& banderas);

    const std::vector<std::string>& posicionales() const { return posicionales_; }
    bool tiene(const std::string& opcion) const;
    std::optional<std::string> valor(const std::string& opcion) const;
    int entero(const std::string& opcion, int porDefecto, int minimo, int maximo) const;

private:
    std::vector<std::string> posicionales_;
    std::map<std::string, std::string> valores_;
    std::set<std::string> banderas_;
};

// A finite number written in full ("abc", "1x", "nan" and "inf" are wrong usage).
float numeroEstricto(const std::string& texto);
// Splits a line of input values at blanks, commas and semicolons.
std::vector<std::string> camposDeLinea(const std::string& linea);

}  // namespace brumiax::cli
