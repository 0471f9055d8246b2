/*
 * Paints a variable's membership curves, and if asked a second box with its fuzzifier, and turns
 * the mouse into drag signals or a read-out. Everything is drawn in one fixed layout coordinate
 * system; escalaLienzo gives the scale to the real canvas, and the painter and the mouse handlers
 * both use it, so a press lands on the handle seen there. mostrar sets the variable and the
 * selected set, which every paint and read-out then reads afresh. With a button held, moves are
 * reported as drags; without one they update the tooltip.
 */
#include "canvas/lienzo_variable.h"

#include "canvas/geometria_analisis.h"
#include "canvas/geometria_variable.h"
#include "canvas/tema_vistas.h"

#include "membership/variable.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace geometria_variable;

namespace {

const QColor kVerde(0, 255, 0);
const QColor kAmarillo(255, 255, 0);

// Both corners belong to the rectangle: 10 to 410 is 401 pixels wide.
QRect caja(int izquierda, int arriba, int derecha, int abajo) {
    return QRect(QPoint(izquierda, arriba), QPoint(derecha, abajo));
}

void marco(QPainter& p, const QRect& c, const ColoresPanel& colores) {
    p.fillRect(c, colores.fondo);
    p.setPen(QPen(colores.marco, 3));
    // drawRect strokes its right and bottom edges one pixel past the given size, so taking 1 off
    // keeps the outline on the last column and row of the box.
    p.drawRect(QRect(c.left(), c.top(), c.width() - 1, c.height() - 1));
}

void texto(QPainter& p, const QRectF& c, const QColor& color, int alineacion, const QString& t) {
    p.setPen(paleta::colorLegible(color, TemaVistas::instancia().tema()));
    p.drawText(c, alineacion | Qt::TextSingleLine, t);
}

void polilinea(QPainter& p, const QVector<QPoint>& puntos) {
    p.drawPolyline(puntos.constData(), int(puntos.size()));
}

QPen pluma(const QColor& color) {
    return QPen(paleta::colorLegible(color, TemaVistas::instancia().tema()), 1);
}

// A linear conclusion has no curve over the output axis (its degree is 1
// everywhere and its value comes from the inputs): it is drawn as a stem at
// its constant, the value where every input is 0, named beside its top.
// Off the range it has nowhere to stand.
void pintarConclusionLineal(QPainter& p, const Escala& e, const brumiax::ConjuntoDifuso& s,
                            const QColor& color) {
    const float k = s.centroAltura();
    // Written as a negated test so that a NaN constant is rejected along with those outside the
    // range.
    if (!(k >= e.m && k <= e.M)) return;
    const int c = columna(e, k);
    p.setPen(pluma(color));
    p.drawLine(c, fila(e, 0.0f), c, fila(e, 1.0f));
    const QString nombre = QString::fromUtf8(s.nombre().c_str());
    // The name goes on the side with more room. A stem at column 100 in the left half has its name
    // in columns 104 to 220; one at 300 in the right half has it in 180 to 296, aligned towards
    // the stem.
    const bool aLaDerecha = c < (kIzquierdaVariable + kDerechaVariable) / 2;
    const QRect sitio = aLaDerecha
                            ? caja(c + 4, kArribaVariable + 1, c + 120, kArribaVariable + 14)
                            : caja(c - 120, kArribaVariable + 1, c - 4, kArribaVariable + 14);
    // pintar leaves the painter in opaque mode, which would put a filled background behind the
    // name and cover curves already drawn. The mode is set back afterwards for the labels that
    // follow.
    p.setBackgroundMode(Qt::TransparentMode);
    texto(p, sitio, color, aLaDerecha ? Qt::AlignLeft : Qt::AlignRight, nombre);
    p.setBackgroundMode(Qt::OpaqueMode);
}

}  // namespace

// The layout point that falls on the top left corner of the canvas at its default size.
QPoint LienzoVariable::origen() { return QPoint(8, 148); }

LienzoVariable::LienzoVariable(bool conDifusor, QWidget* padre)
    : QWidget(padre), ConDifusor(conDifusor) {
    setMinimumSize(tamanoPorDefecto(conDifusor));
    // Moves without a button give the read-out; drags are reported as before.
    setMouseTracking(true);
}

