// The analysis panels' labels name the lines beside them when enlarged, and
// the panels read and save the curves they show, computed exactly.

#include "servicio_guion.h"
#include "sistema_analisis.h"

#include "analysis/dialog_paso_a_paso.h"
#include "app/fuzzy_app.h"
#include "canvas/dibujo_forma.h"
#include "canvas/geometria_analisis.h"
#include "canvas/geometria_variable.h"
#include "canvas/lienzo_panel.h"
#include "canvas/tema_vistas.h"
#include "editors/sets/dialog_definir_conjuntos.h"
#include "defuzzification/concresor.h"
#include "membership/conjunto_difuso.h"

#include <QAction>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

namespace ga = geometria_analisis;
namespace gv = geometria_variable;

namespace {

// Empty parts are dropped, so a newline that ends the file adds no line and the size is the header
// plus the data rows. A file that can't be opened gives an empty list, on which value(0) returns
// an empty string while [0] would be out of range.
QStringList lineasCsv(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(archivo.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The canvas of a panel laid out with `exterior`, `ancho` times its default
// width and `alto` times its height, filled as the panels fill theirs.
ga::EscalaPanel escalaPor(const ga::Rectangulo& exterior, double ancho, double alto) {
    // The two factors are independent, so 3.0 by 1.2 stretches the width more than the height and
    // puts the two scales, s and sy, to the test separately. int() cuts each product down to whole
    // pixels.
    const QSize defecto = ga::tamanoPorDefecto(exterior, LienzoPanel::kMargen);
    return ga::escalaPanelLlena(exterior, LienzoPanel::kMargen,
                                QSize(int(defecto.width() * ancho), int(defecto.height() * alto)));
}

}  // namespace

// Qt Test runs these slots in the order they are declared, initTestCase once before the others,
// and a slot ending in _data supplies the rows of the slot it is named after. Each test builds its
// own panel or dialog. The view theme is shared by the whole process, so a test that changes it
// has to put it back.
class RotulosLecturasTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void panelLabelsNameTheirLines_data();
    void panelLabelsNameTheirLines();
    void variableLabelsNameTheirLinesWhenEnlarged();
    void enlargedVariableCurvesAreNotRoundedToTheLayout();
    void stepPanelsReadTheExactDegrees();
    void stepPanelsSaveTheirCurvesAsCsv();
    void enlargedStepPanelsDrawFromTheFunctions();
    void enlargedCurvesAreComputedOncePerSize();
    void shapePictureSavesItsPicture();
};

void RotulosLecturasTest::initTestCase() {
    inicializarRecursosBrumiax();
    aislarAjustes();
}

// Gives eight rows, four panels by two labels. The panel number is an index into the paneles array
// of the test, so nombres and that array must keep the same order; otherwise a failure would be
// reported under the wrong panel's name.
void RotulosLecturasTest::panelLabelsNameTheirLines_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("uno");
    const char* nombres[] = {"transfer", "fuzzifier", "rule", "aggregation"};
    for (int p = 0; p < 4; ++p) {
        QTest::addRow("%s, top label", nombres[p]) << p << true;
        QTest::addRow("%s, bottom label", nombres[p]) << p << false;
    }
}

