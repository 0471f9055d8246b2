/*
 * Tests the plotting code from its arithmetic up to finished files. Axis steps, ticks, frames and
 * pixel mapping are compared with values worked out by hand, while contours, interpolation and map
 * exports use the plane z = x + y, whose right answer is known at any point. Pictures are checked
 * by reading pixels back, at places computed with the same frame functions the painting code is
 * expected to use. The exporters return a message, and an empty string means success.
 */
#include "plots/datos_grafico.h"
#include "plots/ejes.h"
#include "plots/exportar.h"
#include "plots/grafico.h"
#include "plots/grafico_mapa.h"
#include "plots/grafico_xy.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <limits>
#include <vector>

namespace {

// A plane z = x + y on [0, 1] x [0, 2], n points each way.
datos_grafico::Superficie plano(int n) {
    datos_grafico::Superficie s;
    s.nombreX = "a";
    s.nombreY = "b";
    s.nombreZ = "c";
    s.minimoX = 0, s.maximoX = 1, s.minimoY = 0, s.maximoY = 2, s.minimoZ = 0, s.maximoZ = 3;
    s.x = datos_grafico::puntosEquiespaciados(0, 1, n);
    s.y = datos_grafico::puntosEquiespaciados(0, 2, n);
    // y is the outer loop, so z is stored row by row: the value at column i, row j is z[j * n +
    // i]. The largest is 1 + 2 = 3, which matches maximoZ.
    for (float y : s.y)
        for (float x : s.x) s.z.push_back(x + y);
    s.completa = true;
    return s;
}

bool svgBienFormado(const QString& ruta, QString* raiz) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader lector(&archivo);
    // Reads on to the end, so an error after the root element is found too. raiz must come in
    // empty, or the root's name isn't stored.
    while (!lector.atEnd()) {
        lector.readNext();
        if (lector.isStartElement() && raiz->isEmpty()) *raiz = lector.name().toString();
    }
    return !lector.hasError();
}

}  // namespace

class GraficosTest : public QObject {
    Q_OBJECT

private slots:
    void roundSteps_data();
    void roundSteps();
    void ticksFallOnTheStepAndReadWell();
    void evenPointsEndExactly();
    void plotAreaGrowsWithThePicture();
    void pixelsAndValuesAreInverse();
    void contoursOfAPlaneAreStraight();
    void interpolationIsExactAtGridPoints();
    void exportsDecodeAtTheRequestedSize();
    void csvWritesEveryFloatExactly();
    void badSizeOrPathIsReportedNotWritten();
    void valuesThatAreNotNumbersLeaveGaps();
};

void GraficosTest::roundSteps_data() {
    QTest::addColumn<double>("ancho");
    QTest::addColumn<int>("maximo");
    QTest::addColumn<double>("paso");
    // The expected steps are ancho / maximo taken up to the next 1, 2 or 5 times a power of ten: 1
    // / 4 = 0.25 gives 0.5, and 100 / 6 = 16.7 gives 20.
    QTest::newRow("unit range, 10 ticks") << 1.0 << 10 << 0.1;
    QTest::newRow("unit range, 4 ticks") << 1.0 << 4 << 0.5;
    QTest::newRow("two, 5 ticks") << 2.0 << 5 << 0.5;
    QTest::newRow("hundred, 6 ticks") << 100.0 << 6 << 20.0;
    QTest::newRow("tiny") << 0.003 << 3 << 0.001;
    // A width that can't be divided into steps, zero or infinite, gives a step of 0.
    QTest::newRow("zero width") << 0.0 << 5 << 0.0;
    QTest::newRow("infinite") << double(INFINITY) << 5 << 0.0;
}

void GraficosTest::roundSteps() {
    QFETCH(double, ancho);
    QFETCH(int, maximo);
    QFETCH(double, paso);
    QCOMPARE(ejes::pasoRedondo(ancho, maximo), paso);
}

