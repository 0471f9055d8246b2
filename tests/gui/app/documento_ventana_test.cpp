/*
 * Runs the document window commands in a real main frame and checks what they leave in the
 * document, the diagram, the window title and the files on disk. Commands are triggered through
 * the frame's actions, while a ServicioGuion answers in place of the user: file names, message
 * answers and dialog scripts are queued beforehand and used up in order. The service also records
 * what was asked, so a test can prove that a question did or did not appear. Each test gets a
 * fresh service and frame, but the temporary folder is shared by the whole run.
 */
#include "servicio_guion.h"

#include "app/dialog_descripcion.h"
#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"
#include "diagram/diagrama_bloques.h"
#include "editors/variables/dialog_auto_entrada.h"

#include "document/documento_sistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using geometria_diagrama::DatosDiagrama;

namespace {

// The question before a changed document is discarded, as "caption|text".
QString preguntaSalir(const QString& documento) {
    // For "New FLS 1" this gives "File has changed - New FLS 1|¿Do you want to exit?", the form in
    // which mensajes() returns a message.
    return QStringLiteral("File has changed - ") + documento +
           QStringLiteral("|\u00BFDo you want to exit?");
}

// Reads a text of the diagram by its position in the list: 5 is the inputs line, 6 the outputs, 7
// the rules and 8 the description. Changing the order of the diagram's texts breaks these tests.
QString textoDeEstado(const DatosDiagrama& datos, int indice) {
    return geometria_diagrama::textos(datos).at(indice).texto;
}

}  // namespace

class DocumentoVentanaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }
    // Runs before each test function and each data row. The service is created first because the
    // frame is built on a reference to it.
    void init() {
        Servicio = std::make_unique<ServicioGuion>();
        Marco = std::make_unique<TMarcoFuzzy>(*Servicio);
        Marco->resize(900, 600);
        Marco->show();
    }
    void cleanup() {
        // Tests may leave windows marked as changed; closing them without the question keeps the
        // teardown from asking a service with no answer queued.
        for (TVentanaDeTrabajoChild* v : Marco->cliente()->ventanas()) v->cerrarSinPreguntar();
        // The frame goes before the service it refers to.
        Marco.reset();
        Servicio.reset();
    }

    void newWindowShowsTheUndefinedDefaultSystem();
    void saveOnANewDocumentAsksForANameAndWrites();
    void openingASavedFileDefinesEverythingAndAsksNothingOnClose();
    void openingAForeignFileIsReportedAndKeepsTheDefault();
    void aFailedSaveIsReportedAndKeepsTheChanges();
    void cancelledSaveAsChangesNothing();
    void closeAsksOnlyWhenThereAreChanges();
    void closeQuestionNamesItsDocument();
    void autodefinitionCommands_data();
    void autodefinitionCommands();
    void autodefinitionCancelledChangesNothing();
    void autodefinitionRefusesZero();
    void descriptionKeepsTwentyEightCharacters();
    void doubleClicksOpenTheIconsCommands();

private:
    // Opens a window the way the user does, through the New command, and relies on the new window
    // becoming the active one.
    TVentanaDeTrabajoChild* nueva() {
        Marco->accion(comando::Nuevo)->trigger();
        return Marco->cliente()->ventanaActiva();
    }
    // Only raises the three "defined" flags; the default system itself stays as it is. Save is
    // disabled while they are down, so the saving tests call this first. actualizar() is needed
    // afterwards because setting a flag on the document does not by itself bring the window up to
    // date.
    void definirTodo(TVentanaDeTrabajoChild* v) {
        v->documento().definicionEntradas(1);
        v->documento().definicionSalidas(1);
        v->documento().definicionReglas(1);
        v->actualizar();
    }
    // Meant to be called from a dialog script. It looks the button up by its exact text, and
    // returns the dialog's result after the click: Accepted if OK was taken, still Rejected if the
    // dialog refused it.
    static int pulsarOk(QDialog& d) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Ok")) b->click();
        return d.result();
    }

    // Lives as long as the test object and removes its contents at the end. Files from earlier
    // tests stay in it, so each test uses its own file names.
    QTemporaryDir Carpeta;
    std::unique_ptr<ServicioGuion> Servicio;
    // Declared after the service so that it is also destroyed before it.
    std::unique_ptr<TMarcoFuzzy> Marco;
};

