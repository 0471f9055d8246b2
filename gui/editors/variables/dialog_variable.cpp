/*
 * Edits the variables of one universe and their fuzzy sets, writing each accepted action straight
 * into the universe, so Ok merely closes the dialog. The selection lives in NumeroVariable,
 * NumeroConjunto and cd, a plain pointer to the chosen set that has to be cleared before that set
 * is removed. Actions change the data, call marcarCambio() and finish in nuevaVariable() or
 * nuevoConjunto(), which read the selection back from the lists, fetch cd again and repaint. Mouse
 * signals from the canvas drag one key point, which is written on release.
 */
#include "editors/variables/dialog_variable.h"

#include "canvas/lienzo_variable.h"
#include "canvas/marco_escalado.h"
#include "canvas/menu_exportar.h"
#include "editors/sets/dialog_insertar_conjunto.h"
#include "editors/sets/recibir_datos.h"
#include "editors/variables/dialog_autodefinir_variable_entrada.h"
#include "editors/variables/dialog_definir_variable_entrada.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"
#include "plots/grafico_xy.h"

#include "document/edicion_variables.h"
#include "inference/limites_sistema.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace brumiax;

namespace {

// Takes the length from the string itself, and reads the model's names as UTF-8.
QString texto(const std::string& t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); }

QFrame* raya() {
    auto* linea = new QFrame;
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    return linea;
}

QPushButton* boton(const char* rotulo) { return new QPushButton(QString::fromLatin1(rotulo)); }

}  // namespace

