/*
 * Edits how an output gets its final value: its defuzzifier, and what it gives when no rule fires.
 * The defuzzifiers live in `concreto`, apart from the variables, and are paired with them by
 * position, so NumeroVariable indexes both and an insertion or removal has to reach both. The
 * no-rule conclusion is held by the variable itself. Choices are written by nuevoConcresor() and
 * cambiarSinReglas(), which leave the document unmarked when the choice is already in use, and
 * seleccionarDerecha() brings the stored state back to the controls.
 */
#include "editors/variables/dialog_variable_salida.h"

#include "document/edicion_variables.h"
#include "platform/servicio_dialogos.h"

#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace brumiax;

// The position goes to reemplazarConcresor() and concresorAdmiteLineales() as the method, so
// "Height" is passed as 4. The text is also compared with nombre(), so a changed spelling would
// leave the combo box blank and make the method in use look like a new one.
QStringList DialogVariableSalida::concresores() {
    // In the order of the defuzzifier identifiers 0 .. 6.
    return {QStringLiteral("First of Maximum"),
            QStringLiteral("Last of Maximum"),
            QStringLiteral("Media of Maximum"),
            QStringLiteral("Center of Gravity"),
            QStringLiteral("Height"),
            QStringLiteral("Bisector"),
            QString::fromLatin1(nombreConcresor(kSumaPonderada))};
}

// mostrarSinReglas() casts the stored mode to a position in this list and nuevoModoSinReglas()
// casts the position back, so the order must stay that of the enumeration.
QStringList DialogVariableSalida::modosSinReglas() {
    return {QStringLiteral("Defuzzyfier's own result"), QStringLiteral("Value"),
            QStringLiteral("Middle of the range"), QStringLiteral("NaN (not a number)")};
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
    TStaticSinReglas = new QLabel(QStringLiteral("When no rule fires"));
    TComboBoxSinReglas = new QComboBox;
    TComboBoxSinReglas->addItems(modosSinReglas());
    TEditSinReglas = new QLineEdit;
    TEditSinReglas->setPlaceholderText(QStringLiteral("value"));
    ColumnaDerecha->addWidget(TStaticSinReglas);
    ColumnaDerecha->addWidget(TComboBoxSinReglas);
    ColumnaDerecha->addWidget(TEditSinReglas);
    ColumnaDerecha->addStretch();
    connect(TComboBoxConcresor, &QComboBox::activated, this, &DialogVariableSalida::nuevoConcresor);
    connect(TComboBoxSinReglas, &QComboBox::activated, this,
            &DialogVariableSalida::nuevoModoSinReglas);
    // editingFinished comes on Enter and on loss of focus, even if nothing was typed, so the slot
    // has to cope with an unchanged value.
    connect(TEditSinReglas, &QLineEdit::editingFinished, this,
            &DialogVariableSalida::nuevoValorSinReglas);
    iniciar();
}

LadoRegla DialogVariableSalida::lado() const { return LadoRegla::Consecuente; }

void DialogVariableSalida::seleccionarDerecha() {
    // The block may hold fewer defuzzifiers than there are variables; the combo box then keeps its
    // previous entry, but the no-rule controls are still refreshed.
    if (NumeroVariable < concreto.numeroConcresores())
        TComboBoxConcresor->setCurrentIndex(TComboBoxConcresor->findText(
            QString::fromUtf8(concreto.concresor(NumeroVariable).nombre().c_str())));
    mostrarSinReglas();
}

void DialogVariableSalida::mostrarSinReglas() {
    const Variable* v = variableActual();
    // With no variable selected a default conclusion is shown and the controls are disabled.
    const ConclusionVacia c = v ? v->conclusionVacia() : ConclusionVacia{};
    TComboBoxSinReglas->setEnabled(v != nullptr);
    TComboBoxSinReglas->setCurrentIndex(static_cast<int>(c.modo));
    TEditSinReglas->setEnabled(v && c.modo == ConclusionVacia::Numero);
    // Nine significant digits let a float survive the trip to text and back: 0.1f is shown as
    // 0.100000001 and reads back as the same float. Leaving the field untouched is therefore not
    // taken for a change by cambiarSinReglas().
    TEditSinReglas->setText(c.modo == ConclusionVacia::Numero
                                ? QString::number(static_cast<double>(c.numero), 'g', 9)
                                : QString());
}

// The one place where this editor stores a no-rule conclusion; an equal one is dropped so that the
// document is not marked as changed.
void DialogVariableSalida::cambiarSinReglas(const ConclusionVacia& c) {
    Variable* v = variableActual();
    if (!v || v->conclusionVacia() == c) return;
    v->conclusionVacia(c);
    marcarCambio();
}