void RotulosLecturasTest::panelLabelsNameTheirLines() {
    QFETCH(int, panel);
    QFETCH(bool, uno);
    // The transfer panel is put together here because its labels come from constants of their own,
    // while the other three derive theirs from p.area. Its last value is 0 because the range label
    // of panel 0 doesn't use p.anchoRango.
    const ga::PanelPaso transferencia{ga::kPanelTransferencia, ga::kAreaTransferencia, 0};
    const ga::PanelPaso paneles[] = {transferencia, ga::kPanelDifusor, ga::kPanelRegla,
                                     ga::kPanelUnion};
    const ga::PanelPaso& p = paneles[panel];
    const ga::Rectangulo rotulo = panel == 0
                                      ? (uno ? ga::kRotuloMaximoSalida : ga::kRotuloMinimoSalida)
                                      : (uno ? ga::rotuloUno(p.area) : ga::rotuloCero(p.area));
    // The layout row the label names: the top of the area for degree 1, the bottom for degree 0.
    // Everything below measures the label against this row once it is mapped to the canvas.
    const int linea = uno ? p.area.arriba : p.area.abajo;

    // At the default size the layout's rectangle, exactly.
    const ga::EscalaPanel defecto = escalaPor(p.exterior, 1.0, 1.0);
    QCOMPARE(defecto.s, 1.0);
    QCOMPARE(defecto.sy, 1.0);
    QCOMPARE(ga::rotuloEnLienzo(defecto, rotulo, linea), ga::rectanguloEnLienzo(defecto, rotulo));

    // Every factor is above 1 in both directions, so ampliado must hold for each pair. The last
    // two are uneven, one wide and one tall, to catch a label placed with the horizontal scale
    // where the vertical one is due.
    const QVector<QPair<double, double>> factores = {
        {1.5, 1.5}, {2.0, 2.0}, {3.5, 3.5}, {3.0, 1.2}, {1.1, 2.5}};
    for (const auto& [ancho, alto] : factores) {
        const ga::EscalaPanel e = escalaPor(p.exterior, ancho, alto);
        QVERIFY(ga::ampliado(e));
        const QRectF r = ga::rotuloEnLienzo(e, rotulo, linea);
        const double y = ga::aLienzo(e, QPointF(0, linea)).y();
        const QRectF marco = ga::rectanguloEnLienzo(e, p.exterior);
        // A line of text across the line it names, inside the frame: centred
        // on it unless the frame is closer than half a line.
        QCOMPARE(r.height(), ga::altoLinea(ga::escalaTexto(e)));
        QVERIFY2(r.top() <= y && y <= r.bottom(),
                 qPrintable(QStringLiteral("%1 x %2").arg(ancho).arg(alto)));
        QVERIFY(r.top() >= marco.top() && r.bottom() <= marco.bottom());
        // A label that isn't centred must have been pushed back by the frame, and then it stops
        // exactly 2 pixels inside the top or bottom edge. Any other position fails, even if the
        // text still crosses its line.
        const bool centrado = std::abs(r.center().y() - y) < 1e-9;
        QVERIFY(centrado || r.top() == marco.top() + 2 || r.bottom() == marco.bottom() - 2);
        // Horizontally it keeps its scaled place right of the area.
        QCOMPARE(r.left(), ga::rectanguloEnLienzo(e, rotulo).left());
    }
    // The transfer function's margin above its area leaves room to centre.
    if (panel == 0) {
        // The loop above would also accept a label pushed back by the frame. Here that way out is
        // closed: at twice the size both transfer labels must be centred on their rows.
        const ga::EscalaPanel e = escalaPor(p.exterior, 2.0, 2.0);
        QCOMPARE(ga::rotuloEnLienzo(e, rotulo, linea).center().y(),
                 ga::aLienzo(e, QPointF(0, linea)).y());
    }
    // A label that names no line only scales.
    const ga::EscalaPanel e = escalaPor(p.exterior, 2.0, 1.5);
    QCOMPARE(ga::rotuloEnLienzo(e, rotulo, std::nullopt), ga::rectanguloEnLienzo(e, rotulo));

    // The range's ends start and stop on the axis' ends, where the layout's
    // wider label box would run under the "0.0" beside the corner.
    const ga::Rectangulo rango =
        panel == 0 ? ga::kRotuloRangoEntrada : ga::rotuloRango(p.area, p.anchoRango);
    // From here on uno no longer means the top label but the end of the range: true takes the
    // right end with right alignment, false the left end with left alignment.
    const int lado = uno ? p.area.derecha : p.area.izquierda;
    const int alineacion = uno ? Qt::AlignRight : Qt::AlignLeft;
    QCOMPARE(ga::rotuloEnLienzo(defecto, rango, std::nullopt, lado, alineacion),
             ga::rectanguloEnLienzo(defecto, rango));
    const QRectF enlienzo = ga::rotuloEnLienzo(e, rango, std::nullopt, lado, alineacion);
    const double x = ga::aLienzo(e, QPointF(lado, 0)).x();
    QCOMPARE(uno ? enlienzo.right() : enlienzo.left(), x);
    QCOMPARE(enlienzo.top(), ga::rectanguloEnLienzo(e, rango).top());
    // Only horizontal positions are compared: the text at the right end must finish before the
    // column where the degree label starts. The left end has no such neighbour to check.
    if (uno) QVERIFY(enlienzo.right() < ga::rotuloEnLienzo(e, rotulo, linea).left());
}

