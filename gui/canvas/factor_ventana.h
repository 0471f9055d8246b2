#pragma once

class QWidget;

// How much larger than its default size (its size hint) the window holding
// `lienzo` is: the growth a plot of that window may take.
double factorVentana(const QWidget& lienzo);
