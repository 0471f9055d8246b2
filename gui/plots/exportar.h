#pragma once
// Saving a plot: the same drawing into a PNG image or an SVG document, its
// numbers as CSV. Each file is written whole or not at all; the result is an
// empty text on success or a message saying what went wrong.

#include <QSize>
#include <QString>
#include <functional>

class QPainter;

namespace exportar {

using Pintura = std::function<void(QPainter&, const QSizeF&)>;

QString guardarPng(const QString& ruta, const QSize& tamano, const Pintura& pintura);
QString guardarSvg(const QString& ruta, const QSize& tamano, const Pintura& pintura,
                   const QString& titulo);
QString guardarCsv(const QString& ruta, const QString& csv);

enum class Formato { Png, Svg, Csv, Desconocido };
// By the file name's extension, case ignored.
Formato formatoDeRuta(const QString& ruta);

}  // namespace exportar
