/*
 * Evaluates one output at a given point, then hands the motor back the input centres held before.
 */
#include "analysis/lectura_exacta.h"

#include "defuzzification/bloque_concrecion.h"
#include "inference/maquina_inferencia.h"
#include "membership/universo.h"

float salidaEnPunto(brumiax::BloqueConcrecion& concreto, const brumiax::Universo& entradas,
                    int salida, const std::vector<float>& punto)
{
    // Copied first, because the evaluation can move the fuzzifiers away from these centres.
    std::vector<float> centros;
    for (int i = 0; i < entradas.numeroVariables(); ++i)
        centros.push_back(entradas.centroEnDifusor(i));
    const float o = concreto.salidaConcreta(salida, punto.data());
    if (concreto.motor())
        concreto.motor()->actualizarEntradas(centros.data());
    return o;
}
