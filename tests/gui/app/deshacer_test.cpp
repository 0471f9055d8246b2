/*
 * Checks undo and redo by comparing snapshots of the whole document: undo must give back the bytes
 * taken before a command, and redo the bytes taken after it. A test queues a script, runs a
 * command on a work window, and the script plays the user inside the dialog that the command
 * opens. The result is then read from the window's stack, from the text of the Edit menu's actions
 * and from the document's changed flag. Several tests start from preparada(), a small system
 * already saved, so that the flag starts at 0 and the stack empty.
 */
#include "servicio_guion.h"

#include "app/dialog_descripcion.h"
#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"
#include "canvas/lienzo_variable.h"
#include "diagram/diagrama_bloques.h"
#include "editors/operators/dialog_opcion.h"
#include "editors/rules/dialog_base_reglas.h"
#include "editors/rules/dialog_rapida.h"
#include "editors/variables/dialog_auto_entrada.h"
#include "editors/variables/dialog_definir_variable_entrada.h"
#include "editors/variables/dialog_variable_entrada.h"
#include "editors/variables/dialog_variable_salida.h"
#include "generation/dialog_entrena.h"

#include "document/documento_sistema.h"
#include "document/instantanea_documento.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using brumiax::DocumentoSistema;

namespace {

// BRUMIAX_TEST_DATA has to be a string literal given by the build, because it is joined to
// "/interop/" at compile time.
const QString kDatos = QStringLiteral(BRUMIAX_TEST_DATA "/interop/");

// What the user does in the dialog a command opens.
enum class Accion {
    Descripcion,
    // Serves both the input and the output autodefinition commands, which open the same dialog
    // class.
    Autodefinicion,
    BorrarConjuntoEntrada,
    Arrastre,
    BorrarConjuntoSalida,
    BorrarRegla,
    // One rule for each combination of input labels: 3 x 3 = 9 on the prepared system.
    ConjuntoCompleto,
    Implicacion,
    EntrenarNuevo,
};

// Changing the index from code does not send activated(), which Qt keeps for choices made by the
// user, so it is sent by hand to wake the dialog's handlers.
void elegir(QComboBox* lista, int entrada) {
    lista->setCurrentIndex(entrada);
    emit lista->activated(entrada);
}

// Plays one action in an open dialog and returns the value that stands for the dialog's result.
// The static casts trust the caller: an action must be paired with the command that opens its
// dialog, because nothing checks the type at run time.
int hacer(Accion accion, QDialog& d) {
    switch (accion) {
        case Accion::Descripcion:
            static_cast<DialogDescripcion&>(d).campo()->setText(QStringLiteral("After"));
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Ok")) b->click();
            // Returns what the dialog itself decided, so an Ok that it refused is not reported as
            // accepted.
            return d.result();
        case Accion::Autodefinicion: {
            auto& a = static_cast<DialogAutoEntrada&>(d);
            // One variable of five sets differs from the prepared system on both sides, which has
            // two inputs of three and one output of three, so the document is sure to change.
            a.campoNumVar()->setText(QStringLiteral("1"));
            a.campoNumCon()->setText(QStringLiteral("5"));
            a.botonOk()->click();
            return d.result();
        }
        case Accion::BorrarConjuntoEntrada: {
            auto& e = static_cast<DialogVariableEntrada&>(d);
            // Entry 2 is the last of the three sets that the prepared input has.
            elegir(e.TComboBoxNombreConjunto, 2);
            QTest::mouseClick(e.TButtonEliCon, Qt::LeftButton);
            return QDialog::Accepted;
        }
        case Accion::Arrastre: {
            auto& e = static_cast<DialogVariableEntrada&>(d);
            elegir(e.TComboBoxNombreConjunto, 1);
            // The triangle's peak (0 on [-1, 1]) is at (215, 170) of the drawing.
            LienzoVariable* lienzo = e.lienzo();
            // aLienzo() turns a point of the drawing into one of the widget, so the drag is
            // written in drawing coordinates: 35 units to the right, from 215 to 250, at the same
            // height.
            QTest::mousePress(lienzo, Qt::LeftButton, {},
                              LienzoVariable::aLienzo(QPoint(215, 170)));
            QTest::mouseMove(lienzo, LienzoVariable::aLienzo(QPoint(250, 170)));
            QTest::mouseRelease(lienzo, Qt::LeftButton, {},
                                LienzoVariable::aLienzo(QPoint(250, 170)));
            // The drag has already changed the document by now, so the test expects a step even
            // though the dialog ends as rejected.
            return QDialog::Rejected;
        }
        case Accion::BorrarConjuntoSalida: {
            auto& e = static_cast<DialogVariableSalida&>(d);
            elegir(e.TComboBoxNombreConjunto, 0);
            QTest::mouseClick(e.TButtonEliCon, Qt::LeftButton);
            return QDialog::Accepted;
        }
        case Accion::BorrarRegla:
            static_cast<DialogBaseReglas&>(d).botonEliminar()->click();
            return QDialog::Accepted;
        case Accion::ConjuntoCompleto:
            static_cast<DialogRapida&>(d).botonDefinir()->click();
            return QDialog::Accepted;
        case Accion::Implicacion: {
            auto& o = static_cast<DialogOpcion&>(d);
            // Picks an entry other than the current one: 2 when 1 is selected, otherwise 1.
            // Choosing the same entry again would change nothing and leave no step to test.
            elegir(o.listaImplicacion(), o.listaImplicacion()->currentIndex() == 1 ? 2 : 1);
            return QDialog::Accepted;
        }
        case Accion::EntrenarNuevo: {
            auto& e = static_cast<DialogEntrena&>(d);
            e.TRadioButtonNuevo->click();
            // One row of three values, as many as the two inputs and the one output of the
            // prepared system.
            e.TEditTabla->setPlainText(QStringLiteral("0.9;0.9;0.9"));
            e.TButtonEntrenar->click();
            return QDialog::Accepted;
        }
    }
    // Reached only by a value outside the enum, since each case above returns.
    return QDialog::Rejected;
}

QByteArray leer(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

}  // namespace

// Lets QTest carry an Accion in a data column. It must stand at global scope, outside the unnamed
// namespace, and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Accion)

class DeshacerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }
    void init() {
        Servicio = std::make_unique<ServicioGuion>();
        Marco = std::make_unique<TMarcoFuzzy>(*Servicio);
        Marco->resize(900, 600);
        Marco->show();
    }
    void cleanup() {
        // Many tests end with unsaved changes, so the windows are closed without the question
        // before the frame goes, and the service goes last because the frame was built on it.
        for (TVentanaDeTrabajoChild* v : Marco->cliente()->ventanas()) v->cerrarSinPreguntar();
        Marco.reset();
        Servicio.reset();
    }

    void editMenuFollowsTheActiveWindow();
    void everyEditingActionIsOneStep_data();
    void everyEditingActionIsOneStep();
    void aDialogThatChangesNothingMakesNoStep();
    void undoingPastASaveFollowsTheSavedState();
    void aNewDescriptionMarksTheSystemChanged();
    void replacedRulesAreAnnouncedAndComeBack();
    void anImportIsOneStep();
    void anInsertedInputAndItsCoefficientsAreOneStep();
    void theOldestStepsGoWhenTheSnapshotsOutgrowTheLimit();
    void undoOfALargeFastDefinition();

