// The analysis panels, the shape pictures and the variable plot keep their
// layout's coordinates at the default size and grow with their dialogs.

#include "servicio_guion.h"
#include "sistema_analisis.h"

#include "analysis/dialog_paso_a_paso.h"
#include "analysis/dialog_transferencia.h"
#include "app/fuzzy_app.h"
#include "canvas/dibujo_forma.h"
#include "canvas/geometria_analisis.h"
#include "canvas/lienzo_panel.h"
#include "canvas/menu_exportar.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolTip>
#include <QApplication>
#include <QMouseEvent>
#include <QtTest>
#include <cmath>

namespace ga = geometria_analisis;

// The first three tests work on the geometry functions alone, with numbers that can be checked by
// hand. The others build a dialog or picture of their own, change its size and look at the result,
// so no state passes from one test to another.
class EscalaLienzosTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }
    void defaultCanvasIsAPlainShift_data();
    void defaultCanvasIsAPlainShift();
    void largerCanvasScalesEvenlyAndCentres();
    void fillingPanelsGrowInEachDirection();
    void transferPlotGrowsWithItsDialog();
    void transferReadOutIsTheExactOutput();
    void transferExportsPictureAndCurves();
    void arrowsStepByAHundredthOnFineGrids();
    void stepByStepPanelsGrowAndExport();
    void shapePictureGrows();
};

// The number is an index into the array of outlines in the test, so the rows and that array must
// keep the same order.
void EscalaLienzosTest::defaultCanvasIsAPlainShift_data() {
    QTest::addColumn<int>("panel");
    QTest::newRow("transfer") << 0;
    QTest::newRow("fuzzifier") << 1;
    QTest::newRow("rule") << 2;
    QTest::newRow("union") << 3;
}

void EscalaLienzosTest::defaultCanvasIsAPlainShift() {
    QFETCH(int, panel);
    const ga::Rectangulo exteriores[] = {ga::kPanelTransferencia, ga::kPanelDifusor.exterior,
                                         ga::kPanelRegla.exterior, ga::kPanelUnion.exterior};
    const ga::Rectangulo& ext = exteriores[panel];
    const QSize defecto = ga::tamanoPorDefecto(ext, 2);
    // A margin of 2 on each side adds 4 in both directions: the 340 x 140 transfer panel asks for
    // 344 x 144.
    QCOMPARE(defecto, QSize(ext.derecha - ext.izquierda + 4, ext.abajo - ext.arriba + 4));
    const ga::EscalaPanel e = ga::escalaPanel(ext, 2, defecto);
    QCOMPARE(e.s, 1.0);
    // Every layout coordinate lands where the fixed panel drew it.
    for (const QPoint p : {QPoint(ext.izquierda, ext.arriba), QPoint(ext.derecha, ext.abajo),
                           QPoint(ext.izquierda + 17, ext.arriba + 33)}) {
        // Subtracts the panel's corner and adds the margin, with no scaling: the top left corner
        // itself lands on (2, 2).
        QCOMPARE(ga::aLienzo(e, QPointF(p)),
                 QPointF(p - QPoint(ext.izquierda, ext.arriba) + QPoint(2, 2)));
        QCOMPARE(ga::aDibujo(e, ga::aLienzo(e, QPointF(p))), QPointF(p));
    }
    // Wider only: the panel stays at its size, centred as the layout centred it.
    const ga::EscalaPanel ancho = ga::escalaPanel(ext, 2, defecto + QSize(101, 0));
    QCOMPARE(ancho.s, 1.0);
    QCOMPARE(ancho.x0, 2.0 + 50);
    QCOMPARE(ancho.y0, 2.0);
}

