/*
 * Builds a whole rule base in two independent steps. The first counts the label combinations of
 * the inputs, refuses a count of zero or one over the limit, and then has the engine generate the
 * rules. The second fills the consequents of the output variable on show with a rising, falling or
 * constant trend. NumeroVariable and NumeroConjunto carry the choice between the arrows, the label
 * list and the trend buttons, and the constant trend alone uses the chosen label. The engine is
 * changed directly, with no copy to restore on Cancel.
 */
#include "editors/rules/dialog_rapida.h"

#include "canvas/flechas_ajuste.h"
#include "editors/rules/texto_regla.h"
#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include "inference/limites_sistema.h"
#include "inference/maquina_inferencia.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

// Multiplies the label counts of the inputs; with no inputs the product stays 1. Once past the
// limit the total is held at limite + 1 but the loop goes on, because a later variable without
// labels must still turn the answer into 0. With a limit of 100, counts of 50, 3 and 2 run 50, 150
// held at 101, then 202 held at 101; counts of 50, 3 and 0 return 0.
long long DialogRapida::numeroReglasCompletas(const brumiax::Universo& entradas, long long limite) {
    long long total = 1;
    for (int i = 0; i < entradas.numeroVariables(); ++i) {
        total *= entradas.numeroConjuntosEnVariable(i);
        if (total == 0) return 0;
        if (total > limite) total = limite + 1;
    }
    return total;
}

DialogRapida::DialogRapida(ServicioDialogos& servicio, brumiax::MaquinaInferencia& motor,
                           QWidget* padre)
    : QDialog(padre), Servicio(servicio), motor(motor), salidas(motor.salidas()) {
    construirControles();
    NumeroVariable = 0;
    NumeroConjunto = 0;
    mostrarVariable();
}

void DialogRapida::construirControles() {
    setWindowTitle(QStringLiteral("Fast Definition of the Rula Base"));

    CajaVariable = new QLineEdit;
    CajaVariable->setReadOnly(true);
    FlechasVariable = new FlechasAjuste;
    ListaEtiquetas = new QListWidget;
    BotonCreciente = new QRadioButton(QStringLiteral("Increasing trend"));
    BotonDecreciente = new QRadioButton(QStringLiteral("Decreasing trend"));
    BotonConstante = new QRadioButton(QStringLiteral("Constant trend"));
    BotonDefinir = new QPushButton(QStringLiteral("Define a complet set of rules"));
    BotonOk = new QPushButton(QStringLiteral("Ok"));
    BotonCancelar = new QPushButton(QStringLiteral("Cancel"));
    BotonAyuda = new QPushButton(QStringLiteral("Help"));
    // Keeps Enter from pressing one of these buttons by itself, which matters most for the one
    // that replaces the rule base.
    for (QPushButton* b : {BotonDefinir, BotonOk, BotonCancelar, BotonAyuda})
        b->setAutoDefault(false);
    ListaEtiquetas->setMinimumSize(160, 140);

    auto* variable = new QHBoxLayout;
    variable->addWidget(new QLabel(QStringLiteral("Output Variable:")));
    variable->addWidget(CajaVariable, 1);
    variable->addWidget(FlechasVariable);

    auto* tendencias = new QVBoxLayout;
    tendencias->addWidget(BotonCreciente);
    tendencias->addWidget(BotonDecreciente);
    tendencias->addWidget(BotonConstante);
    tendencias->addStretch();
    auto* centro = new QHBoxLayout;
    centro->addWidget(ListaEtiquetas, 1);
    centro->addLayout(tendencias);

    QHBoxLayout* botones = filaBotones({BotonOk, BotonCancelar, BotonAyuda});

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(BotonDefinir);
    disposicion->addLayout(variable);
    disposicion->addLayout(centro, 1);
    disposicion->addLayout(botones);

    connect(FlechasVariable, &FlechasAjuste::arriba, this, [this] { moverVariable(+1); });
    connect(FlechasVariable, &FlechasAjuste::abajo, this, [this] { moverVariable(-1); });
    // A row of -1 means the list has no current line; it is ignored so that NumeroConjunto stays a
    // usable position for the constant trend.
    connect(ListaEtiquetas, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0) NumeroConjunto = fila;
    });
    // The trend buttons listen to clicked and not to toggled, since aplicarTendencia unchecks the
    // button in code and that must not start another fill.
    connect(BotonCreciente, &QRadioButton::clicked, this,
            [this] { aplicarTendencia(Tendencia::Creciente, BotonCreciente); });
    connect(BotonDecreciente, &QRadioButton::clicked, this,
            [this] { aplicarTendencia(Tendencia::Decreciente, BotonDecreciente); });
    connect(BotonConstante, &QRadioButton::clicked, this,
            [this] { aplicarTendencia(Tendencia::Constante, BotonConstante); });
    connect(BotonDefinir, &QPushButton::clicked, this, &DialogRapida::definirReglas);
    connect(BotonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonAyuda, &QPushButton::clicked, this, [this] {
        Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::DefinicionRapida);
    });
}

