/*
 * Checks the transfer-curve dialog in two layers: first the pure pixel, grid and colour functions
 * of geometria_analisis, then the dialog that draws with them. The dialog tests sweep one input
 * across its range, hold the others fixed, and compare the curve, lists and labels with values
 * worked out here or taken from salidasReferencia. A sweep also changes the system: the analysed
 * output takes the plot's grid and the varying input stays on its last sample. Ranges and
 * intervals are therefore set before the dialog is built, and the dialog is shown before its
 * arrows are clicked.
 */
#include "servicio_guion.h"
#include "sistema_analisis.h"

#include "analysis/dialog_entrar_datos.h"
#include "analysis/dialog_transferencia.h"
#include "app/fuzzy_app.h"
#include "canvas/geometria_analisis.h"
#include "canvas/lienzo_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtTest>

namespace ga = geometria_analisis;

namespace {

// Clicks one arrow of a scroll bar where the style draws it.
void clicEnFlecha(QScrollBar* barra, bool arriba) {
    // QScrollBar keeps its own initStyleOption protected, so the option is filled by hand. The
    // style places the arrows from these fields.
    QStyleOptionSlider opcion;
    opcion.initFrom(barra);
    opcion.orientation = barra->orientation();
    opcion.minimum = barra->minimum();
    opcion.maximum = barra->maximum();
    opcion.sliderPosition = barra->sliderPosition();
    opcion.sliderValue = barra->value();
    opcion.singleStep = barra->singleStep();
    opcion.pageStep = barra->pageStep();
    opcion.subControls = QStyle::SC_All;
    // The up arrow is the "sub line" control and the down arrow the "add line" one. In this dialog
    // the up arrow raises the value.
    const QRect flecha = barra->style()->subControlRect(
        QStyle::CC_ScrollBar, &opcion,
        arriba ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine, barra);
    // A style that draws no arrows gives an empty rectangle. QVERIFY then records the failure and
    // leaves only this helper, not the calling test.
    QVERIFY(!flecha.isEmpty());
    QTest::mouseClick(barra, Qt::LeftButton, {}, flecha.center());
}

// Collects the rows in order, so that a whole list can be compared at once.
QStringList textos(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
    return t;
}

}  // namespace

// A slot whose name ends in _data fills a table, and Qt Test runs the slot of the same name once
// for each of its rows.
class TransferenciaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void mappingTruncatesTowardZero_data();
    void mappingTruncatesTowardZero();
    void segmentsAndGridOfTheFixedAreas();
    void coloursCycleThroughEight();
    void openingTextsAndLists();
    void calculateDrawsTheSweepAndKeepsTheGrid();
    void curvesOverlayUntilCleanedOrTheChoiceChanges();
    void arrowsStepByTheIntervalAndStopAtTheRange();
    void oneInputIsAlwaysVarying();
    void doubleClickEntersAFixedValue();
    void zeroWidthRangeDrawsNothingAndSaysWhy_data();
    void zeroWidthRangeDrawsNothingAndSaysWhy();
};

