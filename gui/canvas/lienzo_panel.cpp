#include "canvas/lienzo_panel.h"

#include "canvas/tema_vistas.h"
#include "plots/ejes.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>

using geometria_analisis::Rectangulo;
namespace ga = geometria_analisis;

namespace {

// The panel's own colours (black, light red, white) in the theme chosen.
struct ColoresPanel {
    QColor fondo, marco, lineas;
};

ColoresPanel coloresPanel(paleta::Tema tema)
{
    if (tema == paleta::Tema::Claro)
        return {Qt::white, QColor(150, 150, 150), QColor(40, 40, 40)};
    return {Qt::black, ga::rojoClaro(), Qt::white};
}

} // namespace

LienzoPanel::LienzoPanel(const Rectangulo& exterior, const Rectangulo& area, bool bordeSuperior,
                         QWidget* padre)
    : QWidget(padre)
    , Exterior(exterior)
    , Area(area)
    , BordeSuperior(bordeSuperior)
{
    setMinimumSize(ga::tamanoPorDefecto(exterior, kMargen));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    connect(&TemaVistas::instancia(), &TemaVistas::cambiado, this, qOverload<>(&QWidget::update));
}

QSize LienzoPanel::sizeHint() const
{
    return ga::tamanoPorDefecto(Exterior, kMargen);
}

ga::EscalaPanel LienzoPanel::escala() const
{
    return ga::escalaPanel(Exterior, kMargen, size());
}

void LienzoPanel::rangos(double xMinimo, double xMaximo, double yMinimo, double yMaximo)
{
    ConRangos = true;
    XMinimo = xMinimo;
    XMaximo = xMaximo;
    YMinimo = yMinimo;
    YMaximo = yMaximo;
    update();
}

void LienzoPanel::vaciar(const QVector<Texto>& textos)
{
    Textos = textos;
    Trazos.clear();
    Aviso.clear();
    update();
}

void LienzoPanel::dibujar(const Trazo& trazo)
{
    if (Trazos.contains(trazo))
        return;
    Trazos.append(trazo);
    update();
}

void LienzoPanel::aviso(const QString& texto)
{
    Aviso = texto;
    update();
}

void LienzoPanel::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().window());
    pintar(pintor, size());
}

void LienzoPanel::pintar(QPainter& pintor, const QSizeF& tamano) const
{
    const paleta::Tema tema = TemaVistas::instancia().tema();
    const ColoresPanel colores = coloresPanel(tema);
    const ga::EscalaPanel e = ga::escalaPanel(Exterior, kMargen, tamano.toSize());
    const auto punto = [&e](const QPoint& p) { return ga::aLienzo(e, QPointF(p)); };

    pintor.fillRect(ga::rectanguloEnLienzo(e, Exterior), colores.fondo);
    pintor.setPen(QPen(colores.marco, 3));
    const QPointF a = punto({Exterior.izquierda, Exterior.arriba}),
                  b = punto({Exterior.derecha, Exterior.arriba}),
                  c = punto({Exterior.derecha, Exterior.abajo}),
                  d = punto({Exterior.izquierda, Exterior.abajo});
    pintor.drawLine(a, b);
    pintor.drawLine(b, c);
    pintor.drawLine(c, d);
    pintor.drawLine(d, a);

    pintor.setPen(QPen(colores.lineas, 1));
    const QPointF ai = punto({Area.izquierda, Area.arriba}), ad = punto({Area.derecha, Area.arriba}),
                  bd = punto({Area.derecha, Area.abajo}), bi = punto({Area.izquierda, Area.abajo});
    pintor.drawLine(ai, bi);
    pintor.drawLine(bi, bd);
    pintor.drawLine(bd, ad);
    if (BordeSuperior)
        pintor.drawLine(ad, ai);

    QFont letra = pintor.font();
    // The labels grow with the panel so that they keep their places beside the lines.
    letra.setPixelSize(int(11 * e.s));
    pintor.setFont(letra);
    for (const Texto& t : Textos) {
        pintor.setPen(paleta::colorLegible(t.color, tema));
        pintor.drawText(ga::rectanguloEnLienzo(e, t.rectangulo), t.alineacion | Qt::TextSingleLine,
                        t.texto);
    }

    if (ConRangos && e.s >= kEscalaConMarcas)
        pintarMarcas(pintor, e, colores.lineas);

    for (const Trazo& t : Trazos) {
        QPen pluma(paleta::colorLegible(t.color, tema), 1);
        pluma.setCosmetic(true);
        pintor.setPen(pluma);
        QPolygonF linea;
        linea.reserve(t.puntos.size());
        if (e.s > 1.0 && t.exactos.size() == t.puntos.size()) {
            pintor.setRenderHint(QPainter::Antialiasing, true);
            for (const QPointF& p : t.exactos)
                linea.append(ga::aLienzo(e, p));
        } else {
            for (const QPoint& p : t.puntos)
                linea.append(punto(p));
        }
        pintor.drawPolyline(linea);
        pintor.setRenderHint(QPainter::Antialiasing, false);
    }

    if (!Aviso.isEmpty()) {
        pintor.setPen(colores.lineas);
        pintor.drawText(ga::rectanguloEnLienzo(e, Area).adjusted(4, 4, -4, -4),
                        Qt::AlignCenter | Qt::TextWordWrap, Aviso);
    }
}

