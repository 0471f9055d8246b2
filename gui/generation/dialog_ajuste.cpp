/*
 * Tunes the system from data files and lets the user keep or drop the outcome. iniciar() reads the
 * data, copies the document and runs the chosen learning on the copy within the same call, while
 * epoca() shows progress, attends to the interface and answers whether to go on. Stop and Cancel
 * therefore only set flags, which the learning learns of through the next answer of epoca(). A
 * successful result waits in Copia, and the document itself is not written until accept().
 */
#include "generation/dialog_ajuste.h"

#include "canvas/lienzo_errores.h"
#include "generation/trabajo_largo.h"
#include "help/temas_ayuda.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include "document/documento_sistema.h"
#include "document/instantanea_documento.h"
#include "learning/ajuste_sin_derivadas.h"
#include "learning/aprendizaje_hibrido.h"
#include "learning/red_sugeno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Position of the hybrid method in ComboMetodo. The entries after it correspond to metodosAjuste()
// with the position less one.
constexpr int kHibrido = 0;
const char* const kFiltroDatos = "Data (*.dat *.txt *.csv *.tsv);;All files (*)";

// Six significant digits for the status text: 0.01234567 becomes 0.0123457.
QString numero(double v) { return QString::number(v, 'g', 6); }

QHBoxLayout* filaArchivo(QLineEdit* campo, QPushButton* boton) {
    auto* fila = new QHBoxLayout;
    fila->addWidget(campo, 1);
    fila->addWidget(boton);
    return fila;
}

QSpinBox* numeroEntero(int minimo, int maximo, int valor) {
    auto* s = new QSpinBox;
    // The range has to come first: a new QSpinBox stops at 99, so a start value of 2000 would be
    // cut down to that.
    s->setRange(minimo, maximo);
    s->setValue(valor);
    return s;
}

}  // namespace