void TransferenciaTest::mappingTruncatesTowardZero_data() {
    QTest::addColumn<float>("v");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<int>("pixel");
    // The expected pixel is desde plus (v - a) / (b - a) * (hasta - desde), cut toward zero. For
    // the middle row: 20 + 0.5 * 290 = 165.
    QTest::newRow("left end") << -1.0f << -1.0f << 1.0f << 20 << 310 << 20;
    QTest::newRow("right end") << 1.0f << -1.0f << 1.0f << 20 << 310 << 310;
    QTest::newRow("middle") << 0.0f << -1.0f << 1.0f << 20 << 310 << 165;
    // 289.71 pixels from the left edge: truncation keeps 289 where rounding would give 290.
    QTest::newRow("fraction cut") << 0.999f << 0.0f << 1.0f << 20 << 310 << 309;
    // The offset is -0.0005 * 290 = -0.145, which is cut to 0 and gives 20; rounding down would
    // give 19.
    QTest::newRow("just below the range is not a pixel left")
        << -1.001f << -1.0f << 1.0f << 20 << 310 << 20;
    // Values outside the range are not held at the edge: -0.5 * 290 = -145, and 20 - 145 = -125.
    QTest::newRow("outside to the left") << -2.0f << -1.0f << 1.0f << 20 << 310 << -125;
    QTest::newRow("outside to the right") << 2.0f << 0.0f << 1.0f << 20 << 310 << 600;
    // Ordinates run from the bottom pixel up to a smaller top one, so the span is negative: 140 +
    // 1 * (50 - 140) = 50.
    QTest::newRow("ordinate top") << 1.0f << 0.0f << 1.0f << 140 << 50 << 50;
    // 0.5 * -75 = -37.5 is cut to -37, so the point lands on 303, the pixel nearer the bottom.
    QTest::newRow("ordinate cut toward the bottom") << 0.5f << 0.0f << 1.0f << 340 << 265 << 303;
    QTest::newRow("ordinate just above zero") << 0.01f << 0.0f << 1.0f << 340 << 265 << 340;
    // With a equal to b the formula would divide by zero, so the start pixel is the defined
    // answer.
    QTest::newRow("zero width maps to the start") << 3.0f << 2.0f << 2.0f << 20 << 310 << 20;
    // 1e30 * 290 does not fit an int, and converting it would be undefined, so the result stops at
    // kLimitePixel.
    QTest::newRow("far values are bounded")
        << 1e30f << 0.0f << 1.0f << 20 << 310 << ga::kLimitePixel;
}

void TransferenciaTest::mappingTruncatesTowardZero() {
    QFETCH(float, v);
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QFETCH(int, pixel);
    QCOMPARE(ga::pixel(v, a, b, desde, hasta), pixel);
}

void TransferenciaTest::segmentsAndGridOfTheFixedAreas() {
    const ga::Rectangulo& area = ga::kAreaTransferencia;
    // The count is the pixel distance plus 2: 310 - 20 + 2 = 292. The range -3 to 7 matters only
    // through its two end pixels.
    QCOMPARE(ga::numeroSegmentos(ga::pixelX(-3.0f, -3.0f, 7.0f, area),
                                 ga::pixelX(7.0f, -3.0f, 7.0f, area)),
             292);
    const ga::Malla union_ = ga::mallaDeCurva(0.0f, 10.0f, ga::kPanelUnion.area);
    QCOMPARE(union_.numeroIntervalos, 137);
    // The interval is the width of the range over the count, 10 / 137 or about 0.073, divided in
    // double and then narrowed to float.
    QCOMPARE(union_.intervalo, float(10.0 / 137));
    QCOMPARE(ga::mallaDeCurva(-1.0f, 1.0f, ga::kPanelRegla.area).numeroIntervalos, 137);
    QCOMPARE(ga::mallaDeCurva(-1.0f, 1.0f, ga::kPanelDifusor.area).numeroIntervalos, 247);

    // A curve over part of the range: n + 1 points from x(p) to x(q).
    const auto rampa = [](float x) { return x; };
    const QVector<QPoint> curva = ga::curvaPertenencia(rampa, 0.0f, 0.5f, 0.0f, 1.0f, area);
    // The end 0.5 is half of the 290-pixel width, so q = 20 + 145 = 165 and n = 147. The 148
    // points fall on only 146 pixel columns, so some share a column.
    const int n = (20 + 145) - 20 + 2;
    QCOMPARE(curva.size(), n + 1);
    QCOMPARE(curva.first(), QPoint(20, 140));
    // A degree of 0.5 rises half of the 90-pixel height: 140 - 45 = 95.
    QCOMPARE(curva.last(), QPoint(165, 140 + int(-0.5 * 90)));
    // The ordinate of a degree of 1 is the area's top.
    QCOMPARE(
        ga::curvaPertenencia([](float) { return 1.0f; }, 0.0f, 1.0f, 0.0f, 1.0f, area).first().y(),
        50);
}

