// The frame's other ways to a system: the recent files kept across sessions,
// files dropped on the window, and the examples of File > Examples.

#include "marco_prueba.h"

#include "app/archivos_recientes.h"
#include "app/ejemplos.h"
#include "app/fuzzy_app.h"
#include "app/tabla_comandos.h"
#include "platform/texto_qt.h"

#include "document/documento_sistema.h"
#include "interop/intercambio_sistemas.h"
#include "io/archivo_dif.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cmath>

namespace {

// The macros are string literals that the preprocessor joins to the text beside them. The slash at
// the end lets a bare file name be appended directly.
const QString kDatos = QStringLiteral(BRUMIAX_TEST_DATA "/interop/");
const QString kFuentesEjemplos = QStringLiteral(BRUMIAX_EJEMPLOS "/");

// Separators become "-" and the "&" of the shortcut keys stays in, so one list comparison checks
// order, grouping and keys together.
QStringList textos(const QMenu* menu) {
    QStringList lista;
    for (const QAction* a : menu->actions()) lista.append(a->isSeparator() ? "-" : a->text());
    return lista;
}

// Compares the whole label, "&" and number included, and gives null when nothing matches. Callers
// that trigger the result at once therefore need the label exactly as the menu has it at that
// moment.
QAction* accionDe(const QMenu* menu, const QString& texto) {
    for (QAction* a : menu->actions())
        if (a->text() == texto) return a;
    return nullptr;
}

QStringList titulos(const QList<TVentanaDeTrabajoChild*>& ventanas) {
    QStringList lista;
    for (const TVentanaDeTrabajoChild* v : ventanas) lista.append(v->windowTitle());
    return lista;
}

// Reads without text translation, so comparisons are byte for byte. It takes disk paths and ":/"
// resource paths alike, and a file that cannot be opened gives an empty array.
QByteArray leerBytes(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sends a drag over the frame and, when it is taken, the drop; true when taken.
bool soltar(QWidget& marco, const QList<QUrl>& urls) {
    // The events hold only a pointer to this data. It can live on the stack because sendEvent
    // delivers each event before it returns.
    QMimeData datos;
    datos.setUrls(urls);
    const QPoint punto(marco.width() / 2, marco.height() / 2);
    QDragEnterEvent entrada(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&marco, &entrada);
    // Qt sends no drop to a widget that refused the drag, so the sequence ends here as it would
    // with a real mouse.
    if (!entrada.isAccepted()) return false;
    QDropEvent caida(QPointF(punto), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&marco, &caida);
    return caida.isAccepted();
}

}  // namespace

// Each test gets its own frame and an empty recent list, while the folder and its four sample
// files are made once and shared. A test that wants to delete or change a file must work on its
// own copy.
class RecientesEjemplosTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // The list outlives a frame, so it is emptied before the new frame is built; otherwise entries
    // from the previous test would show up in its menu.
    void init() {
        archivos_recientes::vaciar();
        Prueba = std::make_unique<MarcoPrueba>();
    }
    void cleanup() { Prueba.reset(); }

    void recentFilesSurviveARestartOfTheFrame();
    void onlyTheLastTenAreKept();
    void aMissingRecentFileIsRemovedWithAMessage();
    void onlyFilesThatOpenedAreRemembered();
    void droppedFilesOpenAsTheCommandLineOpensThem();
    void aDropWithoutFilesIsRefused();
    void everyExampleIsListedAndMatchesItsSource();
    void eachExampleOpensUntitledAndComputes_data();
    void eachExampleOpensUntitledAndComputes();
    void fileMenuPicture();

private:
    // Emits by hand the signal that opening the File menu would send, so the submenu is read in
    // its refreshed state. Call it again after each change: labels carry a position, and an action
    // fetched earlier may no longer stand for the same file.
    QMenu* recientes() const {
        emit Prueba->marco->menuBar()->actions().first()->menu()->aboutToShow();
        return Prueba->marco->menuRecientes();
    }

    // Removed with all its contents when the test object is destroyed. Files written by one test
    // stay there for the later ones, so each test uses names of its own.
    QTemporaryDir Carpeta;
    QString SistemaA, SistemaB, Notas, Importable;
    std::unique_ptr<MarcoPrueba> Prueba;
};

