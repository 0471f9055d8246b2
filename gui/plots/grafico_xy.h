#pragma once
// Curves over one abscissa: the sets of a variable, transfer curves. Drawn
// with round axes, in the theme's palette, and written as CSV.

#include "plots/grafico.h"

#include <QString>
#include <QVector>
#include <vector>

class QPainter;

struct SerieXY {
    QString nombre;
    std::vector<float> x;
    std::vector<float> y;
};

struct GraficoXY {
    QString titulo;
    QString nombreX;
    QString nombreY;
    grafico::Rango x{0, 1};
    grafico::Rango y{0, 1};
    QVector<SerieXY> series;
};

void pintarGraficoXY(QPainter& pintor, const QSizeF& tamano, const GraficoXY& g, paleta::Tema tema);

// One column per curve beside a shared abscissa when every curve has the
// same one; otherwise one row per point: curve, x, y.
QString csvGraficoXY(const GraficoXY& g);

// The membership functions of a variable's sets over its range, `puntos`
// samples each.
namespace brumiax {
class Variable;
}
GraficoXY graficoVariable(const brumiax::Variable& variable, int puntos);