void TransferenciaTest::coloursCycleThroughEight() {
    const QVector<QColor> esperados = {
        QColor(255, 255, 0), QColor(0, 255, 0), QColor(255, 0, 255),   QColor(0, 255, 255),
        QColor(0, 0, 255),   QColor(255, 0, 0), QColor(128, 128, 128), QColor(255, 255, 255)};
    int iterador = 0;
    // Seventeen steps make two full rounds and one more. The iterator runs from 1 to 8, so the
    // ninth curve (curva = 8) gives 8 % 8 + 1 = 1, yellow again.
    for (int curva = 0; curva < 17; ++curva) {
        iterador = ga::siguienteIterador(iterador);
        QCOMPARE(iterador, curva % 8 + 1);
        QCOMPARE(ga::colorCurva(iterador), esperados[curva % 8]);
    }
    // 0 is the state before the first curve; it has a colour too, the same as iterator 1.
    QCOMPARE(ga::colorCurva(0), QColor(255, 255, 0));
}

void TransferenciaTest::openingTextsAndLists() {
    SistemaAnalisis sistema(3, 3, 2);
    const std::vector<float> anteriores = {0.1f, 0.2f, -0.3f};
    // A calculation on these inputs: the document remembers them.
    sistema.motor->actualizarEntradas(anteriores.data());
    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);

    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Transference function"));
    QCOMPARE(dialogo.TStaticEntradas->text(), QStringLiteral("Varying input"));
    QCOMPARE(dialogo.TStaticSalidas->text(), QStringLiteral("Analyzed output"));
    QCOMPARE(dialogo.TStaticFijas->text(), QStringLiteral("Fixed inputs"));
    QCOMPARE(dialogo.TButtonLimpiar->text(), QStringLiteral("Clean"));
    QCOMPARE(dialogo.TButtonCalcular->text(), QStringLiteral("Calculate"));
    QCOMPARE(dialogo.TButtonOk->text(), QStringLiteral("Ok"));
    QCOMPARE(dialogo.TButtonHelp->text(), QStringLiteral("Help"));
    QCOMPARE(dialogo.TComboBoxEntra->count(), 3);
    QCOMPARE(dialogo.TComboBoxSale->count(), 2);
    QCOMPARE(textos(dialogo.TListBoxFija),
             QStringList({"Variable1 : varying", "Variable2 : 0.200000", "Variable3 : -0.300000"}));
    // Row 0 is the varying input, so the selection opens on the first row whose value can be
    // changed.
    QCOMPARE(dialogo.TListBoxFija->currentRow(), 1);

    // The empty plot: title and range labels, no curve.
    const QVector<LienzoPanel::Texto>& rotulos = dialogo.lienzo()->textos();
    QCOMPARE(rotulos.size(), 5);
    QCOMPARE(rotulos[0].texto, QStringLiteral("Variable1 vs. Variable1"));
    QCOMPARE(rotulos[1].texto, QStringLiteral("1.00"));
    QCOMPARE(rotulos[2].texto, QStringLiteral("-1.00"));
    QCOMPARE(rotulos[3].texto, QStringLiteral("-1.00"));
    // Alignment is a set of flags; the mask checks the horizontal part and ignores the others.
    QCOMPARE(rotulos[4].alineacion & Qt::AlignRight, int(Qt::AlignRight));
    // Opening the dialog draws only the labels; a curve needs Calculate.
    QVERIFY(dialogo.lienzo()->trazos().isEmpty());

    dialogo.TButtonHelp->click();
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas.at(0).tema, 15);
}