// Builds and connects the widgets but loads no data: the lists stay empty until iniciar() is
// called.
DialogVariable::DialogVariable(ServicioDialogos& servicio, int& cambios, Universo& universo,
                               MaquinaInferencia& motor, bool entrada, QWidget* padre)
    : QDialog(padre),
      Servicio(servicio),
      universo(universo),
      motorOriginal(motor),
      cambios(cambios) {
    setWindowTitle(entrada ? QStringLiteral("Variables of the Input Universe")
                           : QStringLiteral("Variables of the Output Universe"));

    TStaticNombreVariable = new QLabel(QStringLiteral("Name of the Variable"));
    TStaticNombreConjunto = new QLabel(QStringLiteral("Label"));
    TStaticTipoConjunto = new QLabel(QStringLiteral("Type of Fuzzy Set"));
    TButtonDefVar = boton("Variable Definition");
    TButtonInsVar = boton("Insert Variable");
    TButtonEliVar = boton("Eliminate Variable");
    TButtonDefCon = boton("Set Definition");
    TButtonInsCon = boton("Insert Set");
    TButtonEliCon = boton("Eliminate Set");
    TButtonAutoDefinir = boton("Autodefinition");
    TButtonOk = boton("Ok");
    TButtonHelp = boton("Help");
    TComboBoxNombreVariable = new QComboBox;
    TComboBoxTipoConjunto = new QComboBox;
    TComboBoxNombreConjunto = new QComboBox;
    Lienzo = new LienzoVariable(entrada);
    // Both callbacks read the canvas when they are called, so an export follows the variable shown
    // at that moment. Without a variable the CSV text is empty.
    new MenuExportar(
        Lienzo, Servicio, [this](QPainter& p, const QSizeF& t) { Lienzo->pintar(p, t); },
        [this] {
            return Lienzo->variable() ? csvGraficoXY(graficoVariable(*Lienzo->variable(), 401))
                                      : QString();
        },
        QStringLiteral("variable"));

    // Variable band: the list and its buttons; the editor fills the right column.
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(TStaticNombreVariable);
    izquierda->addWidget(TComboBoxNombreVariable);
    auto* botonesVariable = new QHBoxLayout;
    botonesVariable->addWidget(TButtonDefVar);
    botonesVariable->addWidget(TButtonInsVar);
    botonesVariable->addWidget(TButtonEliVar);
    izquierda->addLayout(botonesVariable);
    ColumnaDerecha = new QVBoxLayout;
    auto* bandaVariable = new QHBoxLayout;
    // The stretch factors share the width 3 to 2 between the variable list and the right column.
    bandaVariable->addLayout(izquierda, 3);
    bandaVariable->addLayout(ColumnaDerecha, 2);

    // Set band.
    auto* bandaConjunto = new QGridLayout;
    bandaConjunto->addWidget(TStaticNombreConjunto, 0, 0);
    bandaConjunto->addWidget(TStaticTipoConjunto, 0, 1);
    bandaConjunto->addWidget(TComboBoxNombreConjunto, 1, 0);
    bandaConjunto->addWidget(TComboBoxTipoConjunto, 1, 1);
    auto* botonesConjunto = new QHBoxLayout;
    botonesConjunto->addWidget(TButtonDefCon);
    botonesConjunto->addWidget(TButtonInsCon);
    botonesConjunto->addWidget(TButtonEliCon);
    bandaConjunto->addLayout(botonesConjunto, 2, 0);
    bandaConjunto->addWidget(TButtonAutoDefinir, 2, 1);

    QHBoxLayout* abajo = filaBotones({TButtonOk, TButtonHelp});

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(bandaVariable);
    disposicion->addWidget(raya());
    // Only this row has a stretch factor, so the extra height of a larger window goes to the
    // canvas.
    disposicion->addWidget(
        new MarcoEscalado(Lienzo, Lienzo->sizeHint(), Qt::AlignHCenter | Qt::AlignTop), 1);
    disposicion->addWidget(raya());
    disposicion->addLayout(bandaConjunto);
    disposicion->addLayout(abajo);

    // activated is emitted for choices by the user, not for changes made by code. The lists can
    // therefore be cleared and refilled inside these slots without calling them again.
    connect(TComboBoxNombreVariable, &QComboBox::activated, this, &DialogVariable::nuevaVariable);
    connect(TComboBoxNombreConjunto, &QComboBox::activated, this, &DialogVariable::nuevoConjunto);
    connect(TComboBoxTipoConjunto, &QComboBox::activated, this, &DialogVariable::nuevoTipo);
    connect(TButtonDefVar, &QPushButton::clicked, this, &DialogVariable::definirVariable);
    connect(TButtonInsVar, &QPushButton::clicked, this, &DialogVariable::insertarVariable);
    connect(TButtonEliVar, &QPushButton::clicked, this, &DialogVariable::eliminarVariable);
    connect(TButtonDefCon, &QPushButton::clicked, this, &DialogVariable::definirConjunto);
    connect(TButtonInsCon, &QPushButton::clicked, this, &DialogVariable::insertarConjunto);
    connect(TButtonEliCon, &QPushButton::clicked, this, &DialogVariable::eliminarConjunto);
    connect(TButtonAutoDefinir, &QPushButton::clicked, this, &DialogVariable::autodefinir);
    connect(TButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(TButtonHelp, &QPushButton::clicked, this,
            [this] { Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temaAyuda()); });
    connect(Lienzo, &LienzoVariable::pulsado, this, &DialogVariable::EvLButtonDown);
    connect(Lienzo, &LienzoVariable::movido, this, &DialogVariable::EvMouseMove);
    connect(Lienzo, &LienzoVariable::soltado, this, &DialogVariable::EvLButtonUp);
}

// Must run once after construction. NumeroVariable is set first because llenarVariables() selects
// that entry, and nuevaVariable() then reads it back from the list.
void DialogVariable::iniciar() {
    TComboBoxTipoConjunto->addItems(
        DialogInsertarConjunto::tiposConjunto(lado() == LadoRegla::Consecuente));
    NumeroVariable = 0;
    llenarVariables();
    nuevaVariable();
}

// Gives null for an index outside the universe, which includes an empty universe; callers test for
// it before using the variable.
Variable* DialogVariable::variableActual() const {
    if (NumeroVariable < 0 || NumeroVariable >= universo.numeroVariables()) return nullptr;
    return &universo.variable(NumeroVariable);
}

// Clearing the list loses its selection, which is then restored from NumeroVariable. Code that
// moves to another variable has to set that index before calling this.
void DialogVariable::llenarVariables() {
    TComboBoxNombreVariable->clear();
    for (int i = 0; i < universo.numeroVariables(); ++i)
        TComboBoxNombreVariable->addItem(texto(universo.nombreVariable(i)));
    TComboBoxNombreVariable->setCurrentIndex(NumeroVariable);
}

