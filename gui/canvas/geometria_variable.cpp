/*
 * Maps a variable's range and membership degrees to the pixels of the editor's plot and back, and
 * handles the dragging of key points. An Escala carries the plot area and range through the
 * mapping functions. For a drag, asas() builds the handles, asaEn() picks the one clicked,
 * limitarArrastre() holds its column within bounds and abscisaSoltada() turns the final column
 * into a value. For a curve, tramoDibujo() gives the interval that curva() or curvaFina() can
 * sample.
 */
#include "canvas/geometria_variable.h"

#include "membership/conjunto_difuso.h"

#include <algorithm>
#include <vector>
#include <cmath>

namespace geometria_variable {

namespace {

// Sets far outside the range would overflow an int; no screen is this wide.
constexpr double kLimitePixel = 1.0e6;

int truncar(double valor) {
    // NaN would pass through the clamp, and casting it to int is undefined; 0 leaves the point on
    // the edge the offset is counted from.
    if (std::isnan(valor)) return 0;
    return static_cast<int>(std::clamp(valor, -kLimitePixel, kLimitePixel));
}

// Columns a single polyline may step through; bounds the work of drawing a
// set whose support reaches far beyond the variable's range.
constexpr int kMaximoPasosCurva = 100000;

}  // namespace

Escala escalaVariable(float m, float M) {
    return {kIzquierdaVariable, kArribaVariable, kDerechaVariable, kAbajoVariable, m, M};
}

// Shares the top and bottom rows with the variable's plot, so a degree falls on the same row in
// both.
Escala escalaDifusor(float m, float M) {
    return {kIzquierdaDifusor, kArribaVariable, kDerechaDifusor, kAbajoVariable, m, M};
}

int columna(const Escala& e, float x) {
    const double ancho = static_cast<double>(e.M) - e.m;
    if (ancho == 0.0) return e.L;
    // With columns 40 to 390 over [0, 10], x = 2.5 is 87.5 columns in, cut to 87, so the result is
    // 127.
    return e.L + truncar((static_cast<double>(x) - e.m) * (e.R - e.L) / ancho);
}

// T is above B, so the offset is negative and truncation pulls it towards the bottom line: degree
// 0.33 gives -23.1, then row 217.
int fila(const Escala& e, float mu) { return e.B + truncar(static_cast<double>(mu) * (e.T - e.B)); }

double abscisa(const Escala& e, int p) { return abscisaEn(e, p); }

double abscisaEn(const Escala& e, double p) {
    if (e.R == e.L) return e.m;
    return e.m + (p - e.L) * (static_cast<double>(e.M) - e.m) / (e.R - e.L);
}

double columnaTercio(int k) {
    // k = 1 gives about 156.67 and k = 2 about 273.33; dividing by 3.0 keeps the fraction.
    return kIzquierdaVariable + k * (kDerechaVariable - kIzquierdaVariable) / 3.0;
}

QVector<Rotulo> rotulosVariable(bool ampliado) {
    // QRect(QPoint, QPoint) includes both corners, as the layout's boxes do.
    const auto caja = [](int izquierda, int arriba, int derecha, int abajo) {
        return QRectF(QRect(QPoint(izquierda, arriba), QPoint(derecha, abajo)));
    };
    QVector<Rotulo> r(kNumeroRotulos);
    // Both ends of the range share one box and differ only in alignment, enlarged or not.
    r[kRotuloMinimo] = {caja(40, 241, 390, 256), Qt::AlignLeft};
    r[kRotuloMaximo] = {caja(40, 241, 390, 256), Qt::AlignRight};
    if (!ampliado) {
        r[kRotuloUno] = {caja(20, 170, 40, 185), Qt::AlignCenter};
        r[kRotuloCero] = {caja(20, 225, 40, 240), Qt::AlignCenter};
        r[kRotuloTercio] = {caja(156, 241, 390, 256), Qt::AlignLeft};
        r[kRotuloDosTercios] = {caja(272, 241, 390, 256), Qt::AlignLeft};
        return r;
    }
    constexpr double alto = 15;
    // Centred on the top line at 170, so it runs from 162.5 to 177.5, and its right edge at 36
    // stays 4 pixels clear of the axis.
    r[kRotuloUno] = {QRectF(20, kArribaVariable - alto / 2, 16, alto),
                     Qt::AlignRight | Qt::AlignVCenter};
    r[kRotuloCero] = {QRectF(20, kAbajoVariable - alto / 2, 16, alto),
                      Qt::AlignRight | Qt::AlignVCenter};
    constexpr double ancho = 100;
    r[kRotuloTercio] = {QRectF(columnaTercio(1) - ancho / 2, 241, ancho, alto), Qt::AlignHCenter};
    r[kRotuloDosTercios] = {QRectF(columnaTercio(2) - ancho / 2, 241, ancho, alto),
                            Qt::AlignHCenter};
    return r;
}

QVector<QPoint> curva(const Escala& e, const std::function<float(float)>& pertenencia, float a,
                      float d) {
    // From column 127 to 215 there are 90 segments and 91 points. The lower bound of 1 keeps the
    // division by n valid when the ends are reversed.
    const int n = std::clamp(columna(e, d) - columna(e, a) + 2, 1, kMaximoPasosCurva);
    const double h = (static_cast<double>(d) - a) / n;
    QVector<QPoint> puntos;
    puntos.reserve(n + 1);
    puntos.append(QPoint(columna(e, a), fila(e, pertenencia(a))));
    for (int j = 1; j <= n; ++j) {
        // The last point uses d itself, since a + n * h may miss it by a rounding error and fall
        // just outside the support.
        const float x = j == n ? d : static_cast<float>(a + j * h);
        puntos.append(QPoint(columna(e, x), fila(e, pertenencia(x))));
    }
    return puntos;
}

QVector<QPointF> curvaFina(const Escala& e, const std::function<float(float)>& pertenencia, float a,
                           float d, double muestrasPorColumna) {
    const double ancho = static_cast<double>(e.M) - e.m;
    // Same mapping as columna() but without truncation, so the fraction of a pixel survives
    // enlargement.
    const auto x = [&](float v) {
        return ancho == 0.0 ? double(e.L)
                            : e.L + (static_cast<double>(v) - e.m) * (e.R - e.L) / ancho;
    };
    const auto y = [&](float mu) { return e.B + static_cast<double>(mu) * (e.T - e.B); };
    const double columnas = std::abs(x(d) - x(a));
    // A density below 1 counts as 1. A curve 87.5 columns wide at density 2 gets 176 segments.
    const int n = std::clamp(int(std::ceil(columnas * std::max(1.0, muestrasPorColumna))) + 1, 1,
                             kMaximoPasosCurva);
    const double h = (static_cast<double>(d) - a) / n;
    QVector<QPointF> puntos;
    puntos.reserve(n + 1);
    for (int j = 0; j <= n; ++j) {
        const float v = j == 0 ? a : j == n ? d : static_cast<float>(a + j * h);
        const double px = std::clamp(x(v), -kLimitePixel, kLimitePixel);
        puntos.append(QPointF(px, y(pertenencia(v))));
    }
    return puntos;
}

Tramo tramoDibujo(const brumiax::ConjuntoDifuso& conjunto, float m, float M) {
    float a = conjunto.minimo(), d = conjunto.maximo();
    // The end is compared with d so that a support lying wholly below m does not come out
    // reversed. The next line does the same for the other end, using the value of a just settled.
    if (std::isinf(a)) a = std::min(m, d);
    if (std::isinf(d)) d = std::max(M, a);
    // The tails of the shapes defined by parameters run far beyond the range
    // at degrees the plot cannot show; they are cut at its edges.
    if (brumiax::esConjuntoParametrico(conjunto.identificador()) &&
        std::max(a, m) < std::min(d, M)) {
        // Reached only when support and range overlap: [-5, 15] over [0, 10] becomes [0, 10],
        // while [12, 20] stays whole, as cutting it would reverse its ends.
        a = std::max(a, m);
        d = std::min(d, M);
    }
    return {a, d};
}

Asas asas(const brumiax::ConjuntoDifuso& conjunto, const Escala& e) {
    Asas r;
    const std::vector<float> claves = conjunto.listaPuntosClaves();
    r.numero = int(claves.size());
    r.arrastre = QVector<float>(claves.begin(), claves.end());
    r.arrastre.resize(std::max(r.numero, kMaximoArrastre));
    // Two entries more than the key points, for the corners; with 10 key points this makes 12.
    r.puntos.resize(std::max(r.numero + 2, kMaximoArrastre));
    r.ordenados = !brumiax::esConjuntoParametrico(conjunto.identificador()) ||
                  conjunto.identificador() == brumiax::kConjuntoListaPuntos;
    // The corners act as the outer neighbours of the first and last handles in limitarArrastre(),
    // and as the plot's edges in abscisaSoltada().
    r.puntos[0] = QPoint(e.L, e.T);
    r.puntos[r.numero + 1] = QPoint(e.R, e.B);
    for (int j = 1; j <= r.numero; ++j) {
        const float x = r.arrastre[j - 1];
        r.puntos[j] = QPoint(columna(e, x), fila(e, conjunto.pertenencia(x)));
    }
    return r;
}

int asaEn(const Asas& asas, QPoint clic) {
    int elegida = 0;
    for (int j = 1; j <= asas.numero; ++j) {
        const QPoint p = asas.puntos[j];
        // The target is a square of 5 by 5 pixels, not a circle. The loop goes on after a hit, so
        // a later handle replaces an earlier one.
        if (std::abs(clic.x() - p.x()) <= kRadioAsa && std::abs(clic.y() - p.y()) <= kRadioAsa)
            elegida = j;
    }
    return elegida;
}

int limitarArrastre(const Asas& asas, int k, int x) {
    // Number 0, which asaEn() returns when nothing is hit, leaves x unchanged.
    if (k < 1 || k > asas.numero) return x;
    // With key points at columns 100, 150 and 200 in a plot from 40 to 390, handle 2 may move from
    // 100 to 200 when ordered, and from 40 to 390 when free.
    const int izquierda = asas.ordenados ? k - 1 : 0;
    const int derecha = asas.ordenados ? k + 1 : asas.numero + 1;
    if (x < asas.puntos[izquierda].x()) x = asas.puntos[izquierda].x();
    if (x > asas.puntos[derecha].x()) x = asas.puntos[derecha].x();
    return x;
}

double abscisaSoltada(const Asas& asas, const Escala& e, int x) {
    // The edges come from the stored corners, while the range comes from `e`, so `e` should be the
    // scale the handles were built with. Column 215 between 40 and 390 over [0, 10] gives 5.
    const int izquierda = asas.puntos[0].x();
    const int derecha = asas.puntos[asas.numero + 1].x();
    if (derecha == izquierda) return e.m;
    return e.m + static_cast<double>(x - izquierda) * (static_cast<double>(e.M) - e.m) /
                     (derecha - izquierda);
}

}  // namespace geometria_variable
