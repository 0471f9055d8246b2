/*
 * Compares the top-level window around a plot with its size hint, giving the growth as a factor or
 * in pixels.
 */
#include "canvas/factor_ventana.h"

#include "canvas/geometria_analisis.h"

#include <QWidget>
#include <algorithm>

double factorVentana(const QWidget& lienzo) {
    const QWidget* ventana = lienzo.window();
    return geometria_analisis::factorDialogo(ventana->size(), ventana->sizeHint());
}

QSize crecimientoVentana(const QWidget& lienzo) {
    const QWidget* ventana = lienzo.window();
    const QSize mas = ventana->size() - ventana->sizeHint();
    // Each side is clamped separately: 40 wider but 10 shorter gives (40, 0).
    return QSize(std::max(0, mas.width()), std::max(0, mas.height()));
}
