#pragma once
// The set editor for shapes given by key points a, b, c, d.

#include <QDialog>

class DibujoForma;
class FlechasVerticales;
class QLabel;
class QLineEdit;
class QPushButton;
class ServicioDialogos;

// Edits the name and key points a, b, c, d of one set shape (or a fuzzifier's
// shape), checked against their order and the variable's range.
class DialogDefinirConjuntos : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCampos = 4;

    // `valores` holds a, b, c, d; `tipo` is the shape identifier 0 .. 8.
    DialogDefinirConjuntos(ServicioDialogos& servicio, int tipo, float minimo, float maximo,
                           const QString& nombre, const float (&valores)[kCampos],
                           QWidget* padre = nullptr);

    static QString titulo(int tipo);
    // How many of the fields a .. d the shape uses.
    static int camposUsados(int tipo);

    // What the user accepted.
    QString nombre() const { return Nombre; }
    float valor(int campo) const { return Valores[campo]; }

    QLineEdit* campo(int i) const { return TEdit[i]; }
    FlechasVerticales* flechas(int i) const { return TScrollBar[i]; }
    QLabel* etiqueta(int i) const { return TStatic[i]; }
    QLineEdit* TEditNombre;
    QLabel* TStaticNombre;
    QLabel* TStaticMinimo;
    QLabel* TStaticMaximo;
    QPushButton* TButtonOk;
    QPushButton* TButtonCancel;
    QPushButton* TButtonHelp;
    DibujoForma* dibujo() const { return Dibujo; }

public slots:
    void salir();

private:
    void mover(int campo, float sentido);

    ServicioDialogos& Servicio;
    int Tipo;
    float minimo;
    float maximo;
    QString Nombre;
    float Valores[kCampos];
    QLabel* TStatic[kCampos];
    QLineEdit* TEdit[kCampos];
    FlechasVerticales* TScrollBar[kCampos];
    DibujoForma* Dibujo;
};
