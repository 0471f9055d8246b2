#include "generation/dialog_sistema_inicial.h"

#include "help/temas_ayuda.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include "document/documento_sistema.h"
#include "learning/sistema_inicial.h"
#include "membership/descriptor_forma.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const char* const kTitulo = "New System from Data";

}  // namespace

DialogSistemaInicial::DialogSistemaInicial(ServicioDialogos& servicio, QWidget* padre)
    : QDialog(padre), Servicio(servicio) {
    setWindowTitle(QString::fromUtf8(kTitulo));
    EditDatos = new QLineEdit;
    EditDatos->setMinimumWidth(260);
    BotonDatos = new QPushButton(QStringLiteral("Browse..."));
    SpinEntradas = new QSpinBox;
    SpinEntradas->setRange(1, 1000);
    RadioRejilla = new QRadioButton(QStringLiteral("Grid partition"));
    RadioAgrupamiento = new QRadioButton(QStringLiteral("Subtractive clustering"));
    RadioRejilla->setChecked(true);
    EditConjuntos = new QLineEdit(QStringLiteral("2"));
    EditConjuntos->setToolTip(
        QStringLiteral("One number for every input, or one per input separated by commas"));
    ComboForma = new QComboBox;
    for (int forma : brumiax::formasDeRejilla())
        ComboForma->addItem(desdeUtf8(brumiax::descriptorForma(forma)->tipo), forma);
    SpinRadio = new QDoubleSpinBox;
    SpinRadio->setRange(0.05, 1.0);
    SpinRadio->setSingleStep(0.05);
    SpinRadio->setValue(0.5);
    ComboConclusiones = new QComboBox;
    ComboConclusiones->addItems({QStringLiteral("Linear"), QStringLiteral("Constant")});
    BotonOk = new QPushButton(QStringLiteral("OK"));
    BotonCancelar = new QPushButton(QStringLiteral("Cancel"));
    BotonAyuda = new QPushButton(QStringLiteral("Help"));

    auto* fila = new QHBoxLayout;
    fila->addWidget(EditDatos, 1);
    fila->addWidget(BotonDatos);
    auto* particion = new QHBoxLayout;
    particion->addWidget(RadioRejilla);
    particion->addWidget(RadioAgrupamiento);
    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Data:"), fila);
    formulario->addRow(QStringLiteral("Inputs (the first columns):"), SpinEntradas);
    formulario->addRow(QStringLiteral("Partition:"), particion);
    formulario->addRow(QStringLiteral("Sets per input:"), EditConjuntos);
    formulario->addRow(QStringLiteral("Shape:"), ComboForma);
    formulario->addRow(QStringLiteral("Cluster radius:"), SpinRadio);
    formulario->addRow(QStringLiteral("Conclusions:"), ComboConclusiones);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {BotonOk, BotonCancelar, BotonAyuda}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    BotonDatos->setAutoDefault(false);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(formulario);
    disposicion->addLayout(botones);

    connect(BotonDatos, &QPushButton::clicked, this, &DialogSistemaInicial::elegirDatos);
    // A path typed by hand proposes the inputs as a chosen one does.
    connect(EditDatos, &QLineEdit::editingFinished, this, &DialogSistemaInicial::proponerEntradas);
    connect(RadioRejilla, &QRadioButton::toggled, this, &DialogSistemaInicial::particionCambiada);
    connect(BotonOk, &QPushButton::clicked, this, &DialogSistemaInicial::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonAyuda, &QPushButton::clicked, this, [this] {
        Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::DatosAprendizaje);
    });
    particionCambiada();
}

DialogSistemaInicial::~DialogSistemaInicial() = default;

std::unique_ptr<brumiax::DocumentoSistema> DialogSistemaInicial::tomarDocumento() {
    return std::move(Documento);
}

void DialogSistemaInicial::particionCambiada() {
    const bool rejilla = RadioRejilla->isChecked();
    EditConjuntos->setEnabled(rejilla);
    ComboForma->setEnabled(rejilla);
    SpinRadio->setEnabled(!rejilla);
}

void DialogSistemaInicial::avisar(const QString& texto) {
    Servicio.mensaje(this, texto, QString::fromUtf8(kTitulo), ServicioDialogos::Ok,
                     ServicioDialogos::Icono::Error);
}

void DialogSistemaInicial::elegirDatos() {
    const QString archivo =
        Servicio.abrirArchivo(this, QStringLiteral("Open"), QDir::currentPath(),
                              QStringLiteral("Data (*.dat *.txt *.csv *.tsv);;All files (*)"));
    if (archivo.isEmpty()) return;
    EditDatos->setText(archivo);
    proponerEntradas();
}

void DialogSistemaInicial::proponerEntradas() {
    const QString ruta = EditDatos->text().trimmed();
    if (ruta == Propuesta) return;
    Propuesta = ruta;
    // Inputs first, one output after them: the usual layout of such a table.
    const brumiax::LecturaDatos l = brumiax::leerArchivoDatos(rutaLocal(ruta), 0);
    if (l.ok && l.datos.columnas > 1) SpinEntradas->setValue(l.datos.columnas - 1);
}

void DialogSistemaInicial::accept() {
    const QString ruta = EditDatos->text().trimmed();
    if (ruta.isEmpty()) {
        avisar(QStringLiteral("Choose a file of data."));
        return;
    }
    brumiax::LecturaDatos l = brumiax::leerArchivoDatos(rutaLocal(ruta), 0);
    if (!l.ok) {
        avisar(desdeUtf8(l.mensaje));
        return;
    }
    brumiax::OpcionesSistemaInicial o;
    o.entradas = SpinEntradas->value();
    o.forma = ComboForma->currentData().toInt();
    o.lineal = ComboConclusiones->currentIndex() == 0;
    if (RadioAgrupamiento->isChecked()) o.radio = SpinRadio->value();
    o.conjuntos.clear();
    for (const QString& campo : EditConjuntos->text().split(QLatin1Char(','))) {
        bool numero = false;
        const int n = campo.trimmed().toInt(&numero);
        o.conjuntos.push_back(numero ? n : 0);
    }
    brumiax::ResultadoSistemaInicial r = brumiax::sistemaInicial(l.datos, o);
    if (!r.documento) {
        avisar(desdeUtf8(r.mensaje));
        return;
    }
    r.documento->descripcion(QFileInfo(ruta).completeBaseName().toStdString());
    Documento = std::move(r.documento);
    QDialog::accept();
}