QSize LienzoVariable::tamanoPorDefecto(bool conDifusor) {
    // The layout's right and bottom limits less the origin: 514 by 124 with the fuzzifier box, 404
    // by 124 without it.
    return QSize((conDifusor ? 522 : 412) - origen().x(), 272 - origen().y());
}

namespace {

// The default canvas rectangle is placed at the origin in layout coordinates, so the scale is 1 at
// the default size.
geometria_analisis::EscalaPanel escalaLienzo(const LienzoVariable& lienzo, QSize tamano) {
    const QSize t = LienzoVariable::tamanoPorDefecto(lienzo.conDifusor());
    const QPoint o = LienzoVariable::origen();
    return geometria_analisis::escalaPanel({o.x(), o.y(), o.x() + t.width(), o.y() + t.height()}, 0,
                                           tamano);
}

}  // namespace

QPoint LienzoVariable::enLienzo(QPoint dibujo) const {
    return geometria_analisis::aLienzo(escalaLienzo(*this, size()), QPointF(dibujo)).toPoint();
}

// Rounds to a whole layout pixel, so on a canvas enlarged four times several neighbouring mouse
// positions give the same drag point.
QPoint LienzoVariable::enDibujo(QPointF lienzo) const {
    return geometria_analisis::aDibujo(escalaLienzo(*this, size()), lienzo).toPoint();
}

void LienzoVariable::mostrar(const brumiax::Variable* variable, int numeroConjunto) {
    // Only the pointer is kept. The variable must outlive its display here, and null leaves just
    // the empty boxes.
    Variable_ = variable;
    NumeroConjunto = numeroConjunto;
    update();
}

void LienzoVariable::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintar(p, size());
}

void LienzoVariable::pintar(QPainter& p, const QSizeF& tamano) const {
    const geometria_analisis::EscalaPanel e = escalaLienzo(*this, tamano.toSize());
    // The painter applies these steps to a point in reverse order: first the origin is subtracted,
    // then the scale, then the offset. At scale 2 the layout point (10, 150) becomes (2, 2), then
    // (4, 4), then moves by x0 and y0. The painter is not restored at the end, so a caller that
    // goes on drawing must save it first.
    p.translate(e.x0, e.y0);
    p.scale(e.s, e.s);
    // Enlarged, the pixel steps of the layout's curves would show: smooth them.
    p.setRenderHint(QPainter::Antialiasing, e.s > 1.0);
    p.translate(-origen());
    QFont letra = font();
    // The size is in layout units, so the painter's scale enlarges the text together with the
    // plot.
    letra.setPixelSize(11);
    p.setFont(letra);
    const ColoresPanel colores = coloresPanel(TemaVistas::instancia().tema());
    p.setBackground(colores.fondo);
    p.setBackgroundMode(Qt::OpaqueMode);
    pintarVariable(p, colores, e.s);
    if (ConDifusor) pintarDifusor(p, colores, e.s);
}

void LienzoVariable::pintarCurva(QPainter& p, const Escala& e, const std::function<float(float)>& f,
                                 float a, float d, double escala) const {
    // The finer points are fractional layout positions, which only show once the painter enlarges
    // them; at the default size whole pixels are enough.
    if (escala > 1.0) {
        const QVector<QPointF> fina = curvaFina(e, f, a, d, escala);
        p.drawPolyline(fina.constData(), int(fina.size()));
    } else {
        polilinea(p, curva(e, f, a, d));
    }
}

