#pragma once
// Lines of a stream read with a bound on each, knowing whether more input is
// waiting: `eval` batches what has already arrived and answers a program that
// sends one line and waits, without ever holding an unbounded line.

#include <cstddef>
#include <functional>
#include <string>

namespace brumiax::cli {

// The longest line of input values `eval` reads.
constexpr std::size_t kMaximoLinea = 1 << 20;

class LectorLineas {
public:
    enum class Resultado { Linea, Fin, Larga };

    // `antesDeEsperar` runs whenever the reader is about to wait for input
    // that has not arrived yet.
    LectorLineas(int descriptor, std::size_t maximo, std::function<void()> antesDeEsperar)
        : Descriptor(descriptor), Maximo(maximo), AntesDeEsperar(std::move(antesDeEsperar)) {}

    // The next line, without its line break; a last line without one counts.
    // Larga when a line passes the bound; a failed read throws Fallo.
    Resultado siguiente(std::string& linea);

private:
    void leerMas();

    int Descriptor;
    std::size_t Maximo;
    std::function<void()> AntesDeEsperar;
    std::string Pendiente;
    std::size_t Inicio = 0;
    bool Fin = false;
};

}  // namespace brumiax::cli
