/*
 * Tests the main frame as a user meets it: menus, tool bar, which commands are available, the
 * window list and the ways of closing. Most tests trigger a command's action, which the frame
 * carries out itself or passes to its client area or the active work window. The flags of the
 * active document decide in turn which commands are enabled, so a test that sets them directly
 * calls actualizar() on the window before it looks. Servicio supplies queued answers to dialogs
 * and records what was asked. A new frame and service are built for each test.
 */
#include "servicio_guion.h"

#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"

#include "document/documento_sistema.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <set>

class MarcoTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, ahead of the first init(), so it is done before any frame is built.
    void initTestCase() { inicializarRecursosBrumiax(); }
    void init() {
        Servicio = std::make_unique<ServicioGuion>();
        Marco = std::make_unique<TMarcoFuzzy>(*Servicio);
        Marco->resize(900, 600);
        Marco->show();
    }
    void cleanup() {
        // Marco is already null after the test that destroys the frame itself, and cleanup() still
        // runs then.
        if (Marco)
            for (TVentanaDeTrabajoChild* v : Marco->cliente()->ventanas()) v->cerrarSinPreguntar();
        Marco.reset();
        Servicio.reset();
    }

    void menusFollowTheCommandTable();
    void toolBarHoldsItsButtonsAndGaps();
    void withoutWorkWindowOnlyAreaCommandsAreAvailable();
    void availabilityFollowsTheActiveDocumentFlags_data();
    void availabilityFollowsTheActiveDocumentFlags();
    void windowMenuListsWorkWindows();
    void numberingCountsOpenedFilesToo();
    void cancelledOpenChangesNothing();
    void windowCommandsReachTheActiveWindow();
    void closeWindowsStopsWhenOneRefuses();
    void exitAsksEveryWindowAndClosesTheFrame();
    void helpAndAboutCommands();
    void destroyingTheFrameWithOpenWindows();

private:
    // Relies on a new window becoming the active one. The pointer is not owned by the caller and
    // dangles once the window is closed and deleted.
    TVentanaDeTrabajoChild* nueva() {
        Marco->accion(comando::Nuevo)->trigger();
        return Marco->cliente()->ventanaActiva();
    }
    // Collects the numbers of the enabled menu commands. Entries numbered 0 have no command to
    // look up and are skipped, so Undo and Redo never appear in the result.
    std::set<int> habilitados() {
        std::set<int> si;
        for (const MenuComandos& menu : tabla_comandos::menus())
            for (const EntradaMenu& e : menu.entradas)
                if (e.numero != 0 && Marco->accion(e.numero)->isEnabled()) si.insert(e.numero);
        return si;
    }

    std::unique_ptr<ServicioGuion> Servicio;
    std::unique_ptr<TMarcoFuzzy> Marco;
};

void MarcoTest::menusFollowTheCommandTable() {
    // Written out here, apart from the program's table, so a slip in either shows.
    const QStringList esperado = {
        // The two submenus (recent files, examples) carry no command number.
        "&File: &New=101 New from &Data...=153 &Open=102 &Save=103 Save &As=104 - &Import...=150 Ex&port...=151 - "
        "Recent &Files=0 E&xamples=0 - &Description=110 &Close=105 - &Exit=106",
        // Undo and Redo name the step they take; with no window there is none.
        "&Edit: &Undo=0 &Redo=0",
        "&Inputs: &Trapezoidal Universe Autodefinition=107 &Bell Shaped Universe Autodefinition=109 "
        "- &Define every variable=108",
        "&Outputs: &Trapezoidal Universe Autodefinition=120 &Bell Shaped Universe Autodefinition=121 "
        "- &Define every variable=123",
        "In&ference: &Rules=127 &Fast Definition=128 - &Mathematical Options=130 - &Training=111 "
        "T&uning from Data...=152",
        "&Analyzer: View Transfer &Function=142 S&urface=143 - &Calculate=134 Calculate &Step by Step=135 - "
        "&Generate code=136 Generate &Table=141",
        "&Window: &Tile=24361 &Mosaic=24363 &Arrange Icons=24364 Close &Windows=24365",
        "&Help: &Contents=137 &Find=138 - &About of...=140",
    };
    // Each menu is flattened to one string: its title, then "text=number" for each entry and "-"
    // for each separator. An action without data gives 0 from toInt(), so a submenu reads like
    // "Recent &Files=0". Texts keep their "&", so a moved shortcut letter fails the comparison as
    // well.
    QStringList real;
    for (QAction* titulo : Marco->menuBar()->actions()) {
        QStringList partes;
        // Each title on the menu bar must own a menu; a plain action there would give a null
        // pointer here.
        for (QAction* a : titulo->menu()->actions())
            partes.append(a->isSeparator()
                              ? QStringLiteral("-")
                              : a->text() + QLatin1Char('=') + QString::number(a->data().toInt()));
        real.append(titulo->text() + QStringLiteral(": ") + partes.join(QLatin1Char(' ')));
    }
    QCOMPARE(real, esperado);
    QCOMPARE(Marco->windowTitle(), QStringLiteral("Fuzzy Locic System"));
}

