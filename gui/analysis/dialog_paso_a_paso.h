#pragma once
// The step-by-step view: one calculation followed from fuzzification to crisp output.

#include <QDialog>
#include <cstdint>
#include <vector>

class LienzoPanel;
class VistaActivacion;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ServicioDialogos;

namespace brumiax {
class BloqueConcrecion;
class MaquinaInferencia;
class Universo;
}  // namespace brumiax

// Follows one calculation in five steps: the fuzzification of an input, the
// rules that fire, one rule's conclusion, the aggregation of all conclusions
// and the crisp output. An output with linear conclusions has no sets over
// its axis to aggregate: steps 3 and 4 show each firing rule's degree and
// value (its linear function at the inputs), as stems over the output axis
// and as lines of text, and then the weighted average or sum they make.
class DialogPasoAPaso : public QDialog {
    Q_OBJECT
public:
    static constexpr int UltimoPaso = 5;

    DialogPasoAPaso(ServicioDialogos& servicio, brumiax::Universo& entradas,
                    brumiax::Universo& salidas, brumiax::BloqueConcrecion& concreto,
                    QWidget* padre = nullptr);

    int paso() const { return numeroPaso; }
    int entradaMostrada() const { return numeroEntrada; }
    int salidaMostrada() const { return numeroSalida; }
    // The rule of step 3; -1 while no rule fires.
    int reglaMostrada() const { return numeroRegla; }
    const std::vector<float>& valoresEntrada() const { return entra; }
    const std::vector<float>& valoresSalida() const { return sale; }
    LienzoPanel* panelDifusor() const { return PanelDifusor; }
    LienzoPanel* panelRegla() const { return PanelRegla; }
    LienzoPanel* panelUnion() const { return PanelUnion; }
    VistaActivacion* activacion() const { return Activacion; }

    QLabel* TStaticEntradas;
    QLabel* TStaticDifusor;
    QLabel* TStaticReglas;
    QLabel* TStaticUnion;
    QLabel* TStaticSalida;
    QLabel* TStaticInicio;
    QLabel* TStaticSiguiente;
    QLabel* TStaticTodos;
    QPushButton* TButtonOk;
    QPushButton* TButtonCancel;
    QPushButton* TButtonHelp;
    QComboBox* TComboBoxDifusor;
    QComboBox* TComboBoxSalidas;
    QListWidget* TListBoxEntradas;
    QListWidget* TListBoxReglas;
    QListWidget* TListBoxReglasNumero;
    QLineEdit* TEditConcreto;
    // "No rule fired" beside the crisp output, when it is so; hidden otherwise.
    QLabel* TStaticSinReglas;
    QLabel* TStaticRegla;
    // The degrees, values and sums of an output with linear conclusions;
    // hidden for the other outputs.
    QListWidget* TListBoxConclusiones;
    QLabel* TStaticPaso;
    QPushButton* TButtonInicio;
    QPushButton* TButtonSiguiente;
    QPushButton* TButtonTodos;

public slots:
    void seleccionarEntrada();
    void seleccionarDifusor();
    void seleccionarSalida();
    void seleccionarRegla();
    void pasoACero();
    void incrementarPaso();
    void todosLosPasos();
    void ayuda();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void SetupWindow();
    void construirControles();
    void llenarEntradas();
    void indicarPaso();
    void calcularSalidas();
    void realizarPaso(int paso);
    void limpiarTodo();

    void limpiarDifusor();
    void dibujarDifusor();
    void limpiarListaReglas();
    void llenarListaReglas();
    void limpiarReglaIndividual();
    void dibujarReglaIndividual();
    void limpiarUnionInterseccion();
    void dibujarUnionInterseccion();
    void limpiarConcresor();
    void llenarConcresor();

    brumiax::MaquinaInferencia& motor() const;
    bool salidaDibujable() const;
    // Whether the output shown concludes linear functions of the inputs.
    bool salidaLineal() const;
    // Each firing rule's degree and value for the output shown.
    struct ValorRegla {
        int regla;
        float grado;
        float valor;
    };
    std::vector<ValorRegla> valoresReglas() const;
    void llenarConclusiones(const std::vector<ValorRegla>& valores, bool conCombinacion);
    void dibujarTallos(LienzoPanel* panel, const std::vector<ValorRegla>& valores);
    void dibujarReglaLineal();
    void dibujarAgregacionLineal();

    ServicioDialogos& Servicio;
    LienzoPanel* PanelDifusor;
    LienzoPanel* PanelRegla;
    LienzoPanel* PanelUnion;
    VistaActivacion* Activacion = nullptr;
    int primeraVez = 0;
    int numeroEntrada = 0;
    int numeroSalida = 0;
    int numeroRegla = 0;
    int numeroPaso = 0;
    brumiax::Universo* entradas;
    brumiax::Universo* salidas;
    brumiax::BloqueConcrecion* concreto;
    std::vector<float> entra;
    std::vector<float> sale;
    // Per output, whether no rule concluded anything in the last calculation.
    std::vector<std::uint8_t> sinReglas;
};