void GraficosTest::ticksFallOnTheStepAndReadWell() {
    QStringList textos;
    for (const ejes::Marca& m : ejes::marcas(-1.0, 1.0, 4)) textos << m.texto;
    // One tick has as many decimals as the others, and zero is written without a minus sign.
    QCOMPARE(textos, QStringList({"-1.0", "-0.5", "0.0", "0.5", "1.0"}));
    textos.clear();
    // 0.23 / 5 = 0.046 goes up to a step of 0.05. The first multiple inside the range is 0.10, and
    // the end at 0.30 must not be lost to rounding.
    for (const ejes::Marca& m : ejes::marcas(0.07, 0.3, 5)) textos << m.texto;
    QCOMPARE(textos, QStringList({"0.10", "0.15", "0.20", "0.25", "0.30"}));
    textos.clear();
    for (const ejes::Marca& m : ejes::marcas(0, 2000, 2)) textos << m.texto;
    QCOMPARE(textos, QStringList({"0", "1000", "2000"}));
}

void GraficosTest::evenPointsEndExactly() {
    const std::vector<float> p = datos_grafico::puntosEquiespaciados(-1.0f, 0.7f, 7);
    QCOMPARE(int(p.size()), 7);
    QCOMPARE(p.front(), -1.0f);
    QCOMPARE(p.back(), 0.7f);
    // Seven points make six steps, so the fourth is -1 + 3 * 1.7 / 6 = -0.15, worked out in double
    // before it becomes a float.
    QCOMPARE(p[3], float(-1.0 + 3 * 1.7 / 6));
}

void GraficosTest::plotAreaGrowsWithThePicture() {
    const grafico::Marco pequeno = grafico::marcoMapa(QSizeF(480, 380));
    const grafico::Marco grande = grafico::marcoMapa(QSizeF(960, 760));
    // The margins are fixed: all 480 extra pixels of width and 380 of height go to the area, and
    // its top left corner stays put.
    QCOMPARE(grande.area.width() - pequeno.area.width(), 480.0);
    QCOMPARE(grande.area.height() - pequeno.area.height(), 380.0);
    QCOMPARE(grande.area.topLeft(), pequeno.area.topLeft());
    // The colour bar keeps its width beside the area.
    QCOMPARE(grande.barra.width(), pequeno.barra.width());
    QVERIFY(grande.barra.left() > grande.area.right());
    QVERIFY(grafico::marcoCurvas(QSizeF(640, 480)).barra.isEmpty());
    // Never an empty or negative area, however small the picture.
    QVERIFY(grafico::marcoCurvas(QSizeF(10, 10)).area.width() >= 1);
}

void GraficosTest::pixelsAndValuesAreInverse() {
    const QRectF area(62, 28, 400, 300);
    // Eight units over 400 pixels make 50 pixels a unit across. Vertically the direction flips:
    // the minimum sits at the bottom, 28 + 300 = 328, and the maximum at the top, 28.
    const grafico::Rango r{-2, 6};
    QCOMPARE(grafico::pixelX(area, r, -2), 62.0);
    QCOMPARE(grafico::pixelX(area, r, 6), 462.0);
    QCOMPARE(grafico::pixelY(area, r, -2), 328.0);
    QCOMPARE(grafico::pixelY(area, r, 6), 28.0);
    for (double v : {-2.0, 0.5, 5.75})
        QVERIFY(qAbs(grafico::valorY(area, r, grafico::pixelY(area, r, v)) - v) < 1e-12);
    QCOMPARE(grafico::pixelX(area, {1, 1}, 5), 62.0);  // a zero-width range stays drawable
}

void GraficosTest::contoursOfAPlaneAreStraight() {
    const datos_grafico::Superficie s = plano(11);
    const QVector<QLineF> nivel = grafico_mapa::isolineas(s, 1.5);
    QVERIFY(!nivel.isEmpty());
    for (const QLineF& l : nivel) {
        // Contour segments are in data units, not pixels, so both ends must satisfy x + y = 1.5.
        // The tolerance leaves room for float values.
        QVERIFY(qAbs(l.x1() + l.y1() - 1.5) < 1e-5);
        QVERIFY(qAbs(l.x2() + l.y2() - 1.5) < 1e-5);
    }
    // Level 5 is above the plane's maximum of 3, so nothing crosses it.
    QVERIFY(grafico_mapa::isolineas(s, 5.0).isEmpty());
    // The range 0 to 3 with at most 6 steps gives 0.5. The ends, 0 and 3, are left out.
    QCOMPARE(grafico_mapa::nivelesContorno(s, 6), QVector<double>({0.5, 1.0, 1.5, 2.0, 2.5}));
}

