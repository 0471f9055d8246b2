#pragma once
// Go to a rule: finds or adds the rule with a chosen combination of labels.

#include <QDialog>
#include <vector>

namespace brumiax {
class MaquinaInferencia;
class Universo;
}  // namespace brumiax

class FlechasAjuste;
class QLineEdit;
class QListWidget;
class QPushButton;
class ServicioDialogos;

// Appends a rule with the given antecedents, every hedge 1, every consequent
// at the first label and certainty 1; returns its position.
int adicionarReglaNeutra(brumiax::MaquinaInferencia& motor, const std::vector<int>& antecedentes);

// Finds the rule with a chosen combination of antecedent labels, or adds it.
// Rules added here stay in the engine whatever way the dialog is closed.
class DialogIrARegla : public QDialog {
    Q_OBJECT
public:
    // Starts on the rule at `numeroRegla`.
    DialogIrARegla(ServicioDialogos& servicio, brumiax::MaquinaInferencia& motor, int numeroRegla,
                   QWidget* padre = nullptr);

    // The rule found (or the one the dialog started on); read it after Ok.
    int numeroRegla() const { return NumeroRegla; }
    const std::vector<int>& antecedentesBuscados() const { return numCon; }

    QListWidget* listaAntecedentes() const { return ListaAntecedentes; }
    QListWidget* listaEtiquetas() const { return ListaEtiquetas; }
    QLineEdit* cajaNumeroRegla() const { return CajaNumeroRegla; }
    QLineEdit* cajaNumeroReglas() const { return CajaNumeroReglas; }
    FlechasAjuste* flechasRegla() const { return FlechasRegla; }
    QPushButton* botonBuscar() const { return BotonBuscar; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonCancelar() const { return BotonCancelar; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

private:
    void construirControles();
    void llenarAntecedentes();
    void llenarEtiquetas();
    void escribirNumeroRegla();
    void escribirNumeroReglas();
    // The input whose line is selected in the antecedent list, or -1.
    int entradaSeleccionada() const;

    void etiquetaSeleccionada(int posicion);
    void moverRegla(int paso);
    void buscar();

    ServicioDialogos& Servicio;
    brumiax::MaquinaInferencia& motor;
    brumiax::Universo& entradas;
    int NumeroRegla;
    std::vector<int> numCon;

    QListWidget* ListaAntecedentes;
    QListWidget* ListaEtiquetas;
    QLineEdit* CajaNumeroRegla;
    QLineEdit* CajaNumeroReglas;
    FlechasAjuste* FlechasRegla;
    QPushButton* BotonBuscar;
    QPushButton* BotonOk;
    QPushButton* BotonCancelar;
    QPushButton* BotonAyuda;
};