void RecientesEjemplosTest::initTestCase() {
    // QtTest runs this once, before the first init() touches the recent list or builds a frame. If
    // a check here fails, none of the tests run.
    inicializarRecursosBrumiax();
    aislarAjustes();
    QVERIFY(Carpeta.isValid());
    // The second name holds an ampersand and spaces on purpose: a menu takes a single "&" as a
    // shortcut mark, so the name shows whether labels are escaped.
    for (QString* ruta : {&SistemaA, &SistemaB}) {
        *ruta = Carpeta.filePath(ruta == &SistemaA ? QStringLiteral("a.dif")
                                                   : QStringLiteral("b & c.dif"));
        brumiax::DocumentoSistema d;
        QVERIFY(d.guardarComo(rutaLocal(*ruta)).ok);
    }
    Notas = Carpeta.filePath(QStringLiteral("notas.txt"));
    QFile notas(Notas);
    QVERIFY(notas.open(QIODevice::WriteOnly));
    notas.write("just some notes\n");
    notas.close();
    // Imported from a copy so that its path lies in the temporary folder like the others.
    Importable = Carpeta.filePath(QStringLiteral("SimpleDimmer.fis"));
    QVERIFY(QFile::copy(kDatos + QStringLiteral("SimpleDimmer.fis"), Importable));
}

// Opens three files, replaces the frame, and then works only from what the new frame's menu
// offers.
void RecientesEjemplosTest::recentFilesSurviveARestartOfTheFrame() {
    QVERIFY(!recientes()->menuAction()->isEnabled());
    Prueba->cliente().abrirArchivos({SistemaA, SistemaB, Importable});

    // A new frame, as in the next session, finds the same list, newest first.
    Prueba = std::make_unique<MarcoPrueba>();
    QVERIFY(recientes()->menuAction()->isEnabled());
    // Qt draws "&&" as one ampersand, so "b & c.dif" must stand in the label as "b && c.dif".
    const QString b = QDir::toNativeSeparators(SistemaB).replace("&", "&&");
    QCOMPARE(textos(recientes()),
             (QStringList{"&1 " + QDir::toNativeSeparators(Importable), "&2 " + b,
                          "&3 " + QDir::toNativeSeparators(SistemaA), "-", "&Clear List"}));

    // Chosen again, each opens as it first did and goes to the top.
    accionDe(recientes(), "&3 " + QDir::toNativeSeparators(SistemaA))->trigger();
    // The first choice turned the order Importable, B, A into A, Importable, B, which is why
    // Importable is now looked up under key 2. This choice then gives Importable, A, B, the order
    // checked below.
    accionDe(recientes(), "&2 " + QDir::toNativeSeparators(Importable))->trigger();
    // A system opened from its own file is titled with the full path, an import with the bare file
    // name.
    QCOMPARE(titulos(Prueba->cliente().ventanas()),
             (QStringList{SistemaA, QStringLiteral("SimpleDimmer.fis")}));
    QCOMPARE(Prueba->cliente().ventanas().at(0)->documento().definicionReglas(), 1);
    QCOMPARE(archivos_recientes::lista(), (QStringList{Importable, SistemaA, SistemaB}));
    QVERIFY(Prueba->servicio->mensajes().isEmpty());

    accionDe(recientes(), "&Clear List")->trigger();
    QVERIFY(archivos_recientes::lista().isEmpty());
    QVERIFY(!recientes()->menuAction()->isEnabled());
}

