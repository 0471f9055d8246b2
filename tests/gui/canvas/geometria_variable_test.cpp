/*
 * Checks the arithmetic between a variable's values and the pixels of its plot, and the fixed
 * drawings of the membership shapes, without opening a window. The plot tests turn a range into a
 * scale and hand it to the functions for columns, rows, curves and handles; the handles in turn
 * feed hit testing, drag limits and the value on release. The expected pixels rest on a plot from
 * column 40 to 390 and from row 240 up to 170, so they change with that layout. Tests with a _data
 * partner run once for each of its rows, and none leaves state for another.
 */
#include "canvas/geometria_forma.h"
#include "canvas/geometria_variable.h"

#include "membership/conjunto_difuso.h"

#include <QtTest>

using namespace geometria_variable;

class GeometriaVariableTest : public QObject {
    Q_OBJECT

private slots:
    void columnsAndRowsTruncate_data();
    void columnsAndRowsTruncate();
    void pixelColumnBackToAbscissa();
    void curveOfATriangle();
    void curveOfASetFarOutsideTheRangeIsBounded();
    void handlesOfTheSelectedSet();
    void hitTestWithinTwoPixels_data();
    void hitTestWithinTwoPixels();
    void dragIsHeldBetweenNeighbours();
    void releaseGivesTheAbscissa();
    void zeroWidthRangeDoesNotDivide();
    void shapePictureArcs_data();
    void shapePictureArcs();
    void shapePictureMarksAndLabels();
};

// The plot is 350 columns wide, so a range of 0 to 10 has 35 columns to the unit: 2 gives 40 + 70
// = 110.
void GeometriaVariableTest::columnsAndRowsTruncate_data() {
    QTest::addColumn<float>("m");
    QTest::addColumn<float>("M");
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("columna");
    QTest::newRow("left end") << 0.0f << 10.0f << 0.0f << 40;
    QTest::newRow("set start 2") << 0.0f << 10.0f << 2.0f << 110;
    QTest::newRow("set end 6") << 0.0f << 10.0f << 6.0f << 250;
    QTest::newRow("right end") << 0.0f << 10.0f << 10.0f << 390;
    // 0.33 * 35 = 11.55 -> 11: the fraction is discarded.
    QTest::newRow("fraction dropped") << 0.0f << 10.0f << 0.33f << 51;
    // -0.1 * 35 = -3.5 -> -3: toward zero, not down.
    QTest::newRow("toward zero left of range") << 0.0f << 10.0f << -0.1f << 37;
    // The offset is measured from the lower end: (0 + 1) * 350 / 2 = 175, added to 40.
    QTest::newRow("negative range") << -1.0f << 1.0f << 0.0f << 215;
}

void GeometriaVariableTest::columnsAndRowsTruncate() {
    QFETCH(float, m);
    QFETCH(float, M);
    QFETCH(float, x);
    QFETCH(int, columna);
    // Qualified because the fetched value above bears the same name and hides the function.
    QCOMPARE(geometria_variable::columna(escalaVariable(m, M), x), columna);
    const Escala e = escalaVariable(m, M);
    // Rows count downwards, so degree 0 is the larger number. The full height is 70 rows, and half
    // of it gives 240 - 35 = 205.
    QCOMPARE(fila(e, 0.0f), 240);
    QCOMPARE(fila(e, 1.0f), 170);
    QCOMPARE(fila(e, 0.5f), 205);
    // 0.3 * -70 = -21 exactly; 0.31 * -70 = -21.7 -> -21.
    QCOMPARE(fila(e, 0.31f), 219);
}

void GeometriaVariableTest::pixelColumnBackToAbscissa() {
    const Escala e = escalaVariable(0.0f, 10.0f);
    // The way back works in fractions: (215 - 40) / 350 * 10 = 5, and one column is worth 10 /
    // 350.
    QCOMPARE(abscisa(e, 215), 5.0);
    QCOMPARE(abscisa(e, 40), 0.0);
    QVERIFY(qFuzzyCompare(abscisa(e, 41), 10.0 / 350.0));
    // The fuzzifier's plot has a place and width of its own. Column 470 is 4 and column 510 is 8,
    // which makes 10 columns to the unit.
    const Escala d = escalaDifusor(0.0f, 8.0f);
    QCOMPARE(abscisa(d, 470), 4.0);
    QCOMPARE(geometria_variable::columna(d, 8.0f), 510);
}