void MarcoTest::toolBarHoldsItsButtonsAndGaps() {
    auto* barra = Marco->findChild<QToolBar*>(QStringLiteral("barraHerramientas"));
    QVERIFY(barra);
    QStringList orden;
    for (QAction* a : barra->actions()) {
        orden.append(a->isSeparator() ? QStringLiteral("|") : QString::number(a->data().toInt()));
        // An icon whose image can't be found gives a null pixmap. The failure message is the
        // command number just appended to orden.
        if (!a->isSeparator())
            QVERIFY2(!a->icon().pixmap(20, 20).isNull(), qPrintable(orden.last()));
    }
    QCOMPARE(orden.join(QLatin1Char(' ')),
             QStringLiteral("102 103 | 0 0 | 108 | 123 | 130 127 | 142 134 135 | 136 141"));
    // The two unnumbered buttons are Undo and Redo.
    QCOMPARE(barra->actions().at(3), Marco->accionDeshacer());
    // Positions count the gaps too: 102 is at 0, 103 at 1, the gap at 2, Undo at 3 and Redo at 4.
    QCOMPARE(barra->actions().at(4), Marco->accionRehacer());
    QCOMPARE(barra->iconSize(), QSize(20, 20));
}

void MarcoTest::withoutWorkWindowOnlyAreaCommandsAreAvailable() {
    // These are the commands that need no document: New, New from Data, Open, Import, Exit and the
    // three Help entries.
    QCOMPARE(habilitados(), (std::set<int>{101, 102, 106, 137, 138, 140, 150, 153}));
    for (int numero : tabla_comandos::barraHerramientas()) {
        // A 0 in the table stands for no numbered button, so there is nothing to look up.
        if (numero == 0) continue;
        QVERIFY(Marco->botonBarra(numero));
        // Of the eight commands available without a window, Open is the only one that also has a
        // tool-bar button.
        QCOMPARE(Marco->botonBarra(numero)->isEnabled(), numero == comando::Abrir);
    }
    guardarCaptura(*Marco, QStringLiteral("marco_vacio"));
}

// Qt Test feeds these rows to the test of the same name without "_data", with init() and cleanup()
// around each row. Column names and types must match the QFETCH lines there. The rows fix two
// separate conditions: the rule commands need inputs and outputs together, while the calculation
// commands need only the rules flag, as "rules only" shows.
void MarcoTest::availabilityFollowsTheActiveDocumentFlags_data() {
    QTest::addColumn<int>("entradas");
    QTest::addColumn<int>("salidas");
    QTest::addColumn<int>("reglas");
    QTest::addColumn<bool>("reglasDisponibles");
    QTest::addColumn<bool>("calculoDisponible");
    QTest::newRow("new window") << 0 << 0 << 0 << false << false;
    QTest::newRow("inputs only") << 1 << 0 << 0 << false << false;
    QTest::newRow("outputs only") << 0 << 1 << 0 << false << false;
    QTest::newRow("inputs and outputs") << 1 << 1 << 0 << true << false;
    QTest::newRow("rules only") << 0 << 0 << 1 << false << true;
    QTest::newRow("everything") << 1 << 1 << 1 << true << true;
}

void MarcoTest::availabilityFollowsTheActiveDocumentFlags() {
    QFETCH(int, entradas);
    QFETCH(int, salidas);
    QFETCH(int, reglas);
    QFETCH(bool, reglasDisponibles);
    QFETCH(bool, calculoDisponible);

    TVentanaDeTrabajoChild* ventana = nueva();
    QVERIFY(ventana);
    ventana->documento().definicionEntradas(entradas);
    ventana->documento().definicionSalidas(salidas);
    ventana->documento().definicionReglas(reglas);
    // The flags were set behind the window's back, so the refresh has to come after the last of
    // them and before availability is read.
    ventana->actualizar();

    // The eight commands that need no window, plus thirteen that any work window brings whatever
    // its flags.
    std::set<int> esperado = {101, 102, 106, 137, 138, 140, 150,   153,   110,   105,  107,
                              109, 108, 120, 121, 123, 130, 24361, 24363, 24364, 24365};
    if (reglasDisponibles) esperado.insert({127, 128, 111});
    // Save and Save As belong to this group too: a document without rules can't be saved from the
    // menu.
    if (calculoDisponible) esperado.insert({103, 104, 142, 143, 134, 135, 136, 141, 151, 152});
    QCOMPARE(habilitados(), esperado);
    // A sample from each group: 127 follows the rule condition, 134 and 103 the calculation one.
    for (int numero : {127, 134, 103})
        QCOMPARE(Marco->botonBarra(numero)->isEnabled(), esperado.count(numero) == 1);
}