void LienzoVariable::pintarVariable(QPainter& p, const ColoresPanel& colores, double escala) const {
    const bool ampliado = escala > 1.0;
    marco(p, caja(10, 150, 410, 270), colores);
    if (!Variable_) return;
    const brumiax::Variable& v = *Variable_;
    const float m = v.rangoMinimo(), M = v.rangoMaximo();
    texto(p, caja(13, 153, 410, 170), kAmarillo, Qt::AlignHCenter,
          QString::fromUtf8(v.nombreVariable().c_str()));
    // Widened to double before subtracting, so that the thirds are not computed from a rounded
    // float. A range of 0 to 9 gives the labels 0.00, 3.00, 6.00 and 9.00.
    const double ancho = static_cast<double>(M) - m;
    const auto etiqueta = [](double x) { return QString::asprintf("%.2f", x); };
    const QString textos[kNumeroRotulos] = {
        QStringLiteral("1"),     QStringLiteral("0"),         etiqueta(m),
        etiqueta(m + ancho / 3), etiqueta(m + 2 * ancho / 3), etiqueta(M)};
    // Positions and texts are matched by index, so the order of the array above must follow that
    // of rotulosVariable.
    const QVector<Rotulo> rotulos = rotulosVariable(ampliado);
    for (int i = 0; i < kNumeroRotulos; ++i)
        texto(p, rotulos[i].caja, Qt::white, rotulos[i].alineacion, textos[i]);
    p.setPen(pluma(Qt::white));
    polilinea(p, {QPoint(40, 170), QPoint(40, 240), QPoint(390, 240)});
    if (ampliado) {
        // Ticks for the labels that now name them.
        p.drawLine(QPointF(37, kArribaVariable), QPointF(40, kArribaVariable));
        p.drawLine(QPointF(37, kAbajoVariable), QPointF(40, kAbajoVariable));
        for (int k = 1; k <= 2; ++k)
            p.drawLine(QPointF(columnaTercio(k), kAbajoVariable),
                       QPointF(columnaTercio(k), kAbajoVariable - 3));
    }

    const Escala e = escalaVariable(m, M);
    for (int i = 0; i < v.numeroConjuntos(); ++i) {
        const brumiax::ConjuntoDifuso& s = *v.conjunto(i);
        // Tested before the general case, since such a set would otherwise be drawn as a flat line
        // at degree 1.
        if (s.identificador() == brumiax::kConjuntoLineal) {
            pintarConclusionLineal(p, e, s, i == NumeroConjunto ? kVerde : kAmarillo);
            continue;
        }
        p.setPen(pluma(i == NumeroConjunto ? kVerde : kAmarillo));
        // The curve is evaluated only over the stretch that tramoDibujo returns for this set and
        // range.
        const Tramo t = tramoDibujo(s, m, M);
        pintarCurva(
            p, e, [&s](float x) { return s.pertenencia(x); }, t.a, t.d, escala);
    }
    // Drawn last so that no curve hides the handles.
    pintarPuntosArrastre(p);
}

// Needs a variable: pintarVariable has already returned if there is none. With no set at the
// selected index there are no handles to draw.
void LienzoVariable::pintarPuntosArrastre(QPainter& p) const {
    const brumiax::ConjuntoDifuso* cd = Variable_->conjunto(NumeroConjunto);
    if (!cd) return;
    const Asas a = asas(*cd, escalaVariable(Variable_->rangoMinimo(), Variable_->rangoMaximo()));
    const QColor verde = paleta::colorLegible(kVerde, TemaVistas::instancia().tema());
    // Handles are numbered from 1. Each is a square of side twice kRadioAsa around its point.
    for (int j = 1; j <= a.numero; ++j)
        p.fillRect(QRect(a.puntos[j].x() - kRadioAsa, a.puntos[j].y() - kRadioAsa, 2 * kRadioAsa,
                         2 * kRadioAsa),
                   verde);
}

void LienzoVariable::pintarDifusor(QPainter& p, const ColoresPanel& colores, double escala) const {
    marco(p, caja(420, 150, 520, 270), colores);
    texto(p, caja(423, 153, 520, 170), kAmarillo, Qt::AlignHCenter, QStringLiteral("Fuzzyfier"));
    // The frame and title stay even with no variable, so the canvas keeps its look while empty.
    if (!Variable_) return;
    const brumiax::Variable& v = *Variable_;
    const brumiax::Difusor& d = v.difusorEntrada();
    const Escala e = escalaDifusor(v.rangoMinimo(), v.rangoMaximo());
    p.setPen(pluma(Qt::white));
    polilinea(p, {QPoint(430, 170), QPoint(430, 240), QPoint(510, 240)});
    p.setPen(pluma(kVerde));
    pintarCurva(
        p, e, [&v](float x) { return v.pertenenciaDifusor(x); }, d.minimo(), d.maximo(), escala);
    p.setPen(pluma(kAmarillo));
    for (int j = 1; j <= d.numeroPuntos(); ++j) {
        // Each point is computed from the minimum instead of adding the interval repeatedly, so
        // rounding errors do not pile up. With a minimum of 2 and an interval of 0.5, point 3 is
        // at 3.5; the minimum itself gets no line, as j starts at 1.
        const float x = static_cast<float>(d.minimo() + j * static_cast<double>(d.intervalo()));
        const int c = columna(e, x);
        // 240 is the row of the horizontal axis drawn above, so each line stands on it and ends at
        // the curve.
        p.drawLine(c, fila(e, v.pertenenciaDifusor(x)), c, 240);
    }
    texto(p, caja(430, 241, 510, 260), kAmarillo, Qt::AlignHCenter,
          QString::asprintf("%s:%d", "Points", d.numeroPuntos()));
}