// With no output variables the box is left blank and the list empty. The blocker silences the row
// changes, so NumeroConjunto is not updated from here: callers set it to 0 first, to agree with
// the row selected below.
void DialogRapida::mostrarVariable() {
    const bool existe = NumeroVariable < salidas.numeroVariables();
    CajaVariable->setText(existe ? desdeUtf8(salidas.nombreVariable(NumeroVariable)) : QString());
    const QSignalBlocker bloqueo(ListaEtiquetas);
    ListaEtiquetas->clear();
    ListaEtiquetas->addItems(texto_regla::etiquetas(salidas, NumeroVariable));
    ListaEtiquetas->setCurrentRow(0);
}

// Moves within the output variables without wrapping round; with none at all, either arrow is
// ignored. The label choice goes back to 0 because a position from one variable may not exist in
// the next.
void DialogRapida::moverVariable(int paso) {
    const int destino = NumeroVariable + paso;
    if (destino < 0 || destino > salidas.numeroVariables() - 1) return;
    NumeroVariable = destino;
    NumeroConjunto = 0;
    mostrarVariable();
}

void DialogRapida::error(const QString& texto) { rechazarCampo(Servicio, *this, texto); }

void DialogRapida::aplicarTendencia(Tendencia tendencia, QRadioButton* boton) {
    // The button only starts the fill; it never stays chosen.
    boton->setAutoExclusive(false);
    // Qt ignores an uncheck on the checked button of an exclusive group, so exclusivity is lifted
    // for this one call and restored straight after.
    boton->setChecked(false);
    boton->setAutoExclusive(true);

    // Without labels a trend would write label positions that do not exist.
    if (NumeroVariable >= salidas.numeroVariables()) {
        error(QStringLiteral("There is no output variable to define."));
        return;
    }
    // Asked only once the variable is known to exist, because the count is looked up by its
    // position.
    if (salidas.numeroConjuntosEnVariable(NumeroVariable) < 1) {
        error(QStringLiteral("The output variable has no labels; define its labels first."));
        return;
    }
    QString mensaje;
    // Each trend touches just the variable on show, so other outputs need their own pass with the
    // arrows.
    switch (tendencia) {
        case Tendencia::Creciente:
            motor.llenarSalidaCreciente(NumeroVariable);
            mensaje = QStringLiteral("Rules have been defined with an increasing trend");
            break;
        case Tendencia::Decreciente:
            motor.llenarSalidaDecreciente(NumeroVariable);
            mensaje = QStringLiteral("Rules have been defined with a decreasing trend");
            break;
        case Tendencia::Constante:
            motor.llenarSalidaConstante(NumeroVariable, NumeroConjunto);
            mensaje = QStringLiteral("Rules have been defined with a constant trend");
            break;
    }
    Servicio.mensaje(this, mensaje, QStringLiteral("Definition finished"), ServicioDialogos::Ok,
                     ServicioDialogos::Icono::Ninguno);
}

// The bound is the smaller of the dialog's own limit and what the engine allows for these inputs
// and outputs. If the dialog's 100000 applies, five inputs of seven labels make 16807 rules and
// pass, while six would make 117649 and are refused.
void DialogRapida::definirReglas() {
    // A larger rule base could be saved but, past the calculation bound, not opened.
    const long long limite =
        std::min(LimiteReglas, brumiax::maximoReglas(motor.entradas(), motor.salidas()));
    const long long total = numeroReglasCompletas(motor.entradas(), limite);
    // Refused before the old rule base is thrown away, so nothing is lost.
    if (total == 0) {
        error(
            QStringLiteral("Every input variable needs at least one label before a complete "
                           "set of rules can be defined."));
        return;
    }
    if (total > limite) {
        // The message quotes the limit and not the total, which is capped at limite + 1 and so
        // says nothing about the real size.
        error(QStringLiteral("A complete set of rules for these input variables would have more "
                             "than %1 rules. Use fewer input variables or fewer labels.")
                  .arg(limite));
        return;
    }
    motor.llenarEntradasBase();
    motor.limpiarMaquinaInferencia();
    // The count is read from the engine after both calls above, so it reports the rules that now
    // exist and not the number predicted earlier.
    Servicio.mensaje(
        this, QString::asprintf("%s %d %s", "It has been definded", motor.numeroReglas(), "rules"),
        QStringLiteral("Definition finished"), ServicioDialogos::Ok,
        ServicioDialogos::Icono::Ninguno);
}
