/*
 * Wraps the activation bars in a scroll area whose visibility follows a checkable action placed on
 * another widget.
 */
#include "canvas/vista_activacion.h"

#include "canvas/menu_exportar.h"

#include <QAction>

VistaActivacion::VistaActivacion(QWidget* lista, QWidget* padre)
    : QScrollArea(padre), Barras(new ListaActivacion) {
    setWidget(Barras);
    setWidgetResizable(true);
    setMinimumHeight(4 * ListaActivacion::kAltoFila + 8);
    // Hidden here to match the action, which starts unchecked; toggled fires only on a change.
    hide();
    Mostrar = new QAction(QStringLiteral("Show rule activation"), lista);
    Mostrar->setCheckable(true);
    lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    lista->addAction(Mostrar);
    connect(Mostrar, &QAction::toggled, this, &QWidget::setVisible);
}

void VistaActivacion::exportable(ServicioDialogos& servicio) {
    // No pointer is kept: the menu object makes Barras its parent and is deleted with it.
    new MenuExportar(
        Barras, servicio, [this](QPainter& p, const QSizeF& t) { Barras->pintar(p, t); },
        [this] { return Barras->csv(); }, QStringLiteral("rule-activation"));
}
