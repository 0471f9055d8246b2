#pragma once
// The schematic picture of each set shape in the shape editor: its lines,
// arcs, dotted marks and label line, in the dialog's drawing coordinates.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

namespace geometria_forma {

// The black box the picture stands in, and the levels of degrees 1 and 0.
constexpr int kCajaIzquierda = 175;
constexpr int kCajaArriba = 73;
constexpr int kCajaDerecha = 335;
constexpr int kCajaAbajo = 173;
constexpr int kNivelUno = 83;
constexpr int kNivelCero = 153;

// Part of the ellipse inscribed in `caja` (left, top, right, bottom), run
// counterclockwise on the screen from the ray through `inicio` to the ray
// through `fin`.
struct Arco {
    QRect caja;
    QPoint inicio;
    QPoint fin;
};

// Start angle and span in sixteenths of a degree, counterclockwise from three
// o'clock, as QPainter::drawArc takes them.
struct Angulos {
    int inicio;
    int recorrido;
};
Angulos angulos(const Arco& arco);

struct Dibujo {
    // Each entry is a connected polyline.
    QVector<QVector<QPoint>> lineas;
    QVector<Arco> arcos;
    QVector<int> punteadas;
    QString etiqueta;
    // The label line's box: (210, 154) to (etiquetaDerecha, 169).
    int etiquetaDerecha = 310;
};

// The picture of shape `tipo` (0 .. 19); an empty picture for other values.
Dibujo dibujo(int tipo);

}  // namespace geometria_forma
