#include "editors/variables/dialog_variable_salida.h"

#include "document/edicion_variables.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace brumiax;

QStringList DialogVariableSalida::concresores() {
    // In the order of the defuzzifier identifiers 0 .. 4.
    return {QStringLiteral("First of Maximum"), QStringLiteral("Last of Maximum"),
            QStringLiteral("Media of Maximum"), QStringLiteral("Center of Gravity"),
            QStringLiteral("Height")};
}

DialogVariableSalida::DialogVariableSalida(ServicioDialogos& servicio, int& cambios,
                                           Universo& salidas, MaquinaInferencia& motor,
                                           BloqueConcrecion& concreto, Norma& conjuncion,
                                           QWidget* padre)
    : DialogVariable(servicio, cambios, salidas, motor, false, padre),
      concreto(concreto),
      conjuncion(conjuncion) {
    TStaticConcresor = new QLabel(QStringLiteral("Defuzzyfier"));
    TComboBoxConcresor = new QComboBox;
    TComboBoxConcresor->addItems(concresores());
    ColumnaDerecha->addWidget(TStaticConcresor);
    ColumnaDerecha->addWidget(TComboBoxConcresor);
    ColumnaDerecha->addStretch();
    connect(TComboBoxConcresor, &QComboBox::activated, this, &DialogVariableSalida::nuevoConcresor);
    iniciar();
}

LadoRegla DialogVariableSalida::lado() const { return LadoRegla::Consecuente; }

void DialogVariableSalida::seleccionarDerecha() {
    if (NumeroVariable < concreto.numeroConcresores())
        TComboBoxConcresor->setCurrentIndex(TComboBoxConcresor->findText(
            QString::fromUtf8(concreto.concresor(NumeroVariable).nombre().c_str())));
}

void DialogVariableSalida::nuevoConcresor(int entrada) {
    if (!variableActual()) return;
    // Choosing the method already in use is no change to the document.
    if (NumeroVariable < concreto.numeroConcresores() &&
        concresores().value(entrada) ==
            QString::fromUtf8(concreto.concresor(NumeroVariable).nombre().c_str()))
        return;
    reemplazarConcresor(concreto, NumeroVariable, entrada, &conjuncion);
    marcarCambio();
    nuevaVariable();
}

void DialogVariableSalida::variableInsertada(int posicion) {
    // The document's union norm, not a private one: the block never owns its
    // norm, and the rules (with their norm) must be defined again anyway.
    insertarConcresorNuevo(concreto, posicion, &conjuncion);
}

void DialogVariableSalida::quitarVariable(int posicion) {
    eliminarVariableSalida(universo, concreto, posicion);
}
