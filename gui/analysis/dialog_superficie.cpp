/*
 * Sweeps two inputs over a square grid, holds the others at fixed values and shows the chosen
 * output as a map and, where available, in 3-D. A new combo box choice or an edited fixed value
 * ends in calcular(), which first asks motivoSinSuperficie() whether the selection can be plotted.
 * Fijas has one entry per input, the swept ones included, so an input that stops being swept
 * returns to its stored value. The map holds the last surface, and the CSV export of both views
 * reads it from there. Pointing at the map evaluates the system afresh instead of looking the
 * value up in that surface.
 */
#include "analysis/dialog_superficie.h"

#include "analysis/dialog_entrar_datos.h"
#include "defuzzification/bloque_concrecion.h"
#include "analysis/vista_superficie_3d.h"
#include "canvas/lienzo_mapa.h"
#include "canvas/menu_exportar.h"
#include "generation/trabajo_largo.h"
#include "help/temas_ayuda.h"
#include "platform/enter_en_lista.h"
#include "platform/servicio_dialogos.h"
#include "plots/grafico_mapa.h"

#include "defuzzification/bloque_concrecion.h"
#include "membership/universo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// Grids up to this many points are computed without showing progress.
constexpr int kPuntosSinProgreso = 2500;

}  // namespace

// Only the addresses of the universes and of the defuzzification block are kept, so all three must
// outlive the dialog. The combo boxes are filled before their signals are connected, so filling
// them starts no calculation; the two calls at the end make the first one.
DialogSuperficie::DialogSuperficie(ServicioDialogos& servicio, brumiax::Universo& entradas_,
                                   brumiax::Universo& salidas_,
                                   brumiax::BloqueConcrecion& concreto_, QWidget* padre)
    : QDialog(padre),
      Servicio(servicio),
      Entradas(&entradas_),
      Salidas(&salidas_),
      Concreto(&concreto_),
      Fijas(std::size_t(entradas_.numeroVariables()), 0.0f),
      Mapa(new LienzoMapa) {
    setWindowTitle(QStringLiteral("Control surface"));
    ComboEntradaX = new QComboBox;
    ComboEntradaY = new QComboBox;
    ComboSalida = new QComboBox;
    ListaFijas = new QListWidget;
    PuntosMalla = new QSpinBox;
    Progreso = new QProgressBar;
    Lectura = new QLabel;
    BotonCalcular = new QPushButton(QStringLiteral("Calculate"));
    BotonOk = new QPushButton(QStringLiteral("Ok"));
    BotonAyuda = new QPushButton(QStringLiteral("Help"));
    Vistas = new QTabWidget;

    // Combo boxes and list are filled in variable order, so a combo index or a list row serves
    // directly as the index of the variable. The fixed values start at the centres of the input
    // fuzzifiers.
    for (int i = 0; i < Entradas->numeroVariables(); ++i) {
        ComboEntradaX->addItem(nombreEnUniverso(*Entradas, i));
        ComboEntradaY->addItem(nombreEnUniverso(*Entradas, i));
        Fijas[std::size_t(i)] = Entradas->centroEnDifusor(i);
    }
    for (int k = 0; k < Salidas->numeroVariables(); ++k)
        ComboSalida->addItem(nombreEnUniverso(*Salidas, k));
    ComboEntradaX->setCurrentIndex(0);
    // With two or more inputs the axes start as inputs 0 and 1. With a single one both axes are
    // input 0, and motivoSinSuperficie() refuses the plot.
    ComboEntradaY->setCurrentIndex(Entradas->numeroVariables() >= 2 ? 1 : 0);
    PuntosMalla->setRange(2, PuntosMaximos);
    PuntosMalla->setValue(PuntosPorDefecto);
    PuntosMalla->setToolTip(QStringLiteral("Points along each input"));
    // The idle bar stands at 0 of 1; a range of 0 to 0 would turn a Qt progress bar into a busy
    // indicator.
    Progreso->setRange(0, 1);
    Progreso->setValue(0);
    Progreso->setTextVisible(false);
    Lectura->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Lectura->setMinimumWidth(200);

    Vistas->addTab(Mapa, QStringLiteral("Map"));
    // Vista3D stays null when 3-D is not available, so it must be tested before use, as calcular()
    // does.
    if (superficie3DDisponible()) {
        Vista3D = new VistaSuperficie3D;
        Vistas->addTab(Vista3D, QStringLiteral("3-D"));
        // A picture of the surface as it is turned now; SVG holds it as an image.
        new MenuExportar(
            Vista3D, Servicio,
            [this](QPainter& p, const QSizeF& t) {
                p.drawImage(QRectF(QPointF(0, 0), t), Vista3D->imagen(t.toSize()));
            },
            [this] { return grafico_mapa::csvSuperficie(Mapa->datos()); },
            QStringLiteral("surface-3d"));
    }
    MenuMapa = new MenuExportar(
        Mapa, Servicio, [this](QPainter& p, const QSizeF& t) { Mapa->pintar(p, t); },
        [this] { return grafico_mapa::csvSuperficie(Mapa->datos()); }, QStringLiteral("surface"));

    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("X input"), ComboEntradaX);
    formulario->addRow(QStringLiteral("Y input"), ComboEntradaY);
    formulario->addRow(QStringLiteral("Output"), ComboSalida);
    formulario->addRow(QStringLiteral("Grid points"), PuntosMalla);
    // The controls keep their width; the views take whatever room the dialog gets.
    auto* columna = new QWidget;
    columna->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* lado = new QVBoxLayout(columna);
    lado->setContentsMargins(0, 0, 0, 0);
    lado->addLayout(formulario);
    lado->addWidget(new QLabel(QStringLiteral("Fixed inputs")));
    lado->addWidget(ListaFijas, 1);
    lado->addWidget(Progreso);
    lado->addWidget(BotonCalcular);
    lado->addStretch();
    lado->addWidget(BotonOk);
    lado->addWidget(BotonAyuda);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Vistas, 1);
    izquierda->addWidget(Lectura);
    auto* disposicion = new QHBoxLayout(this);
    disposicion->addLayout(izquierda, 1);
    disposicion->addWidget(columna);

    // The item in the signal is not used: editarFija() works on the current row, which is why the
    // same method also serves the keyboard.
    connect(ListaFijas, &QListWidget::itemDoubleClicked, this, &DialogSuperficie::editarFija);
    editarConEnter(ListaFijas, [this] { editarFija(); });
    // The grid size is not connected: a new number of points takes effect at the next calculation,
    // whatever starts it.
    for (QComboBox* c : {ComboEntradaX, ComboEntradaY, ComboSalida})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            llenarFijas();
            calcular();
        });
    connect(BotonCalcular, &QPushButton::clicked, this, &DialogSuperficie::calcular);
    connect(BotonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonAyuda, &QPushButton::clicked, this, &DialogSuperficie::ayuda);
    connect(Mapa, &LienzoMapa::puntoSenalado, this, &DialogSuperficie::leerPunto);
    connect(Mapa, &LienzoMapa::fueraDelArea, Lectura, &QLabel::clear);

    llenarFijas();
    calcular();
}