void LienzoPanel::pintarMarcas(QPainter& pintor, const ga::EscalaPanel& e, const QColor& color) const
{
    const QRectF area = ga::rectanguloEnLienzo(e, Area);
    const QFontMetricsF medidas(pintor.font());
    const double alto = medidas.height();
    pintor.setPen(QPen(color, 1));
    // Inner ticks only: the ends carry the panel's own labels, so numbers
    // that would run into those are left out.
    const auto enX = ejes::marcas(XMinimo, XMaximo, std::max(1, int(area.width() / 80)));
    const double reservaX = medidas.horizontalAdvance(QStringLiteral("-0000.00")) * 0.75;
    for (const ejes::Marca& m : enX) {
        const double px = area.left() + (m.valor - XMinimo) * area.width() / (XMaximo - XMinimo);
        if (px <= area.left() + 1 || px >= area.right() - 1)
            continue;
        pintor.drawLine(QPointF(px, area.bottom()), QPointF(px, area.bottom() - 4 * e.s));
        if (px - area.left() > reservaX && area.right() - px > reservaX)
            pintor.drawText(QRectF(px - 40, area.bottom() + 1, 80, alto), Qt::AlignHCenter | Qt::AlignTop,
                            m.texto);
    }
    const auto enY = ejes::marcas(YMinimo, YMaximo, std::max(1, int(area.height() / 40)));
    for (const ejes::Marca& m : enY) {
        const double py = area.bottom() - (m.valor - YMinimo) * area.height() / (YMaximo - YMinimo);
        if (py <= area.top() + 1 || py >= area.bottom() - 1)
            continue;
        pintor.drawLine(QPointF(area.right(), py), QPointF(area.right() - 4 * e.s, py));
        // The panel's own labels take the first 20 layout pixels at each end.
        const double reservaY = 20 * e.s + alto / 2;
        if (py - area.top() > reservaY && area.bottom() - py > reservaY)
            pintor.drawText(QRectF(area.right() + 5 * e.s, py - alto / 2, 30 * e.s, alto),
                            Qt::AlignHCenter | Qt::AlignVCenter, m.texto);
    }
}

void LienzoPanel::mouseMoveEvent(QMouseEvent* evento)
{
    const QPointF d = ga::aDibujo(escala(), evento->position());
    if (d.x() >= Area.izquierda && d.x() <= Area.derecha && d.y() >= Area.arriba &&
        d.y() <= Area.abajo)
        emit senalado(d);
    else
        emit fueraDelArea();
}

void LienzoPanel::leaveEvent(QEvent*)
{
    emit fueraDelArea();
}
