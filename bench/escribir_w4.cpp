// Writes the system of workload W4: W1 with input grids of 100 intervals, so
// that its input-output table covers 101 x 101 points.

#include "cargas.h"
#include "io/archivo_dif.h"

#include <cstdio>

using namespace brumiax;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.dif\n", argv[0]);
        return 2;
    }
    auto c = bench::cargaW1();
    for (int i = 0; i < c->entradas.numeroVariables(); ++i) {
        Variable& v = c->entradas.variable(i);
        v.numeroIntervalos(100);
        v.intervalo((v.rangoMaximo() - v.rangoMinimo()) / 100.0f);
    }
    const std::string bytes = bytesSistemaDif("W4", c->entradas, c->salidas, *c->motor, *c->bloque, *c->conj);
    if (!escribirArchivoAtomico(argv[1], bytes, operacionesArchivoReales()).ok) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 4;
    }
    return 0;
}
