#pragma once
// What every report plot shares: where the plot area sits in a picture of a
// given size, the mapping between values and pixels, and the axes with round
// ticks and numbers. Plain functions of the size, so tests check them
// without painting, and the same drawing goes to screen, PNG and SVG.

#include "plots/paleta.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace grafico {

struct Rango {
    double minimo;
    double maximo;
};

struct Marco {
    QRectF area;    // where the data is drawn
    QRectF titulo;  // the line above it
    QRectF barra;   // the colour bar of a map; empty for curves
};

// Margins for tick numbers and axis names; a map keeps a strip on the right
// for its colour bar.
Marco marcoCurvas(const QSizeF& tamano);
Marco marcoMapa(const QSizeF& tamano);

double pixelX(const QRectF& area, const Rango& r, double v);
double pixelY(const QRectF& area, const Rango& r, double v);
double valorX(const QRectF& area, const Rango& r, double px);
double valorY(const QRectF& area, const Rango& r, double py);

// At most one tick every `separacion` pixels along `longitud`.
int maximoMarcas(double longitud, double separacion);

// Background, grid, frame, tick marks and numbers, axis names and title.
void pintarEjes(QPainter& pintor, const Marco& marco, const Rango& x, const Rango& y,
                const QString& nombreX, const QString& nombreY, const QString& titulo,
                const paleta::ColoresTema& colores);

// "%.9g": enough digits to give back the very float.
QString numeroExacto(double v);
// A CSV field, quoted when it holds a comma, a quote or a line break.
QString campoCsv(const QString& texto);

}  // namespace grafico
