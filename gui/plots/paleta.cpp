/*
 * Picks plot colours by theme, by curve number or by position on a scale, and turns theme names
 * into text and back. The functions depend only on their arguments and on constant tables, so the
 * same request gives the same colour on screen and in exports.
 */
#include "plots/paleta.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace paleta {

ColoresTema coloresDe(Tema tema) {
    // The values follow the order of the fields in ColoresTema, so reordering those means
    // reordering both lists. The last colour, for contours, is translucent and lets the map show
    // through.
    if (tema == Tema::Claro)
        return {Qt::white,
                QColor(90, 90, 90),
                QColor(40, 40, 40),
                QColor(225, 225, 225),
                QColor(20, 20, 20),
                QColor(0, 0, 0),
                QColor(255, 255, 255, 200)};
    return {Qt::black, QColor(255, 0, 0),   Qt::white,           QColor(60, 60, 60),
            Qt::white, QColor(255, 255, 0), QColor(0, 0, 0, 170)};
}

QColor colorSerie(int i, Tema tema) {
    // Okabe-Ito; on black the blue and the vermillion are lightened and the
    // black entry becomes white, so that every curve stands out.
    static const QColor oscuro[8] = {
        QColor(240, 228, 66),  QColor(86, 180, 233), QColor(230, 159, 0),   QColor(0, 190, 140),
        QColor(204, 121, 167), QColor(255, 120, 60), QColor(255, 255, 255), QColor(120, 170, 255)};
    static const QColor claro[8] = {
        QColor(0, 114, 178), QColor(213, 94, 0),   QColor(0, 158, 115), QColor(204, 121, 167),
        QColor(230, 159, 0), QColor(86, 180, 233), QColor(0, 0, 0),     QColor(170, 150, 20)};
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives 7,
    // and 9 gives 1.
    const int k = ((i % 8) + 8) % 8;
    return tema == Tema::Claro ? claro[k] : oscuro[k];
}

QColor colorMapa(double t) {
    // Samples of viridis, joined linearly.
    static const double tabla[][3] = {{68, 1, 84},    {71, 44, 122},  {59, 81, 139},
                                      {44, 113, 142}, {33, 144, 141}, {39, 173, 129},
                                      {92, 200, 99},  {170, 220, 50}, {253, 231, 37}};
    constexpr int n = int(sizeof(tabla) / sizeof(tabla[0]));
    // This must come before the clamp, which lets NaN through to the conversion to int. Infinities
    // also get the lowest colour.
    if (!std::isfinite(t)) t = 0.0;
    // Stretches t over the 8 intervals between the 9 samples: 0.3 becomes 2.4, so row 2 is mixed
    // with 0.4 of row 3, giving (53, 94, 140).
    t = std::clamp(t, 0.0, 1.0) * (n - 1);
    // At t = 1 the limit keeps i + 1 inside the table; f is then 1 and the last row comes out
    // whole.
    const int i = std::min(int(t), n - 2);
    const double f = t - i;
    auto mezcla = [&](int c) {
        return int(std::lround(tabla[i][c] + f * (tabla[i + 1][c] - tabla[i][c])));
    };
    return QColor(mezcla(0), mezcla(1), mezcla(2));
}

QColor colorLegible(const QColor& color, Tema tema) {
    // Opacity is ignored in the comparison; a replacement is opaque, while a colour without one is
    // returned untouched.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    if (tema == Tema::Oscuro) return rgb == 0x0000FF ? QColor(100, 160, 255) : color;
    switch (rgb) {
        case 0xFFFF00: return QColor(0, 114, 178);    // yellow: blue
        case 0x00FF00: return QColor(0, 158, 115);    // green: bluish green
        case 0xFF00FF: return QColor(204, 121, 167);  // magenta: reddish purple
        case 0x00FFFF: return QColor(86, 150, 200);   // cyan: sky blue, darkened
        case 0x0000FF: return QColor(0, 60, 140);     // blue: dark blue
        case 0xFF0000: return QColor(213, 94, 0);     // red: vermillion
        case 0x808080: return QColor(110, 110, 110);  // grey
        case 0xFFFFFF: return QColor(0, 0, 0);        // white: black
        default: return color;
    }
}

const char* nombreTema(Tema tema) { return tema == Tema::Claro ? "light" : "dark"; }

// The match is exact, including case. An unknown name returns false and leaves tema as it was.
bool temaDeNombre(const char* nombre, Tema& tema) {
    if (std::strcmp(nombre, "light") == 0)
        tema = Tema::Claro;
    else if (std::strcmp(nombre, "dark") == 0)
        tema = Tema::Oscuro;
    else
        return false;
    return true;
}

}  // namespace paleta
