/*
 * Lets the user build a combination of input labels and look for the rule that has it. The working
 * combination lives in numCon, apart from the engine: picking an antecedent line fills the label
 * list, and picking a label changes numCon and redraws the lines. The search then compares numCon
 * with the stored rules and either moves NumeroRegla to a match or, if the user agrees, appends a
 * neutral rule. The arrows go the other way and load numCon from a neighbouring rule. A blank rule
 * number means the combination shown has not been matched to a rule yet.
 */
#include "editors/rules/dialog_ir_a_regla.h"

#include "canvas/flechas_ajuste.h"
#include "editors/rules/texto_regla.h"
#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include "inference/maquina_inferencia.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

// The number of antecedents fixes how many inputs the rule has, while the number of outputs comes
// from the engine, so the vector should hold one label position per engine input.
int adicionarReglaNeutra(brumiax::MaquinaInferencia& motor, const std::vector<int>& antecedentes) {
    const int n = int(antecedentes.size());
    auto regla = std::make_unique<brumiax::Regla>(n, motor.numeroSalidas());
    for (int i = 0; i < n; ++i) {
        regla->antecedente(i, antecedentes[std::size_t(i)]);
        regla->modificador(i, 1.0f);
    }
    for (int k = 0; k < motor.numeroSalidas(); ++k) regla->consecuente(k, 0);
    regla->certeza(1.0f);
    motor.adicionarRegla(std::move(regla));
    // Read after the rule has been handed over, so it is the index of the last rule: adding a
    // fifth rule returns 4.
    return motor.numeroReglas() - 1;
}

DialogIrARegla::DialogIrARegla(ServicioDialogos& servicio, brumiax::MaquinaInferencia& motor,
                               int numeroRegla, QWidget* padre)
    : QDialog(padre),
      Servicio(servicio),
      motor(motor),
      entradas(motor.entradas()),
      NumeroRegla(std::clamp(numeroRegla, 0, std::max(0, motor.numeroReglas() - 1))) {
    // With no rules the clamp above yields 0, and this first rule makes position 0 valid before it
    // is read below. With five rules, a request for position 7 has already been brought down to 4.
    if (motor.numeroReglas() == 0)
        adicionarReglaNeutra(motor, std::vector<int>(std::size_t(motor.numeroEntradas()), 0));
    numCon = motor.regla(NumeroRegla).antecedentes();

    construirControles();
    escribirNumeroReglas();
    llenarAntecedentes();
    llenarEtiquetas();
    // Has to come last, because llenarEtiquetas blanks the rule number box.
    escribirNumeroRegla();
}

