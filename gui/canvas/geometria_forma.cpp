/*
 * Builds the schematic picture of a set shape and converts its arcs to the angles Qt draws with. A
 * shape's descriptor decides the path: classic shapes have their lines, arcs and marks copied from
 * it, while the others are handed to dibujoParametrico, which samples their curve.
 */
#include "canvas/geometria_forma.h"

#include "canvas/geometria_forma_parametrica.h"

#include "membership/descriptor_forma.h"

#include <cmath>

namespace geometria_forma {

namespace {

// The two-point constructor takes the right and bottom corner as part of the box, so right() and
// bottom() return exactly these numbers, as angulo needs for its centre and radii.
QRect caja(int izquierda, int arriba, int derecha, int abajo) {
    return QRect(QPoint(izquierda, arriba), QPoint(derecha, abajo));
}

// Parametric angle of a point seen from the ellipse's centre, in degrees [0, 360).
double angulo(const QRect& c, QPoint p) {
    const double cx = (c.left() + c.right()) / 2.0;
    const double cy = (c.top() + c.bottom()) / 2.0;
    const double rx = (c.right() - c.left()) / 2.0;
    const double ry = (c.bottom() - c.top()) / 2.0;
    // Dividing by the radii turns the ellipse into a circle, and y is negated because rows grow
    // downwards. In a box from (0, 0) to (100, 50), the point (50, 0) gives 90 degrees.
    double grados = std::atan2(-(p.y() - cy) / ry, (p.x() - cx) / rx) * 180.0 / M_PI;
    if (grados < 0) grados += 360.0;
    return grados;
}

}  // namespace

Angulos angulos(const Arco& arco) {
    const double inicio = angulo(arco.caja, arco.inicio);
    double recorrido = angulo(arco.caja, arco.fin) - inicio;
    // Keeps the sweep counterclockwise: from 270 to 0 degrees gives -270, then 90, returned as
    // 1440. Equal angles mean a full turn, not an empty arc.
    if (recorrido <= 0) recorrido += 360.0;
    return {static_cast<int>(std::lround(inicio * 16)),
            static_cast<int>(std::lround(recorrido * 16))};
}

Dibujo dibujo(int tipo) {
    const brumiax::DescriptorForma* forma = brumiax::descriptorForma(tipo);
    // A type without a descriptor also goes this way, so `forma` is not null below.
    if (!forma || forma->formulas) return dibujoParametrico(tipo);
    // A classic shape's schematic picture, from its descriptor.
    const brumiax::EjemploDibujo& e = forma->dibujo;
    auto punto = [](const brumiax::PuntoDibujo& p) { return QPoint(p.x, p.y); };
    Dibujo d;
    for (const auto& linea : e.lineas) {
        QVector<QPoint> puntos;
        for (const auto& p : linea) puntos.append(punto(p));
        d.lineas.append(puntos);
    }
    for (const auto& a : e.arcos)
        d.arcos.append(
            {caja(a.izquierda, a.arriba, a.derecha, a.abajo), punto(a.inicio), punto(a.fin)});
    for (int x : e.punteadas) d.punteadas.append(x);
    d.etiqueta = QString::fromLatin1(e.etiqueta);
    d.etiquetaDerecha = e.etiquetaDerecha;
    return d;
}

}  // namespace geometria_forma