void GeometriaVariableTest::curveOfATriangle() {
    const brumiax::ConjuntoTriangulo t("T", 2, 4, 6);
    const QVector<QPoint> puntos = curva(
        escalaVariable(0, 10), [&t](float x) { return t.pertenencia(x); }, 2, 6);
    // n = 250 - 110 + 2 = 142 steps, so 143 points from column 110 to 250 on row 240.
    QCOMPARE(puntos.size(), 143);
    QCOMPARE(puntos.first(), QPoint(110, 240));
    QCOMPARE(puntos.last(), QPoint(250, 240));
    // The highest point has the smallest row, hence the minimum.
    int arriba = 240;
    for (const QPoint& p : puntos) arriba = std::min(arriba, p.y());
    // One row of tolerance: a sample that falls just short of the peak is cut to row 171 instead
    // of 170.
    QVERIFY(arriba <= 171);
}

void GeometriaVariableTest::curveOfASetFarOutsideTheRangeIsBounded() {
    // Scaled to columns, these ends lie far beyond what an int can hold. The number of steps has
    // to be capped before it is used, here at 100000, which makes one point more.
    const brumiax::ConjuntoTriangulo t("T", -1e30f, 0, 1e30f);
    const QVector<QPoint> puntos = curva(
        escalaVariable(0, 1), [&t](float x) { return t.pertenencia(x); }, -1e30f, 1e30f);
    QVERIFY(puntos.size() <= 100001);
    // The cap must still leave a curve, not an empty or degenerate list.
    QVERIFY(puntos.size() > 2);
}

void GeometriaVariableTest::handlesOfTheSelectedSet() {
    const brumiax::ConjuntoTriangulo t("T", 2, 4, 6);
    const Asas a = asas(t, escalaVariable(0, 10));
    QCOMPARE(a.numero, 3);
    // Entries 0 and 4 stand at the two ends of the range and fence in the handles, which are
    // entries 1 to 3.
    QCOMPARE(a.puntos[0], QPoint(40, 170));
    QCOMPARE(a.puntos[1], QPoint(110, 240));
    QCOMPARE(a.puntos[2], QPoint(180, 170));
    QCOMPARE(a.puntos[3], QPoint(250, 240));
    QCOMPARE(a.puntos[4], QPoint(390, 240));
    // This array counts from 0, without the fence: entry 1 holds the abscissa of the handle at
    // puntos[2].
    QCOMPARE(a.arrastre[1], 4.0f);
}

// The answer is the handle's number, counted from 1, and 0 stands for none. Two pixels are allowed
// in each direction separately, so the diagonal (178, 168) still hits the handle at (180, 170).
void GeometriaVariableTest::hitTestWithinTwoPixels_data() {
    QTest::addColumn<QPoint>("clic");
    QTest::addColumn<int>("asa");
    QTest::newRow("centre") << QPoint(180, 170) << 2;
    QTest::newRow("two right") << QPoint(182, 170) << 2;
    QTest::newRow("three right") << QPoint(183, 170) << 0;
    QTest::newRow("two up, two left") << QPoint(178, 168) << 2;
    QTest::newRow("three down") << QPoint(180, 173) << 0;
    QTest::newRow("first handle") << QPoint(111, 239) << 1;
    QTest::newRow("nowhere") << QPoint(300, 200) << 0;
}

void GeometriaVariableTest::hitTestWithinTwoPixels() {
    QFETCH(QPoint, clic);
    QFETCH(int, asa);
    const brumiax::ConjuntoTriangulo t("T", 2, 4, 6);
    QCOMPARE(asaEn(asas(t, escalaVariable(0, 10)), clic), asa);
}

void GeometriaVariableTest::dragIsHeldBetweenNeighbours() {
    // Coinciding key points: the higher handle wins.
    const brumiax::ConjuntoTriangulo junto("T", 4, 4, 6);
    const Asas a = asas(junto, escalaVariable(0, 10));
    QCOMPARE(a.puntos[1], QPoint(180, 170));
    QCOMPARE(a.puntos[2], QPoint(180, 170));
    QCOMPARE(asaEn(a, QPoint(181, 171)), 2);

    const brumiax::ConjuntoTriangulo t("T", 2, 4, 6);
    const Asas b = asas(t, escalaVariable(0, 10));
    // Handle 2 may move between its neighbours' columns, 110 and 250. A column outside is brought
    // to the nearer limit and one inside is kept, so the key points cannot change order.
    QCOMPARE(limitarArrastre(b, 2, 50), 110);
    QCOMPARE(limitarArrastre(b, 2, 300), 250);
    QCOMPARE(limitarArrastre(b, 2, 200), 200);
    // The outer handles have the ends of the range as their other limit, columns 40 and 390.
    QCOMPARE(limitarArrastre(b, 1, 0), 40);
    QCOMPARE(limitarArrastre(b, 3, 500), 390);
}

