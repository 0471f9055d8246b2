/*
 * Checks the block diagram at two levels: the functions that turn a DatosDiagrama into texts,
 * icons and clickable zones, and the widget that paints them. Most tests fill a DatosDiagrama,
 * pass it to textos, iconos or zonaEn and compare the result with fixed coordinates, with no
 * widget involved. The lists are read by index, so their order matters as much as their content.
 * Only the last test builds the widget, gives it the data, sizes it to the layout's extent and
 * looks at single pixels.
 */
#include "servicio_guion.h"

#include "app/fuzzy_app.h"
#include "diagram/diagrama_bloques.h"
#include "diagram/geometria_diagrama.h"

#include <QFile>
#include <QtTest>

using namespace geometria_diagrama;

// Lets Zona be stored in a QVariant, which the test table needs for its column. It has to stand
// outside any namespace and before the first use of the type there.
Q_DECLARE_METATYPE(geometria_diagrama::Zona)

class DiagramaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void statusLinesFollowTheFlags_data();
    void statusLinesFollowTheFlags();
    void iconsAndTheirPlaces();
    void fixedTextsAndBoxes();
    void zones_data();
    void zones();
    void canvasPaintsThePanel();
};

// Outputs have no column of their own because the test derives their text from the flag.
void DiagramaTest::statusLinesFollowTheFlags_data() {
    QTest::addColumn<int>("bandera");
    QTest::addColumn<QString>("entradas");
    QTest::addColumn<QString>("reglas");
    QTest::newRow("undefined") << 0 << "INPUTS : ?"
                               << "RULES : ?";
    QTest::newRow("defined") << 1 << "INPUTS : 3"
                             << "RULES : 27";
    // Only the value 1 means defined.
    QTest::newRow("two is not one") << 2 << "INPUTS : ?"
                                    << "RULES : ?";
}

void DiagramaTest::statusLinesFollowTheFlags() {
    QFETCH(int, bandera);
    QFETCH(QString, entradas);
    QFETCH(QString, reglas);
    DatosDiagrama datos;
    // One flag drives the three definitions, while the counts are filled in every case. A question
    // mark can therefore come only from the flag, not from a count of zero.
    datos.definicionEntradas = datos.definicionSalidas = datos.definicionReglas = bandera;
    datos.numeroEntradas = 3;
    datos.numeroSalidas = 12;
    datos.numeroReglas = 27;
    const QVector<TextoColocado> t = textos(datos);
    QCOMPARE(t[5].texto, entradas);
    QCOMPARE(t[6].texto,
             bandera == 1 ? QStringLiteral("OUTPUTS : 12") : QStringLiteral("OUTPUTS : ?"));
    QCOMPARE(t[7].texto, reglas);
    QCOMPARE(t[5].caja, QRect(360, 20, 140, 20));
    QCOMPARE(t[6].caja, QRect(360, 50, 140, 20));
    QCOMPARE(t[7].caja, QRect(360, 80, 140, 20));

    // Icons 1, 3 and 6 are the ones at the inputs, rules and outputs, and they change with the
    // flag: 3 instead of 4 for inputs and outputs, 6 instead of 7 for the rules.
    const QVector<IconoColocado> i = iconos(datos);
    const bool definido = bandera == 1;
    QCOMPARE(int(i[1].icono), definido ? 3 : 4);
    QCOMPARE(int(i[3].icono), definido ? 6 : 7);
    QCOMPARE(int(i[6].icono), definido ? 3 : 4);
}

void DiagramaTest::iconsAndTheirPlaces() {
    QStringList colocados;
    // Each icon is flattened to "number@x,y" so that a failure shows number and place together.
    // Default data leaves everything undefined, hence 4 and 7 in the list and not 3 and 6.
    for (const IconoColocado& i : iconos(DatosDiagrama{}))
        colocados.append(
            QStringLiteral("%1@%2,%3").arg(int(i.icono)).arg(i.esquina.x()).arg(i.esquina.y()));
    QCOMPARE(colocados, (QStringList{"2@70,50", "4@110,50", "2@150,50", "7@190,10", "9@190,50",
                                     "2@230,50", "4@270,50", "2@310,50"}));
    for (int n : {2, 3, 4, 6, 7, 9})
        QVERIFY2(QFile::exists(recursoIcono(Icono(n))), qPrintable(QString::number(n)));
    QCOMPARE(rectanguloFondo(), QRect(80, 5, 240, 120));
    // The outline runs to 320 and 125, that is 80 + 240 and 5 + 120, one pixel past the last
    // column and row QRect counts as its own. The first point is repeated to close it.
    QCOMPARE(contornoFondo(), (QVector<QPoint>{{80, 5}, {80, 125}, {320, 125}, {320, 5}, {80, 5}}));
}

