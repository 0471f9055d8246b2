#pragma once
// How much a plot's window has grown: the room a plot may take beyond its default size.

#include <QSize>

class QWidget;

// How much larger than its default size (its size hint) the window holding
// `lienzo` is: the growth a plot of that window may take.
double factorVentana(const QWidget& lienzo);
// How many pixels wider and taller than its default size that window is
// (0 where it is not).
QSize crecimientoVentana(const QWidget& lienzo);
