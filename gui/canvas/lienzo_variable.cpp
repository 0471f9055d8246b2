#include "canvas/lienzo_variable.h"

#include "canvas/geometria_analisis.h"
#include "canvas/geometria_variable.h"

#include "membership/variable.h"

#include <QMouseEvent>
#include <QPainter>

using namespace geometria_variable;

namespace {

const QColor kRojo(255, 0, 0);
const QColor kVerde(0, 255, 0);
const QColor kAmarillo(255, 255, 0);

QRect caja(int izquierda, int arriba, int derecha, int abajo)
{
    return QRect(QPoint(izquierda, arriba), QPoint(derecha, abajo));
}

void marco(QPainter& p, const QRect& c)
{
    p.fillRect(c, Qt::black);
    p.setPen(QPen(kRojo, 3));
    p.drawRect(QRect(c.left(), c.top(), c.width() - 1, c.height() - 1));
}

void texto(QPainter& p, const QRect& c, const QColor& color, int alineacion, const QString& t)
{
    p.setPen(color);
    p.drawText(c, alineacion | Qt::TextSingleLine, t);
}

void polilinea(QPainter& p, const QVector<QPoint>& puntos)
{
    p.drawPolyline(puntos.constData(), int(puntos.size()));
}

} // namespace

QPoint LienzoVariable::origen()
{
    return QPoint(8, 148);
}

LienzoVariable::LienzoVariable(bool conDifusor, QWidget* padre)
    : QWidget(padre)
    , ConDifusor(conDifusor)
{
    setMinimumSize(tamanoPorDefecto(conDifusor));
    setMouseTracking(false);
}

QSize LienzoVariable::tamanoPorDefecto(bool conDifusor)
{
    return QSize((conDifusor ? 522 : 412) - origen().x(), 272 - origen().y());
}

namespace {

geometria_analisis::EscalaPanel escalaLienzo(const LienzoVariable& lienzo, QSize tamano)
{
    const QSize t = LienzoVariable::tamanoPorDefecto(lienzo.conDifusor());
    const QPoint o = LienzoVariable::origen();
    return geometria_analisis::escalaPanel({o.x(), o.y(), o.x() + t.width(), o.y() + t.height()}, 0,
                                           tamano);
}

} // namespace

QPoint LienzoVariable::enLienzo(QPoint dibujo) const
{
    return geometria_analisis::aLienzo(escalaLienzo(*this, size()), QPointF(dibujo)).toPoint();
}

QPoint LienzoVariable::enDibujo(QPointF lienzo) const
{
    return geometria_analisis::aDibujo(escalaLienzo(*this, size()), lienzo).toPoint();
}

void LienzoVariable::mostrar(const brumiax::Variable* variable, int numeroConjunto)
{
    Variable_ = variable;
    NumeroConjunto = numeroConjunto;
    update();
}

void LienzoVariable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintar(p, size());
}

void LienzoVariable::pintar(QPainter& p, const QSizeF& tamano) const
{
    const geometria_analisis::EscalaPanel e = escalaLienzo(*this, tamano.toSize());
    p.translate(e.x0, e.y0);
    p.scale(e.s, e.s);
    // Enlarged, the pixel steps of the layout's curves would show: smooth them.
    p.setRenderHint(QPainter::Antialiasing, e.s > 1.0);
    p.translate(-origen());
    QFont letra = font();
    letra.setPixelSize(11);
    p.setFont(letra);
    p.setBackground(Qt::black);
    p.setBackgroundMode(Qt::OpaqueMode);
    pintarVariable(p);
    if (ConDifusor)
        pintarDifusor(p);
}