void DialogSuperficie::llenarFijas() {
    // The row has to be read before clear(), which drops the selection.
    const int fila = ListaFijas->currentRow();
    const QSignalBlocker bloqueo(ListaFijas);
    ListaFijas->clear();
    for (int i = 0; i < Entradas->numeroVariables(); ++i) {
        const bool barrida =
            i == ComboEntradaX->currentIndex() || i == ComboEntradaY->currentIndex();
        ListaFijas->addItem(nombreEnUniverso(*Entradas, i) +
                            (barrida ? QStringLiteral(" : swept")
                                     : QString::asprintf(" : %f", double(Fijas[std::size_t(i)]))));
    }
    // Puts the selection back within the list: on the first fill the row is -1 and becomes 0,
    // while row 3 of five inputs stays 3.
    ListaFijas->setCurrentRow(std::max(0, std::min(fila, ListaFijas->count() - 1)));
}

void DialogSuperficie::editarFija() {
    const int i = ListaFijas->currentRow();
    // A swept input takes its values from the grid, so its row cannot be edited.
    if (i < 0 || i >= Entradas->numeroVariables() || i == ComboEntradaX->currentIndex() ||
        i == ComboEntradaY->currentIndex())
        return;
    if (pedirValorEntrada(Servicio, this, Entradas->variable(i), Fijas[std::size_t(i)])) {
        llenarFijas();
        calcular();
    }
}

