/*
 * Draws the picture of a parametric shape by creating a real example set from its descriptor and
 * asking it for its degree at each pixel column. The helpers convert between columns, abscissae
 * and rows, and the set's own key points become the dotted marks.
 */
#include "canvas/geometria_forma_parametrica.h"

#include "membership/conjuntos_parametricos.h"
#include "membership/descriptor_forma.h"

#include <cmath>

namespace geometria_forma {

namespace {

// The picture's axis runs over [0, 10] from column 185 to column 325.
constexpr int kColumnaInicio = 185;
// 140 columns for 10 units, so one unit is 14 pixels wide.
constexpr int kColumnaFin = 325;
constexpr double kAncho = 10.0;

// The shape's example on [0, 10], from its descriptor.
brumiax::EjemploDibujo ejemplo(int tipo) {
    const brumiax::DescriptorForma* forma = brumiax::descriptorForma(tipo);
    return forma ? forma->dibujo : brumiax::EjemploDibujo{};
}

// Column 255 is 70 columns in, which gives 5.0; columnaDe goes back, rounding to the nearest
// column.
double abscisaDe(int columna) {
    return (columna - kColumnaInicio) * kAncho / (kColumnaFin - kColumnaInicio);
}

int columnaDe(double x) {
    return kColumnaInicio + int(std::lround(x * (kColumnaFin - kColumnaInicio) / kAncho));
}

// Rows grow downwards, so the factor is -70: degree 0.5 lands on row 118.
int filaDe(double grado) { return kNivelCero + int(std::lround(grado * (kNivelUno - kNivelCero))); }

}  // namespace

Dibujo dibujoParametrico(int tipo) {
    Dibujo d;
    const brumiax::EjemploDibujo e = ejemplo(tipo);
    const auto conjunto = brumiax::crearConjuntoParametrico(tipo, "", e.parametros);
    // Returns before any field is set, so the label keeps its default width.
    if (!conjunto) return d;
    QVector<QPoint> linea;
    // Both end columns are included, giving 141 points.
    for (int c = kColumnaInicio; c <= kColumnaFin; ++c)
        linea.append(QPoint(c, filaDe(conjunto->pertenencia(float(abscisaDe(c))))));
    d.lineas = {linea};
    for (float x : conjunto->listaPuntosClaves()) {
        const int c = columnaDe(x);
        // Key points on or beyond either end of the axis get no mark: 0 falls on column 185 and is
        // left out.
        if (c > kColumnaInicio && c < kColumnaFin) d.punteadas.append(c);
    }
    d.etiqueta = QString::fromLatin1(e.etiqueta);
    d.etiquetaDerecha = 330;
    return d;
}

}  // namespace geometria_forma
