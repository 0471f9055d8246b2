#include "canvas/geometria_forma.h"

#include "canvas/geometria_forma_parametrica.h"

#include <cmath>

namespace geometria_forma {

namespace {

QRect caja(int izquierda, int arriba, int derecha, int abajo)
{
    return QRect(QPoint(izquierda, arriba), QPoint(derecha, abajo));
}

// Parametric angle of a point seen from the ellipse's centre, in degrees [0, 360).
double angulo(const QRect& c, QPoint p)
{
    const double cx = (c.left() + c.right()) / 2.0;
    const double cy = (c.top() + c.bottom()) / 2.0;
    const double rx = (c.right() - c.left()) / 2.0;
    const double ry = (c.bottom() - c.top()) / 2.0;
    double grados = std::atan2(-(p.y() - cy) / ry, (p.x() - cx) / rx) * 180.0 / M_PI;
    if (grados < 0)
        grados += 360.0;
    return grados;
}

} // namespace

Angulos angulos(const Arco& arco)
{
    const double inicio = angulo(arco.caja, arco.inicio);
    double recorrido = angulo(arco.caja, arco.fin) - inicio;
    if (recorrido <= 0)
        recorrido += 360.0;
    return {static_cast<int>(std::lround(inicio * 16)),
            static_cast<int>(std::lround(recorrido * 16))};
}

Dibujo dibujo(int tipo)
{
    using P = QPoint;
    Dibujo d;
    switch (tipo) {
    case 0:
        d.lineas = {{P(185, 83), P(235, 83), P(275, 153), P(325, 153)}};
        d.punteadas = {235};
        d.etiqueta = QStringLiteral("     a       b ");
        break;
    case 1:
        d.lineas = {{P(185, 153), P(215, 153), P(255, 83), P(295, 153), P(325, 153)}};
        d.punteadas = {255};
        d.etiqueta = QStringLiteral(" a       b        c  ");
        break;
    case 2:
        d.lineas = {{P(185, 153), P(215, 153), P(235, 83), P(275, 83), P(295, 153), P(325, 153)}};
        d.punteadas = {235, 275};
        d.etiqueta = QStringLiteral(" a   b       c   d  ");
        break;
    case 3:
        d.lineas = {{P(185, 153), P(235, 153), P(275, 83), P(325, 83)}};
        d.punteadas = {275};
        d.etiqueta = QStringLiteral("      a       b     ");
        break;
    case 4:
        d.lineas = {{P(185, 83), P(215, 83)}, {P(275, 153), P(325, 153)}};
        d.arcos = {{caja(185, 83, 245, 153), P(245, 118), P(215, 83)},
                   {caja(245, 83, 305, 153), P(245, 118), P(275, 153)}};
        d.punteadas = {215};
        d.etiqueta = QStringLiteral(" a           b     ");
        break;
    case 5:
        d.lineas = {{P(185, 153), P(215, 153)}, {P(295, 153), P(325, 153)}};
        d.arcos = {{caja(195, 83, 235, 153), P(215, 153), P(235, 118)},
                   {caja(235, 83, 275, 153), P(255, 83), P(235, 118)},
                   {caja(235, 83, 275, 153), P(275, 118), P(255, 83)},
                   {caja(275, 83, 315, 153), P(275, 118), P(295, 153)}};
        d.punteadas = {255};
        d.etiqueta = QStringLiteral(" a       b        c  ");
        break;
    case 6:
        d.lineas = {{P(185, 153), P(205, 153)}, {P(245, 83), P(265, 83)}, {P(305, 153), P(325, 153)}};
        d.arcos = {{caja(185, 83, 225, 153), P(205, 153), P(225, 118)},
                   {caja(225, 83, 265, 153), P(245, 83), P(225, 118)},
                   {caja(245, 83, 285, 153), P(285, 118), P(265, 83)},
                   {caja(285, 83, 325, 153), P(285, 118), P(305, 153)}};
        d.punteadas = {245, 265};
        d.etiqueta = QStringLiteral("a      b   c      d  ");
        d.etiquetaDerecha = 325;
        break;
    case 7:
        d.lineas = {{P(185, 153), P(225, 153)}, {P(285, 83), P(325, 83)}};
        d.arcos = {{caja(195, 83, 255, 153), P(225, 153), P(255, 118)},
                   {caja(255, 83, 315, 153), P(285, 83), P(255, 118)}};
        d.punteadas = {285};
        d.etiqueta = QStringLiteral("  a              b ");
        break;
    case 8:
        d.lineas = {{P(185, 153), P(235, 153), P(235, 83), P(275, 83), P(275, 153), P(325, 153)}};
        d.punteadas = {235, 275};
        d.etiqueta = QStringLiteral("    a       b ");
        break;
    default:
        return dibujoParametrico(tipo);
    }
    return d;
}

} // namespace geometria_forma