void EscalaLienzosTest::largerCanvasScalesEvenlyAndCentres() {
    const ga::Rectangulo& ext = ga::kPanelTransferencia;  // 340 x 140
    // Less the margins, the width allows a factor of 680 / 340 = 2 and the height 428 / 140, a
    // little over 3. The smaller wins, so the proportions hold and the spare height goes to
    // centring.
    const ga::EscalaPanel e = ga::escalaPanel(ext, 2, QSize(340 * 2 + 4, 144 * 3));
    QCOMPARE(e.s, 2.0);
    QCOMPARE(ga::aLienzo(e, QPointF(ga::kAreaTransferencia.derecha, ga::kAreaTransferencia.abajo)),
             QPointF(2 + 300 * 2, e.y0 + 110 * 2));
    // 432 - 280 - 4 leaves 148 rows over; half of them, 74, plus the margin puts the top at 76.
    QCOMPARE(e.y0, 2.0 + std::floor((432 - 280 - 4) / 2.0));
    // Smaller than the layout: clipped, never squeezed.
    QCOMPARE(ga::escalaPanel(ext, 2, QSize(100, 50)).s, 1.0);
    // The place in the layout: the default size until the dialog grows.
    const QSize defecto(100, 50);
    // At factor 1 the spare 60 columns are split evenly, 30 on each side, and the spare rows stay
    // below.
    QCOMPARE(ga::colocacion(QSize(160, 70), defecto, Qt::AlignHCenter | Qt::AlignTop, 1.0),
             QRect(30, 0, 100, 50));
    QCOMPARE(ga::colocacion(QSize(160, 70), defecto, Qt::AlignLeft | Qt::AlignTop, 1.0),
             QRect(0, 0, 100, 50));
    // The place would allow a factor of 3.4 by its height, but the requested 3 is the limit: 300 x
    // 150, with 50 columns left on either side.
    QCOMPARE(ga::colocacion(QSize(400, 170), defecto, Qt::AlignHCenter | Qt::AlignTop, 3.0),
             QRect(50, 0, 300, 150));
    QCOMPARE(ga::colocacion(QSize(400, 170), defecto, Qt::AlignLeft | Qt::AlignTop, 1.5),
             QRect(0, 0, 150, 75));
    // A place smaller than the default size neither shrinks the panel nor centres it at a negative
    // offset, and the requested factor of 2 has no effect.
    QCOMPARE(ga::colocacion(QSize(90, 40), defecto, Qt::AlignCenter, 2.0), QRect(0, 0, 100, 50));
    // The larger of the two growths counts, here 600 / 300 = 2 against 300 / 200 = 1.5.
    QCOMPARE(ga::factorDialogo(QSize(600, 300), QSize(300, 200)), 2.0);
    // The width shrank, but the height still gives 1.5.
    QCOMPARE(ga::factorDialogo(QSize(200, 300), QSize(300, 200)), 1.5);
    QCOMPARE(ga::factorDialogo(QSize(300, 200), QSize(300, 200)), 1.0);
    // The factor stops at 1 when the dialog is smaller in both directions.
    QCOMPARE(ga::factorDialogo(QSize(250, 150), QSize(300, 200)), 1.0);
    // Column 165 lies 145 of 290 columns along, halfway, and so maps to the middle of -1 to 1.
    QCOMPARE(ga::valorEnPixel(165, -1.0f, 1.0f, 20, 310), 0.0);
}

