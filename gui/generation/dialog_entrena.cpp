/*
 * Runs a training session in a dialog: the user types or loads a table of patterns, the trainer
 * checks it and learns from it, and the text box shows the result. The box is the only store of
 * the table between actions. Each action parses its text into a temporary table or replaces it
 * whole, so hand edits count at the next Train or Validate. Training is one blocking call that
 * reports back through a callback, which updates the counter and lets the window respond. While it
 * runs the controls are locked, so the callback cannot lead to a second training.
 */
#include "generation/dialog_entrena.h"

#include "generation/guardado_texto.h"
#include "generation/trabajo_largo.h"
#include "help/temas_ayuda.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include "io/tabla_patrones.h"
#include "io/texto_1252.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Patterns learned between two looks at the window during a training.
constexpr int kPatronesEntreAvisos = 200;

// The button gets the group box as its parent, and Qt makes radio buttons with the same parent
// exclude each other. The algorithm and the type of training therefore stay two independent
// choices.
QRadioButton* radio(const char* texto, QGroupBox* grupo, QVBoxLayout* disposicion) {
    auto* boton = new QRadioButton(QString::fromUtf8(texto), grupo);
    disposicion->addWidget(boton);
    return boton;
}

}  // namespace

// The trainer is built on the caller's engine and Servicio is kept as a reference, so both must
// outlive the dialog. The widgets created without a parent become the dialog's once their layouts
// are nested in the one installed on it.
DialogEntrena::DialogEntrena(ServicioDialogos& servicio, brumiax::MaquinaInferencia& motor,
                             QWidget* padre)
    : DialogoConTrabajo(padre), Servicio(servicio), Entrenamiento(motor) {
    setWindowTitle(QStringLiteral("Training of Fuzzy Logic Systems"));
    Entrenamiento.intervaloProgreso(kPatronesEntreAvisos);

    TEditTabla = new QPlainTextEdit;
    TEditTabla->setLineWrapMode(QPlainTextEdit::NoWrap);
    TEditTabla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TEditTabla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TEditTabla->setMinimumSize(380, 300);
    TStaticContador = new QLabel;

    TGroupAlgoritmo = new QGroupBox(QStringLiteral("Training Algorithm"));
    auto* algoritmos = new QVBoxLayout(TGroupAlgoritmo);
    TRadioButtonFijo = radio("Fixed Universes", TGroupAlgoritmo, algoritmos);
    TRadioButtonVariable = radio("VariablesUniverses ", TGroupAlgoritmo, algoritmos);
    TGroupTipo = new QGroupBox(QStringLiteral("Type of training"));
    auto* tipos = new QVBoxLayout(TGroupTipo);
    TRadioButtonNuevo = radio("New", TGroupTipo, tipos);
    TRadioButtonActualizar = radio("Update", TGroupTipo, tipos);
    // These marks are set before the connections exist, and setChecked emits no clicked signal
    // anyway. The trainer is not told of them, so they have to agree with the selections it starts
    // with.
    TRadioButtonFijo->setChecked(true);
    TRadioButtonNuevo->setChecked(true);

    TButtonEntrenar = new QPushButton(QStringLiteral("Train"));
    TButtonLeer = new QPushButton(QStringLiteral("Read"));
    TButtonValidar = new QPushButton(QStringLiteral("Validate"));
    TButtonOk = new QPushButton(QStringLiteral("Ok"));
    TButtonHelp = new QPushButton(QStringLiteral("Help"));

    auto* lateral = new QVBoxLayout;
    lateral->addWidget(TGroupAlgoritmo);
    lateral->addWidget(TGroupTipo);
    for (QPushButton* b : {TButtonEntrenar, TButtonLeer, TButtonValidar}) {
        // Enter belongs to the table, where it starts a new line.
        b->setAutoDefault(false);
        lateral->addWidget(b);
    }
    lateral->addStretch();
    for (QPushButton* b : {TButtonOk, TButtonHelp}) {
        b->setAutoDefault(false);
        lateral->addWidget(b);
    }
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(TEditTabla, 1);
    izquierda->addWidget(TStaticContador);
    auto* disposicion = new QHBoxLayout(this);
    disposicion->addLayout(izquierda, 1);
    disposicion->addLayout(lateral);

    // The clicked signal comes from the user's choice, not from setChecked, so code that changes a
    // mark must also pass the selection to the trainer.
    connect(TRadioButtonFijo, &QRadioButton::clicked, this,
            [this] { Entrenamiento.seleccionAlgoritmo(brumiax::kUniversoFijo); });
    connect(TRadioButtonVariable, &QRadioButton::clicked, this,
            [this] { Entrenamiento.seleccionAlgoritmo(brumiax::kUniversoVariable); });
    connect(TRadioButtonNuevo, &QRadioButton::clicked, this,
            [this] { Entrenamiento.seleccionTipo(brumiax::kEntrenamientoNuevo); });
    connect(TRadioButtonActualizar, &QRadioButton::clicked, this,
            [this] { Entrenamiento.seleccionTipo(brumiax::kEntrenamientoActualizacion); });
    connect(TButtonEntrenar, &QPushButton::clicked, this, &DialogEntrena::entrenar);
    connect(TButtonLeer, &QPushButton::clicked, this, &DialogEntrena::leer);
    connect(TButtonValidar, &QPushButton::clicked, this, &DialogEntrena::valida);
    connect(TButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(TButtonHelp, &QPushButton::clicked, this, &DialogEntrena::ayuda);

    mostrarContador(0);
}

DialogEntrena::~DialogEntrena() = default;

// With 400 patterns the label reads "Number of patterns analyzed : 400".
void DialogEntrena::mostrarContador(int analizados) {
    TStaticContador->setText(QStringLiteral("%1 %2")
                                 .arg(QStringLiteral("Number of patterns analyzed :"))
                                 .arg(analizados));
}

// The text comes out as UTF-8 with plain newlines between rows, whatever the platform.
std::string DialogEntrena::textoTabla() const { return TEditTabla->toPlainText().toStdString(); }

void DialogEntrena::mostrarTabla(const std::string& texto) {
    guardado_texto::mostrar(*TEditTabla, texto);
}

// Disabling a group box disables the radio buttons inside it as well. The table is made read-only
// instead of disabled, so it can still be scrolled and selected during a training.
void DialogEntrena::ocupar(bool ocupado) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{TButtonEntrenar, TButtonLeer, TButtonValidar, TButtonOk,
                                         TButtonHelp, TGroupAlgoritmo, TGroupTipo})
        w->setEnabled(!ocupado);
    TEditTabla->setReadOnly(ocupado);
}

