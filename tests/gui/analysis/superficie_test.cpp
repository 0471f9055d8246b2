/*
 * Drives the control-surface dialog through its real widgets and compares what it shows with the
 * system's own output. Each dialog test builds a small SistemaAnalisis and a ServicioGuion, then
 * opens a DialogSuperficie on them. The service stands between the dialog and the user: answers
 * and file names are queued before the action that needs them, and questions, messages and help
 * requests are read back afterwards. Expected numbers come from salidasReferencia, evaluated at
 * the coordinates the map reports. The plot theme and QSettings are shared by the whole process,
 * so the theme test puts the dark theme back.
 */
#include "servicio_guion.h"
#include "sistema_analisis.h"

#include "analysis/dialog_entrar_datos.h"
#include "analysis/dialog_superficie.h"
#include "analysis/vista_superficie_3d.h"
#include "app/fuzzy_app.h"
#include "app/tabla_comandos.h"
#include "canvas/lienzo_mapa.h"
#include "canvas/menu_exportar.h"
#include "canvas/tema_vistas.h"
#include "help/temas_ayuda.h"
#include "plots/grafico.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

class SuperficieTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theAnalyzerMenuOffersIt();
    void opensOnTheFirstTwoInputsWithTheLastInputsFixed();
    void everyPointIsTheCalculatorsOutput();
    void enterOrDoubleClickSetsAFixedValueAndRecalculates();
    void hoverReadsTheExactOutput();
    void aSurfaceNeedsTwoDifferentInputs();
    void mapTakesTheRoomAndExportsAtItsSize();
    void withoutOpenGLOnlyTheMapIsShown();
    void lightBackgroundIsRemembered();
};

void SuperficieTest::initTestCase() {
    inicializarRecursosBrumiax();
    aislarAjustes();
}

void SuperficieTest::theAnalyzerMenuOffersIt() {
    // The comparisons below run only for a matching entry, so without this flag a menu that lacks
    // the command would pass unnoticed.
    bool hallado = false;
    for (const MenuComandos& menu : tabla_comandos::menus())
        for (const EntradaMenu& e : menu.entradas)
            if (e.numero == comando::Superficie) {
                hallado = true;
                QCOMPARE(menu.titulo, QStringLiteral("&Analyzer"));
                QCOMPARE(e.texto, QStringLiteral("S&urface"));
                QCOMPARE(e.disponibilidad, Disponibilidad::ReglasDefinidas);
            }
    QVERIFY(hallado);
}

void SuperficieTest::opensOnTheFirstTwoInputsWithTheLastInputsFixed() {
    SistemaAnalisis sistema(3, 3, 2);
    // One value per input. Only the third shows in the list, as -0.300000, because the first two
    // inputs are the swept axes.
    const std::vector<float> anteriores = {0.1f, 0.2f, -0.3f};
    // A calculation on these inputs: the document remembers them.
    sistema.motor->actualizarEntradas(anteriores.data());
    ServicioGuion servicio;
    DialogSuperficie dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);

    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Control surface"));
    QCOMPARE(dialogo.ComboEntradaX->currentIndex(), 0);
    QCOMPARE(dialogo.ComboEntradaY->currentIndex(), 1);
    QCOMPARE(textosDeLista(dialogo.ListaFijas),
             QStringList({"Variable1 : swept", "Variable2 : swept", "Variable3 : -0.300000"}));
    const datos_grafico::Superficie& s = dialogo.mapa()->datos();
    QCOMPARE(int(s.x.size()), DialogSuperficie::PuntosPorDefecto);
    // One output per grid point, so n points on each axis give n * n values.
    QCOMPARE(int(s.z.size()),
             DialogSuperficie::PuntosPorDefecto * DialogSuperficie::PuntosPorDefecto);
    QVERIFY(s.completa);

    dialogo.BotonAyuda->click();
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas.at(0).tema, temas_ayuda::Superficie);
}

