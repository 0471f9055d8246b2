/*
 * Paints the schematic of one set shape in fixed layout coordinates and lets the painter's
 * transform fit it to the size asked for. paintEvent and outside callers share pintar, so the
 * screen and exported pictures match. The theme is read again at each painting, which is why a
 * theme change only needs a repaint.
 */
#include "canvas/dibujo_forma.h"

#include "canvas/geometria_analisis.h"
#include "canvas/geometria_forma.h"
#include "canvas/tema_vistas.h"

#include <QPainter>

using namespace geometria_forma;

namespace {

// The canvas starts two pixels above and left of the box, room for its 3-pixel outline.
const QPoint kOrigen(kCajaIzquierda - 2, kCajaArriba - 2);
const QColor kAmarillo(255, 255, 0);

}  // namespace

DibujoForma::DibujoForma(int tipo, QWidget* padre) : QWidget(padre), Tipo(tipo) {
    setMinimumSize(tamanoPorDefecto());
    connect(&TemaVistas::instancia(), &TemaVistas::cambiado, this, qOverload<>(&QWidget::update));
}

QSize DibujoForma::tamanoPorDefecto() {
    // Two pixels of margin on each side, plus one because the box includes its last pixel: 2 + 1 +
    // 2 = 5.
    return QSize(kCajaDerecha - kCajaIzquierda + 5, kCajaAbajo - kCajaArriba + 5);
}

void DibujoForma::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintar(p, size());
}

void DibujoForma::pintar(QPainter& p, const QSizeF& tamano) const {
    // Given more room, the same picture drawn larger.
    const QSize t = tamanoPorDefecto();
    const geometria_analisis::EscalaPanel e = geometria_analisis::escalaPanel(
        {kOrigen.x(), kOrigen.y(), kOrigen.x() + t.width(), kOrigen.y() + t.height()}, 0,
        tamano.toSize());
    const paleta::Tema tema = TemaVistas::instancia().tema();
    const ColoresPanel colores = coloresPanel(tema);
    const QColor amarillo = paleta::colorLegible(kAmarillo, tema);
    // The calls apply to a point in reverse order: kOrigen is subtracted, the result is scaled,
    // then shifted. At scale 2 the box corner, two pixels in from kOrigen, lands four pixels from
    // e.x0.
    p.translate(e.x0, e.y0);
    p.scale(e.s, e.s);
    // Enlarged, the pixel steps of the layout's curves would show: smooth them.
    p.setRenderHint(QPainter::Antialiasing, e.s > 1.0);
    p.translate(-kOrigen);
    const QRect caja(QPoint(kCajaIzquierda, kCajaArriba), QPoint(kCajaDerecha, kCajaAbajo));
    p.fillRect(caja, colores.fondo);
    p.setPen(QPen(colores.marco, 3));
    p.drawRect(QRect(kCajaIzquierda, kCajaArriba, kCajaDerecha - kCajaIzquierda,
                     kCajaAbajo - kCajaArriba));

    const Dibujo d = dibujo(Tipo);
    p.setPen(QPen(amarillo, 1));
    for (const QVector<QPoint>& linea : d.lineas)
        p.drawPolyline(linea.constData(), int(linea.size()));
    for (const Arco& arco : d.arcos) {
        const Angulos a = angulos(arco);
        const QRect& c = arco.caja;
        // QRect counts its last pixel, so the span is taken from the edges: a box from 10 to 50
        // has width 41 but spans 40. drawArc takes its angles in sixteenths of a degree.
        p.drawArc(QRectF(c.left(), c.top(), c.right() - c.left(), c.bottom() - c.top()), a.inicio,
                  a.recorrido);
    }
    p.setPen(QPen(amarillo, 1, Qt::DotLine));
    for (int x : d.punteadas) p.drawLine(x, kNivelUno, x, kNivelCero);

    p.setPen(amarillo);
    p.setBackground(colores.fondo);
    // The label paints its own background, so it stays readable over the lines already drawn; it
    // therefore has to come last.
    p.setBackgroundMode(Qt::OpaqueMode);
    QFont letra = font();
    letra.setPixelSize(11);
    p.setFont(letra);
    p.drawText(QRect(QPoint(210, 154), QPoint(d.etiquetaDerecha, 169)),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, d.etiqueta);
}
