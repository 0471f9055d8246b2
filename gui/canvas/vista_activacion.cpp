#include "canvas/vista_activacion.h"

#include <QAction>

VistaActivacion::VistaActivacion(QWidget* lista, QWidget* padre)
    : QScrollArea(padre)
    , Barras(new ListaActivacion)
{
    setWidget(Barras);
    setWidgetResizable(true);
    setMinimumHeight(4 * ListaActivacion::kAltoFila + 8);
    hide();
    Mostrar = new QAction(QStringLiteral("Show rule activation"), lista);
    Mostrar->setCheckable(true);
    lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    lista->addAction(Mostrar);
    connect(Mostrar, &QAction::toggled, this, &QWidget::setVisible);
}
