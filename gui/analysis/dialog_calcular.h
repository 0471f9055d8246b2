#pragma once
// The calculator: every crisp output of the system for inputs typed one by one.

#include <QDialog>
#include <cstdint>
#include <vector>

class QLabel;
class VistaActivacion;
class QListWidget;
class QPushButton;
class ServicioDialogos;

namespace brumiax {
class BloqueConcrecion;
class Universo;
}  // namespace brumiax

// Computes every crisp output of a system for crisp inputs typed one by one.
class DialogCalcular : public QDialog {
    Q_OBJECT
public:
    DialogCalcular(ServicioDialogos& servicio, brumiax::Universo& entradas,
                   brumiax::Universo& salidas, brumiax::BloqueConcrecion& concreto,
                   QWidget* padre = nullptr);

    const std::vector<float>& valoresEntrada() const { return entra; }
    const std::vector<float>& valoresSalida() const { return sale; }
    VistaActivacion* activacion() const { return Activacion; }

    QLabel* TStaticEntradas;
    QLabel* TStaticSalidas;
    QPushButton* TButtonCalcular;
    QPushButton* TButtonOk;
    QPushButton* TButtonCancel;
    QPushButton* TButtonHelp;
    QListWidget* TListBoxEntradas;
    QListWidget* TListBoxSalidas;
    // Names the outputs for which no rule fired in the last calculation;
    // hidden otherwise.
    QLabel* TStaticSinReglas;

public slots:
    void calcular();
    void seleccionarEntradaDoble();
    void actualizarSalidas();
    void limpiarSalidas();
    void ayuda();

private:
    void SetupWindow();
    void llenarEntradas();

    ServicioDialogos& Servicio;
    int numeroVariable = 0;
    brumiax::Universo* entradas;
    brumiax::Universo* salidas;
    brumiax::BloqueConcrecion* concreto;
    std::vector<float> entra;
    std::vector<float> sale;
    // Per output, whether no rule concluded anything in the last calculation.
    std::vector<std::uint8_t> sinReglas;
    VistaActivacion* Activacion;
};