void SuperficieTest::everyPointIsTheCalculatorsOutput() {
    SistemaAnalisis sistema(3, 3, 2);
    ServicioGuion servicio;
    DialogSuperficie dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    // The axes are taken in reverse order (input 2 on x, input 0 on y) so that a mix-up of axis
    // and input index shows. X is set first: with Y set to 0 first, both axes would be on input 0
    // for a moment, which the dialog answers with a notice instead of a surface.
    dialogo.ComboEntradaX->setCurrentIndex(2);
    dialogo.ComboEntradaY->setCurrentIndex(0);
    dialogo.ComboSalida->setCurrentIndex(1);
    dialogo.PuntosMalla->setValue(7);
    dialogo.BotonCalcular->click();

    const datos_grafico::Superficie& s = dialogo.mapa()->datos();
    QCOMPARE(s.nombreX, std::string("Variable3"));
    QCOMPARE(int(s.x.size()), 7);
    for (std::size_t j = 0; j < s.y.size(); ++j)
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            // Starts from the fixed value of every input and overwrites the two swept ones, so
            // input 1 keeps the value the dialog holds for it.
            std::vector<float> ent = dialogo.valoresFijos();
            ent[2] = s.x[i];
            ent[0] = s.y[j];
            // Index i runs along x and j along y; [1] is the output chosen in ComboSalida.
            // QCOMPARE on floats allows a small relative difference.
            QCOMPARE(s.valor(i, j), sistema.salidasReferencia(ent)[1]);
        }
}

void SuperficieTest::enterOrDoubleClickSetsAFixedValueAndRecalculates() {
    SistemaAnalisis sistema(3, 3, 1);
    ServicioGuion servicio;
    DialogSuperficie dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.PuntosMalla->setValue(5);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));

    // A swept input cannot be given a value.
    dialogo.ListaFijas->setCurrentRow(0);
    // No script is queued here, so the count of questions alone shows whether the entry dialog was
    // asked for.
    dialogo.ListaFijas->setFocus();
    QTest::keyClick(dialogo.ListaFijas, Qt::Key_Return);
    QCOMPARE(servicio.preguntas.size(), 0);

    // The answer has to be queued before the key press, because the question is asked and answered
    // while that key is being handled.
    servicio.guiones.enqueue(teclearValor(QStringLiteral("0.75")));
    dialogo.ListaFijas->setCurrentRow(2);
    QTest::keyClick(dialogo.ListaFijas, Qt::Key_Return);
    QCOMPARE(servicio.preguntas.size(), 1);
    QCOMPARE(dialogo.valoresFijos()[2], 0.75f);
    QCOMPARE(dialogo.ListaFijas->item(2)->text(), QStringLiteral("Variable3 : 0.750000"));
    // BotonCalcular is not pressed in this test, so an output that matches 0.75 shows that the
    // entry itself recalculated the surface. The unequal indices 1 and 3 would also reveal swapped
    // axes.
    std::vector<float> ent = {dialogo.mapa()->datos().x[1], dialogo.mapa()->datos().y[3], 0.75f};
    QCOMPARE(dialogo.mapa()->datos().valor(1, 3), sistema.salidasReferencia(ent)[0]);

    servicio.guiones.enqueue(teclearValor(QStringLiteral("9")));
    dobleClicEnFila(dialogo.ListaFijas, 2);
    QCOMPARE(dialogo.valoresFijos()[2], 1.0f);  // clamped to the range
}

