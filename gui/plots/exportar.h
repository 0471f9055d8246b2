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

// A picture's bounds: a side up to kLadoMaximo pixels and at most
// kPixelesMaximos in all, so that one image stays within 64 MB of memory.
constexpr int kLadoMaximo = 16000;
constexpr long long kPixelesMaximos = 4096LL * 4096LL;
bool tamanoValido(const QSize& tamano);

QString guardarPng(const QString& ruta, const QSize& tamano, const Pintura& pintura);
QString guardarSvg(const QString& ruta, const QSize& tamano, const Pintura& pintura,
                   const QString& titulo);
QString guardarCsv(const QString& ruta, const QString& csv);

enum class Formato { Png, Svg, Csv, Desconocido };
// By the file name's extension, case ignored.
Formato formatoDeRuta(const QString& ruta);

}  // namespace exportar