void LienzoVariable::pintarVariable(QPainter& p) const
{
    marco(p, caja(10, 150, 410, 270));
    if (!Variable_)
        return;
    const brumiax::Variable& v = *Variable_;
    const float m = v.rangoMinimo(), M = v.rangoMaximo();
    texto(p, caja(13, 153, 410, 170), kAmarillo, Qt::AlignHCenter,
          QString::fromUtf8(v.nombreVariable().c_str()));
    texto(p, caja(20, 225, 40, 240), Qt::white, Qt::AlignCenter, QStringLiteral("0"));
    texto(p, caja(20, 170, 40, 185), Qt::white, Qt::AlignCenter, QStringLiteral("1"));
    const double ancho = static_cast<double>(M) - m;
    const auto etiqueta = [](double x) { return QString::asprintf("%.2f", x); };
    texto(p, caja(40, 241, 390, 256), Qt::white, Qt::AlignLeft, etiqueta(m));
    texto(p, caja(156, 241, 390, 256), Qt::white, Qt::AlignLeft, etiqueta(m + ancho / 3));
    texto(p, caja(272, 241, 390, 256), Qt::white, Qt::AlignLeft, etiqueta(m + 2 * ancho / 3));
    texto(p, caja(40, 241, 390, 256), Qt::white, Qt::AlignRight, etiqueta(M));
    p.setPen(QPen(Qt::white, 1));
    polilinea(p, {QPoint(40, 170), QPoint(40, 240), QPoint(390, 240)});

    const Escala e = escalaVariable(m, M);
    for (int i = 0; i < v.numeroConjuntos(); ++i) {
        const brumiax::ConjuntoDifuso& s = *v.conjunto(i);
        p.setPen(QPen(i == NumeroConjunto ? kVerde : kAmarillo, 1));
        const Tramo t = tramoDibujo(s, m, M);
        polilinea(p, curva(e, [&s](float x) { return s.pertenencia(x); }, t.a, t.d));
    }
    pintarPuntosArrastre(p);
}

void LienzoVariable::pintarPuntosArrastre(QPainter& p) const
{
    const brumiax::ConjuntoDifuso* cd = Variable_->conjunto(NumeroConjunto);
    if (!cd)
        return;
    const Asas a = asas(*cd, escalaVariable(Variable_->rangoMinimo(), Variable_->rangoMaximo()));
    for (int j = 1; j <= a.numero; ++j)
        p.fillRect(QRect(a.puntos[j].x() - kRadioAsa, a.puntos[j].y() - kRadioAsa, 2 * kRadioAsa,
                         2 * kRadioAsa),
                   kVerde);
}

void LienzoVariable::pintarDifusor(QPainter& p) const
{
    marco(p, caja(420, 150, 520, 270));
    texto(p, caja(423, 153, 520, 170), kAmarillo, Qt::AlignHCenter, QStringLiteral("Fuzzyfier"));
    if (!Variable_)
        return;
    const brumiax::Variable& v = *Variable_;
    const brumiax::Difusor& d = v.difusorEntrada();
    const Escala e = escalaDifusor(v.rangoMinimo(), v.rangoMaximo());
    p.setPen(QPen(Qt::white, 1));
    polilinea(p, {QPoint(430, 170), QPoint(430, 240), QPoint(510, 240)});
    p.setPen(QPen(kVerde, 1));
    polilinea(p, curva(e, [&v](float x) { return v.pertenenciaDifusor(x); }, d.minimo(),
                       d.maximo()));
    p.setPen(QPen(kAmarillo, 1));
    for (int j = 1; j <= d.numeroPuntos(); ++j) {
        const float x = static_cast<float>(d.minimo() + j * static_cast<double>(d.intervalo()));
        const int c = columna(e, x);
        p.drawLine(c, fila(e, v.pertenenciaDifusor(x)), c, 240);
    }
    texto(p, caja(430, 241, 510, 260), kAmarillo, Qt::AlignHCenter,
          QString::asprintf("%s:%d", "Points", d.numeroPuntos()));
}

void LienzoVariable::mousePressEvent(QMouseEvent* evento)
{
    // Accepted, so the canvas keeps the mouse until the button is released.
    evento->accept();
    if (evento->button() == Qt::LeftButton)
        emit pulsado(enDibujo(evento->position()));
}

void LienzoVariable::mouseMoveEvent(QMouseEvent* evento)
{
    evento->accept();
    emit movido(enDibujo(evento->position()));
}

void LienzoVariable::mouseReleaseEvent(QMouseEvent* evento)
{
    evento->accept();
    if (evento->button() == Qt::LeftButton)
        emit soltado(enDibujo(evento->position()));
}