void GraficosTest::interpolationIsExactAtGridPoints() {
    const datos_grafico::Superficie s = plano(5);
    // With five points the spacing is 0.25 in x and 0.5 in y, so (0.25, 1.0) is column 1, row 2.
    // valor takes the column first.
    QCOMPARE(grafico_mapa::interpolar(s, 0.25, 1.0), double(s.valor(1, 2)));
    QVERIFY(qAbs(grafico_mapa::interpolar(s, 0.6, 1.3) - 1.9) < 1e-6);   // a plane is bilinear
    QCOMPARE(grafico_mapa::interpolar(s, 9, 9), double(s.valor(4, 4)));  // outside: the edge
}

void GraficosTest::exportsDecodeAtTheRequestedSize() {
    QTemporaryDir dir;
    const datos_grafico::Superficie s = plano(9);
    // One painting function serves both formats; it receives the painter and the size to fill.
    const auto pintura = [&](QPainter& p, const QSizeF& t) {
        grafico_mapa::pintarMapa(p, t, s, paleta::Tema::Claro);
    };
    const QString png = dir.filePath("m.png"), svg = dir.filePath("m.svg");
    QCOMPARE(exportar::guardarPng(png, QSize(500, 320), pintura), QString());
    const QImage imagen(png);
    QCOMPARE(imagen.size(), QSize(500, 320));
    // The top right corner of the area holds the maximum: yellow, not the background.
    const QRectF area = grafico::marcoMapa(QSizeF(500, 320)).area;
    // The frame is computed for the exported size, and the sample is taken 3 pixels in from the
    // corner to keep clear of the area's edge.
    const QColor esquina = imagen.pixelColor((area.topRight() + QPointF(-3, 3)).toPoint());
    QVERIFY(esquina.red() > 200 && esquina.green() > 200 && esquina.blue() < 100);

    QCOMPARE(exportar::guardarSvg(svg, QSize(500, 320), pintura, "m"), QString());
    QString raiz;
    QVERIFY(svgBienFormado(svg, &raiz));
    QCOMPARE(raiz, QStringLiteral("svg"));

    GraficoXY g;
    g.series.append({"uno", {0, 1}, {0, 1}});
    // Saves over the first PNG, so the size read back also shows that the old file was replaced.
    QCOMPARE(exportar::guardarPng(png, QSize(200, 100),
                                  [&](QPainter& p, const QSizeF& t) {
                                      pintarGraficoXY(p, t, g, paleta::Tema::Oscuro);
                                  }),
             QString());
    QCOMPARE(QImage(png).size(), QSize(200, 100));
}

void GraficosTest::csvWritesEveryFloatExactly() {
    datos_grafico::Superficie s = plano(2);
    s.nombreZ = "out, with comma";
    // Index 3 is the last point, x = 1, y = 2, whose value would otherwise be 3.
    s.z[3] = 0.1f;
    const QStringList lineas = grafico_mapa::csvSuperficie(s).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lineas.size(), 5);
    QCOMPARE(lineas[0], QStringLiteral("a,b,\"out, with comma\""));
    QCOMPARE(lineas[1], QStringLiteral("0,0,0"));
    // Nine significant digits are enough for any float to be read back as the same value.
    QCOMPARE(lineas[4], QStringLiteral("1,2,0.100000001"));
    QCOMPARE(lineas[4].section(',', 2).toFloat(), 0.1f);

    GraficoXY g;
    g.nombreX = "x";
    g.series.append({"p", {0, 0.5f}, {1, 2}});
    g.series.append({"q", {0, 0.5f}, {3, 4}});
    // Curves that share their x values share one x column.
    QCOMPARE(csvGraficoXY(g), QStringLiteral("x,p,q\n0,1,3\n0.5,2,4\n"));
    // With different x values the table changes form and its first column is the curve. The header
    // ends in a comma because nombreY was left empty.
    g.series[1].x = {0.25f, 0.75f};
    QVERIFY(csvGraficoXY(g).startsWith(QStringLiteral("curve,x,\n")));
}