void GeometriaVariableTest::releaseGivesTheAbscissa() {
    const brumiax::ConjuntoTriangulo t("T", 2, 4, 6);
    const Escala e = escalaVariable(0, 10);
    const Asas a = asas(t, e);
    // Halfway across the plot gives 5. Column 110, where the first handle stands, gives back its
    // exact value of 2.
    QCOMPARE(abscisaSoltada(a, e, 215), 5.0);
    QCOMPARE(abscisaSoltada(a, e, 110), 2.0);
}

void GeometriaVariableTest::zeroWidthRangeDoesNotDivide() {
    const Escala e = escalaVariable(3, 3);
    // With no width to divide by, each value lands on the left edge, however far it is from the
    // range.
    QCOMPARE(geometria_variable::columna(e, 3), 40);
    QCOMPARE(geometria_variable::columna(e, 100), 40);
    const brumiax::ConjuntoTriangulo t("T", 3, 3, 3);
    const QVector<QPoint> puntos = curva(
        e, [&t](float x) { return t.pertenencia(x); }, 3, 3);
    // Both ends fall on column 40, so the count is 40 - 40 + 2 = 2 steps and therefore 3 points.
    QCOMPARE(puntos.size(), 3);
    QCOMPARE(puntos.first().x(), 40);
}

// Each row picks one arc by its place in the shape's list, so reordering the arcs of a drawing
// breaks these rows even if the picture stays the same.
void GeometriaVariableTest::shapePictureArcs_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("arco");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("recorrido");
    // Degrees, counterclockwise from three o'clock.
    QTest::newRow("Z upper right quarter") << 4 << 0 << 0 << 90;
    QTest::newRow("Z lower left quarter") << 4 << 1 << 180 << 90;
    QTest::newRow("bell rising foot") << 5 << 0 << 270 << 90;
    QTest::newRow("bell rising shoulder") << 5 << 1 << 90 << 90;
    QTest::newRow("bell falling shoulder") << 5 << 2 << 0 << 90;
    QTest::newRow("bell falling foot") << 5 << 3 << 180 << 90;
    QTest::newRow("S second half") << 7 << 1 << 90 << 90;
    QTest::newRow("Pi-Bell right foot") << 6 << 3 << 180 << 90;
}

void GeometriaVariableTest::shapePictureArcs() {
    QFETCH(int, tipo);
    QFETCH(int, arco);
    QFETCH(int, inicio);
    QFETCH(int, recorrido);
    const geometria_forma::Dibujo d = geometria_forma::dibujo(tipo);
    QVERIFY(arco < d.arcos.size());
    const geometria_forma::Angulos a = geometria_forma::angulos(d.arcos.at(arco));
    // Qt measures arcs in sixteenths of a degree: a quarter turn of 90 is 1440.
    QCOMPARE(a.inicio, inicio * 16);
    QCOMPARE(a.recorrido, recorrido * 16);
}

void GeometriaVariableTest::shapePictureMarksAndLabels() {
    QCOMPARE(geometria_forma::dibujo(2).punteadas, (QVector<int>{235, 275}));
    QCOMPARE(geometria_forma::dibujo(6).punteadas, (QVector<int>{245, 265}));
    // The spaces belong to the label and are compared with the letters.
    QCOMPARE(geometria_forma::dibujo(0).etiqueta, QStringLiteral("     a       b "));
    QCOMPARE(geometria_forma::dibujo(6).etiquetaDerecha, 325);
    QCOMPARE(geometria_forma::dibujo(1).etiquetaDerecha, 310);
    QCOMPARE(geometria_forma::dibujo(8).lineas.first().size(), 6);
    // The shapes defined by parameters have pictures of their own up to 20,
    // the linear conclusion; past the last identifier there is none.
    QVERIFY(!geometria_forma::dibujo(9).lineas.isEmpty());
    QVERIFY(!geometria_forma::dibujo(20).lineas.isEmpty());
    QVERIFY(geometria_forma::dibujo(21).lineas.isEmpty());
    // Every curve stays inside the picture's span and levels.
    for (int tipo = 0; tipo < 9; ++tipo) {
        const geometria_forma::Dibujo d = geometria_forma::dibujo(tipo);
        QVERIFY(!d.etiqueta.isEmpty());
        for (const QVector<QPoint>& linea : d.lineas)
            for (const QPoint& p : linea) {
                // The points of the straight lines keep to columns 185 to 325 and lie on one of
                // two rows, 83 or 153, nothing in between. The curved parts are held as arcs and
                // are not covered here.
                QVERIFY(p.x() >= 185 && p.x() <= 325);
                QVERIFY(p.y() == 83 || p.y() == 153);
            }
    }
}

QTEST_MAIN(GeometriaVariableTest)
#include "geometria_variable_test.moc"
