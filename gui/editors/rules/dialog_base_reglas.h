#pragma once
// The rule base editor: one rule at a time, changed in place.

#include <QDialog>

namespace brumiax {
class MaquinaInferencia;
class Universo;
}  // namespace brumiax

class FlechasAjuste;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class ServicioDialogos;

// The rule base editor: shows one rule at a time as text and changes its
// consequents, hedges, certainty and weight in place, moves between rules,
// finds or adds rules through the go-to dialog and deletes rules.
class DialogBaseReglas : public QDialog {
    Q_OBJECT
public:
    DialogBaseReglas(ServicioDialogos& servicio, brumiax::MaquinaInferencia& motor,
                     QWidget* padre = nullptr);

    int numeroRegla() const { return NumeroRegla; }
    int numeroLinea() const { return NumeroLinea; }

    QLineEdit* cajaNumeroRegla() const { return CajaNumeroRegla; }
    QLineEdit* cajaNumeroReglas() const { return CajaNumeroReglas; }
    QLineEdit* cajaCerteza() const { return CajaCerteza; }
    QLineEdit* cajaPeso() const { return CajaPeso; }
    QCheckBox* casillaDisyuntiva() const { return CasillaDisyuntiva; }
    QCheckBox* casillaNegada() const { return CasillaNegada; }
    QLineEdit* cajaModificador() const { return CajaModificador; }
    FlechasAjuste* flechasModificador() const { return FlechasModificador; }
    QListWidget* listaRegla() const { return ListaRegla; }
    QLineEdit* cajaCondicion() const { return CajaCondicion; }
    QPushButton* botonCondicion() const { return BotonCondicion; }
    QListWidget* listaConsecuente() const { return ListaConsecuente; }
    QPushButton* botonSiguiente() const { return BotonSiguiente; }
    QPushButton* botonAnterior() const { return BotonAnterior; }
    QPushButton* botonIrA() const { return BotonIrA; }
    QPushButton* botonEliminar() const { return BotonEliminar; }
    QPushButton* botonEliminarTodas() const { return BotonEliminarTodas; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

    void accept() override;
    // Escape and the close box keep a typed certainty as Ok does: the editor
    // has no cancel, every other change is already in the rule base.
    void reject() override;

private:
    void construirControles();
    void conectar();

    int numeroEntradas() const;
    // The lines of the rule's condition: one per input, or one expression.
    int lineasCondicion() const;
    // Reads the condition box into the rule; a text that cannot be read is
    // refused with where and why, and the rule stays as it was.
    void aplicarCondicion();
    // Stores the certainty box, and the weight box with it.
    void guardarCerteza();
    void guardarPeso();
    void escribirNumeroReglas();
    void mostrarRegla();
    void llenarTextoRegla();
    void llenarModificador();
    void llenarConsecuente();
    void cambiarModificador(bool subir);

    void lineaSeleccionada(int linea);
    void consecuenteSeleccionado(int posicion);
    void siguiente();
    void anterior();
    void irA();
    // Stores the certainty, refuses on a single rule and asks `pregunta`;
    // true when the user agreed.
    bool confirmarEliminacion(const QString& pregunta);
    void eliminar();
    void eliminarTodas();

    ServicioDialogos& Servicio;
    brumiax::MaquinaInferencia& motor;
    brumiax::Universo& entradas;
    brumiax::Universo& salidas;
    int NumeroRegla = 0;
    int NumeroLinea = 1;

    QLineEdit* CajaNumeroRegla;
    QLineEdit* CajaNumeroReglas;
    QLineEdit* CajaCerteza;
    QLineEdit* CajaPeso;
    QCheckBox* CasillaDisyuntiva;
    QCheckBox* CasillaNegada;
    QLineEdit* CajaModificador;
    FlechasAjuste* FlechasModificador;
    QListWidget* ListaRegla;
    QLineEdit* CajaCondicion;
    QPushButton* BotonCondicion;
    QListWidget* ListaConsecuente;
    QPushButton* BotonSiguiente;
    QPushButton* BotonAnterior;
    QPushButton* BotonIrA;
    QPushButton* BotonEliminar;
    QPushButton* BotonEliminarTodas;
    QPushButton* BotonOk;
    QPushButton* BotonAyuda;
};
