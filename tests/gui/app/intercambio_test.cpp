/*
 * Runs the import and export commands through the real frame, with a scripted service standing in
 * for the file and message dialogs. File names and answers are queued in Servicio before a command
 * is dispatched, because the command asks for them while it runs. The outcome is then read from
 * the open windows, from the questions the service recorded and from the disk. Two systems count
 * as the same here when they give the same output for one sample input.
 */
#include "servicio_guion.h"

#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"

#include "document/documento_sistema.h"
#include "interop/intercambio_sistemas.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDatos = QStringLiteral(BRUMIAX_TEST_DATA "/interop/");

// x and y are single floats passed by address, so this fits only a system with one input and one
// output.
float salida(brumiax::DocumentoSistema& d, float x) {
    float y = 0.0f;
    d.concreto().salidaConcreta(&x, &y);
    return y;
}

}  // namespace

class IntercambioTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }
    void init() {
        Servicio = std::make_unique<ServicioGuion>();
        Marco = std::make_unique<TMarcoFuzzy>(*Servicio);
        Marco->show();
    }
    void cleanup() {
        // Imported windows count as changed, so an ordinary close would ask a question that has no
        // queued answer.
        for (TVentanaDeTrabajoChild* v : Marco->cliente()->ventanas()) v->cerrarSinPreguntar();
        Marco.reset();
        Servicio.reset();
    }

    void importOpensANewUnsavedWindowWithEverythingDefined() {
        Servicio->archivos.enqueue(kDatos + QStringLiteral("SimpleDimmer.fis"));
        Marco->despachar(comando::Importar);
        QCOMPARE(Marco->cliente()->ventanas().size(), 1);
        TVentanaDeTrabajoChild* v = Marco->cliente()->ventanaActiva();
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("SimpleDimmer.fis"));
        brumiax::DocumentoSistema& d = v->documento();
        QCOMPARE(d.definicionEntradas(), 1);
        QCOMPARE(d.definicionReglas(), 1);
        // Read this flag against its name: 1 means there are changes to save, which is why the
        // close below asks.
        QCOMPARE(d.archivoSinCambios(), 1);
        QCOMPARE(d.archivoNuevo(), 1);
        // The same system the importer builds on its own.
        auto directo =
            brumiax::importarSistema((kDatos + QStringLiteral("SimpleDimmer.fis")).toStdString());
        QVERIFY(directo.ok);
        QCOMPARE(salida(d, 0.3f), salida(*directo.documento, 0.3f));
        // Closing asks, since the import was never saved.
        v->cerrar();
        // Each entry holds a dialog's title and its text, joined by "|".
        QVERIFY(Servicio->mensajes().contains(
            QStringLiteral("File has changed - SimpleDimmer.fis|\u00BFDo you want to exit?")));
    }

    void aSystemOutsideTheModelIsRefusedWhole() {
        Servicio->archivos.enqueue(kDatos + QStringLiteral("Laundry.fis"));
        Marco->despachar(comando::Importar);
        // The refusal must not leave a half-filled window behind.
        QCOMPARE(Marco->cliente()->ventanas().size(), 0);
        QCOMPARE(Servicio->preguntas.last().titulo, QStringLiteral("Import"));
        QVERIFY(Servicio->preguntas.last().texto.contains(QStringLiteral("line 50")));
        QCOMPARE(Servicio->preguntas.last().icono, ServicioDialogos::Icono::Error);
    }

    void exportWritesAFileThatImportsBackToTheSameSystem() {
        Servicio->archivos.enqueue(kDatos + QStringLiteral("SimpleDimmer.fis"));
        Marco->despachar(comando::Importar);
        QTemporaryDir dir;
        const QString destino = dir.filePath(QStringLiteral("dimmer.fcl"));
        Servicio->archivos.enqueue(destino);
        Marco->despachar(comando::Exportar);
        QVERIFY(QFile::exists(destino));
        // Read back with the importer directly, so no second window opens and the active one below
        // is still the source of the export. Going from .fis to .fcl also makes the round trip
        // cross formats.
        auto vuelta = brumiax::importarSistema(destino.toStdString());
        QVERIFY(vuelta.ok);
        QCOMPARE(salida(*vuelta.documento, 0.7f),
                 salida(Marco->cliente()->ventanaActiva()->documento(), 0.7f));
    }

    void aLossyExportAsksFirst() {
        Servicio->archivos.enqueue(kDatos + QStringLiteral("SimpleDimmer.fis"));
        Marco->despachar(comando::Importar);
        brumiax::DocumentoSistema& d = Marco->cliente()->ventanaActiva()->documento();
        // A triangle fuzzifier has no equivalent in the exchange formats.
        const float argumentos[] = {0.0f, 0.1f, 0.1f};
        d.entradas().variable(0).difusorEntrada(
            brumiax::crearDifusor(brumiax::kConjuntoTriangulo, argumentos));
        QTemporaryDir dir;
        const QString destino = dir.filePath(QStringLiteral("dimmer.fis"));
        Servicio->olvidar();
        Servicio->archivos.enqueue(destino);
        // Both queues are filled for each attempt: a target for the file dialog and an answer for
        // the warning. Cancel must leave no file; Ok, further down, must write it.
        Servicio->respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
        Marco->despachar(comando::Exportar);
        QVERIFY(!QFile::exists(destino));
        // File dialogs are recorded in preguntas too, so finding the warning last shows that it
        // comes after the target is chosen.
        QCOMPARE(Servicio->preguntas.last().icono, ServicioDialogos::Icono::Pregunta);
        QVERIFY(Servicio->preguntas.last().texto.contains(QStringLiteral("approximation")));
        Servicio->archivos.enqueue(destino);
        Servicio->respuestasMensaje.enqueue(ServicioDialogos::Ok);
        Marco->despachar(comando::Exportar);
        QVERIFY(QFile::exists(destino));
    }

    void anExportOverAFolderIsRefusedWithItsCause() {
        Servicio->archivos.enqueue(kDatos + QStringLiteral("SimpleDimmer.fis"));
        Marco->despachar(comando::Importar);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("dimmer.fcl"));
        // A folder that already has the target's name makes the write fail without relying on
        // permissions.
        QVERIFY(QDir().mkdir(carpeta));
        Servicio->olvidar();
        Servicio->archivos.enqueue(carpeta);
        Marco->despachar(comando::Exportar);
        // Comparing the whole list also proves that there was just one message.
        QCOMPARE(Servicio->mensajes(),
                 QStringList{QStringLiteral("Warning|An error has been occurred\n\nThe target ") +
                             carpeta + QStringLiteral(" is a folder, not a file.")});
        QVERIFY(QFileInfo(carpeta).isDir());
    }

private:
    // Declared before Marco, so it is destroyed after the frame that was built on it.
    std::unique_ptr<ServicioGuion> Servicio;
    std::unique_ptr<TMarcoFuzzy> Marco;
};

QTEST_MAIN(IntercambioTest)
#include "intercambio_test.moc"
