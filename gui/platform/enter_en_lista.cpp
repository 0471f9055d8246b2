#include "platform/enter_en_lista.h"

#include <QAbstractItemView>
#include <QShortcut>

void editarConEnter(QAbstractItemView* lista, std::function<void()> editar) {
    for (const QKeySequence& tecla : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* atajo = new QShortcut(tecla, lista);
        atajo->setContext(Qt::WidgetShortcut);
        QObject::connect(atajo, &QShortcut::activated, lista, [lista, editar] {
            if (lista->currentIndex().isValid()) editar();
        });
    }
}
