#include "generation/dialogo_con_trabajo.h"

#include <QCloseEvent>

void DialogoConTrabajo::reject() {
    if (!trabajando()) QDialog::reject();
}

void DialogoConTrabajo::closeEvent(QCloseEvent* evento) {
    if (trabajando()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}
