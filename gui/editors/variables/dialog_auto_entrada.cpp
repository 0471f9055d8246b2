/*
 * Asks for two whole numbers and hands them back only once both are at least 1. The constructor
 * shows the caller's counts in digit-only fields and routes Ok to accept(), which either rejects
 * the pair and leaves the dialog open, or stores it and closes. Until a pair is accepted, numVar()
 * and numCon() return the counts given to the constructor.
 */
#include "editors/variables/dialog_auto_entrada.h"

#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The field starts without a parent and gets one when its layout is installed in the dialog. The
// validator is a child of the field and is deleted with it.
QLineEdit* campoNumerico(int valor) {
    auto* campo = new QLineEdit(QString::number(valor));
    // Digits only, up to 999, as the fields are meant for.
    campo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), campo));
    return campo;
}
}  // namespace

// A case outside 0 to 3 gives a null string, which leaves the heading blank.
QString DialogAutoEntrada::tituloDeCaso(int caso) {
    switch (caso) {
        case 0: return QStringLiteral("INPUT UNIVERSE - Trapezoidal Definition");
        case 1: return QStringLiteral("INPUT UNIVERSE - Bell Definition");
        case 2: return QStringLiteral("OUTPUT UNIVERSE - Trapezoidal Definition");
        case 3: return QStringLiteral("OUTPUT UNIVERSE - Bell Definition");
        default: return {};
    }
}

DialogAutoEntrada::DialogAutoEntrada(ServicioDialogos& servicio, int caso, int numVar, int numCon,
                                     QWidget* padre)
    : QDialog(padre), Servicio(servicio), NumVar(numVar), NumCon(numCon) {
    setWindowTitle(QStringLiteral("Autodefinition of Universes"));

    Titulo = new QLabel(tituloDeCaso(caso));
    QFont negrita = Titulo->font();
    negrita.setBold(true);
    Titulo->setFont(negrita);
    CampoNumVar = campoNumerico(numVar);
    CampoNumCon = campoNumerico(numCon);
    // BotonOk gets its value in this call, so it must come before the connect below.
    QHBoxLayout* botones = botonesOkCancelarAyuda(
        *this, Servicio, temas_ayuda::AutodefinicionUniverso, BotonOk, BotonCancelar, BotonAyuda);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Number of Variables"), CampoNumVar);
    campos->addRow(QStringLiteral("Number of Labels per Variable"), CampoNumCon);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(Titulo);
    disposicion->addLayout(campos);
    disposicion->addLayout(botones);

    connect(BotonOk, &QPushButton::clicked, this, &DialogAutoEntrada::accept);
}

// Both texts are parsed before either member is written, so a rejected pair such as 3 and 0 leaves
// NumVar and NumCon as they were.
void DialogAutoEntrada::accept() {
    // An empty field reads as 0.
    const int variables = CampoNumVar->text().toInt();
    const int conjuntos = CampoNumCon->text().toInt();
    // A universe without variables, or variables without sets, would leave
    // nothing for the rules and the later autodefinitions to work on.
    if (variables < 1 || conjuntos < 1) {
        // No field is passed, as the message concerns both of them.
        rechazarCampo(Servicio, *this,
                      QStringLiteral("The number of variables and the number of labels "
                                     "per variable must be at least 1"));
        return;
    }
    NumVar = variables;
    NumCon = conjuntos;
    QDialog::accept();
}