DialogAjuste::DialogAjuste(ServicioDialogos& servicio, brumiax::DocumentoSistema& documento,
                           QWidget* padre)
    : DialogoConTrabajo(padre), Servicio(servicio), Documento(documento) {
    setWindowTitle(QStringLiteral("Tuning from Data"));
    EditEntrenamiento = new QLineEdit;
    EditComprobacion = new QLineEdit;
    EditComprobacion->setPlaceholderText(QStringLiteral("optional"));
    BotonEntrenamiento = new QPushButton(QStringLiteral("Browse..."));
    BotonComprobacion = new QPushButton(QStringLiteral("Browse..."));
    ComboMetodo = new QComboBox;
    ComboMetodo->addItem(QStringLiteral("Hybrid: least squares and gradient descent"));
    ComboMetodo->addItem(QStringLiteral("COBYLA: derivative-free, local"));
    ComboMetodo->addItem(QStringLiteral("ISRES: derivative-free, global"));
    SpinEpocas = numeroEntero(1, 1000000, 100);
    SpinPresupuesto = numeroEntero(1, 100000000, 2000);
    // The top is the largest 32-bit int, and the lower bound of 0 keeps the later cast to unsigned
    // from changing the value.
    SpinSemilla = numeroEntero(0, 2147483647, 1);
    SpinPliegues = numeroEntero(0, 100, 0);
    // The special text replaces the minimum, so 0 is displayed as "none".
    SpinPliegues->setSpecialValueText(QStringLiteral("none"));
    CheckReglas = new QCheckBox(QStringLiteral("Also the rules' weights and linear coefficients"));
    Errores = new LienzoErrores;
    Progreso = new QProgressBar;
    Estado = new QLabel;
    Estado->setWordWrap(true);
    Estado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    BotonIniciar = new QPushButton(QStringLiteral("Start"));
    BotonDetener = new QPushButton(QStringLiteral("Stop"));
    BotonOk = new QPushButton(QStringLiteral("OK"));
    BotonCancelar = new QPushButton(QStringLiteral("Cancel"));
    BotonAyuda = new QPushButton(QStringLiteral("Help"));

    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Training data:"),
                       filaArchivo(EditEntrenamiento, BotonEntrenamiento));
    formulario->addRow(QStringLiteral("Checking data:"),
                       filaArchivo(EditComprobacion, BotonComprobacion));
    formulario->addRow(QStringLiteral("Method:"), ComboMetodo);
    formulario->addRow(QStringLiteral("Epochs:"), SpinEpocas);
    formulario->addRow(QStringLiteral("Evaluations:"), SpinPresupuesto);
    formulario->addRow(QStringLiteral("Seed:"), SpinSemilla);
    formulario->addRow(QStringLiteral("Cross-validation folds:"), SpinPliegues);
    formulario->addRow(QString(), CheckReglas);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BotonIniciar, BotonDetener}) botones->addWidget(b);
    botones->addStretch();
    for (QPushButton* b : {BotonOk, BotonCancelar, BotonAyuda}) botones->addWidget(b);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a path field
    // would then press one of them.
    for (QPushButton* b : {BotonIniciar, BotonDetener, BotonOk, BotonCancelar, BotonAyuda,
                           BotonEntrenamiento, BotonComprobacion})
        b->setAutoDefault(false);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(formulario);
    disposicion->addWidget(Errores, 1);
    disposicion->addWidget(Progreso);
    disposicion->addWidget(Estado);
    disposicion->addLayout(botones);

    connect(BotonEntrenamiento, &QPushButton::clicked, this,
            [this] { elegirArchivo(EditEntrenamiento); });
    connect(BotonComprobacion, &QPushButton::clicked, this,
            [this] { elegirArchivo(EditComprobacion); });
    // Unlike activated, this signal also reports changes made by code, but not a selection of the
    // index already current.
    connect(ComboMetodo, &QComboBox::currentIndexChanged, this, &DialogAjuste::metodoCambiado);
    connect(BotonIniciar, &QPushButton::clicked, this, &DialogAjuste::iniciar);
    connect(BotonDetener, &QPushButton::clicked, this, &DialogAjuste::detener);
    connect(BotonOk, &QPushButton::clicked, this, &DialogAjuste::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &DialogAjuste::reject);
    connect(BotonAyuda, &QPushButton::clicked, this, [this] {
        Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::Ajuste);
    });

    // Hybrid learning where the system allows it, COBYLA otherwise.
    const std::string problema = brumiax::RedSugeno::problema(Documento);
    ComboMetodo->setCurrentIndex(problema.empty() ? kHibrido : 1);
    if (!problema.empty())
        Estado->setText(QStringLiteral("Hybrid learning cannot be used: %1.")
                            .arg(QString::fromUtf8(problema.c_str())));
    metodoCambiado();
    // Starts in the idle state, with OK available only if hayResultado() says so.
    ocupar(false);
}

DialogAjuste::~DialogAjuste() = default;

// Epochs belong to hybrid learning; evaluations, seed, folds and the rules option belong to the
// other methods. While work runs both groups are disabled, so this must be called again whenever
// the working state changes, which ocupar() does.
void DialogAjuste::metodoCambiado() {
    const bool hibrido = ComboMetodo->currentIndex() == kHibrido;
    SpinEpocas->setEnabled(!trabajando() && hibrido);
    for (QWidget* w : {static_cast<QWidget*>(SpinPresupuesto), static_cast<QWidget*>(SpinSemilla),
                       static_cast<QWidget*>(SpinPliegues), static_cast<QWidget*>(CheckReglas)})
        w->setEnabled(!trabajando() && !hibrido);
}

// Cancel is left out of the list on purpose of use: it stays enabled during a run because reject()
// can then stop the learning.
void DialogAjuste::ocupar(bool ocupado) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             EditEntrenamiento, EditComprobacion, BotonEntrenamiento, BotonComprobacion,
             ComboMetodo, BotonIniciar, BotonOk, BotonAyuda})
        w->setEnabled(!ocupado);
    // Narrows what the loop has just set: being idle is not enough for OK, there must also be a
    // result.
    BotonOk->setEnabled(!ocupado && hayResultado());
    BotonDetener->setEnabled(ocupado);
    metodoCambiado();
}