void SuperficieTest::hoverReadsTheExactOutput() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogSuperficie dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.resize(800, 600);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    LienzoMapa* mapa = dialogo.mapa();
    // Taken after the dialog is shown, when the map has its laid-out size; the frame depends on
    // that size.
    const QRectF area = grafico::marcoMapa(mapa->size()).area;
    // A point between grid points: the read-out is computed, not interpolated.
    const QPoint dentro =
        (area.topLeft() + QPointF(area.width() * 0.37, area.height() * 0.61)).toPoint();
    moverRaton(mapa, dentro);
    // Converted back from the rounded pixel, not from the fractions 0.37 and 0.61, because the
    // mouse position holds whole pixels only.
    const double x = grafico::valorX(area, {-1, 1}, dentro.x());
    const double y = grafico::valorY(area, {-1, 1}, dentro.y());
    const float esperado = sistema.salidasReferencia({float(x), float(y)})[0];
    // Inputs and outputs are numbered separately, so the last Variable1 is the first output, not
    // the first input.
    QCOMPARE(dialogo.Lectura->text(),
             QStringLiteral("Variable1 = %1, Variable2 = %2: Variable1 = %3")
                 .arg(QString::number(float(x), 'g', 7), QString::number(float(y), 'g', 7),
                      QString::number(esperado, 'g', 7)));
    // Close to the widget's corner the pointer is over no point of the surface, so the read-out
    // has to go blank instead of keeping the last one.
    moverRaton(mapa, QPoint(2, 2));
    QVERIFY(dialogo.Lectura->text().isEmpty());
}

void SuperficieTest::aSurfaceNeedsTwoDifferentInputs() {
    // With a single input the dialog still opens, but shows a notice and holds no grid.
    SistemaAnalisis uno(1, 3, 1);
    ServicioGuion servicio;
    DialogSuperficie solo(servicio, uno.entradas, uno.salidas, *uno.concreto);
    QCOMPARE(solo.mapa()->aviso(),
             QStringLiteral("A surface needs a system with two inputs at least."));
    QVERIFY(solo.mapa()->datos().z.empty());

    SistemaAnalisis dos(2, 3, 1);
    DialogSuperficie dialogo(servicio, dos.entradas, dos.salidas, *dos.concreto);
    // X opens on input 0, so this makes both axes equal. The notice appears, and later goes, on
    // the choice alone, without Calculate.
    dialogo.ComboEntradaY->setCurrentIndex(0);
    QCOMPARE(dialogo.mapa()->aviso(), QStringLiteral("Choose two different inputs."));
    dialogo.ComboEntradaY->setCurrentIndex(1);
    QVERIFY(dialogo.mapa()->aviso().isEmpty());
    QVERIFY(!dialogo.mapa()->datos().z.empty());
}

