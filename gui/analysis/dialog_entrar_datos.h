#pragma once
// Typing a value for one input, and reading typed values as the analysis dialogs do.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class ServicioDialogos;

namespace brumiax {
class Universo;
class Variable;
}  // namespace brumiax

// The name of variable i of a universe, as the analysis dialogs list it.
QString nombreEnUniverso(const brumiax::Universo& universo, int i);

// The value typed for an input, read as the standard text-to-number
// conversion reads it: a leading number counts, text that is not a number is
// 0, and so is a value that is not finite or does not fit a double. Only the
// first 99 characters are read. Finite values beyond float saturate.
float leerValorEntrada(const QString& texto);

// Below the minimum gives the minimum, above the maximum the maximum.
float recortarAlRango(float valor, float minimo, float maximo);

// Asks for a new value of `variable` in DialogEntrarDatos, starting from
// `valor`; on Ok stores it clamped to the variable's range and returns true.
bool pedirValorEntrada(ServicioDialogos& servicio, QWidget* padre,
                       const brumiax::Variable& variable, float& valor);

// The modal entry of one input value.
class DialogEntrarDatos : public QDialog {
    Q_OBJECT
public:
    static constexpr int LongitudLeida = 99;

    DialogEntrarDatos(float* valor, const QString& nombre, QWidget* padre = nullptr);

    // Reads the value box into the caller's value, then closes.
    void accept() override;

    QPushButton* TButtonOk;
    QPushButton* TButtonCancel;
    QLabel* TStaticNumVar;
    QLabel* TStaticNomVar;
    QLineEdit* TEditNumVar;
    QLineEdit* TEditNomVar;

private:
    float* numVar;
    QString cadenaNumVar;
    QString cadenaNomVar;
};