void DialogAjuste::elegirArchivo(QLineEdit* campo) {
    const QString archivo = Servicio.abrirArchivo(this, QStringLiteral("Open"), QDir::currentPath(),
                                                  QString::fromUtf8(kFiltroDatos));
    // An empty name means that no file was chosen, and the path already in the field is kept.
    if (!archivo.isEmpty()) campo->setText(archivo);
}

// Returns false after telling the user why. A blank optional field returns true and leaves `datos`
// untouched, so success does not mean that data was read, and iniciar() looks at the field itself
// to find out.
bool DialogAjuste::leerDatos(QLineEdit* campo, brumiax::DatosNumericos& datos, bool obligatorio) {
    const QString ruta = campo->text().trimmed();
    if (ruta.isEmpty()) {
        if (!obligatorio) return true;
        Servicio.mensaje(this, QStringLiteral("Choose a file of training data."),
                         QStringLiteral("Tuning from Data"), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Exclamacion);
        return false;
    }
    // A row needs one column for each input and each output: two inputs and one output make three.
    const int columnas =
        Documento.entradas().numeroVariables() + Documento.salidas().numeroVariables();
    brumiax::LecturaDatos l = brumiax::leerArchivoDatos(rutaLocal(ruta), columnas);
    if (!l.ok) {
        Servicio.mensaje(this, QString::fromUtf8(l.mensaje.c_str()),
                         QStringLiteral("Tuning from Data"), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Error);
        return false;
    }
    datos = std::move(l.datos);
    return true;
}

// Called by the learning with each progress report; returning false asks it to stop.
bool DialogAjuste::epoca(const brumiax::EpocaAprendizaje& e, int total) {
    Errores->anadir(e.epoca, e.entrenamiento, e.comprobacion);
    Progreso->setMaximum(total);
    // The epoch can pass `total`, which for the derivative-free methods is a fixed 20: report 23
    // leaves the bar full at 20.
    Progreso->setValue(std::min(e.epoca, total));
    QString texto =
        QStringLiteral("Epoch %1: training error %2").arg(e.epoca).arg(numero(e.entrenamiento));
    // NaN stands for no checking error, so that part is left out of the text.
    if (!std::isnan(e.comprobacion))
        texto += QStringLiteral(", checking error %1").arg(numero(e.comprobacion));
    Estado->setText(texto);
    // Attends to the interface before the flag is read, so a press of Stop handled here takes
    // effect in this very answer.
    if (Trabajo) Trabajo->atender();
    return !Detener;
}

