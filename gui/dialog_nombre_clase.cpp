/*
 * Asks for the name of a generated class and keeps it in Nombre, which starts as the proposed
 * name, so a cancelled dialog still holds the proposal.
 */
#include "dialog_nombre_clase.h"

#include "servicio_dialogos.h"
#include "texto_qt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogNombreClase::DialogNombreClase(ServicioDialogos& servicio, const QString& propuesto,
                                     QWidget* padre)
    : QDialog(padre)
    , Servicio(servicio)
    , Nombre(propuesto)
{
    setWindowTitle(QStringLiteral("Name of the generated class"));
    TStaticNombre = new QLabel(QStringLiteral("Name"));
    TEditNombre = new QLineEdit(propuesto);
    TEditNombre->setMinimumWidth(240);
    TButtonOk = new QPushButton(QStringLiteral("Ok"));
    TButtonCancel = new QPushButton(QStringLiteral("Cancel"));
    TButtonHelp = new QPushButton(QStringLiteral("Help"));
    TButtonOk->setDefault(true);

    auto* fila = new QHBoxLayout;
    fila->addWidget(TStaticNombre);
    fila->addWidget(TEditNombre, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(TButtonOk);
    botones->addWidget(TButtonCancel);
    botones->addWidget(TButtonHelp);
    // The outer layout belongs to the dialog. Adding the two rows to it makes the dialog the
    // parent of the widgets created above without one, so it also deletes them.
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(fila);
    disposicion->addLayout(botones);

    connect(TButtonOk, &QPushButton::clicked, this, &DialogNombreClase::accept);
    connect(TButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(TButtonHelp, &QPushButton::clicked, this, [this] {
        Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, 18);
    });
}

void DialogNombreClase::accept()
{
    // Stored before the base accept ends the dialog, so Nombre is ready when the caller resumes.
    // The base is named explicitly because a plain accept() would call this method again.
    Nombre = primerosCaracteres(TEditNombre->text(), LongitudMaxima);
    QDialog::accept();
}