private:
    // Goes through the frame's own command, so the new window is also the active one, which is
    // what the undo and redo actions work on.
    TVentanaDeTrabajoChild* nueva() {
        Marco->accion(comando::Nuevo)->trigger();
        return Marco->cliente()->ventanaActiva();
    }
    // Two inputs and one output of three labels, two rules, saved.
    TVentanaDeTrabajoChild* preparada(const QString& archivo) {
        TVentanaDeTrabajoChild* v = nueva();
        // The document is edited directly and not through commands, so none of this reaches the
        // undo stack and the tests can count their steps from zero.
        DocumentoSistema& d = v->documento();
        d.AutodefinirEntradaRecta(2, 3);
        d.AutodefinirSalidaRecta(1, 3);
        // Leaves a single rule in the engine, which is filled in below as rule 0.
        d.prepararReglas();
        d.motor().regla(0).antecedente(0, 2);
        d.motor().regla(0).antecedente(1, 2);
        d.motor().regla(0).consecuente(0, 1);
        // The second rule is built apart, for two antecedents and one consequent, and the engine
        // takes ownership of it.
        auto segunda = std::make_unique<brumiax::Regla>(2, 1);
        segunda->antecedente(0, 1);
        segunda->antecedente(1, 0);
        segunda->consecuente(0, 2);
        segunda->modificador(0, 1.0f);
        segunda->modificador(1, 1.0f);
        segunda->certeza(1.0f);
        d.motor().adicionarRegla(std::move(segunda));
        d.definicionReglas(1);
        // Must differ from the "After" that the description script types, or that script would
        // change nothing.
        d.descripcion("Before");
        // Saving last clears the changed flag, so the saved state is exactly the one the tests
        // start from.
        guardarComo(v, archivo);
        return v;
    }
    // Queues the name first, since the command asks for it while it runs. The file lands in the
    // temporary folder shared by the whole run, so tests using one name overwrite each other's
    // file.
    void guardarComo(TVentanaDeTrabajoChild* v, const QString& archivo) {
        Servicio->archivos.enqueue(Carpeta.filePath(archivo));
        v->ejecutarComando(comando::GuardarComo);
    }
    // The script has to be waiting before the command starts, because the dialog opens and ends
    // within ejecutarComando().
    void ejecutar(TVentanaDeTrabajoChild* v, int numero, Accion accion) {
        Servicio->guiones.enqueue([accion](QDialog& d) { return hacer(accion, d); });
        v->ejecutarComando(numero);
    }
    // The whole document as bytes, so that one comparison covers variables, rules, options and
    // description together. The changed flag is checked apart.
    static QByteArray estado(TVentanaDeTrabajoChild* v) {
        return QByteArray::fromStdString(brumiax::instantaneaDocumento(v->documento()));
    }
    // Triggers the menu action and not the stack, so it acts on the active window and also
    // exercises the frame's wiring.
    void deshacer() { Marco->accionDeshacer()->trigger(); }
    void rehacer() { Marco->accionRehacer()->trigger(); }

    QTemporaryDir Carpeta;
    std::unique_ptr<ServicioGuion> Servicio;
    std::unique_ptr<TMarcoFuzzy> Marco;
};