// An output that gives NaN where no rule fires: no line across the gap, and
// the map shows the background there, not a colour of its scale.
void GraficosTest::valuesThatAreNotNumbersLeaveGaps() {
    const QSize tamano(400, 300);
    const QColor fondo = paleta::coloresDe(paleta::Tema::Claro).fondo;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto pintar = [&](std::vector<float> y) {
        GraficoXY g;
        g.x = {0, 10};
        g.y = {0, 10};
        g.series.append({"z", {0, 2, 4, 6, 8, 10}, std::move(y)});
        // A new QImage isn't cleared, so the comparisons below need the painting to cover the
        // background too.
        QImage imagen(tamano, QImage::Format_RGB32);
        QPainter p(&imagen);
        pintarGraficoXY(p, QSizeF(tamano), g, paleta::Tema::Claro);
        return imagen;
    };
    const QImage lleno = pintar({5, 5, 5, 5, 5, 5});
    // The missing values are at x = 4 and 6, so the gap runs from 2 to 8. Columns 1 and 9 fall on
    // drawn segments, and 5.5 falls in the gap.
    const QImage hueco = pintar({5, 5, nan, nan, 5, 5});
    const QImage vacio = pintar({nan, nan, nan, nan, nan, nan});
    const QRectF area = grafico::marcoCurvas(QSizeF(tamano)).area;
    const auto columna = [&](const QImage& imagen, double x) {
        const int c = int(grafico::pixelX(area, {0, 10}, x));
        QVector<QRgb> pixeles;
        // Starts and stops inside the area, so its top and bottom edges aren't compared.
        for (int f = int(area.top()) + 1; f < int(area.bottom()); ++f)
            pixeles.append(imagen.pixel(c, f));
        return pixeles;
    };
    // Where the values are numbers the curve is drawn; across the values
    // that are not, nothing is: the column is the empty plot's.
    QVERIFY(columna(hueco, 1) != columna(vacio, 1));
    QVERIFY(columna(hueco, 9) != columna(vacio, 9));
    QVERIFY(columna(lleno, 5.5) != columna(vacio, 5.5));
    QCOMPARE(columna(hueco, 5.5), columna(vacio, 5.5));

    // Index 12 is row 2, column 2 (2 * 5 + 2), at x = 0.5, y = 1, the centre of the area.
    datos_grafico::Superficie s = plano(5);
    // The middle point: the four cells around it have no value; the others do.
    s.z[12] = nan;
    QImage mapa(tamano, QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the picture's pixels are read.
        QPainter p(&mapa);
        grafico_mapa::pintarMapa(p, QSizeF(tamano), s, paleta::Tema::Claro);
    }
    const QRectF areaMapa = grafico::marcoMapa(QSizeF(tamano)).area;
    QCOMPARE(mapa.pixelColor(areaMapa.center().toPoint()), fondo);
    QVERIFY(mapa.pixelColor((areaMapa.topRight() + QPointF(-3, 3)).toPoint()) != fondo);
}

void GraficosTest::badSizeOrPathIsReportedNotWritten() {
    QTemporaryDir dir;
    const auto nada = [](QPainter&, const QSizeF&) {};
    QVERIFY(
        exportar::guardarPng(dir.filePath("a.png"), QSize(0, 10), nada).contains("cannot be made"));
    QVERIFY(!QFile::exists(dir.filePath("a.png")));
    // A missing folder is reported and not created.
    QVERIFY(
        exportar::guardarCsv(dir.filePath("no/such/dir/a.csv"), "x").startsWith("Cannot write"));
    // The extension is matched whatever its case, and one that isn't known gives Desconocido, not
    // a default format.
    QCOMPARE(exportar::formatoDeRuta("A.SVG"), exportar::Formato::Svg);
    QCOMPARE(exportar::formatoDeRuta("a.pdf"), exportar::Formato::Desconocido);
}

QTEST_MAIN(GraficosTest)
#include "graficos_test.moc"
