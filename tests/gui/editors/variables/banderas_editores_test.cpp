/*
 * Drives the main window through its input and output variable editors and checks which document
 * flags move afterwards. The document is made through the menu action, its flags are set by hand,
 * and a command opens an editor whose clicks come from a script queued beforehand. Scripts are
 * taken in queue order, so the editor's script goes in ahead of the one for the insertion dialog
 * it opens. The steps share one document, and later ones build on the variables left by earlier
 * ones.
 */
#include "editores_comun.h"

using namespace brumiax;
using namespace editores;

class BanderasEditoresTest : public QObject, private BancoEditores {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }
    void init() { preparar(); }
    void cleanup() { desmontar(); }

    void workWindowFlagsAfterTheEditors();
};

void BanderasEditoresTest::workWindowFlagsAfterTheEditors() {
    TMarcoFuzzy marco(*Servicio);
    marco.show();
    marco.accion(comando::Nuevo)->trigger();
    TVentanaDeTrabajoChild* ventana = marco.cliente()->ventanaActiva();
    DocumentoSistema& doc = ventana->documento();
    doc.definicionReglas(1);
    // Despite its name, 1 here means unsaved changes and 0 means none; it is cleared so that the
    // rise to 1 after Ok can be seen.
    doc.archivoSinCambios(0);

    // Ok at once: the universe counts as defined and the document as changed.
    Servicio->guiones.enqueue([](QDialog& d) {
        pulsar(static_cast<DialogVariable&>(d).TButtonOk);
        return d.result();
    });
    ventana->ejecutarComando(comando::VariableEntrada);
    QVERIFY(Servicio->mensajes().isEmpty());
    QCOMPARE(doc.definicionEntradas(), 1);
    QCOMPARE(doc.archivoSinCambios(), 1);
    QCOMPARE(doc.definicionReglas(), 1);

    // Escape without changes: no flag moves.
    doc.archivoSinCambios(0);
    Servicio->guiones.enqueue(rechazar());
    ventana->ejecutarComando(comando::VariableSalida);
    QCOMPARE(doc.definicionSalidas(), 0);
    QCOMPARE(doc.archivoSinCambios(), 0);
    QVERIFY(Servicio->mensajes().isEmpty());

    // A new output variable: the rules must be defined again.
    Servicio->guiones.enqueue([](QDialog& d) {
        // This click opens a second dialog inside the running script, and the Ok below is reached
        // once the script queued next has accepted "Torque".
        pulsar(static_cast<DialogVariable&>(d).TButtonInsVar);
        pulsar(static_cast<DialogVariable&>(d).TButtonOk);
        return d.result();
    });
    Servicio->guiones.enqueue(aceptarVariable(QStringLiteral("Torque"), "0", "5"));
    ventana->ejecutarComando(comando::VariableSalida);
    QCOMPARE(Servicio->mensajes(), QStringList{kRedefinir});
    QCOMPARE(Servicio->preguntas.last().icono, ServicioDialogos::Icono::Exclamacion);
    QCOMPARE(doc.definicionSalidas(), 1);
    QCOMPARE(doc.definicionReglas(), 0);
    QVERIFY(!doc.EnableCalcular());
    QVERIFY(!marco.accion(comando::Calcular)->isEnabled());
    QVERIFY(!marco.accion(comando::Guardar)->isEnabled());

    // Escape after edits that broke the rules still reports it, so the
    // mismatched rules cannot be saved or evaluated.
    doc.definicionReglas(1);
    doc.archivoSinCambios(0);
    Servicio->olvidar();
    // Cleared so that leaving by Escape can be told from Ok: Ok set this flag to 1 in the first
    // step, while Escape must leave it at 0 although a variable was added.
    doc.definicionEntradas(0);
    Servicio->guiones.enqueue([](QDialog& d) {
        pulsar(static_cast<DialogVariable&>(d).TButtonInsVar);
        d.reject();
        return d.result();
    });
    Servicio->guiones.enqueue(aceptarVariable(QStringLiteral("Load"), "0", "1"));
    ventana->ejecutarComando(comando::VariableEntrada);
    QCOMPARE(Servicio->mensajes(), QStringList{kRedefinir});
    QCOMPARE(doc.definicionReglas(), 0);
    QCOMPARE(doc.definicionEntradas(), 0);
    QCOMPARE(doc.archivoSinCambios(), 1);
    QCOMPARE(doc.entradas().numeroVariables(), 2);

    // Escape after a harmless edit keeps the edit and marks it unsaved.
    doc.archivoSinCambios(0);
    Servicio->olvidar();
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& editor = static_cast<DialogVariableEntrada&>(d);
        elegir(editor.TComboBoxDifusor, 1);
        d.reject();
        return d.result();
    });
    ventana->ejecutarComando(comando::VariableEntrada);
    QVERIFY(Servicio->mensajes().isEmpty());
    QCOMPARE(doc.archivoSinCambios(), 1);
    QCOMPARE(doc.entradas().difusor(0).identificador(), int(kConjuntoTriangulo));
    ventana->cerrarSinPreguntar();
}

QTEST_MAIN(BanderasEditoresTest)
#include "banderas_editores_test.moc"