void RotulosLecturasTest::variableLabelsNameTheirLinesWhenEnlarged() {
    const QVector<gv::Rotulo> defecto = gv::rotulosVariable(false);
    // QRect built from two corners includes both of them, so caja(20, 170, 40, 185) is 21 by 16
    // and its right edge as a QRectF is 41, not 40.
    const auto caja = [](int a, int b, int c, int d) {
        return QRectF(QRect(QPoint(a, b), QPoint(c, d)));
    };
    QCOMPARE(defecto[gv::kRotuloUno].caja, caja(20, 170, 40, 185));
    QCOMPARE(defecto[gv::kRotuloCero].caja, caja(20, 225, 40, 240));
    QCOMPARE(defecto[gv::kRotuloMinimo].caja, caja(40, 241, 390, 256));
    QCOMPARE(defecto[gv::kRotuloTercio].caja, caja(156, 241, 390, 256));
    QCOMPARE(defecto[gv::kRotuloDosTercios].caja, caja(272, 241, 390, 256));
    QCOMPARE(defecto[gv::kRotuloMaximo].alineacion, int(Qt::AlignRight));

    const QVector<gv::Rotulo> ampliado = gv::rotulosVariable(true);
    // In the layout the two boxes lie between the lines they name, one starting at row 170 and the
    // other ending at row 240. Enlarged, each is centred on its line instead.
    QCOMPARE(ampliado[gv::kRotuloUno].caja.center().y(), double(gv::kArribaVariable));
    QCOMPARE(ampliado[gv::kRotuloCero].caja.center().y(), double(gv::kAbajoVariable));
    // Right of the labels runs the axis: they end before it.
    QVERIFY(ampliado[gv::kRotuloUno].caja.right() < gv::kIzquierdaVariable);
    // The layout's boxes start at whole thirds: 350 / 3 is 116 in integers, which gives columns
    // 156 and 272. Enlarged, the labels are centred on the real third, 156.67 for the first,
    // because the lost fraction grows with the scale.
    QCOMPARE(ampliado[gv::kRotuloTercio].caja.center().x(), gv::columnaTercio(1));
    QCOMPARE(ampliado[gv::kRotuloDosTercios].caja.center().x(), gv::columnaTercio(2));
    QCOMPARE(gv::columnaTercio(1), 40 + 350 / 3.0);
    // The ends already start and stop on the axis' ends.
    QCOMPARE(ampliado[gv::kRotuloMinimo].caja, defecto[gv::kRotuloMinimo].caja);
    QCOMPARE(ampliado[gv::kRotuloMaximo].caja, defecto[gv::kRotuloMaximo].caja);
}

