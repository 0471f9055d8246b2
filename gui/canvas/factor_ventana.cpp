#include "canvas/factor_ventana.h"

#include "canvas/geometria_analisis.h"

#include <QWidget>

double factorVentana(const QWidget& lienzo)
{
    const QWidget* ventana = lienzo.window();
    return geometria_analisis::factorDialogo(ventana->size(), ventana->sizeHint());
}