void TransferenciaTest::calculateDrawsTheSweepAndKeepsTheGrid() {
    SistemaAnalisis sistema(2, 2, 2);
    sistema.entradas.variable(0).intervalo(0.1f);
    // A range unlike the inputs' -1 to 1 makes the ordinates depend on the right scale, and the 50
    // intervals must give way to the plot's own count.
    sistema.salidas.rangoMinimoVariable(1, -2.0f);
    sistema.salidas.rangoMaximoVariable(1, 3.0f);
    sistema.salidas.numeroIntervalosEnVariable(1, 50);
    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.TComboBoxEntra->setCurrentIndex(1);
    dialogo.TComboBoxSale->setCurrentIndex(1);
    // The title follows the choice at once, before anything is calculated.
    QCOMPARE(dialogo.lienzo()->textos().at(0).texto, QStringLiteral("Variable2 vs. Variable2"));
    QTest::mouseClick(dialogo.TButtonCalcular, Qt::LeftButton);

    // The output keeps the plot's grid.
    QCOMPARE(sistema.salidas.numeroIntervalosEnVariable(1), 292);
    QCOMPARE(sistema.salidas.intervaloEnVariable(1), float(5.0 / 292));
    // The output that is not analysed keeps its grid.
    QCOMPARE(sistema.salidas.numeroIntervalosEnVariable(0), 15);

    QCOMPARE(dialogo.lienzo()->trazos().size(), 1);
    const LienzoPanel::Trazo curva = dialogo.lienzo()->trazos().first();
    QCOMPARE(curva.color, QColor(255, 255, 0));
    // 292 segments need 293 points, both ends included.
    QCOMPARE(curva.puntos.size(), 293);
    QCOMPARE(curva.puntos.first().x(), 20);
    QCOMPARE(curva.puntos.last().x(), 310);
    // The varying input ends on the last sample; the fixed one never moved.
    QCOMPARE(dialogo.valoresEntrada()[1], float(292.0 * double(float(2.0 / 292)) + -1.0));
    QCOMPARE(dialogo.valoresEntrada()[0], 0.0f);
    // The sweep moves the input universe itself, not only the dialog's list of values.
    QCOMPARE(sistema.entradas.centroEnDifusor(1), dialogo.valoresEntrada()[1]);
    // Sampled points against the literal algorithm on the new grid.
    const float paso = float(2.0 / 292);
    for (int i : {0, 37, 146, 200, 291}) {
        const float v = float(double(i) * paso + -1.0);
        // The first input stays at its fixed 0 and the second takes the sample; [1] picks the
        // analysed output.
        const float o = sistema.salidasReferencia({0.0f, v})[1];
        QCOMPARE(curva.puntos[i], QPoint(ga::pixelX(v, -1.0f, 1.0f, ga::kAreaTransferencia),
                                         ga::pixelY(o, -2.0f, 3.0f, ga::kAreaTransferencia)));
    }

    // A second curve for another fixed value overlays the first in light green.
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    dialogo.TListBoxFija->setCurrentRow(0);
    // The arrows act on the current row, so row 0 is selected first. Four steps down of 0.1 lead
    // from 0 to -0.4.
    for (int i = 0; i < 4; ++i) clicEnFlecha(dialogo.flechas(), false);
    QCOMPARE(dialogo.valoresEntrada()[0], -0.4f);
    dialogo.TButtonCalcular->click();
    QCOMPARE(dialogo.lienzo()->trazos().size(), 2);
    QCOMPARE(dialogo.lienzo()->trazos()[1].color, QColor(0, 255, 0));
    QVERIFY(dialogo.lienzo()->trazos()[1].puntos != curva.puntos);
    guardarCaptura(dialogo, QStringLiteral("DialogTransferencia_dos_curvas"));

    // Making the other input vary lists the former one at its last sample.
    dialogo.TComboBoxEntra->setCurrentIndex(0);
    // The former varying input becomes fixed where the sweep left it, at the end of its range, not
    // at its value before the sweep.
    QCOMPARE(dialogo.TListBoxFija->item(1)->text(),
             QString::asprintf("Variable2 : %f", double(dialogo.valoresEntrada()[1])));
}