void RotulosLecturasTest::enlargedVariableCurvesAreNotRoundedToTheLayout() {
    // The triangle (2, 4, 6) on [0, 10]: columns 110 to 250, rows 240 to 170.
    const brumiax::ConjuntoTriangulo triangulo("Middle", 2.0f, 4.0f, 6.0f);
    const auto f = [&triangulo](float x) { return triangulo.pertenencia(x); };
    // The range [0, 10] spans columns 40 to 390, 35 per unit, so 2 falls on 40 + 70 = 110 and 6 on
    // 40 + 210 = 250. Degrees take 70 rows upwards from row 240.
    const gv::Escala e = gv::escalaVariable(0.0f, 10.0f);
    // The last argument asks for three samples per layout column. The support covers 140 columns,
    // hence the minimum of 420 points below.
    const QVector<QPointF> fina = gv::curvaFina(e, f, 2.0f, 6.0f, 3.0);
    QCOMPARE(fina.first(), QPointF(110, 240));
    QCOMPARE(fina.last(), QPointF(250, 240));
    QVERIFY(fina.size() >= 3 * 140);
    bool entrePixeles = false;
    for (const QPointF& p : fina) {
        // Undoes the column mapping to get the abscissa back, then compares the row with the
        // function itself. Each side of the triangle rises 70 rows in 70 columns, so a point
        // rounded to a whole column or row could be up to half a pixel off, ten times the 0.05
        // allowed.
        const double x = (p.x() - 40) / 35.0;
        const double esperada = 240 - 70.0 * double(f(float(x)));
        QVERIFY(std::abs(p.y() - esperada) < 0.05);
        entrePixeles = entrePixeles || p.x() != std::floor(p.x());
    }
    // Without this check a curve sampled only at whole columns could pass the comparison above,
    // since its points would also lie on the function.
    QVERIFY(entrePixeles);
}

void RotulosLecturasTest::stepPanelsReadTheExactDegrees() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    // Shown on screen, unlike in the CSV and drawing tests, because the mouse moves at the end
    // need an exposed window.
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    dialogo.todosLosPasos();

    // A position between pixels reads the abscissa there, not the pixel's.
    const ga::Rectangulo& area = ga::kPanelDifusor.area;
    // The column is deliberately fractional. The row is halfway up and has no part in the expected
    // text, which depends on the abscissa alone.
    const QPointF punto(area.izquierda + 61.37, (area.arriba + area.abajo) / 2.0);
    const brumiax::Variable& entrada = sistema.entradas.variable(0);
    const float x = float(ga::valorEnPixel(punto.x(), entrada.rangoMinimo(), entrada.rangoMaximo(),
                                           area.izquierda, area.derecha));
    // The reading has one line for the abscissa, one per set in the variable's order and a last
    // one for the fuzzifier, each number with up to seven significant digits. The whole list is
    // compared, so a missing or extra line fails too.
    QStringList esperadas = {QStringLiteral("Variable1 = %1").arg(QString::number(x, 'g', 7))};
    for (int c = 0; c < entrada.numeroConjuntos(); ++c)
        esperadas << QStringLiteral("%1: %2").arg(
            QString::fromStdString(entrada.conjunto(c)->nombre()),
            QString::number(entrada.conjunto(c)->pertenencia(x), 'g', 7));
    esperadas << QStringLiteral("Fuzzyfier: %1")
                     .arg(QString::number(entrada.pertenenciaDifusor(x), 'g', 7));
    QCOMPARE(dialogo.panelDifusor()->lecturaEn(punto).split('\n'), esperadas);
    // Some set is neither 0 nor 1 there, so a pixel-rounded abscissa would show.
    QVERIFY(esperadas.mid(1, entrada.numeroConjuntos()).join(' ').contains(QLatin1Char('.')));
    QVERIFY(dialogo.panelDifusor()->lecturaEn(QPointF(area.izquierda - 3, punto.y())).isEmpty());

    // The mouse shows the same text, and loses it off the area.
    LienzoPanel* union_ = dialogo.panelUnion();
    const ga::Rectangulo& areaUnion = ga::kPanelUnion.area;
    const QPointF centro((areaUnion.izquierda + areaUnion.derecha) / 2.0,
                         (areaUnion.arriba + areaUnion.abajo) / 2.0);
    // The centre is in layout coordinates and has to go through the panel's current scale before
    // it can be used as a widget position. The reading may appear only after events are processed,
    // so QTRY_VERIFY keeps trying until it does or time runs out.
    QTest::mouseMove(union_, ga::aLienzo(union_->escala(), centro).toPoint());
    QTRY_VERIFY(!union_->lectura().isEmpty());
    QVERIFY(union_->lectura().startsWith(QStringLiteral("Variable1 = ")));
    QCOMPARE(union_->lectura().split('\n').at(1).section(':', 0, 0), QStringLiteral("Aggregation"));
    QTest::mouseMove(union_, QPoint(1, 1));
    QTRY_VERIFY(union_->lectura().isEmpty());
}

