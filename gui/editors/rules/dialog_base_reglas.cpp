/*
 * Edits an engine's rule base one rule at a time, writing each change straight to the engine. Two
 * positions steer everything: NumeroRegla, the rule shown, counted from 0, and NumeroLinea, the
 * selected row of its text. In that text row 0 comes before the conditions, one more row separates
 * them from the outputs, and the outputs follow. Handlers save the typed certainty and weight
 * through guardarCerteza before they move on, and the llenar methods then refill the controls from
 * the engine. Those refills block signals, because the handlers would otherwise take them for user
 * input.
 */
#include "editors/rules/dialog_base_reglas.h"

#include "canvas/flechas_ajuste.h"
#include "editors/rules/dialog_ir_a_regla.h"
#include "editors/rules/texto_regla.h"
#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include "inference/maquina_inferencia.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// These limits cap the text read from each box, and the first two also cap what can be typed. Each
// press of an arrow moves the hedge by kPasoModificador.
constexpr int kCaracteresCerteza = 98;
constexpr int kCaracteresPeso = 98;
constexpr int kCaracteresModificador = 39;
constexpr float kPasoModificador = 0.1f;

QLineEdit* cajaSoloLectura() {
    auto* caja = new QLineEdit;
    caja->setReadOnly(true);
    return caja;
}

}  // namespace

// Order matters here: a rule must exist, then the controls, then both positions, before the first
// fill reads them. The fills run with the signals already connected and rely on their own
// blockers.
DialogBaseReglas::DialogBaseReglas(ServicioDialogos& servicio, brumiax::MaquinaInferencia& motor,
                                   QWidget* padre)
    : QDialog(padre),
      Servicio(servicio),
      motor(motor),
      entradas(motor.entradas()),
      salidas(motor.salidas()) {
    // Every position below addresses an existing rule.
    if (motor.numeroReglas() == 0)
        adicionarReglaNeutra(motor, std::vector<int>(std::size_t(motor.numeroEntradas()), 0));

    construirControles();
    conectar();

    escribirNumeroReglas();
    NumeroRegla = 0;
    CajaNumeroRegla->setText(QStringLiteral("1"));
    // Row 1 is the first condition, so the hedge box is filled from the start when the rule is a
    // plain list.
    NumeroLinea = 1;
    llenarTextoRegla();
    llenarModificador();
    llenarConsecuente();
}

