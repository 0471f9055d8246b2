#pragma once
// The layout arithmetic of the analysis plots, kept apart so it is tested without painting.

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QVector>
#include <functional>
#include <optional>

// Where the analysis plots put their panels, labels and curves, as plain
// data and functions: the canvases only paint what these compute, so the
// pixel arithmetic is tested without painting.
namespace geometria_analisis {

// A rectangle as (left, top, right, bottom) in canvas pixels; the right and
// bottom coordinates are where the frame lines run.
struct Rectangulo {
    int izquierda;
    int arriba;
    int derecha;
    int abajo;
};

// ---- transfer function -----------------------------------------------------------------
constexpr Rectangulo kPanelTransferencia{10, 30, 350, 170};
constexpr Rectangulo kTituloTransferencia{13, 33, 350, 50};
constexpr Rectangulo kAreaTransferencia{20, 50, 310, 140};
constexpr Rectangulo kRotuloMaximoSalida{315, 50, 345, 70};
constexpr Rectangulo kRotuloMinimoSalida{315, 120, 345, 140};
constexpr Rectangulo kRotuloRangoEntrada{20, 141, 320, 156};

// ---- step-by-step panels -----------------------------------------------------------------
struct PanelPaso {
    Rectangulo exterior;
    Rectangulo area;
    int anchoRango;  // width of the range labels under the area
};
constexpr PanelPaso kPanelDifusor{{190, 50, 480, 130}, {195, 55, 440, 110}, 250};
constexpr PanelPaso kPanelRegla{{10, 260, 190, 360}, {15, 265, 150, 340}, 150};
constexpr PanelPaso kPanelUnion{{200, 260, 380, 360}, {205, 265, 340, 340}, 150};

// The "1.0" and "0.0" labels right of a plot area, and the range labels under it.
Rectangulo rotuloUno(const Rectangulo& area);
Rectangulo rotuloCero(const Rectangulo& area);
Rectangulo rotuloRango(const Rectangulo& area, int ancho);

// ---- mapping -----------------------------------------------------------------------------
// A range the plots can divide by: finite and of non-zero width.
bool rangoUtilizable(float minimo, float maximo);

// desde + trunc((v - a) * (hasta - desde) / (b - a)), truncating toward zero.
// A range of zero width maps everything to `desde`; results are kept within
// +-kLimitePixel so far-off values stay drawable without overflowing.
constexpr int kLimitePixel = 30000;
int pixel(float v, float a, float b, int desde, int hasta);
// The same position before truncation, for drawing larger than the layout.
double pixelExacto(float v, float a, float b, int desde, int hasta);
inline int pixelX(float v, float a, float b, const Rectangulo& area) {
    return pixel(v, a, b, area.izquierda, area.derecha);
}
inline int pixelY(float v, float c, float d, const Rectangulo& area) {
    return pixel(v, c, d, area.abajo, area.arriba);
}

// Segments of a curve whose ends fall on the pixel columns xDesde and xHasta.
inline int numeroSegmentos(int xDesde, int xHasta) { return xHasta - xDesde + 2; }

// ---- curves ---------------------------------------------------------------------------------
// The colour of curve number `iterador` of the transfer function (1 to 8; 0
// is light yellow too).
QColor colorCurva(int iterador);
// The next curve number: 1 to 8, then 1 again.
inline int siguienteIterador(int iterador) { return iterador >= 8 ? 1 : iterador + 1; }

// A membership curve over [p, q] in an area whose abscissa spans [a, b] and
// whose ordinate spans [0, 1]: it starts at (p, f(p)) and joins the points
// p + i * (q - p) / n for i = 1 .. n, n = numeroSegmentos(x(p), x(q)).
QVector<QPoint> curvaPertenencia(const std::function<float(float)>& f, float p, float q, float a,
                                 float b, const Rectangulo& area);

// The grid an analysis leaves on the output it plots over [minimo, maximo]:
// n intervals of (maximo - minimo) / n.
struct Malla {
    int numeroIntervalos;
    float intervalo;
};
Malla mallaDeCurva(float minimo, float maximo, const Rectangulo& area);

// ---- scaling -----------------------------------------------------------------------------
// A panel laid out in the coordinates above, shown on a canvas of any size:
// the panel keeps its proportions, grows by the factor `s` that fits the
// canvas less a margin on every side (never below 1, so a small canvas clips
// rather than squeezes) and is centred on the canvas. On a canvas of the
// default size (the exterior plus the margins) it is a plain shift, so every
// coordinate lands on the very pixel it always did.
struct EscalaPanel {
    Rectangulo exterior;
    double s;   // horizontal factor
    double sy;  // vertical factor: s itself, but for a panel that fills its canvas
    double x0;  // canvas position of the exterior's top-left corner
    double y0;
};
QSize tamanoPorDefecto(const Rectangulo& exterior, int margen);
EscalaPanel escalaPanel(const Rectangulo& exterior, int margen, QSize lienzo);
// A panel that fills its canvas less the margins, as a chart fills its
// window: each direction grows by what fits it (never below 1), so a taller
// canvas gives a taller plot. Text and marks grow by the smaller factor, up
// to kEscalaTextoMaxima (escalaTexto): they never stretch, and a plot that
// fills a large window gains room for numbers rather than huge ones. On the
// default canvas, a plain shift.
EscalaPanel escalaPanelLlena(const Rectangulo& exterior, int margen, QSize lienzo);
constexpr double kEscalaTextoMaxima = 1.6;
inline double escalaTexto(const EscalaPanel& e) {
    const double menor = e.s < e.sy ? e.s : e.sy;
    return menor < kEscalaTextoMaxima ? menor : kEscalaTextoMaxima;
}
inline bool ampliado(const EscalaPanel& e) { return e.s > 1.0 || e.sy > 1.0; }
// Where a plot of default size `porDefecto` goes in a place of size `lugar`:
// grown by the largest factor that fits and does not exceed `limite`, never
// shrunk, and put where `alineacion` says in whole pixels, as a layout puts a
// widget. A dialog passes as `limite` how much larger than its default size it
// is (factorDialogo), so its plots stay exactly as laid out until the dialog
// itself is enlarged, however much room the layout gives them.
QRect colocacion(QSize lugar, QSize porDefecto, Qt::Alignment alineacion, double limite);
// The same for a plot that may change its proportions: each direction grows
// by as many pixels as the dialog grew in it (`crecimiento`), up to the whole
// place, never shrunk. The plot takes the room the dialog gains, and at the
// default size it is exactly as laid out.
QRect colocacionLlena(QSize lugar, QSize porDefecto, Qt::Alignment alineacion, QSize crecimiento);
// How much larger than `porDefecto` a dialog of size `actual` is, in the
// direction it grew most; 1 at the default size or smaller. A plot's own
// place then decides how far it grows, so an enlarged dialog's room goes to
// its plots rather than to gaps around them.
double factorDialogo(QSize actual, QSize porDefecto);
QPointF aLienzo(const EscalaPanel& e, QPointF dibujo);
QPointF aDibujo(const EscalaPanel& e, QPointF lienzo);
QRectF rectanguloEnLienzo(const EscalaPanel& e, const Rectangulo& r);

// Where a label of a plot area goes on the canvas. At the default size it
// keeps the layout's rectangle. Enlarged:
// - a label that names a horizontal line (`lineaY`, in layout coordinates:
//   the top or bottom of the area) is one text line high and centred on that
//   line, kept inside the panel's frame, so that "1.0" reads as the height of
//   the top line and not of a point below it;
// - a label that names a vertical line (`lineaX`: an end of the range) has its
//   aligned edge (Qt::AlignLeft or Qt::AlignRight in `alineacion`) on that
//   line, so the last value ends where the axis does and leaves the corner to
//   the labels beside it;
// other labels keep their scaled rectangle.
QRectF rotuloEnLienzo(const EscalaPanel& e, const Rectangulo& rotulo, std::optional<int> lineaY,
                      std::optional<int> lineaX = std::nullopt, int alineacion = 0);
// The height of one line of the panels' text at scale `s`.
inline double altoLinea(double s) { return 14.0 * s; }

// The value at a pixel position between `desde` (value a) and `hasta`
// (value b), not rounded: what the mouse points at.
double valorEnPixel(double p, float a, float b, int desde, int hasta);

// Fixed colours of the panels.
QColor amarilloClaro();
QColor verdeClaro();
QColor rojoClaro();

}  // namespace geometria_analisis