void RotulosLecturasTest::stepPanelsSaveTheirCurvesAsCsv() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.todosLosPasos();

    QTemporaryDir dir;
    // The scripted service hands out these names in order, one per save, so they must follow the
    // order of the panels in the loop: fuzzifier, aggregation, rule.
    servicio.archivos << dir.filePath("f.csv") << dir.filePath("u.csv") << dir.filePath("r.csv");
    for (LienzoPanel* p : {dialogo.panelDifusor(), dialogo.panelUnion(), dialogo.panelRegla()}) {
        QAction* csv = nullptr;
        // The action is looked up by its visible text, so rewording the menu entry breaks this
        // test. The null check comes before trigger() and ends the test if nothing matched.
        for (QAction* a : p->actions())
            if (a->text() == QStringLiteral("Save data as CSV...")) csv = a;
        QVERIFY(csv);
        csv->trigger();
    }
    QCOMPARE(servicio.mensajes(), QStringList());

    // Fuzzification: every set of the input and the fuzzifier, exact to the bit.
    const brumiax::Variable& entrada = sistema.entradas.variable(0);
    const QStringList difusor = lineasCsv(dir.filePath("f.csv"));
    // One header line and 401 samples, both ends of the range included: row 1 holds -1 and row 401
    // holds 1, as checked below.
    QCOMPARE(difusor.size(), 1 + 401);
    QCOMPARE(difusor[0], QStringLiteral("Variable1,Label 1,Label 2,Label 3,Fuzzyfier"));
    for (int fila : {1, 77, 201, 333, 401}) {
        const QStringList c = difusor[fila].split(',');
        // The abscissa is read back from the file rather than recomputed, so the written text must
        // carry enough digits for the function to give the same degree again. Columns 1 to 3 are
        // the sets and column 4 the fuzzifier, a position that depends on the system having three
        // sets.
        const float x = c[0].toFloat();
        for (int s = 0; s < entrada.numeroConjuntos(); ++s)
            QCOMPARE(c[1 + s].toFloat(), entrada.conjunto(s)->pertenencia(x));
        QCOMPARE(c[4].toFloat(), entrada.pertenenciaDifusor(x));
    }
    QCOMPARE(difusor[1].section(',', 0, 0), QStringLiteral("-1"));
    QCOMPARE(difusor[401].section(',', 0, 0), QStringLiteral("1"));

    // Aggregation: the union of every rule's conclusion, as the output's defuzzifier sees it.
    const QStringList union_ = lineasCsv(dir.filePath("u.csv"));
    QCOMPARE(union_[0], QStringLiteral("Variable1,Aggregation"));
    // A curve of zeros could match its function and show nothing, so at least one sampled row must
    // be positive. This also fails when the file has a header and no rows.
    bool algunoPositivo = false;
    for (int fila = 1; fila < union_.size(); fila += 40) {
        const QStringList c = union_[fila].split(',');
        const float y = c[0].toFloat();
        const float mu = sistema.concreto->concresor(0).pertenenciaAgregada(y);
        QCOMPARE(c[1].toFloat(), mu);
        algunoPositivo = algunoPositivo || mu > 0;
    }
    QVERIFY(algunoPositivo);
    // reglaMostrada() counts from 0 and the header from 1, so rule 0 is written as R1.
    QCOMPARE(lineasCsv(dir.filePath("r.csv")).value(0),
             QStringLiteral("Variable1,R%1").arg(dialogo.reglaMostrada() + 1));
}

