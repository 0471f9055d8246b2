// The platform's keys on the frame's commands, and the frame's title naming
// the active document and marking its unsaved changes.

#include "marco_prueba.h"

#include "app/dialog_descripcion.h"
#include "app/ejemplos.h"
#include "app/fuzzy_app.h"
#include "app/tabla_comandos.h"

#include "document/documento_sistema.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <map>

namespace {

const QString kMarco = QStringLiteral("Fuzzy Locic System");

// Answers the next description dialog with a new text and Ok.
void escribirDescripcion(ServicioGuion& servicio, const QString& texto) {
    servicio.guiones.enqueue([texto](QDialog& d) {
        auto& dialogo = static_cast<DialogDescripcion&>(d);
        dialogo.campo()->setText(texto);
        dialogo.botonOk()->click();
        return d.result();
    });
}

}  // namespace

class AtajosTituloTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        inicializarRecursosBrumiax();
        aislarAjustes();
    }
    void init() {
        Prueba = std::make_unique<MarcoPrueba>();
        Prueba->marco->resize(900, 600);
        Prueba->marco->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Prueba->marco.get()));
    }
    void cleanup() { Prueba.reset(); }

    void commandsCarryThePlatformKeys_data();
    void commandsCarryThePlatformKeys();
    void noTwoActionsShareAKey();
    void keysReachTheirCommands();
    void titleNamesTheActiveDocument();
    void titleMarksUnsavedChangesUntilSavedOrUndone();
    void maximizedWindowKeepsTheSameTitle();

private:
    TMarcoFuzzy& marco() const { return *Prueba->marco; }
    ServicioGuion& servicio() const { return *Prueba->servicio; }
    TVentanaDeTrabajoClient& cliente() const { return Prueba->cliente(); }
    void pulsar(QKeySequence::StandardKey tecla) {
        const QList<QKeySequence> teclas = QKeySequence::keyBindings(tecla);
        QVERIFY(!teclas.isEmpty());
        QTest::keySequence(&marco(), teclas.first());
    }
    // The title a user reads: Qt's mark put in, or taken out.
    QString tituloVisto() const { return marco().windowHandle()->title(); }

    std::unique_ptr<MarcoPrueba> Prueba;
};

void AtajosTituloTest::commandsCarryThePlatformKeys_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("tecla");
    // Whether every platform has a key for it (Exit has none where the window
    // manager's own key closes the program).
    QTest::addColumn<bool>("siempre");
    QTest::newRow("New") << int(comando::Nuevo) << int(QKeySequence::New) << true;
    QTest::newRow("Open") << int(comando::Abrir) << int(QKeySequence::Open) << true;
    QTest::newRow("Save") << int(comando::Guardar) << int(QKeySequence::Save) << true;
    QTest::newRow("Save As") << int(comando::GuardarComo) << int(QKeySequence::SaveAs) << true;
    QTest::newRow("Close") << int(comando::Cerrar) << int(QKeySequence::Close) << true;
    QTest::newRow("Exit") << int(comando::Salir) << int(QKeySequence::Quit) << false;
    QTest::newRow("Contents") << int(comando::Contenido) << int(QKeySequence::HelpContents) << true;
    // Every other command of the menus has no key of its own.
    for (int numero : {int(comando::Importar), int(comando::Descripcion), int(comando::Buscar),
                       int(comando::Calcular), int(comando::CerrarVentanas)})
        QTest::newRow(qPrintable(QString::number(numero)))
            << numero << int(QKeySequence::UnknownKey) << false;
}

void AtajosTituloTest::commandsCarryThePlatformKeys() {
    QFETCH(int, numero);
    QFETCH(int, tecla);
    QFETCH(bool, siempre);
    const auto estandar = QKeySequence::StandardKey(tecla);
    QList<QKeySequence> esperadas = QKeySequence::keyBindings(estandar);
    if (estandar == QKeySequence::SaveAs && esperadas.isEmpty())
        esperadas = {QKeySequence(QStringLiteral("Ctrl+Shift+S"))};
    QCOMPARE(marco().accion(numero)->shortcuts(), esperadas);
    // The menu item shows its first key beside the unchanged text.
    QCOMPARE(marco().accion(numero)->shortcut(), esperadas.value(0));
    if (siempre) QVERIFY(!esperadas.isEmpty());
}