void DocumentoVentanaTest::newWindowShowsTheUndefinedDefaultSystem() {
    TVentanaDeTrabajoChild* v = nueva();
    const DatosDiagrama& datos = v->diagrama()->datos();
    QCOMPARE(textoDeEstado(datos, 5), QStringLiteral("INPUTS : ?"));
    QCOMPARE(textoDeEstado(datos, 6), QStringLiteral("OUTPUTS : ?"));
    QCOMPARE(textoDeEstado(datos, 7), QStringLiteral("RULES : ?"));
    QCOMPARE(v->documento().archivoNuevo(), 1);
    // The question marks do not mean an empty system: a default input variable already exists, it
    // just has not been defined by the user.
    QCOMPARE(v->documento().entradas().nombreVariable(0), std::string("Input 1"));
    QVERIFY(!Marco->accion(comando::Guardar)->isEnabled());
    guardarCaptura(*Marco, QStringLiteral("marco_ventana_nueva"));
}

void DocumentoVentanaTest::saveOnANewDocumentAsksForANameAndWrites() {
    TVentanaDeTrabajoChild* v = nueva();
    definirTodo(v);
    // Despite the name, 1 means there are changes to save and 0 means there are none, as the
    // checks after saving show.
    v->documento().archivoSinCambios(1);
    const QString ruta = Carpeta.filePath(QStringLiteral("guardado.dif"));
    // Queued before the command is triggered, because trigger() asks for the name and saves before
    // it returns.
    Servicio->archivos.enqueue(ruta);
    Marco->accion(comando::Guardar)->trigger();

    QCOMPARE(Servicio->preguntas.size(), 1);
    QCOMPARE(Servicio->preguntas[0].tipo, QStringLiteral("guardar"));
    QVERIFY(QFileInfo(ruta).size() > 0);
    QCOMPARE(v->windowTitle(), ruta);
    QCOMPARE(v->documento().archivoSinCambios(), 0);
    QCOMPARE(v->documento().archivoNuevo(), 0);

    // Now it has a name: Save writes without asking.
    v->documento().archivoSinCambios(1);
    Marco->accion(comando::Guardar)->trigger();
    // Still the single question from the first save.
    QCOMPARE(Servicio->preguntas.size(), 1);
    QCOMPARE(v->documento().archivoSinCambios(), 0);
}

void DocumentoVentanaTest::openingASavedFileDefinesEverythingAndAsksNothingOnClose() {
    const QString ruta = Carpeta.filePath(QStringLiteral("abierto.dif"));
    {
        // Built and saved without a window; the block ends the document's life before the file is
        // opened again.
        brumiax::DocumentoSistema d;
        d.AutodefinirEntradaRecta(2, 5);
        d.reconstruirMotor();  // as a rule command does before the rules are defined again
        d.descripcion("Two inputs");
        // encodeName turns the path into the bytes the platform uses for file names, which the
        // document takes as a std::string.
        QVERIFY(d.guardarComo(QFile::encodeName(ruta).toStdString()).ok);
    }
    Servicio->archivos.enqueue(ruta);
    Marco->accion(comando::Abrir)->trigger();
    TVentanaDeTrabajoChild* v = Marco->cliente()->ventanaActiva();
    QVERIFY(v);
    // Comparing with an empty list, rather than testing isEmpty(), makes a failure print the
    // unexpected messages.
    QCOMPARE(Servicio->mensajes(), QStringList());
    QCOMPARE(v->windowTitle(), ruta);
    const DatosDiagrama& datos = v->diagrama()->datos();
    QCOMPARE(textoDeEstado(datos, 5), QStringLiteral("INPUTS : 2"));
    // The output was never autodefined before saving, yet it counts as defined: opening a file
    // marks inputs, outputs and rules alike.
    QCOMPARE(textoDeEstado(datos, 6), QStringLiteral("OUTPUTS : 1"));
    QCOMPARE(textoDeEstado(datos, 7), QStringLiteral("RULES : 1"));
    QCOMPARE(textoDeEstado(datos, 8), QStringLiteral("Description : Two inputs"));
    QVERIFY(Marco->accion(comando::Calcular)->isEnabled());
    guardarCaptura(*Marco, QStringLiteral("marco_archivo_abierto"));

    // A QPointer turns null when its window is destroyed. The wait below lets the event loop run,
    // since the deletion may come after trigger() has returned.
    QPointer<TVentanaDeTrabajoChild> p(v);
    Marco->accion(comando::Cerrar)->trigger();
    QTRY_VERIFY(!p);
    QVERIFY(Servicio->mensajes().isEmpty());
}