void DeshacerTest::editMenuFollowsTheActiveWindow() {
    QAction* menuEdicion = nullptr;
    for (QAction* a : Marco->menuBar()->actions())
        if (a->text() == QStringLiteral("&Edit")) menuEdicion = a;
    QVERIFY(menuEdicion);
    // The menu must hold these two actions and nothing else, in this order.
    QCOMPARE(menuEdicion->menu()->actions(),
             (QList<QAction*>{Marco->accionDeshacer(), Marco->accionRehacer()}));
    // Undo only needs Ctrl+Z among its keys, whereas Redo's list must match in full and in order.
    QVERIFY(Marco->accionDeshacer()->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Z"))));
    QCOMPARE(Marco->accionRehacer()->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                  QKeySequence(QStringLiteral("Ctrl+Y"))}));
    auto* barra = Marco->findChild<QToolBar*>(QStringLiteral("barraHerramientas"));
    QVERIFY(barra->actions().contains(Marco->accionDeshacer()));
    QVERIFY(barra->actions().contains(Marco->accionRehacer()));
    // No window is open yet, so there is nothing to undo.
    QVERIFY(!Marco->accionDeshacer()->isEnabled());

    TVentanaDeTrabajoChild* primera = nueva();
    ejecutar(primera, comando::Descripcion, Accion::Descripcion);
    QCOMPARE(Marco->accionDeshacer()->text(), QStringLiteral("&Undo Description"));
    QVERIFY(Marco->accionDeshacer()->isEnabled());
    QVERIFY(!Marco->accionRehacer()->isEnabled());

    // Each window has its own history.
    TVentanaDeTrabajoChild* segunda = nueva();
    QVERIFY(segunda != primera);
    // The new window is active and its stack is empty, so the action is disabled although the
    // first window still has a step.
    QVERIFY(!Marco->accionDeshacer()->isEnabled());
    Marco->cliente()->setActiveSubWindow(primera);
    QVERIFY(Marco->accionDeshacer()->isEnabled());
    deshacer();
    // A new document has no description, so undoing the only step leaves the text empty.
    QCOMPARE(primera->documento().descripcion(), std::string());
    QCOMPARE(Marco->accionRehacer()->text(), QStringLiteral("&Redo Description"));
}

