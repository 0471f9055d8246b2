#include "plots/exportar.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace exportar {

namespace {

QString noEscrito(const QString& ruta, const QSaveFile& archivo) {
    return QStringLiteral("Cannot write %1: %2").arg(ruta, archivo.errorString());
}

bool tamanoValido(const QSize& t) {
    return t.width() >= 1 && t.height() >= 1 && t.width() <= 20000 && t.height() <= 20000;
}

QString tamanoInvalido(const QSize& t) {
    return QStringLiteral("A picture of %1 x %2 pixels cannot be made (1 to 20000 each way).")
        .arg(t.width())
        .arg(t.height());
}

}  // namespace

QString guardarPng(const QString& ruta, const QSize& tamano, const Pintura& pintura) {
    if (!tamanoValido(tamano)) return tamanoInvalido(tamano);
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    if (imagen.isNull()) return tamanoInvalido(tamano);
    imagen.fill(Qt::white);
    {
        QPainter pintor(&imagen);
        pintura(pintor, QSizeF(tamano));
    }
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || !imagen.save(&archivo, "PNG") || !archivo.commit())
        return noEscrito(ruta, archivo);
    return {};
}

QString guardarSvg(const QString& ruta, const QSize& tamano, const Pintura& pintura,
                   const QString& titulo) {
    if (!tamanoValido(tamano)) return tamanoInvalido(tamano);
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) return noEscrito(ruta, archivo);
    QSvgGenerator generador;
    generador.setOutputDevice(&archivo);
    generador.setSize(tamano);
    generador.setViewBox(QRect(QPoint(0, 0), tamano));
    generador.setTitle(titulo);
    generador.setDescription(QStringLiteral("BRUMIAX plot"));
    {
        QPainter pintor(&generador);
        pintura(pintor, QSizeF(tamano));
    }
    if (!archivo.commit()) return noEscrito(ruta, archivo);
    return {};
}

QString guardarCsv(const QString& ruta, const QString& csv) {
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(csv.toUtf8()) < 0 || !archivo.commit())
        return noEscrito(ruta, archivo);
    return {};
}

Formato formatoDeRuta(const QString& ruta) {
    const QString extension = QFileInfo(ruta).suffix().toLower();
    if (extension == QLatin1String("png")) return Formato::Png;
    if (extension == QLatin1String("svg")) return Formato::Svg;
    if (extension == QLatin1String("csv")) return Formato::Csv;
    return Formato::Desconocido;
}

}  // namespace exportar