void SuperficieTest::mapTakesTheRoomAndExportsAtItsSize() {
    SistemaAnalisis sistema(2, 5, 1);
    ServicioGuion servicio;
    DialogSuperficie dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    guardarCaptura(dialogo, QStringLiteral("DialogSuperficie_inicial"));
    dialogo.resize(1000, 700);
    // The window system may apply a resize later, so the size is polled; antes would otherwise be
    // measured on the old layout.
    QTRY_COMPARE(dialogo.size(), QSize(1000, 700));
    const QSize antes = dialogo.mapa()->size();
    dialogo.resize(1400, 950);
    // The map takes all the room the dialog gains.
    QTRY_COMPARE(dialogo.mapa()->size(), antes + QSize(400, 250));
    guardarCaptura(dialogo, QStringLiteral("DialogSuperficie_ampliado"));

    QTemporaryDir dir;
    MenuExportar* menu = dialogo.menuMapa();
    QVERIFY(dialogo.mapa()->actions().contains(menu->accionPng()));
    // One name per export, in the order in which the actions are triggered below.
    servicio.archivos << dir.filePath("s.png") << dir.filePath("s.svg") << dir.filePath("s.csv");
    menu->accionPng()->trigger();
    menu->accionSvg()->trigger();
    menu->accionCsv()->trigger();
    QCOMPARE(servicio.mensajes(), QStringList());
    QCOMPARE(QImage(dir.filePath("s.png")).size(), dialogo.mapa()->size());
    QFile svg(dir.filePath("s.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    // Reading to the end checks only that the SVG is well-formed XML, not what it draws.
    QXmlStreamReader lector(&svg);
    while (!lector.atEnd()) lector.readNext();
    QVERIFY(!lector.hasError());

    QFile csv(dir.filePath("s.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    // One header line plus one line per grid point.
    QCOMPARE(lineas.size(),
             1 + DialogSuperficie::PuntosPorDefecto * DialogSuperficie::PuntosPorDefecto);
    QCOMPARE(lineas[0], QStringLiteral("Variable1,Variable2,Variable1"));
    // Index 200 needs at least 201 lines, hence a default of 15 points or more per axis: 14 * 14 +
    // 1 is only 197.
    for (const QString& linea : {lineas[1], lineas[200], lineas.last()}) {
        const QStringList c = linea.split(',');
        // The output is recomputed from the inputs as written, so the text must keep enough digits
        // for both columns to agree.
        QCOMPARE(c[2].toFloat(), sistema.salidasReferencia({c[0].toFloat(), c[1].toFloat()})[0]);
    }

    // A file that cannot be written is said, and nothing else happens.
    servicio.archivos << dir.filePath("no/such/folder/s.png");
    menu->accionPng()->trigger();
    QCOMPARE(servicio.mensajes().size(), 1);
    QVERIFY(servicio.mensajes().first().startsWith(QStringLiteral("Error|Cannot write")));
}

void SuperficieTest::withoutOpenGLOnlyTheMapIsShown() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogSuperficie dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    QCOMPARE(dialogo.Vistas->tabText(0), QStringLiteral("Map"));
    // Decided at run time, so one run exercises only one of the two outcomes.
    if (!superficie3DDisponible()) {
        // The offscreen platform of the test runs has no OpenGL for the 3-D view.
        QCOMPARE(dialogo.Vistas->count(), 1);
        QVERIFY(dialogo.vista3D() == nullptr);
        return;
    }
    // On a display with OpenGL: both views, the 3-D one fed the same numbers.
    QCOMPARE(dialogo.Vistas->count(), 2);
    QCOMPARE(dialogo.Vistas->tabText(1), QStringLiteral("3-D"));
    dialogo.resize(1000, 700);
    dialogo.show();
    dialogo.Vistas->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QTest::qWait(500);
    // The image has the size asked for, whatever size the view has inside the 1000 x 700 dialog.
    const QImage imagen = dialogo.vista3D()->imagen(QSize(800, 600));
    QCOMPARE(imagen.size(), QSize(800, 600));
    // QImage::save does not create folders, so the path has to exist first.
    QDir().mkpath(QStringLiteral(BRUMIAX_CAPTURAS));
    imagen.save(QStringLiteral(BRUMIAX_CAPTURAS "/DialogSuperficie_3d.png"));
}

void SuperficieTest::lightBackgroundIsRemembered() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogSuperficie dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    // Holds only while nothing earlier in the process has switched the shared theme to light.
    QCOMPARE(TemaVistas::instancia().tema(), paleta::Tema::Oscuro);
    dialogo.menuMapa()->accionClaro()->trigger();
    QCOMPARE(TemaVistas::instancia().tema(), paleta::Tema::Claro);
    // The setting is already stored while the dialog is still open.
    QCOMPARE(QSettings().value("plots/theme").toString(), QStringLiteral("light"));
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    guardarCaptura(dialogo, QStringLiteral("DialogSuperficie_claro"));
    const QImage imagen = dialogo.mapa()->grab().toImage();
    // A pixel near the corner belongs to the background, so it shows the theme without any surface
    // colour.
    QCOMPARE(imagen.pixelColor(3, 3), QColor(Qt::white));
    // The same action toggles back, which checks the other direction and leaves the shared theme
    // dark.
    dialogo.menuMapa()->accionClaro()->trigger();
    QCOMPARE(QSettings().value("plots/theme").toString(), QStringLiteral("dark"));
}

QTEST_MAIN(SuperficieTest)
#include "superficie_test.moc"