// Each row gives a command, the script for the dialog it opens and the step name expected after
// "&Undo ". The command and the script must match, because hacer() casts the dialog by the script
// alone.
void DeshacerTest::everyEditingActionIsOneStep_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<Accion>("accion");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("description") << int(comando::Descripcion) << Accion::Descripcion
                                 << QStringLiteral("Description");
    QTest::newRow("input autodefinition")
        << int(comando::AutodefinirEntradaRecta) << Accion::Autodefinicion
        << QStringLiteral("Trapezoidal Input Autodefinition");
    QTest::newRow("output autodefinition")
        << int(comando::AutodefinirSalidaCurva) << Accion::Autodefinicion
        << QStringLiteral("Bell Shaped Output Autodefinition");
    QTest::newRow("input set deleted")
        << int(comando::VariableEntrada) << Accion::BorrarConjuntoEntrada
        << QStringLiteral("Input Variables");
    // Same command and same name as the deleted set above: a step is named after its command, not
    // after what was done in the dialog.
    QTest::newRow("drag") << int(comando::VariableEntrada) << Accion::Arrastre
                          << QStringLiteral("Input Variables");
    QTest::newRow("output set deleted")
        << int(comando::VariableSalida) << Accion::BorrarConjuntoSalida
        << QStringLiteral("Output Variables");
    QTest::newRow("rule deleted") << int(comando::Reglas) << Accion::BorrarRegla
                                  << QStringLiteral("Rules");
    QTest::newRow("fast definition")
        << int(comando::Rapida) << Accion::ConjuntoCompleto << QStringLiteral("Fast Definition");
    QTest::newRow("options") << int(comando::Opciones) << Accion::Implicacion
                             << QStringLiteral("Mathematical Options");
    QTest::newRow("training") << int(comando::Entrenamiento) << Accion::EntrenarNuevo
                              << QStringLiteral("Training");
}

// Follows one edit through its whole life: done, undone, saved again, redone. The prepared system
// gives every row the same starting bytes.
void DeshacerTest::everyEditingActionIsOneStep() {
    QFETCH(int, numero);
    QFETCH(Accion, accion);
    QFETCH(QString, nombre);
    TVentanaDeTrabajoChild* v = preparada(QStringLiteral("antes.dif"));
    const QByteArray antes = estado(v);
    QCOMPARE(v->documento().archivoSinCambios(), 0);

    ejecutar(v, numero, accion);
    const QByteArray despues = estado(v);
    // Guards the rest of the test: if the script had no effect, undo and redo would match
    // trivially.
    QVERIFY(despues != antes);
    // However many changes the dialog made, the command leaves a single step.
    QCOMPARE(v->pila()->count(), 1);
    QCOMPARE(Marco->accionDeshacer()->text(), QStringLiteral("&Undo ") + nombre);
    QCOMPARE(v->documento().archivoSinCambios(), 1);

    deshacer();
    QCOMPARE(estado(v), antes);
    // Undo has come back to the state that was saved, so the document no longer counts as changed.
    QCOMPARE(v->documento().archivoSinCambios(), 0);
    // What is saved now is what was saved before.
    guardarComo(v, QStringLiteral("deshecho.dif"));
    // Compares the files too, so that a difference that the snapshot does not carry but the saved
    // format does would still show.
    QCOMPARE(leer(Carpeta.filePath(QStringLiteral("deshecho.dif"))),
             leer(Carpeta.filePath(QStringLiteral("antes.dif"))));

    // Saving in between must not discard the steps ahead. The saved state is now the undone one,
    // so going forward marks the document as changed again.
    rehacer();
    QCOMPARE(estado(v), despues);
    QCOMPARE(v->documento().archivoSinCambios(), 1);
    // The diagram shows the restored system.
    QCOMPARE(v->diagrama()->datos().definicionReglas, v->documento().definicionReglas());
}

