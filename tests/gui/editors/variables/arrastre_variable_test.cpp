/*
 * Exercises the variable editor's plot with simulated mouse events: key points of a fuzzy set are
 * pressed, moved and released, and the set in Documento is then read back. Before each test a
 * fresh bench is prepared, the inputs get the range [0, 10], and an input editor is opened with
 * its middle triangle selected. Positions are written in the drawing's own coordinates and
 * converted to canvas pixels just before each event. The editor and the tests share the same
 * document, so a drag shows up directly in the set's values. Other tests cover the context menu's
 * exports, the read-out under the pointer, the background theme, and a dragged singleton computed
 * before and after a save.
 */
#include "editores_comun.h"

#include "document/edicion_variables.h"
#include "io/archivo_dif.h"

#include "canvas/tema_vistas.h"

#include <QAction>
#include <QPainter>
#include <QTemporaryDir>

using namespace brumiax;
using namespace editores;

// On [0, 10] the plot gives 35 columns to each unit, starting at column 40: x 4 is at 40 + 4 * 35
// = 180, x 5 at 215 and x 10 at 390. Degree 1 is on row 170 and degree 0 on row 240. The pixel
// positions in the tests follow from this scale, so a change of layout or range means
// recalculating them.
class ArrastreVariableTest : public QObject, private BancoEditores {
    Q_OBJECT

private slots:
    void initTestCase() {
        inicializarRecursosBrumiax();
        aislarAjustes();
    }
    void init() {
        preparar();
        // The range is set before the editor is created, so the editor opens on [0, 10].
        rangoDeDiez(Documento->entradas());
        Editor = entrada();
        elegir(Editor->TComboBoxNombreConjunto, 1);
    }
    void cleanup() {
        // Undoes init() in reverse order: the editor goes before the bench it was opened on.
        Editor.reset();
        desmontar();
    }

    void draggingAKeyPoint();
    void draggingOnAnEnlargedEditor();
    void dragIsHeldByTheNeighbours();
    void clickAwayFromAHandleDoesNothing();
    void clickOnAHandleWithoutMovingKeepsTheValue_data();
    void clickOnAHandleWithoutMovingKeepsTheValue();
    void aDraggedSingletonComputesAsItsSavedFile();
    void movingWithoutAButtonReadsThePlot();
    void lightBackgroundReachesTheVariablePlot();

private:
    // The triangle (2, 4, 6) of a variable on [0, 10], selected in the editor.
    const ConjuntoTriangulo& triangulo() const {
        // The cast is unchecked and holds only while set 1 of input 0 is a triangle. The singleton
        // test replaces a set of the output, not this one.
        return static_cast<const ConjuntoTriangulo&>(
            *Documento->entradas().variable(0).conjunto(1));
    }

    std::unique_ptr<DialogVariableEntrada> Editor;
};

