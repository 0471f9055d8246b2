#pragma once
// The rule activation list in a scrolling box, hidden until asked for from
// the context menu of `lista`, so the dialog keeps its layout by default.

#include "canvas/lista_activacion.h"

#include <QScrollArea>

class QAction;
class ServicioDialogos;

class VistaActivacion : public QScrollArea {
    Q_OBJECT
public:
    VistaActivacion(QWidget* lista, QWidget* padre = nullptr);
    ListaActivacion* barras() const { return Barras; }
    // Gives the bars the plots' context menu: PNG, SVG, and the degrees as CSV.
    void exportable(ServicioDialogos& servicio);
    QAction* accionMostrar() const { return Mostrar; }

private:
    ListaActivacion* Barras;
    QAction* Mostrar;
};