void RotulosLecturasTest::enlargedStepPanelsDrawFromTheFunctions() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.todosLosPasos();
    LienzoPanel* panel = dialogo.panelUnion();
    const QSize defecto = panel->sizeHint();
    // Drawn at three times the size, the aggregated curve follows its function
    // at the canvas's resolution, not the stairs of the layout's pixels.
    QImage grande(defecto * 3, QImage::Format_RGB32);
    // Pixels the panel leaves unpainted stay black, which the colour tests below can't take for a
    // curve. The painter lives in its own block so that it has finished before the image is read.
    grande.fill(Qt::black);
    {
        QPainter p(&grande);
        panel->pintar(p, grande.size());
    }
    const ga::EscalaPanel e =
        ga::escalaPanel(ga::kPanelUnion.exterior, LienzoPanel::kMargen, grande.size());
    const QRectF area = ga::rectanguloEnLienzo(e, ga::kPanelUnion.area);
    const brumiax::Variable& salida = sistema.salidas.variable(0);
    const auto agregado = [&sistema](float y) {
        return sistema.concreto->concresor(0).pertenenciaAgregada(y);
    };
    int comprobadas = 0;
    // Two columns are left out at each side, next to the area's borders. For the rest, the centre
    // of the pixel, x + 0.5, is turned into a value of the output's range.
    for (int x = int(area.left()) + 2; x < int(area.right()) - 2; ++x) {
        const float v =
            float(salida.rangoMinimo() + (x + 0.5 - area.left()) / area.width() *
                                             (salida.rangoMaximo() - salida.rangoMinimo()));
        const float mu = agregado(v);
        // Near 0 and 1 the curve runs along the bottom or top edge of the area, so those columns
        // are skipped. The count of checked columns proves afterwards that more than 50 remained.
        if (mu < 0.05f || mu > 0.95f) continue;
        const double esperada = area.bottom() - mu * area.height();
        // Holds the distance to the nearest yellow pixel of the column. It stays huge if there is
        // none, so a gap in the curve fails just as a displaced curve does.
        double mejor = 1e9;
        for (int y = int(area.top()); y <= int(area.bottom()); ++y) {
            const QColor c = grande.pixelColor(x, y);
            if (c.red() > 60 && c.green() > 60 && c.blue() < 60)  // the yellow curve
                mejor = std::min(mejor, std::abs(y + 0.5 - esperada));
        }
        QVERIFY2(mejor <= 1.0,
                 qPrintable(QStringLiteral("column %1: %2 px off").arg(x).arg(mejor)));
        ++comprobadas;
    }
    QVERIFY(comprobadas > 50);

    // Enlarged, the fuzzifier drawn from its function still shows its spike at degree 1.
    LienzoPanel* difusor = dialogo.panelDifusor();
    QImage imagenDifusor(difusor->sizeHint() * 3, QImage::Format_RGB32);
    imagenDifusor.fill(Qt::black);
    {
        QPainter p(&imagenDifusor);
        difusor->pintar(p, imagenDifusor.size());
    }
    const QRectF areaDifusor = ga::rectanguloEnLienzo(
        ga::escalaPanel(ga::kPanelDifusor.exterior, LienzoPanel::kMargen, imagenDifusor.size()),
        ga::kPanelDifusor.area);
    // Degree 1 lies at the top of the area, so only its first six rows are searched. The low red
    // limit keeps yellow from counting as green.
    bool picoVerde = false;
    for (int x = int(areaDifusor.left()); x < int(areaDifusor.right()) && !picoVerde; ++x)
        for (int y = int(areaDifusor.top()); y < int(areaDifusor.top()) + 6; ++y) {
            const QColor c = imagenDifusor.pixelColor(x, y);
            picoVerde = picoVerde || (c.green() > 150 && c.red() < 100);
        }
    QVERIFY(picoVerde);
}