void DialogAjuste::iniciar() {
    brumiax::DatosNumericos entrenamiento, comprobacion;
    if (!leerDatos(EditEntrenamiento, entrenamiento, true)) return;
    if (!leerDatos(EditComprobacion, comprobacion, false)) return;
    const bool conComprobacion = !EditComprobacion->text().trimmed().isEmpty();
    // Every learning starts from the document's system, not from a previous result.
    auto copia = std::make_unique<brumiax::DocumentoSistema>();
    // The learning alters the system it is given, so it gets a full copy made through a snapshot;
    // a failed or cancelled run leaves the document as it was.
    brumiax::restaurarInstantanea(*copia, brumiax::instantaneaDocumento(Documento));
    Errores->vaciar();
    // A Stop left over from an earlier run would otherwise end this one at its first report.
    Detener = false;
    TrabajoLargo trabajo;
    // Points to a local object, so it must be cleared before this method returns. It is set before
    // ocupar(true) and cleared before ocupar(false), because the controls are enabled according to
    // the working state.
    Trabajo = &trabajo;
    // The earlier result is dropped first, so that OK cannot store it after a new run has failed.
    Copia.reset();
    ocupar(true);
    brumiax::ResultadoAprendizaje r;
    if (ComboMetodo->currentIndex() == kHibrido) {
        brumiax::OpcionesHibrido o;
        o.epocas = SpinEpocas->value();
        r = brumiax::aprenderHibrido(
            *copia, entrenamiento, conComprobacion ? &comprobacion : nullptr, o,
            [&](const brumiax::EpocaAprendizaje& e) { return epoca(e, o.epocas); });
    } else {
        brumiax::OpcionesAjuste o;
        // Entry 1 of the combo box picks method 0 and entry 2 picks method 1; entry 0 is hybrid
        // and does not get here.
        o.metodo =
            brumiax::metodosAjuste()[static_cast<std::size_t>(ComboMetodo->currentIndex() - 1)];
        o.presupuesto = SpinPresupuesto->value();
        o.semilla = static_cast<unsigned>(SpinSemilla->value());
        // A single fold leaves nothing to validate against, so 1 is treated like 0: no
        // cross-validation.
        o.pliegues = SpinPliegues->value() > 1 ? SpinPliegues->value() : 0;
        o.reglas = CheckReglas->isChecked();
        r = brumiax::ajustarSistema(
            *copia, entrenamiento, conComprobacion ? &comprobacion : nullptr, o,
            [&](const brumiax::EpocaAprendizaje& e) { return epoca(e, 20); });
    }
    Trabajo = nullptr;
    Resultado = r;
    // A run ended by Stop can still be ok and is then kept; a cancelled one is discarded even if
    // it succeeded.
    if (r.ok && !Cancelado) Copia = std::move(copia);
    ocupar(false);
    // Completes the closing that reject() put off while the learning was running.
    if (Cancelado) {
        QDialog::reject();
        return;
    }
    if (!r.ok) {
        TrabajoLargo::Pausa pausa;
        Servicio.mensaje(this, QString::fromUtf8(r.mensaje.c_str()),
                         QStringLiteral("Tuning from Data"), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Error);
        return;
    }
    mostrarResultado();
}

// Reports the epoch that was kept and its error beside the initial one, so the user can judge the
// gain before pressing OK. Errors that are NaN are not mentioned.
void DialogAjuste::mostrarResultado() {
    const brumiax::ResultadoAprendizaje& r = Resultado;
    QString texto = QStringLiteral("%1 Kept epoch %2: training error %3 (it was %4)")
                        .arg(r.detenido ? QStringLiteral("Stopped.") : QStringLiteral("Finished."))
                        .arg(r.epocaElegida)
                        .arg(numero(r.errorEntrenamiento))
                        .arg(numero(r.errorInicial));
    if (!std::isnan(r.errorComprobacion))
        texto += QStringLiteral(", checking error %1").arg(numero(r.errorComprobacion));
    if (!std::isnan(r.errorValidacionCruzada))
        texto +=
            QStringLiteral(", cross-validation error %1").arg(numero(r.errorValidacionCruzada));
    Estado->setText(texto + QStringLiteral(". OK keeps this system."));
}

// Only leaves a request; the learning is still on the call stack and ends after epoca() has
// returned false.
void DialogAjuste::detener() { Detener = true; }

// Does nothing during a run. Without a result in Copia the dialog closes and the document stays
// unchanged; otherwise the tuned system is restored into it as a whole.
void DialogAjuste::accept() {
    if (trabajando()) return;
    if (Copia) brumiax::restaurarInstantanea(Documento, brumiax::instantaneaDocumento(*Copia));
    QDialog::accept();
}

void DialogAjuste::reject() {
    // Cancel while learning stops it; the dialog closes once it has.
    if (trabajando()) {
        // Detener ends the learning, and Cancelado makes iniciar() discard the result and close.
        // Closing at once would dismiss the dialog while iniciar() is still using it.
        Detener = true;
        Cancelado = true;
        return;
    }
    QDialog::reject();
}