void DocumentoVentanaTest::openingAForeignFileIsReportedAndKeepsTheDefault() {
    const QString ruta = Carpeta.filePath(QStringLiteral("notas.txt"));
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write("just some notes\n");
    archivo.close();

    Servicio->archivos.enqueue(ruta);
    Marco->accion(comando::Abrir)->trigger();
    QCOMPARE(Servicio->mensajes(),
             QStringList{QStringLiteral("Failure in lecture|The File is not a BRUMIAX File")});
    // Only OK is offered: there is nothing to choose after a failed reading.
    QCOMPARE(Servicio->preguntas.last().botones, int(ServicioDialogos::Ok));
    TVentanaDeTrabajoChild* v = Marco->cliente()->ventanaActiva();
    QVERIFY(v);
    // The window stays open under the file's path, but with the default system and no rules
    // defined.
    QCOMPARE(v->windowTitle(), ruta);
    QCOMPARE(v->estado().definicionReglas, 0);
    QCOMPARE(v->documento().entradas().nombreVariable(0), std::string("Input 1"));

    // An empty file is no system either.
    const QString vacio = Carpeta.filePath(QStringLiteral("vacio.dif"));
    // Opening for writing creates the file with zero bytes, and the temporary QFile closes it at
    // the end of the statement.
    QFile(vacio).open(QIODevice::WriteOnly);
    Servicio->archivos.enqueue(vacio);
    Marco->accion(comando::Abrir)->trigger();
    QCOMPARE(Servicio->mensajes().size(), 2);
    // Windows whose file could not be read are counted too.
    QCOMPARE(Marco->cliente()->NewChildNum, 2);
}