// The position is checked before it is cast to a mode. With a range of 0 to 10, switching to
// "Value" starts at 5; if the variable already held the value 7, choosing "Value" again keeps the
// 7.
void DialogVariableSalida::nuevoModoSinReglas(int entrada) {
    const Variable* v = variableActual();
    if (!v || !esModoConclusionVacia(entrada)) return;
    ConclusionVacia c;
    c.modo = static_cast<ConclusionVacia::Modo>(entrada);
    // A value chosen anew starts from the middle of the range, which the
    // user then types over.
    if (c.modo == ConclusionVacia::Numero)
        c.numero = v->conclusionVacia().modo == ConclusionVacia::Numero
                       ? v->conclusionVacia().numero
                       : ConclusionVacia{ConclusionVacia::CentroRango, 0.0f}.valor(
                             v->rangoMinimo(), v->rangoMaximo());
    cambiarSinReglas(c);
    // Must follow the store, because the controls are filled from the variable: this enables the
    // value field with its number, or disables and empties it.
    mostrarSinReglas();
}

void DialogVariableSalida::nuevoValorSinReglas() {
    const Variable* v = variableActual();
    // The field counts only in "Value" mode; without this test, leaving it could turn another mode
    // into a number.
    if (!v || v->conclusionVacia().modo != ConclusionVacia::Numero) return;
    bool ok = false;
    const float valor = TEditSinReglas->text().trimmed().toFloat(&ok);
    // toFloat() accepts texts such as "nan" and "inf", so a successful conversion alone does not
    // prove a finite number.
    if (!ok || !std::isfinite(valor)) {
        Servicio.mensaje(this, QStringLiteral("The value when no rule fires must be a number."),
                         QStringLiteral("Error"), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Ninguno);
        TEditSinReglas->setFocus();
        return;
    }
    cambiarSinReglas({ConclusionVacia::Numero, valor});
}

void DialogVariableSalida::nuevoConcresor(int entrada) {
    const Variable* v = variableActual();
    if (!v) return;
    // Choosing the method already in use is no change to the document.
    if (NumeroVariable < concreto.numeroConcresores() &&
        concresores().value(entrada) ==
            QString::fromUtf8(concreto.concresor(NumeroVariable).nombre().c_str()))
        return;
    // The other methods read the aggregated set over the output axis, which
    // linear conclusions do not draw.
    if (tieneConclusionesLineales(*v) && !concresorAdmiteLineales(entrada)) {
        avisar(QStringLiteral("%1 holds linear conclusions: only Height (the weighted average) or "
                              "%2 can defuzzify it.")
                   .arg(QString::fromUtf8(v->nombreVariable().c_str()),
                        QString::fromLatin1(nombreConcresor(kSumaPonderada))));
        // The combo box already shows the refused method, so it is set back to the one still in
        // use.
        seleccionarDerecha();
        return;
    }
    reemplazarConcresor(concreto, NumeroVariable, entrada, &conjuncion);
    marcarCambio();
    nuevaVariable();
}

// The counterpart of the refusal in nuevoConcresor(): there a method is refused while linear
// conclusions exist, here a linear conclusion is refused while the method cannot combine it. Both
// checks are needed, as the user may make the two choices in either order.
bool DialogVariableSalida::admiteConclusionLineal() {
    const Variable* v = variableActual();
    if (!v) return false;
    // With no defuzzifier at this position, -1 is used, which lies outside the identifiers 0 to 6.
    const int metodo = NumeroVariable < concreto.numeroConcresores()
                           ? concreto.concresor(NumeroVariable).identificador()
                           : -1;
    if (concresorAdmiteLineales(metodo)) return true;
    avisar(QStringLiteral("A linear conclusion is combined only by the Height or %1 defuzzifier: "
                          "choose one of them for %2 first.")
               .arg(QString::fromLatin1(nombreConcresor(kSumaPonderada)),
                    QString::fromUtf8(v->nombreVariable().c_str())));
    return false;
}

// Gives the new variable a defuzzifier at its own position; without it, the outputs after it would
// be paired with their neighbours' methods.
void DialogVariableSalida::variableInsertada(int posicion) {
    // The document's union norm, not a private one: the block never owns its
    // norm, and the rules (with their norm) must be defined again anyway.
    insertarConcresorNuevo(concreto, posicion, &conjuncion);
}

// The block is passed along with the universe so that the variable and its defuzzifier go together
// and the positions still match.
void DialogVariableSalida::quitarVariable(int posicion) {
    eliminarVariableSalida(universo, concreto, posicion);
}