// Restores the selection from NumeroConjunto in the same way. With no variable the list stays
// empty and its index is -1, which nuevoConjunto() raises to 0.
void DialogVariable::llenarConjuntos() {
    TComboBoxNombreConjunto->clear();
    if (const Variable* v = variableActual())
        for (int i = 0; i < v->numeroConjuntos(); ++i)
            TComboBoxNombreConjunto->addItem(texto(v->conjunto(i)->nombre()));
    TComboBoxNombreConjunto->setCurrentIndex(NumeroConjunto);
}

// Takes the variable from the list, not from NumeroVariable, so after an insertion or a removal
// llenarVariables() must run first. The selection of sets always returns to the first one.
void DialogVariable::nuevaVariable() {
    NumeroVariable = std::max(TComboBoxNombreVariable->currentIndex(), 0);
    NumeroConjunto = 0;
    // nuevoConjunto() reads the set list's index, which still belongs to the former variable, so
    // the list is refilled before the call.
    llenarConjuntos();
    nuevoConjunto();
    // Refilling the list here also shows a name that definirVariable() has just changed.
    llenarVariables();
    seleccionarDerecha();
    // Every fuzzifier waits in the middle of its range, where the plots show it.
    for (int i = 0; i < universo.numeroVariables(); ++i) {
        // The sum is taken in double because it may not fit a float: 2e38 and 3e38 add up to 5e38,
        // although their middle, 2.5e38, does fit.
        Variable& v = universo.variable(i);
        v.difusorEntrada().entrada(
            static_cast<float>((static_cast<double>(v.rangoMinimo()) + v.rangoMaximo()) / 2));
    }
    // nuevoConjunto() has painted already, but before the fuzzifiers were moved.
    pintarVariable();
}

// Brings NumeroConjunto, cd, the type list and the drawing in line with the set list. It is the
// step that makes cd valid again after a set was replaced or removed.
void DialogVariable::nuevoConjunto() {
    NumeroConjunto = std::max(TComboBoxNombreConjunto->currentIndex(), 0);
    Variable* v = variableActual();
    // A variable without sets, or no variable at all, leaves cd null, and the editing slots then
    // return early or do without it.
    cd = v && NumeroConjunto < v->numeroConjuntos() ? v->conjunto(NumeroConjunto) : nullptr;
    if (cd)
        TComboBoxTipoConjunto->setCurrentIndex(TComboBoxTipoConjunto->findText(texto(cd->tipo())));
    llenarConjuntos();
    pintarVariable();
}

// The argument is an index in the type list. The new set is built while the old one still exists,
// because it takes over the old name and is derived from the old set.
void DialogVariable::nuevoTipo(int entrada) {
    Variable* v = variableActual();
    if (!v || !cd) return;
    // The list answers every choice, the entry already shown included; only a
    // different type rebuilds the set, so its points are not reset for nothing.
    if (entrada == TComboBoxTipoConjunto->findText(texto(cd->tipo()))) return;
    auto nuevo = conjuntoNuevo(entrada, cd->nombre(), *cd);
    if (!nuevo) {
        // Refused: the list shows the set's own type again.
        nuevoConjunto();
        return;
    }
    // cd points to the set about to be removed and must not outlive it.
    cd = nullptr;
    v->eliminarConjuntos(NumeroConjunto);
    // The new set takes the index of the old one, so the other sets keep their numbers and no
    // renumbering is needed.
    v->insertarConjuntos(std::move(nuevo), NumeroConjunto);
    marcarCambio();
    nuevoConjunto();
}

