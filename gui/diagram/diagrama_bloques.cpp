/*
 * Paints the block diagram from the positions geometria_diagrama computes and turns double clicks
 * into zones. Painting and hit testing both use the stored Datos, so what is drawn and what
 * answers a click follow the same state. datos() replaces that state and schedules a repaint.
 */
#include "diagram/diagrama_bloques.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QSvgRenderer>

using namespace geometria_diagrama;

DiagramaBloques::DiagramaBloques(QWidget* padre) : QWidget(padre) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(extension().size());
}

void DiagramaBloques::datos(const DatosDiagrama& datos) {
    Datos = datos;
    update();
}

QSize DiagramaBloques::sizeHint() const { return extension().size(); }

void DiagramaBloques::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.fillRect(rectanguloFondo(), QColor(0, 255, 255));
    pintor.setPen(QPen(Qt::black, GrosorContorno, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    pintor.drawPolyline(contornoFondo().constData(), int(contornoFondo().size()));

    // Icons come after the panel and its outline, since the outer arrows lie across the panel's
    // left and right edges.
    for (const IconoColocado& icono : iconos(Datos)) {
        QSvgRenderer dibujo(recursoIcono(icono.icono));
        dibujo.render(&pintor, QRectF(icono.esquina, QSizeF(LadoIcono, LadoIcono)));
    }

    // Replaces the thick black outline pen, so the texts follow the palette.
    pintor.setPen(palette().color(QPalette::Text));
    pintor.setBackgroundMode(Qt::TransparentMode);
    for (const TextoColocado& texto : textos(Datos))
        pintor.drawText(texto.caja, texto.alineacion | Qt::TextSingleLine, texto.texto);
}

void DiagramaBloques::mouseDoubleClickEvent(QMouseEvent* evento) {
    QWidget::mouseDoubleClickEvent(evento);
    // The diagram is painted from the widget's own corner without scaling, so the mouse position
    // needs no conversion.
    const Zona zona = zonaEn(evento->position().toPoint(), Datos);
    if (zona != Zona::Ninguna) emit zonaActivada(zona);
}
