/*
 * Proposes a name and a set type and returns the pair the user confirms. The type is handled as a
 * position in the list from tiposConjunto, both when it is preselected and when it is read back,
 * so the order of that list is part of the contract with callers. The results change only in
 * accept, once the name has passed.
 */
#include "editors/sets/dialog_insertar_conjunto.h"

#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include "membership/conjunto_difuso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kTemaAyuda = temas_ayuda::InsertarConjunto;
constexpr int kLargoNombre = 99;
}  // namespace

// Leaving out the linear conclusion shifts no other entry only as long as its identifier is the
// last one.
QStringList DialogInsertarConjunto::tiposConjunto(bool conConclusionesLineales) {
    QStringList tipos = {
        QStringLiteral("L - Type"),     QStringLiteral("Triangle"), QStringLiteral("Pi - Type"),
        QStringLiteral("Gamma - Type"), QStringLiteral("Z - Type"), QStringLiteral("Bell"),
        QStringLiteral("S - Type"),     QStringLiteral("Pi-Bell"),  QStringLiteral("Singleton")};
    // The shapes defined by parameters follow, under their type names.
    for (int id = brumiax::kConjuntoGaussiano; id < brumiax::kNumeroIdentificadoresConjunto; ++id)
        if (conConclusionesLineales || id != brumiax::kConjuntoLineal)
            tipos.append(QString::fromLatin1(brumiax::tipoConjunto(id)));
    return tipos;
}

DialogInsertarConjunto::DialogInsertarConjunto(ServicioDialogos& servicio, int tipo,
                                               const QString& nombre, QWidget* padre,
                                               bool conConclusionesLineales)
    : QDialog(padre), Servicio(servicio), Tipo(tipo), Nombre(nombre) {
    setWindowTitle(QStringLiteral("Insert Set"));
    CampoNombre = new QLineEdit(nombre.left(kLargoNombre));
    CampoNombre->setMaxLength(kLargoNombre);
    ListaTipos = new QComboBox;
    ListaTipos->addItems(tiposConjunto(conConclusionesLineales));
    // Must follow addItems, as an index cannot be selected in a list that is still empty.
    ListaTipos->setCurrentIndex(tipo);
    QHBoxLayout* botones =
        botonesOkCancelarAyuda(*this, Servicio, kTemaAyuda, BotonOk, BotonCancelar, BotonAyuda);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Name:"), CampoNombre);
    campos->addRow(QStringLiteral("Type of Set"), ListaTipos);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(campos);
    disposicion->addLayout(botones);

    connect(BotonOk, &QPushButton::clicked, this, &DialogInsertarConjunto::accept);
}

// Overrides the virtual QDialog::accept, so the name is checked however acceptance is triggered. A
// refused name returns before anything is stored and the dialog stays open.
void DialogInsertarConjunto::accept() {
    if (!nombreGuardable(Servicio, *this, CampoNombre->text(), CampoNombre)) return;
    Nombre = CampoNombre->text();
    Tipo = ListaTipos->currentIndex();
    // The qualified call reaches the base class, which closes the dialog; a plain accept() would
    // call this method again.
    QDialog::accept();
}
