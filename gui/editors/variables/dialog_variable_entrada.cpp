/*
 * Adds the fuzzifier column to the shared variable editor and carries out its actions on the
 * selected input variable. Each slot fetches that variable through variableActual(), alters its
 * fuzzifier in place, calls marcarCambio() if something was altered and then refreshes the view.
 * Inserting and removing a variable goes through helpers that also receive the engine's outputs.
 */
#include "editors/variables/dialog_variable_entrada.h"

#include "canvas/lienzo_variable.h"
#include "editors/sets/dialog_definir_difusor.h"
#include "editors/sets/recibir_datos.h"
#include "platform/servicio_dialogos.h"

#include "document/edicion_variables.h"
#include "inference/limites_sistema.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace brumiax;

// The position of a text is the kind handed to difusorPorDefecto(), and the text itself is
// compared with tipo(). Both order and spelling therefore matter: a text that no longer matches
// makes findText() return -1 and the combo box goes blank.
QStringList DialogVariableEntrada::difusores() {
    return {QStringLiteral("Singleton"), QStringLiteral("Triangle"), QStringLiteral("Bell"),
            QStringLiteral("Pi - Type"), QStringLiteral("Pi-Bell")};
}

DialogVariableEntrada::DialogVariableEntrada(ServicioDialogos& servicio, int& cambios,
                                             Universo& entradas, MaquinaInferencia& motor,
                                             QWidget* padre)
    : DialogVariable(servicio, cambios, entradas, motor, true, padre) {
    TStaticDifusor = new QLabel(QStringLiteral("Fuzzyfier"));
    TComboBoxDifusor = new QComboBox;
    TComboBoxDifusor->addItems(difusores());
    TButtonDefDif = new QPushButton(QStringLiteral("Fuzzyfier Definition"));
    TButtonPuntos = new QPushButton(QStringLiteral("Points of Evaluation"));
    ColumnaDerecha->addWidget(TStaticDifusor);
    ColumnaDerecha->addWidget(TComboBoxDifusor);
    auto* botones = new QHBoxLayout;
    botones->addWidget(TButtonDefDif);
    botones->addWidget(TButtonPuntos);
    ColumnaDerecha->addLayout(botones);

    // activated is emitted for a choice by the user, not for setCurrentIndex(), so
    // seleccionarDerecha() can set the combo box without replacing a fuzzifier.
    connect(TComboBoxDifusor, &QComboBox::activated, this, &DialogVariableEntrada::nuevoDifusor);
    connect(TButtonDefDif, &QPushButton::clicked, this, &DialogVariableEntrada::definirDifusor);
    connect(TButtonPuntos, &QPushButton::clicked, this, &DialogVariableEntrada::numeroPuntos);
    // Called here and not in the base constructor, where virtual calls would not yet reach the
    // overrides of this class.
    iniciar();
}

LadoRegla DialogVariableEntrada::lado() const { return LadoRegla::Antecedente; }

void DialogVariableEntrada::meterVariable(std::unique_ptr<Variable> variable, int posicion) {
    insertarVariableEntrada(universo, motorOriginal.salidas(), std::move(variable), posicion);
}

void DialogVariableEntrada::quitarVariable(int posicion) {
    eliminarVariableEntrada(universo, motorOriginal.salidas(), posicion);
}

void DialogVariableEntrada::seleccionarDerecha() {
    if (const Variable* v = variableActual())
        TComboBoxDifusor->setCurrentIndex(
            TComboBoxDifusor->findText(QString::fromUtf8(v->difusorEntrada().tipo().c_str())));
}

void DialogVariableEntrada::nuevoDifusor(int entrada) {
    Variable* v = variableActual();
    if (!v) return;
    // Choosing the kind already in use keeps the fuzzifier as the user shaped it.
    if (difusores().value(entrada) == QString::fromUtf8(v->difusorEntrada().tipo().c_str())) return;
    // The default is shaped for the variable's present range, and a null result leaves the old
    // fuzzifier and the change mark alone.
    if (auto nuevo = difusorPorDefecto(entrada, v->rangoMinimo(), v->rangoMaximo())) {
        v->difusorEntrada(std::move(nuevo));
        marcarCambio();
    }
    nuevaVariable();
}

void DialogVariableEntrada::definirDifusor() {
    // An empty combo box reports -1, which becomes 0 so that the index is not negative.
    NumeroVariable = std::max(TComboBoxNombreVariable->currentIndex(), 0);
    Variable* v = variableActual();
    if (!v) return;
    if (recibirDatos(Servicio, this, v->difusorEntrada(), v->rangoMinimo(), v->rangoMaximo()))
        marcarCambio();
    nuevaVariable();
}

void DialogVariableEntrada::numeroPuntos() {
    Variable* v = variableActual();
    if (!v) return;
    Difusor& d = v->difusorEntrada();
    // The limit depends on the whole system: inputs, outputs, number of rules and the variable
    // chosen.
    const int maximo = maximoPuntosDifusor(universo, motorOriginal.salidas(),
                                           motorOriginal.numeroReglas(), NumeroVariable);
    DialogDefinirDifusor dialogo(Servicio, d.numeroPuntos(), maximo, this);
    if (Servicio.ejecutar(dialogo) != QDialog::Accepted) return;
    // A result of 0 is stored as 1, so the fuzzifier keeps at least one point. The interval is
    // recalculated afterwards, once the new count is in place.
    d.numeroPuntos(std::max(dialogo.intervalos(), 1));
    d.recalcularIntervalo();
    marcarCambio();
    pintarDifusor();
}

void DialogVariableEntrada::pintarDifusor() { Lienzo->update(); }
