#include "canvas/geometria_variable.h"

#include "membership/conjunto_difuso.h"

#include <algorithm>
#include <vector>
#include <cmath>

namespace geometria_variable {

namespace {

// Sets far outside the range would overflow an int; no screen is this wide.
constexpr double kLimitePixel = 1.0e6;

int truncar(double valor)
{
    if (std::isnan(valor))
        return 0;
    return static_cast<int>(std::clamp(valor, -kLimitePixel, kLimitePixel));
}

// Columns a single polyline may step through; bounds the work of drawing a
// set whose support reaches far beyond the variable's range.
constexpr int kMaximoPasosCurva = 100000;

} // namespace

Escala escalaVariable(float m, float M)
{
    return {kIzquierdaVariable, kArribaVariable, kDerechaVariable, kAbajoVariable, m, M};
}

Escala escalaDifusor(float m, float M)
{
    return {kIzquierdaDifusor, kArribaVariable, kDerechaDifusor, kAbajoVariable, m, M};
}

int columna(const Escala& e, float x)
{
    const double ancho = static_cast<double>(e.M) - e.m;
    if (ancho == 0.0)
        return e.L;
    return e.L + truncar((static_cast<double>(x) - e.m) * (e.R - e.L) / ancho);
}

int fila(const Escala& e, float mu)
{
    return e.B + truncar(static_cast<double>(mu) * (e.T - e.B));
}

double abscisa(const Escala& e, int p)
{
    if (e.R == e.L)
        return e.m;
    return e.m + static_cast<double>(p - e.L) * (static_cast<double>(e.M) - e.m) / (e.R - e.L);
}

QVector<QPoint> curva(const Escala& e, const std::function<float(float)>& pertenencia, float a,
                      float d)
{
    const int n = std::clamp(columna(e, d) - columna(e, a) + 2, 1, kMaximoPasosCurva);
    const double h = (static_cast<double>(d) - a) / n;
    QVector<QPoint> puntos;
    puntos.reserve(n + 1);
    puntos.append(QPoint(columna(e, a), fila(e, pertenencia(a))));
    for (int j = 1; j <= n; ++j) {
        const float x = j == n ? d : static_cast<float>(a + j * h);
        puntos.append(QPoint(columna(e, x), fila(e, pertenencia(x))));
    }
    return puntos;
}

Asas asas(const brumiax::ConjuntoDifuso& conjunto, const Escala& e)
{
    Asas r;
    // A point list has more key points than there are handles; it offers its first.
    r.numero = std::clamp(conjunto.numeroPuntosClaves(), 0, brumiax::kMaximoPuntosClaves);
    const std::vector<float> claves = conjunto.listaPuntosClaves();
    std::copy_n(claves.begin(), r.numero, r.arrastre);
    r.puntos[0] = QPoint(e.L, e.T);
    r.puntos[r.numero + 1] = QPoint(e.R, e.B);
    for (int j = 1; j <= r.numero; ++j) {
        const float x = r.arrastre[j - 1];
        r.puntos[j] = QPoint(columna(e, x), fila(e, conjunto.pertenencia(x)));
    }
    return r;
}

int asaEn(const Asas& asas, QPoint clic)
{
    int elegida = 0;
    for (int j = 1; j <= asas.numero; ++j) {
        const QPoint p = asas.puntos[j];
        if (std::abs(clic.x() - p.x()) <= kRadioAsa && std::abs(clic.y() - p.y()) <= kRadioAsa)
            elegida = j;
    }
    return elegida;
}

int limitarArrastre(const Asas& asas, int k, int x)
{
    if (k < 1 || k > asas.numero)
        return x;
    if (x < asas.puntos[k - 1].x())
        x = asas.puntos[k - 1].x();
    if (x > asas.puntos[k + 1].x())
        x = asas.puntos[k + 1].x();
    return x;
}

double abscisaSoltada(const Asas& asas, const Escala& e, int x)
{
    const int izquierda = asas.puntos[0].x();
    const int derecha = asas.puntos[asas.numero + 1].x();
    if (derecha == izquierda)
        return e.m;
    return e.m + static_cast<double>(x - izquierda) * (static_cast<double>(e.M) - e.m) /
                     (derecha - izquierda);
}

} // namespace geometria_variable