void EscalaLienzosTest::fillingPanelsGrowInEachDirection() {
    const ga::Rectangulo& ext = ga::kPanelTransferencia;  // 340 x 140
    const QSize defecto = ga::tamanoPorDefecto(ext, 2);
    const ga::EscalaPanel igual = ga::escalaPanelLlena(ext, 2, defecto);
    QCOMPARE(igual.s, 1.0);
    QCOMPARE(igual.sy, 1.0);
    QCOMPARE(ga::aLienzo(igual,
                         QPointF(ga::kAreaTransferencia.izquierda, ga::kAreaTransferencia.arriba)),
             QPointF(ga::kAreaTransferencia.izquierda - ext.izquierda + 2,
                     ga::kAreaTransferencia.arriba - ext.arriba + 2));

    // Twice as wide, one and a half times as tall: each direction its own factor,
    // text by the smaller, and the mouse maps back exactly.
    const ga::EscalaPanel e = ga::escalaPanelLlena(ext, 2, QSize(2 * 340 + 4, 210 + 4));
    QCOMPARE(e.s, 2.0);
    QCOMPARE(e.sy, 1.5);
    QCOMPARE(ga::escalaTexto(e), 1.5);
    // The factors are 4 and 3, so the smaller alone would give 3. The text stops at its own upper
    // limit instead.
    QCOMPARE(ga::escalaTexto(ga::escalaPanelLlena(ext, 2, QSize(4 * 340 + 4, 3 * 140 + 4))),
             ga::kEscalaTextoMaxima);
    QCOMPARE(ga::aLienzo(e, QPointF(ext.derecha, ext.abajo)), QPointF(2 + 680, 2 + 210));
    // Fractions on both axes show that neither direction of the mapping rounds to whole pixels.
    const QPointF p(123.25, 77.5);
    QCOMPARE(ga::aDibujo(e, ga::aLienzo(e, p)), p);
    // Smaller than the panel: it keeps its size and is clipped.
    QCOMPARE(ga::escalaPanelLlena(ext, 2, QSize(100, 50)).sy, 1.0);

    // In its place, a plot grows by what the dialog grew in each direction,
    // up to the place, and keeps its layout size while the dialog does.
    const QSize plot(100, 50);
    // The place has room to spare, but a dialog that has not grown leaves the plot at its layout
    // size.
    QCOMPARE(ga::colocacionLlena(QSize(160, 90), plot, Qt::AlignLeft | Qt::AlignTop, QSize(0, 0)),
             QRect(0, 0, 100, 50));
    // The width grows by the dialog's 30 to 130. The height would reach 350 and is cut to the 90
    // the place offers.
    QCOMPARE(
        ga::colocacionLlena(QSize(160, 90), plot, Qt::AlignLeft | Qt::AlignTop, QSize(30, 300)),
        QRect(0, 0, 130, 90));
    // Grown to 120 wide, the plot leaves 40 columns, half of them on its left.
    QCOMPARE(
        ga::colocacionLlena(QSize(160, 90), plot, Qt::AlignHCenter | Qt::AlignTop, QSize(20, 10)),
        QRect(20, 0, 120, 60));
    // The dialog grew, but the place is smaller than the plot, which keeps its 100 x 50 and is
    // clipped.
    QCOMPARE(ga::colocacionLlena(QSize(80, 40), plot, Qt::AlignLeft | Qt::AlignTop, QSize(50, 50)),
             QRect(0, 0, 100, 50));
}

// Computes one curve at the default size, enlarges the dialog and checks that only the scale
// changed. The traces are kept in the layout's coordinates, which is what allows them to be
// compared before and after.
void EscalaLienzosTest::transferPlotGrowsWithItsDialog() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QTest::mouseClick(dialogo.TButtonCalcular, Qt::LeftButton);
    QCOMPARE(dialogo.lienzo()->escala().s, 1.0);
    QCOMPARE(dialogo.lienzo()->escala().sy, 1.0);
    const QVector<LienzoPanel::Trazo> antes = dialogo.lienzo()->trazos();
    guardarCaptura(dialogo, QStringLiteral("DialogTransferencia_inicial"));

    dialogo.resize(dialogo.size() + QSize(600, 400));
    // The resize reaches the canvas through the layout as events are processed, so the new scale
    // is waited for and not read at once.
    QTRY_VERIFY(dialogo.lienzo()->escala().s >= 1.8);
    // The plot takes the height the dialog gained too, not only its width's share.
    const ga::EscalaPanel ampliada = dialogo.lienzo()->escala();
    QVERIFY2(ampliada.sy > ampliada.s + 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(ampliada.s).arg(ampliada.sy)));
    // The curve is the same; only its picture is larger.
    QCOMPARE(dialogo.lienzo()->trazos(), antes);
    // A larger canvas must not refine the grid: the output variable still has 292 intervals.
    QCOMPARE(sistema.salidas.variable(0).numeroIntervalos(), 292);
    guardarCaptura(dialogo, QStringLiteral("DialogTransferencia_ampliado"));
}

