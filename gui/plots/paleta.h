#pragma once
// Colours of the plots: the black background of the workbench or a light one
// for reports, curves that stay apart for colour-blind readers (after Okabe
// and Ito) and a perceptually even colour map for surfaces.

#include <QColor>

namespace paleta {

enum class Tema { Oscuro, Claro };

struct ColoresTema {
    QColor fondo;
    QColor marco;
    QColor ejes;
    QColor rejilla;
    QColor texto;
    QColor titulo;
    QColor contorno;
};

ColoresTema coloresDe(Tema tema);
// Curve `i` (from 0, cycling through eight) readable on the theme's background.
QColor colorSerie(int i, Tema tema);
// The colour map at t in [0, 1] (clamped): dark blue through green to yellow.
QColor colorMapa(double t);

// One of the analysis panels' fixed colours as it is painted in the theme:
// on black only the pure blue is lightened, which is hard to see there; on a
// light background every light colour gets a dark counterpart.
QColor colorLegible(const QColor& color, Tema tema);

// "dark" or "light", as the command line and the settings write them.
const char* nombreTema(Tema tema);
bool temaDeNombre(const char* nombre, Tema& tema);

}  // namespace paleta
