/*
 * Draws labels, frame, axes and curves given in fixed layout coordinates, scaled to whatever
 * canvas size is asked for. The setters store what to show and request a repaint; pintar reads
 * that state and chooses for each curve between its function, its unrounded points and its layout
 * pixels. Curves sampled from functions are cached by canvas size, so each change to the curves or
 * ranges has to empty that cache. Mouse positions go the opposite way, from canvas to layout,
 * before they become a read-out or a signal.
 */
#include "canvas/lienzo_panel.h"

#include "canvas/tema_vistas.h"
#include "plots/datos_grafico.h"
#include "plots/ejes.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QToolTip>
#include <algorithm>
#include <cmath>

using geometria_analisis::Rectangulo;
namespace ga = geometria_analisis;

LienzoPanel::LienzoPanel(const Rectangulo& exterior, const Rectangulo& area, bool bordeSuperior,
                         QWidget* padre)
    : QWidget(padre), Exterior(exterior), Area(area), BordeSuperior(bordeSuperior) {
    setMinimumSize(ga::tamanoPorDefecto(exterior, kMargen));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A theme change alters only colours, which pintar looks up at every paint, so a repaint is
    // enough and the cached curves stay valid.
    connect(&TemaVistas::instancia(), &TemaVistas::cambiado, this, qOverload<>(&QWidget::update));
}

QSize LienzoPanel::sizeHint() const { return ga::tamanoPorDefecto(Exterior, kMargen); }

ga::EscalaPanel LienzoPanel::escala() const {
    return ga::escalaPanelLlena(Exterior, kMargen, size());
}

void LienzoPanel::rangos(double xMinimo, double xMaximo, double yMinimo, double yMaximo) {
    ConRangos = true;
    XMinimo = xMinimo;
    XMaximo = xMaximo;
    YMinimo = yMinimo;
    YMaximo = yMaximo;
    // The cached points were placed with the old ranges, so they must be computed again.
    CurvasFinas.clear();
    update();
}

// The ranges and the abscissa name survive this call; a caller that reuses the panel for other
// axes sets them again.
void LienzoPanel::vaciar(const QVector<Texto>& textos) {
    Textos = textos;
    Trazos.clear();
    CurvasFinas.clear();
    Aviso.clear();
    update();
}

void LienzoPanel::dibujar(const Trazo& trazo) {
    // Equality looks at colour and layout points only, so a curve that differs just in its
    // function or exact points counts as already drawn.
    if (Trazos.contains(trazo)) return;
    Trazos.append(trazo);
    CurvasFinas.clear();
    update();
}

void LienzoPanel::aviso(const QString& texto) {
    Aviso = texto;
    update();
}

void LienzoPanel::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    // pintar fills only the outer rectangle of the panel, and Qt does not erase an opaque widget,
    // so the margin around it is filled here first.
    pintor.fillRect(rect(), palette().window());
    pintar(pintor, size());
}