void DialogBaseReglas::construirControles() {
    setWindowTitle(QStringLiteral("Definition of the Rule Base"));

    CajaNumeroRegla = cajaSoloLectura();
    CajaNumeroReglas = cajaSoloLectura();
    CajaCerteza = new QLineEdit;
    CajaCerteza->setMaxLength(kCaracteresCerteza);
    CajaPeso = new QLineEdit;
    CajaPeso->setMaxLength(kCaracteresPeso);
    // Imported systems may join a rule's conditions with OR (the system's OR
    // norm); the box shows it and lets it be changed like the weight.
    CasillaDisyuntiva = new QCheckBox(QStringLiteral("Join with OR"));
    // NOT on the selected condition: its degree becomes 1 minus the hedged one.
    CasillaNegada = new QCheckBox(QStringLiteral("NOT (negate this condition)"));
    // Stays off until llenarModificador finds a condition row selected.
    CasillaNegada->setEnabled(false);
    CajaModificador = cajaSoloLectura();
    FlechasModificador = new FlechasAjuste;
    ListaRegla = new QListWidget;
    // Any condition as text: AND, OR, NOT and parentheses, an input more than
    // once; a list of conditions stays a list.
    CajaCondicion = new QLineEdit;
    CajaCondicion->setPlaceholderText(QStringLiteral("input is set AND (input is set OR ...)"));
    BotonCondicion = new QPushButton(QStringLiteral("Set Condition"));
    // Enter in the condition box already applies the text through returnPressed. An auto-default
    // button would be pressed by the same key.
    BotonCondicion->setAutoDefault(false);
    ListaConsecuente = new QListWidget;
    BotonSiguiente = new QPushButton(QStringLiteral("Next"));
    BotonAnterior = new QPushButton(QStringLiteral("Previous"));
    BotonIrA = new QPushButton(QStringLiteral("New/Go to..."));
    BotonEliminar = new QPushButton(QStringLiteral("Eliminate"));
    BotonEliminarTodas = new QPushButton(QStringLiteral("Eliminate All"));
    BotonOk = new QPushButton(QStringLiteral("Ok"));
    BotonAyuda = new QPushButton(QStringLiteral("Help"));
    // With no default button left, Enter in a box neither closes the dialog nor moves to another
    // rule or deletes one.
    for (QPushButton* b : {BotonSiguiente, BotonAnterior, BotonIrA, BotonEliminar,
                           BotonEliminarTodas, BotonOk, BotonAyuda})
        b->setAutoDefault(false);

    ListaRegla->setMinimumSize(300, 200);
    ListaConsecuente->setMinimumWidth(140);
    for (QLineEdit* caja :
         {CajaNumeroRegla, CajaNumeroReglas, CajaCerteza, CajaPeso, CajaModificador})
        caja->setMaximumWidth(110);

    auto* cabecera = new QGridLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Rule number")), 0, 0);
    cabecera->addWidget(CajaNumeroRegla, 1, 0);
    cabecera->addWidget(new QLabel(QStringLiteral("Number of Rules")), 0, 1);
    cabecera->addWidget(CajaNumeroReglas, 1, 1);
    cabecera->addWidget(new QLabel(QStringLiteral("Certainty")), 0, 2);
    cabecera->addWidget(CajaCerteza, 1, 2);
    cabecera->addWidget(new QLabel(QStringLiteral("Weight")), 0, 3);
    cabecera->addWidget(CajaPeso, 1, 3);
    cabecera->addWidget(CasillaDisyuntiva, 1, 4);
    cabecera->setColumnStretch(5, 1);

    auto* modificador = new QHBoxLayout;
    modificador->addWidget(CajaModificador);
    modificador->addWidget(FlechasModificador);
    modificador->addStretch();
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel(QStringLiteral("Linguistic Hedge of the Antecedent")));
    derecha->addLayout(modificador);
    derecha->addWidget(CasillaNegada);
    derecha->addWidget(new QLabel(QStringLiteral("Consequent")));
    derecha->addWidget(ListaConsecuente, 1);

    auto* condicion = new QHBoxLayout;
    condicion->addWidget(CajaCondicion, 1);
    condicion->addWidget(BotonCondicion);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(ListaRegla, 1);
    izquierda->addWidget(new QLabel(QStringLiteral("Condition as Text")));
    izquierda->addLayout(condicion);

    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda, 2);
    centro->addLayout(derecha, 1);

    auto* botones = new QHBoxLayout;
    for (QPushButton* b :
         {BotonSiguiente, BotonAnterior, BotonIrA, BotonEliminar, BotonEliminarTodas})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(BotonOk);
    botones->addWidget(BotonAyuda);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(cabecera);
    disposicion->addLayout(centro, 1);
    disposicion->addLayout(botones);
}

// Several handlers save first and then rebuild the rule text, because the rebuild overwrites the
// certainty and weight boxes with the engine's values.
void DialogBaseReglas::conectar() {
    connect(ListaRegla, &QListWidget::currentRowChanged, this,
            &DialogBaseReglas::lineaSeleccionada);
    connect(ListaConsecuente, &QListWidget::currentRowChanged, this,
            &DialogBaseReglas::consecuenteSeleccionado);
    connect(FlechasModificador, &FlechasAjuste::arriba, this, [this] {
        guardarCerteza();
        cambiarModificador(true);
    });
    connect(FlechasModificador, &FlechasAjuste::abajo, this, [this] {
        guardarCerteza();
        cambiarModificador(false);
    });
    // Typed but unsaved numbers are carried over the refill as text. If the engine holds 1.0 and
    // the user has typed 0.7, llenarTextoRegla would put 1.000 back in the box.
    connect(CasillaDisyuntiva, &QCheckBox::toggled, this, [this](bool o) {
        motor.disyuntiva(NumeroRegla, o);
        const QString certeza = CajaCerteza->text();
        const QString peso = CajaPeso->text();
        llenarTextoRegla();
        CajaCerteza->setText(certeza);
        CajaPeso->setText(peso);
    });
    connect(CasillaNegada, &QCheckBox::toggled, this, [this](bool n) {
        // Row 1 is input 0. Rows outside the conditions, and rules held as an expression, have no
        // single input to negate.
        const int entrada = NumeroLinea - 1;
        if (motor.regla(NumeroRegla).expresion() || entrada < 0 || entrada >= numeroEntradas())
            return;
        motor.negada(NumeroRegla, entrada, n);
        const QString certeza = CajaCerteza->text();
        const QString peso = CajaPeso->text();
        llenarTextoRegla();
        CajaCerteza->setText(certeza);
        CajaPeso->setText(peso);
    });
    connect(BotonCondicion, &QPushButton::clicked, this, &DialogBaseReglas::aplicarCondicion);
    connect(CajaCondicion, &QLineEdit::returnPressed, this, &DialogBaseReglas::aplicarCondicion);
    connect(BotonSiguiente, &QPushButton::clicked, this, &DialogBaseReglas::siguiente);
    connect(BotonAnterior, &QPushButton::clicked, this, &DialogBaseReglas::anterior);
    connect(BotonIrA, &QPushButton::clicked, this, &DialogBaseReglas::irA);
    connect(BotonEliminar, &QPushButton::clicked, this, &DialogBaseReglas::eliminar);
    connect(BotonEliminarTodas, &QPushButton::clicked, this, &DialogBaseReglas::eliminarTodas);
    connect(BotonOk, &QPushButton::clicked, this, &DialogBaseReglas::accept);
    connect(BotonAyuda, &QPushButton::clicked, this, [this] {
        Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::BaseReglas);
    });
}

