#pragma once
// Autodefinition of one variable: its range split into trapezoidal or bell sets.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class ServicioDialogos;

// How to partition one variable's range automatically: trapezoidal or bell
// sets, and how many.
class DialogAutodefinirVariableEntrada : public QDialog {
    Q_OBJECT
public:
    enum Forma { Trapezoidal = 1, Campana = 2 };
    static constexpr int kMaximoConjuntos = 999;

    DialogAutodefinirVariableEntrada(ServicioDialogos& servicio, int numeroConjuntos,
                                     QWidget* padre = nullptr);

    int forma() const { return Forma_; }
    int numeroConjuntos() const { return NumeroConjuntos; }

    QRadioButton* botonTrapezoidal() const { return BotonTrapezoidal; }
    QRadioButton* botonCampana() const { return BotonCampana; }
    QLineEdit* cadenaNumeroConjuntos() const { return CadenaNumeroConjuntos; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonCancelar() const { return BotonCancelar; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

public slots:
    void accept() override;

private:
    ServicioDialogos& Servicio;
    int Forma_ = Trapezoidal;
    int NumeroConjuntos;
    QRadioButton* BotonTrapezoidal;
    QRadioButton* BotonCampana;
    QLineEdit* CadenaNumeroConjuntos;
    QPushButton* BotonOk;
    QPushButton* BotonCancelar;
    QPushButton* BotonAyuda;
};