void TransferenciaTest::curvesOverlayUntilCleanedOrTheChoiceChanges() {
    // One rule keeps the eleven sweeps short.
    SistemaAnalisis sistema(2, 2, 2, 1);
    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    for (int i = 0; i < 8; ++i) {
        dialogo.TButtonCalcular->click();
        QCOMPARE(dialogo.curvasDibujadas(), i + 1);
    }
    QCOMPARE(dialogo.lienzo()->trazos().last().color, QColor(255, 255, 255));
    guardarCaptura(dialogo, QStringLiteral("DialogTransferencia_curvas"));
    dialogo.TButtonCalcular->click();
    // The counter goes back from 8 to 1 with the colour, so it is not the number of curves on the
    // plot after the eighth.
    QCOMPARE(dialogo.curvasDibujadas(), 1);  // the ninth curve is light yellow again

    // Changing a fixed value keeps the curves; a new output cleans them.
    clicEnFlecha(dialogo.flechas(), true);
    // Nine sweeps have left eight curves, so the ninth took the place of an earlier one.
    QCOMPARE(dialogo.lienzo()->trazos().size(), 8);
    dialogo.TComboBoxSale->setCurrentIndex(1);
    QVERIFY(dialogo.lienzo()->trazos().isEmpty());
    // The counter starts over as well, so the next curve takes the first colour.
    QCOMPARE(dialogo.curvasDibujadas(), 0);
    QCOMPARE(dialogo.lienzo()->textos().at(0).texto, QStringLiteral("Variable2 vs. Variable1"));

    dialogo.TButtonCalcular->click();
    // A new varying input cleans the plot just as a new output does.
    dialogo.TComboBoxEntra->setCurrentIndex(1);
    QVERIFY(dialogo.lienzo()->trazos().isEmpty());
    dialogo.TButtonCalcular->click();
    QCOMPARE(dialogo.lienzo()->trazos().size(), 1);
    QTest::mouseClick(dialogo.TButtonLimpiar, Qt::LeftButton);
    QVERIFY(dialogo.lienzo()->trazos().isEmpty());
    QCOMPARE(dialogo.curvasDibujadas(), 0);
}

void TransferenciaTest::arrowsStepByTheIntervalAndStopAtTheRange() {
    SistemaAnalisis sistema(2, 3, 1);
    sistema.entradas.variable(1).intervalo(0.3f);
    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));

    clicEnFlecha(dialogo.flechas(), true);
    QCOMPARE(dialogo.valoresEntrada()[1], 0.3f);
    QCOMPARE(dialogo.TListBoxFija->item(1)->text(), QStringLiteral("Variable2 : 0.300000"));
    QCOMPARE(dialogo.TListBoxFija->currentRow(), 1);
    // 0.6 and 0.9 are followed by 1.2, which is cut to 1.0; the last click has nothing left to
    // add.
    for (int i = 0; i < 4; ++i) clicEnFlecha(dialogo.flechas(), true);
    QCOMPARE(dialogo.valoresEntrada()[1], 1.0f);  // cut at the range maximum
    clicEnFlecha(dialogo.flechas(), false);
    // The step starts from the cut value: 1.0 - 0.3 = 0.7, whereas counting from an uncut 1.2
    // would give 0.9.
    QCOMPARE(dialogo.valoresEntrada()[1], 0.7f);
    // Five steps reach -0.8, the sixth would be -1.1 and is cut to -1.0, and the last two change
    // nothing.
    for (int i = 0; i < 8; ++i) clicEnFlecha(dialogo.flechas(), false);
    QCOMPARE(dialogo.valoresEntrada()[1], -1.0f);  // cut at the range minimum

    // The varying input's entry does not move.
    dialogo.TListBoxFija->setCurrentRow(0);
    clicEnFlecha(dialogo.flechas(), true);
    QCOMPARE(dialogo.valoresEntrada()[0], 0.0f);
    QCOMPARE(dialogo.TListBoxFija->item(0)->text(), QStringLiteral("Variable1 : varying"));
}

