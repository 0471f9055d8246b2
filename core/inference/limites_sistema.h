#pragma once
// The largest system that is read, imported, built and edited. Each limit is
// far above any system a person designs; together they keep one calculation
// within a known number of steps, so that a file of a few hundred bytes cannot
// hold the program for hours or take all its memory.

#include <cstdint>
#include <string>

namespace brumiax {

class Universo;

// Grid intervals of one variable (`NumeroIntervalos`).
constexpr int kMaximoIntervalos = 1000000;
// Evaluation points of one input's fuzzifier (`NumeroPuntos`).
constexpr int kMaximoPuntosDifusor = 10000;
// Sets of one variable.
constexpr int kMaximoConjuntos = 100000;
// Rules of a rule base.
constexpr int kMaximoReglas = 1000000;
// Steps of one calculation of every output (see pasosCalculo).
constexpr std::uint64_t kMaximoPasosCalculo = 100000000;

// a·b, or `tope` when the product would exceed it; never overflows.
std::uint64_t productoAcotado(std::uint64_t a, std::uint64_t b, std::uint64_t tope = UINT64_MAX);

// What one calculation walks. For every output grid point and every rule, the
// composition visits the product of the fuzzifiers' point counts, and at each
// of those sample points it evaluates every input once.
struct DimensionesCalculo {
    std::uint64_t puntosMalla = 1;  // over all outputs, NumeroIntervalos + 1 each
    std::uint64_t reglas = 1;
    std::uint64_t muestras = 1;  // product over the inputs of NumeroPuntos
    std::uint64_t entradas = 1;
};

// The dimensions of a system with `reglas` rules; counts below 1 count as 1,
// as the evaluators treat them. Products are bounded, never overflowing.
DimensionesCalculo dimensionesCalculo(const Universo& entradas, const Universo& salidas,
                                      long long reglas);
// puntosMalla · reglas · muestras · entradas, bounded by UINT64_MAX.
std::uint64_t pasosCalculo(const DimensionesCalculo& d);
// "one calculation takes N steps (...); at most M are allowed".
std::string mensajePasosCalculo(std::uint64_t pasos);

// The largest value an editor may give one count of a system with `reglas`
// rules so that a calculation stays within kMaximoPasosCalculo, and within the
// count's own limit. At least 1, so that a system already beyond the bound can
// still be brought down.
int maximoPuntosDifusor(const Universo& entradas, const Universo& salidas, long long reglas,
                        int entrada);
// For output `salida`; a position past the last output asks for a new one.
int maximoIntervalosSalida(const Universo& entradas, const Universo& salidas, long long reglas,
                           int salida);
long long maximoReglas(const Universo& entradas, const Universo& salidas);

}  // namespace brumiax
