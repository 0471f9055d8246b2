#pragma once
// The output variable editor: variables, their sets and their defuzzifiers.

#include "editors/variables/dialog_variable.h"
#include "help/temas_ayuda.h"

class QLineEdit;

namespace brumiax {
class BloqueConcrecion;
class Norma;
struct ConclusionVacia;
}  // namespace brumiax

// The output variable editor: variables, their sets and their defuzzifiers.
class DialogVariableSalida : public DialogVariable {
    Q_OBJECT
public:
    DialogVariableSalida(ServicioDialogos& servicio, int& cambios, brumiax::Universo& salidas,
                         brumiax::MaquinaInferencia& motor, brumiax::BloqueConcrecion& concreto,
                         brumiax::Norma& conjuncion, QWidget* padre = nullptr);

    QLabel* TStaticConcresor;
    QComboBox* TComboBoxConcresor;
    // What the output gives when no rule concludes anything, and the value
    // of the "Value" choice.
    QLabel* TStaticSinReglas;
    QComboBox* TComboBoxSinReglas;
    QLineEdit* TEditSinReglas;

    static QStringList concresores();
    // In the order of the kinds: unset, a value, the middle, NaN.
    static QStringList modosSinReglas();

public slots:
    void nuevoConcresor(int entrada);
    void nuevoModoSinReglas(int entrada);
    // A value that is not a finite number is refused with a message; the
    // text typed stays for the user to mend.
    void nuevoValorSinReglas();

protected:
    QString nombreVariableNueva() const override { return QStringLiteral("Output Variable"); }
    QString nombreConjuntoNuevo() const override { return QStringLiteral("Output Label"); }
    brumiax::LadoRegla lado() const override;
    int temaAyuda() const override { return temas_ayuda::VariablesSalida; }
    bool mapeaDifusor() const override { return false; }
    void variableInsertada(int posicion) override;
    bool admiteConclusionLineal() override;
    void quitarVariable(int posicion) override;
    void seleccionarDerecha() override;

private:
    void mostrarSinReglas();
    void cambiarSinReglas(const brumiax::ConclusionVacia& c);

    brumiax::BloqueConcrecion& concreto;
    brumiax::Norma& conjuncion;
};