void DocumentoVentanaTest::aFailedSaveIsReportedAndKeepsTheChanges() {
    TVentanaDeTrabajoChild* v = nueva();
    definirTodo(v);
    v->documento().archivoSinCambios(1);
    // The parent folders are never created, so the write cannot succeed.
    const QString sinCarpeta = Carpeta.filePath(QStringLiteral("no/such/folder/x.dif"));
    Servicio->archivos.enqueue(sinCarpeta);
    Marco->accion(comando::GuardarComo)->trigger();
    // The fixed message, then why.
    QCOMPARE(Servicio->mensajes(),
             QStringList{QStringLiteral("Warning|An error has been occurred\n\nThe folder of ") +
                         sinCarpeta + QStringLiteral(" does not exist.")});
    // Neither the title nor the change flag may move on a failed save, or the user could close the
    // window believing the work was stored.
    QCOMPARE(v->windowTitle(), QStringLiteral("New FLS 1"));
    QCOMPARE(v->documento().archivoSinCambios(), 1);

    // A read-only file is not replaced.
    Servicio->olvidar();
    const QString soloLectura = Carpeta.filePath(QStringLiteral("solo-lectura.dif"));
    {
        // The inner block closes the file, and so writes out "kept", before the permissions are
        // taken away.
        QFile f(soloLectura);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    // On Unix, renaming a new file over an old one works even when the old one is read-only, so a
    // refusal here is not something the file system gives for free.
    QVERIFY(
        QFile::setPermissions(soloLectura, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Servicio->archivos.enqueue(soloLectura);
    Marco->accion(comando::GuardarComo)->trigger();
    QCOMPARE(Servicio->mensajes().size(), 1);
    QVERIFY2(Servicio->mensajes().at(0).startsWith(
                 QStringLiteral("Warning|An error has been occurred\n\n")) &&
                 Servicio->mensajes().at(0).contains(QStringLiteral("read-only")),
             qPrintable(Servicio->mensajes().at(0)));
    // Read back from disk, because the message alone would not prove that the contents survived.
    QFile f(soloLectura);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("kept"));
    QCOMPARE(v->windowTitle(), QStringLiteral("New FLS 1"));
    QCOMPARE(v->documento().archivoSinCambios(), 1);
}

void DocumentoVentanaTest::cancelledSaveAsChangesNothing() {
    TVentanaDeTrabajoChild* v = nueva();
    definirTodo(v);
    v->documento().archivoSinCambios(1);
    // No file name is queued, which the service treats as the user cancelling the file dialog.
    Marco->accion(comando::GuardarComo)->trigger();
    QCOMPARE(Servicio->preguntas.size(), 1);
    // The request for a file name is in preguntas but not in mensajes(), so this shows that
    // cancelling is not reported as an error.
    QVERIFY(Servicio->mensajes().isEmpty());
    QCOMPARE(v->documento().archivoSinCambios(), 1);
    QCOMPARE(v->documento().archivoNuevo(), 1);
}

void DocumentoVentanaTest::closeAsksOnlyWhenThereAreChanges() {
    TVentanaDeTrabajoChild* v = nueva();
    QPointer<TVentanaDeTrabajoChild> p(v);
    v->documento().archivoSinCambios(1);
    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    Marco->accion(comando::Cerrar)->trigger();
    QCOMPARE(Servicio->mensajes(), QStringList{preguntaSalir(QStringLiteral("New FLS 1"))});
    QCOMPARE(Servicio->preguntas.last().botones,
             int(ServicioDialogos::Ok | ServicioDialogos::Cancelar));
    // The pointer is tested first: had the window been destroyed, p would be null.
    QVERIFY(p && p->isVisible());

    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Ok);
    Marco->accion(comando::Cerrar)->trigger();
    QTRY_VERIFY(!p);
    QCOMPARE(Servicio->mensajes().size(), 2);
    // With the last window gone there is nothing left to close.
    QVERIFY(!Marco->accion(comando::Cerrar)->isEnabled());

    // An unchanged new window closes without a question.
    QPointer<TVentanaDeTrabajoChild> q(nueva());
    Marco->accion(comando::Cerrar)->trigger();
    QTRY_VERIFY(!q);
    // The count stays at the two questions asked for the first window.
    QCOMPARE(Servicio->mensajes().size(), 2);
}

void DocumentoVentanaTest::closeQuestionNamesItsDocument() {
    // A window opened from a file and a new one, both changed: Exit asks each.
    const QString ruta = Carpeta.filePath(QStringLiteral("pendiente.dif"));
    {
        brumiax::DocumentoSistema d;
        // The default system is enough here: only the file's name matters to the question.
        QVERIFY(d.guardarComo(QFile::encodeName(ruta).toStdString()).ok);
    }
    Servicio->archivos.enqueue(ruta);
    Marco->accion(comando::Abrir)->trigger();
    TVentanaDeTrabajoChild* abierta = Marco->cliente()->ventanaActiva();
    TVentanaDeTrabajoChild* nuevaVentana = nueva();
    QVERIFY(abierta && nuevaVentana && abierta != nuevaVentana);
    abierta->documento().archivoSinCambios(1);
    nuevaVentana->documento().archivoSinCambios(1);
    // Answers are used in the order the windows are asked: OK goes to the opened file and Cancel
    // to the new window.
    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Ok);
    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    Marco->accion(comando::Salir)->trigger();
    // The opened document appears by its file name alone, although its window title is the full
    // path. The new one is number 2 because the opened window already took 1.
    QCOMPARE(Servicio->mensajes(), (QStringList{preguntaSalir(QStringLiteral("pendiente.dif")),
                                                preguntaSalir(QStringLiteral("New FLS 2"))}));
    // One Cancel stops the whole exit, so even the window answered with OK must still be there.
    QCOMPARE(Marco->cliente()->ventanas().size(), 2);
}

