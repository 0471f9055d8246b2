/*
 * Plots one output against one varying input while the other inputs keep the values held in entra.
 * Each calculation adds a curve to those already drawn, so that the effect of different fixed
 * values can be compared; choosing another input or output clears them, because the axes change.
 * The numbers of the drawn curves are collected in Curvas for the export menu. Both calcular() and
 * leerPunto() ask motivoSinCurva() first, and its empty answer is what allows them to index
 * variables and divide by ranges. Calculating changes shared state, namely the output's grid and
 * the inputs the engine remembers, whereas reading a point works on a copy.
 */
#include "analysis/dialog_transferencia.h"

#include "analysis/dialog_entrar_datos.h"
#include "defuzzification/bloque_concrecion.h"
#include "canvas/lienzo_panel.h"
#include "canvas/marco_escalado.h"
#include "canvas/menu_exportar.h"
#include "help/temas_ayuda.h"
#include "platform/enter_en_lista.h"
#include "platform/servicio_dialogos.h"

#include "defuzzification/bloque_concrecion.h"
#include "evaluation/evaluacion_lote.h"
#include "membership/universo.h"

#include <QAbstractSlider>
#include <QPainter>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

namespace ga = geometria_analisis;

namespace {

QString dosDecimales(float valor) { return QString::asprintf("%.2f", double(valor)); }

// The waiting cursor for the length of a sweep, restored however it ends.
struct CursorEspera {
    // Qt keeps override cursors on a stack, so each one set here needs exactly one restore, which
    // the destructor provides.
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single push, so copying is ruled out.
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// The arrows only report clicks: the bar itself never moves from the middle.
constexpr int kMitadFlechas = 1000;

// Arrow clicks that cross a whole range at the variable's own interval are
// too many to be useful beyond this.
constexpr int kMaximoPasosFlechas = 100;

}  // namespace

// The universes and the defuzzification block are kept by address and must outlive the dialog.
// entra and sale get one element per input and per output, which lets variable numbers index them
// directly.
DialogTransferencia::DialogTransferencia(ServicioDialogos& servicio, brumiax::Universo& entradas_,
                                         brumiax::Universo& salidas_,
                                         brumiax::BloqueConcrecion& concreto_, QWidget* padre)
    : QDialog(padre),
      Servicio(servicio),
      Lienzo(new LienzoPanel(ga::kPanelTransferencia, ga::kAreaTransferencia, true)),
      Flechas(new QScrollBar(Qt::Vertical)),
      entradas(&entradas_),
      salidas(&salidas_),
      concreto(&concreto_),
      entra(std::size_t(entradas_.numeroVariables()), 0.0f),
      sale(std::size_t(salidas_.numeroVariables()), 0.0f) {
    TStaticEntradas = new QLabel;
    TStaticSalidas = new QLabel;
    TStaticFijas = new QLabel;
    TButtonLimpiar = new QPushButton;
    TButtonCalcular = new QPushButton;
    TButtonOk = new QPushButton;
    TButtonHelp = new QPushButton;
    TComboBoxEntra = new QComboBox;
    TComboBoxSale = new QComboBox;
    TListBoxFija = new QListWidget;
    // The bar rests at 1000 in a range of 0 to 2000, which leaves room for a step in both
    // directions; at either end Qt would disable further movement that way.
    Flechas->setRange(0, 2 * kMitadFlechas);
    Flechas->setValue(kMitadFlechas);
    Flechas->setPageStep(1);
    Flechas->setFixedHeight(40);

    auto* elecciones = new QGridLayout;
    elecciones->addWidget(TStaticEntradas, 0, 0);
    elecciones->addWidget(TComboBoxEntra, 1, 0);
    elecciones->addWidget(TStaticSalidas, 0, 1);
    elecciones->addWidget(TComboBoxSale, 1, 1);
    elecciones->addWidget(TStaticFijas, 2, 0, 1, 2);
    auto* fijas = new QHBoxLayout;
    fijas->addWidget(TListBoxFija, 1);
    fijas->addWidget(Flechas, 0, Qt::AlignTop);
    elecciones->addLayout(fijas, 3, 0, 1, 2);
    auto* botones = new QVBoxLayout;
    botones->addWidget(TButtonLimpiar);
    botones->addWidget(TButtonCalcular);
    botones->addStretch();
    botones->addWidget(TButtonOk);
    botones->addWidget(TButtonHelp);
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(elecciones, 1);
    abajo->addLayout(botones);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(
        new MarcoEscalado(Lienzo, Lienzo->sizeHint(), Qt::AlignHCenter | Qt::AlignTop,
                          MarcoEscalado::Proporciones::Libres),
        1);
    disposicion->addLayout(abajo);
    TListBoxFija->setMinimumHeight(90);

    connect(TComboBoxEntra, &QComboBox::currentIndexChanged, this,
            &DialogTransferencia::seleccionarEntrada);
    connect(TComboBoxSale, &QComboBox::currentIndexChanged, this,
            &DialogTransferencia::seleccionarSalida);
    connect(TListBoxFija, &QListWidget::currentRowChanged, this,
            &DialogTransferencia::seleccionarFija);
    connect(TListBoxFija, &QListWidget::itemDoubleClicked, this,
            &DialogTransferencia::seleccionarFijaDoble);
    // The direction of a click comes from this signal, not from the bar's value, which is put back
    // to the middle each time.
    connect(Flechas, &QAbstractSlider::actionTriggered, this, &DialogTransferencia::accionFlechas);
    // An arrow click moves the value from 1000 to 999 or 1001, and this returns it to 1000. The
    // blocker keeps that correction from being announced as another change.
    connect(Flechas, &QAbstractSlider::valueChanged, this, [this](int valor) {
        if (valor != kMitadFlechas) {
            const QSignalBlocker bloqueo(Flechas);
            Flechas->setValue(kMitadFlechas);
        }
    });
    connect(TButtonLimpiar, &QPushButton::clicked, this, &DialogTransferencia::limpiar);
    connect(TButtonCalcular, &QPushButton::clicked, this, &DialogTransferencia::calcular);
    connect(TButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(TButtonHelp, &QPushButton::clicked, this, &DialogTransferencia::ayuda);
    editarConEnter(TListBoxFija, [this] { seleccionarFijaDoble(); });
    connect(Lienzo, &LienzoPanel::senalado, this, &DialogTransferencia::leerPunto);
    // Leaving the plot area drops both the stored reading and its tooltip, so neither outlives the
    // position it belongs to.
    connect(Lienzo, &LienzoPanel::fueraDelArea, this, [this] {
        Lectura.clear();
        QToolTip::hideText();
    });
    // The callbacks use the canvas and Curvas as they are at the time of saving, so the menu needs
    // no update after a calculation.
    Menu = new MenuExportar(
        Lienzo, Servicio, [this](QPainter& p, const QSizeF& t) { Lienzo->pintar(p, t); },
        [this] { return csvGraficoXY(Curvas); }, QStringLiteral("transfer"));

    // Comes last because it fills the controls created above and draws the empty plot through
    // limpiar().
    SetupWindow();
}

void DialogTransferencia::SetupWindow() {
    setWindowTitle(QStringLiteral("Transference function"));
    TStaticEntradas->setText(QStringLiteral("Varying input"));
    TStaticSalidas->setText(QStringLiteral("Analyzed output"));
    TStaticFijas->setText(QStringLiteral("Fixed inputs"));
    TButtonLimpiar->setText(QStringLiteral("Clean"));
    TButtonCalcular->setText(QStringLiteral("Calculate"));
    TButtonOk->setText(QStringLiteral("Ok"));
    TButtonHelp->setText(QStringLiteral("Help"));
    iteradorCalcular = 0;
    numeroEntrada = 0;
    numeroSalida = 0;
    // Input 0 starts as the varying one, so the fixed selection starts at input 1 if there is one.
    // With a single input it stays at 0, and fijaModificable() then refuses every edit.
    numeroFija = entradas->numeroVariables() >= 2 ? 1 : 0;
    {
        // Adding the first item moves a combo box from index -1 to 0, which would run the
        // selection slots while the lists are still being filled.
        const QSignalBlocker bloqueoEntra(TComboBoxEntra);
        const QSignalBlocker bloqueoSale(TComboBoxSale);
        for (int i = 0; i < entradas->numeroVariables(); ++i)
            TComboBoxEntra->addItem(nombreEnUniverso(*entradas, i));
        for (int k = 0; k < salidas->numeroVariables(); ++k)
            TComboBoxSale->addItem(nombreEnUniverso(*salidas, k));
        TComboBoxEntra->setCurrentIndex(0);
        TComboBoxSale->setCurrentIndex(0);
    }
    // The inputs of the last calculation, wherever it was made.
    for (int i = 0; i < entradas->numeroVariables(); ++i)
        entra[std::size_t(i)] = entradas->centroEnDifusor(i);
    // The list shows the values in entra, so it can only be filled after the loop above.
    llenarFijas();
    limpiar();
}

// Rebuilds all rows from entra and numeroEntrada, and is therefore called after a change to
// either. Signals are blocked so that emptying and refilling the list cannot alter numeroFija,
// which is needed at the end to restore the selection.
void DialogTransferencia::llenarFijas() {
    const QSignalBlocker bloqueo(TListBoxFija);
    TListBoxFija->clear();
    for (int i = 0; i < entradas->numeroVariables(); ++i) {
        const QString valor = i == numeroEntrada
                                  ? QString::asprintf(" : %s", "varying")
                                  : QString::asprintf(" : %f", double(entra[std::size_t(i)]));
        TListBoxFija->addItem(nombreEnUniverso(*entradas, i) + valor);
    }
    if (numeroFija < TListBoxFija->count()) TListBoxFija->setCurrentRow(numeroFija);
}

// Choosing the input already shown returns early and keeps the curves. A different one changes the
// marked row of the list and the horizontal axis, hence both calls.
void DialogTransferencia::seleccionarEntrada() {
    const int elegida = TComboBoxEntra->currentIndex();
    if (elegida < 0 || elegida == numeroEntrada) return;
    numeroEntrada = elegida;
    llenarFijas();
    limpiar();
}

// The list of fixed inputs does not depend on the output, so only the plot is cleared.
void DialogTransferencia::seleccionarSalida() {
    const int elegida = TComboBoxSale->currentIndex();
    if (elegida < 0 || elegida == numeroSalida) return;
    numeroSalida = elegida;
    limpiar();
}

void DialogTransferencia::seleccionarFija() {
    const int fila = TListBoxFija->currentRow();
    // Row -1 means that nothing is selected; ignoring it keeps the last valid choice.
    if (fila >= 0) numeroFija = fila;
}

// Guards each way of editing a fixed value: the varying input gets its values from the sweep, and
// a number outside the universe must not index entra.
bool DialogTransferencia::fijaModificable() const {
    return numeroFija != numeroEntrada && numeroFija >= 0 &&
           numeroFija < entradas->numeroVariables();
}

// The curves stay on the canvas after an edit, so the next calculation draws the new setting
// beside the old one.
void DialogTransferencia::seleccionarFijaDoble() {
    if (!fijaModificable()) return;
    float& valor = entra[std::size_t(numeroFija)];
    if (pedirValorEntrada(Servicio, this, entradas->variable(numeroFija), valor)) llenarFijas();
}

void DialogTransferencia::incrementarFija() {
    if (!fijaModificable()) return;
    const brumiax::Variable& v = entradas->variable(numeroFija);
    float& valor = entra[std::size_t(numeroFija)];
    // The sum is formed in double and rounded once to float. With a range of 0 to 10 and steps of
    // 0.1, a value of 9.95 becomes 10.05 and is then held at 10.
    valor = float(double(valor) + double(pasoFlechas(v)));
    if (valor > v.rangoMaximo()) valor = v.rangoMaximo();
    llenarFijas();
}

void DialogTransferencia::decrementarFija() {
    if (!fijaModificable()) return;
    const brumiax::Variable& v = entradas->variable(numeroFija);
    float& valor = entra[std::size_t(numeroFija)];
    valor = float(double(valor) - double(pasoFlechas(v)));
    // The mirror of the limit in incrementarFija(): stepping down stops at the lower end of the
    // range.
    if (valor < v.rangoMinimo()) valor = v.rangoMinimo();
    llenarFijas();
}

float DialogTransferencia::pasoFlechas(const brumiax::Variable& v) {
    const double rango = double(v.rangoMaximo()) - double(v.rangoMinimo());
    const double fraccion = rango / kMaximoPasosFlechas;
    // A coarse grid steps by its interval; a fine one (imported systems have
    // a thousand intervals) by a hundredth of the range.
    if (std::isfinite(fraccion) && double(v.intervalo()) < fraccion) return float(fraccion);
    return v.intervalo();
}

// Other actions, such as a page step or dragging the handle, change no input; the bar merely
// returns to the middle.
void DialogTransferencia::accionFlechas(int accion) {
    // The up arrow raises the value, the down arrow lowers it.
    if (accion == QAbstractSlider::SliderSingleStepSub)
        incrementarFija();
    else if (accion == QAbstractSlider::SliderSingleStepAdd)
        decrementarFija();
}

// Starts an empty plot for the current input and output. The colour counter and the saved series
// are reset together with the drawing, so numbering and colours begin again with the next curve.
void DialogTransferencia::limpiar() {
    iteradorCalcular = 0;
    Curvas = {};
    QVector<LienzoPanel::Texto> textos;
    if (numeroEntrada < entradas->numeroVariables() && numeroSalida < salidas->numeroVariables()) {
        const brumiax::Variable& x = entradas->variable(numeroEntrada);
        const brumiax::Variable& y = salidas->variable(numeroSalida);
        // The scale is set only when both ranges can be used, but the title and limits are written
        // in either case, so the user still sees which variables are chosen.
        if (ga::rangoUtilizable(x.rangoMinimo(), x.rangoMaximo()) &&
            ga::rangoUtilizable(y.rangoMinimo(), y.rangoMaximo()))
            Lienzo->rangos(x.rangoMinimo(), x.rangoMaximo(), y.rangoMinimo(), y.rangoMaximo());
        // The title reads output first, as in \"y vs. x\". The output limits are anchored to the
        // top and bottom of the plot area and the input limits to its left and right edges.
        textos = {
            {ga::kTituloTransferencia,
             nombreEnUniverso(*salidas, numeroSalida) + QStringLiteral(" vs. ") +
                 nombreEnUniverso(*entradas, numeroEntrada),
             Qt::AlignHCenter | Qt::AlignTop, ga::amarilloClaro()},
            {ga::kRotuloMaximoSalida, dosDecimales(y.rangoMaximo()),
             Qt::AlignHCenter | Qt::AlignBottom, Qt::white, ga::kAreaTransferencia.arriba},
            {ga::kRotuloMinimoSalida, dosDecimales(y.rangoMinimo()),
             Qt::AlignHCenter | Qt::AlignTop, Qt::white, ga::kAreaTransferencia.abajo},
            {ga::kRotuloRangoEntrada, dosDecimales(x.rangoMinimo()), Qt::AlignLeft | Qt::AlignTop,
             Qt::white, std::nullopt, ga::kAreaTransferencia.izquierda},
            {ga::kRotuloRangoEntrada, dosDecimales(x.rangoMaximo()), Qt::AlignRight | Qt::AlignTop,
             Qt::white, std::nullopt, ga::kAreaTransferencia.derecha},
        };
    }
    Lienzo->vaciar(textos);
}

// Returns the reason why no curve can be drawn, or an empty string if one can. The first test
// comes before everything else because the later ones index the variables; it also covers an empty
// universe, where number 0 is already out of range.
QString DialogTransferencia::motivoSinCurva() const {
    if (numeroEntrada >= entradas->numeroVariables() || numeroSalida >= salidas->numeroVariables())
        return QStringLiteral("No curve: the system has no input or no output to plot.");
    if (numeroSalida >= concreto->numeroConcresores())
        return QStringLiteral("No curve: %1 has no defuzzifier.")
            .arg(nombreEnUniverso(*salidas, numeroSalida));
    const brumiax::Variable& x = entradas->variable(numeroEntrada);
    if (!ga::rangoUtilizable(x.rangoMinimo(), x.rangoMaximo()))
        return QStringLiteral("No curve: the range of %1 has zero width.")
            .arg(nombreEnUniverso(*entradas, numeroEntrada));
    const brumiax::Variable& y = salidas->variable(numeroSalida);
    if (!ga::rangoUtilizable(y.rangoMinimo(), y.rangoMaximo()))
        return QStringLiteral("No curve: the range of %1 has zero width.")
            .arg(nombreEnUniverso(*salidas, numeroSalida));
    return {};
}

void DialogTransferencia::calcular() {
    const QString motivo = motivoSinCurva();
    if (!motivo.isEmpty()) {
        Lienzo->aviso(motivo);
        return;
    }
    // The counter advances with each curve and selects its colour, so it moves only once the curve
    // is known to be possible.
    iteradorCalcular = ga::siguienteIterador(iteradorCalcular);
    const QColor color = ga::colorCurva(iteradorCalcular);

    brumiax::Variable& salida = salidas->variable(numeroSalida);
    const float a = entradas->rangoMinimoVariable(numeroEntrada);
    const float b = entradas->rangoMaximoVariable(numeroEntrada);
    const float c = salida.rangoMinimo();
    const float d = salida.rangoMaximo();
    const ga::Rectangulo& area = ga::kAreaTransferencia;

    // The output keeps the grid of the plot, also for later calculations.
    const ga::Malla malla = ga::mallaDeCurva(a, b, area);
    const int n = malla.numeroIntervalos;
    salida.numeroIntervalos(n);
    // The interval must match the count just set, so that n intervals span the output range: a
    // range of 0 to 10 with n = 200 gives 0.05.
    salida.intervalo(float((double(d) - double(c)) / n));

    // Held until the method returns, so the waiting cursor covers the drawing too.
    const CursorEspera espera;
    const float paso = float((double(b) - double(a)) / n);
    // Every point of the curve in one batch, on threads when there are many.
    const std::size_t ancho = std::size_t(entradas->numeroVariables()), puntos = std::size_t(n) + 1;
    const std::size_t alto = std::size_t(salidas->numeroVariables());
    // Inputs and outputs lie in flat arrays, one row per point. With three inputs, the row of
    // point 2 starts at element 6, and its varying value is at 6 + numeroEntrada.
    std::vector<float> abscisas(puntos), filas(puntos * ancho), ordenadas(puntos * alto);
    std::vector<float> fila(entra);
    fila.resize(ancho, 0.0f);
    for (std::size_t i = 0; i < puntos; ++i) {
        // Each abscissa is computed from its index instead of adding the step repeatedly, so
        // rounding errors do not build up. From -1 to 1 with n = 4 this gives -1, -0.5, 0, 0.5 and
        // 1.
        abscisas[i] = i == 0 ? a : float(double(i) * double(paso) + double(a));
        // Each row starts as a copy of the current inputs, of which only the varying one is then
        // replaced.
        std::copy(fila.begin(), fila.end(), filas.begin() + std::ptrdiff_t(i * ancho));
        filas[i * ancho + std::size_t(numeroEntrada)] = abscisas[i];
    }
    brumiax::OpcionesLote opciones;
    opciones.hilos = 0;
    brumiax::evaluarLote(*concreto, filas.data(), puntos, ordenadas.data(), opciones);
    // The varying input is left at the end of its range. If the user then picks another varying
    // input, this one appears in the list as fixed at that value.
    entra[std::size_t(numeroEntrada)] = abscisas.back();
    // The document remembers the inputs of the curve's last point.
    if (concreto->motor()) concreto->motor()->actualizarEntradas(entra.data());
    LienzoPanel::Trazo curva{color, {}};
    curva.puntos.reserve(n + 1);
    curva.exactos.reserve(n + 1);
    // The numbers too, for saving: one column per curve beside the input.
    SerieXY serie{QStringLiteral("curve %1").arg(Curvas.series.size() + 1), {}, {}};
    serie.x.reserve(puntos);
    serie.y.reserve(puntos);
    for (std::size_t i = 0; i < puntos; ++i) {
        const float v = abscisas[i];
        // The batch returns all outputs of a point side by side, so the chosen one is found alto
        // elements further on for each point.
        const float o = ordenadas[i * alto + std::size_t(numeroSalida)];
        // Every point is stored twice, in whole pixels and in exact coordinates, and the two lists
        // must stay the same length and order. The lower output limit maps to the bottom edge of
        // the area, so larger values appear higher.
        curva.puntos.append(QPoint(ga::pixelX(v, a, b, area), ga::pixelY(o, c, d, area)));
        curva.exactos.append(QPointF(ga::pixelExacto(v, a, b, area.izquierda, area.derecha),
                                     ga::pixelExacto(o, c, d, area.abajo, area.arriba)));
        serie.x.push_back(v);
        serie.y.push_back(o);
    }
    Lienzo->aviso(QString());
    Lienzo->dibujar(curva);
    // The names apply to all collected series, because limpiar() empties Curvas whenever another
    // input or output is chosen.
    Curvas.nombreX = nombreEnUniverso(*entradas, numeroEntrada);
    Curvas.nombreY = nombreEnUniverso(*salidas, numeroSalida);
    Curvas.series.append(serie);
}

// Only the horizontal position counts: it is converted back to an input value and the output is
// calculated there. The reading therefore follows the present fixed values, which may differ from
// those of a curve drawn earlier.
void DialogTransferencia::leerPunto(QPointF dibujo) {
    if (!motivoSinCurva().isEmpty()) return;
    const ga::Rectangulo& area = ga::kAreaTransferencia;
    const float a = entradas->rangoMinimoVariable(numeroEntrada);
    const float b = entradas->rangoMaximoVariable(numeroEntrada);
    const float x = float(ga::valorEnPixel(dibujo.x(), a, b, area.izquierda, area.derecha));
    std::vector<float> punto = entra;
    punto[std::size_t(numeroEntrada)] = x;
    // Reading a plot is no calculation: the inputs the document remembers stay.
    const float o = concreto->salidaConcreta(numeroSalida, static_cast<const float*>(punto.data()));
    Lectura = QStringLiteral("%1 = %2\n%3 = %4")
                  .arg(nombreEnUniverso(*entradas, numeroEntrada), QString::number(x, 'g', 7),
                       nombreEnUniverso(*salidas, numeroSalida), QString::number(o, 'g', 7));
    // The position arrives in drawing coordinates, so it is scaled to the canvas and then mapped
    // to the screen, where the tooltip is placed.
    QToolTip::showText(Lienzo->mapToGlobal(ga::aLienzo(Lienzo->escala(), dibujo).toPoint()),
                       Lectura, Lienzo);
}

void DialogTransferencia::ayuda() {
    Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::Transferencia);
}
