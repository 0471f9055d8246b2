#pragma once
// An output over two inputs seen from above: a colour map over the output's
// range, contour lines at round levels and a colour bar. Pure QPainter, so it
// needs no OpenGL and renders to screen, PNG and SVG alike.

#include "plots/datos_grafico.h"
#include "plots/grafico.h"

#include <QLineF>
#include <QVector>

class QPainter;

namespace grafico_mapa {

// The contour segments of `nivel`, in input coordinates (x, y), by marching
// squares over the grid's cells; a cell whose corners all lie on one side
// gives none.
QVector<QLineF> isolineas(const datos_grafico::Superficie& s, double nivel);
// The round levels the contours follow, strictly inside the output's range.
QVector<double> nivelesContorno(const datos_grafico::Superficie& s, int maximo);
// The output at (x, y) interpolated between the grid's four nearest points.
double interpolar(const datos_grafico::Superficie& s, double x, double y);

void pintarMapa(QPainter& pintor, const QSizeF& tamano, const datos_grafico::Superficie& s,
                paleta::Tema tema);

// One row per grid point: x, y, output, with every float written exactly.
QString csvSuperficie(const datos_grafico::Superficie& s);

inline grafico::Rango rangoX(const datos_grafico::Superficie& s) { return {s.minimoX, s.maximoX}; }
inline grafico::Rango rangoY(const datos_grafico::Superficie& s) { return {s.minimoY, s.maximoY}; }
inline grafico::Rango rangoZ(const datos_grafico::Superficie& s) { return {s.minimoZ, s.maximoZ}; }

}  // namespace grafico_mapa
