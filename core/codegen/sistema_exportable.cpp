#include "codegen/sistema_exportable.h"

namespace brumiax::codegen {

const Norma& conjuncion(const SistemaExportable& sistema) {
    if (sistema.concreto.numeroConcresores() > 0 && sistema.concreto.concresor(0).conjuncion())
        return *sistema.concreto.concresor(0).conjuncion();
    return sistema.conj;
}

bool usaDisyuncion(const SistemaExportable& sistema) {
    return sistema.motor.conDisyunciones() || sistema.motor.conExpresiones();
}

int antecedente(const Regla& regla, int entrada) {
    return entrada < regla.numeroEntradas() ? regla.antecedente(entrada) : 0;
}

int consecuente(const Regla& regla, int salida) {
    return salida < regla.numeroSalidas() ? regla.consecuente(salida) : 0;
}

float modificador(const Regla& regla, int entrada) {
    return entrada < regla.numeroEntradas() ? regla.modificador(entrada) : 1.0f;
}

int totalConjuntosEntrada(const Universo& entradas) {
    int total = 0;
    for (int i = 0; i < entradas.numeroVariables(); ++i)
        total += entradas.variable(i).numeroConjuntos();
    return total;
}

bool conConclusionesLineales(const Variable& salida) {
    for (int c = 0; c < salida.numeroConjuntos(); ++c)
        if (salida.conjunto(c)->identificador() == kConjuntoLineal) return true;
    return false;
}

bool conConclusionesLineales(const Universo& salidas) {
    for (int i = 0; i < salidas.numeroVariables(); ++i)
        if (conConclusionesLineales(salidas.variable(i))) return true;
    return false;
}

}  // namespace brumiax::codegen