void DeshacerTest::aDialogThatChangesNothingMakesNoStep() {
    TVentanaDeTrabajoChild* v = preparada(QStringLiteral("igual.dif"));
    // A real step goes first, so the checks below would notice a step being added as well as one
    // being lost.
    Servicio->guiones.enqueue([](QDialog& d) { return hacer(Accion::Descripcion, d); });
    v->ejecutarComando(comando::Descripcion);
    QCOMPARE(v->pila()->count(), 1);
    for (int numero : {int(comando::Opciones), int(comando::Reglas), int(comando::VariableEntrada),
                       int(comando::Descripcion)}) {
        // The dialog is opened and cancelled untouched, so the snapshot before and after the
        // command is the same.
        Servicio->guiones.enqueue([](QDialog& d) {
            d.reject();
            return int(QDialog::Rejected);
        });
        v->ejecutarComando(numero);
        QCOMPARE(v->pila()->count(), 1);
    }
    // Looking at the system changes nothing either.
    v->ejecutarComando(comando::Calcular);
    QCOMPARE(v->pila()->count(), 1);
}

// Call the prepared system state 0. Options leads to state 1, which is saved, and deleting a rule
// leads to state 2. The flag must be 0 only at state 1, whichever direction it is reached from.
void DeshacerTest::undoingPastASaveFollowsTheSavedState() {
    TVentanaDeTrabajoChild* v = preparada(QStringLiteral("guardado.dif"));
    ejecutar(v, comando::Opciones, Accion::Implicacion);
    guardarComo(v, QStringLiteral("guardado.dif"));
    QCOMPARE(v->documento().archivoSinCambios(), 0);
    ejecutar(v, comando::Reglas, Accion::BorrarRegla);
    QCOMPARE(v->documento().archivoSinCambios(), 1);

    deshacer();
    QCOMPARE(v->documento().archivoSinCambios(), 0);
    // One step before the save: the document differs from its file again, although nothing new was
    // edited.
    deshacer();
    QCOMPARE(v->documento().archivoSinCambios(), 1);
    rehacer();
    QCOMPARE(v->documento().archivoSinCambios(), 0);
    // Closing at the saved state asks nothing.
    Servicio->olvidar();
    QVERIFY(v->CanClose());
    QVERIFY(Servicio->mensajes().isEmpty());
    rehacer();
    QCOMPARE(v->documento().archivoSinCambios(), 1);

    // A new step after undoing past the save leaves the saved state behind for good.
    deshacer();
    deshacer();
    // Back at state 0, a new step discards the two ahead, and the saved state 1 goes with them.
    // Neither the new state nor state 0 matches the file, so the flag stays at 1 on both sides of
    // the undo.
    ejecutar(v, comando::Descripcion, Accion::Descripcion);
    QCOMPARE(v->documento().archivoSinCambios(), 1);
    deshacer();
    QCOMPARE(v->documento().archivoSinCambios(), 1);
}

void DeshacerTest::aNewDescriptionMarksTheSystemChanged() {
    TVentanaDeTrabajoChild* v = nueva();
    QCOMPARE(v->documento().archivoSinCambios(), 0);
    ejecutar(v, comando::Descripcion, Accion::Descripcion);
    QCOMPARE(v->documento().descripcion(), std::string("After"));
    QCOMPARE(v->documento().archivoSinCambios(), 1);
    Servicio->olvidar();
    // The queued Cancel answers the question asked on closing, which makes CanClose() refuse.
    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    QVERIFY(!v->CanClose());
    QCOMPARE(Servicio->mensajes().size(), 1);
}

// The message appears only when a command throws away existing rules, and it gives the number
// lost, not the number that replaced them.
void DeshacerTest::replacedRulesAreAnnouncedAndComeBack() {
    TVentanaDeTrabajoChild* v = preparada(QStringLiteral("reglas.dif"));
    const QByteArray antes = estado(v);
    ejecutar(v, comando::Rapida, Accion::ConjuntoCompleto);
    // Two inputs of three labels give 3 x 3 = 9 rules in place of the 2 prepared ones.
    QCOMPARE(v->documento().motor().numeroReglas(), 9);
    QCOMPARE(Marco->statusBar()->currentMessage(),
             QStringLiteral(
                 "The previous rule base (2 rules) was replaced. Undo (Ctrl+Z) brings it back."));
    deshacer();
    QCOMPARE(v->documento().motor().numeroReglas(), 2);
    QCOMPARE(estado(v), antes);

    // Other changes announce nothing.
    Marco->statusBar()->clearMessage();
    ejecutar(v, comando::Opciones, Accion::Implicacion);
    QVERIFY(Marco->statusBar()->currentMessage().isEmpty());

    // An autodefinition drops the rules as well.
    ejecutar(v, comando::AutodefinirEntradaRecta, Accion::Autodefinicion);
    QCOMPARE(v->documento().definicionReglas(), 0);
    QVERIFY(Marco->statusBar()->currentMessage().contains(QStringLiteral("(2 rules)")));
    deshacer();
    QCOMPARE(v->documento().definicionReglas(), 1);
    QCOMPARE(v->documento().motor().numeroReglas(), 2);
}