// Each row gives a command number, the title its dialog must show, and whether it works on the
// input universe (true) or the output universe (false).
void DocumentoVentanaTest::autodefinitionCommands_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("entradas");
    QTest::newRow("inputs trapezoidal") << 107 << "INPUT UNIVERSE - Trapezoidal Definition" << true;
    QTest::newRow("inputs bell") << 109 << "INPUT UNIVERSE - Bell Definition" << true;
    QTest::newRow("outputs trapezoidal")
        << 120 << "OUTPUT UNIVERSE - Trapezoidal Definition" << false;
    QTest::newRow("outputs bell") << 121 << "OUTPUT UNIVERSE - Bell Definition" << false;
}

void DocumentoVentanaTest::autodefinitionCommands() {
    QFETCH(int, numero);
    QFETCH(QString, titulo);
    QFETCH(bool, entradas);

    TVentanaDeTrabajoChild* v = nueva();
    // Marks the rules as defined so that changing a universe has something to invalidate; the
    // warning checked below depends on it.
    v->documento().definicionReglas(1);
    v->actualizar();
    QString tituloVisto, inicialVar, inicialCon;
    // The texts are copied out and compared after the command, because QCOMPARE leaves its
    // function with a plain return and cannot be used in a lambda that returns int. The cast
    // relies on the command opening a DialogAutoEntrada.
    Servicio->guiones.enqueue([&](QDialog& d) {
        auto& dialogo = static_cast<DialogAutoEntrada&>(d);
        tituloVisto = dialogo.titulo()->text();
        inicialVar = dialogo.campoNumVar()->text();
        inicialCon = dialogo.campoNumCon()->text();
        dialogo.campoNumVar()->setText(QStringLiteral("2"));
        dialogo.campoNumCon()->setText(QStringLiteral("5"));
        return pulsarOk(d);
    });
    Marco->accion(numero)->trigger();

    QCOMPARE(tituloVisto, titulo);
    // The dialog starts from the current universe, which by default has one variable with three
    // sets.
    QCOMPARE(inicialVar, QStringLiteral("1"));
    QCOMPARE(inicialCon, QStringLiteral("3"));
    QCOMPARE(Servicio->mensajes(),
             QStringList{QStringLiteral("Warning|You must define again the rules")});
    QVERIFY(Servicio->preguntas.last().icono == ServicioDialogos::Icono::Exclamacion);

    const brumiax::DocumentoSistema& doc = v->documento();
    const brumiax::Universo& universo = entradas ? doc.entradas() : doc.salidas();
    QCOMPARE(universo.numeroVariables(), 2);
    // Variables count from 0, so 1 is the second one: the five sets must reach every variable, not
    // just the first.
    QCOMPARE(universo.numeroConjuntosEnVariable(1), 5);
    QCOMPARE(entradas ? doc.definicionEntradas() : doc.definicionSalidas(), 1);
    // Rules refer to the sets that were just replaced, so they no longer count as defined, and
    // Calculate is disabled below.
    QCOMPARE(doc.definicionReglas(), 0);
    QCOMPARE(doc.archivoSinCambios(), 1);
    // Outputs also need one of these per variable, so their number must follow the new universe.
    if (!entradas) QCOMPARE(doc.concreto().numeroConcresores(), 2);
    QVERIFY(!Marco->accion(comando::Calcular)->isEnabled());
    QCOMPARE(textoDeEstado(v->diagrama()->datos(), entradas ? 5 : 6),
             entradas ? QStringLiteral("INPUTS : 2") : QStringLiteral("OUTPUTS : 2"));
}

void DocumentoVentanaTest::autodefinitionCancelledChangesNothing() {
    TVentanaDeTrabajoChild* v = nueva();
    Marco->accion(comando::AutodefinirSalidaCurva)
        ->trigger();  // no script: the dialog is cancelled
    // The dialog itself is the one recorded question, so no warning came after the cancellation.
    QCOMPARE(Servicio->preguntas.size(), 1);
    QCOMPARE(v->documento().definicionSalidas(), 0);
    QCOMPARE(v->documento().archivoSinCambios(), 0);
}

