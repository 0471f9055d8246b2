// Feeds arbitrary bytes to the system file reader. Besides the sanitizers'
// findings, it checks that whatever the reader accepts is a consistent system
// within the system limits, that the writer stores as a file the reader
// accepts again, with the same structure, and that a small one computes its
// outputs. Reals are left out of that comparison: a fuzzifier is stored by
// its support, which float rounding may shift by an ulp on every trip.

#include "inference/limites_sistema.h"
#include "io/archivo_dif.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace brumiax;

namespace {

// Small enough to compute at every input of a fuzzing run.
constexpr std::uint64_t kPasosEvaluados = 20000;

void comprobar(bool condicion) {
    if (!condicion) std::abort();
}

void comprobarCoherencia(const SistemaDif& s) {
    const MaquinaInferencia& m = *s.motor;
    comprobar(&m.entradas() == s.entradas.get() && &m.salidas() == s.salidas.get());
    comprobar(s.concreto->motor() == s.motor.get());
    comprobar(s.concreto->numeroConcresores() == s.salidas->numeroVariables());
    for (int i = 0; i < s.concreto->numeroConcresores(); ++i)
        comprobar(s.concreto->concresor(i).conjuncion() == s.conj.get());
    for (int r = 0; r < m.numeroReglas(); ++r) {
        const Regla& regla = m.regla(r);
        comprobar(regla.numeroEntradas() == s.entradas->numeroVariables());
        comprobar(regla.numeroSalidas() == s.salidas->numeroVariables());
    }
    comprobar(pasosCalculo(dimensionesCalculo(*s.entradas, *s.salidas, m.numeroReglas())) <=
              kMaximoPasosCalculo);
}

// Every input at its centre, every output computed.
void evaluar(const SistemaDif& s) {
    if (pasosCalculo(dimensionesCalculo(*s.entradas, *s.salidas, s.motor->numeroReglas())) >
        kPasosEvaluados)
        return;
    std::vector<float> entradas;
    for (int i = 0; i < s.entradas->numeroVariables(); ++i)
        entradas.push_back(s.entradas->variable(i).rangoMinimo() * 0.5f +
                           s.entradas->variable(i).rangoMaximo() * 0.5f);
    std::vector<float> salidas(static_cast<std::size_t>(s.salidas->numeroVariables()));
    s.concreto->salidaConcreta(entradas.data(), salidas.data());
}

// Counts, identifiers, names and rule positions: what must survive any trip.
std::string estructura(const SistemaDif& s) {
    std::string e = s.descripcion;
    for (const Universo* u : {s.entradas.get(), s.salidas.get()}) {
        for (int i = 0; i < u->numeroVariables(); ++i) {
            const Variable& v = u->variable(i);
            e += "|" + v.nombreVariable() + "#" + std::to_string(v.numeroIntervalos());
            for (int c = 0; c < v.numeroConjuntos(); ++c)
                e += "," + std::to_string(v.conjunto(c)->identificador()) + v.conjunto(c)->nombre();
            e += "~" + std::to_string(v.difusorEntrada().identificador()) + "/" +
                 std::to_string(v.difusorEntrada().numeroPuntos());
        }
    }
    const MaquinaInferencia& m = *s.motor;
    for (int r = 0; r < m.numeroReglas(); ++r) {
        e += "|r";
        for (int a : m.regla(r).antecedentes()) e += "," + std::to_string(a);
        for (int c : m.regla(r).consecuentes()) e += ";" + std::to_string(c);
    }
    e += "|" + std::to_string(m.implicacion().identificador()) + "," +
         std::to_string(m.composicion().identificador()) + "," +
         std::to_string(m.and ().identificador()) + "," + std::to_string(s.conj->identificador());
    for (int k = 0; k < s.concreto->numeroConcresores(); ++k)
        e += "," + std::to_string(s.concreto->concresor(k).identificador());
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    SistemaDif sistema;
    const ResultadoLectura lectura = leerSistemaDif(datos, tamano, sistema);
    if (!lectura.ok) {
        comprobar(!lectura.mensaje.empty() && !sistema.motor);
        return 0;
    }
    comprobarCoherencia(sistema);
    evaluar(sistema);
    const std::string bytes =
        bytesSistemaDif(sistema.descripcion, *sistema.entradas, *sistema.salidas, *sistema.motor,
                        *sistema.concreto, *sistema.conj);
    SistemaDif releido;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    comprobar(leerSistemaDif(b, bytes.size(), releido).ok);
    comprobar(estructura(releido) == estructura(sistema));
    return 0;
}
