#include "plots/grafico.h"

#include "plots/ejes.h"

#include "io/texto_numero.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace grafico {

namespace {

constexpr double kIzquierda = 62, kDerecha = 26, kArriba = 28, kAbajo = 46, kBarra = 78;

Marco marcoCon(const QSizeF& t, double derecha) {
    Marco m;
    const double ancho = std::max(1.0, t.width() - kIzquierda - derecha);
    const double alto = std::max(1.0, t.height() - kArriba - kAbajo);
    m.area = QRectF(kIzquierda, kArriba, ancho, alto);
    m.titulo = QRectF(0, 4, t.width(), kArriba - 8);
    return m;
}

bool utilizable(const Rango& r) {
    return std::isfinite(r.maximo - r.minimo) && r.maximo != r.minimo;
}

}  // namespace

Marco marcoCurvas(const QSizeF& tamano) { return marcoCon(tamano, kDerecha); }

Marco marcoMapa(const QSizeF& tamano) {
    Marco m = marcoCon(tamano, kBarra);
    m.barra = QRectF(m.area.right() + 14, m.area.top(), 16, m.area.height());
    return m;
}

double pixelX(const QRectF& area, const Rango& r, double v) {
    if (!utilizable(r)) return area.left();
    return area.left() + (v - r.minimo) * area.width() / (r.maximo - r.minimo);
}

double pixelY(const QRectF& area, const Rango& r, double v) {
    if (!utilizable(r)) return area.bottom();
    return area.bottom() - (v - r.minimo) * area.height() / (r.maximo - r.minimo);
}

double valorX(const QRectF& area, const Rango& r, double px) {
    if (area.width() <= 0) return r.minimo;
    return r.minimo + (px - area.left()) * (r.maximo - r.minimo) / area.width();
}

double valorY(const QRectF& area, const Rango& r, double py) {
    if (area.height() <= 0) return r.minimo;
    return r.minimo + (area.bottom() - py) * (r.maximo - r.minimo) / area.height();
}

int maximoMarcas(double longitud, double separacion) {
    return std::max(1, int(longitud / separacion));
}

void pintarEjes(QPainter& pintor, const Marco& marco, const Rango& x, const Rango& y,
                const QString& nombreX, const QString& nombreY, const QString& titulo,
                const paleta::ColoresTema& colores) {
    const QRectF& area = marco.area;
    QFont letra = pintor.font();
    letra.setPixelSize(11);
    pintor.setFont(letra);
    const QFontMetricsF medidas(letra);
    const double alto = medidas.height();

    const auto marcasX = ejes::marcas(x.minimo, x.maximo, maximoMarcas(area.width(), 70));
    const auto marcasY = ejes::marcas(y.minimo, y.maximo, maximoMarcas(area.height(), 36));
    pintor.setPen(QPen(colores.rejilla, 0));
    for (const ejes::Marca& m : marcasX) {
        const double px = pixelX(area, x, m.valor);
        pintor.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
    }
    for (const ejes::Marca& m : marcasY) {
        const double py = pixelY(area, y, m.valor);
        pintor.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
    }

    pintor.setPen(QPen(colores.ejes, 1));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRect(area);
    for (const ejes::Marca& m : marcasX) {
        const double px = pixelX(area, x, m.valor);
        pintor.drawLine(QPointF(px, area.bottom()), QPointF(px, area.bottom() + 4));
        // Centred under its tick.
        pintor.drawText(QRectF(px - 40, area.bottom() + 5, 80, alto),
                        Qt::AlignHCenter | Qt::AlignTop, m.texto);
    }
    for (const ejes::Marca& m : marcasY) {
        const double py = pixelY(area, y, m.valor);
        pintor.drawLine(QPointF(area.left() - 4, py), QPointF(area.left(), py));
        // Right-aligned beside its tick, centred on the tick's height.
        pintor.drawText(QRectF(0, py - alto / 2, area.left() - 7, alto),
                        Qt::AlignRight | Qt::AlignVCenter, m.texto);
    }

    pintor.setPen(colores.texto);
    pintor.drawText(QRectF(area.left(), area.bottom() + 6 + alto, area.width(), alto + 4),
                    Qt::AlignHCenter | Qt::AlignTop, nombreX);
    pintor.save();
    pintor.translate(12, area.center().y());
    pintor.rotate(-90);
    pintor.drawText(QRectF(-area.height() / 2, -alto / 2 - 2, area.height(), alto + 4),
                    Qt::AlignCenter, nombreY);
    pintor.restore();

    pintor.setPen(colores.titulo);
    QFont negrita = letra;
    negrita.setPixelSize(13);
    negrita.setBold(true);
    pintor.setFont(negrita);
    pintor.drawText(marco.titulo, Qt::AlignHCenter | Qt::AlignVCenter, titulo);
    pintor.setFont(letra);
}

QString numeroExacto(double v) {
    return QString::fromStdString(brumiax::textoNumero(v, brumiax::FormatoNumero::NueveCifras));
}

QString campoCsv(const QString& texto) {
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) &&
        !texto.contains(QLatin1Char('\n')))
        return texto;
    QString doblado = texto;
    doblado.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + doblado + QLatin1Char('"');
}

}  // namespace grafico
