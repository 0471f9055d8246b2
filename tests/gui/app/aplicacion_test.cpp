/*
 * Runs the main frame against a scripted dialog service that records every message and hands out
 * queued file names, so a test arranges the answers first, fires a command and then reads what the
 * user would have been told. The same service is lent to the application object, which is where
 * errors thrown out of an event handler end up being shown. The last test uses the Qt dialog
 * service and a real event loop instead, because it is about the loop ending. All of this needs
 * the program's own application class, so main() is written by hand.
 */
#include "servicio_guion.h"

#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"
#include "help/visor_ayuda.h"
#include "platform/servicio_dialogos_qt.h"

#include "document/documento_sistema.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <stdexcept>

// The application as a whole: errors that no handler expected, files that
// cannot be read, and the end of the program.
class AplicacionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }
    void init() {
        Servicio = std::make_unique<ServicioGuion>();
        aplicacion()->servicio(Servicio.get());
        Marco = std::make_unique<TMarcoFuzzy>(*Servicio);
        Marco->resize(900, 600);
        Marco->show();
    }
    void cleanup() {
        // The application holds a raw pointer to the service, so it is taken back before the
        // service is destroyed below.
        aplicacion()->servicio(nullptr);
        // A test can leave its document marked as changed, and closing such a window normally
        // would ask a question.
        for (TVentanaDeTrabajoChild* v : Marco->cliente()->ventanas()) v->cerrarSinPreguntar();
        Marco.reset();
        Servicio.reset();
    }

    void anUnexpectedErrorIsShownAndEveryWindowStays_data();
    void anUnexpectedErrorIsShownAndEveryWindowStays();
    void openingAFileThatCannotBeReadIsRefused();
    void importingAFileThatCannotBeReadIsRefused();
    void exitEndsTheProgramWithHelpOpen_data();
    void exitEndsTheProgramWithHelpOpen();

private:
    static AplicacionBrumiax* aplicacion() {
        // The cast holds only because main() builds an AplicacionBrumiax; with a plain
        // QApplication it would be undefined behaviour.
        return static_cast<AplicacionBrumiax*>(QCoreApplication::instance());
    }

    QTemporaryDir Carpeta;
    // Declared before Marco so that it is destroyed after it, the same order cleanup() follows.
    std::unique_ptr<ServicioGuion> Servicio;
    std::unique_ptr<TMarcoFuzzy> Marco;
};

void AplicacionTest::anUnexpectedErrorIsShownAndEveryWindowStays_data() {
    QTest::addColumn<QString>("donde");
    QTest::addColumn<bool>("estandar");
    QTest::addColumn<QString>("detalle");
    QTest::newRow("a button's action") << "boton" << true << "broken on purpose";
    QTest::newRow("a timer's action") << "temporizador" << true << "broken on purpose";
    QTest::newRow("not a standard exception") << "temporizador" << false << "unknown error";
}

void AplicacionTest::anUnexpectedErrorIsShownAndEveryWindowStays() {
    QFETCH(QString, donde);
    QFETCH(bool, estandar);
    QFETCH(QString, detalle);
    Marco->accion(comando::Nuevo)->trigger();
    TVentanaDeTrabajoChild* ventana = Marco->cliente()->ventanaActiva();
    QVERIFY(ventana);
    // Despite the method's name, 1 stands for unsaved changes and 0 for none.
    ventana->documento().archivoSinCambios(1);

    const auto fallar = [estandar] {
        if (estandar) throw std::runtime_error("broken on purpose");
        // An int does not derive from std::exception and carries no text, hence the "unknown
        // error" expected in that row.
        throw 42;
    };
    if (donde == QStringLiteral("boton")) {
        QPushButton boton(QStringLiteral("Fail"), Marco.get());
        boton.show();
        connect(&boton, &QPushButton::clicked, this, fallar);
        // The click is delivered synchronously, so the exception is thrown and dealt with before
        // this call returns.
        QTest::mouseClick(&boton, Qt::LeftButton);
    } else {
        // A zero timer fires only once events are processed, which the wait below does.
        QTimer::singleShot(0, this, fallar);
        QTest::qWait(20);
    }

    // A recorded message is its title, a bar and its text, so the title is checked with startsWith
    // and the detail with contains.
    const QStringList mensajes = Servicio->mensajes();
    QCOMPARE(mensajes.size(), 1);
    QVERIFY2(mensajes.first().startsWith(QStringLiteral("Error|")), qPrintable(mensajes.first()));
    QVERIFY2(mensajes.first().contains(detalle), qPrintable(mensajes.first()));
    QCOMPARE(Servicio->preguntas.first().icono, ServicioDialogos::Icono::Error);
    // Nothing was lost: the frame, its window and the unsaved document are there.
    QVERIFY(Marco->isVisible());
    QCOMPARE(Marco->cliente()->ventanas(), QList<TVentanaDeTrabajoChild*>{ventana});
    QCOMPARE(ventana->documento().archivoSinCambios(), 1);
}

