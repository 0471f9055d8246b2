/*
 * Paints a surface sampled on a grid as a colour map and exports the same grid as CSV. For the
 * picture each image pixel is mapped back to input coordinates, interpolated and coloured;
 * contours, axes and colour bar follow in that order, since later layers cover earlier ones.
 * Contours are found in input coordinates and turned into pixels with the same ranges as the image
 * and the axes, so the layers line up. The CSV reads the grid points directly, with no
 * interpolation.
 */
#include "plots/grafico_mapa.h"

#include "plots/ejes.h"

#include <QImage>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

namespace grafico_mapa {

namespace {

// Where the level crosses the edge from p (value a) to q (value b).
QPointF cruce(const QPointF& p, const QPointF& q, double a, double b, double nivel) {
    // Equal ends would divide by zero, so the middle of the edge is taken. With a = 2, b = 6 and
    // level 3, t is 0.25, a quarter of the way from p to q.
    const double t = a == b ? 0.5 : (nivel - a) / (b - a);
    return p + (q - p) * t;
}

// A range of no width gives 0 instead of a division by zero. The result may leave [0, 1]; celda
// clamps it itself and colorMapa clamps it for the colours.
double fraccion(double v, double a, double b) { return b == a ? 0.0 : (v - a) / (b - a); }

// Index of the grid interval holding v and the position inside it.
void celda(const std::vector<float>& eje, double v, std::size_t& i, double& t) {
    // An axis with a single point has no interval; index 0 and position 0 make interpolar use that
    // point alone.
    if (eje.size() < 2) {
        i = 0;
        t = 0;
        return;
    }
    // The axis may run upwards or downwards, and the binary search needs the comparison that
    // matches its order.
    const bool creciente = eje.back() >= eje.front();
    auto it = creciente ? std::upper_bound(eje.begin(), eje.end(), float(v))
                        : std::upper_bound(eje.begin(), eje.end(), float(v), std::greater<float>());
    // The search finds the first point beyond v, so the interval starts one before it. The lower
    // limit of 1 keeps k - 1 from wrapping round, the upper one keeps i + 1 on the axis. On 0, 10,
    // 20 the value 12 gives k = 2, i = 1 and t = 0.2; 25 gives k = 3 but still i = 1.
    std::size_t k = std::size_t(std::max<std::ptrdiff_t>(it - eje.begin(), 1));
    i = std::min(k - 1, eje.size() - 2);
    // Beyond the ends of the axis the edge value is held, not extrapolated.
    t = std::clamp(fraccion(v, eje[i], eje[i + 1]), 0.0, 1.0);
}

}  // namespace

QVector<QLineF> isolineas(const datos_grafico::Superficie& s, double nivel) {
    QVector<QLineF> segmentos;
    const std::size_t nx = s.x.size(), ny = s.y.size();
    // Two points per axis are needed to make a cell, and z must have a value for every grid point
    // before corners are read.
    if (nx < 2 || ny < 2 || s.z.size() < nx * ny) return segmentos;
    for (std::size_t j = 0; j + 1 < ny; ++j) {
        for (std::size_t i = 0; i + 1 < nx; ++i) {
            // Corners counter-clockwise from the lower left.
            const QPointF p[4] = {{s.x[i], s.y[j]},
                                  {s.x[i + 1], s.y[j]},
                                  {s.x[i + 1], s.y[j + 1]},
                                  {s.x[i], s.y[j + 1]}};
            const double v[4] = {s.valor(i, j), s.valor(i + 1, j), s.valor(i + 1, j + 1),
                                 s.valor(i, j + 1)};
            QVector<QPointF> cortes;
            for (int e = 0; e < 4; ++e) {
                const int f = (e + 1) % 4;
                // A corner equal to the level counts as above it on both of its edges. Going once
                // round the cell, changes of side come in pairs, so there are 0, 2 or 4 cuts.
                if ((v[e] < nivel) != (v[f] < nivel))
                    cortes.append(cruce(p[e], p[f], v[e], v[f], nivel));
            }
            if (cortes.size() == 2) {
                segmentos.append(QLineF(cortes[0], cortes[1]));
            } else if (cortes.size() == 4) {
                // A saddle: the cell's mean decides which corners join.
                const double media = (v[0] + v[1] + v[2] + v[3]) / 4;
                // With four cuts, cut e lies between corners e and e + 1. When the mean is on the
                // side of corner 0, corners 0 and 2 join and the segments cut off 1 and 3;
                // otherwise they cut off 0 and 2. Corners 1, 5, 1, 5 at level 2 have mean 3, so
                // the two low corners are cut off.
                if ((media < nivel) == (v[0] < nivel)) {
                    segmentos.append(QLineF(cortes[0], cortes[1]));
                    segmentos.append(QLineF(cortes[2], cortes[3]));
                } else {
                    segmentos.append(QLineF(cortes[0], cortes[3]));
                    segmentos.append(QLineF(cortes[1], cortes[2]));
                }
            }
        }
    }
    return segmentos;
}

QVector<double> nivelesContorno(const datos_grafico::Superficie& s, int maximo) {
    QVector<double> niveles;
    // A millionth of the step is the tolerance that drops levels lying on the extremes despite
    // rounding. With marks every 2 from 0 to 10, only 2, 4, 6 and 8 remain.
    const double paso = ejes::pasoRedondo(double(s.maximoZ) - s.minimoZ, maximo);
    for (const ejes::Marca& m : ejes::marcas(s.minimoZ, s.maximoZ, maximo))
        if (m.valor > s.minimoZ + paso * 1e-6 && m.valor < s.maximoZ - paso * 1e-6)
            niveles.append(m.valor);
    return niveles;
}

double interpolar(const datos_grafico::Superficie& s, double x, double y) {
    if (s.x.empty() || s.y.empty() || s.z.size() < s.x.size() * s.y.size()) return 0.0;
    std::size_t i, j;
    double tx, ty;
    celda(s.x, x, i, tx);
    celda(s.y, y, j, ty);
    const std::size_t i1 = std::min(i + 1, s.x.size() - 1), j1 = std::min(j + 1, s.y.size() - 1);
    // Bilinear: first along x on the two rows, then along y between them. A NaN corner makes the
    // result NaN even when its weight is 0, so pintarMapa leaves that place in the background
    // colour.
    const double abajo = s.valor(i, j) * (1 - tx) + s.valor(i1, j) * tx;
    const double arriba = s.valor(i, j1) * (1 - tx) + s.valor(i1, j1) * tx;
    return abajo * (1 - ty) + arriba * ty;
}

void pintarMapa(QPainter& pintor, const QSizeF& tamano, const datos_grafico::Superficie& s,
                paleta::Tema tema) {
    const paleta::ColoresTema colores = paleta::coloresDe(tema);
    pintor.fillRect(QRectF(QPointF(0, 0), tamano), colores.fondo);
    const grafico::Marco marco = grafico::marcoMapa(tamano);
    const grafico::Rango rx = rangoX(s), ry = rangoY(s), rz = rangoZ(s);
    const QRectF& area = marco.area;

    // The map as an image of the area's device pixels, so it stays sharp on
    // high-density screens and in exported pictures.
    const double escala =
        std::max(1.0, pintor.device() ? pintor.device()->devicePixelRatioF() : 1.0);
    // Rounded up and at least 1, because an image without width or height has no lines to write.
    // An area 100.2 wide at scale 2 gives 201 pixels.
    const int w = std::max(1, int(std::ceil(area.width() * escala)));
    const int h = std::max(1, int(std::ceil(area.height() * escala)));
    if (!s.z.empty()) {
        QImage imagen(w, h, QImage::Format_RGB32);
        for (int py = 0; py < h; ++py) {
            // The mapping uses the image's own rectangle, so the full range fits whatever the
            // density, and the 0.5 samples each pixel at its centre.
            const double y = grafico::valorY(QRectF(0, 0, w, h), ry, py + 0.5);
            QRgb* linea = reinterpret_cast<QRgb*>(imagen.scanLine(py));
            for (int px = 0; px < w; ++px) {
                const double x = grafico::valorX(QRectF(0, 0, w, h), rx, px + 0.5);
                const double z = interpolar(s, x, y);
                // Where an output is not a number (no rule fires and the
                // output says NaN) the map shows the background, not a colour
                // of the scale.
                linea[px] = std::isfinite(z)
                                ? paleta::colorMapa(fraccion(z, rz.minimo, rz.maximo)).rgb()
                                : colores.fondo.rgb();
            }
        }
        pintor.drawImage(area, imagen);
    }

    pintor.setRenderHint(QPainter::Antialiasing, true);
    // Computed once and used twice: for the contours here and for the lines across the colour bar,
    // so both show the same levels.
    const QVector<double> niveles = nivelesContorno(s, 8);
    pintor.save();
    // The clip lasts only for the contours; the axis numbers and the colour bar lie outside the
    // area and would be lost under it.
    pintor.setClipRect(area);
    pintor.setPen(QPen(colores.contorno, 1.0));
    for (double nivel : niveles)
        for (const QLineF& l : isolineas(s, nivel))
            pintor.drawLine(
                QPointF(grafico::pixelX(area, rx, l.x1()), grafico::pixelY(area, ry, l.y1())),
                QPointF(grafico::pixelX(area, rx, l.x2()), grafico::pixelY(area, ry, l.y2())));
    pintor.restore();

    // Axes drawn over the map without hiding it: no grid inside the area.
    paleta::ColoresTema sinRejilla = colores;
    sinRejilla.rejilla = Qt::transparent;
    grafico::pintarEjes(
        pintor, marco, rx, ry, QString::fromStdString(s.nombreX), QString::fromStdString(s.nombreY),
        QString::fromStdString(s.nombreZ + " over " + s.nombreX + " and " + s.nombreY), sinRejilla);

    // The colour bar with the output's round numbers and the contour levels.
    const QRectF& barra = marco.barra;
    const int pasos = std::max(2, int(barra.height()));
    for (int k = 0; k < pasos; ++k) {
        // Strips go from the top down, so the highest value comes first: with 100 strips t runs
        // from 0.995 to 0.005. The extra half pixel of height hides seams between strips at
        // fractional positions.
        const double t = 1.0 - (k + 0.5) / pasos;
        pintor.fillRect(QRectF(barra.left(), barra.top() + barra.height() * k / pasos,
                               barra.width(), barra.height() / pasos + 0.5),
                        paleta::colorMapa(t));
    }
    pintor.setPen(QPen(colores.ejes, 1));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRect(barra);
    const double alto = QFontMetricsF(pintor.font()).height();
    for (const ejes::Marca& m :
         ejes::marcas(rz.minimo, rz.maximo, grafico::maximoMarcas(barra.height(), 36))) {
        // The bar takes the place of the plot area in the mapping, so its marks follow the
        // output's range.
        const double py = grafico::pixelY(barra, rz, m.valor);
        pintor.drawLine(QPointF(barra.right(), py), QPointF(barra.right() + 4, py));
        pintor.drawText(QRectF(barra.right() + 6, py - alto / 2, 60, alto),
                        Qt::AlignLeft | Qt::AlignVCenter, m.texto);
    }
    pintor.setPen(QPen(colores.contorno, 1));
    for (double nivel : niveles) {
        const double py = grafico::pixelY(barra, rz, nivel);
        pintor.drawLine(QPointF(barra.left(), py), QPointF(barra.right(), py));
    }
}

QString csvSuperficie(const datos_grafico::Superficie& s) {
    QString csv = grafico::campoCsv(QString::fromStdString(s.nombreX)) + QLatin1Char(',') +
                  grafico::campoCsv(QString::fromStdString(s.nombreY)) + QLatin1Char(',') +
                  grafico::campoCsv(QString::fromStdString(s.nombreZ)) + QLatin1Char('\n');
    // x changes fastest, in the order z is stored. Grid points for which z has no value are left
    // out.
    for (std::size_t j = 0; j < s.y.size(); ++j)
        for (std::size_t i = 0; i < s.x.size(); ++i)
            if (j * s.x.size() + i < s.z.size())
                csv += grafico::numeroExacto(s.x[i]) + QLatin1Char(',') +
                       grafico::numeroExacto(s.y[j]) + QLatin1Char(',') +
                       grafico::numeroExacto(s.valor(i, j)) + QLatin1Char('\n');
    return csv;
}

}  // namespace grafico_mapa
