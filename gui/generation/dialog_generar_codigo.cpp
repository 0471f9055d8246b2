/*
 * Turns a system into source code or a text description, shows it in a box and saves it. The radio
 * buttons set Seleccion, and generar picks the export from it. The C, C++ and text exports lock
 * the controls and call a check point as the text grows, which updates the length, hands over a
 * fraction when the limit is passed and lets the window respond. The embedded export is generated
 * in one step without check points and is kept in Mostrado. Saving depends on that member: when it
 * is set the generated files are written, otherwise the box's text is.
 */
#include "generation/dialog_generar_codigo.h"

#include "generation/dialog_nombre_clase.h"
#include "generation/guardado_embebido.h"
#include "generation/guardado_texto.h"
#include "help/temas_ayuda.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include "codegen/generador_c.h"
#include "codegen/generador_cpp.h"
#include "codegen/generador_texto.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Sistema is a member held by value, while Servicio is a reference that must outlive the dialog.
// Operaciones starts with the real file operations and can be replaced before a save.
DialogGenerarCodigo::DialogGenerarCodigo(ServicioDialogos& servicio,
                                         const brumiax::SistemaExportable& sistema, QWidget* padre)
    : DialogoConTrabajo(padre),
      Servicio(servicio),
      Sistema(sistema),
      Operaciones(brumiax::operacionesArchivoReales()) {
    setWindowTitle(QStringLiteral("Generation of source code"));
    TButtonGenerar = new QPushButton(QStringLiteral("Generate"));
    TButtonSalvar = new QPushButton(QStringLiteral("Save"));
    TButtonOk = new QPushButton(QStringLiteral("Ok"));
    TButtonHelp = new QPushButton(QStringLiteral("Help"));
    TStaticLineas = new QLabel;
    TEditCodigo = new QPlainTextEdit;
    TEditCodigo->setLineWrapMode(QPlainTextEdit::NoWrap);
    TEditCodigo->setFont(QFont(QStringLiteral("Monospace"), 9));
    TEditCodigo->setMinimumSize(560, 360);
    TRadioButtonGenerarC = new QRadioButton(QStringLiteral("C Code"));
    TRadioButtonGenerarCPP = new QRadioButton(QStringLiteral("C++ Code"));
    TRadioButtonGenerarTexto = new QRadioButton(QStringLiteral("Text"));
    // This mark has to match the initial value of Seleccion, which is Texto, because setChecked
    // does not emit the clicked signal that would set it.
    TRadioButtonGenerarTexto->setChecked(true);
    TRadioButtonGenerarEmbebido = new QRadioButton(QStringLiteral("Embedded C"));
    TRadioButtonGenerarEmbebido->setToolTip(
        QStringLiteral("One C99 function for a microcontroller: no heap, no stdio"));
    TStaticNombreEmbebido = new QLabel(QStringLiteral("Name"));
    TEditNombreEmbebido = new QLineEdit(QString::fromUtf8(brumiax::kNombreEmbebidoPropuesto));
    TEditNombreEmbebido->setToolTip(
        QStringLiteral("Names the function NAME_evaluate and the files NAME.h and NAME.c"));
    // Room for a name of a dozen characters or more; the longest allowed is 31.
    TEditNombreEmbebido->setMinimumWidth(
        TEditNombreEmbebido->fontMetrics().horizontalAdvance(QStringLiteral("controller_name")) +
        16);
    TStaticNombreEmbebido->setBuddy(TEditNombreEmbebido);
    TStaticAritmetica = new QLabel(QStringLiteral("Arithmetic"));
    TComboAritmetica = new QComboBox;
    // The order of the items matters: generarEmbebido takes index 1 as Q15 and anything else as
    // float.
    TComboAritmetica->addItem(QStringLiteral("float"));
    TComboAritmetica->addItem(QStringLiteral("Q15"));
    TComboAritmetica->setToolTip(
        QStringLiteral("float: single precision, as the workbench computes\n"
                       "Q15: 16-bit fixed point, integer arithmetic only"));
    TStaticAritmetica->setBuddy(TComboAritmetica);

    auto* formas = new QHBoxLayout;
    formas->addWidget(TRadioButtonGenerarC);
    formas->addWidget(TRadioButtonGenerarCPP);
    formas->addWidget(TRadioButtonGenerarTexto);
    formas->addWidget(TRadioButtonGenerarEmbebido);
    formas->addSpacing(12);
    formas->addWidget(TStaticNombreEmbebido);
    formas->addWidget(TEditNombreEmbebido);
    formas->addSpacing(6);
    formas->addWidget(TStaticAritmetica);
    formas->addWidget(TComboAritmetica);
    formas->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addWidget(TStaticLineas, 1);
    for (QPushButton* b : {TButtonGenerar, TButtonSalvar, TButtonOk, TButtonHelp}) {
        // Enter in the name field already starts an export through returnPressed. The dialog also
        // receives that key, and an auto-default button would be clicked on top of it.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(formas);
    disposicion->addWidget(TEditCodigo, 1);
    disposicion->addLayout(botones);

    connect(TRadioButtonGenerarC, &QRadioButton::clicked, this,
            &DialogGenerarCodigo::seleccionGenerarC);
    connect(TRadioButtonGenerarCPP, &QRadioButton::clicked, this,
            &DialogGenerarCodigo::seleccionGenerarCPP);
    connect(TRadioButtonGenerarTexto, &QRadioButton::clicked, this,
            &DialogGenerarCodigo::seleccionGenerarTexto);
    connect(TRadioButtonGenerarEmbebido, &QRadioButton::clicked, this,
            &DialogGenerarCodigo::seleccionGenerarEmbebido);
    // This uses toggled because the options must also be disabled when another radio button takes
    // the mark away, and in that case this button emits no clicked signal.
    connect(TRadioButtonGenerarEmbebido, &QRadioButton::toggled, this,
            &DialogGenerarCodigo::habilitarOpcionesEmbebido);
    // The name field is enabled only while the embedded form is marked, so Enter here generates
    // that form.
    connect(TEditNombreEmbebido, &QLineEdit::returnPressed, this, &DialogGenerarCodigo::generar);
    connect(TButtonGenerar, &QPushButton::clicked, this, &DialogGenerarCodigo::generar);
    connect(TButtonSalvar, &QPushButton::clicked, this, &DialogGenerarCodigo::salvar);
    connect(TButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(TButtonHelp, &QPushButton::clicked, this, &DialogGenerarCodigo::ayuda);

    mostrarLongitud(0);
    // Text is marked at the start, so this call disables the name and arithmetic fields before the
    // dialog is first shown.
    habilitarOpcionesEmbebido();
}

// The options follow both the mark and the enabled state of their radio button. The second
// condition keeps them disabled while ocupar has the radio buttons locked, even if the embedded
// form is the marked one.
void DialogGenerarCodigo::habilitarOpcionesEmbebido() {
    const bool habilitadas =
        TRadioButtonGenerarEmbebido->isChecked() && TRadioButtonGenerarEmbebido->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{TStaticNombreEmbebido, TEditNombreEmbebido,
                                                      TStaticAritmetica, TComboAritmetica})
        w->setEnabled(habilitadas);
}

// For 1234 characters the label reads "Generated Code : 1234 Characters".
void DialogGenerarCodigo::mostrarLongitud(long long caracteres) {
    TStaticLineas->setText(QStringLiteral("%1 %2 %3")
                               .arg(QStringLiteral("Generated Code :"))
                               .arg(caracteres)
                               .arg(QStringLiteral("Characters")));
}

void DialogGenerarCodigo::generar() {
    // The C++ export needs a class name first. Leaving that dialog without accepting returns
    // before anything is cleared, so the previous text and what Save would write remain.
    if (Seleccion == CPP) {
        DialogNombreClase nombre(Servicio, QString::fromUtf8(brumiax::kNombreClasePropuesto), this);
        if (Servicio.ejecutar(nombre) != QDialog::Accepted) return;
        generarCPP(nombre.nombre());
        return;
    }
    if (Seleccion == C)
        generarC();
    else if (Seleccion == Embebido)
        generarEmbebido();
    else
        generarTexto();
}

// Unlocking also makes the box editable again, which lifts the read-only state an embedded export
// leaves behind.
void DialogGenerarCodigo::ocupar(bool ocupado) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             TButtonGenerar, TButtonSalvar, TButtonOk, TButtonHelp, TRadioButtonGenerarC,
             TRadioButtonGenerarCPP, TRadioButtonGenerarTexto, TRadioButtonGenerarEmbebido})
        w->setEnabled(!ocupado);
    // This must follow the loop, because it reads the enabled state the loop has just given to the
    // embedded radio button.
    habilitarOpcionesEmbebido();
    TEditCodigo->setReadOnly(ocupado);
}

