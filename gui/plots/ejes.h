#pragma once
// Ticks a reader can use: steps of 1, 2 or 5 times a power of ten, numbers
// written with just the decimals the step needs.

#include <QString>
#include <QVector>

namespace ejes {

struct Marca {
    double valor;
    QString texto;
};

// The round step (1, 2 or 5 x 10^k) that divides `ancho` into at most
// `maximoMarcas` intervals; 0 for a width that is not finite and positive.
double pasoRedondo(double ancho, int maximoMarcas);
// The multiples of the round step inside [minimo, maximo], ends included
// when they fall on the step.
QVector<Marca> marcas(double minimo, double maximo, int maximoMarcas);
// A tick number with the decimals the step needs ("0.25", "-1", "1e+06").
QString textoMarca(double valor, double paso);

}  // namespace ejes