void DeshacerTest::anImportIsOneStep() {
    Servicio->archivos.enqueue(kDatos + QStringLiteral("SimpleDimmer.fis"));
    // Sent to the frame, as no work window exists yet; the import opens one.
    Marco->despachar(comando::Importar);
    TVentanaDeTrabajoChild* v = Marco->cliente()->ventanaActiva();
    QVERIFY(v);
    const QByteArray importado = estado(v);
    QCOMPARE(Marco->accionDeshacer()->text(), QStringLiteral("&Undo Import"));
    QCOMPARE(v->documento().archivoSinCambios(), 1);

    deshacer();
    // An import is a step on top of a new document, so undoing it must leave exactly what a
    // freshly built document holds, with nothing to save.
    DocumentoSistema nuevo;
    QCOMPARE(estado(v), QByteArray::fromStdString(brumiax::instantaneaDocumento(nuevo)));
    QCOMPARE(v->documento().archivoSinCambios(), 0);
    rehacer();
    QCOMPARE(estado(v), importado);
    QCOMPARE(v->documento().archivoSinCambios(), 1);
}

void DeshacerTest::anInsertedInputAndItsCoefficientsAreOneStep() {
    // A first-order system: the output's three linear conclusions have a
    // coefficient for each of the two inputs, then their constant.
    Servicio->archivos.enqueue(kDatos + QStringLiteral("tippersg.fis"));
    Marco->despachar(comando::Importar);
    TVentanaDeTrabajoChild* v = Marco->cliente()->ventanaActiva();
    QVERIFY(v);
    // Reads the parameters of the first output's sets afresh on each call, since it is used before
    // the edit, after it and after the undo.
    const auto parametros = [v] {
        QVector<std::vector<float>> p;
        const brumiax::Variable& tip = v->documento().salidas().variable(0);
        for (int c = 0; c < tip.numeroConjuntos(); ++c) p.append(tip.conjunto(c)->parametros());
        return p;
    };
    const QVector<std::vector<float>> antes = parametros();
    QCOMPARE(antes, (QVector<std::vector<float>>{{0, 0, 5}, {0, 0, 15}, {0, 0, 25}}));
    const QByteArray estadoAntes = estado(v);

    // Two scripts for one command: the click on Insert opens a second dialog while the first is
    // still running, so the second script is taken from the queue inside the first.
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& e = static_cast<DialogVariableEntrada&>(d);
        elegir(e.TComboBoxNombreVariable, 0);
        QTest::mouseClick(e.TButtonInsVar, Qt::LeftButton);
        return QDialog::Accepted;
    });
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& nueva = static_cast<DialogDefinirVariableEntrada&>(d);
        nueva.campoNombre()->setText(QStringLiteral("ambience"));
        nueva.botonOk()->click();
        return d.result();
    });
    v->ejecutarComando(comando::VariableEntrada);
    QCOMPARE(v->documento().entradas().numeroVariables(), 3);
    // The new input gets a coefficient of 0 placed before the constant, so {0, 0, 5} becomes {0,
    // 0, 0, 5} and the conclusions give the same values as before.
    QCOMPARE(parametros(),
             (QVector<std::vector<float>>{{0, 0, 0, 5}, {0, 0, 0, 15}, {0, 0, 0, 25}}));
    // The inner dialog adds no step of its own; the step carries the name of the outer command.
    QCOMPARE(Marco->accionDeshacer()->text(), QStringLiteral("&Undo Input Variables"));
    const QByteArray despues = estado(v);

    deshacer();
    QCOMPARE(v->documento().entradas().numeroVariables(), 2);
    QCOMPARE(parametros(), antes);
    QCOMPARE(estado(v), estadoAntes);
    rehacer();
    QCOMPARE(estado(v), despues);
}

