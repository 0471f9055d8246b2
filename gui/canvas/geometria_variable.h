#pragma once
// Geometry of the variable plot and its drag handles, in the editor's drawing
// coordinates. Plain functions, so tests check them without painting.

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <functional>

namespace brumiax {
class ConjuntoDifuso;
}

namespace geometria_variable {

// A plot area (left, top, right, bottom in pixels) over the range [m, M].
struct Escala {
    int L;
    int T;
    int R;
    int B;
    float m;
    float M;
};

constexpr int kIzquierdaVariable = 40;
constexpr int kArribaVariable = 170;
constexpr int kDerechaVariable = 390;
constexpr int kAbajoVariable = 240;
constexpr int kIzquierdaDifusor = 430;
constexpr int kDerechaDifusor = 510;

Escala escalaVariable(float m, float M);
Escala escalaDifusor(float m, float M);

// Pixel column of an abscissa, truncated toward zero. A zero-width range puts
// everything on the left edge.
int columna(const Escala& e, float x);
// Pixel row of a membership degree: 0 on the bottom line, 1 on the top line.
int fila(const Escala& e, float mu);
// The abscissa of a pixel column, not rounded.
double abscisa(const Escala& e, int p);
// The same between columns: what the mouse points at.
double abscisaEn(const Escala& e, double p);

// The plot's labels: "1" and "0" beside the axis, then the range at 0, 1/3,
// 2/3 and all of the way along it. At the default size they keep the
// layout's places; enlarged, "1" and "0" are centred on the levels they name
// and the inner values on ticks at their abscissae.
struct Rotulo {
    QRectF caja;
    int alineacion;  // Qt::Alignment flags
};
enum RotuloVariable {
    kRotuloUno,
    kRotuloCero,
    kRotuloMinimo,
    kRotuloTercio,
    kRotuloDosTercios,
    kRotuloMaximo,
    kNumeroRotulos
};
QVector<Rotulo> rotulosVariable(bool ampliado);
// The exact column of the value k/3 of the way along the range (k = 1, 2).
double columnaTercio(int k);

// The polyline of a membership function over its support [a, d]: one point
// per column crossed plus one, starting at a and ending exactly at d.
QVector<QPoint> curva(const Escala& e, const std::function<float(float)>& pertenencia, float a,
                      float d);

// The same curve for a plot drawn `muestrasPorColumna` times larger: sampled
// that much more finely, with positions not rounded to the layout's pixels,
// so that enlarged it shows the shape and not the layout's steps.
QVector<QPointF> curvaFina(const Escala& e, const std::function<float(float)>& pertenencia, float a,
                           float d, double muestrasPorColumna);

constexpr int kMaximoArrastre = 10;

// The part of a set's support the plot draws: where the support has no end
// (a sigmoid), the variable's range [m, M] stands for it; a shape defined by
// parameters is cut to the range where they meet.
struct Tramo {
    float a;
    float d;
};
Tramo tramoDibujo(const brumiax::ConjuntoDifuso& conjunto, float m, float M);
constexpr int kRadioAsa = 2;

// The handles of the selected set: entry 0 is the plot's top-left corner,
// entries 1 .. numero the key points, entry numero + 1 the bottom-right corner.
// A point list has one handle per point, however many.
struct Asas {
    int numero = 0;
    QVector<float> arrastre = QVector<float>(kMaximoArrastre);
    QVector<QPoint> puntos = QVector<QPoint>(kMaximoArrastre);
    // Whether the key points keep their order, so that a dragged one stays
    // between its neighbours. The key points of most shapes defined by
    // parameters are free (a centre and a width's end) and stay in the plot.
    bool ordenados = true;
};

Asas asas(const brumiax::ConjuntoDifuso& conjunto, const Escala& e);
// The 1-based number of the handle within kRadioAsa pixels of the click, the
// highest one when several contain it; 0 when none does.
int asaEn(const Asas& asas, QPoint clic);
// Keeps a dragged handle's x between its neighbours' columns.
int limitarArrastre(const Asas& asas, int k, int x);
// The abscissa a drag released at column x gives the dragged key point.
double abscisaSoltada(const Asas& asas, const Escala& e, int x);

}  // namespace geometria_variable
