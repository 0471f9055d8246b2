#pragma once
// Tuning from data: hybrid learning or derivative-free tuning of the system
// on numeric data, with a live plot of the errors. The dialog learns on a
// copy of the system; OK gives the document the best system found (one step
// to undo), Cancel leaves the document as it was.

#include "generation/dialogo_con_trabajo.h"

#include "learning/historia_aprendizaje.h"

#include <memory>
#include <string>

class LienzoErrores;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class ServicioDialogos;

namespace brumiax {
class DocumentoSistema;
struct DatosNumericos;
}  // namespace brumiax

class DialogAjuste : public DialogoConTrabajo {
    Q_OBJECT
public:
    DialogAjuste(ServicioDialogos& servicio, brumiax::DocumentoSistema& documento,
                 QWidget* padre = nullptr);
    ~DialogAjuste() override;

    QLineEdit* EditEntrenamiento;
    QPushButton* BotonEntrenamiento;
    QLineEdit* EditComprobacion;
    QPushButton* BotonComprobacion;
    // Hybrid, then the derivative-free methods.
    QComboBox* ComboMetodo;
    QSpinBox* SpinEpocas;
    QSpinBox* SpinPresupuesto;
    QSpinBox* SpinSemilla;
    QSpinBox* SpinPliegues;
    QCheckBox* CheckReglas;
    LienzoErrores* Errores;
    QProgressBar* Progreso;
    QLabel* Estado;
    QPushButton* BotonIniciar;
    QPushButton* BotonDetener;
    QPushButton* BotonOk;
    QPushButton* BotonCancelar;
    QPushButton* BotonAyuda;

    // Whether a learning has finished and its system waits for OK.
    bool hayResultado() const { return Copia != nullptr; }
    const brumiax::ResultadoAprendizaje& resultado() const { return Resultado; }

public slots:
    void iniciar();
    void detener();
    void accept() override;
    void reject() override;

private:
    void elegirArchivo(QLineEdit* campo);
    bool leerDatos(QLineEdit* campo, brumiax::DatosNumericos& datos, bool obligatorio);
    bool epoca(const brumiax::EpocaAprendizaje& e, int total);
    void ocupar(bool ocupado);
    void metodoCambiado();
    void mostrarResultado();

    ServicioDialogos& Servicio;
    brumiax::DocumentoSistema& Documento;
    std::unique_ptr<brumiax::DocumentoSistema> Copia;
    brumiax::ResultadoAprendizaje Resultado;
    bool Detener = false;
    bool Cancelado = false;
};