void EscalaLienzosTest::transferReadOutIsTheExactOutput() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.resize(900, 700);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QTest::mouseClick(dialogo.TButtonCalcular, Qt::LeftButton);
    // Copied before the mouse moves, to compare with afterwards.
    const std::vector<float> centros = {sistema.entradas.centroEnDifusor(0),
                                        sistema.entradas.centroEnDifusor(1)};

    LienzoPanel* lienzo = dialogo.lienzo();
    const QPointF dibujo(ga::kAreaTransferencia.izquierda + 100.5, 90);
    // The mouse can only stand on whole pixels, so the point is rounded here. The expected value
    // below is worked out from that same rounded pixel mapped back, not from the point first
    // chosen.
    moverRaton(lienzo, ga::aLienzo(lienzo->escala(), dibujo).toPoint());
    // Reading moved no fuzzifier.
    QCOMPARE(sistema.entradas.centroEnDifusor(0), centros[0]);
    QCOMPARE(sistema.entradas.centroEnDifusor(1), centros[1]);
    const QPointF apuntado =
        ga::aDibujo(lienzo->escala(), ga::aLienzo(lienzo->escala(), dibujo).toPoint());
    // The axis runs from -1 to 1 over the layout's columns 20 to 310, whatever the size on screen.
    const float x = float(ga::valorEnPixel(apuntado.x(), -1.0f, 1.0f, 20, 310));
    std::vector<float> punto = dialogo.valoresEntrada();
    // The curve runs along the first input. The other keeps the value the dialog holds for it.
    punto[0] = x;
    const float esperado = sistema.salidasReferencia(punto)[0];
    // Seven significant digits for each value. The first input and the first output both bear the
    // name Variable1, so the two lines differ only in their numbers.
    QCOMPARE(dialogo.lectura(),
             QStringLiteral("Variable1 = %1\nVariable1 = %2")
                 .arg(QString::number(x, 'g', 7), QString::number(esperado, 'g', 7)));
    // A point in the corner lies outside the plot area and clears the read-out.
    moverRaton(lienzo, QPoint(1, 1));
    QVERIFY(dialogo.lectura().isEmpty());
}

