#pragma once
// Fast definition of the rule base: every rule, then consequents by a trend.

#include <QDialog>

namespace brumiax {
class MaquinaInferencia;
class Universo;
}  // namespace brumiax

class FlechasAjuste;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class ServicioDialogos;

// Fast definition of the rule base: the complete set of rules, then the
// consequents of one output variable at a time by a trend. Every change is
// made in the engine at once and stays whichever button closes the dialog.
class DialogRapida : public QDialog {
    Q_OBJECT
public:
    // The largest complete set of rules the dialog builds; beyond it the
    // rule base would take more memory and time than anyone can work with.
    static constexpr long long LimiteReglas = 100000;

    DialogRapida(ServicioDialogos& servicio, brumiax::MaquinaInferencia& motor,
                 QWidget* padre = nullptr);

    // The number of rules of the complete set over `entradas`, saturated just
    // above `limite` so that it never overflows.
    static long long numeroReglasCompletas(const brumiax::Universo& entradas, long long limite);

    int numeroVariable() const { return NumeroVariable; }
    int numeroConjunto() const { return NumeroConjunto; }

    QLineEdit* cajaVariable() const { return CajaVariable; }
    FlechasAjuste* flechasVariable() const { return FlechasVariable; }
    QListWidget* listaEtiquetas() const { return ListaEtiquetas; }
    QRadioButton* botonCreciente() const { return BotonCreciente; }
    QRadioButton* botonDecreciente() const { return BotonDecreciente; }
    QRadioButton* botonConstante() const { return BotonConstante; }
    QPushButton* botonDefinir() const { return BotonDefinir; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonCancelar() const { return BotonCancelar; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

private:
    enum class Tendencia { Creciente, Decreciente, Constante };

    void construirControles();
    void mostrarVariable();
    void moverVariable(int paso);
    void aplicarTendencia(Tendencia tendencia, QRadioButton* boton);
    void definirReglas();
    void error(const QString& texto);

    ServicioDialogos& Servicio;
    brumiax::MaquinaInferencia& motor;
    brumiax::Universo& salidas;
    int NumeroVariable = 0;
    int NumeroConjunto = 0;

    QLineEdit* CajaVariable;
    FlechasAjuste* FlechasVariable;
    QListWidget* ListaEtiquetas;
    QRadioButton* BotonCreciente;
    QRadioButton* BotonDecreciente;
    QRadioButton* BotonConstante;
    QPushButton* BotonDefinir;
    QPushButton* BotonOk;
    QPushButton* BotonCancelar;
    QPushButton* BotonAyuda;
};
