#pragma once
// Training: a rule base learned from a table of numeric patterns.

#include "generation/dialogo_con_trabajo.h"

#include "learning/entrenador.h"

#include <string>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ServicioDialogos;

// Learns a rule base from a table of numeric patterns, typed or read from a
// file. It works on the engine in place: what it learns stays, whichever
// way the dialog is closed.
class DialogEntrena : public DialogoConTrabajo {
    Q_OBJECT
public:
    DialogEntrena(ServicioDialogos& servicio, brumiax::MaquinaInferencia& motor,
                  QWidget* padre = nullptr);
    ~DialogEntrena() override;

    int seleccionAlgoritmo() const { return Entrenamiento.seleccionAlgoritmo(); }
    int seleccionTipo() const { return Entrenamiento.seleccionTipo(); }

    QPlainTextEdit* TEditTabla;
    QLabel* TStaticContador;
    QGroupBox* TGroupAlgoritmo;
    QGroupBox* TGroupTipo;
    QRadioButton* TRadioButtonFijo;
    QRadioButton* TRadioButtonVariable;
    QRadioButton* TRadioButtonNuevo;
    QRadioButton* TRadioButtonActualizar;
    QPushButton* TButtonEntrenar;
    QPushButton* TButtonLeer;
    QPushButton* TButtonValidar;
    QPushButton* TButtonOk;
    QPushButton* TButtonHelp;

public slots:
    void leer();
    void valida();
    void entrenar();
    void ayuda();

private:
    std::string textoTabla() const;
    void mostrarTabla(const std::string& texto);
    void mostrarContador(int analizados);
    void ocupar(bool ocupado);

    ServicioDialogos& Servicio;
    brumiax::Entrenador Entrenamiento;
};
