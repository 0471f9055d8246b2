#pragma once
// The mathematical options: the operators of inference and of defuzzification.

#include <QDialog>
#include <memory>

namespace brumiax {
class BloqueConcrecion;
class DocumentoSistema;
class MaquinaInferencia;
class Norma;
}  // namespace brumiax

class QCheckBox;
class QComboBox;
class QPushButton;
class ServicioDialogos;

// Chooses the four operators of inference. A choice takes effect as soon as it
// is made; a family asks for its parameter first; an implication and a
// union-intersection norm of kinds that do not fit together are warned about
// and kept.
class DialogOpcion : public QDialog {
    Q_OBJECT
public:
    // The union-intersection norm belongs to the document, which shares it
    // with every defuzzifier, so the dialog replaces it through the document.
    DialogOpcion(ServicioDialogos& servicio, brumiax::DocumentoSistema& documento,
                 QWidget* padre = nullptr);

    // The norm identifier of each entry of the composition and AND lists, and
    // of the union-intersection list (-1 for the separator); the implication
    // identifier of each entry of the implication list.
    static const QVector<int>& normasT();
    static const QVector<int>& normasConjuncion();
    static const QVector<int>& implicaciones();
    // The lower bound a family's parameter must exceed.
    static float minimoParametro(int identificadorNorma);

    QComboBox* listaImplicacion() const { return ListaImplicacion; }
    QComboBox* listaComposicion() const { return ListaComposicion; }
    QComboBox* listaAnd() const { return ListaAnd; }
    QComboBox* listaConjuncion() const { return ListaConjuncion; }
    QCheckBox* casillaSinUmbral() const { return CasillaSinUmbral; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

private:
    void construirControles();
    void seleccionarActuales();
    // The norm of an entry, asking for a family's parameter; nullptr when the
    // parameter dialog was cancelled or the entry creates nothing.
    std::unique_ptr<brumiax::Norma> crearNormaDeLista(int identificador);
    void avisar(const QString& texto);
    const brumiax::Norma& conjuncionActual() const;
    // Warns when the implication and the union-intersection norm do not fit;
    // `sujeto` begins the message.
    void avisarSiNoEncajan(const char* sujeto);
    // A choice in the composition or the AND list.
    void nuevaNormaT(QComboBox* lista, int posicion,
                     void (brumiax::MaquinaInferencia::*instalar)(std::unique_ptr<brumiax::Norma>),
                     const brumiax::Norma& (brumiax::MaquinaInferencia::*actual)() const);

    void nuevaImplicacion(int posicion);
    void nuevaComposicion(int posicion);
    void nuevoAnd(int posicion);
    void nuevaConjuncion(int posicion);

    ServicioDialogos& Servicio;
    brumiax::DocumentoSistema& Documento;
    brumiax::MaquinaInferencia& motor;
    brumiax::BloqueConcrecion& concreto;

    QComboBox* ListaImplicacion;
    QComboBox* ListaComposicion;
    QComboBox* ListaAnd;
    QComboBox* ListaConjuncion;
    // Systems from other tools count degrees down to 1e-6 instead of 0.0001;
    // the box shows it and lets it be changed, like the operators, at once.
    QCheckBox* CasillaSinUmbral;
    QPushButton* BotonOk;
    QPushButton* BotonAyuda;
};