void DialogVariable::definirVariable() {
    Variable* v = variableActual();
    if (!v) return;
    DialogDefinirVariableEntrada dialogo(Servicio, texto(v->nombreVariable()), v->rangoMinimo(),
                                         v->rangoMaximo(), v->numeroIntervalos(),
                                         maximoIntervalos(NumeroVariable), this);
    if (Servicio.ejecutar(dialogo) == QDialog::Accepted) {
        // The old range has to be saved before the setters overwrite it, as mapearVariable() needs
        // both the old and the new one.
        const float m0 = v->rangoMinimo(), M0 = v->rangoMaximo();
        v->nombreVariable(dialogo.nombre().toStdString());
        v->rangoMinimo(dialogo.minimo());
        v->rangoMaximo(dialogo.maximo());
        v->numeroIntervalos(dialogo.intervalos());
        // Width of one interval: a range of -1 to 1 with 20 intervals gives 0.1. The dialog never
        // returns fewer than 1 interval, so the division is defined.
        v->intervalo(static_cast<float>((static_cast<double>(dialogo.maximo()) - dialogo.minimo()) /
                                        dialogo.intervalos()));
        mapearVariable(*v, m0, M0, dialogo.minimo(), dialogo.maximo(), mapeaDifusor());
        marcarCambio();
    }
    // Runs after a cancel as well, which takes the selection back to the first set.
    nuevaVariable();
}

void DialogVariable::insertarVariable() {
    // The limit is asked for with the index one past the last variable, which no existing variable
    // has.
    DialogDefinirVariableEntrada dialogo(Servicio, nombreVariableNueva(), -1.0f, 1.0f, 20,
                                         maximoIntervalos(universo.numeroVariables()), this);
    if (Servicio.ejecutar(dialogo) == QDialog::Accepted) {
        auto nueva = variableNueva(dialogo.nombre().toStdString(), dialogo.minimo(),
                                   dialogo.maximo(), dialogo.intervalos());
        // The new variable goes right after the selected one: with index 1 selected out of 3, it
        // becomes index 2. In an empty universe the minimum keeps the position at 0.
        const int posicion = std::min(NumeroVariable + 1, universo.numeroVariables());
        meterVariable(std::move(nueva), posicion);
        NumeroVariable = posicion;
        variableInsertada(posicion);
        cambios = 1;
        marcarCambio();
    }
    // The list must select the new index before nuevaVariable() reads it. After a cancel
    // NumeroVariable is unchanged and the same variable stays selected.
    llenarVariables();
    nuevaVariable();
}

int DialogVariable::maximoIntervalos(int posicion) const {
    // An input's grid is not walked by a calculation; an output's is.
    if (lado() == LadoRegla::Antecedente) return kMaximoIntervalos;
    return maximoIntervalosSalida(motorOriginal.entradas(), universo, motorOriginal.numeroReglas(),
                                  posicion);
}

// Ownership of the variable passes to the universe here.
void DialogVariable::meterVariable(std::unique_ptr<Variable> variable, int posicion) {
    universo.insertarVariable(std::move(variable), posicion);
}

void DialogVariable::quitarVariable(int posicion) { universo.eliminarVariable(posicion); }

// Refuses after telling the user why; conjuntoNuevo() turns the refusal into a null result.
bool DialogVariable::admiteConclusionLineal() {
    avisar(QStringLiteral("A linear conclusion can only be a set of an output variable."));
    return false;
}

// A null result means that no set was made, and callers then leave the variable's sets untouched.
// The old set matters only for shapes built from its support; a linear conclusion is built from
// the number of inputs and the variable's range.
std::unique_ptr<ConjuntoDifuso> DialogVariable::conjuntoNuevo(int entrada,
                                                              const std::string& nombre,
                                                              const ConjuntoDifuso& viejo) {
    const Variable* v = variableActual();
    if (!v) return nullptr;
    if (identificadorDeEntradaTipo(entrada) != kConjuntoLineal)
        return conjuntoDesdeSoporte(entrada, nombre, viejo, v->rangoMinimo(), v->rangoMaximo());
    if (!admiteConclusionLineal()) return nullptr;
    return conclusionLinealNueva(nombre, motorOriginal.entradas().numeroVariables(),
                                 v->rangoMinimo(), v->rangoMaximo());
}

// The names follow the index order of the engine's inputs, whichever universe is being edited.
QStringList DialogVariable::nombresEntradas() const {
    QStringList nombres;
    const Universo& entradas = motorOriginal.entradas();
    for (int i = 0; i < entradas.numeroVariables(); ++i)
        nombres.append(texto(entradas.nombreVariable(i)));
    return nombres;
}

