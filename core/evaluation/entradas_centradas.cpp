#include "evaluation/entradas_centradas.h"

#include "membership/universo.h"

#include "evaluation/mismos_bits.h"

namespace brumiax {

// Centring depends only on the fuzzifier's widths, never on where it was, so a
// copy moved before centres exactly as its original would. A copy is renewed
// when the original is another object or changed since: its shape's stamp
// covers the shape and its offsets (only reshaping sets them), and the sample
// count and step are set apart from it.
void EntradasCentradas::centrar(const Universo& entradas, const float* ent) {
    const auto n = static_cast<std::size_t>(entradas.numeroVariables());
    Copias.resize(n);
    Punteros.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Difusor& original = entradas.difusor(static_cast<int>(i));
        Copia& c = Copias[i];
        if (!c.difusor || c.original != &original || c.sello != original.forma().sello() ||
            c.puntos != original.numeroPuntos() || !mismosBits(c.intervalo, original.intervalo())) {
            c.difusor = original.clonar();
            c.original = &original;
            c.sello = original.forma().sello();
            c.puntos = original.numeroPuntos();
            c.intervalo = original.intervalo();
        }
        c.difusor->entrada(ent[i]);
        Punteros[i] = c.difusor.get();
    }
}

void EntradasCentradas::ver(const Universo& entradas) {
    const auto n = static_cast<std::size_t>(entradas.numeroVariables());
    Punteros.resize(n);
    for (std::size_t i = 0; i < n; ++i) Punteros[i] = &entradas.difusor(static_cast<int>(i));
}

EntradasCentradas& fuzzificadoresPropios(const Universo& entradas) {
    thread_local EntradasCentradas propias;
    propias.ver(entradas);
    return propias;
}

}  // namespace brumiax