void RotulosLecturasTest::enlargedCurvesAreComputedOncePerSize() {
    LienzoPanel panel(ga::kPanelUnion.exterior, ga::kPanelUnion.area, false);
    panel.rangos(0.0, 1.0, 0.0, 1.0);
    int llamadas = 0;
    // Counts evaluations by reference, so the calls the panel makes while painting are visible to
    // the test.
    const auto f = [&llamadas](float x) {
        ++llamadas;
        return x;
    };
    panel.dibujar({Qt::yellow, {QPoint(0, 0)}, {}, LienzoPanel::Funcion{"line", f, 0.0f, 1.0f}});
    // Every call paints on a new image, so the panel can only reuse samples by remembering the
    // size, not the device it drew on.
    const auto pintarA = [&panel](QSize tamano) {
        QImage imagen(tamano, QImage::Format_RGB32);
        QPainter p(&imagen);
        panel.pintar(p, imagen.size());
    };
    const QSize grande = panel.sizeHint() * 3;
    pintarA(grande);
    const int primeraVez = llamadas;
    QVERIFY(primeraVez > 3 * (ga::kPanelUnion.area.derecha - ga::kPanelUnion.area.izquierda));
    // A repaint at the same size evaluates nothing again.
    pintarA(grande);
    QCOMPARE(llamadas, primeraVez);
    // Another size, or another curve, samples anew.
    pintarA(grande + QSize(40, 0));
    QVERIFY(llamadas > primeraVez);
    const int otraVez = llamadas;
    panel.dibujar({Qt::green, {QPoint(1, 1)}, {}, LienzoPanel::Funcion{"other", f, 0.0f, 1.0f}});
    pintarA(grande + QSize(40, 0));
    // The panel now has two curves and both are sampled again, though the first had already been
    // drawn at this size. Each takes at least as many calls as in the smaller picture, hence twice
    // primeraVez.
    QVERIFY(llamadas >= otraVez + 2 * primeraVez);
}

void RotulosLecturasTest::shapePictureSavesItsPicture() {
    ServicioGuion servicio;
    const float valores[DialogDefinirConjuntos::kCampos] = {2.0f, 4.0f, 6.0f, 0.0f};
    DialogDefinirConjuntos dialogo(servicio, 1, 0.0f, 10.0f, QStringLiteral("Middle"), valores);
    DibujoForma* dibujo = dialogo.dibujo();
    const QList<QAction*> acciones = dibujo->actions();
    // The actions are taken by position, so the size is checked before at() and the texts before
    // anything is triggered.
    QVERIFY(acciones.size() >= 3);
    QCOMPARE(acciones.at(0)->text(), QStringLiteral("Save picture as PNG..."));
    QCOMPARE(acciones.at(1)->text(), QStringLiteral("Save picture as SVG..."));
    QTemporaryDir dir;
    servicio.archivos << dir.filePath("forma.png") << dir.filePath("forma.svg");
    acciones.at(0)->trigger();
    acciones.at(1)->trigger();
    QCOMPARE(servicio.mensajes(), QStringList());
    const QImage png(dir.filePath("forma.png"));
    QCOMPARE(png.size(), dibujo->size());
    // The middle column, ten rows above the bottom, is taken as plain background: black here, and
    // white at the same place under the light theme below.
    QCOMPARE(png.pixelColor(png.width() / 2, png.height() - 10), QColor(Qt::black));
    QVERIFY(QSvgRenderer(dir.filePath("forma.svg")).isValid());

    // The light background reaches the picture as it reaches the other plots.
    TemaVistas::instancia().tema(paleta::Tema::Claro);
    servicio.archivos << dir.filePath("claro.png");
    acciones.at(0)->trigger();
    // The picture is written while the action runs, so the theme can go back before the file is
    // read. Restoring it ahead of the comparison matters, because a failed QCOMPARE leaves the
    // function at once and the shared theme would stay light.
    TemaVistas::instancia().tema(paleta::Tema::Oscuro);
    const QImage claro(dir.filePath("claro.png"));
    QCOMPARE(claro.pixelColor(claro.width() / 2, claro.height() - 10), QColor(Qt::white));
}

// The class is declared in this source file, so its meta-object code has to be included here,
// after the class; without it the test wouldn't link.
QTEST_MAIN(RotulosLecturasTest)
#include "rotulos_lecturas_test.moc"
