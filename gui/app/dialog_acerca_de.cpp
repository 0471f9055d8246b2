/*
 * Builds the whole box in its constructor: a picture, drawn as the icon of a button, above an OK
 * button whose click accepts the dialog. No other state or reaction exists.
 */
#include "app/dialog_acerca_de.h"

#include "platform/dialogo_simple.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DialogAcercaDe::DialogAcercaDe(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Acerca De..."));

    // A flat picture button: it looks like the original box, and clicking it does nothing.
    BotonImagen = new QPushButton;
    BotonImagen->setObjectName(QStringLiteral("imagenAcercaDe"));
    BotonImagen->setFlat(true);
    // Keeps keyboard focus off the picture.
    BotonImagen->setFocusPolicy(Qt::NoFocus);
    BotonImagen->setFixedSize(200, 100);
    BotonImagen->setIcon(QIcon(QStringLiteral(":/pictures/acerca_de.svg")));
    BotonImagen->setIconSize(QSize(200, 100));

    BotonOk = new QPushButton(QStringLiteral("OK"));
    BotonOk->setDefault(true);
    connect(BotonOk, &QPushButton::clicked, this, &QDialog::accept);

    QHBoxLayout* fila = filaBotones({BotonOk});
    fila->addStretch();
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(BotonImagen, 0, Qt::AlignHCenter);
    disposicion->addLayout(fila);
    // Has to come last, because sizeHint() measures the layout as filled so far and the size is
    // then frozen.
    setFixedSize(sizeHint());
}