void MarcoTest::windowMenuListsWorkWindows() {
    nueva();
    TVentanaDeTrabajoChild* segunda = nueva();
    QMenu* menu = Marco->menuVentana();
    // The window entries are filled in when the menu is about to show. It is never popped up here,
    // so the signal is sent by hand.
    emit menu->aboutToShow();
    QStringList marcadas, todas;
    for (QAction* a : menu->actions()) {
        // Fixed commands carry their number as data and window entries carry none, which is how
        // the two are told apart.
        if (a->isSeparator() || a->data().isValid()) continue;
        todas.append(a->text());
        if (a->isChecked()) marcadas.append(a->text());
    }
    QCOMPARE(todas, (QStringList{"&1 New FLS 1", "&2 New FLS 2"}));
    // The check mark shows the active window, here the one created last.
    QCOMPARE(marcadas, QStringList{"&2 New FLS 2"});
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("&1 New FLS 1")) a->trigger();
    QVERIFY(Marco->cliente()->ventanaActiva() != segunda);

    // Showing the menu again lists the windows once, not twice.
    emit menu->aboutToShow();
    int listadas = 0;
    // Each matching entry adds 1, since the boolean converts to an integer. Entries left over from
    // the first showing would bring the total to 4.
    for (QAction* a : menu->actions())
        listadas += a->text().startsWith(QLatin1Char('&')) && a->text().contains("New FLS");
    QCOMPARE(listadas, 2);
    Marco->accion(comando::Mosaico)->trigger();
    Marco->accion(comando::Cascada)->trigger();
    guardarCaptura(*Marco, QStringLiteral("marco_dos_ventanas"));
}

void MarcoTest::numberingCountsOpenedFilesToo() {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("sistema.dif"));
    brumiax::DocumentoSistema documento;
    // Saves an empty system so that Open has a real file to read. The name is converted to the
    // file system's own encoding first.
    QVERIFY(documento.guardarComo(QFile::encodeName(ruta).toStdString()).ok);

    QCOMPARE(nueva()->windowTitle(), QStringLiteral("New FLS 1"));
    Servicio->archivos.enqueue(ruta);
    Marco->accion(comando::Abrir)->trigger();
    QCOMPARE(Marco->cliente()->ventanaActiva()->windowTitle(), ruta);
    // The client must not hold on to the file data once the window is open.
    QCOMPARE(Marco->cliente()->GetFileData(), nullptr);
    // The opened file took number 2 although its title shows the path instead, so the next new
    // window is 3.
    QCOMPARE(nueva()->windowTitle(), QStringLiteral("New FLS 3"));
    QCOMPARE(Marco->cliente()->NewChildNum, 3);

    // New asks nothing, so the first recorded question is the one from Open.
    const ServicioGuion::Pregunta& abrir = Servicio->preguntas.first();
    QCOMPARE(abrir.tipo, QStringLiteral("abrir"));
    QCOMPARE(abrir.filtro, QStringLiteral("BRUMIAX Files (*.dif);;All Files (*)"));
}

void MarcoTest::cancelledOpenChangesNothing() {
    // No file name is queued, which the scripted dialog treats as a cancelled choice.
    Marco->accion(comando::Abrir)->trigger();
    QCOMPARE(Servicio->preguntas.size(), 1);
    // The counter must not move on a cancel, or the next new window would skip a number.
    QCOMPARE(Marco->cliente()->NewChildNum, 0);
    QVERIFY(Marco->cliente()->ventanas().isEmpty());
    QCOMPARE(Marco->cliente()->GetFileData(), nullptr);
}