void DialogGenerarCodigo::olvidarEmbebido() { Mostrado.reset(); }

// The returned function holds a pointer to this dialog, so it must not be kept beyond the dialog's
// life. It receives the generator's text by reference, which lets verTamano hand part of it over
// in the middle of an export.
brumiax::PuntoControl DialogGenerarCodigo::puntoControl() {
    return [this](std::string& codigo) { verTamano(codigo); };
}

// Both generators write into Codigo, the body after the header, and share one check point, so the
// length and the limit apply to the two together.
void DialogGenerarCodigo::generarC() {
    TrabajoLargo trabajo;
    Trabajo = &trabajo;
    ocupar(true);
    olvidarEmbebido();
    Codigo.clear();
    Contador.reiniciar();
    const brumiax::PuntoControl control = puntoControl();
    // Running the check point once on the empty text refreshes the label and the window before the
    // generators start.
    control(Codigo);
    brumiax::generarEncabezadoC(Sistema, Codigo, control);
    brumiax::generarCuerpoC(Sistema, Codigo, control);
    guardado_texto::mostrar(*TEditCodigo, Codigo);
    // The box now holds the text, so codigo() returns an empty string after this export.
    Codigo.clear();
    ocupar(false);
    Trabajo = nullptr;
}

// Here the generator returns its text, and Codigo receives it only at the end. During the run the
// check point works on the string the generator passes, and codigo() still returns what was there
// before.
void DialogGenerarCodigo::generarCPP(const QString& nombre) {
    TrabajoLargo trabajo;
    Trabajo = &trabajo;
    ocupar(true);
    olvidarEmbebido();
    TEditCodigo->clear();
    Contador.reiniciar();
    Codigo = brumiax::generarCPP(Sistema, nombre.toStdString(), puntoControl());
    guardado_texto::mostrar(*TEditCodigo, Codigo);
    ocupar(false);
    Trabajo = nullptr;
}