int DialogBaseReglas::numeroEntradas() const { return motor.regla(NumeroRegla).numeroEntradas(); }

// The output rows are located from this count, so their arithmetic follows the layout that
// texto_regla gives the conditions.
int DialogBaseReglas::lineasCondicion() const {
    return texto_regla::lineasCondicion(motor.regla(NumeroRegla));
}

// Parses the text and replaces the rule's condition only if the whole reading succeeds. On an
// error the rule is left alone and the cursor goes to the place that could not be read.
void DialogBaseReglas::aplicarCondicion() {
    guardarCerteza();
    const QString texto = CajaCondicion->text();
    // The shown text applied as it stands changes nothing: a list that leaves
    // an input out would otherwise become an expression.
    if (texto == texto_regla::textoCondicion(motor, NumeroRegla)) return;
    const brumiax::LecturaExpresion l =
        brumiax::leerExpresion(texto.toStdString(), motor.entradas());
    if (!l.expresion) {
        // The parser reports a position in UTF-8 bytes, while the box counts QString characters.
        // Converting the prefix back gives the right count: in "año es x", byte 5 is the "e", its
        // prefix has 4 characters, and the message says character 5.
        const int posicion =
            QString::fromStdString(texto.toStdString().substr(0, l.posicion)).size();
        rechazarCampo(Servicio, *this,
                      QStringLiteral("The condition cannot be read at character %1: %2. "
                                     "The rule keeps its condition.")
                          .arg(posicion + 1)
                          .arg(QString::fromStdString(l.error)),
                      CajaCondicion);
        CajaCondicion->setCursorPosition(posicion);
        return;
    }
    motor.regla(NumeroRegla).condicion(*l.expresion);
    // The new condition may have a different number of rows, so the old row could now mean another
    // condition or an output. Row 0 belongs to neither.
    NumeroLinea = 0;
    const QString certeza = CajaCerteza->text();
    const QString peso = CajaPeso->text();
    llenarTextoRegla();
    CajaCerteza->setText(certeza);
    CajaPeso->setText(peso);
    llenarModificador();
    llenarConsecuente();
}

// Saves the certainty and then, through guardarPeso, the weight. The weight is reached only when
// the certainty could be read. It writes to rule NumeroRegla, so callers must run it before they
// change that index.
void DialogBaseReglas::guardarCerteza() {
    const std::optional<double> leida =
        texto_regla::leerDecimal(CajaCerteza->text(), kCaracteresCerteza);
    if (!leida) {
        // Reading such a text as 0 would silently throw the rule's certainty away.
        const float actual = motor.certeza(NumeroRegla);
        rechazarCampo(Servicio, *this,
                      QString::asprintf("The certainty must be a number from 0 to 1. "
                                        "The rule keeps its certainty of %.3f.",
                                        double(actual)));
        CajaCerteza->setText(QString::asprintf("%f", double(actual)));
        return;
    }
    // Numbers outside the range are pulled to its ends without a message: 1.7 is stored as 1 and
    // shown as 1.000000, and -0.2 becomes 0.
    const float certeza = float(std::clamp(*leida, 0.0, 1.0));
    motor.certeza(NumeroRegla, certeza);
    CajaCerteza->setText(QString::asprintf("%f", double(certeza)));
    guardarPeso();
}