void EscalaLienzosTest::transferExportsPictureAndCurves() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.resize(800, 600);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QTest::mouseClick(dialogo.TButtonCalcular, Qt::LeftButton);
    // A second calculation adds a curve and does not replace the first. Nothing changed in
    // between, so the two columns in the file must agree.
    QTest::mouseClick(dialogo.TButtonCalcular, Qt::LeftButton);

    QTemporaryDir dir;
    // The queued names are taken in turn, so their order must be that of the three exports below.
    servicio.archivos << dir.filePath("t.png") << dir.filePath("t.svg") << dir.filePath("t.csv");
    dialogo.menuExportar()->accionPng()->trigger();
    dialogo.menuExportar()->accionSvg()->trigger();
    dialogo.menuExportar()->accionCsv()->trigger();
    QCOMPARE(servicio.mensajes(), QStringList());
    QCOMPARE(QImage(dir.filePath("t.png")).size(), dialogo.lienzo()->size());
    QVERIFY(QSvgRenderer(dir.filePath("t.svg")).isValid());

    QFile csv(dir.filePath("t.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    // A heading and 293 points. The curves share the column of abscissas, so a further curve adds
    // a column and no rows.
    QCOMPARE(lineas.size(), 1 + 293);
    QCOMPARE(lineas[0], QStringLiteral("Variable1,curve 1,curve 2"));
    std::vector<float> punto = dialogo.valoresEntrada();
    // Samples the first point, one well inside and the last. The abscissa is read back from the
    // file, so each output is checked against the value the file states for it.
    for (const QString& linea : {lineas[1], lineas[150], lineas.last()}) {
        const QStringList c = linea.split(',');
        punto[0] = c[0].toFloat();
        QCOMPARE(c[1].toFloat(), sistema.salidasReferencia(punto)[0]);
        QCOMPARE(c[2], c[1]);
    }
    dialogo.limpiar();
    QVERIFY(dialogo.curvas().series.isEmpty());
}

void EscalaLienzosTest::arrowsStepByAHundredthOnFineGrids() {
    SistemaAnalisis sistema(2, 3, 1);
    brumiax::Variable& fina = sistema.entradas.variable(1);
    // 1000 intervals of 0.002 span a range of 2, of which a hundredth is 0.02. That is larger than
    // one interval, so it becomes the step.
    fina.numeroIntervalos(1000);
    fina.intervalo(0.002f);
    QCOMPARE(DialogTransferencia::pasoFlechas(fina), 0.02f);
    brumiax::Variable& gruesa = sistema.entradas.variable(0);
    // Here a single interval, 0.1, is already more than the hundredth, 0.02, and is used as it is.
    gruesa.intervalo(0.1f);
    QCOMPARE(DialogTransferencia::pasoFlechas(gruesa), 0.1f);

    ServicioGuion servicio;
    DialogTransferencia dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    const float antes = dialogo.valoresEntrada()[1];
    dialogo.incrementarFija();
    // The expected sum is made in double and rounded to float once, after the addition.
    QCOMPARE(dialogo.valoresEntrada()[1], float(double(antes) + double(0.02f)));
}

void EscalaLienzosTest::stepByStepPanelsGrowAndExport() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    // Runs every step first, so that the three panels have something to show before they are
    // measured and captured.
    dialogo.todosLosPasos();
    for (LienzoPanel* p : {dialogo.panelDifusor(), dialogo.panelRegla(), dialogo.panelUnion()})
        QCOMPARE(p->escala().s, 1.0);
    guardarCaptura(dialogo, QStringLiteral("DialogPasoAPaso_inicial"));
    dialogo.resize(dialogo.size() + QSize(500, 400));
    // Waiting for one panel lets the layout settle. The fuzzifier's panel is then checked
    // directly.
    QTRY_VERIFY(dialogo.panelUnion()->escala().s > 1.2);
    QVERIFY(dialogo.panelDifusor()->escala().s > 1.2);
    guardarCaptura(dialogo, QStringLiteral("DialogPasoAPaso_ampliado"));

    QTemporaryDir dir;
    servicio.archivos << dir.filePath("u.png");
    // The panel offers its exports as its own actions, and the first of them saves the picture.
    const QList<QAction*> acciones = dialogo.panelUnion()->actions();
    QVERIFY(acciones.size() >= 2);
    acciones.first()->trigger();
    QCOMPARE(QImage(dir.filePath("u.png")).size(), dialogo.panelUnion()->size());
}

// The picture is drawn at its default size and at twice that, and the same spot is compared in
// both.
void EscalaLienzosTest::shapePictureGrows() {
    DibujoForma forma(1);
    forma.resize(DibujoForma::tamanoPorDefecto());
    const QImage defecto = forma.grab().toImage();
    forma.resize(DibujoForma::tamanoPorDefecto() * 2);
    const QImage doble = forma.grab().toImage();
    QCOMPARE(doble.size(), DibujoForma::tamanoPorDefecto() * 2);
    // The black box fills the doubled canvas as it filled the default one.
    QCOMPARE(defecto.pixelColor(defecto.width() / 2, defecto.height() - 10), QColor(Qt::black));
    // Twenty rows above the bottom of the doubled picture is the place ten rows above it in the
    // default one. A drawing that did not scale would leave it empty.
    QCOMPARE(doble.pixelColor(doble.width() / 2, doble.height() - 20), QColor(Qt::black));
    guardarCaptura(forma, QStringLiteral("DibujoForma_ampliado"));
}

// Provides main() with an application object, which the widgets need. The generated code follows
// because the class lives in a .cpp file.
QTEST_MAIN(EscalaLienzosTest)
#include "escala_lienzos_test.moc"