// Notes twelve paths that are never created on disk: a file need not exist to be noted, only to be
// opened.
void RecientesEjemplosTest::onlyTheLastTenAreKept() {
    QStringList anotados;
    for (int i = 1; i <= 12; ++i) {
        anotados.prepend(Carpeta.filePath(QStringLiteral("s%1.dif").arg(i)));
        archivos_recientes::anotar(anotados.first());
    }
    archivos_recientes::anotar(anotados.at(4));  // again: moves up, not in twice
    // The expected list makes the same move by hand. From s12, s11, s10, s9, s8 and so on, s8 goes
    // to the front, giving s8, s12, s11, s10, s9, s7 down to s3 as the ten kept; s2 and s1 fall
    // off the end.
    anotados.move(4, 0);
    QCOMPARE(archivos_recientes::lista(), anotados.mid(0, 10));
    const QStringList menu = textos(recientes());
    // Ten files, the separator and the clear command.
    QCOMPARE(menu.size(), 12);
    // The tenth entry takes 0 as its key, so the mark stands before the second digit of 10. Here
    // that entry is s3.
    QCOMPARE(menu.at(9), "1&0 " + QDir::toNativeSeparators(anotados.at(9)));
}

void RecientesEjemplosTest::aMissingRecentFileIsRemovedWithAMessage() {
    const QString pasajero = Carpeta.filePath(QStringLiteral("pasajero.dif"));
    // A copy is deleted below, because later tests still need SistemaA itself.
    QVERIFY(QFile::copy(SistemaA, pasajero));
    Prueba->cliente().abrirArchivos({SistemaB, pasajero});
    for (TVentanaDeTrabajoChild* v : Prueba->cliente().ventanas()) v->cerrarSinPreguntar();
    // Closing may finish only once events are processed, so this keeps the event loop turning
    // until the list is empty. With no window left, the check after the menu choice shows that the
    // missing file opened none.
    QTRY_VERIFY(Prueba->cliente().ventanas().isEmpty());
    QVERIFY(QFile::remove(pasajero));

    // It was opened last, so it holds key 1.
    accionDe(recientes(), "&1 " + QDir::toNativeSeparators(pasajero))->trigger();
    // The scripted service records a message as its title and text joined by "|".
    QCOMPARE(Prueba->servicio->mensajes(),
             QStringList{"Recent Files|The file " + QDir::toNativeSeparators(pasajero) +
                         " no longer exists, so it has been removed from the recent files."});
    QVERIFY(Prueba->cliente().ventanas().isEmpty());
    QCOMPARE(archivos_recientes::lista(), QStringList{SistemaB});
    // The remaining file, the separator and the clear command.
    QCOMPARE(textos(recientes()).size(), 3);
}

void RecientesEjemplosTest::onlyFilesThatOpenedAreRemembered() {
    // A file that is no system opens the default system with a message, and
    // a refused import opens nothing: neither is offered again.
    Prueba->cliente().abrirArchivos({Notas, kDatos + QStringLiteral("Laundry.fis")});
    // One message for each of the two files.
    QCOMPARE(Prueba->servicio->mensajes().size(), 2);
    QVERIFY(archivos_recientes::lista().isEmpty());

    // Saving under a name makes it one to come back to.
    const QString guardado = Carpeta.filePath(QStringLiteral("guardado.dif"));
    // The scripted service answers file dialogs from this queue, so the name has to be in place
    // before guardarComo() asks for it.
    Prueba->servicio->archivos.enqueue(guardado);
    // The first window is the default system that opened in place of the notes, since the refused
    // import left none.
    Prueba->cliente().ventanas().first()->guardarComo();
    QCOMPARE(archivos_recientes::lista(), QStringList{guardado});
}

// Mixes two files that can open with a text file and a folder. Unlike abrirArchivos(), which opens
// the default system for the notes, a drop opens no window for them and lists them in one message
// with the folder.
void RecientesEjemplosTest::droppedFilesOpenAsTheCommandLineOpensThem() {
    const QList<QUrl> urls = {QUrl::fromLocalFile(SistemaA), QUrl::fromLocalFile(Notas),
                              QUrl::fromLocalFile(Importable), QUrl::fromLocalFile(Carpeta.path())};
    QVERIFY(soltar(*Prueba->marco, urls));
    QCOMPARE(titulos(Prueba->cliente().ventanas()),
             (QStringList{SistemaA, QStringLiteral("SimpleDimmer.fis")}));
    QCOMPARE(Prueba->cliente().ventanas().at(0)->documento().archivoSinCambios(), 0);
    QCOMPARE(Prueba->cliente().ventanas().at(1)->documento().archivoNuevo(), 1);
    // What cannot open is named, and nothing else is said.
    QCOMPARE(Prueba->servicio->mensajes(),
             QStringList{"Open|Only BRUMIAX systems (.dif) and the .fis and .fcl files of other "
                         "tools open when dropped here. Not opened:\n" +
                         QDir::toNativeSeparators(Notas) + "\n" +
                         QDir::toNativeSeparators(Carpeta.path())});
    // Dropped files enter the recent list by the same rule as others: only those that opened,
    // newest first.
    QCOMPARE(archivos_recientes::lista(), (QStringList{Importable, SistemaA}));
    // The frame names what the last drop made active.
    QVERIFY(Prueba->marco->windowTitle().contains(QStringLiteral("[SimpleDimmer.fis]")));
}