// Read as the certainty is; a new weight shows in the rule text at once.
void DialogBaseReglas::guardarPeso() {
    // Read before the new weight is stored, since it serves both the error message and the later
    // test for a change.
    const float actual = motor.peso(NumeroRegla);
    const std::optional<double> leido = texto_regla::leerDecimal(CajaPeso->text(), kCaracteresPeso);
    if (!leido) {
        rechazarCampo(Servicio, *this,
                      QString::asprintf("The weight must be a number from 0 to 1. "
                                        "The rule keeps its weight of %.3f.",
                                        double(actual)));
        CajaPeso->setText(QString::asprintf("%f", double(actual)));
        return;
    }
    const float peso = float(std::clamp(*leido, 0.0, 1.0));
    motor.peso(NumeroRegla, peso);
    if (peso != actual) {
        // The refill shows three decimals, and the next save reads the box. Putting the text back
        // keeps a certainty of 0.123456 from turning into 0.123.
        const QString certeza = CajaCerteza->text();
        llenarTextoRegla();
        CajaCerteza->setText(certeza);
    }
    // Must follow the refill, which writes the weight box as well.
    CajaPeso->setText(QString::asprintf("%f", double(peso)));
}

void DialogBaseReglas::escribirNumeroReglas() {
    CajaNumeroReglas->setText(QString::asprintf("%d", motor.numeroReglas()));
}

// Shows rule NumeroRegla, which must be a valid index, with no condition or output selected. The
// row is reset first because all three fills depend on it; the user sees index 4 as rule 5.
void DialogBaseReglas::mostrarRegla() {
    NumeroLinea = 0;
    CajaNumeroRegla->setText(QString::asprintf("%d", NumeroRegla + 1));
    llenarTextoRegla();
    llenarModificador();
    llenarConsecuente();
}

// Rebuilds the rule text and the boxes beside it from the engine, discarding whatever is typed in
// the certainty, weight and condition boxes. Callers save those texts first or put them back
// afterwards. The hedge box and the consequent list have their own fills.
void DialogBaseReglas::llenarTextoRegla() {
    CajaCerteza->setText(QString::asprintf("%.3f", double(motor.certeza(NumeroRegla))));
    CajaPeso->setText(QString::asprintf("%.3f", double(motor.peso(NumeroRegla))));
    {
        // Unblocked, setChecked would run the toggled handler, which writes to the engine and
        // calls this method again.
        const QSignalBlocker sinAviso(CasillaDisyuntiva);
        CasillaDisyuntiva->setChecked(motor.disyuntiva(NumeroRegla));
        // An expression says its own ANDs and ORs.
        CasillaDisyuntiva->setEnabled(!motor.regla(NumeroRegla).expresion());
    }
    // Selecting the row again would otherwise reach lineaSeleccionada, which saves the boxes and
    // can lead back here through guardarPeso.
    const QSignalBlocker bloqueo(ListaRegla);
    ListaRegla->clear();
    ListaRegla->addItems(texto_regla::lineasRegla(motor, NumeroRegla));
    ListaRegla->setCurrentRow(NumeroLinea);
    CajaCondicion->setText(texto_regla::textoCondicion(motor, NumeroRegla));
    // Shows the beginning of a long condition instead of its end.
    CajaCondicion->setCursorPosition(0);
}

// Shows the hedge and NOT of the selected condition, or an empty box for other rows. With 3
// inputs, row 2 gives input 1, and row 4 lies past the conditions.
void DialogBaseReglas::llenarModificador() {
    CajaModificador->clear();
    // An expression's hedges and NOTs are edited in its text.
    const bool entrada = !motor.regla(NumeroRegla).expresion() && NumeroLinea >= 1 &&
                         NumeroLinea <= numeroEntradas();
    if (entrada)
        CajaModificador->setText(
            QString::asprintf("%.2f", double(motor.modificador(NumeroRegla, NumeroLinea - 1))));
    FlechasModificador->setEnabled(!motor.regla(NumeroRegla).expresion());
    const QSignalBlocker sinAviso(CasillaNegada);
    CasillaNegada->setEnabled(entrada);
    // The test of entrada comes first, so the engine is never asked about an input that does not
    // exist.
    CasillaNegada->setChecked(entrada && motor.negada(NumeroRegla, NumeroLinea - 1));
}

// Lists the labels of the selected output and marks the one the rule uses. With 3 condition rows,
// row 5 gives 5 - 3 - 2 = 0, the first output; row 4 gives -1 and leaves the list empty.
void DialogBaseReglas::llenarConsecuente() {
    const QSignalBlocker bloqueo(ListaConsecuente);
    ListaConsecuente->clear();
    const int salida = NumeroLinea - lineasCondicion() - 2;
    if (salida < 0 || salida >= motor.regla(NumeroRegla).numeroSalidas()) return;
    ListaConsecuente->addItems(texto_regla::etiquetas(salidas, salida));
    ListaConsecuente->setCurrentRow(motor.numConjuntoSalida(NumeroRegla, salida));
}

