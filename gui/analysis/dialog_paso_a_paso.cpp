/*
 * Walks one calculation through five steps: fuzzified inputs, fired rules, one rule's conclusion,
 * aggregation and crisp output. Step 1 calculates the outputs and moves the engine's fuzzifiers to
 * the inputs; the later steps build on that state, each filling its own part of the dialog.
 * numeroPaso says how far the view has got, and the selection slots use it to redraw just the
 * parts already shown. Changing an input clears the view and replays the steps in order. Outputs
 * with linear conclusions take a separate path in steps 3 and 4, with stems and a text list in
 * place of curves.
 */
#include "analysis/dialog_paso_a_paso.h"

#include "analysis/dialog_entrar_datos.h"
#include "analysis/salidas_calculadas.h"
#include "analysis/texto_regla_paso.h"
#include "canvas/geometria_variable.h"
#include "canvas/lienzo_panel.h"
#include "canvas/marco_escalado.h"
#include "canvas/menu_exportar.h"
#include "canvas/vista_activacion.h"
#include "help/temas_ayuda.h"
#include "plots/grafico_xy.h"
#include "platform/dialogo_simple.h"
#include "platform/enter_en_lista.h"
#include "platform/servicio_dialogos.h"

#include "defuzzification/bloque_concrecion.h"
#include "defuzzification/reduccion.h"
#include "document/edicion_variables.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/universo.h"

#include <cmath>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace ga = geometria_analisis;

namespace {

// Samples a panel's CSV gives each curve: fine enough to follow any set the
// panels can draw, small enough to read in a spreadsheet.
constexpr int kPuntosCsv = 401;

// The empty panel over the range of `variable`: "1.0", "0.0" and the range ends.
QVector<LienzoPanel::Texto> rotulosPanel(const ga::PanelPaso& panel,
                                         const brumiax::Variable* variable) {
    QVector<LienzoPanel::Texto> textos = {
        {ga::rotuloUno(panel.area), QStringLiteral("1.0"), Qt::AlignHCenter | Qt::AlignBottom,
         Qt::white, panel.area.arriba},
        {ga::rotuloCero(panel.area), QStringLiteral("0.0"), Qt::AlignHCenter | Qt::AlignTop,
         Qt::white, panel.area.abajo},
    };
    if (variable) {
        // Both range ends share one rectangle and are told apart by their left and right
        // alignment.
        const ga::Rectangulo rango = ga::rotuloRango(panel.area, panel.anchoRango);
        textos.append({rango, QString::asprintf("%.2f", double(variable->rangoMinimo())),
                       Qt::AlignLeft | Qt::AlignTop, Qt::white, std::nullopt,
                       panel.area.izquierda});
        textos.append({rango, QString::asprintf("%.2f", double(variable->rangoMaximo())),
                       Qt::AlignRight | Qt::AlignTop, Qt::white, std::nullopt, panel.area.derecha});
    }
    return textos;
}

// The empty panel with its labels; a variable's range also gives the ticks
// the panel shows when enlarged.
void vaciarPanel(LienzoPanel* lienzo, const ga::PanelPaso& panel,
                 const brumiax::Variable* variable) {
    lienzo->vaciar(rotulosPanel(panel, variable));
    // Without a variable the panel keeps the bare 1.0 and 0.0 labels and gets no axis name.
    if (!variable) return;
    lienzo->nombreEjeX(QString::fromStdString(variable->nombreVariable()));
    // A range that rangoUtilizable() rejects gets no ticks; the drawing methods put a message in
    // the panel in that case.
    if (ga::rangoUtilizable(variable->rangoMinimo(), variable->rangoMaximo()))
        lienzo->rangos(variable->rangoMinimo(), variable->rangoMaximo(), 0.0, 1.0);
}

// A panel in its place of the layout, at the top left as it always sat.
MarcoEscalado* enMarco(LienzoPanel* panel) {
    return new MarcoEscalado(panel, panel->sizeHint(), Qt::AlignLeft | Qt::AlignTop,
                             MarcoEscalado::Proporciones::Libres);
}

// The message shown in place of curves or stems when rangoUtilizable() rejects the variable's
// range.
QString sinAnchura(const brumiax::Variable& variable) {
    return QStringLiteral("Nothing to draw: the range of %1 has zero width.")
        .arg(QString::fromStdString(variable.nombreVariable()));
}

// The icon comes from the style of dueno, which does not become the parent: the button gets one
// only when its layout is installed in the dialog.
QPushButton* botonPaso(QStyle::StandardPixmap imagen, QWidget* dueno) {
    auto* boton = new QPushButton;
    boton->setIcon(dueno->style()->standardIcon(imagen));
    boton->setIconSize(QSize(24, 24));
    boton->setFixedSize(40, 34);
    return boton;
}

}  // namespace

