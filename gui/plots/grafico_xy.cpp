/*
 * Paints curves over common axes, writes them as CSV and builds such a plot from a variable's
 * sets. GraficoXY links the three: graficoVariable fills it, while painting and export only read
 * it. The visible ranges come from the plot and not from its samples, so points beyond them are
 * clipped. A curve's position in the list chooses its colour, both for the line and for the
 * legend.
 */
#include "plots/grafico_xy.h"

#include "membership/conjunto_difuso.h"
#include "membership/variable.h"
#include "plots/datos_grafico.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

void pintarGraficoXY(QPainter& pintor, const QSizeF& tamano, const GraficoXY& g,
                     paleta::Tema tema) {
    const paleta::ColoresTema colores = paleta::coloresDe(tema);
    pintor.fillRect(QRectF(QPointF(0, 0), tamano), colores.fondo);
    const grafico::Marco marco = grafico::marcoCurvas(tamano);
    pintor.setRenderHint(QPainter::Antialiasing, true);
    grafico::pintarEjes(pintor, marco, g.x, g.y, g.nombreX, g.nombreY, g.titulo, colores);

    pintor.save();
    // One pixel of slack keeps lines that run along the border, such as a membership of 0 or 1,
    // from losing half their width.
    pintor.setClipRect(marco.area.adjusted(-1, -1, 1, 1));
    for (int s = 0; s < g.series.size(); ++s) {
        const SerieXY& serie = g.series[s];
        QPainterPath camino;
        // A value that is not a number (an output where no rule fires, set to
        // NaN) leaves a gap instead of a line across it.
        bool enTramo = false;
        for (std::size_t i = 0; i < serie.x.size() && i < serie.y.size(); ++i) {
            if (!std::isfinite(serie.x[i]) || !std::isfinite(serie.y[i])) {
                enTramo = false;
                continue;
            }
            const QPointF p(grafico::pixelX(marco.area, g.x, serie.x[i]),
                            grafico::pixelY(marco.area, g.y, serie.y[i]));
            // The first point after a gap only moves the pen. The values 1, 2, NaN, 3, 4 give two
            // separate strokes, and a point alone between two gaps draws no line.
            if (enTramo)
                camino.lineTo(p);
            else
                camino.moveTo(p);
            enTramo = true;
        }
        pintor.setPen(QPen(paleta::colorSerie(s, tema), 1.6));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawPath(camino);
    }
    pintor.restore();

    // A legend when there is more than one curve, top right inside the area.
    if (g.series.size() < 2) return;
    const QFontMetricsF medidas(pintor.font());
    double y = marco.area.top() + 4;
    for (int s = 0; s < g.series.size(); ++s) {
        const double ancho = medidas.horizontalAdvance(g.series[s].nombre);
        // The 30 pixels hold the 18 of the sample line, 4 of space and 8 of margin on the right.
        // Each row is placed by the width of its own name, so the names end at the same edge.
        const double x = marco.area.right() - ancho - 30;
        pintor.setPen(QPen(paleta::colorSerie(s, tema), 2));
        pintor.drawLine(QPointF(x, y + medidas.height() / 2),
                        QPointF(x + 18, y + medidas.height() / 2));
        pintor.setPen(colores.texto);
        pintor.drawText(QRectF(x + 22, y, ancho + 4, medidas.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, g.series[s].nombre);
        y += medidas.height();
    }
}

QString csvGraficoXY(const GraficoXY& g) {
    bool compartida = !g.series.isEmpty();
    // Equal lengths are part of the test because the wide table reads every y at the index of the
    // first curve's x. A NaN in x is not equal to itself, so it leads to the long form.
    for (const SerieXY& s : g.series)
        compartida = compartida && s.x == g.series.front().x && s.y.size() == s.x.size();
    QString csv;
    if (compartida) {
        csv += grafico::campoCsv(g.nombreX);
        for (const SerieXY& s : g.series) csv += QLatin1Char(',') + grafico::campoCsv(s.nombre);
        csv += QLatin1Char('\n');
        const std::vector<float>& x = g.series.front().x;
        for (std::size_t i = 0; i < x.size(); ++i) {
            csv += grafico::numeroExacto(x[i]);
            for (const SerieXY& s : g.series)
                csv += QLatin1Char(',') + grafico::numeroExacto(s.y[i]);
            csv += QLatin1Char('\n');
        }
        return csv;
    }
    // Here each row names its curve, so the curves may differ in abscissa and length; points
    // without a partner in x or y are left out.
    csv += QStringLiteral("curve,") + grafico::campoCsv(g.nombreX) + QLatin1Char(',') +
           grafico::campoCsv(g.nombreY) + QLatin1Char('\n');
    for (const SerieXY& s : g.series)
        for (std::size_t i = 0; i < s.x.size() && i < s.y.size(); ++i)
            csv += grafico::campoCsv(s.nombre) + QLatin1Char(',') + grafico::numeroExacto(s.x[i]) +
                   QLatin1Char(',') + grafico::numeroExacto(s.y[i]) + QLatin1Char('\n');
    return csv;
}

GraficoXY graficoVariable(const brumiax::Variable& variable, int puntos) {
    GraficoXY g;
    g.nombreX = QString::fromStdString(variable.nombreVariable());
    g.nombreY = QStringLiteral("membership");
    g.titulo = g.nombreX;
    g.x = {variable.rangoMinimo(), variable.rangoMaximo()};
    g.y = {0.0, 1.0};
    // All sets are sampled at the same points, which lets csvGraficoXY write them as columns
    // beside one abscissa.
    const std::vector<float> x =
        datos_grafico::puntosEquiespaciados(variable.rangoMinimo(), variable.rangoMaximo(), puntos);
    for (int i = 0; i < variable.numeroConjuntos(); ++i) {
        const brumiax::ConjuntoDifuso* c = variable.conjunto(i);
        SerieXY s;
        s.nombre = QString::fromStdString(c->nombre());
        s.x = x;
        for (float v : x) s.y.push_back(c->pertenencia(v));
        g.series.append(s);
    }
    return g;
}