void RecientesEjemplosTest::aDropWithoutFilesIsRefused() {
    // The name ends in .dif, but the address is not a local file, so the extension alone must not
    // be enough.
    QVERIFY(!soltar(*Prueba->marco, {QUrl(QStringLiteral("https://example.org/a.dif"))}));
    QVERIFY(!soltar(*Prueba->marco, {}));
    QVERIFY(Prueba->cliente().ventanas().isEmpty());
    QVERIFY(Prueba->servicio->mensajes().isEmpty());
}

void RecientesEjemplosTest::everyExampleIsListedAndMatchesItsSource() {
    // Each source in examples/systems has its system file, compiled into the
    // program and listed in the menu, and that file is what the source makes.
    const QStringList fuentes =
        QDir(kFuentesEjemplos).entryList({QStringLiteral("*.fis")}, QDir::Files, QDir::Name);
    // Guards the loop below: with a wrong or empty folder it would run over nothing and pass.
    QVERIFY(fuentes.size() >= 4);
    QStringList recursos;
    for (const Ejemplo& e : ejemplos::todos()) recursos.append(e.recurso);
    // The examples come in menu order, by title, whereas the expected paths are gathered by source
    // type. Both lists are sorted before they are compared.
    recursos.sort();
    QStringList esperados;
    for (const QString& fuente : fuentes) {
        const QString nombre = QFileInfo(fuente).completeBaseName() + QStringLiteral(".dif");
        esperados.append(QStringLiteral(":/examples/") + nombre);
        const QByteArray compilado = leerBytes(esperados.last());
        // Differs when the file on disk has changed since the program was built with its copy.
        QCOMPARE(compilado, leerBytes(kFuentesEjemplos + nombre));

        // Imports the source afresh and writes the system to memory, so a change in the importer
        // or in the file format shows up here as well as an edited source.
        brumiax::ResultadoImportacion importado =
            brumiax::importarSistema(rutaLocal(kFuentesEjemplos + fuente));
        QVERIFY2(importado.ok, importado.mensaje.c_str());
        const brumiax::DocumentoSistema& d = *importado.documento;
        const std::string bytes = brumiax::bytesSistemaDif(
            d.descripcion(), d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj());
        QVERIFY2(compilado == QByteArray::fromStdString(bytes),
                 qPrintable(nombre + QStringLiteral(" is not what its source makes: run "
                                                    "examples/systems/regenerate")));
    }
    // A learned example's source is its data, learned again by the script:
    // the file compiled in is the one beside its data.
    for (const QString& datos :
         QDir(kFuentesEjemplos).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name)) {
        const QString nombre = QFileInfo(datos).completeBaseName() + QStringLiteral(".dif");
        esperados.append(QStringLiteral(":/examples/") + nombre);
        QCOMPARE(leerBytes(esperados.last()), leerBytes(kFuentesEjemplos + nombre));
    }
    esperados.sort();
    // Equality works both ways: a source without a listed example fails, and so does a listed
    // example without a source.
    QCOMPARE(recursos, esperados);

    QStringList menu = textos(Prueba->marco->menuEjemplos());
    QStringList titulosEjemplos;
    for (const Ejemplo& e : ejemplos::todos()) titulosEjemplos.append(e.titulo);
    QCOMPARE(menu, titulosEjemplos);
    QVERIFY(menu.contains(QStringLiteral("Tipper: service and food")));
    // The order is that of plain string comparison, so a new example has to be inserted at its
    // place in the list.
    QVERIFY(std::is_sorted(menu.begin(), menu.end()));
}