void MarcoTest::windowCommandsReachTheActiveWindow() {
    TVentanaDeTrabajoChild* ventana = nueva();
    // All three flags are set so that both the rule and the calculation commands in the list below
    // are available.
    ventana->documento().definicionEntradas(1);
    ventana->documento().definicionSalidas(1);
    ventana->documento().definicionReglas(1);
    ventana->actualizar();
    // Attached before the first trigger, since a spy records only what is emitted after its
    // creation.
    QSignalSpy recibidos(ventana, &TVentanaDeTrabajoChild::comandoRecibido);
    const QList<int> comandos = {108, 123, 127, 128, 130, 111, 142, 143, 134, 135, 136, 141};
    for (int numero : comandos) Marco->accion(numero)->trigger();
    QList<int> llegados;
    for (const QList<QVariant>& senal : recibidos) llegados.append(senal.at(0).toInt());
    // Comparing the lists in order proves that each command arrives exactly once and in the
    // sequence sent.
    QCOMPARE(llegados, comandos);
    // Tool-bar buttons send the same commands.
    recibidos.clear();
    // click() does nothing on a disabled button, so this step also depends on the rules flag set
    // above.
    qobject_cast<QAbstractButton*>(Marco->botonBarra(comando::Calcular))->click();
    QCOMPARE(recibidos.size(), 1);
    QCOMPARE(recibidos.at(0).at(0).toInt(), int(comando::Calcular));
}

void MarcoTest::closeWindowsStopsWhenOneRefuses() {
    TVentanaDeTrabajoChild* primera = nueva();
    TVentanaDeTrabajoChild* segunda = nueva();
    // Only the second window has changes, so only it has a reason to ask.
    segunda->documento().archivoSinCambios(1);
    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    Marco->accion(comando::CerrarVentanas)->trigger();
    // The unchanged window stays open as well: one refusal stops the whole command, not just the
    // closing of the window that refused.
    QCOMPARE(Marco->cliente()->ventanas().size(), 2);
    QCOMPARE(
        Servicio->mensajes(),
        QStringList{QStringLiteral("File has changed - New FLS 2|\u00BFDo you want to exit?")});

    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Ok);
    // QPointer turns null when its window is destroyed. Deletion may wait for the event loop, so
    // the check below keeps processing events until both are gone.
    QPointer<TVentanaDeTrabajoChild> p1(primera), p2(segunda);
    Marco->accion(comando::CerrarVentanas)->trigger();
    QTRY_VERIFY(!p1 && !p2);
    QCOMPARE(Servicio->mensajes().size(), 2);  // asked once more, not twice per window
    // With the last window gone, the window commands must be switched off again.
    QVERIFY(!Marco->accion(comando::Cascada)->isEnabled());
}

void MarcoTest::exitAsksEveryWindowAndClosesTheFrame() {
    TVentanaDeTrabajoChild* ventana = nueva();
    ventana->documento().archivoSinCambios(1);
    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    Marco->accion(comando::Salir)->trigger();
    // Cancelling the question keeps both the frame and its window.
    QVERIFY(Marco->isVisible());
    QCOMPARE(Marco->cliente()->ventanas().size(), 1);

    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Ok);
    Marco->accion(comando::Salir)->trigger();
    // Exit hides the frame but doesn't delete it, so Marco can still be used below. The windows
    // may go a little later, hence the waiting check.
    QVERIFY(!Marco->isVisible());
    QTRY_VERIFY(Marco->cliente()->ventanas().isEmpty());
}

void MarcoTest::helpAndAboutCommands() {
    Marco->accion(comando::Contenido)->trigger();
    Marco->accion(comando::Buscar)->trigger();
    // The two requests are kept in the order they were made, so index 0 is Contents and 1 is Find.
    QCOMPARE(Servicio->ayudas.size(), 2);
    QVERIFY(Servicio->ayudas[0].pagina == ServicioDialogos::PaginaAyuda::Contenido);
    QVERIFY(Servicio->ayudas[1].pagina == ServicioDialogos::PaginaAyuda::Buscar);

    bool visto = false;
    // The queued function plays the user: it receives the dialog, looks at it and returns the
    // result code. It writes to visto by reference, so it has to run before this test returns.
    Servicio->guiones.enqueue([&visto](QDialog& d) {
        visto = d.windowTitle() == QStringLiteral("Acerca De...");
        return int(QDialog::Accepted);
    });
    Marco->accion(comando::AcercaDe)->trigger();
    QVERIFY(visto);
    QCOMPARE(Servicio->preguntas.last().texto, QStringLiteral("DialogAcercaDe"));
}

void MarcoTest::destroyingTheFrameWithOpenWindows() {
    // The windows go with the frame, changed or not, without a question and without
    // their notices reaching the half-destroyed frame.
    nueva()->documento().archivoSinCambios(1);
    nueva();
    // Destroyed here and not in cleanup(), while Servicio is still alive to show whether anything
    // was asked. The first window has changes, so an ordinary close would have asked.
    Marco.reset();
    QVERIFY(Servicio->mensajes().isEmpty());
}

QTEST_MAIN(MarcoTest)
#include "marco_test.moc"
