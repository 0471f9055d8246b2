#include "generation/dialog_nombre_clase.h"

#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogNombreClase::DialogNombreClase(ServicioDialogos& servicio, const QString& propuesto,
                                     QWidget* padre)
    : QDialog(padre), Servicio(servicio), Nombre(propuesto) {
    setWindowTitle(QStringLiteral("Name of the generated class"));
    TStaticNombre = new QLabel(QStringLiteral("Name"));
    TEditNombre = new QLineEdit(propuesto);
    TEditNombre->setMinimumWidth(240);
    QHBoxLayout* botones = botonesOkCancelarAyuda(*this, Servicio, temas_ayuda::TablaYNombreClase,
                                                  TButtonOk, TButtonCancel, TButtonHelp);

    auto* fila = new QHBoxLayout;
    fila->addWidget(TStaticNombre);
    fila->addWidget(TEditNombre, 1);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(fila);
    disposicion->addLayout(botones);

    connect(TButtonOk, &QPushButton::clicked, this, &DialogNombreClase::accept);
}

void DialogNombreClase::accept() {
    Nombre = primerosCaracteres(TEditNombre->text(), LongitudMaxima);
    QDialog::accept();
}