// One row per example, with its exact menu title and its numbers of inputs and outputs. The row's
// tag also names the saved copy and the screenshot, so it must be usable as a file name. The grid
// in the test feeds exactly two inputs, so an example with another number needs that loop changed
// too.
void RecientesEjemplosTest::eachExampleOpensUntitledAndComputes_data() {
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("entradas");
    QTest::addColumn<int>("salidas");
    QTest::newRow("greenhouse") << "Greenhouse: fans and mist" << 2 << 2;
    QTest::newRow("heater") << "Heater controller" << 2 << 1;
    QTest::newRow("tipper") << "Tipper: service and food" << 2 << 1;
    QTest::newRow("valve") << "Valve flow (learned)" << 2 << 1;
    QTest::newRow("washer") << "Washer: shapes and OR rules" << 2 << 1;
}

void RecientesEjemplosTest::eachExampleOpensUntitledAndComputes() {
    QFETCH(QString, titulo);
    QFETCH(int, entradas);
    QFETCH(int, salidas);
    QAction* accion = accionDe(Prueba->marco->menuEjemplos(), titulo);
    QVERIFY(accion);
    accion->trigger();
    TVentanaDeTrabajoChild* ventana = Prueba->cliente().ventanaActiva();
    QVERIFY(ventana);
    QVERIFY(ventana->windowTitle().endsWith(QStringLiteral(" (example)")));
    QVERIFY(Prueba->servicio->mensajes().isEmpty());
    const brumiax::DocumentoSistema& d = ventana->documento();
    QCOMPARE(d.definicionReglas(), 1);
    QCOMPARE(d.entradas().numeroVariables(), entradas);
    QCOMPARE(d.salidas().numeroVariables(), salidas);
    // Untitled and unchanged: closing asks nothing, Save asks for a name.
    QVERIFY(d.nombreArchivo().empty());
    QVERIFY(d.CanClose());
    // An example is opened from within the program, so it leaves no entry to come back to.
    QVERIFY(archivos_recientes::lista().isEmpty());
    QVERIFY(Prueba->marco->accion(comando::Calcular)->isEnabled());

    // Every output is finite and in its range over a grid of the inputs, and
    // moves with them: the rules reach the outputs.
    for (int s = 0; s < salidas; ++s) {
        const brumiax::Variable& salida = d.salidas().variable(s);
        // The two start crossed over, the least at the top of the range and the greatest at the
        // bottom, so that the first output inside the range replaces both.
        float menor = salida.rangoMaximo(), mayor = salida.rangoMinimo();
        for (int i = 0; i <= 6; ++i) {
            for (int j = 0; j <= 6; ++j) {
                float x[2];
                for (int k = 0; k < 2; ++k) {
                    const brumiax::Variable& v = d.entradas().variable(k);
                    const int paso = k == 0 ? i : j;
                    // Seven evenly spaced values that include both ends: over a range of 0 to 10,
                    // step 3 gives 10 * 3 / 6 = 5. With two inputs that makes 49 points for each
                    // output.
                    x[k] = v.rangoMinimo() + (v.rangoMaximo() - v.rangoMinimo()) * paso / 6.0f;
                }
                const float y = d.concreto().salidaConcreta(s, x);
                QVERIFY(std::isfinite(y));
                // A first-order conclusion may pass the range a little where
                // the data end (the learned valve gives -0.01 at no opening).
                const float holgura = 0.02f * (salida.rangoMaximo() - salida.rangoMinimo());
                QVERIFY2(y >= salida.rangoMinimo() - holgura && y <= salida.rangoMaximo() + holgura,
                         qPrintable(QString::number(y)));
                menor = std::min(menor, y);
                mayor = std::max(mayor, y);
            }
        }
        // The outputs must spread over more than three tenths of the range. For a range of 0 to 30
        // that is more than 9, which an output stuck at one value cannot reach.
        QVERIFY2(mayor - menor > 0.3f * (salida.rangoMaximo() - salida.rangoMinimo()),
                 qPrintable(QStringLiteral("output %1 barely moves: %2 to %3")
                                .arg(s + 1)
                                .arg(menor)
                                .arg(mayor)));
    }

    // No name is queued yet, so the question is recorded but gets no answer and the document stays
    // untitled. That is why the second Save below asks again and takes the queued name.
    Prueba->marco->accion(comando::Guardar)->trigger();
    QCOMPARE(Prueba->servicio->preguntas.size(), 1);
    QCOMPARE(Prueba->servicio->preguntas[0].tipo, QStringLiteral("guardar"));
    const QString copia = Carpeta.filePath(QTest::currentDataTag() + QStringLiteral(".dif"));
    Prueba->servicio->archivos.enqueue(copia);
    Prueba->marco->accion(comando::Guardar)->trigger();
    const Ejemplo* ejemplo = nullptr;
    // Kept in a named variable because the pointer found in the loop points into it and is used
    // after the loop.
    const QVector<Ejemplo> lista = ejemplos::todos();
    for (const Ejemplo& e : lista)
        if (e.titulo == titulo) ejemplo = &e;
    QVERIFY(ejemplo);
    // Saved as it came: the same system the program carries.
    QCOMPARE(leerBytes(copia), leerBytes(ejemplo->recurso));
    QCOMPARE(ventana->windowTitle(), copia);
    guardarCaptura(*Prueba->marco, QStringLiteral("ejemplo_") + QTest::currentDataTag());
}

