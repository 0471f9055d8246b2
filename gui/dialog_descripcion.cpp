/*
 * Lets the user edit one line of text and keeps the result in Descripcion. The constructor fills
 * the field and wires the buttons; accept() is the only step that copies the field back, so after
 * Cancel the member still holds the text the dialog was opened with.
 */
#include "dialog_descripcion.h"

#include "servicio_dialogos.h"
#include "texto_qt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogDescripcion::DialogDescripcion(ServicioDialogos& servicio, const QString& descripcion,
                                     QWidget* padre)
    : QDialog(padre)
    , Servicio(servicio)
    , Descripcion(descripcion)
{
    setWindowTitle(QStringLiteral("Description"));

    Campo = new QLineEdit(descripcion);
    BotonOk = new QPushButton(QStringLiteral("Ok"));
    BotonCancelar = new QPushButton(QStringLiteral("Cancel"));
    BotonAyuda = new QPushButton(QStringLiteral("Help"));
    BotonOk->setDefault(true);

    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Legend:")));
    fila->addWidget(Campo, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BotonOk);
    botones->addWidget(BotonCancelar);
    botones->addWidget(BotonAyuda);
    // Built on the dialog itself, this layout makes the dialog the parent of the widgets created
    // above without one, so they are deleted with it.
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(fila);
    disposicion->addLayout(botones);
    Campo->setMinimumWidth(260);

    connect(BotonOk, &QPushButton::clicked, this, &DialogDescripcion::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonAyuda, &QPushButton::clicked, this, [this] {
        Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, 2);
    });
}

void DialogDescripcion::accept()
{
    // The field sets no length limit of its own, so the text passes through primerosCaracteres
    // here. This comes before QDialog::accept(), which closes the dialog and announces the result.
    Descripcion = primerosCaracteres(Campo->text(), LongitudMaxima);
    QDialog::accept();
}
