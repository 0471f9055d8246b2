/*
 * Keeps one edited value per input in entra and one result per output in sale, and turns them into
 * the two lists, the notice about outputs without rules and the activation bars. The inputs start
 * from the fuzzifiers' centres. Editing one blanks the results, and calcular() fills them again.
 * calcular() also writes the inputs back to the inference engine, so a dialog that later reads the
 * centres starts from them.
 */
#include "analysis/dialog_calcular.h"

#include "analysis/dialog_entrar_datos.h"
#include "analysis/salidas_calculadas.h"
#include "canvas/vista_activacion.h"
#include "help/temas_ayuda.h"
#include "platform/enter_en_lista.h"
#include "platform/servicio_dialogos.h"

#include "defuzzification/bloque_concrecion.h"
#include "inference/maquina_inferencia.h"
#include "membership/universo.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Both vectors get their size here, one entry per variable, and the other methods index them up to
// numeroVariables(), so neither universe may gain variables while the dialog is open. The
// universes and the defuzzification block are kept as plain pointers and must outlive the dialog.
DialogCalcular::DialogCalcular(ServicioDialogos& servicio, brumiax::Universo& entradas_,
                               brumiax::Universo& salidas_, brumiax::BloqueConcrecion& concreto_,
                               QWidget* padre)
    : QDialog(padre),
      Servicio(servicio),
      entradas(&entradas_),
      salidas(&salidas_),
      concreto(&concreto_),
      entra(std::size_t(entradas_.numeroVariables()), 0.0f),
      sale(std::size_t(salidas_.numeroVariables()), 0.0f) {
    TStaticEntradas = new QLabel;
    TStaticSalidas = new QLabel;
    TButtonCalcular = new QPushButton;
    TButtonOk = new QPushButton;
    TButtonCancel = new QPushButton;
    TButtonHelp = new QPushButton;
    TListBoxEntradas = new QListWidget;
    TListBoxSalidas = new QListWidget;
    TListBoxSalidas->setSelectionMode(QAbstractItemView::NoSelection);
    TStaticSinReglas = new QLabel;
    TStaticSinReglas->setWordWrap(true);
    TStaticSinReglas->hide();

    auto* listas = new QGridLayout;
    listas->addWidget(TStaticEntradas, 0, 0);
    listas->addWidget(TStaticSalidas, 0, 1);
    listas->addWidget(TListBoxEntradas, 1, 0);
    listas->addWidget(TListBoxSalidas, 1, 1);
    Activacion = new VistaActivacion(TListBoxSalidas);
    Activacion->exportable(Servicio);
    listas->addWidget(TStaticSinReglas, 2, 0, 1, 2);
    listas->addWidget(Activacion, 3, 0, 1, 2);
    auto* botones = new QVBoxLayout;
    botones->addWidget(TButtonCalcular);
    botones->addStretch();
    botones->addWidget(TButtonOk);
    botones->addWidget(TButtonCancel);
    botones->addWidget(TButtonHelp);
    // The widgets were made without a parent; hooking their layouts under the dialog's own layout
    // makes the dialog their parent and owner.
    auto* disposicion = new QHBoxLayout(this);
    disposicion->addLayout(listas, 1);
    disposicion->addLayout(botones);
    TListBoxEntradas->setMinimumWidth(200);
    TListBoxSalidas->setMinimumWidth(200);

    connect(TButtonCalcular, &QPushButton::clicked, this, &DialogCalcular::calcular);
    connect(TButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(TButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(TButtonHelp, &QPushButton::clicked, this, &DialogCalcular::ayuda);
    connect(TListBoxEntradas, &QListWidget::itemDoubleClicked, this,
            &DialogCalcular::seleccionarEntradaDoble);
    editarConEnter(TListBoxEntradas, [this] { seleccionarEntradaDoble(); });

    // Runs last because it fills lists and labels that must exist by then.
    SetupWindow();
}

void DialogCalcular::SetupWindow() {
    setWindowTitle(QStringLiteral("Calculate Outputs"));
    TStaticEntradas->setText(QStringLiteral("Inputs"));
    TStaticSalidas->setText(QStringLiteral("Outputs"));
    TButtonCalcular->setText(QStringLiteral("Calculate"));
    TButtonOk->setText(QStringLiteral("Ok"));
    TButtonCancel->setText(QStringLiteral("Cancel"));
    TButtonHelp->setText(QStringLiteral("Help"));
    limpiarSalidas();
    // The fuzzifiers stand where the last calculation left them.
    for (int i = 0; i < entradas->numeroVariables(); ++i)
        entra[std::size_t(i)] = entradas->centroEnDifusor(i);
    numeroVariable = 0;
    llenarEntradas();
}

// Rebuilds the list from entra. clear() drops the current row, so the row kept in numeroVariable
// is chosen again; with no inputs the test 0 < 0 fails and nothing is selected.
void DialogCalcular::llenarEntradas() {
    TListBoxEntradas->clear();
    for (int i = 0; i < entradas->numeroVariables(); ++i)
        TListBoxEntradas->addItem(nombreEnUniverso(*entradas, i) +
                                  QString::asprintf(" : %f", double(entra[std::size_t(i)])));
    if (numeroVariable < TListBoxEntradas->count()) TListBoxEntradas->setCurrentRow(numeroVariable);
}

// Leaves the output names without values, the state before a calculation and after an input
// changes. sale keeps its old numbers, so valoresSalida() goes on returning those of the last
// calculation.
void DialogCalcular::limpiarSalidas() {
    TListBoxSalidas->clear();
    sinReglas.clear();
    TStaticSinReglas->clear();
    TStaticSinReglas->hide();
    for (int i = 0; i < salidas->numeroVariables(); ++i)
        TListBoxSalidas->addItem(nombreEnUniverso(*salidas, i) + QStringLiteral(" : "));
}

// Shows what sale and sinReglas hold without calculating, so calcular() fills both before calling
// it.
void DialogCalcular::actualizarSalidas() {
    TListBoxSalidas->clear();
    for (int i = 0; i < salidas->numeroVariables(); ++i)
        TListBoxSalidas->addItem(nombreEnUniverso(*salidas, i) +
                                 QString::asprintf(" : %f", double(sale[std::size_t(i)])));
    TStaticSinReglas->setText(avisoSinReglas(*salidas, sinReglas));
    TStaticSinReglas->setVisible(!TStaticSinReglas->text().isEmpty());
}

void DialogCalcular::calcular() {
    sinReglas = calcularConAviso(*concreto, entra, sale);
    actualizarSalidas();
    // Without an engine the outputs are still listed; only the engine's inputs and the bars are
    // left alone.
    if (concreto->motor()) {
        // The document remembers the inputs of its last calculation.
        concreto->motor()->actualizarEntradas(entra.data());
        Activacion->barras()->mostrar(
            ListaActivacion::activaciones(*concreto->motor(), entra.data()));
    }
}

void DialogCalcular::seleccionarEntradaDoble() {
    const int fila = TListBoxEntradas->currentRow();
    if (fila < 0 || fila >= entradas->numeroVariables()) return;
    numeroVariable = fila;
    // Edited as a copy, so a cancelled entry leaves entra and the outputs on show as they were.
    float valor = entra[std::size_t(fila)];
    if (!pedirValorEntrada(Servicio, this, entradas->variable(fila), valor)) return;
    entra[std::size_t(fila)] = valor;
    llenarEntradas();
    // The outputs shown belonged to the previous inputs.
    limpiarSalidas();
    Activacion->barras()->mostrar({});
}

void DialogCalcular::ayuda() {
    Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::Calcular);
}
