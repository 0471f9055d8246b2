/*
 * Gives the shared variable editor its antecedent side: the slots edit the fuzzifier of the
 * selected variable, while the overrides supply the default names, the help topic and the handling
 * of insertion and removal that inputs need.
 */
#pragma once
// The input variable editor: variables, their sets and their fuzzifiers.

#include "editors/variables/dialog_variable.h"
#include "help/temas_ayuda.h"

// The input variable editor: variables, their sets and their fuzzifiers.
class DialogVariableEntrada : public DialogVariable {
    Q_OBJECT
public:
    DialogVariableEntrada(ServicioDialogos& servicio, int& cambios, brumiax::Universo& entradas,
                          brumiax::MaquinaInferencia& motor, QWidget* padre = nullptr);

    QLabel* TStaticDifusor;
    QComboBox* TComboBoxDifusor;
    QPushButton* TButtonDefDif;
    QPushButton* TButtonPuntos;

    static QStringList difusores();

public slots:
    // `entrada` is a position in difusores(), as the combo box reports it.
    void nuevoDifusor(int entrada);
    void definirDifusor();
    void numeroPuntos();
    void pintarDifusor();

protected:
    QString nombreVariableNueva() const override { return QStringLiteral("Input Variable"); }
    QString nombreConjuntoNuevo() const override { return QStringLiteral("Input Set"); }
    brumiax::LadoRegla lado() const override;
    int temaAyuda() const override { return temas_ayuda::VariablesEntrada; }
    bool mapeaDifusor() const override { return true; }
    void seleccionarDerecha() override;
    // Ownership of `variable` passes on to the helper that inserts it.
    void meterVariable(std::unique_ptr<brumiax::Variable> variable, int posicion) override;
    void quitarVariable(int posicion) override;
};