void DialogBaseReglas::cambiarModificador(bool subir) {
    const int entrada = NumeroLinea - 1;
    if (motor.regla(NumeroRegla).expresion() || entrada < 0 || entrada >= numeroEntradas()) return;
    // The box, not the rule, is what the user sees and steps from.
    const float visto =
        float(texto_regla::leerDecimal(CajaModificador->text(), kCaracteresModificador)
                  .value_or(double(motor.modificador(NumeroRegla, entrada))));
    float nuevo = subir ? visto + kPasoModificador : visto - kPasoModificador;
    if (!subir && nuevo < 0.0f) nuevo = 0.0f;
    motor.modificador(NumeroRegla, entrada, nuevo);
    CajaModificador->setText(QString::asprintf("%f", double(nuevo)));
    llenarTextoRegla();
}

void DialogBaseReglas::lineaSeleccionada(int linea) {
    if (linea < 0) return;
    // Set before saving: a changed weight rebuilds the list and selects NumeroLinea again, and the
    // old value would pull the selection back.
    NumeroLinea = linea;
    guardarCerteza();
    llenarModificador();
    llenarConsecuente();
}

// Stores the chosen label for the selected output, then rebuilds the text so that the rule shows
// it. A position of -1, meaning no current row, stores nothing.
void DialogBaseReglas::consecuenteSeleccionado(int posicion) {
    guardarCerteza();
    const int salida = NumeroLinea - lineasCondicion() - 2;
    if (posicion >= 0 && salida >= 0 && salida < motor.regla(NumeroRegla).numeroSalidas())
        motor.numConjuntoSalida(NumeroRegla, salida, posicion);
    llenarTextoRegla();
}

// Saving comes before the index moves, or this rule's certainty would be written to the next one.
// On the last rule the index stays, but the selection still returns to row 0.
void DialogBaseReglas::siguiente() {
    guardarCerteza();
    if (NumeroRegla < motor.numeroReglas() - 1) ++NumeroRegla;
    mostrarRegla();
}

void DialogBaseReglas::anterior() {
    guardarCerteza();
    if (NumeroRegla <= 0) return;
    --NumeroRegla;
    mostrarRegla();
}

void DialogBaseReglas::irA() {
    guardarCerteza();
    DialogIrARegla dialogo(Servicio, motor, NumeroRegla, this);
    const bool aceptado = Servicio.ejecutar(dialogo) == QDialog::Accepted;
    // A rule added in the go-to dialog stays even when it is cancelled, so the
    // count is brought up to date either way.
    escribirNumeroReglas();
    if (!aceptado) return;
    // Keeps the index valid whatever the dialog returns: with 4 rules it ends between 0 and 3.
    NumeroRegla = std::clamp(dialogo.numeroRegla(), 0, motor.numeroReglas() - 1);
    mostrarRegla();
}

// Saves the boxes while their rule still exists, then asks. With a single rule left it shows a
// message and answers false, which keeps at least one rule for NumeroRegla to address.
bool DialogBaseReglas::confirmarEliminacion(const QString& pregunta) {
    guardarCerteza();
    if (motor.numeroReglas() < 2) {
        Servicio.mensaje(this, QStringLiteral("All rules has benn eliminated"),
                         QStringLiteral("Error"), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Ninguno);
        return false;
    }
    return Servicio.mensaje(this, pregunta, QStringLiteral("Warning"),
                            ServicioDialogos::Ok | ServicioDialogos::Cancelar,
                            ServicioDialogos::Icono::Ninguno) == ServicioDialogos::Ok;
}

void DialogBaseReglas::eliminar() {
    if (!confirmarEliminacion(QStringLiteral("Do you want to eliminet the Rule?"))) return;
    motor.eliminarRegla(NumeroRegla);
    escribirNumeroReglas();
    // Deleting the last of 5 rules moves from index 4 to 3. Deleting an earlier one keeps the
    // index, which now names the rule that followed.
    NumeroRegla = std::min(NumeroRegla, motor.numeroReglas() - 1);
    mostrarRegla();
}

void DialogBaseReglas::eliminarTodas() {
    if (!confirmarEliminacion(QStringLiteral("Do you want to eliminate all the rules?"))) return;
    // Rule 0 is shown straight afterwards, so the engine must still hold a rule after this call.
    motor.desocuparBaseReglas();
    escribirNumeroReglas();
    NumeroRegla = 0;
    mostrarRegla();
}

// The dialog closes even if a number was refused; the rule then keeps its former value.
void DialogBaseReglas::accept() {
    guardarCerteza();
    QDialog::accept();
}

// Escape arrives here. Changes already live in the engine, so leaving this way undoes nothing and
// saves the boxes just as Ok does.
void DialogBaseReglas::reject() {
    guardarCerteza();
    QDialog::reject();
}