// Returns the text to show in place of the surface, or an empty string when it can be calculated.
// The index checks come first because the later ones use x, y and k to reach variables and
// defuzzifiers.
QString DialogSuperficie::motivoSinSuperficie() const {
    const int x = ComboEntradaX->currentIndex(), y = ComboEntradaY->currentIndex();
    const int k = ComboSalida->currentIndex();
    if (Entradas->numeroVariables() < 2)
        return QStringLiteral("A surface needs a system with two inputs at least.");
    if (x < 0 || y < 0 || k < 0) return QStringLiteral("The system has no output to plot.");
    if (x == y) return QStringLiteral("Choose two different inputs.");
    if (k >= Concreto->numeroConcresores())
        return QStringLiteral("%1 has no defuzzifier.").arg(nombreEnUniverso(*Salidas, k));
    for (int i : {x, y}) {
        const brumiax::Variable& v = Entradas->variable(i);
        // The negated comparison rejects a reversed range and a NaN limit as well as a width of
        // zero.
        if (!(double(v.rangoMaximo()) - double(v.rangoMinimo()) > 0.0))
            return QStringLiteral("The range of %1 has zero width.")
                .arg(nombreEnUniverso(*Entradas, i));
    }
    return {};
}

void DialogSuperficie::calcular() {
    const QString motivo = motivoSinSuperficie();
    if (!motivo.isEmpty()) {
        Mapa->aviso(motivo);
        return;
    }
    const int n = PuntosMalla->value();
    const int total = n * n;
    brumiax::OpcionesLote opciones;
    opciones.hilos = 0;
    std::unique_ptr<TrabajoLargo> trabajo;
    // The limit is inclusive: 50 points per input make 2500 and run without progress, 51 make 2601
    // and show it.
    if (total > kPuntosSinProgreso) {
        trabajo = std::make_unique<TrabajoLargo>();
        Progreso->setRange(0, total);
        // The controls are disabled so that the selection and the fixed values cannot be changed
        // by the user halfway through the sweep.
        setEnabled(false);
        // The callback refers to the local trabajo, which lives until the end of this method and
        // so outlasts the sweep.
        opciones.progreso = [this, &trabajo](std::size_t hechas, std::size_t) {
            Progreso->setValue(int(hechas));
            trabajo->atender();
            return true;
        };
    }
    datos_grafico::Superficie s = datos_grafico::calcularSuperficie(
        *Concreto, *Entradas, *Salidas, Fijas, ComboEntradaX->currentIndex(),
        ComboEntradaY->currentIndex(), ComboSalida->currentIndex(), n, n, opciones);
    setEnabled(true);
    Progreso->setRange(0, 1);
    Progreso->setValue(0);
    // The 3-D view must get the surface before the map, since std::move leaves s without usable
    // contents.
    if (Vista3D) Vista3D->datos(s);
    Mapa->datos(std::move(s));
}

// Evaluates the output at the pointed position in a copy of Fijas, so the fixed values are not
// overwritten with the pointer's coordinates.
void DialogSuperficie::leerPunto(double x, double y) {
    std::vector<float> entra = Fijas;
    const int ix = ComboEntradaX->currentIndex(), iy = ComboEntradaY->currentIndex();
    const int k = ComboSalida->currentIndex();
    entra[std::size_t(ix)] = float(x);
    entra[std::size_t(iy)] = float(y);
    const float salida = Concreto->salidaConcreta(k, static_cast<const float*>(entra.data()));
    Lectura->setText(
        QStringLiteral("%1 = %2, %3 = %4: %5 = %6")
            .arg(nombreEnUniverso(*Entradas, ix), QString::number(entra[std::size_t(ix)], 'g', 7),
                 nombreEnUniverso(*Entradas, iy), QString::number(entra[std::size_t(iy)], 'g', 7),
                 nombreEnUniverso(*Salidas, k), QString::number(salida, 'g', 7)));
}

void DialogSuperficie::ayuda() {
    Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::Superficie);
}