// Inside this method the parameter hides the helper function texto().
void DialogVariable::avisar(const QString& texto) {
    Servicio.mensaje(this, texto, QStringLiteral("Error"), ServicioDialogos::Ok,
                     ServicioDialogos::Icono::Ninguno);
}

// Anything but Ok counts as a refusal. The character 0x00BF is the inverted question mark that
// opens the sentence.
bool DialogVariable::confirmarEliminacion(const std::string& nombre) {
    const QString pregunta = QChar(0x00BF) + QStringLiteral("Do you want to eliminate ") +
                             texto(nombre) + QStringLiteral(" ?");
    return Servicio.mensaje(this, pregunta, QStringLiteral("Warning"),
                            ServicioDialogos::Ok | ServicioDialogos::Cancelar,
                            ServicioDialogos::Icono::Pregunta) == ServicioDialogos::Ok;
}

// The universe keeps at least one variable, so the last one is refused before any confirmation is
// asked.
void DialogVariable::eliminarVariable() {
    const Variable* v = variableActual();
    if (!v) return;
    if (universo.numeroVariables() == 1) {
        avisar(QStringLiteral("You can not eliminate all the variables"));
        return;
    }
    if (!confirmarEliminacion(v->nombreVariable())) return;
    // cd points to a set of the variable being removed, so it is cleared first; v must not be used
    // after the removal either.
    cd = nullptr;
    quitarVariable(NumeroVariable);
    cambios = 1;
    marcarCambio();
    // The old index may lie past the end now, so the selection goes to the first variable.
    NumeroVariable = 0;
    llenarVariables();
    nuevaVariable();
}

// Reads both indices from the lists again and fetches cd from them, so it does not depend on an
// earlier selection being current.
void DialogVariable::definirConjunto() {
    NumeroVariable = std::max(TComboBoxNombreVariable->currentIndex(), 0);
    NumeroConjunto = std::max(TComboBoxNombreConjunto->currentIndex(), 0);
    Variable* v = variableActual();
    if (!v || NumeroConjunto >= v->numeroConjuntos()) return;
    cd = v->conjunto(NumeroConjunto);
    if (recibirDatos(Servicio, this, *cd, v->rangoMinimo(), v->rangoMaximo(), nombresEntradas()))
        marcarCambio();
    // Runs whether or not the edit was accepted, and shows a changed name or shape at once.
    nuevoConjunto();
}

// Needs a selected set, since the new one may be derived from its support.
void DialogVariable::insertarConjunto() {
    Variable* v = variableActual();
    if (!v || !cd) return;
    DialogInsertarConjunto dialogo(Servicio, std::max(TComboBoxTipoConjunto->currentIndex(), 0),
                                   nombreConjuntoNuevo(), this, lado() == LadoRegla::Consecuente);
    if (Servicio.ejecutar(dialogo) == QDialog::Accepted) {
        auto nuevo = conjuntoNuevo(dialogo.tipo(), dialogo.nombre().toStdString(), *cd);
        if (nuevo) {
            v->insertarConjuntos(std::move(nuevo), NumeroConjunto + 1);
            // Receives the index of the set the new one follows, so it must run before
            // NumeroConjunto is advanced. With set 1 selected, the new set is 2 and the former set
            // 2 becomes 3.
            renumerarTrasInsertar(motorOriginal, lado(), NumeroVariable, NumeroConjunto);
            ++NumeroConjunto;
            marcarCambio();
        }
    }
    // Selects the new set in the list, because nuevoConjunto() takes its index from there.
    llenarConjuntos();
    nuevoConjunto();
}

// The last set of a variable cannot be removed. Whatever the outcome, nuevaVariable() at the end
// returns to the first set.
void DialogVariable::eliminarConjunto() {
    Variable* v = variableActual();
    if (!v || !cd) return;
    if (v->numeroConjuntos() == 1) {
        avisar(QStringLiteral("You can not eliminate all the labels"));
    } else if (confirmarEliminacion(cd->nombre())) {
        // Renumbering comes before the removal, while the set's number still refers to it; the
        // result decides whether cambios is raised.
        if (renumerarAntesDeEliminar(motorOriginal, lado(), NumeroVariable, NumeroConjunto))
            cambios = 1;
        cd = nullptr;
        v->eliminarConjuntos(NumeroConjunto);
        NumeroConjunto = 0;
        llenarConjuntos();
        marcarCambio();
    }
    nuevaVariable();
}