void DialogEntrena::leer() {
    const QString archivo =
        Servicio.abrirArchivo(this, QStringLiteral("Open"), QDir::currentPath(),
                              guardado_texto::filtroQt(guardado_texto::kFiltroPatrones));
    // An empty path means the user chose no file; the table stays as it is.
    if (archivo.isEmpty()) return;
    const brumiax::LecturaTablaPatrones lectura = brumiax::leerArchivoPatrones(rutaLocal(archivo));
    // A failed read shows its reason and returns before the box is touched, so the patterns
    // already there are kept.
    if (!lectura.correcta) {
        Servicio.mensaje(this, QString::fromUtf8(lectura.mensaje.c_str()),
                         QStringLiteral("Lecture error"), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Ninguno);
        return;
    }
    // The file's bytes are Windows-1252 text.
    mostrarTabla(brumiax::cp1252AUtf8(lectura.texto));
}

// The trainer works on a table parsed from the box, and the box is then rewritten from that
// object. What the user sees afterwards is the table's own form of the text, not the characters
// that were typed.
void DialogEntrena::valida() {
    brumiax::TablaPatrones tabla(textoTabla());
    Entrenamiento.valida(tabla);
    mostrarTabla(tabla.texto());
}

void DialogEntrena::entrenar() {
    // Trabajo points at this local object for the length of the training, so it must be null again
    // before the function returns.
    TrabajoLargo trabajo;
    Trabajo = &trabajo;
    ocupar(true);
    // The text is taken after the controls are locked, so it cannot change between this reading
    // and the moment the validated table replaces it.
    brumiax::TablaPatrones tabla(textoTabla());
    // The trainer validates the table before it learns the first pattern; the
    // table shows its validated form from the first report on.
    bool tablaMostrada = false;
    // The callback uses the locals by reference and may run only during this call. The flag makes
    // it rewrite the box once, not at each report, which would cost time and move the user's
    // scroll position.
    Entrenamiento.entrenar(tabla, [&](int analizados, int) {
        if (!tablaMostrada) {
            mostrarTabla(tabla.texto());
            tablaMostrada = true;
        }
        mostrarContador(analizados);
        trabajo.atender();
    });
    // A training that ends without a single report has not shown its table yet, so it is shown
    // here.
    if (!tablaMostrada) mostrarTabla(tabla.texto());
    ocupar(false);
    Trabajo = nullptr;
    // The pause lasts until the end of the function and so covers the time the closing message
    // stays open.
    TrabajoLargo::Pausa pausa;
    Servicio.mensaje(this, QStringLiteral("Training has finished"), QStringLiteral("Warning"),
                     ServicioDialogos::Ok, ServicioDialogos::Icono::Ninguno);
}

void DialogEntrena::ayuda() {
    Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::Entrenamiento);
}
