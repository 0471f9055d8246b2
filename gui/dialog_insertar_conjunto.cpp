/*
 * Asks for the name and type of a set. The constructor shows the values it was given, and accept()
 * copies the fields into Nombre and Tipo before closing. Until then both members keep the initial
 * values, which is also what they hold after Cancel.
 */
#include "dialog_insertar_conjunto.h"

#include "servicio_dialogos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kTemaAyuda = 9;
constexpr int kLargoNombre = 99;
} // namespace

QStringList DialogInsertarConjunto::tiposConjunto()
{
    // The position in this list is the type number the dialog takes and gives back, from 0 for "L
    // - Type" to 8 for "Singleton". Reordering the entries or inserting one in the middle would
    // change the meaning of Tipo.
    return {QStringLiteral("L - Type"),  QStringLiteral("Triangle"), QStringLiteral("Pi - Type"),
            QStringLiteral("Gamma - Type"), QStringLiteral("Z - Type"), QStringLiteral("Bell"),
            QStringLiteral("S - Type"),  QStringLiteral("Pi-Bell"),  QStringLiteral("Singleton")};
}

DialogInsertarConjunto::DialogInsertarConjunto(ServicioDialogos& servicio, int tipo,
                                               const QString& nombre, QWidget* padre)
    : QDialog(padre)
    , Servicio(servicio)
    , Tipo(tipo)
    , Nombre(nombre)
{
    setWindowTitle(QStringLiteral("Insert Set"));
    CampoNombre = new QLineEdit(nombre.left(kLargoNombre));
    // The initial name was already cut to 99 characters; this holds typed and pasted text to the
    // same limit.
    CampoNombre->setMaxLength(kLargoNombre);
    ListaTipos = new QComboBox;
    ListaTipos->addItems(tiposConjunto());
    // An index of -1 leaves the box with no selection, and Ok would then store -1 as the type
    // unless the user picks one.
    ListaTipos->setCurrentIndex(tipo);
    BotonOk = new QPushButton(QStringLiteral("Ok"));
    BotonCancelar = new QPushButton(QStringLiteral("Cancel"));
    BotonAyuda = new QPushButton(QStringLiteral("Help"));
    BotonOk->setDefault(true);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Name:"), CampoNombre);
    campos->addRow(QStringLiteral("Type of Set"), ListaTipos);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BotonOk);
    botones->addWidget(BotonCancelar);
    botones->addWidget(BotonAyuda);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(campos);
    disposicion->addLayout(botones);

    connect(BotonOk, &QPushButton::clicked, this, &DialogInsertarConjunto::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonAyuda, &QPushButton::clicked, this, [this] {
        Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, kTemaAyuda);
    });
}

void DialogInsertarConjunto::accept()
{
    // Both values are stored before the base call, so code reacting to the accepted signal already
    // finds them.
    Nombre = CampoNombre->text();
    Tipo = ListaTipos->currentIndex();
    QDialog::accept();
}