// Offers the present number of sets as the starting value, and replaces the sets only if the
// dialog is accepted.
void DialogVariable::autodefinir() {
    Variable* v = variableActual();
    if (!v) return;
    const int anteriores = v->numeroConjuntos();
    DialogAutodefinirVariableEntrada dialogo(Servicio, anteriores, this);
    if (Servicio.ejecutar(dialogo) == QDialog::Accepted) {
        // The sets are about to be redefined, so the old pointer is dropped; nuevaVariable()
        // fetches a new one.
        cd = nullptr;
        if (dialogo.forma() == DialogAutodefinirVariableEntrada::Trapezoidal)
            v->autodefinirConjuntosRectos(dialogo.numeroConjuntos());
        else
            v->autodefinirConjuntosCurvos(dialogo.numeroConjuntos());
        // With an unchanged count the set numbers stay within the same range, so cambios is raised
        // only when the count differs.
        if (dialogo.numeroConjuntos() != anteriores) cambios = 1;
        marcarCambio();
    }
    nuevaVariable();
}

// Ends any drag in progress and recomputes the handles from the current shape and range, so it has
// to run after either of them changes.
void DialogVariable::pintarVariable() {
    const Variable* v = variableActual();
    PuntoArrastrado = 0;
    if (v && cd)
        Arrastre = geometria_variable::asas(
            *cd, geometria_variable::escalaVariable(v->rangoMinimo(), v->rangoMaximo()));
    else
        Arrastre = geometria_variable::Asas();
    Lienzo->mostrar(v, NumeroConjunto);
}

// Handles are numbered from 1, and 0 in PuntoArrastrado means that nothing is being dragged.
void DialogVariable::EvLButtonDown(QPoint punto) {
    const Variable* v = variableActual();
    PuntoArrastrado = 0;
    if (!v || !cd) return;
    Arrastre = geometria_variable::asas(
        *cd, geometria_variable::escalaVariable(v->rangoMinimo(), v->rangoMaximo()));
    PuntoArrastrado = geometria_variable::asaEn(Arrastre, punto);
    if (PuntoArrastrado != 0) {
        // The column is stored after limiting, as the release column will be, so that the two can
        // be compared.
        ColumnaPulsada = geometria_variable::limitarArrastre(Arrastre, PuntoArrastrado, punto.x());
        Lienzo->setCursor(Qt::SizeHorCursor);
    }
}

// Does not change the set: it only moves the pointer back when it leaves the columns open to the
// dragged handle, placing it at the handle's own height.
void DialogVariable::EvMouseMove(QPoint punto) {
    const int k = PuntoArrastrado;
    if (k == 0) return;
    const int x = geometria_variable::limitarArrastre(Arrastre, k, punto.x());
    if (x != punto.x())
        QCursor::setPos(Lienzo->mapToGlobal(Lienzo->enLienzo(QPoint(x, Arrastre.puntos[k].y()))));
}

void DialogVariable::EvLButtonUp(QPoint punto) {
    const int k = PuntoArrastrado;
    const Variable* v = variableActual();
    if (k == 0 || !v || !cd) return;
    // Not every window system lets a program move the cursor, so the release
    // is held between the neighbouring key points here as well.
    const int x = geometria_variable::limitarArrastre(Arrastre, k, punto.x());
    // The drag is closed before the set is written, so later mouse moves are ignored.
    PuntoArrastrado = 0;
    Lienzo->unsetCursor();
    // A click that ends where it began is no drag: the key point keeps its
    // exact value instead of the abscissa of the pixel column it lies in.
    if (x != ColumnaPulsada) {
        const double abscisa = geometria_variable::abscisaSoltada(
            Arrastre, geometria_variable::escalaVariable(v->rangoMinimo(), v->rangoMaximo()), x);
        // Handle k stands for key point k - 1, since handles count from 1 and key points from 0.
        moverPuntoClave(*cd, k - 1, static_cast<float>(abscisa));
        marcarCambio();
    }
    // Recomputes the handles, which still describe the shape as it was when the button was
    // pressed.
    pintarVariable();
}