void DialogIrARegla::construirControles() {
    setWindowTitle(QStringLiteral("Go to the Selected rule"));

    ListaAntecedentes = new QListWidget;
    ListaEtiquetas = new QListWidget;
    CajaNumeroRegla = new QLineEdit;
    CajaNumeroRegla->setReadOnly(true);
    CajaNumeroReglas = new QLineEdit;
    CajaNumeroReglas->setReadOnly(true);
    FlechasRegla = new FlechasAjuste;
    BotonBuscar = new QPushButton(QStringLiteral("Find rule"));
    BotonOk = new QPushButton(QStringLiteral("Ok"));
    BotonCancelar = new QPushButton(QStringLiteral("Cancel"));
    BotonAyuda = new QPushButton(QStringLiteral("Help"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them unasked.
    for (QPushButton* b : {BotonBuscar, BotonOk, BotonCancelar, BotonAyuda})
        b->setAutoDefault(false);
    ListaAntecedentes->setMinimumSize(260, 160);
    ListaEtiquetas->setMinimumWidth(140);
    CajaNumeroRegla->setMaximumWidth(90);
    CajaNumeroReglas->setMaximumWidth(90);

    auto* listas = new QGridLayout;
    listas->addWidget(new QLabel(QStringLiteral("Antecedents :")), 0, 0);
    listas->addWidget(ListaAntecedentes, 1, 0);
    listas->addWidget(new QLabel(QStringLiteral("Labels :")), 0, 1);
    listas->addWidget(ListaEtiquetas, 1, 1);
    listas->setColumnStretch(0, 2);
    listas->setColumnStretch(1, 1);

    auto* numeros = new QHBoxLayout;
    numeros->addWidget(new QLabel(QStringLiteral("Rule Number")));
    numeros->addWidget(CajaNumeroRegla);
    numeros->addWidget(FlechasRegla);
    numeros->addSpacing(16);
    numeros->addWidget(new QLabel(QStringLiteral("Number of rules")));
    numeros->addWidget(CajaNumeroReglas);
    numeros->addStretch();
    numeros->addWidget(BotonBuscar);

    QHBoxLayout* botones = filaBotones({BotonOk, BotonCancelar, BotonAyuda});

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(listas, 1);
    disposicion->addLayout(numeros);
    disposicion->addLayout(botones);

    // A line counts as chosen once it is selected. The list also makes its first
    // line current when it takes the focus as the dialog opens; that is not a
    // choice, and must not clear the rule number the dialog opened on.
    connect(ListaAntecedentes, &QListWidget::itemSelectionChanged, this,
            &DialogIrARegla::llenarEtiquetas);
    connect(ListaEtiquetas, &QListWidget::currentRowChanged, this,
            &DialogIrARegla::etiquetaSeleccionada);
    connect(FlechasRegla, &FlechasAjuste::arriba, this, [this] { moverRegla(+1); });
    connect(FlechasRegla, &FlechasAjuste::abajo, this, [this] { moverRegla(-1); });
    connect(BotonBuscar, &QPushButton::clicked, this, &DialogIrARegla::buscar);
    connect(BotonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonAyuda, &QPushButton::clicked, this, [this] {
        Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::IrARegla);
    });
}

// Row 0 of the list is the IF line, so row 3 stands for input 2. No selection and the IF line both
// give -1, which callers take as nothing chosen.
int DialogIrARegla::entradaSeleccionada() const {
    const QList<QListWidgetItem*> elegidas = ListaAntecedentes->selectedItems();
    const int linea = elegidas.isEmpty() ? -1 : ListaAntecedentes->row(elegidas.constFirst());
    const int entrada = linea - 1;
    return (linea >= 1 && entrada < int(numCon.size())) ? entrada : -1;
}

void DialogIrARegla::llenarAntecedentes() {
    // Clearing the list drops its selection. The blocker keeps that from running llenarEtiquetas,
    // which would empty the labels while one of them is being picked.
    const QSignalBlocker bloqueo(ListaAntecedentes);
    ListaAntecedentes->clear();
    ListaAntecedentes->addItems(texto_regla::lineasAntecedentes(entradas, numCon));
}

void DialogIrARegla::llenarEtiquetas() {
    // Without the blocker, setting the current row below would count as a label choice and rebuild
    // the antecedent list, losing the line just selected.
    const QSignalBlocker bloqueo(ListaEtiquetas);
    ListaEtiquetas->clear();
    const int entrada = entradaSeleccionada();
    if (entrada >= 0) {
        ListaEtiquetas->addItems(texto_regla::etiquetas(entradas, entrada));
        // The label the chosen antecedent line shows.
        ListaEtiquetas->setCurrentRow(numCon[std::size_t(entrada)]);
    }
    CajaNumeroRegla->clear();
}

void DialogIrARegla::escribirNumeroRegla() {
    CajaNumeroRegla->setText(QString::asprintf("%d", NumeroRegla + 1));
}

void DialogIrARegla::escribirNumeroReglas() {
    CajaNumeroReglas->setText(QString::asprintf("%d", motor.numeroReglas()));
}

// Changes only the working combination; the rule in the engine keeps its labels. NumeroRegla also
// keeps its value, and just the box goes blank, until a search or an arrow settles on a rule
// again.
void DialogIrARegla::etiquetaSeleccionada(int posicion) {
    const int entrada = entradaSeleccionada();
    if (entrada < 0 || posicion < 0) return;
    numCon[std::size_t(entrada)] = posicion;
    llenarAntecedentes();
    CajaNumeroRegla->clear();
}

// Steps from NumeroRegla even while its box is blank, and replaces any unfinished combination with
// the labels of the rule reached. It stops at both ends: with five rules, going up from position 4
// gives 5 and is ignored.
void DialogIrARegla::moverRegla(int paso) {
    const int destino = NumeroRegla + paso;
    if (destino < 0 || destino >= motor.numeroReglas()) return;
    NumeroRegla = destino;
    numCon = motor.regla(NumeroRegla).antecedentes();
    llenarAntecedentes();
    llenarEtiquetas();
    escribirNumeroRegla();
}

void DialogIrARegla::buscar() {
    int encontrada = -1;
    // Only the label positions are compared; hedges and weights play no part. The loop runs to the
    // end, so among duplicates the last one wins: matches at 2 and 6 give 6.
    for (int j = 0; j < motor.numeroReglas(); ++j)
        if (motor.regla(j).antecedentes() == numCon) encontrada = j;
    if (encontrada >= 0) {
        NumeroRegla = encontrada;
    } else {
        const QString pregunta = QStringLiteral("Do you want to add the rule?");
        if (Servicio.mensaje(this, pregunta, pregunta,
                             ServicioDialogos::Ok | ServicioDialogos::Cancelar,
                             ServicioDialogos::Icono::Ninguno) != ServicioDialogos::Ok) {
            // A declined addition leaves numCon as chosen, so the user can go on adjusting it.
            CajaNumeroRegla->clear();
            return;
        }
        NumeroRegla = adicionarReglaNeutra(motor, numCon);
        escribirNumeroReglas();
    }
    llenarAntecedentes();
    llenarEtiquetas();
    escribirNumeroRegla();
}
