/*
 * Edits one line of text and gives it back only through OK. The constructor puts the given text in
 * the field, and accept() checks the shortened entry before storing it in Descripcion. Until that
 * succeeds, descripcion() returns the text the dialog was opened with.
 */
#include "app/dialog_descripcion.h"

#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogDescripcion::DialogDescripcion(ServicioDialogos& servicio, const QString& descripcion,
                                     QWidget* padre)
    : QDialog(padre), Servicio(servicio), Descripcion(descripcion) {
    setWindowTitle(QStringLiteral("Description"));

    Campo = new QLineEdit(descripcion);
    QHBoxLayout* botones = botonesOkCancelarAyuda(*this, Servicio, temas_ayuda::Descripcion,
                                                  BotonOk, BotonCancelar, BotonAyuda);

    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Legend:")));
    fila->addWidget(Campo, 1);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(fila);
    disposicion->addLayout(botones);
    Campo->setMinimumWidth(260);

    connect(BotonOk, &QPushButton::clicked, this, &DialogDescripcion::accept);
}

void DialogDescripcion::accept() {
    // The check sees the same shortened text that is stored, so characters past LongitudMaxima
    // cannot cause a refusal. A refusal leaves the dialog open.
    if (!nombreGuardable(Servicio, *this, primerosCaracteres(Campo->text(), LongitudMaxima), Campo))
        return;
    Descripcion = primerosCaracteres(Campo->text(), LongitudMaxima);
    QDialog::accept();
}
