#pragma once
// The transfer function: one output plotted against one input swept over its range.

#include "plots/grafico_xy.h"

#include <QDialog>
#include <vector>

class LienzoPanel;
class MenuExportar;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class ServicioDialogos;

namespace brumiax {
class BloqueConcrecion;
class Universo;
class Variable;
}  // namespace brumiax

// Plots one output against one input swept over its range, the other inputs
// held at fixed values; curves overlay in cycling colours until cleaned.
class DialogTransferencia : public QDialog {
    Q_OBJECT
public:
    DialogTransferencia(ServicioDialogos& servicio, brumiax::Universo& entradas,
                        brumiax::Universo& salidas, brumiax::BloqueConcrecion& concreto,
                        QWidget* padre = nullptr);

    const std::vector<float>& valoresEntrada() const { return entra; }
    int curvasDibujadas() const { return iteradorCalcular; }
    LienzoPanel* lienzo() const { return Lienzo; }
    QScrollBar* flechas() const { return Flechas; }
    MenuExportar* menuExportar() const { return Menu; }
    // The curves drawn since the last clean, in values, for saving as CSV.
    const GraficoXY& curvas() const { return Curvas; }
    // What hovering the plot last showed; empty outside the plot area.
    const QString& lectura() const { return Lectura; }
    // How far one arrow click moves a fixed value of `variable`.
    static float pasoFlechas(const brumiax::Variable& variable);

    QLabel* TStaticEntradas;
    QLabel* TStaticSalidas;
    QLabel* TStaticFijas;
    QPushButton* TButtonLimpiar;
    QPushButton* TButtonCalcular;
    QPushButton* TButtonOk;
    QPushButton* TButtonHelp;
    QComboBox* TComboBoxEntra;
    QComboBox* TComboBoxSale;
    QListWidget* TListBoxFija;

public slots:
    void seleccionarEntrada();
    void seleccionarSalida();
    void seleccionarFija();
    void seleccionarFijaDoble();
    void incrementarFija();
    void decrementarFija();
    void limpiar();
    void calcular();
    void ayuda();
    void leerPunto(QPointF dibujo);

private:
    void SetupWindow();
    void llenarFijas();
    bool fijaModificable() const;
    void accionFlechas(int accion);
    // Why no curve can be drawn for the chosen pair; empty when one can.
    QString motivoSinCurva() const;

    ServicioDialogos& Servicio;
    LienzoPanel* Lienzo;
    QScrollBar* Flechas;
    int numeroEntrada = 0;
    int numeroSalida = 0;
    int numeroFija = 0;
    int iteradorCalcular = 0;
    brumiax::Universo* entradas;
    brumiax::Universo* salidas;
    brumiax::BloqueConcrecion* concreto;
    std::vector<float> entra;
    std::vector<float> sale;
    GraficoXY Curvas;
    QString Lectura;
    MenuExportar* Menu;
};
