/*
 * Cuts the bytes of a descriptor into lines of bounded length. Pendiente holds what has been read
 * and Inicio marks where the next line starts. `siguiente` serves lines from there and calls
 * leerMas only when no complete one is left, so the callback runs only once the lines already
 * received are used up.
 */
#include "lector_lineas.h"

#include "linea_comandos.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brumiax::cli {

LectorLineas::Resultado LectorLineas::siguiente(std::string& linea) {
    for (;;) {
        const std::size_t salto = Pendiente.find('\n', Inicio);
        if (salto != std::string::npos && salto - Inicio <= Maximo) {
            linea.assign(Pendiente, Inicio, salto - Inicio);
            Inicio = salto + 1;
            return Resultado::Linea;
        }
        // Tested before reading more, which bounds the buffer. Nothing is consumed, so another
        // call returns Larga again.
        if (Pendiente.size() - Inicio > Maximo) return Resultado::Larga;
        if (Fin) {
            if (Inicio == Pendiente.size()) return Resultado::Fin;
            linea.assign(Pendiente, Inicio, std::string::npos);
            Inicio = Pendiente.size();
            return Resultado::Linea;
        }
        leerMas();
    }
}

void LectorLineas::leerMas() {
    Pendiente.erase(0, Inicio);
    Inicio = 0;
    // A zero timeout only asks: a result of 0 means that the read below would block.
    pollfd p{Descriptor, POLLIN, 0};
    if (AntesDeEsperar && ::poll(&p, 1, 0) == 0) AntesDeEsperar();
    char bloque[65536];
    for (;;) {
        const ssize_t n = ::read(Descriptor, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw Fallo(kEntradaIlegible,
                        std::string("cannot read standard input: ") + std::strerror(errno));
        if (n == 0) Fin = true;
        Pendiente.append(bloque, static_cast<std::size_t>(n));
        return;
    }
}

}  // namespace brumiax::cli
