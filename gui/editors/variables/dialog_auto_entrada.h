#pragma once
// Universe autodefinition: how many variables, and how many sets each.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ServicioDialogos;

// Asks how many variables a universe gets and how many sets each of them
// has, for the four universe autodefinition commands.
class DialogAutoEntrada : public QDialog {
    Q_OBJECT
public:
    // Caso: 0 inputs trapezoidal, 1 inputs bell, 2 outputs trapezoidal, 3 outputs bell.
    DialogAutoEntrada(ServicioDialogos& servicio, int caso, int numVar, int numCon,
                      QWidget* padre = nullptr);

    int numVar() const { return NumVar; }
    int numCon() const { return NumCon; }

    QLabel* titulo() const { return Titulo; }
    QLineEdit* campoNumVar() const { return CampoNumVar; }
    QLineEdit* campoNumCon() const { return CampoNumCon; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

    static QString tituloDeCaso(int caso);

    void accept() override;

private:
    ServicioDialogos& Servicio;
    int NumVar;
    int NumCon;
    QLabel* Titulo;
    QLineEdit* CampoNumVar;
    QLineEdit* CampoNumCon;
    QPushButton* BotonOk;
    QPushButton* BotonCancelar;
    QPushButton* BotonAyuda;
};