// This follows the same steps as generarCPP, without a name. Codigo keeps the returned text after
// the export.
void DialogGenerarCodigo::generarTexto() {
    TrabajoLargo trabajo;
    Trabajo = &trabajo;
    ocupar(true);
    olvidarEmbebido();
    TEditCodigo->clear();
    Contador.reiniciar();
    Codigo = brumiax::generarTexto(Sistema, puntoControl());
    guardado_texto::mostrar(*TEditCodigo, Codigo);
    ocupar(false);
    Trabajo = nullptr;
}

void DialogGenerarCodigo::generarEmbebido() {
    // A refused name or system leaves the box, and what Save would write, as they were.
    const QString nombre = TEditNombreEmbebido->text();
    const QString titulo = QString::fromUtf8(guardado_embebido::kTitulo);
    // An empty reason means the name is accepted.
    const std::string motivoNombre = brumiax::motivoNombreEmbebidoRechazado(nombre.toStdString());
    if (!motivoNombre.empty()) {
        Servicio.mensaje(this,
                         conCausa(QStringLiteral("\"%1\" cannot name the function and its files.")
                                      .arg(nombre)
                                      .toStdString(),
                                  motivoNombre),
                         titulo, ServicioDialogos::Ok, ServicioDialogos::Icono::Exclamacion);
        return;
    }
    // The arithmetic is read from the item's position, not its text: 0 gives float, 1 gives Q15.
    const bool q15 = TComboAritmetica->currentIndex() == 1;
    brumiax::ExportacionEmbebida exportacion = brumiax::generarEmbebido(
        Sistema, nombre.toStdString(),
        q15 ? brumiax::AritmeticaEmbebida::Q15 : brumiax::AritmeticaEmbebida::Real);
    if (!exportacion.valida()) {
        Servicio.mensaje(
            this,
            conCausa(QStringLiteral("The system cannot be exported as embedded C in %1.")
                         .arg(TComboAritmetica->currentText())
                         .toStdString(),
                     exportacion.motivo),
            titulo, ServicioDialogos::Ok, ServicioDialogos::Icono::Exclamacion);
        return;
    }
    Codigo.clear();
    // The length is the header plus the source: 700 and 2300 give 3000. It counts the generated
    // files, not the text composed for the box, and it is not held to TamanoMaximo.
    mostrarLongitud(
        static_cast<long long>(exportacion.cabecera.size() + exportacion.fuente.size()));
    TEditCodigo->setPlainText(
        guardado_embebido::textoParaCaja(exportacion, nombre, TComboAritmetica->currentText()));
    // Save writes the files as generated, so the box offers no edits it would drop.
    TEditCodigo->setReadOnly(true);
    // The move comes last because the length and the box's text are taken from exportacion above.
    // The name is stored with it, so editing the name field later does not change what Save uses.
    Mostrado = EmbebidoMostrado{std::move(exportacion), nombre};
}

void DialogGenerarCodigo::verTamano(std::string& codigo) {
    const long long caracteres = Contador.contar(codigo);
    mostrarLongitud(caracteres);
    // The limit itself still fits: 55000 characters go on, 55001 cause a hand-over. The counter
    // then restarts, so the next fraction is measured from its own beginning.
    if (caracteres > TamanoMaximo) {
        TrabajoLargo::Pausa pausa;
        guardado_texto::tomarFraccion(Servicio, this, *TEditCodigo, codigo,
                                      QStringLiteral("You must save the fraction of code"),
                                      QStringLiteral("Warning: Code is too large"), Operaciones);
        Contador.reiniciar();
    }
    // Trabajo is set only while an export is running, so the check also covers a call outside one.
    if (Trabajo) Trabajo->atender();
}

// The text save takes the box itself, not Codigo, so edits made by hand are part of what is saved.
void DialogGenerarCodigo::salvar() {
    if (Mostrado)
        guardado_embebido::salvar(Servicio, this, Mostrado->exportacion, Mostrado->nombre,
                                  Operaciones);
    else
        guardado_texto::salvar(Servicio, this, *TEditCodigo, Operaciones);
}

void DialogGenerarCodigo::ayuda() {
    Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::GenerarCodigo);
}
