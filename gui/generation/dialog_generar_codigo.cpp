#include "generation/dialog_generar_codigo.h"

#include "generation/dialog_nombre_clase.h"
#include "generation/guardado_texto.h"
#include "help/temas_ayuda.h"
#include "platform/servicio_dialogos.h"

#include "codegen/generador_c.h"
#include "codegen/generador_cpp.h"
#include "codegen/generador_texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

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
    TRadioButtonGenerarTexto->setChecked(true);

    auto* formas = new QHBoxLayout;
    formas->addWidget(TRadioButtonGenerarC);
    formas->addWidget(TRadioButtonGenerarCPP);
    formas->addWidget(TRadioButtonGenerarTexto);
    formas->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addWidget(TStaticLineas, 1);
    for (QPushButton* b : {TButtonGenerar, TButtonSalvar, TButtonOk, TButtonHelp}) {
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
    connect(TButtonGenerar, &QPushButton::clicked, this, &DialogGenerarCodigo::generar);
    connect(TButtonSalvar, &QPushButton::clicked, this, &DialogGenerarCodigo::salvar);
    connect(TButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(TButtonHelp, &QPushButton::clicked, this, &DialogGenerarCodigo::ayuda);

    mostrarLongitud(0);
}

void DialogGenerarCodigo::mostrarLongitud(long long caracteres) {
    TStaticLineas->setText(QStringLiteral("%1 %2 %3")
                               .arg(QStringLiteral("Generated Code :"))
                               .arg(caracteres)
                               .arg(QStringLiteral("Characters")));
}

void DialogGenerarCodigo::generar() {
    if (Seleccion == CPP) {
        DialogNombreClase nombre(Servicio, QString::fromUtf8(brumiax::kNombreClasePropuesto), this);
        if (Servicio.ejecutar(nombre) != QDialog::Accepted) return;
        generarCPP(nombre.nombre());
        return;
    }
    if (Seleccion == C)
        generarC();
    else
        generarTexto();
}

void DialogGenerarCodigo::ocupar(bool ocupado) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             TButtonGenerar, TButtonSalvar, TButtonOk, TButtonHelp, TRadioButtonGenerarC,
             TRadioButtonGenerarCPP, TRadioButtonGenerarTexto})
        w->setEnabled(!ocupado);
    TEditCodigo->setReadOnly(ocupado);
}

brumiax::PuntoControl DialogGenerarCodigo::puntoControl() {
    return [this](std::string& codigo) { verTamano(codigo); };
}

void DialogGenerarCodigo::generarC() {
    TrabajoLargo trabajo;
    Trabajo = &trabajo;
    ocupar(true);
    Codigo.clear();
    Contador.reiniciar();
    const brumiax::PuntoControl control = puntoControl();
    control(Codigo);
    brumiax::generarEncabezadoC(Sistema, Codigo, control);
    brumiax::generarCuerpoC(Sistema, Codigo, control);
    guardado_texto::mostrar(*TEditCodigo, Codigo);
    Codigo.clear();
    ocupar(false);
    Trabajo = nullptr;
}

void DialogGenerarCodigo::generarCPP(const QString& nombre) {
    TrabajoLargo trabajo;
    Trabajo = &trabajo;
    ocupar(true);
    TEditCodigo->clear();
    Contador.reiniciar();
    Codigo = brumiax::generarCPP(Sistema, nombre.toStdString(), puntoControl());
    guardado_texto::mostrar(*TEditCodigo, Codigo);
    ocupar(false);
    Trabajo = nullptr;
}

void DialogGenerarCodigo::generarTexto() {
    TrabajoLargo trabajo;
    Trabajo = &trabajo;
    ocupar(true);
    TEditCodigo->clear();
    Contador.reiniciar();
    Codigo = brumiax::generarTexto(Sistema, puntoControl());
    guardado_texto::mostrar(*TEditCodigo, Codigo);
    ocupar(false);
    Trabajo = nullptr;
}

void DialogGenerarCodigo::verTamano(std::string& codigo) {
    const long long caracteres = Contador.contar(codigo);
    mostrarLongitud(caracteres);
    if (caracteres > TamanoMaximo) {
        TrabajoLargo::Pausa pausa;
        guardado_texto::tomarFraccion(Servicio, this, *TEditCodigo, codigo,
                                      QStringLiteral("You must save the fraction of code"),
                                      QStringLiteral("Warning: Code is too large"), Operaciones);
        Contador.reiniciar();
    }
    if (Trabajo) Trabajo->atender();
}

void DialogGenerarCodigo::salvar() {
    guardado_texto::salvar(Servicio, this, *TEditCodigo, Operaciones);
}

void DialogGenerarCodigo::ayuda() {
    Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::GenerarCodigo);
}
