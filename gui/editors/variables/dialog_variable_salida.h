#pragma once
// The output variable editor: variables, their sets and their defuzzifiers.

#include "editors/variables/dialog_variable.h"
#include "help/temas_ayuda.h"

namespace brumiax {
class BloqueConcrecion;
class Norma;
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

    static QStringList concresores();

public slots:
    void nuevoConcresor(int entrada);

protected:
    QString nombreVariableNueva() const override { return QStringLiteral("Output Variable"); }
    QString nombreConjuntoNuevo() const override { return QStringLiteral("Output Label"); }
    brumiax::LadoRegla lado() const override;
    int temaAyuda() const override { return temas_ayuda::VariablesSalida; }
    bool mapeaDifusor() const override { return false; }
    void variableInsertada(int posicion) override;
    void quitarVariable(int posicion) override;
    void seleccionarDerecha() override;

private:
    brumiax::BloqueConcrecion& concreto;
    brumiax::Norma& conjuncion;
};