void RecientesEjemplosTest::fileMenuPicture() {
    // Noted directly, without opening any window. The last one noted, SistemaA, heads the list.
    archivos_recientes::anotar(Importable);
    archivos_recientes::anotar(SistemaB);
    archivos_recientes::anotar(SistemaA);
    Prueba->marco->resize(900, 420);
    Prueba->cliente().abrirEjemplo(ejemplos::todos().at(2));

    // The File menu open with its Recent Files, drawn over the frame.
    QMenu* archivo = Prueba->marco->menuBar()->actions().first()->menu();
    emit archivo->aboutToShow();
    // popup() returns at once, where exec() would hold the test until the menu closed.
    archivo->popup(Prueba->marco->mapToGlobal(QPoint(0, Prueba->marco->menuBar()->height())));
    archivo->setActiveAction(Prueba->marco->menuRecientes()->menuAction());
    QMenu* recientes = Prueba->marco->menuRecientes();
    const QRect item = archivo->actionGeometry(recientes->menuAction());
    recientes->popup(archivo->mapToGlobal(item.topRight()));
    QVERIFY(QTest::qWaitForWindowExposed(archivo));
    QVERIFY(QTest::qWaitForWindowExposed(recientes));

    // Menus are windows of their own, so grabbing the frame leaves them out. They are grabbed
    // separately and painted on at their screen position less the frame's: with the frame at (100,
    // 50), a menu at (100, 72) is drawn at (0, 22).
    QPixmap imagen = Prueba->marco->grab();
    QPainter pintor(&imagen);
    const QPoint origen = Prueba->marco->mapToGlobal(QPoint(0, 0));
    pintor.drawPixmap(archivo->pos() - origen, archivo->grab());
    pintor.drawPixmap(recientes->pos() - origen, recientes->grab());
    // Painting has to be finished before the picture is saved.
    pintor.end();
    // Saving a picture does not create folders, and mkpath() also succeeds when the folder is
    // already there.
    QDir().mkpath(QStringLiteral(BRUMIAX_CAPTURAS));
    QVERIFY(imagen.save(QStringLiteral(BRUMIAX_CAPTURAS "/menu_archivo.png")));

    // What the picture shows: the keys beside the commands, the three files.
    QCOMPARE(Prueba->marco->accion(comando::Nuevo)->shortcut(),
             QKeySequence::keyBindings(QKeySequence::New).value(0));
    QCOMPARE(textos(recientes).size(), 5);
    recientes->hide();
    archivo->hide();
}

// The class is declared in a .cpp file, so the code moc generates for it has to be included here,
// after the declaration.
QTEST_MAIN(RecientesEjemplosTest)
#include "recientes_ejemplos_test.moc"