void AplicacionTest::openingAFileThatCannotBeReadIsRefused() {
    // A folder passes for a file until it is read.
    const QString ruta = Carpeta.filePath(QStringLiteral("carpeta.dif"));
    QVERIFY(QDir().mkpath(ruta));
    // The queued path is what the open dialog will return, so it must be there before the command
    // runs.
    Servicio->archivos.enqueue(ruta);
    Marco->accion(comando::Abrir)->trigger();
    const QStringList mensajes = Servicio->mensajes();
    QCOMPARE(mensajes.size(), 1);
    QVERIFY2(mensajes.first().startsWith(QStringLiteral("Failure in lecture|")),
             qPrintable(mensajes.first()));
    // The window opens all the same, titled with the file, on the default system.
    TVentanaDeTrabajoChild* ventana = Marco->cliente()->ventanaActiva();
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), ruta);
    QCOMPARE(ventana->documento().definicionReglas(), 0);
    QCOMPARE(ventana->documento().entradas().nombreVariable(0), std::string("Input 1"));
}

void AplicacionTest::importingAFileThatCannotBeReadIsRefused() {
    const QString ruta = Carpeta.filePath(QStringLiteral("carpeta.fis"));
    QVERIFY(QDir().mkpath(ruta));
    Servicio->archivos.enqueue(ruta);
    Marco->accion(comando::Importar)->trigger();
    const QStringList mensajes = Servicio->mensajes();
    QCOMPARE(mensajes.size(), 1);
    QVERIFY2(mensajes.first().startsWith(QStringLiteral("Import|")), qPrintable(mensajes.first()));
    QVERIFY2(mensajes.first().contains(QStringLiteral("carpeta.fis")),
             qPrintable(mensajes.first()));
    QCOMPARE(Servicio->preguntas.last().icono, ServicioDialogos::Icono::Error);
    // Unlike Open, a failed import leaves no window behind.
    QVERIFY(Marco->cliente()->ventanas().isEmpty());
}

void AplicacionTest::exitEndsTheProgramWithHelpOpen_data() {
    QTest::addColumn<bool>("salir");
    QTest::newRow("Exit") << true;
    QTest::newRow("closing the frame") << false;
}

void AplicacionTest::exitEndsTheProgramWithHelpOpen() {
    QFETCH(bool, salir);
    // The program's own dialog service, whose help window is a window of its own.
    ServicioDialogosQt servicioQt;
    TMarcoFuzzy marco(servicioQt);
    marco.resize(900, 600);
    marco.show();
    // The fixture's frame must not stay visible: Qt ends the loop by itself only when the last
    // visible window closes.
    Marco->hide();
    marco.despachar(comando::Nuevo);
    marco.despachar(comando::Contenido);
    VisorAyuda* visor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<VisorAyuda*>(w); v && v->isVisible()) visor = v;
    QVERIFY(visor);

    // Quitting has no effect before exec() is entered, so the exit is queued to happen inside the
    // loop.
    QTimer::singleShot(0, &marco, [&marco, salir] {
        if (salir)
            marco.despachar(comando::Salir);
        else
            marco.close();
    });
    bool sigueAbierto = false;
    QTimer espera;
    espera.setSingleShot(true);
    connect(&espera, &QTimer::timeout, this, [&sigueAbierto] {
        sigueAbierto = true;
        QCoreApplication::quit();
    });
    // A watchdog: if the loop is still running after three seconds it is stopped by force, so the
    // test fails instead of hanging.
    espera.start(3000);
    QApplication::exec();
    QVERIFY2(!sigueAbierto, "the program kept running after its frame closed");
    QVERIFY(!marco.isVisible());
    QVERIFY(!visor->isVisible());
}

int main(int argc, char* argv[]) {
    AplicacionBrumiax aplicacion(argc, argv);
    AplicacionTest prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "aplicacion_test.moc"
