#pragma once
// The description dialog: the short text shown under a system's block diagram.

#include <QDialog>

class QLineEdit;
class QPushButton;
class ServicioDialogos;

// Edits the short description shown under a system's block diagram.
class DialogDescripcion : public QDialog {
    Q_OBJECT
public:
    static constexpr int LongitudMaxima = 28;

    DialogDescripcion(ServicioDialogos& servicio, const QString& descripcion,
                      QWidget* padre = nullptr);

    // The text kept on Ok: the field's first 28 characters.
    QString descripcion() const { return Descripcion; }

    QLineEdit* campo() const { return Campo; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonCancelar() const { return BotonCancelar; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

    void accept() override;

private:
    ServicioDialogos& Servicio;
    QString Descripcion;
    QLineEdit* Campo;
    QPushButton* BotonOk;
    QPushButton* BotonCancelar;
    QPushButton* BotonAyuda;
};
