#pragma once
// A new system made from data: a first Sugeno system over a grid of sets per
// input, or over the clusters of the data, its conclusions fitted by least
// squares, to open in a work window and improve with Tuning from Data.

#include "learning/datos_numericos.h"

#include <QDialog>
#include <QString>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class ServicioDialogos;

namespace brumiax {
class DocumentoSistema;
}

class DialogSistemaInicial : public QDialog {
    Q_OBJECT
public:
    explicit DialogSistemaInicial(ServicioDialogos& servicio, QWidget* padre = nullptr);
    ~DialogSistemaInicial() override;

    QLineEdit* EditDatos;
    QPushButton* BotonDatos;
    QSpinBox* SpinEntradas;
    QRadioButton* RadioRejilla;
    QRadioButton* RadioAgrupamiento;
    QLineEdit* EditConjuntos;
    QComboBox* ComboForma;
    QDoubleSpinBox* SpinRadio;
    QComboBox* ComboConclusiones;
    QPushButton* BotonOk;
    QPushButton* BotonCancelar;
    QPushButton* BotonAyuda;

    // The system made by OK, once; null before and after.
    std::unique_ptr<brumiax::DocumentoSistema> tomarDocumento();

public slots:
    void accept() override;

private:
    void elegirDatos();
    // Every column but the last as inputs, once for each file named.
    void proponerEntradas();
    void particionCambiada();
    void avisar(const QString& texto);

    ServicioDialogos& Servicio;
    std::unique_ptr<brumiax::DocumentoSistema> Documento;
    QString Propuesta;
};
