/*
 * Generates an input-output table of a system as text, shows it in a box and saves it from there.
 * The header and the rows go into the same string, and the generator calls verTamano along the way
 * with that string and its row count. That check point updates the label, hands over a fraction
 * when the text passes the limit and lets the window respond. The buttons are locked during the
 * run, so generar cannot be entered again from there.
 */
#include "generation/dialog_generar_tabla.h"

#include "generation/guardado_texto.h"
#include "help/temas_ayuda.h"
#include "platform/servicio_dialogos.h"

#include "codegen/generador_tabla.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Sistema is initialised from the argument, and Operaciones starts with the real file operations
// that both Save and the hand-over of fractions use.
DialogGenerarTabla::DialogGenerarTabla(ServicioDialogos& servicio,
                                       const brumiax::SistemaExportable& sistema, QWidget* padre)
    : DialogoConTrabajo(padre),
      Servicio(servicio),
      Sistema(sistema),
      Operaciones(brumiax::operacionesArchivoReales()) {
    setWindowTitle(QStringLiteral("Generation of Input-Output Table"));
    TButtonGenerar = new QPushButton(QStringLiteral("Generate"));
    TButtonSalvar = new QPushButton(QStringLiteral("Save"));
    TButtonOk = new QPushButton(QStringLiteral("Ok"));
    TButtonHelp = new QPushButton(QStringLiteral("Help"));
    TEditTabla = new QPlainTextEdit;
    TEditTabla->setLineWrapMode(QPlainTextEdit::NoWrap);
    TEditTabla->setFont(QFont(QStringLiteral("Monospace"), 9));
    TEditTabla->setMinimumSize(520, 340);
    TStaticLineas = new QLabel;

    auto* botones = new QHBoxLayout;
    botones->addWidget(TStaticLineas, 1);
    for (QPushButton* b : {TButtonGenerar, TButtonSalvar, TButtonOk, TButtonHelp}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(TEditTabla, 1);
    disposicion->addLayout(botones);

    connect(TButtonGenerar, &QPushButton::clicked, this, &DialogGenerarTabla::generar);
    connect(TButtonSalvar, &QPushButton::clicked, this, &DialogGenerarTabla::salvar);
    connect(TButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(TButtonHelp, &QPushButton::clicked, this, &DialogGenerarTabla::ayuda);

    mostrarFilas(0);
}

// For 121 rows the label reads "Generated table : 121 Rows".
void DialogGenerarTabla::mostrarFilas(int filas) {
    TStaticLineas->setText(QStringLiteral("%1 %2 %3")
                               .arg(QStringLiteral("Generated table :"))
                               .arg(filas)
                               .arg(QStringLiteral("Rows")));
}

// The box turns read-only instead of disabled, so its text can still be scrolled during a run.
void DialogGenerarTabla::ocupar(bool ocupado) {
    for (QPushButton* b : {TButtonGenerar, TButtonSalvar, TButtonOk, TButtonHelp})
        b->setEnabled(!ocupado);
    TEditTabla->setReadOnly(ocupado);
}

void DialogGenerarTabla::generar() {
    TrabajoLargo trabajo;
    Trabajo = &trabajo;
    ocupar(true);
    // The text, the character counter and the row count are reset together; a remainder of the
    // previous run in the first two would bring the limit closer.
    Tabla.clear();
    Contador.reiniciar();
    NumLineas = 0;
    brumiax::generarEncabezadoTabla(Sistema, Tabla);
    // The returned count replaces the one from the last check point, so rows written after that
    // check are included in the final label.
    NumLineas = brumiax::generarCuerpoTabla(
        Sistema, Tabla, [this](std::string& tabla, int filas) { verTamano(tabla, filas); });
    mostrarFilas(NumLineas);
    guardado_texto::mostrar(*TEditTabla, Tabla);
    ocupar(false);
    Trabajo = nullptr;
}

void DialogGenerarTabla::verTamano(std::string& tabla, int numLineas) {
    NumLineas = numLineas;
    mostrarFilas(numLineas);
    // Only the character counter restarts after a fraction. The row count is left to the
    // generator, which passes it in at each check.
    if (Contador.contar(tabla) > TamanoMaximo) {
        TrabajoLargo::Pausa pausa;
        guardado_texto::tomarFraccion(Servicio, this, *TEditTabla, tabla,
                                      QStringLiteral("You must save the fraction of the table"),
                                      QStringLiteral("Warning: Table too large"), Operaciones);
        Contador.reiniciar();
    }
    if (Trabajo) Trabajo->atender();
}

// Save takes the text from the box, so it covers what is shown there, including edits made by
// hand.
void DialogGenerarTabla::salvar() {
    guardado_texto::salvar(Servicio, this, *TEditTabla, Operaciones);
}

void DialogGenerarTabla::ayuda() {
    Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::TablaYNombreClase);
}
