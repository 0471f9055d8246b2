#pragma once
// What the input and output variable editors share: bands, graph and operations.

#include "canvas/geometria_variable.h"

#include <QDialog>

#include <memory>
#include <string>

class LienzoVariable;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ServicioDialogos;

namespace brumiax {
class ConjuntoDifuso;
class MaquinaInferencia;
class Universo;
class Variable;
enum class LadoRegla;
}  // namespace brumiax

// What the input and the output variable editors share: the variable and set
// bands, the graph with its drag handles, and every operation on variables
// and sets. The editors change the document's universe and rules in place;
// `cambios` is set to 1 when the rules must be defined again.
class DialogVariable : public QDialog {
    Q_OBJECT
public:
    int numeroVariable() const { return NumeroVariable; }
    int numeroConjunto() const { return NumeroConjunto; }
    brumiax::ConjuntoDifuso* conjuntoSeleccionado() const { return cd; }
    // True once anything of the document was changed during this run.
    bool modificado() const { return Modificado; }
    LienzoVariable* lienzo() const { return Lienzo; }
    // The handles as last computed, and the key point being dragged (0: none).
    const geometria_variable::Asas& asas() const { return Arrastre; }
    int puntoArrastrado() const { return PuntoArrastrado; }

    QLabel* TStaticNombreVariable;
    QLabel* TStaticNombreConjunto;
    QLabel* TStaticTipoConjunto;
    QPushButton* TButtonDefVar;
    QPushButton* TButtonInsVar;
    QPushButton* TButtonEliVar;
    QPushButton* TButtonDefCon;
    QPushButton* TButtonInsCon;
    QPushButton* TButtonEliCon;
    QPushButton* TButtonAutoDefinir;
    QPushButton* TButtonOk;
    QPushButton* TButtonHelp;
    QComboBox* TComboBoxNombreVariable;
    QComboBox* TComboBoxTipoConjunto;
    QComboBox* TComboBoxNombreConjunto;

public slots:
    void nuevaVariable();
    void nuevoConjunto();
    void nuevoTipo(int entrada);
    void definirVariable();
    void insertarVariable();
    void eliminarVariable();
    void definirConjunto();
    void insertarConjunto();
    void eliminarConjunto();
    void autodefinir();
    void pintarVariable();

    // The drag of a handle, in drawing coordinates.
    void EvLButtonDown(QPoint punto);
    void EvMouseMove(QPoint punto);
    void EvLButtonUp(QPoint punto);

protected:
    DialogVariable(ServicioDialogos& servicio, int& cambios, brumiax::Universo& universo,
                   brumiax::MaquinaInferencia& motor, bool entrada, QWidget* padre);
    // Fills the lists and selects the first variable and set; the editors call
    // it once their own controls exist.
    void iniciar();

    brumiax::Variable* variableActual() const;
    // The most grid intervals the variable at `posicion` (past the end: a new
    // one) may have in this system.
    int maximoIntervalos(int posicion) const;
    void marcarCambio() { Modificado = true; }

    virtual QString nombreVariableNueva() const = 0;
    virtual QString nombreConjuntoNuevo() const = 0;
    virtual brumiax::LadoRegla lado() const = 0;
    virtual int temaAyuda() const = 0;
    // The input editor also moves the fuzzifier with a new range.
    virtual bool mapeaDifusor() const = 0;
    virtual void variableInsertada(int) {}
    // The input editor also keeps the outputs' linear conclusions in step.
    virtual void meterVariable(std::unique_ptr<brumiax::Variable> variable, int posicion);
    virtual void quitarVariable(int posicion);
    // Whether the selected variable may take a linear conclusion; when not,
    // the user is told why. Only an output may, as the conclusion of its rules.
    virtual bool admiteConclusionLineal();
    // Selects the fuzzifier or defuzzifier of the selected variable.
    virtual void seleccionarDerecha() = 0;

    ServicioDialogos& Servicio;
    brumiax::Universo& universo;
    brumiax::ConjuntoDifuso* cd = nullptr;
    brumiax::MaquinaInferencia& motorOriginal;
    int& cambios;
    int NumeroVariable = 0;
    int NumeroConjunto = 0;
    // The right-hand column of the variable band, filled by each editor.
    QVBoxLayout* ColumnaDerecha;
    LienzoVariable* Lienzo;

    void avisar(const QString& texto);

private:
    void llenarVariables();
    void llenarConjuntos();
    // The set of type-list entry `entrada` that takes the place of, or
    // follows, `viejo`; null when refused.
    std::unique_ptr<brumiax::ConjuntoDifuso> conjuntoNuevo(int entrada, const std::string& nombre,
                                                           const brumiax::ConjuntoDifuso& viejo);
    QStringList nombresEntradas() const;
    bool confirmarEliminacion(const std::string& nombre);

    geometria_variable::Asas Arrastre;
    int PuntoArrastrado = 0;
    // The column where the drag began; a release there moved nothing.
    int ColumnaPulsada = 0;
    bool Modificado = false;
};