void LienzoPanel::pintar(QPainter& pintor, const QSizeF& tamano) const {
    const paleta::Tema tema = TemaVistas::instancia().tema();
    const ColoresPanel colores = coloresPanel(tema);
    // The scale comes from the size passed in, not from the widget, so that an exported picture
    // can have its own dimensions.
    const ga::EscalaPanel e = ga::escalaPanelLlena(Exterior, kMargen, tamano.toSize());
    const double texto = ga::escalaTexto(e);
    const bool ampliado = ga::ampliado(e);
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
    const QPointF ai = punto({Area.izquierda, Area.arriba}),
                  ad = punto({Area.derecha, Area.arriba}), bd = punto({Area.derecha, Area.abajo}),
                  bi = punto({Area.izquierda, Area.abajo});
    pintor.drawLine(ai, bi);
    pintor.drawLine(bi, bd);
    pintor.drawLine(bd, ad);
    // The other three sides are drawn in every panel; only the top edge is optional.
    if (BordeSuperior) pintor.drawLine(ad, ai);

    QFont letra = pintor.font();
    // The labels grow with the panel so that they keep their places beside the lines.
    letra.setPixelSize(int(11 * texto));
    pintor.setFont(letra);
    for (const Texto& t : Textos) {
        pintor.setPen(paleta::colorLegible(t.color, tema));
        // A label beside a line in an enlarged panel is centred vertically on its rectangle, and
        // only its horizontal alignment is kept.
        const bool junto = t.lineaY && ampliado;
        const int alineacion =
            junto ? (t.alineacion & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter : t.alineacion;
        pintor.drawText(ga::rotuloEnLienzo(e, t.rectangulo, t.lineaY, t.lineaX, t.alineacion),
                        alineacion | Qt::TextSingleLine, t.texto);
    }

    // Ticks need known ranges and enough enlargement in at least one direction: scales of 1.6 by
    // 1.0 pass the limit of 1.5.
    if (ConRangos && std::max(e.s, e.sy) >= kEscalaConMarcas)
        pintarMarcas(pintor, e, colores.lineas);

    for (qsizetype i = 0; i < Trazos.size(); ++i) {
        const Trazo& t = Trazos[i];
        QPen pluma(paleta::colorLegible(t.color, tema), 1);
        // A cosmetic pen stays one pixel wide even if the painter carries a scaling of its own.
        pluma.setCosmetic(true);
        pintor.setPen(pluma);
        // The function is the first choice when enlarged, then the exact points, then the layout
        // pixels. Smoothing is switched off again after each curve so that it does not carry over
        // to a curve drawn from layout pixels.
        if (ampliado && t.funcion && ConRangos) {
            pintor.setRenderHint(QPainter::Antialiasing, true);
            pintor.drawPolyline(curvaFina(e, tamano.toSize(), i));
            pintor.setRenderHint(QPainter::Antialiasing, false);
            continue;
        }
        QPolygonF linea;
        linea.reserve(t.puntos.size());
        // Exact points are used only if there is one for each layout point; a curve that was given
        // none falls through to its rounded points.
        if (ampliado && t.exactos.size() == t.puntos.size()) {
            pintor.setRenderHint(QPainter::Antialiasing, true);
            for (const QPointF& p : t.exactos) linea.append(ga::aLienzo(e, p));
        } else {
            for (const QPoint& p : t.puntos) linea.append(punto(p));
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

void LienzoPanel::pintarMarcas(QPainter& pintor, const ga::EscalaPanel& e,
                               const QColor& color) const {
    const QRectF area = ga::rectanguloEnLienzo(e, Area);
    const QFontMetricsF medidas(pintor.font());
    const double alto = medidas.height();
    pintor.setPen(QPen(color, 1));
    // Inner ticks only: the ends carry the panel's own labels, so numbers
    // that would run into those are left out.
    const auto enX = ejes::marcas(XMinimo, XMaximo, std::max(1, int(area.width() / 80)));
    // Three quarters of the width of a long number is kept free at each end. A tick inside that
    // strip is still drawn, but without its number.
    const double reservaX = medidas.horizontalAdvance(QStringLiteral("-0000.00")) * 0.75;
    for (const ejes::Marca& m : enX) {
        // Linear from value to pixel: with a range of 0 to 10 over an area 400 pixels wide that
        // starts at 100, the value 2.5 lands at 100 + 2.5 * 400 / 10 = 200.
        const double px = area.left() + (m.valor - XMinimo) * area.width() / (XMaximo - XMinimo);
        if (px <= area.left() + 1 || px >= area.right() - 1) continue;
        pintor.drawLine(QPointF(px, area.bottom()),
                        QPointF(px, area.bottom() - 4 * ga::escalaTexto(e)));
        if (px - area.left() > reservaX && area.right() - px > reservaX)
            pintor.drawText(QRectF(px - 40, area.bottom() + 1, 80, alto),
                            Qt::AlignHCenter | Qt::AlignTop, m.texto);
    }
    // The tick count requested follows the room: an area 200 pixels high asks for 200 / 40 = 5,
    // and a very low one still asks for 1. The horizontal axis allows 80 pixels per tick because
    // its numbers stand side by side.
    const auto enY = ejes::marcas(YMinimo, YMaximo, std::max(1, int(area.height() / 40)));
    for (const ejes::Marca& m : enY) {
        // Measured up from the bottom, since canvas y grows downwards while values grow upwards.
        const double py = area.bottom() - (m.valor - YMinimo) * area.height() / (YMaximo - YMinimo);
        if (py <= area.top() + 1 || py >= area.bottom() - 1) continue;
        pintor.drawLine(QPointF(area.right(), py),
                        QPointF(area.right() - 4 * ga::escalaTexto(e), py));
        // The panel's own labels sit on the ends of the axis, a line high.
        const double reservaY = ga::altoLinea(ga::escalaTexto(e)) + alto / 2;
        if (py - area.top() > reservaY && area.bottom() - py > reservaY)
            pintor.drawText(QRectF(area.right() + 5 * e.s, py - alto / 2, 30 * e.s, alto),
                            Qt::AlignHCenter | Qt::AlignVCenter, m.texto);
    }
}

// Returns a reference into the cache, valid until the cache is next cleared or resized. The caller
// must make sure that trace i has a function, because it is dereferenced unchecked.
const QPolygonF& LienzoPanel::curvaFina(const ga::EscalaPanel& e, QSize tamano, qsizetype i) const {
    // An aggregation evaluates every rule at every sample: compute a curve
    // once per canvas size, not at every repaint.
    if (tamano != TamanoCurvasFinas) {
        CurvasFinas.clear();
        TamanoCurvasFinas = tamano;
    }
    // Index i of the cache belongs to trace i, so both lists need the same length before the
    // lookup.
    if (CurvasFinas.size() != Trazos.size()) CurvasFinas.resize(Trazos.size());
    QPolygonF& linea = CurvasFinas[i];
    // An empty polygon means not computed yet.
    if (!linea.isEmpty()) return linea;
    const Funcion& funcion = *Trazos[i].funcion;
    // The minimum degree is paired with the lower edge of the area and the maximum with the upper
    // one, which turns the vertical axis over.
    const auto enLienzo = [&](float x, float mu) {
        return ga::aLienzo(
            e, QPointF(
                   ga::pixelExacto(x, float(XMinimo), float(XMaximo), Area.izquierda, Area.derecha),
                   ga::pixelExacto(mu, float(YMinimo), float(YMaximo), Area.abajo, Area.arriba)));
    };
    // One sample per canvas pixel across the span plus two, both ends exact,
    // as the layout's curve has one per layout pixel plus two: a span
    // narrower than a pixel (a singleton) still shows its peak.
    const double ancho = std::abs(enLienzo(funcion.hasta, 0).x() - enLienzo(funcion.desde, 0).x());
    // A span 120.4 pixels wide gives n = 121 + 2 = 123 and asks for 124 points. A span of zero
    // width gives n = 2 and still asks for three; the upper limit bounds the work on huge
    // canvases.
    const int n = std::clamp(int(std::ceil(ancho)) + 2, 2, 20000);
    const std::vector<float> x =
        datos_grafico::puntosEquiespaciados(funcion.desde, funcion.hasta, n + 1);
    linea.reserve(n + 1);
    for (float v : x) linea.append(enLienzo(v, funcion.f(v)));
    return linea;
}

bool LienzoPanel::conFunciones() const {
    return ConRangos && std::any_of(Trazos.begin(), Trazos.end(),
                                    [](const Trazo& t) { return t.funcion.has_value(); });
}

QString LienzoPanel::lecturaEn(QPointF dibujo) const {
    if (!conFunciones() || dibujo.x() < Area.izquierda || dibujo.x() > Area.derecha ||
        dibujo.y() < Area.arriba || dibujo.y() > Area.abajo)
        return {};
    // The layout position is converted without rounding, so an enlarged panel can read values
    // between two layout pixels.
    const float x = float(
        ga::valorEnPixel(dibujo.x(), float(XMinimo), float(XMaximo), Area.izquierda, Area.derecha));
    QString texto = QStringLiteral("%1 = %2").arg(NombreEjeX, QString::number(x, 'g', 7));
    // Curves without a function, such as straight marks, have no value to report and are skipped.
    for (const Trazo& t : Trazos)
        if (t.funcion)
            texto += QStringLiteral("\n%1: %2")
                         .arg(t.funcion->nombre, QString::number(t.funcion->f(x), 'g', 7));
    return texto;
}

GraficoXY LienzoPanel::grafico(int puntos) const {
    GraficoXY g;
    g.nombreX = NombreEjeX;
    g.nombreY = QStringLiteral("degree");
    g.x = {XMinimo, XMaximo};
    g.y = {YMinimo, YMaximo};
    // Without functions, or with fewer than two points, the result still carries the axis names
    // and ranges but no series.
    if (!conFunciones() || puntos < 2) return g;
    const std::vector<float> x =
        datos_grafico::puntosEquiespaciados(float(XMinimo), float(XMaximo), puntos);
    for (const Trazo& t : Trazos) {
        if (!t.funcion) continue;
        SerieXY serie{t.funcion->nombre, x, {}};
        serie.y.reserve(x.size());
        for (float v : x) serie.y.push_back(t.funcion->f(v));
        g.series.append(std::move(serie));
    }
    return g;
}

void LienzoPanel::mouseMoveEvent(QMouseEvent* evento) {
    // Area is in layout coordinates, so the mouse position has to be converted before it is
    // compared with it.
    const QPointF d = ga::aDibujo(escala(), evento->position());
    if (d.x() >= Area.izquierda && d.x() <= Area.derecha && d.y() >= Area.arriba &&
        d.y() <= Area.abajo) {
        Lectura = lecturaEn(d);
        if (!Lectura.isEmpty())
            QToolTip::showText(evento->globalPosition().toPoint(), Lectura, this);
        // Emitted for each move inside the area, even when no curve has a function and the
        // read-out is empty.
        emit senalado(d);
    } else {
        salir();
    }
}

void LienzoPanel::leaveEvent(QEvent*) { salir(); }

void LienzoPanel::salir() {
    // The tooltip is hidden only if this panel had a read-out, while the signal goes out every
    // time.
    if (!Lectura.isEmpty()) {
        Lectura.clear();
        QToolTip::hideText();
    }
    emit fueraDelArea();
}
