/*
 * Lets the user choose between two set shapes and enter how many sets to make. The radio buttons
 * write Forma_ as soon as they are toggled, while the count stays in its field until accept() has
 * checked it. The caller should therefore read forma() and numeroConjuntos() only after the dialog
 * was accepted.
 */
#include "editors/variables/dialog_autodefinir_variable_entrada.h"

#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

DialogAutodefinirVariableEntrada::DialogAutodefinirVariableEntrada(ServicioDialogos& servicio,
                                                                   int numeroConjuntos,
                                                                   QWidget* padre)
    : QDialog(padre), Servicio(servicio), NumeroConjuntos(numeroConjuntos) {
    setWindowTitle(QStringLiteral("Autodefinition of Variables"));
    BotonTrapezoidal = new QRadioButton(QStringLiteral("Define Trapezoidal Sets"));
    BotonCampana = new QRadioButton(QStringLiteral("Define Bell Sets"));
    // Checked before the connects below, so no handler runs for it; Forma_ already starts as
    // Trapezoidal and agrees with the button.
    BotonTrapezoidal->setChecked(true);
    CadenaNumeroConjuntos = new QLineEdit(QString::number(numeroConjuntos));
    // Digits only, up to 999.
    CadenaNumeroConjuntos->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}")), CadenaNumeroConjuntos));
    QHBoxLayout* botones = botonesOkCancelarAyuda(
        *this, Servicio, temas_ayuda::AutodefinicionVariable, BotonOk, BotonCancelar, BotonAyuda);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Number of sets"), CadenaNumeroConjuntos);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(BotonTrapezoidal);
    disposicion->addWidget(BotonCampana);
    disposicion->addLayout(campos);
    disposicion->addLayout(botones);

    // Changing the choice toggles both buttons, one off and one on. Testing marcado lets only the
    // button switched on write Forma_.
    connect(BotonTrapezoidal, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) Forma_ = Trapezoidal;
    });
    connect(BotonCampana, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) Forma_ = Campana;
    });
    connect(BotonOk, &QPushButton::clicked, this, &DialogAutodefinirVariableEntrada::accept);
}

// The validator lets an empty field and 0 through, so the lower bound has to be tested here.
// NumeroConjuntos changes only after the test: 0 is rejected, 1 and 999 are accepted.
void DialogAutodefinirVariableEntrada::accept() {
    // An empty field reads as 0.
    const int n = CadenaNumeroConjuntos->text().toInt();
    if (n < 1 || n > kMaximoConjuntos) {
        rechazarCampo(
            Servicio, *this,
            QStringLiteral("The number of sets must be between 1 and %1").arg(kMaximoConjuntos),
            CadenaNumeroConjuntos);
        return;
    }
    NumeroConjuntos = n;
    QDialog::accept();
}