QString LienzoVariable::lecturaEn(QPointF dibujo) const {
    if (!Variable_ || dibujo.y() < kArribaVariable || dibujo.y() > kAbajoVariable) return {};
    const brumiax::Variable& v = *Variable_;
    const auto valor = [](double x) { return QString::number(x, 'g', 7); };
    const QString nombre = QString::fromStdString(v.nombreVariable());
    // The second box counts only when it is shown; otherwise a position there is simply outside
    // the plot.
    const bool enDifusor =
        ConDifusor && dibujo.x() >= kIzquierdaDifusor && dibujo.x() <= kDerechaDifusor;
    if (!enDifusor && (dibujo.x() < kIzquierdaVariable || dibujo.x() > kDerechaVariable)) return {};
    // The two boxes map the same value range to different columns, so the scale must match the box
    // under the mouse.
    const Escala e = enDifusor ? escalaDifusor(v.rangoMinimo(), v.rangoMaximo())
                               : escalaVariable(v.rangoMinimo(), v.rangoMaximo());
    const float x = static_cast<float>(abscisaEn(e, dibujo.x()));
    QString texto = QStringLiteral("%1 = %2").arg(nombre, valor(x));
    if (enDifusor)
        return texto + QStringLiteral("\nFuzzyfier: %1").arg(valor(v.pertenenciaDifusor(x)));
    for (int i = 0; i < v.numeroConjuntos(); ++i) {
        const brumiax::ConjuntoDifuso& s = *v.conjunto(i);
        // A linear conclusion's degree of 1 says nothing at x: its constant does.
        if (s.identificador() == brumiax::kConjuntoLineal)
            texto += QStringLiteral("\n%1: linear, constant %2")
                         .arg(QString::fromStdString(s.nombre()), valor(s.centroAltura()));
        else
            texto += QStringLiteral("\n%1: %2")
                         .arg(QString::fromStdString(s.nombre()), valor(s.pertenencia(x)));
    }
    return texto;
}

void LienzoVariable::mousePressEvent(QMouseEvent* evento) {
    // Accepted, so the canvas keeps the mouse until the button is released.
    evento->accept();
    // Other buttons are accepted too but send no signal.
    if (evento->button() == Qt::LeftButton) emit pulsado(enDibujo(evento->position()));
}

void LienzoVariable::mouseMoveEvent(QMouseEvent* evento) {
    evento->accept();
    // Any held button counts as a drag here, while presses and releases are reported for the left
    // one only. The read-out stays unchanged meanwhile.
    if (evento->buttons() != Qt::NoButton) {
        emit movido(enDibujo(evento->position()));
        return;
    }
    // No button: the mouse is reading the plot, not dragging a handle.
    const QPointF dibujo =
        geometria_analisis::aDibujo(escalaLienzo(*this, size()), evento->position());
    // Uses the unrounded layout position, unlike the drag signals, so the value read follows the
    // mouse more finely on an enlarged canvas.
    Lectura = lecturaEn(dibujo);
    if (Lectura.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(evento->globalPosition().toPoint(), Lectura, this);
}

void LienzoVariable::leaveEvent(QEvent*) {
    // The tooltip is hidden only if this canvas had a read-out on show.
    if (!Lectura.isEmpty()) QToolTip::hideText();
    Lectura.clear();
}

void LienzoVariable::mouseReleaseEvent(QMouseEvent* evento) {
    evento->accept();
    if (evento->button() == Qt::LeftButton) emit soltado(enDibujo(evento->position()));
}