void ArrastreVariableTest::draggingAKeyPoint() {
    LienzoVariable* lienzo = Editor->lienzo();
    // The peak's handle is at (180, 170) of the drawing; press 2 pixels right of it.
    QTest::mousePress(lienzo, Qt::LeftButton, {}, LienzoVariable::aLienzo(QPoint(182, 170)));
    // Handles are numbered from 1 in the order of the key points, so 2 is the peak and 0 means
    // that none is held.
    QCOMPARE(Editor->puntoArrastrado(), 2);
    QCOMPARE(lienzo->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(lienzo, LienzoVariable::aLienzo(QPoint(200, 190)));
    // The release height does not matter: only the abscissa moves.
    QTest::mouseRelease(lienzo, Qt::LeftButton, {}, LienzoVariable::aLienzo(QPoint(215, 200)));
    QCOMPARE(triangulo().minimo(), 2.0f);
    // The release column itself gives the value: 215 reads as 5. Adding the distance from the
    // press to the old peak would give 4 + 33 / 35, about 4.94.
    QCOMPARE(triangulo().primerCorte(), 5.0f);
    QCOMPARE(triangulo().maximo(), 6.0f);
    QCOMPARE(Editor->puntoArrastrado(), 0);
    QCOMPARE(lienzo->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(Editor->asas().puntos[2], QPoint(215, 170));
    QCOMPARE(Cambios, 0);
    QVERIFY(Editor->modificado());
    guardarCaptura(*Editor, QStringLiteral("DialogVariableEntrada_arrastre"));
}

void ArrastreVariableTest::draggingOnAnEnlargedEditor() {
    LienzoVariable* lienzo = Editor->lienzo();
    QCOMPARE(lienzo->size(), LienzoVariable::tamanoPorDefecto(true));
    // aLienzo() converts for the default size and enLienzo() for the current one. They agree here,
    // but after the resize only enLienzo() finds the handles.
    QCOMPARE(lienzo->enLienzo(QPoint(180, 170)), LienzoVariable::aLienzo(QPoint(180, 170)));
    Editor->resize(Editor->size() * 2.5);
    // The layout may reach the canvas only after further events are processed, hence the waiting
    // check.
    QTRY_VERIFY(lienzo->width() >= 2 * LienzoVariable::tamanoPorDefecto(true).width());
    // At least twice as large: a pixel of the drawing is two or more of the canvas's.
    QVERIFY(lienzo->enLienzo(QPoint(182, 170)).x() - lienzo->enLienzo(QPoint(180, 170)).x() >= 4);
    QTest::mousePress(lienzo, Qt::LeftButton, {}, lienzo->enLienzo(QPoint(182, 170)));
    QCOMPARE(Editor->puntoArrastrado(), 2);
    QTest::mouseMove(lienzo, lienzo->enLienzo(QPoint(200, 190)));
    QTest::mouseRelease(lienzo, Qt::LeftButton, {}, lienzo->enLienzo(QPoint(215, 200)));
    QCOMPARE(triangulo().primerCorte(), 5.0f);
    QCOMPARE(Editor->asas().puntos[2], QPoint(215, 170));
    guardarCaptura(*Editor, QStringLiteral("DialogVariableEntrada_ampliado"));

    // Its context menu saves the picture at the canvas's size and the sets' degrees.
    QTemporaryDir dir;
    // The file names are queued before the actions run and in the same order: the picture first,
    // then the data.
    Servicio->archivos << dir.filePath("v.png") << dir.filePath("v.csv");
    const QList<QAction*> acciones = lienzo->actions();
    QCOMPARE(acciones.at(0)->text(), QStringLiteral("Save picture as PNG..."));
    QCOMPARE(acciones.at(2)->text(), QStringLiteral("Save data as CSV..."));
    acciones.at(0)->trigger();
    acciones.at(2)->trigger();
    QCOMPARE(QImage(dir.filePath("v.png")).size(), lienzo->size());
    QFile csv(dir.filePath("v.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lineas.size(), 402);
    const QStringList mitad = lineas.at(201).split(',');
    QCOMPARE(mitad.at(0), QStringLiteral("5"));
    // Field 0 is the abscissa and field 1 belongs to set 0, so the triangle, set 1, is in field 2.
    QCOMPARE(mitad.at(2).toFloat(), triangulo().pertenencia(5.0f));
}

void ArrastreVariableTest::dragIsHeldByTheNeighbours() {
    // Column 60 would read as 20 / 35, about 0.57, which lies below the first key point.
    arrastrar(Editor->lienzo(), QPoint(180, 170), QPoint(60, 170));
    // Column 110 reads back as 2, the first key point.
    QCOMPARE(triangulo().primerCorte(), 2.0f);

    // The last key point stops at the plot's right edge.
    QTest::mousePress(Editor->lienzo(), Qt::LeftButton, {},
                      LienzoVariable::aLienzo(QPoint(250, 240)));
    QCOMPARE(Editor->puntoArrastrado(), 3);
    QTest::mouseRelease(Editor->lienzo(), Qt::LeftButton, {},
                        LienzoVariable::aLienzo(QPoint(400, 240)));
    QCOMPARE(triangulo().maximo(), 10.0f);
}

void ArrastreVariableTest::clickAwayFromAHandleDoesNothing() {
    // Three pixels from the handle is just out of reach; two pixels, as in the drag test, still
    // takes hold of it.
    QTest::mousePress(Editor->lienzo(), Qt::LeftButton, {},
                      LienzoVariable::aLienzo(QPoint(183, 170)));
    QCOMPARE(Editor->puntoArrastrado(), 0);
    QTest::mouseRelease(Editor->lienzo(), Qt::LeftButton, {},
                        LienzoVariable::aLienzo(QPoint(183, 170)));
    arrastrar(Editor->lienzo(), QPoint(300, 200), QPoint(215, 170));
    QCOMPARE(triangulo().primerCorte(), 4.0f);
    QVERIFY(!Editor->modificado());
}

void ArrastreVariableTest::clickOnAHandleWithoutMovingKeepsTheValue_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("moviendo");
    // The peak 4.01 lies inside column 180, which reads back as 4.
    QTest::newRow("on the handle's centre") << 180 << false;
    QTest::newRow("2 pixels right of it") << 182 << false;
    QTest::newRow("moved away and back") << 182 << true;
}

void ArrastreVariableTest::clickOnAHandleWithoutMovingKeepsTheValue() {
    QFETCH(int, x);
    QFETCH(bool, moviendo);
    auto& pico = static_cast<ConjuntoTriangulo&>(*Documento->entradas().variable(0).conjunto(1));
    // The set is changed directly, so the plot is repainted before the press. 4.01 falls at column
    // 180.35, still drawn at 180.
    pico.primerCorte(4.01f);
    Editor->pintarVariable();
    LienzoVariable* lienzo = Editor->lienzo();
    QTest::mousePress(lienzo, Qt::LeftButton, {}, LienzoVariable::aLienzo(QPoint(x, 170)));
    QCOMPARE(Editor->puntoArrastrado(), 2);
    if (moviendo) QTest::mouseMove(lienzo, LienzoVariable::aLienzo(QPoint(x + 30, 170)));
    QTest::mouseRelease(lienzo, Qt::LeftButton, {}, LienzoVariable::aLienzo(QPoint(x, 170)));
    // Reading the release column would give 4 at column 180 and about 4.06 at 182. The float
    // comparison's tolerance is far smaller than either difference, so a value rewritten from the
    // pixel fails here.
    QCOMPARE(triangulo().primerCorte(), 4.01f);
    QCOMPARE(Editor->puntoArrastrado(), 0);
    QCOMPARE(lienzo->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!Editor->modificado());
}

void ArrastreVariableTest::aDraggedSingletonComputesAsItsSavedFile() {
    // Output on [0, 100] whose set 1 is a singleton on [24, 26]; every rule
    // concludes it and the height method reads its centre.
    DocumentoSistema& d = *Documento;
    Variable& y = d.salidas().variable(0);
    y.rangoMinimo(0);
    y.rangoMaximo(100);
    y.autodefinirConjuntosRectos(3);
    y.eliminarConjuntos(1);
    y.insertarConjuntos(std::make_unique<ConjuntoSinglenton>("Spike", 25.0f, 2.0f), 1);
    // Each of the three input sets leads to set 1, so the output depends on the dragged singleton
    // whatever the input.
    reglas(d.motor(), {{0, 1}, {1, 1}, {2, 1}});
    reemplazarConcresor(d.concreto(), 0, kAltura, &d.conj());

    auto editor = salida();
    elegir(editor->TComboBoxNombreConjunto, 1);
    // Its upper end, at column 131, goes to column 215: 50 on this range.
    QCOMPARE(editor->asas().puntos[2], QPoint(131, 240));
    QTest::mousePress(editor->lienzo(), Qt::LeftButton, {},
                      LienzoVariable::aLienzo(QPoint(131, 240)));
    QTest::mouseMove(editor->lienzo(), LienzoVariable::aLienzo(QPoint(215, 240)));
    QTest::mouseRelease(editor->lienzo(), Qt::LeftButton, {},
                        LienzoVariable::aLienzo(QPoint(215, 240)));
    const auto& pico = static_cast<const ConjuntoSinglenton&>(*y.conjunto(1));
    QCOMPARE(pico.maximo(), 50.0f);

    float x = 0.0f, enPantalla = 0.0f, leido = 0.0f;
    d.concreto().salidaConcreta(&x, &enPantalla);
    const std::string bytes = bytesSistemaDif(d.descripcion(), d.entradas(), d.salidas(), d.motor(),
                                              d.concreto(), d.conj());
    SistemaDif vuelta;
    QVERIFY(
        leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), vuelta)
            .ok);
    vuelta.concreto->salidaConcreta(&x, &leido);
    // The document just edited and the one read back from its saved bytes must give the same
    // output for the same input.
    QCOMPARE(enPantalla, leido);
    QCOMPARE(
        pico.pico(),
        static_cast<const ConjuntoSinglenton&>(*vuelta.salidas->variable(0).conjunto(1)).pico());
    // The lower end stays at 24 while the upper one goes to 50, so the width is 26 and the centre
    // moves from 25 to 37.
    QCOMPARE(pico.delta(), 26.0f);
}

void ArrastreVariableTest::movingWithoutAButtonReadsThePlot() {
    LienzoVariable* lienzo = Editor->lienzo();
    const Variable& v = Documento->entradas().variable(0);
    const auto numero = [](double x) { return QString::number(x, 'g', 7); };
    // Column 188.75 of the [0, 10] plot: 4.25, between pixels.
    const QPointF dibujo(188.75, 200);
    QStringList esperadas = {QString::fromStdString(v.nombreVariable()) + " = 4.25"};
    for (int i = 0; i < v.numeroConjuntos(); ++i)
        esperadas << QStringLiteral("%1: %2").arg(QString::fromStdString(v.conjunto(i)->nombre()),
                                                  numero(v.conjunto(i)->pertenencia(4.25f)));
    QCOMPARE(lienzo->lecturaEn(dibujo).split('\n'), esperadas);
    QCOMPARE(esperadas.at(2), QStringLiteral("Middle: 0.875"));
    // The fuzzifier's panel reads the fuzzifier over the same range.
    QCOMPARE(lienzo->lecturaEn(QPointF(470, 200)).split('\n').value(1),
             QStringLiteral("Fuzzyfier: ") + numero(v.pertenenciaDifusor(5.0f)));
    // Column 415 is past the plot's right edge at 390, and row 160 is above the row of degree 1:
    // neither gives a reading.
    QVERIFY(lienzo->lecturaEn(QPointF(415, 200)).isEmpty());
    QVERIFY(lienzo->lecturaEn(QPointF(200, 160)).isEmpty());

    // A move without a button shows it and drags nothing.
    QTest::mouseMove(lienzo, LienzoVariable::aLienzo(QPoint(215, 200)));
    // The line break after the 5 keeps a value such as 5.03 from matching.
    QTRY_VERIFY(
        lienzo->lectura().startsWith(QString::fromStdString(v.nombreVariable()) + " = 5\n"));
    QCOMPARE(Editor->puntoArrastrado(), 0);
    QVERIFY(!Editor->modificado());
    QCOMPARE(triangulo().primerCorte(), 4.0f);
}

void ArrastreVariableTest::lightBackgroundReachesTheVariablePlot() {
    LienzoVariable* lienzo = Editor->lienzo();
    // Paints into an image of the canvas's size and samples a point above the row of degree 1,
    // clear of the curves.
    const auto fondo = [lienzo] {
        QImage imagen(lienzo->size(), QImage::Format_RGB32);
        QPainter p(&imagen);
        lienzo->pintar(p, imagen.size());
        p.end();
        return imagen.pixelColor(LienzoVariable::aLienzo(QPoint(300, 160)));
    };
    QCOMPARE(fondo(), QColor(Qt::black));
    TemaVistas::instancia().tema(paleta::Tema::Claro);
    const QColor claro = fondo();
    guardarCaptura(*Editor, QStringLiteral("DialogVariableEntrada_claro"));
    // The dark theme is restored before the comparison: a failed QCOMPARE leaves the function at
    // once, and the shared theme would stay light for whatever runs next.
    TemaVistas::instancia().tema(paleta::Tema::Oscuro);
    QCOMPARE(claro, QColor(Qt::white));
}

QTEST_MAIN(ArrastreVariableTest)
#include "arrastre_variable_test.moc"
