#pragma once
// The parameter of a norm family, asked for when the family is chosen.

#include <QDialog>

class QLineEdit;
class QPushButton;
class ServicioDialogos;

// Asks for the parameter of a norm family; closes with Ok only on a value
// strictly above the family's lower bound.
class DialogParametro : public QDialog {
    Q_OBJECT
public:
    // `parametro` holds the value proposed; it receives the accepted value.
    DialogParametro(ServicioDialogos& servicio, float& parametro, float minimo,
                    QWidget* padre = nullptr);

    QLineEdit* cajaParametro() const { return CajaParametro; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

    void accept() override { salir(); }

private:
    void salir();

    ServicioDialogos& Servicio;
    float& parametro;
    float minimo;
    QLineEdit* CajaParametro;
    QPushButton* BotonOk;
    QPushButton* BotonAyuda;
};