void AtajosTituloTest::noTwoActionsShareAKey() {
    // A key held by two actions of one window fires neither; the work
    // windows' own menus count too.
    marco().accion(comando::Nuevo)->trigger();
    marco().accion(comando::Nuevo)->trigger();
    std::map<QString, QString> duenos;
    for (QAction* accion : marco().findChildren<QAction*>()) {
        for (const QKeySequence& tecla : accion->shortcuts()) {
            const QString texto = tecla.toString();
            QVERIFY2(duenos.count(texto) == 0,
                     qPrintable(texto + QStringLiteral(": ") + duenos[texto] +
                                QStringLiteral(" and ") + accion->text()));
            duenos[texto] = accion->text();
        }
    }
    QVERIFY(duenos.size() >= 10);
}

void AtajosTituloTest::keysReachTheirCommands() {
    pulsar(QKeySequence::New);
    pulsar(QKeySequence::New);
    QCOMPARE(cliente().ventanas().size(), 2);
    TVentanaDeTrabajoChild* primera = cliente().ventanas().at(0);
    TVentanaDeTrabajoChild* segunda = cliente().ventanas().at(1);
    QCOMPARE(cliente().ventanaActiva(), segunda);

    pulsar(QKeySequence::NextChild);
    QCOMPARE(cliente().ventanaActiva(), primera);
    pulsar(QKeySequence::PreviousChild);
    QCOMPARE(cliente().ventanaActiva(), segunda);

    // Close asks a changed window first, as the menu item does.
    segunda->documento().archivoSinCambios(1);
    servicio().respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    pulsar(QKeySequence::Close);
    QCOMPARE(
        servicio().mensajes(),
        QStringList{QStringLiteral("File has changed - New FLS 2|\u00BFDo you want to exit?")});
    QCOMPARE(cliente().ventanas().size(), 2);
    segunda->documento().archivoSinCambios(0);
    pulsar(QKeySequence::Close);
    QTRY_COMPARE(cliente().ventanas().size(), 1);

    servicio().olvidar();
    pulsar(QKeySequence::HelpContents);
    QCOMPARE(servicio().ayudas.size(), 1);
    QVERIFY(servicio().ayudas[0].pagina == ServicioDialogos::PaginaAyuda::Contenido);
    pulsar(QKeySequence::Open);
    QCOMPARE(servicio().preguntas.size(), 1);
    QCOMPARE(servicio().preguntas[0].tipo, QStringLiteral("abrir"));

    // Save and Save As are keys only while the rules are defined.
    servicio().olvidar();
    pulsar(QKeySequence::Save);
    QVERIFY(servicio().preguntas.isEmpty());
    cliente().ventanaActiva()->documento().definicionReglas(1);
    cliente().ventanaActiva()->actualizar();
    pulsar(QKeySequence::Save);
    QTest::keySequence(&marco(), marco().accion(comando::GuardarComo)->shortcut());
    QCOMPARE(servicio().preguntas.size(), 2);
    QCOMPARE(servicio().preguntas[0].titulo, QStringLiteral("Save As"));
    QCOMPARE(servicio().preguntas[1].titulo, QStringLiteral("Save As"));

    // Exit, where the platform has a key for it: the last window has nothing
    // to save, so the frame closes.
    if (!QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()) {
        pulsar(QKeySequence::Quit);
        QVERIFY(!marco().isVisible());
    }
}

void AtajosTituloTest::titleNamesTheActiveDocument() {
    QCOMPARE(marco().windowTitle(), kMarco);
    marco().accion(comando::Nuevo)->trigger();
    QCOMPARE(marco().windowTitle(), kMarco + QStringLiteral(" - [New FLS 1][*]"));
    marco().accion(comando::Nuevo)->trigger();
    QCOMPARE(tituloVisto(), kMarco + QStringLiteral(" - [New FLS 2]"));
    QVERIFY(!marco().isWindowModified());

    cliente().setActiveSubWindow(cliente().ventanas().at(0));
    QCOMPARE(tituloVisto(), kMarco + QStringLiteral(" - [New FLS 1]"));
    // Each window's own state, not the last one's.
    cliente().ventanas().at(1)->documento().archivoSinCambios(1);
    cliente().ventanas().at(1)->actualizar();
    QVERIFY(!marco().isWindowModified());

    marco().accion(comando::CerrarVentanas)->trigger();
    QTRY_VERIFY(cliente().ventanas().isEmpty());
    QCOMPARE(tituloVisto(), kMarco);
    QVERIFY(!marco().isWindowModified());
}