// The three panels exist before construirControles() runs because it places them in frames, and
// SetupWindow() comes last because it fills the controls. entra and sale get one entry per
// variable here, so the universes must keep their number of variables while the dialog is open.
DialogPasoAPaso::DialogPasoAPaso(ServicioDialogos& servicio, brumiax::Universo& entradas_,
                                 brumiax::Universo& salidas_, brumiax::BloqueConcrecion& concreto_,
                                 QWidget* padre)
    : QDialog(padre),
      Servicio(servicio),
      PanelDifusor(new LienzoPanel(ga::kPanelDifusor.exterior, ga::kPanelDifusor.area, false)),
      PanelRegla(new LienzoPanel(ga::kPanelRegla.exterior, ga::kPanelRegla.area, false)),
      PanelUnion(new LienzoPanel(ga::kPanelUnion.exterior, ga::kPanelUnion.area, false)),
      entradas(&entradas_),
      salidas(&salidas_),
      concreto(&concreto_),
      entra(std::size_t(entradas_.numeroVariables()), 0.0f),
      sale(std::size_t(salidas_.numeroVariables()), 0.0f) {
    construirControles();
    SetupWindow();
}

// Builds and places the widgets and makes the connections; the texts and starting values come from
// SetupWindow(). The connections already exist when SetupWindow() fills the controls, so filling a
// combo box can reach a slot unless its signals are blocked.
void DialogPasoAPaso::construirControles() {
    TStaticEntradas = new QLabel;
    TStaticDifusor = new QLabel;
    TStaticReglas = new QLabel;
    TStaticUnion = new QLabel;
    TStaticSalida = new QLabel;
    TStaticInicio = new QLabel;
    TStaticSiguiente = new QLabel;
    TStaticTodos = new QLabel;
    TButtonOk = new QPushButton;
    TButtonCancel = new QPushButton;
    TButtonHelp = new QPushButton;
    TComboBoxDifusor = new QComboBox;
    TComboBoxSalidas = new QComboBox;
    TListBoxEntradas = new QListWidget;
    TListBoxReglas = new QListWidget;
    TListBoxReglasNumero = new QListWidget;
    TEditConcreto = new QLineEdit;
    TEditConcreto->setReadOnly(true);
    TStaticRegla = new QLabel;
    TListBoxConclusiones = new QListWidget;
    TListBoxConclusiones->setFont(QFont(QStringLiteral("monospace")));
    TListBoxConclusiones->setMaximumHeight(110);
    // Shown only for an output with linear conclusions; limpiarReglaIndividual() decides that each
    // time it runs.
    TListBoxConclusiones->hide();
    TStaticPaso = new QLabel;
    TButtonInicio = botonPaso(QStyle::SP_MediaSkipBackward, this);
    TButtonSiguiente = botonPaso(QStyle::SP_MediaPlay, this);
    TButtonTodos = botonPaso(QStyle::SP_MediaSeekForward, this);
    for (QLabel* rotulo : {TStaticInicio, TStaticSiguiente, TStaticTodos})
        rotulo->setAlignment(Qt::AlignHCenter);
    TListBoxEntradas->setFixedWidth(170);
    TListBoxReglasNumero->setFixedWidth(60);
    TListBoxReglas->setMinimumWidth(330);
    TListBoxReglas->setFont(QFont(QStringLiteral("monospace")));
    TListBoxReglas->setSelectionMode(QAbstractItemView::SingleSelection);
    TEditConcreto->setFixedWidth(120);

    auto* arriba = new QGridLayout;
    arriba->addWidget(TStaticEntradas, 0, 0);
    arriba->addWidget(TListBoxEntradas, 1, 0);
    auto* difusor = new QHBoxLayout;
    difusor->addWidget(TStaticDifusor);
    difusor->addWidget(TComboBoxDifusor, 1);
    arriba->addLayout(difusor, 0, 1);
    arriba->addWidget(enMarco(PanelDifusor), 1, 1);

    auto* reglas = new QGridLayout;
    reglas->addWidget(TStaticReglas, 0, 0, 1, 2);
    reglas->addWidget(TListBoxReglasNumero, 1, 0);
    reglas->addWidget(TListBoxReglas, 1, 1);
    Activacion = new VistaActivacion(TListBoxReglas);
    Activacion->exportable(Servicio);
    reglas->addWidget(Activacion, 2, 0, 1, 2);

    auto* pasos = new QGridLayout;
    const QList<QPushButton*> botones = {TButtonInicio, TButtonSiguiente, TButtonTodos};
    const QList<QLabel*> rotulos = {TStaticInicio, TStaticSiguiente, TStaticTodos};
    for (int i = 0; i < 3; ++i) {
        pasos->addWidget(botones[i], 0, i, Qt::AlignHCenter);
        pasos->addWidget(rotulos[i], 1, i);
    }
    auto* salida = new QVBoxLayout;
    salida->addWidget(TStaticSalida);
    salida->addWidget(TComboBoxSalidas);
    salida->addWidget(TEditConcreto);
    TStaticSinReglas = new QLabel(QStringLiteral("No rule fired"));
    TStaticSinReglas->hide();
    salida->addWidget(TStaticSinReglas);
    salida->addSpacing(8);
    salida->addLayout(pasos);
    salida->addWidget(TStaticPaso, 0, Qt::AlignHCenter);
    salida->addStretch();

    auto* abajo = new QGridLayout;
    abajo->addWidget(TStaticRegla, 0, 0);
    abajo->addWidget(enMarco(PanelRegla), 1, 0);
    abajo->addWidget(TStaticUnion, 0, 1);
    abajo->addWidget(enMarco(PanelUnion), 1, 1);
    abajo->addLayout(salida, 0, 2, 2, 1);
    abajo->addWidget(TListBoxConclusiones, 2, 0, 1, 2);

    // Room the dialog gains goes to the pictures and the rule text, not to gaps.
    arriba->setRowStretch(1, 1);
    arriba->setColumnStretch(1, 1);
    reglas->setColumnStretch(1, 1);
    abajo->setRowStretch(1, 1);
    abajo->setColumnStretch(0, 1);
    abajo->setColumnStretch(1, 1);

    QHBoxLayout* cierre = filaBotones({TButtonOk, TButtonCancel, TButtonHelp});

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(arriba, 1);
    disposicion->addLayout(reglas, 1);
    disposicion->addLayout(abajo, 2);
    disposicion->addLayout(cierre);

    connect(TListBoxEntradas, &QListWidget::itemDoubleClicked, this,
            &DialogPasoAPaso::seleccionarEntrada);
    editarConEnter(TListBoxEntradas, [this] { seleccionarEntrada(); });
    const QVector<QPair<LienzoPanel*, QString>> panelesExportables = {
        {PanelDifusor, QStringLiteral("fuzzification")},
        {PanelRegla, QStringLiteral("rule")},
        {PanelUnion, QStringLiteral("union")}};
    // Each panel gets an export menu that can paint it or write its curves as CSV. The callbacks
    // run long after this loop, so each captures its own copy of the panel pointer and not the
    // loop's binding, which ends with the turn.
    for (const auto& [panel, nombre] : panelesExportables)
        new MenuExportar(
            panel, Servicio, [panel = panel](QPainter& p, const QSizeF& t) { panel->pintar(p, t); },
            [panel = panel] { return csvGraficoXY(panel->grafico(kPuntosCsv)); }, nombre);
    // This signal and the next also fire when code changes the index, so code that wants no redraw
    // sets the index under a QSignalBlocker.
    connect(TComboBoxDifusor, &QComboBox::currentIndexChanged, this,
            &DialogPasoAPaso::seleccionarDifusor);
    connect(TComboBoxSalidas, &QComboBox::currentIndexChanged, this,
            &DialogPasoAPaso::seleccionarSalida);
    // The list of rule numbers drives the choice of rule; the text list beside it only follows,
    // through seleccionarRegla().
    connect(TListBoxReglasNumero, &QListWidget::currentRowChanged, this,
            &DialogPasoAPaso::seleccionarRegla);
    connect(TButtonInicio, &QPushButton::clicked, this, &DialogPasoAPaso::pasoACero);
    connect(TButtonSiguiente, &QPushButton::clicked, this, &DialogPasoAPaso::incrementarPaso);
    connect(TButtonTodos, &QPushButton::clicked, this, &DialogPasoAPaso::todosLosPasos);
    connect(TButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(TButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(TButtonHelp, &QPushButton::clicked, this, &DialogPasoAPaso::ayuda);
}

void DialogPasoAPaso::SetupWindow() {
    setWindowTitle(QStringLiteral("Step by step analysis"));
    TStaticEntradas->setText(QStringLiteral("Input values"));
    TStaticDifusor->setText(QStringLiteral("Fuzzyfier"));
    TStaticReglas->setText(QStringLiteral("Rules fired"));
    TStaticRegla->setText(QStringLiteral("Individual Rule"));
    TStaticUnion->setText(QStringLiteral("Aggregation"));
    TStaticSalida->setText(QStringLiteral("Output"));
    TStaticPaso->setText(QStringLiteral("Step: 0/5"));
    TStaticInicio->setText(QStringLiteral("Start"));
    TStaticSiguiente->setText(QStringLiteral("Next"));
    TStaticTodos->setText(QStringLiteral("All"));
    TButtonOk->setText(QStringLiteral("Ok"));
    TButtonCancel->setText(QStringLiteral("Cancel"));
    TButtonHelp->setText(QStringLiteral("Help"));
    primeraVez = numeroEntrada = numeroSalida = numeroRegla = numeroPaso = 0;
    // The inputs of the last calculation, wherever it was made.
    for (int i = 0; i < entradas->numeroVariables(); ++i)
        entra[std::size_t(i)] = entradas->centroEnDifusor(i);
    llenarEntradas();
    {
        // The first item added to an empty combo box becomes current and signals it. The selection
        // slots are kept out until both boxes are filled.
        const QSignalBlocker bloqueoDifusor(TComboBoxDifusor);
        const QSignalBlocker bloqueoSalidas(TComboBoxSalidas);
        for (int i = 0; i < entradas->numeroVariables(); ++i)
            TComboBoxDifusor->addItem(nombreEnUniverso(*entradas, i));
        for (int k = 0; k < salidas->numeroVariables(); ++k)
            TComboBoxSalidas->addItem(nombreEnUniverso(*salidas, k));
        TComboBoxDifusor->setCurrentIndex(0);
        TComboBoxSalidas->setCurrentIndex(0);
    }
    // Comes after the counters are set, because the empty panels take their range labels from the
    // chosen input and output.
    pasoACero();
}

void DialogPasoAPaso::paintEvent(QPaintEvent* evento) {
    // The panels keep their own pictures, so the first paint has nothing to redo.
    primeraVez = 1;
    QDialog::paintEvent(evento);
}

// clear() drops the selection, so the row of numeroEntrada is chosen again, held to the last row.
// With no inputs there is no row to choose and the step is skipped.
void DialogPasoAPaso::llenarEntradas() {
    TListBoxEntradas->clear();
    for (int i = 0; i < entradas->numeroVariables(); ++i)
        TListBoxEntradas->addItem(nombreEnUniverso(*entradas, i) +
                                  QString::asprintf(": %f", double(entra[std::size_t(i)])));
    if (TListBoxEntradas->count() > 0)
        TListBoxEntradas->setCurrentRow(std::min(numeroEntrada, TListBoxEntradas->count() - 1));
}

void DialogPasoAPaso::indicarPaso() {
    TStaticPaso->setText(QStringLiteral("Step: %1/5").arg(numeroPaso));
}

// Dereferences without a check: callers first make sure that concreto->motor() is not null,
// directly or through salidaDibujable().
brumiax::MaquinaInferencia& DialogPasoAPaso::motor() const { return *concreto->motor(); }

// The gate for steps 3 and 4. It asks for an engine to evaluate, a valid output and at least one
// defuzzifier, because the aggregation reads concresor(0).
bool DialogPasoAPaso::salidaDibujable() const {
    return concreto->motor() && numeroSalida >= 0 && numeroSalida < salidas->numeroVariables() &&
           concreto->numeroConcresores() > 0;
}

// Chooses between curves and stems. It needs no engine, so limpiarReglaIndividual() can ask it
// before anything has been calculated.
bool DialogPasoAPaso::salidaLineal() const {
    return numeroSalida >= 0 && numeroSalida < salidas->numeroVariables() &&
           brumiax::tieneConclusionesLineales(salidas->variable(numeroSalida));
}

// Collects the rules that fire and conclude something for the chosen output, in ascending rule
// order. The conclusion is evaluated at the inputs first, and the composed membership at that very
// value is taken as the rule's degree. If rules 1 and 3 of five fire, the result has two entries
// with regla 1 and 3, listed as R2 and R4. It is empty when the output cannot be drawn.
std::vector<DialogPasoAPaso::ValorRegla> DialogPasoAPaso::valoresReglas() const {
    std::vector<ValorRegla> valores;
    if (!salidaDibujable()) return valores;
    const brumiax::MaquinaInferencia& m = motor();
    const brumiax::Variable& variable = salidas->variable(numeroSalida);
    // The inputs as the defuzzifier reads them: the fuzzifiers' centres.
    std::vector<float> x(std::size_t(entradas->numeroVariables()));
    for (int i = 0; i < entradas->numeroVariables(); ++i)
        x[std::size_t(i)] = entradas->centroEnDifusor(i);
    for (int r = 0; r < m.numeroReglas(); ++r) {
        if (!m.activarRegla(r)) continue;
        const brumiax::Regla& datos = m.regla(r);
        // A rule with fewer outputs than the chosen index, or without a set for it, is left out
        // altogether and not entered with degree 0, so it leaves neither a line nor a stem.
        if (numeroSalida >= datos.numeroSalidas()) continue;
        const brumiax::ConjuntoDifuso* s = variable.conjunto(datos.consecuente(numeroSalida));
        if (!s) continue;
        const float valor = brumiax::valorConclusion(*s, x.data(), int(x.size()));
        valores.push_back({r, m.pertenenciaComposicion(numeroSalida, r, valor), valor});
    }
    return valores;
}

// Fills sale and sinReglas for all outputs at once, so choosing another output later needs no new
// calculation.
void DialogPasoAPaso::calcularSalidas() {
    sinReglas = calcularConAviso(*concreto, entra, sale);
    // The panels read the engine's fuzzifiers: they must stand on these inputs.
    if (concreto->motor()) motor().actualizarEntradas(entra.data());
}

// ---- buttons ---------------------------------------------------------------------------------

void DialogPasoAPaso::limpiarTodo() {
    // Each step has its own clearing method, and those with a panel put its labels back. Together
    // they give the view of step 0.
    limpiarDifusor();
    limpiarListaReglas();
    limpiarReglaIndividual();
    limpiarUnionInterseccion();
    limpiarConcresor();
}

// Goes back to the empty view but keeps the input values and the chosen input and output, so the
// walk can start again from the same data.
void DialogPasoAPaso::pasoACero() {
    numeroPaso = 0;
    limpiarTodo();
    indicarPaso();
}

// Carries out one step without touching numeroPaso, so it also serves to replay steps. They must
// run in order: step 2 sets the numeroRegla that step 3 shows, and step 5 marks its value in the
// panel drawn by step 4. Other numbers do nothing.
void DialogPasoAPaso::realizarPaso(int paso) {
    switch (paso) {
        case 1:
            calcularSalidas();
            dibujarDifusor();
            break;
        case 2: llenarListaReglas(); break;
        case 3: dibujarReglaIndividual(); break;
        case 4: dibujarUnionInterseccion(); break;
        case 5: llenarConcresor(); break;
        default: break;
    }
}

// The count rises before the step runs because dibujarReglaLineal() reads it. At UltimoPaso the
// count stays and the last step is carried out again.
void DialogPasoAPaso::incrementarPaso() {
    if (numeroPaso < UltimoPaso) ++numeroPaso;
    realizarPaso(numeroPaso);
    indicarPaso();
}

// Runs the steps from 1 on, whatever has been shown already. numeroPaso changes only after the
// loop, so a step run from here still sees the old count.
void DialogPasoAPaso::todosLosPasos() {
    for (int paso = 1; paso <= UltimoPaso; ++paso) realizarPaso(paso);
    numeroPaso = UltimoPaso;
    indicarPaso();
}

// Edits the value in the current row and brings the whole view up to date. At step 3, for
// instance, everything is cleared and steps 1, 2 and 3 run again. Step 2 then goes back to the
// first rule that fires, so an earlier choice of rule is not kept.
void DialogPasoAPaso::seleccionarEntrada() {
    const int fila = TListBoxEntradas->currentRow();
    if (fila < 0 || fila >= entradas->numeroVariables()) return;
    numeroEntrada = fila;
    // A reference into entra, so an accepted value is stored directly, while a cancelled entry
    // leaves it unchanged.
    float& valor = entra[std::size_t(fila)];
    if (pedirValorEntrada(Servicio, this, entradas->variable(fila), valor)) {
        llenarEntradas();
        // The box moves to the edited input without running its slot, because the rebuild below
        // draws the panel anyway.
        const QSignalBlocker bloqueo(TComboBoxDifusor);
        TComboBoxDifusor->setCurrentIndex(fila);
    }
    // Whatever the answer, the view is rebuilt up to the step it had reached.
    limpiarTodo();
    // At step 0 nothing is drawn, but the outputs and the engine's fuzzifiers are still brought to
    // the current inputs.
    if (numeroPaso == 0) {
        calcularSalidas();
    } else {
        realizarPaso(1);
        for (int paso = 2; paso <= numeroPaso; ++paso) realizarPaso(paso);
    }
    indicarPaso();
}

// Redraws only the fuzzification panel: which input is on view has no effect on the rules or the
// outputs.
void DialogPasoAPaso::seleccionarDifusor() {
    if (numeroPaso <= 0) return;
    numeroEntrada = TComboBoxDifusor->currentIndex();
    limpiarDifusor();
    dibujarDifusor();
}

// Redraws what depends on the output, as far as numeroPaso has reached. At step 4, for example,
// the rule and the aggregation change while the crisp box stays empty. The aggregation is cleared
// and drawn before the crisp value, which would otherwise be wiped from the shared panel.
void DialogPasoAPaso::seleccionarSalida() {
    if (numeroPaso <= 2) return;
    numeroSalida = TComboBoxSalidas->currentIndex();
    limpiarReglaIndividual();
    dibujarReglaIndividual();
    if (numeroPaso > 3) {
        limpiarUnionInterseccion();
        dibujarUnionInterseccion();
    }
    if (numeroPaso > 4) {
        limpiarConcresor();
        llenarConcresor();
    }
}

// Takes the rule from the label's text and not from the row, because the list holds only rules
// that fire: its row 0 may be rule 2. From step 3 on the individual rule is redrawn; the
// aggregation does not depend on this choice.
void DialogPasoAPaso::seleccionarRegla() {
    if (numeroPaso < 2) return;
    QListWidgetItem* etiqueta = TListBoxReglasNumero->currentItem();
    if (!etiqueta) return;
    const int regla = reglaDeEtiqueta(etiqueta->text());
    if (regla < 0) return;
    const QString inicio = etiquetaRegla(regla);
    // A rule's text can take several rows, so row numbers do not match between the two lists. The
    // first row that starts with the label is where the rule begins.
    for (int i = 0; i < TListBoxReglas->count(); ++i) {
        if (TListBoxReglas->item(i)->text().startsWith(inicio)) {
            TListBoxReglas->setCurrentRow(i);
            break;
        }
    }
    numeroRegla = regla;
    if (numeroPaso >= 3) {
        limpiarReglaIndividual();
        dibujarReglaIndividual();
    }
}

void DialogPasoAPaso::ayuda() {
    Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::PasoAPaso);
}

// ---- step 1: fuzzification -------------------------------------------------------------------

void DialogPasoAPaso::limpiarDifusor() {
    const bool hay = numeroEntrada >= 0 && numeroEntrada < entradas->numeroVariables();
    vaciarPanel(PanelDifusor, ga::kPanelDifusor,
                hay ? &entradas->variable(numeroEntrada) : nullptr);
}

// Draws the sets of the chosen input and then its fuzzifier over them, all on the scale of the
// variable's range, so that their overlap can be seen.
void DialogPasoAPaso::dibujarDifusor() {
    if (numeroEntrada < 0 || numeroEntrada >= entradas->numeroVariables()) return;
    const brumiax::Variable& variable = entradas->variable(numeroEntrada);
    const float a = variable.rangoMinimo();
    const float b = variable.rangoMaximo();
    // Without a usable width there is no scale to place x on, so a message takes the place of the
    // curves.
    if (!ga::rangoUtilizable(a, b)) {
        PanelDifusor->aviso(sinAnchura(variable));
        return;
    }
    const ga::Rectangulo& area = ga::kPanelDifusor.area;
    for (int c = 0; c < variable.numeroConjuntos(); ++c) {
        const brumiax::ConjuntoDifuso* conjunto = variable.conjunto(c);
        const auto f = [conjunto](float x) { return conjunto->pertenencia(x); };
        // Each set is sampled only from t.a to t.d, its own stretch to draw, while a and b still
        // set the scale.
        const geometria_variable::Tramo t = geometria_variable::tramoDibujo(*conjunto, a, b);
        PanelDifusor->dibujar(
            {ga::amarilloClaro(),
             ga::curvaPertenencia(f, t.a, t.d, a, b, area),
             {},
             LienzoPanel::Funcion{QString::fromStdString(conjunto->nombre()), f, t.a, t.d}});
    }
    const brumiax::Difusor& difusor = variable.difusorEntrada();
    // The panels keep these functions for reading them later: they hold
    // pointers to the document's objects, which outlive the dialog.
    const auto f = [v = &variable](float x) { return v->pertenenciaDifusor(x); };
    PanelDifusor->dibujar(
        {ga::verdeClaro(),
         ga::curvaPertenencia(f, difusor.minimo(), difusor.maximo(), a, b, area),
         {},
         LienzoPanel::Funcion{QStringLiteral("Fuzzyfier"), f, difusor.minimo(), difusor.maximo()}});
}

// ---- step 2: rules fired ---------------------------------------------------------------------

void DialogPasoAPaso::limpiarListaReglas() {
    // clear() changes the current row, which would otherwise call seleccionarRegla() while the
    // lists are being emptied.
    const QSignalBlocker bloqueoNumeros(TListBoxReglasNumero);
    TListBoxReglasNumero->clear();
    TListBoxReglas->clear();
    if (Activacion) Activacion->barras()->mostrar({});
}

// Enters the rules with a nonzero activation in both lists: one label in the narrow list and the
// rule's text in the other. It leaves numeroRegla on the first of them, or at -1 if none fires,
// and step 3 starts from that. The bars take their activations from entra.
void DialogPasoAPaso::llenarListaReglas() {
    limpiarListaReglas();
    if (!concreto->motor()) return;
    const QSignalBlocker bloqueoNumeros(TListBoxReglasNumero);
    const brumiax::MaquinaInferencia& m = motor();
    for (int r = 0; r < m.numeroReglas(); ++r) {
        if (m.activarRegla(r) == 0) continue;
        TListBoxReglasNumero->addItem(etiquetaRegla(r));
        TListBoxReglas->addItems(textoRegla(m, r));
    }
    Activacion->barras()->mostrar(ListaActivacion::activaciones(m, entra.data()));
    if (TListBoxReglasNumero->count() == 0) {
        // Nothing fires: no rule is chosen, and the later steps show no single rule.
        numeroRegla = -1;
        return;
    }
    // The blocker is still in force, so the slot does not run and numeroRegla has to be set here
    // by hand. If rules 2 and 5 fire, row 0 gives rule 2.
    TListBoxReglasNumero->setCurrentRow(0);
    TListBoxReglas->setCurrentRow(0);
    numeroRegla = reglaDeEtiqueta(TListBoxReglasNumero->item(0)->text());
}

// ---- step 3: one rule's conclusion --------------------------------------------------------------

void DialogPasoAPaso::limpiarReglaIndividual() {
    TStaticRegla->setText(QStringLiteral("Individual Rule"));
    TListBoxConclusiones->clear();
    // Set here because a change of output passes through this method before anything is drawn, so
    // the list appears or vanishes with the kind of output.
    TListBoxConclusiones->setVisible(salidaLineal());
    const bool hay = numeroSalida >= 0 && numeroSalida < salidas->numeroVariables();
    vaciarPanel(PanelRegla, ga::kPanelRegla, hay ? &salidas->variable(numeroSalida) : nullptr);
}

// Draws rule numeroRegla over the chosen output, or hands over to the stems if the conclusions are
// linear. Each point of the curve is the composed membership of that one rule at y.
void DialogPasoAPaso::dibujarReglaIndividual() {
    if (!salidaDibujable()) return;
    const brumiax::MaquinaInferencia& m = motor();
    // numeroRegla is -1 when step 2 found no rule that fires, and it must not reach the engine as
    // an index.
    if (numeroRegla < 0 || numeroRegla >= m.numeroReglas()) {
        PanelRegla->aviso(QStringLiteral("No rule fires for these inputs."));
        return;
    }
    // Rules count from 0 inside and from 1 on screen: numeroRegla 2 reads R3.
    TStaticRegla->setText(QString::asprintf("    %s: R%d", "Rule", numeroRegla + 1));
    if (salidaLineal()) {
        dibujarReglaLineal();
        return;
    }
    const brumiax::Variable& variable = salidas->variable(numeroSalida);
    const float a = variable.rangoMinimo();
    const float b = variable.rangoMaximo();
    if (!ga::rangoUtilizable(a, b)) {
        PanelRegla->aviso(sinAnchura(variable));
        return;
    }
    // The panel keeps the function after this method returns, so it captures copies. With the
    // members themselves, a curve already drawn would change its meaning as soon as another rule
    // or output is chosen.
    const int salida = numeroSalida;
    const int regla = numeroRegla;
    const auto f = [maquina = &m, salida, regla](float y) {
        return maquina->pertenenciaComposicion(salida, regla, y);
    };
    // The curve is named after the rule's label without its last character.
    PanelRegla->dibujar({ga::amarilloClaro(),
                         ga::curvaPertenencia(f, a, b, a, b, ga::kPanelRegla.area),
                         {},
                         LienzoPanel::Funcion{etiquetaRegla(regla).chopped(1), f, a, b}});
}

// ---- step 4: aggregation -----------------------------------------------------------------------

void DialogPasoAPaso::limpiarUnionInterseccion() {
    const bool hay = numeroSalida >= 0 && numeroSalida < salidas->numeroVariables();
    vaciarPanel(PanelUnion, ga::kPanelUnion, hay ? &salidas->variable(numeroSalida) : nullptr);
}

// Draws the union of the rules' conclusions for the chosen output as one curve, or hands over to
// the stems and the text list if the conclusions are linear.
void DialogPasoAPaso::dibujarUnionInterseccion() {
    if (!salidaDibujable()) return;
    if (salidaLineal()) {
        dibujarAgregacionLineal();
        return;
    }
    // Not const, unlike in the other drawing methods, because the grid is written to it below.
    brumiax::Variable& variable = salidas->variable(numeroSalida);
    const float a = variable.rangoMinimo();
    const float b = variable.rangoMaximo();
    if (!ga::rangoUtilizable(a, b)) {
        PanelUnion->aviso(sinAnchura(variable));
        return;
    }
    // The output keeps the grid of this curve, also for later calculations.
    const ga::Malla malla = ga::mallaDeCurva(a, b, ga::kPanelUnion.area);
    variable.numeroIntervalos(malla.numeroIntervalos);
    variable.intervalo(malla.intervalo);

    const brumiax::MaquinaInferencia& m = motor();
    const brumiax::Norma* union_ = concreto->concresor(0).conjuncion();
    // Without an operation to join the rules there is no curve to draw, and the panel stays empty.
    if (!union_) return;
    const int salida = numeroSalida;
    // Joins all rules at y, starting from the implication's default. With a maximum as the
    // operation and a default of 0, memberships 0.2, 0.7 and 0.4 give 0.7. Rules that do not fire
    // take part too, and an engine without rules gives the default. Each point goes through the
    // whole rule base, so the cost grows with points times rules.
    const auto f = [maquina = &m, union_, salida](float y) {
        float mu = maquina->implicacion().defecto();
        for (int r = 0; r < maquina->numeroReglas(); ++r)
            mu = union_->opera(mu, maquina->pertenenciaComposicion(salida, r, y));
        return mu;
    };
    PanelUnion->dibujar({ga::amarilloClaro(),
                         ga::curvaPertenencia(f, a, b, a, b, ga::kPanelUnion.area),
                         {},
                         LienzoPanel::Funcion{QStringLiteral("Aggregation"), f, a, b}});
}

// ---- step 5: crisp output ----------------------------------------------------------------------

void DialogPasoAPaso::limpiarConcresor() {
    // The mark in the aggregation panel is not removed here; it goes when
    // limpiarUnionInterseccion() empties that panel.
    TEditConcreto->clear();
    TStaticSinReglas->hide();
}

// Shows the value that step 1 calculated for the chosen output and marks it in the aggregation
// panel. The number is written even when it cannot be marked.
void DialogPasoAPaso::llenarConcresor() {
    if (numeroSalida < 0 || numeroSalida >= int(sale.size())) return;
    const float valor = sale[std::size_t(numeroSalida)];
    TEditConcreto->setText(QString::asprintf("%f", double(valor)));
    TStaticSinReglas->setVisible(sinRegla(sinReglas, numeroSalida));
    const brumiax::Variable& variable = salidas->variable(numeroSalida);
    const float a = variable.rangoMinimo();
    const float b = variable.rangoMaximo();
    // An infinite or NaN value has no pixel column, and neither has a value on a range without
    // width.
    if (!ga::rangoUtilizable(a, b) || !std::isfinite(valor)) return;
    const ga::Rectangulo& area = ga::kPanelUnion.area;
    const int x = ga::pixelX(valor, a, b, area);
    // Both points share one x and go from membership 0 to 1, which gives a vertical line over the
    // full height of the area.
    PanelUnion->dibujar({ga::verdeClaro(),
                         {QPoint(x, ga::pixelY(0.0f, 0.0f, 1.0f, area)),
                          QPoint(x, ga::pixelY(1.0f, 0.0f, 1.0f, area))}});
}

// ---- outputs with linear conclusions ----------------------------------------------------------

namespace {

QString lineaRegla(int regla, float grado, float valor) {
    return QStringLiteral("R%1: degree %2  value %3")
        .arg(regla + 1)
        .arg(QString::asprintf("%f", double(grado)), QString::asprintf("%f", double(valor)));
}

}  // namespace

// Each value as a stem over the output axis, as tall as its rule's degree.
void DialogPasoAPaso::dibujarTallos(LienzoPanel* panel, const std::vector<ValorRegla>& valores) {
    const brumiax::Variable& variable = salidas->variable(numeroSalida);
    const float a = variable.rangoMinimo();
    const float b = variable.rangoMaximo();
    if (!ga::rangoUtilizable(a, b)) {
        panel->aviso(sinAnchura(variable));
        return;
    }
    // The same stems serve steps 3 and 4, so the drawing area follows from the panel passed in.
    const ga::Rectangulo& area = panel == PanelRegla ? ga::kPanelRegla.area : ga::kPanelUnion.area;
    int fuera = 0;
    for (const ValorRegla& v : valores) {
        // Written as a negation so that NaN, for which both comparisons are false, counts as
        // outside. With a range of 0 to 10, the values 4 and 12 give one stem and a notice that
        // counts 1.
        if (!(v.valor >= a && v.valor <= b)) {
            ++fuera;
            continue;
        }
        const int x = ga::pixelX(v.valor, a, b, area);
        panel->dibujar({ga::amarilloClaro(),
                        {QPoint(x, ga::pixelY(0.0f, 0.0f, 1.0f, area)),
                         QPoint(x, ga::pixelY(v.grado, 0.0f, 1.0f, area))}});
    }
    if (fuera > 0)
        panel->aviso(QStringLiteral("%1 of the values lie outside the range of %2.")
                         .arg(fuera)
                         .arg(QString::fromStdString(variable.nombreVariable())));
}

// Every firing rule's line, the rule shown in step 3 selected; from step 4
// on, the combination of them all.
void DialogPasoAPaso::llenarConclusiones(const std::vector<ValorRegla>& valores,
                                         bool conCombinacion) {
    TListBoxConclusiones->clear();
    // The sums as the defuzzifier makes them, in float and in rule order.
    float num = 0.0f, den = 0.0f;
    for (const ValorRegla& v : valores) {
        TListBoxConclusiones->addItem(lineaRegla(v.regla, v.grado, v.valor));
        // The row just added is the last one. If the chosen rule has no value for this output, no
        // row is selected.
        if (v.regla == numeroRegla)
            TListBoxConclusiones->setCurrentRow(TListBoxConclusiones->count() - 1);
        // With degrees 0.5 and 0.25 and values 10 and 20, num ends at 10 and den at 0.75, so the
        // weighted sum reads 10 and the weighted average 13.333333.
        brumiax::acumularAltura(num, den, v.grado, v.valor);
    }
    if (!conCombinacion) return;
    // The value -1 marks an output with no defuzzifier at its index, which ends in the last branch
    // below once some rule fires.
    const int metodo = numeroSalida < concreto->numeroConcresores()
                           ? concreto->concresor(numeroSalida).identificador()
                           : -1;
    const QString suma = QString::asprintf("%f", double(num));
    const QString grados = QString::asprintf("%f", double(den));
    // Tested before the method, since without rules both sums are still 0 and a formula would tell
    // the reader nothing.
    if (valores.empty())
        TListBoxConclusiones->addItem(QStringLiteral("No rule fires: nothing to weigh."));
    else if (metodo == brumiax::kSumaPonderada)
        TListBoxConclusiones->addItem(
            QStringLiteral("Weighted sum: sum of degree x value = %1").arg(suma));
    else if (metodo == brumiax::kAltura)
        TListBoxConclusiones->addItem(
            QStringLiteral("Weighted average: %1 / %2 = %3")
                .arg(suma, grados,
                     QString::asprintf("%f", double(brumiax::cocienteProtegido(num, den)))));
    else
        TListBoxConclusiones->addItem(
            QStringLiteral("Only Height or Weighted Sum can defuzzify linear conclusions."));
}

// Lists all the rules that fire but draws only the chosen one. From step 4 on the list keeps its
// combination line when another rule is picked. If the chosen rule concludes nothing for this
// output, una stays empty and no stem is drawn.
void DialogPasoAPaso::dibujarReglaLineal() {
    const std::vector<ValorRegla> valores = valoresReglas();
    llenarConclusiones(valores, numeroPaso >= 4);
    std::vector<ValorRegla> una;
    for (const ValorRegla& v : valores)
        if (v.regla == numeroRegla) una.push_back(v);
    dibujarTallos(PanelRegla, una);
}

void DialogPasoAPaso::dibujarAgregacionLineal() {
    const std::vector<ValorRegla> valores = valoresReglas();
    llenarConclusiones(valores, true);
    dibujarTallos(PanelUnion, valores);
}