void DocumentoVentanaTest::autodefinitionRefusesZero() {
    TVentanaDeTrabajoChild* v = nueva();
    // Neither Accepted nor Rejected, so the check below also fails if the script never ran.
    int resultado = -1;
    Servicio->guiones.enqueue([&](QDialog& d) {
        auto& dialogo = static_cast<DialogAutoEntrada&>(d);
        // An empty field stands for zero variables here. OK must then show an error and leave the
        // dialog unaccepted, which pulsarOk reports as Rejected.
        dialogo.campoNumVar()->setText(QString());
        resultado = pulsarOk(d);
        // Ends the refused dialog as a cancellation, so that the command finishes without touching
        // the document.
        return int(QDialog::Rejected);
    });
    Marco->accion(comando::AutodefinirEntradaRecta)->trigger();
    QCOMPARE(resultado, int(QDialog::Rejected));
    QCOMPARE(Servicio->mensajes().size(), 1);
    QVERIFY(Servicio->mensajes().first().startsWith(QStringLiteral("Error|")));
    QCOMPARE(v->documento().entradas().numeroVariables(), 1);
    QCOMPARE(v->documento().definicionEntradas(), 0);
}

void DocumentoVentanaTest::descriptionKeepsTwentyEightCharacters() {
    TVentanaDeTrabajoChild* v = nueva();
    // Ten digits, ten small letters, ten capitals and ten digits: 40 different enough characters
    // to see the cut, which falls after the "H".
    const QString cuarenta = QStringLiteral("0123456789abcdefghijABCDEFGHIJ0123456789");
    Servicio->guiones.enqueue([&](QDialog& d) {
        auto& dialogo = static_cast<DialogDescripcion&>(d);
        dialogo.campo()->setText(cuarenta);
        return pulsarOk(d);
    });
    Marco->accion(comando::Descripcion)->trigger();
    QCOMPARE(QString::fromStdString(v->documento().descripcion()), cuarenta.left(28));
    QCOMPARE(textoDeEstado(v->diagrama()->datos(), 8),
             QStringLiteral("Description : ") + cuarenta.left(28));
    // The description is saved with the system: a new one is a change to keep.
    QCOMPARE(v->documento().archivoSinCambios(), 1);

    // Cancel keeps what was there, whatever was typed.
    Servicio->guiones.enqueue([](QDialog& d) {
        static_cast<DialogDescripcion&>(d).campo()->setText(QStringLiteral("other"));
        d.reject();
        return d.result();
    });
    Marco->accion(comando::Descripcion)->trigger();
    QCOMPARE(QString::fromStdString(v->documento().descripcion()), cuarenta.left(28));
    guardarCaptura(*Marco, QStringLiteral("marco_con_descripcion"));
}

void DocumentoVentanaTest::doubleClicksOpenTheIconsCommands() {
    TVentanaDeTrabajoChild* v = nueva();
    // Records each command number the window receives, whether or not the command then does
    // anything.
    QSignalSpy recibidos(v, &TVentanaDeTrabajoChild::comandoRecibido);
    // Double-clicks a point of the diagram, in the diagram's own coordinates, and returns the
    // command it produced, or 0 for none. The spy is cleared first so that an earlier click cannot
    // be mistaken for this one.
    auto pulsar = [&](int x, int y) {
        recibidos.clear();
        QTest::mouseDClick(v->diagrama(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        return recibidos.isEmpty() ? 0 : recibidos.first().first().toInt();
    };
    QCOMPARE(pulsar(126, 66), int(comando::VariableEntrada));
    QCOMPARE(pulsar(110, 66), 0);  // border pixel
    QCOMPARE(pulsar(286, 66), int(comando::VariableSalida));
    QCOMPARE(pulsar(206, 26), 0);  // rules need inputs and outputs
    QCOMPARE(pulsar(206, 66), int(comando::Opciones));
    v->documento().definicionEntradas(1);
    v->documento().definicionSalidas(1);
    // Without this the diagram would still work from the old flags, and the click on the rules
    // below would be ignored as before.
    v->actualizar();
    // The same point gave 0 above; only the definition of inputs and outputs has changed.
    QCOMPARE(pulsar(206, 26), int(comando::Reglas));
}

QTEST_MAIN(DocumentoVentanaTest)
#include "documento_ventana_test.moc"