void DiagramaTest::fixedTextsAndBoxes() {
    DatosDiagrama datos;
    datos.descripcion = QStringLiteral("Boiler");
    const QVector<TextoColocado> t = textos(datos);
    QCOMPARE(t.size(), 9);
    QCOMPARE(t[0].texto, QStringLiteral("inputs"));
    QCOMPARE(t[0].caja, caja(90, 84, 160, 100));
    QCOMPARE(t[1].texto, QStringLiteral("inference"));
    QCOMPARE(t[2].texto, QStringLiteral("engine"));
    QCOMPARE(t[2].caja, QRect(165, 104, 80, 16));
    QCOMPARE(t[3].texto, QStringLiteral("optputs"));
    QCOMPARE(t[4].texto, QStringLiteral("rules"));
    QVERIFY(t[4].alineacion & Qt::AlignRight);
    QVERIFY(t[5].alineacion & Qt::AlignLeft);
    QCOMPARE(t[8].texto, QStringLiteral("Description : Boiler"));
    QCOMPARE(t[8].caja, QRect(30, 140, 370, 20));
    QVERIFY(t[8].alineacion & Qt::AlignHCenter);
    // The canvas test sizes the widget to this extent, so a text box reaching outside it would be
    // cut off.
    for (const TextoColocado& texto : t) QVERIFY(extension().contains(texto.caja));
}

// Borders belong to no zone. The inputs icon starts at (110, 50) and its zone ends before 142 and
// 82, so 111 to 141 is inside across and 51 to 81 down. The rules point is tried twice, since that
// zone answers only when the rules can be edited.
void DiagramaTest::zones_data() {
    QTest::addColumn<QPoint>("punto");
    QTest::addColumn<bool>("reglasPosibles");
    QTest::addColumn<Zona>("zona");
    QTest::newRow("inputs inside") << QPoint(111, 51) << false << Zona::Entradas;
    QTest::newRow("inputs far corner") << QPoint(141, 81) << false << Zona::Entradas;
    QTest::newRow("inputs left border") << QPoint(110, 60) << false << Zona::Ninguna;
    QTest::newRow("inputs right border") << QPoint(142, 60) << false << Zona::Ninguna;
    QTest::newRow("inputs top border") << QPoint(120, 50) << false << Zona::Ninguna;
    QTest::newRow("inputs bottom border") << QPoint(120, 82) << false << Zona::Ninguna;
    QTest::newRow("outputs") << QPoint(280, 70) << false << Zona::Salidas;
    QTest::newRow("outputs border") << QPoint(302, 70) << false << Zona::Ninguna;
    QTest::newRow("rules undefined") << QPoint(200, 20) << false << Zona::Ninguna;
    QTest::newRow("rules defined") << QPoint(200, 20) << true << Zona::Reglas;
    QTest::newRow("rules border") << QPoint(190, 20) << true << Zona::Ninguna;
    QTest::newRow("engine") << QPoint(200, 60) << false << Zona::Motor;
    QTest::newRow("between rules and engine") << QPoint(200, 45) << true << Zona::Ninguna;
    QTest::newRow("arrow") << QPoint(160, 66) << true << Zona::Ninguna;
    QTest::newRow("description") << QPoint(200, 150) << true << Zona::Ninguna;
}

void DiagramaTest::zones() {
    QFETCH(QPoint, punto);
    QFETCH(bool, reglasPosibles);
    QFETCH(Zona, zona);
    DatosDiagrama datos;
    datos.definicionEntradas = 1;
    // Inputs are defined in every row, so the outputs decide whether the rules zone is available.
    // The other zones are expected to answer without them.
    datos.definicionSalidas = reglasPosibles ? 1 : 0;
    QCOMPARE(zonaEn(punto, datos), zona);
}

void DiagramaTest::canvasPaintsThePanel() {
    DiagramaBloques lienzo;
    DatosDiagrama datos;
    datos.definicionEntradas = datos.definicionSalidas = datos.definicionReglas = 1;
    datos.numeroEntradas = 2;
    datos.numeroSalidas = 1;
    datos.numeroReglas = 9;
    datos.descripcion = QStringLiteral("Sample");
    lienzo.datos(datos);
    // At this size the test can use layout coordinates directly as pixels of the grabbed image.
    // grab() renders the widget without showing it.
    lienzo.resize(extension().size());
    const QImage imagen = lienzo.grab().toImage();
    guardarCaptura(lienzo, QStringLiteral("DiagramaBloques"));
    // The panel is light cyan where nothing is drawn over it, and the outline black.
    QCOMPARE(imagen.pixelColor(100, 30), QColor(0, 255, 255));
    QCOMPARE(imagen.pixelColor(80, 60), QColor(Qt::black));
    QVERIFY(imagen.pixelColor(20, 20) != QColor(0, 255, 255));
}

QTEST_MAIN(DiagramaTest)
#include "diagrama_test.moc"
