/*
 * Holds one plot widget as a direct child and recomputes its geometry whenever this widget is
 * resized, shown or asked to lay out again. All three paths end in colocar(), which passes the
 * current size, the default size and a growth factor taken from the window to geometria_analisis.
 */
#include "canvas/marco_escalado.h"

#include "canvas/factor_ventana.h"
#include "canvas/geometria_analisis.h"

#include <QEvent>

MarcoEscalado::MarcoEscalado(QWidget* lienzo, QSize porDefecto, Qt::Alignment alineacion,
                             Proporciones proporciones, QWidget* padre)
    : QWidget(padre),
      Lienzo(lienzo),
      PorDefecto(porDefecto),
      Alineacion(alineacion),
      Proporciones_(proporciones) {
    lienzo->setParent(this);
    lienzo->setGeometry(QRect(QPoint(0, 0), porDefecto));
    // The place never gets smaller than the default plot size through its layout, so growth is the
    // case left to handle.
    setMinimumSize(porDefecto);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MarcoEscalado::resizeEvent(QResizeEvent*) { colocar(); }

bool MarcoEscalado::event(QEvent* evento) {
    // The window's own size decides too; it settles after this place's.
    if (evento->type() == QEvent::LayoutRequest || evento->type() == QEvent::Show) colocar();
    return QWidget::event(evento);
}

void MarcoEscalado::colocar() {
    // The plot sits in no layout of this widget, so setting its geometry does not resize the
    // widget and call colocar() again.
    Lienzo->setGeometry(
        Proporciones_ == Proporciones::Libres
            ? geometria_analisis::colocacionLlena(size(), PorDefecto, Alineacion,
                                                  crecimientoVentana(*this))
            : geometria_analisis::colocacion(size(), PorDefecto, Alineacion, factorVentana(*this)));
}