void AtajosTituloTest::titleMarksUnsavedChangesUntilSavedOrUndone() {
    const QVector<Ejemplo> lista = ejemplos::todos();
    QVERIFY(!lista.isEmpty());
    TVentanaDeTrabajoChild* ventana = cliente().abrirEjemplo(lista.first());
    QVERIFY(ventana);
    const brumiax::DocumentoSistema& documento = ventana->documento();
    const QString ejemplo = ventana->windowTitle();
    QCOMPARE(tituloVisto(), kMarco + QStringLiteral(" - [") + ejemplo + QStringLiteral("]"));

    // The mark and the question on closing always agree.
    auto comprobar = [&](bool cambios) {
        QCOMPARE(marco().isWindowModified(), cambios);
        QCOMPARE(documento.CanClose(), !cambios);
        QCOMPARE(tituloVisto().endsWith(QStringLiteral("]*")), cambios);
    };
    comprobar(false);
    escribirDescripcion(servicio(), QStringLiteral("Changed once"));
    marco().accion(comando::Descripcion)->trigger();
    comprobar(true);

    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("guardado.dif"));
    servicio().archivos.enqueue(archivo);
    marco().accion(comando::Guardar)->trigger();  // never saved: asks for a name
    QCOMPARE(tituloVisto(), kMarco + QStringLiteral(" - [") + archivo + QStringLiteral("]"));
    comprobar(false);

    escribirDescripcion(servicio(), QStringLiteral("Changed twice"));
    marco().accion(comando::Descripcion)->trigger();
    comprobar(true);
    marco().accionDeshacer()->trigger();  // back to the saved system
    comprobar(false);
    marco().accionDeshacer()->trigger();  // before the save: changed again
    comprobar(true);
    marco().accionRehacer()->trigger();
    comprobar(false);
    marco().accionRehacer()->trigger();
    comprobar(true);
    marco().accion(comando::Guardar)->trigger();
    comprobar(false);
    // Two descriptions and one name: the last Save wrote without asking.
    QCOMPARE(servicio().preguntas.size(), 3);
}

void AtajosTituloTest::maximizedWindowKeepsTheSameTitle() {
    marco().accion(comando::Nuevo)->trigger();
    TVentanaDeTrabajoChild* primera = cliente().ventanaActiva();
    marco().accion(comando::Nuevo)->trigger();
    TVentanaDeTrabajoChild* segunda = cliente().ventanaActiva();
    segunda->showMaximized();
    // Qt puts a maximized window's title in the frame's; it is not repeated.
    QCOMPARE(tituloVisto(), kMarco + QStringLiteral(" - [New FLS 2]"));
    escribirDescripcion(servicio(), QStringLiteral("Changed"));
    marco().accion(comando::Descripcion)->trigger();
    QCOMPARE(tituloVisto(), kMarco + QStringLiteral(" - [New FLS 2]*"));

    cliente().setActiveSubWindow(primera);
    QCOMPARE(tituloVisto(), kMarco + QStringLiteral(" - [New FLS 1]"));
    cliente().setActiveSubWindow(segunda);
    QCOMPARE(tituloVisto(), kMarco + QStringLiteral(" - [New FLS 2]*"));
    guardarCaptura(marco(), QStringLiteral("marco_maximizada_cambiada"));

    segunda->showNormal();
    QCOMPARE(tituloVisto(), kMarco + QStringLiteral(" - [New FLS 2]*"));
    marco().accionDeshacer()->trigger();
    QCOMPARE(tituloVisto(), kMarco + QStringLiteral(" - [New FLS 2]"));
}

QTEST_MAIN(AtajosTituloTest)
#include "atajos_titulo_test.moc"
