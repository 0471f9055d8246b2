/*
 * Computes where the analysis plots put labels, curves and panels, and holds no state between
 * calls. Within the fixed layout, values become pixels through one linear mapping, and curves and
 * grids take their number of steps from the pixel columns they span. To show a panel on a canvas,
 * build an EscalaPanel first with one of the two scale functions, then pass it to the functions
 * that convert points, rectangles and labels. A separate pair places whole plots inside a dialog
 * that may have been enlarged.
 */
#include "canvas/geometria_analisis.h"

#include <algorithm>
#include <cmath>

namespace geometria_analisis {

// A 30 by 20 box starting 5 pixels right of the area. For kAreaTransferencia it gives {315, 50,
// 345, 70}, the same box as kRotuloMaximoSalida.
Rectangulo rotuloUno(const Rectangulo& area) {
    return {area.derecha + 5, area.arriba, area.derecha + 35, area.arriba + 20};
}

Rectangulo rotuloCero(const Rectangulo& area) {
    return {area.derecha + 5, area.abajo - 20, area.derecha + 35, area.abajo};
}

Rectangulo rotuloRango(const Rectangulo& area, int ancho) {
    // Starts one pixel below the bottom frame line and is 15 high; a width of 300 under
    // kAreaTransferencia gives kRotuloRangoEntrada.
    return {area.izquierda, area.abajo + 1, area.izquierda + ancho, area.abajo + 16};
}

bool rangoUtilizable(float minimo, float maximo) {
    // Subtracting as doubles keeps two finite floats of opposite sign from overflowing. An
    // infinite or NaN end makes the width non-finite, and a reversed range still passes.
    const double ancho = double(maximo) - double(minimo);
    return std::isfinite(ancho) && ancho != 0.0;
}

int pixel(float v, float a, float b, int desde, int hasta) {
    const double ancho = double(b) - double(a);
    if (ancho == 0.0 || !std::isfinite(ancho)) return desde;
    // With a = 0, b = 10 and pixels 20 to 310, v = 2.5 moves 72.5 pixels, cut to 72, so the result
    // is 92. On the vertical axis hasta is less than desde, so the shift is negative and is cut
    // towards the bottom line.
    const double desplazamiento = (double(v) - double(a)) * double(hasta - desde) / ancho;
    if (std::isnan(desplazamiento)) return desde;
    // The limit comes before the conversion because a double outside the range of int has no
    // defined result when cast. Adding desde can pass the limit again (20 + 30000), hence the
    // second clamp.
    const double limitado =
        std::clamp(std::trunc(desplazamiento), double(-kLimitePixel), double(kLimitePixel));
    return std::clamp(desde + int(limitado), -kLimitePixel, kLimitePixel);
}

double pixelExacto(float v, float a, float b, int desde, int hasta) {
    const double ancho = double(b) - double(a);
    if (ancho == 0.0 || !std::isfinite(ancho)) return desde;
    const double desplazamiento = (double(v) - double(a)) * double(hasta - desde) / ancho;
    // An infinite shift goes to desde here, whereas pixel() sends it to the limit on its side.
    if (!std::isfinite(desplazamiento)) return desde;
    return std::clamp(desde + desplazamiento, double(-kLimitePixel), double(kLimitePixel));
}

QColor colorCurva(int iterador) {
    switch (iterador) {
        case 2: return verdeClaro();
        case 3: return QColor(255, 0, 255);
        case 4: return QColor(0, 255, 255);
        case 5: return QColor(0, 0, 255);
        case 6: return rojoClaro();
        case 7: return QColor(128, 128, 128);
        case 8: return QColor(255, 255, 255);
        default: return amarilloClaro();
    }
}

QVector<QPoint> curvaPertenencia(const std::function<float(float)>& f, float p, float q, float a,
                                 float b, const Rectangulo& area) {
    // Two more segments than columns crossed: from column 20 to 310 there are 292 segments and 293
    // points. A reversed interval can make n zero or negative; then the loop does not run, nothing
    // is divided by n, and only the first point is returned.
    const int n = numeroSegmentos(pixelX(p, a, b, area), pixelX(q, a, b, area));
    QVector<QPoint> puntos;
    puntos.reserve(std::max(n, 0) + 1);
    puntos.append(QPoint(pixelX(p, a, b, area), pixelY(f(p), 0.0f, 1.0f, area)));
    for (int i = 1; i <= n; ++i) {
        // Each abscissa is computed from p in double rather than by adding a float step, so
        // rounding errors do not build up along the curve.
        const float v = float(double(p) + double(i) * (double(q) - double(p)) / n);
        puntos.append(QPoint(pixelX(v, a, b, area), pixelY(f(v), 0.0f, 1.0f, area)));
    }
    return puntos;
}

Malla mallaDeCurva(float minimo, float maximo, const Rectangulo& area) {
    // The range is mapped onto itself, so its ends fall on the area's sides: columns 195 to 440
    // give 247 intervals. A zero-width range puts both ends on the left side and leaves 2
    // intervals of width 0.
    const int n =
        numeroSegmentos(pixelX(minimo, minimo, maximo, area), pixelX(maximo, minimo, maximo, area));
    return {n, float((double(maximo) - double(minimo)) / n)};
}

QSize tamanoPorDefecto(const Rectangulo& exterior, int margen) {
    return QSize(exterior.derecha - exterior.izquierda + 2 * margen,
                 exterior.abajo - exterior.arriba + 2 * margen);
}

double factorDialogo(QSize actual, QSize porDefecto) {
    if (porDefecto.width() <= 0 || porDefecto.height() <= 0) return 1.0;
    // The larger ratio wins: 900 by 500 against a default of 600 by 500 gives 1.5.
    return std::max(1.0, std::max(double(actual.width()) / porDefecto.width(),
                                  double(actual.height()) / porDefecto.height()));
}

EscalaPanel escalaPanel(const Rectangulo& exterior, int margen, QSize lienzo) {
    const double ancho = exterior.derecha - exterior.izquierda;
    const double alto = exterior.abajo - exterior.arriba;
    double s = 1.0;
    if (ancho > 0 && alto > 0)
        s = std::max(1.0, std::min((lienzo.width() - 2.0 * margen) / ancho,
                                   (lienzo.height() - 2.0 * margen) / alto));
    // Whole pixels of slack on each side, as a layout centres a widget.
    const auto centrado = [margen](int espacio, double ocupado) {
        // ocupado is the scaled panel size. A 340 by 140 panel with margin 10 on a 720 by 300
        // canvas gets s = 2, which leaves 20 spare pixels across, so x0 = 20, and none down, so y0
        // = 10. A canvas that is too small gives negative slack, held at 0 so the panel starts at
        // the margin.
        return margen + std::max(0.0, std::floor((espacio - ocupado - 2.0 * margen) / 2));
    };
    return {exterior, s, s, centrado(lienzo.width(), ancho * s),
            centrado(lienzo.height(), alto * s)};
}

EscalaPanel escalaPanelLlena(const Rectangulo& exterior, int margen, QSize lienzo) {
    const double ancho = exterior.derecha - exterior.izquierda;
    const double alto = exterior.abajo - exterior.arriba;
    // A panel without area would divide by zero below; escalaPanel gives it factor 1.
    if (ancho <= 0 || alto <= 0) return escalaPanel(exterior, margen, lienzo);
    const double s = std::max(1.0, (lienzo.width() - 2.0 * margen) / ancho);
    const double sy = std::max(1.0, (lienzo.height() - 2.0 * margen) / alto);
    // A canvas smaller than the panel keeps it at the top left, clipped.
    return {exterior, s, sy, double(margen), double(margen)};
}

namespace {

// Puts a box of size `tamano` inside `lugar`. Left or top is tested first, then right or bottom,
// and anything else is centred. A box larger than its place has its slack held at 0, so it starts
// at the corner and overflows right and down.
QRect colocar(QSize lugar, QSize tamano, Qt::Alignment alineacion) {
    const auto lugarEn = [](int espacio, int ocupado, bool alPrincipio, bool alFinal) {
        const int holgura = std::max(0, espacio - ocupado);
        return alPrincipio ? 0 : alFinal ? holgura : holgura / 2;
    };
    return QRect(QPoint(lugarEn(lugar.width(), tamano.width(), alineacion & Qt::AlignLeft,
                                alineacion & Qt::AlignRight),
                        lugarEn(lugar.height(), tamano.height(), alineacion & Qt::AlignTop,
                                alineacion & Qt::AlignBottom)),
                 tamano);
}

}  // namespace

QRect colocacionLlena(QSize lugar, QSize porDefecto, Qt::Alignment alineacion, QSize crecimiento) {
    const auto crecer = [](int espacio, int defecto, int mas) {
        // With a default of 300 in a place of 500, growth of 120 gives 420 and growth of 300 stops
        // at 500. In a place of 200 the result stays 300, because the default is the outer bound.
        return std::max(defecto, std::min(espacio, defecto + std::max(0, mas)));
    };
    return colocar(lugar,
                   QSize(crecer(lugar.width(), porDefecto.width(), crecimiento.width()),
                         crecer(lugar.height(), porDefecto.height(), crecimiento.height())),
                   alineacion);
}

QRect colocacion(QSize lugar, QSize porDefecto, Qt::Alignment alineacion, double limite) {
    double s = 1.0;
    if (porDefecto.width() > 0 && porDefecto.height() > 0)
        s = std::max(1.0, std::min({double(lugar.width()) / porDefecto.width(),
                                    double(lugar.height()) / porDefecto.height(), limite}));
    // Rounding down keeps a grown plot within its place. A 300 by 200 plot in 500 by 400 with
    // limite 1.5 becomes 450 by 300.
    const QSize tamano(int(std::floor(porDefecto.width() * s)),
                       int(std::floor(porDefecto.height() * s)));
    return colocar(lugar, tamano, alineacion);
}

// aDibujo undoes this exactly, so a change to one needs the same change to the other. The factors
// are at least 1 in the scales built above, so the inverse can divide by them.
QPointF aLienzo(const EscalaPanel& e, QPointF d) {
    return QPointF(e.x0 + (d.x() - e.exterior.izquierda) * e.s,
                   e.y0 + (d.y() - e.exterior.arriba) * e.sy);
}

QPointF aDibujo(const EscalaPanel& e, QPointF l) {
    return QPointF(e.exterior.izquierda + (l.x() - e.x0) / e.s,
                   e.exterior.arriba + (l.y() - e.y0) / e.sy);
}

QRectF rectanguloEnLienzo(const EscalaPanel& e, const Rectangulo& r) {
    return QRectF(aLienzo(e, QPointF(r.izquierda, r.arriba)),
                  aLienzo(e, QPointF(r.derecha, r.abajo)));
}

double valorEnPixel(double p, float a, float b, int desde, int hasta) {
    // A span of no pixels cannot be divided by. Positions outside the span are not limited and
    // extrapolate beyond a and b.
    if (hasta == desde) return a;
    return double(a) + (p - desde) * (double(b) - double(a)) / (hasta - desde);
}

QColor amarilloClaro() { return QColor(255, 255, 0); }
QColor verdeClaro() { return QColor(0, 255, 0); }
QColor rojoClaro() { return QColor(255, 0, 0); }

QRectF rotuloEnLienzo(const EscalaPanel& e, const Rectangulo& rotulo, std::optional<int> lineaY,
                      std::optional<int> lineaX, int alineacion) {
    QRectF r = rectanguloEnLienzo(e, rotulo);
    if (!ampliado(e)) return r;
    if (lineaX) {
        const double x = aLienzo(e, QPointF(*lineaX, 0)).x();
        // Moving the edge keeps the width; with neither flag the label stays where scaling put it.
        if (alineacion & Qt::AlignRight)
            r.moveRight(x);
        else if (alineacion & Qt::AlignLeft)
            r.moveLeft(x);
    }
    if (!lineaY) return r;
    const double alto = altoLinea(escalaTexto(e));
    const double centro = aLienzo(e, QPointF(0, *lineaY)).y();
    // The order matters: setTop moves the top edge alone and so changes the height, which
    // setHeight then fixes by moving the bottom edge.
    r.setTop(centro - alto / 2);
    r.setHeight(alto);
    // Inside the frame's inner edge: its 3-pixel line is centred on the exterior.
    const QRectF marco = rectanguloEnLienzo(e, e.exterior).adjusted(0, 2, 0, -2);
    // Moving instead of trimming keeps the full line height. If the frame were lower than the
    // label, the second test would win and align the bottoms.
    if (r.top() < marco.top()) r.moveTop(marco.top());
    if (r.bottom() > marco.bottom()) r.moveBottom(marco.bottom());
    return r;
}

}  // namespace geometria_analisis
