#include "plots/exportar.h"

#include "io/guardado_atomico.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace exportar {

namespace {

// Pictures and tables are made in memory and handed whole to the program's
// save routine, which refuses devices, pipes and read-only files untouched.
QString guardar(const QString& ruta, const QByteArray& bytes) {
    const brumiax::ResultadoEscritura r = brumiax::escribirArchivoAtomico(
        QFile::encodeName(ruta).toStdString(), bytes.toStdString(), {});
    if (r.ok) return {};
    return QStringLiteral("Cannot write %1: %2").arg(ruta, QString::fromStdString(r.detalle));
}

QString tamanoInvalido(const QSize& t) {
    return QStringLiteral(
               "A picture of %1 x %2 pixels cannot be made (1 to %3 each way, %4 pixels in all).")
        .arg(t.width())
        .arg(t.height())
        .arg(kLadoMaximo)
        .arg(kPixelesMaximos);
}

}  // namespace

bool tamanoValido(const QSize& t) {
    return t.width() >= 1 && t.height() >= 1 && t.width() <= kLadoMaximo &&
           t.height() <= kLadoMaximo &&
           static_cast<long long>(t.width()) * t.height() <= kPixelesMaximos;
}

QString guardarPng(const QString& ruta, const QSize& tamano, const Pintura& pintura) {
    if (!tamanoValido(tamano)) return tamanoInvalido(tamano);
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    if (imagen.isNull()) return tamanoInvalido(tamano);
    imagen.fill(Qt::white);
    {
        QPainter pintor(&imagen);
        pintura(pintor, QSizeF(tamano));
    }
    QByteArray bytes;
    QBuffer memoria(&bytes);
    memoria.open(QIODevice::WriteOnly);
    if (!imagen.save(&memoria, "PNG"))
        return QStringLiteral("Cannot write %1: the picture could not be encoded").arg(ruta);
    return guardar(ruta, bytes);
}

QString guardarSvg(const QString& ruta, const QSize& tamano, const Pintura& pintura,
                   const QString& titulo) {
    if (!tamanoValido(tamano)) return tamanoInvalido(tamano);
    QByteArray bytes;
    QBuffer memoria(&bytes);
    memoria.open(QIODevice::WriteOnly);
    QSvgGenerator generador;
    generador.setOutputDevice(&memoria);
    generador.setSize(tamano);
    generador.setViewBox(QRect(QPoint(0, 0), tamano));
    generador.setTitle(titulo);
    generador.setDescription(QStringLiteral("BRUMIAX plot"));
    {
        QPainter pintor(&generador);
        pintura(pintor, QSizeF(tamano));
    }
    return guardar(ruta, bytes);
}

QString guardarCsv(const QString& ruta, const QString& csv) { return guardar(ruta, csv.toUtf8()); }

Formato formatoDeRuta(const QString& ruta) {
    const QString extension = QFileInfo(ruta).suffix().toLower();
    if (extension == QLatin1String("png")) return Formato::Png;
    if (extension == QLatin1String("svg")) return Formato::Svg;
    if (extension == QLatin1String("csv")) return Formato::Csv;
    return Formato::Desconocido;
}

}  // namespace exportar
