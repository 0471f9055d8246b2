#pragma once
// One set of every shape defined by parameters, over [-1, 1], with
// parameters whose shortest decimals are long: for round trips.

#include "membership/conjuntos_parametricos.h"

#include <vector>

namespace brumiax::prueba {

struct FormaPrueba {
    int id;
    std::vector<float> parametros;
};

inline const std::vector<FormaPrueba>& formasNuevas() {
    static const std::vector<FormaPrueba> formas = {
        {kConjuntoGaussiano, {0.1f, -0.3f}},
        {kConjuntoCampanaGeneralizada, {0.2f, 2.5f, 0.1f}},
        {kConjuntoSigmoide, {12.3f, 0.0f}},
        {kConjuntoDiferenciaSigmoides, {20.0f, -0.5f, 20.0f, 0.5f}},
        {kConjuntoProductoSigmoides, {20.0f, -0.5f, -20.0f, 0.5f}},
        {kConjuntoGaussianoDoble, {0.1f, -0.2f, 0.3f, 0.2f}},
        {kConjuntoCoseno, {0.3f, 0.4f}},
        {kConjuntoConcavo, {0.2f, 0.6f}},
        {kConjuntoPico, {-0.6f, 0.3f}},
        {kConjuntoRectangulo, {0.1f, 0.35f}},
        {kConjuntoListaPuntos, {-1.0f, 0.0f, -0.5f, 0.25f, 0.0f, 1.0f, 0.3f, 0.6f, 0.9f, 0.0f}},
    };
    return formas;
}

// The variable's sets replaced by one of every new shape, named by their type.
inline void conFormasNuevas(Variable& v) {
    v.limpiarListaConjuntos();
    for (const FormaPrueba& f : formasNuevas())
        v.adicionarConjuntos(crearConjuntoParametrico(f.id, tipoConjunto(f.id), f.parametros));
}

}  // namespace brumiax::prueba