void TransferenciaTest::oneInputIsAlwaysVarying() {
    SistemaAnalisis sistema(1, 3, 1);
    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QCOMPARE(textos(dialogo.TListBoxFija), QStringList({"Variable1 : varying"}));
    // With no fixed input to select, the selection falls on the varying one.
    QCOMPARE(dialogo.TListBoxFija->currentRow(), 0);
    // Both ways of changing a value are tried on the only row, and neither may alter it.
    clicEnFlecha(dialogo.flechas(), true);
    dobleClicEnFila(dialogo.TListBoxFija, 0);
    QVERIFY(servicio.preguntas.isEmpty());  // no entry dialog for the varying input
    QCOMPARE(textos(dialogo.TListBoxFija), QStringList({"Variable1 : varying"}));
}

void TransferenciaTest::doubleClickEntersAFixedValue() {
    SistemaAnalisis sistema(3, 2, 1, 1);
    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    dialogo.TButtonCalcular->click();
    QString mostrado;
    // The script runs while the entry dialog is open. The cast to a reference throws if another
    // kind of dialog is asked for, and result() hands back the outcome that the click on Ok has
    // set.
    servicio.guiones.enqueue([&mostrado](QDialog& d) {
        auto& entrada = dynamic_cast<DialogEntrarDatos&>(d);
        mostrado = entrada.TEditNomVar->text();
        entrada.TEditNumVar->setText(QStringLiteral("7"));
        entrada.TButtonOk->click();
        return d.result();
    });
    dobleClicEnFila(dialogo.TListBoxFija, 2);
    QCOMPARE(mostrado, QStringLiteral("Variable3"));
    // The 7 typed in is cut to the range maximum, and the last check shows that no message is
    // raised for it.
    QCOMPARE(dialogo.valoresEntrada()[2], 1.0f);
    QCOMPARE(dialogo.TListBoxFija->item(2)->text(), QStringLiteral("Variable3 : 1.000000"));
    QCOMPARE(dialogo.TListBoxFija->currentRow(), 2);
    QCOMPARE(dialogo.lienzo()->trazos().size(), 1);  // a fixed value does not clean
    QVERIFY(servicio.mensajes().isEmpty());
}

void TransferenciaTest::zeroWidthRangeDrawsNothingAndSaysWhy_data() {
    QTest::addColumn<bool>("entrada");
    QTest::newRow("varying input") << true;
    QTest::newRow("analysed output") << false;
}

void TransferenciaTest::zeroWidthRangeDrawsNothingAndSaysWhy() {
    QFETCH(bool, entrada);
    SistemaAnalisis sistema(1, 3, 1);
    // A reference, so the change reaches the very universe the dialog works on; it is made before
    // the dialog is built.
    brumiax::Universo& universo = entrada ? sistema.entradas : sistema.salidas;
    universo.rangoMinimoVariable(0, 0.5f);
    universo.rangoMaximoVariable(0, 0.5f);
    // Kept to check that a refused calculation leaves the output's grid as it was.
    const int intervalos = sistema.salidas.numeroIntervalosEnVariable(0);
    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.TButtonCalcular->click();
    QVERIFY(dialogo.lienzo()->trazos().isEmpty());
    QCOMPARE(dialogo.lienzo()->aviso(),
             QStringLiteral("No curve: the range of Variable1 has zero width."));
    // A refused sweep uses up no colour.
    QCOMPARE(dialogo.curvasDibujadas(), 0);
    QCOMPARE(sistema.salidas.numeroIntervalosEnVariable(0), intervalos);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    // Each row saves under its own name, so the second capture does not replace the first.
    guardarCaptura(dialogo, entrada ? QStringLiteral("DialogTransferencia_anchura_cero")
                                    : QStringLiteral("DialogTransferencia_salida_cero"));
    // Clean takes the note away with the curves.
    dialogo.TButtonLimpiar->click();
    QVERIFY(dialogo.lienzo()->aviso().isEmpty());
}

QTEST_MAIN(TransferenciaTest)
#include "transferencia_test.moc"