void DeshacerTest::theOldestStepsGoWhenTheSnapshotsOutgrowTheLimit() {
    TVentanaDeTrabajoChild* v = preparada(QStringLiteral("limite.dif"));
    // A step is counted as two snapshots, one before and one after. The descriptions typed below,
    // such as "Text 0", are six characters long like "Before", so the steps come out about the
    // same size.
    const qint64 paso = 2 * qint64(estado(v).size());
    // Room for three steps of this system, give or take a few bytes of text.
    v->pila()->limiteBytes(3 * paso + 20);
    // Entry 0 is the saved system and entry i + 1 the one after description i, so six states are
    // kept for five steps.
    QVector<QByteArray> estados{estado(v)};
    for (int i = 0; i < 5; ++i) {
        Servicio->guiones.enqueue([i](QDialog& d) {
            static_cast<DialogDescripcion&>(d).campo()->setText(QStringLiteral("Text %1").arg(i));
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Ok")) b->click();
            return d.result();
        });
        v->ejecutarComando(comando::Descripcion);
        estados.append(estado(v));
        // The limit holds after each step, not just at the end: old steps are dropped as new ones
        // arrive.
        QVERIFY(v->pila()->bytesGuardados() <= v->pila()->limiteBytes());
    }
    // Of five steps the first two are gone. Those left lead from state 2 to 3, 3 to 4 and 4 to 5,
    // so undoing passes through 4, 3 and 2 and stops there.
    QCOMPARE(v->pila()->count(), 3);
    // The steps kept are the newest, and they still lead back one by one.
    for (int i = 4; i >= 2; --i) {
        deshacer();
        QCOMPARE(estado(v), estados[i]);
    }
    QVERIFY(!v->pila()->canUndo());
    // The saved state went with the dropped steps.
    QCOMPARE(v->documento().archivoSinCambios(), 1);
    for (int i = 3; i <= 5; ++i) {
        rehacer();
        QCOMPARE(estado(v), estados[i]);
    }

    // A step larger than the limit is still kept, alone.
    v->pila()->limiteBytes(10);
    // With a limit of 10 bytes the three earlier steps go, but the newest stays, so the last edit
    // can be undone whatever its size.
    ejecutar(v, comando::Opciones, Accion::Implicacion);
    QCOMPARE(v->pila()->count(), 1);
    deshacer();
    QCOMPARE(estado(v), estados[5]);
}

void DeshacerTest::undoOfALargeFastDefinition() {
    // Seven inputs of five labels: 5^7 = 78,125 rules.
    TVentanaDeTrabajoChild* v = nueva();
    DocumentoSistema& d = v->documento();
    d.AutodefinirEntradaRecta(7, 5);
    d.AutodefinirSalidaRecta(1, 5);
    // Leaves one rule, which is why undoing the fast definition is expected to bring the count
    // back to 1.
    d.prepararReglas();
    d.definicionReglas(1);
    const QByteArray antes = estado(v);

    QElapsedTimer reloj;
    // The times are only printed at the end. No check depends on them, so a slow machine cannot
    // make the test fail.
    reloj.start();
    ejecutar(v, comando::Rapida, Accion::ConjuntoCompleto);
    const qint64 definir = reloj.elapsed();
    QCOMPARE(d.motor().numeroReglas(), 78125);
    reloj.restart();
    deshacer();
    const qint64 deshecho = reloj.elapsed();
    QCOMPARE(v->documento().motor().numeroReglas(), 1);
    reloj.restart();
    rehacer();
    const qint64 rehecho = reloj.elapsed();
    QCOMPARE(v->documento().motor().numeroReglas(), 78125);
    qInfo(
        "78125 rules: fast definition with its step %lld ms, undo %lld ms, redo %lld ms, "
        "%lld bytes kept",
        definir, deshecho, rehecho, v->pila()->bytesGuardados());
    // The counts above would not reveal a wrong rule, so the last undo is checked against the
    // whole snapshot, after a redo has been through the stack as well.
    deshacer();
    QCOMPARE(estado(v), antes);
}

// The standard main is enough here, since these tests do not ask for the program's own application
// object.
QTEST_MAIN(DeshacerTest)
#include "deshacer_test.moc"
