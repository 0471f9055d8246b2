#pragma once
// The name of the class the C++ export declares.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ServicioDialogos;

// Asks for the name of the class that the C++ export declares. Whatever is
// typed is used, the empty text included.
class DialogNombreClase : public QDialog {
    Q_OBJECT
public:
    static constexpr int LongitudMaxima = 39;

    DialogNombreClase(ServicioDialogos& servicio, const QString& propuesto,
                      QWidget* padre = nullptr);

    // The proposed name, or after Ok the first 39 characters of the field.
    QString nombre() const { return Nombre; }

    void accept() override;

    QLabel* TStaticNombre;
    QPushButton* TButtonOk;
    QPushButton* TButtonCancel;
    QPushButton* TButtonHelp;
    QLineEdit* TEditNombre;

private:
    ServicioDialogos& Servicio;
    QString Nombre;
};
