/*
 * Drives the dialog that defines a rule base in one step, and the window commands that open the
 * rule dialogs. The dialog tests give the engine of a small system to a DialogRapida, click its
 * buttons and read the result back from that same engine, while ServicioGuion records the messages
 * as title|text. The command tests go through a frame and a child window instead, because there
 * the command prepares the document before a dialog opens. Changes go straight into the engine,
 * and recorded messages pile up until olvidar() is called.
 */
#include "servicio_guion.h"
#include "sistema_reglas.h"

#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"
#include "canvas/flechas_ajuste.h"
#include "editors/rules/dialog_base_reglas.h"
#include "editors/rules/dialog_ir_a_regla.h"
#include "editors/rules/dialog_rapida.h"

#include "inference/maquina_inferencia.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using brumiax::DocumentoSistema;
using brumiax::MaquinaInferencia;

namespace {

// Collects the label index that every rule gives to one output, in rule order, so a whole trend
// can be compared with one list. Four rules of which only the last has label 1 give {0, 0, 0, 1}.
std::vector<int> consecuentes(const MaquinaInferencia& motor, int salida) {
    std::vector<int> c;
    for (int j = 0; j < motor.numeroReglas(); ++j) c.push_back(motor.numConjuntoSalida(j, salida));
    return c;
}

// Start of the recorded form of a success message: the title, then the bar that separates it from
// the text.
const QString Terminado = QStringLiteral("Definition finished|");

}  // namespace

class RapidaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void openingStateAndTexts();
    void outputVariableStepping();
    void completeSetReportsItsCount();
    void trendsFillTheShownOutputOnly_data();
    void trendsFillTheShownOutputOnly();
    void absurdOrEmptyCompleteSetsAreRefused_data();
    void absurdOrEmptyCompleteSetsAreRefused();
    void trendOnAnOutputWithoutLabelsIsRefused();
    void changesStayAfterCancel();

    void ruleCommandsRebuildOnlyUndefinedRules_data();
    void ruleCommandsRebuildOnlyUndefinedRules();
    void ruleCommandsKeepTheChosenOperators();

private:
    // The frame is built with a reference to the service, so the order of the members matters:
    // they are destroyed from last to first, and the service must outlive the frame.
    struct Ventana {
        std::unique_ptr<ServicioGuion> servicio;
        std::unique_ptr<TMarcoFuzzy> marco;
        // Borrowed from the frame's client, not owned; it must not be used after the frame is
        // gone.
        TVentanaDeTrabajoChild* ventana;
    };
    // Opens a fresh document through the New command and returns its window. Moving the struct
    // moves just the pointers, so the service stays at the address that the frame refers to.
    static Ventana nuevaVentana() {
        Ventana v;
        v.servicio = std::make_unique<ServicioGuion>();
        v.marco = std::make_unique<TMarcoFuzzy>(*v.servicio);
        v.marco->accion(comando::Nuevo)->trigger();
        v.ventana = v.marco->cliente()->ventanaActiva();
        return v;
    }
};

void RapidaTest::openingStateAndTexts() {
    // One input with three labels and two outputs with three and two labels. Only the first output
    // gets names; the second keeps the default ones.
    auto documento = sistemaDeReglas({3}, {3, 2});
    nombrar(documento->salidas(), 0, "Speed", {"Slow", "Medium", "Fast"});
    ServicioGuion servicio;
    DialogRapida dialogo(servicio, documento->motor());
    dialogo.show();
    guardarCaptura(dialogo, QStringLiteral("DialogRapida"));
    // Texts are compared letter by letter, so a change of wording in the dialog has to be made
    // here as well.
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Fast Definition of the Rula Base"));
    // first() must not be called on an empty list, so this check comes before it.
    QVERIFY(!dialogo.findChildren<QLabel*>().isEmpty());
    QCOMPARE(dialogo.findChildren<QLabel*>().first()->text(), QStringLiteral("Output Variable:"));
    QCOMPARE(dialogo.botonDefinir()->text(), QStringLiteral("Define a complet set of rules"));
    QCOMPARE(dialogo.botonCreciente()->text(), QStringLiteral("Increasing trend"));
    QCOMPARE(dialogo.botonDecreciente()->text(), QStringLiteral("Decreasing trend"));
    QCOMPARE(dialogo.botonConstante()->text(), QStringLiteral("Constant trend"));
    QCOMPARE(dialogo.botonOk()->text(), QStringLiteral("Ok"));
    QCOMPARE(dialogo.botonCancelar()->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialogo.botonAyuda()->text(), QStringLiteral("Help"));
    QCOMPARE(dialogo.cajaVariable()->text(), QStringLiteral("Speed"));
    QVERIFY(dialogo.cajaVariable()->isReadOnly());
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(textos(dialogo.listaEtiquetas()), (QStringList{"Slow", "Medium", "Fast"}));
    QCOMPARE(dialogo.listaEtiquetas()->currentRow(), 0);
    QCOMPARE(dialogo.numeroVariable(), 0);
    QCOMPARE(dialogo.numeroConjunto(), 0);
    // No trend is preselected when the dialog opens, because the buttons carry out an action and
    // do not show a state of the rules.
    for (QRadioButton* b :
         {dialogo.botonCreciente(), dialogo.botonDecreciente(), dialogo.botonConstante()})
        QVERIFY(!b->isChecked());
    dialogo.botonAyuda()->click();
    QCOMPARE(servicio.ayudas.first().tema, 14);
}

// Walks past both ends of the two outputs: the down arrow at the first and the up arrow at the
// last change nothing.
void RapidaTest::outputVariableStepping() {
    auto documento = sistemaDeReglas({3}, {3, 2});
    ServicioGuion servicio;
    DialogRapida dialogo(servicio, documento->motor());
    dialogo.show();
    dialogo.flechasVariable()->flechaAbajo()->click();
    QCOMPARE(dialogo.numeroVariable(), 0);
    // Label 2 is chosen on purpose. The next output has just two labels, so keeping index 2 would
    // point past its list; the selection must go back to 0.
    elegirFila(dialogo.listaEtiquetas(), 2);
    QCOMPARE(dialogo.numeroConjunto(), 2);
    dialogo.flechasVariable()->flechaArriba()->click();
    QCOMPARE(dialogo.numeroVariable(), 1);
    QCOMPARE(dialogo.numeroConjunto(), 0);
    // Variables and labels without a given name are numbered from 1 in the texts, while the
    // indexes start at 0.
    QCOMPARE(dialogo.cajaVariable()->text(), QStringLiteral("Variable2"));
    QCOMPARE(textos(dialogo.listaEtiquetas()), (QStringList{"Label 1", "Label 2"}));
    dialogo.flechasVariable()->flechaArriba()->click();
    QCOMPARE(dialogo.numeroVariable(), 1);
    dialogo.flechasVariable()->flechaAbajo()->click();
    QCOMPARE(dialogo.numeroVariable(), 0);
    QCOMPARE(dialogo.cajaVariable()->text(), QStringLiteral("Variable1"));
    // Going back fills the list again with the three labels of the first output.
    QCOMPARE(dialogo.listaEtiquetas()->count(), 3);
}

// A complete set has one rule per combination of input labels: 3 x 4 = 12. The last input changes
// fastest, so rule 5 is (5 / 4, 5 % 4) = (1, 1) and rule 11 is (2, 3).
void RapidaTest::completeSetReportsItsCount() {
    auto documento = sistemaDeReglas({3, 4}, {3});
    MaquinaInferencia& motor = documento->motor();
    // Gives the existing rule another certainty, so the loop below can show that the new set
    // starts at 1 and inherits nothing.
    motor.certeza(0, 0.3f);
    ServicioGuion servicio;
    DialogRapida dialogo(servicio, motor);
    dialogo.botonDefinir()->click();
    QCOMPARE(servicio.mensajes(),
             QStringList{Terminado + QStringLiteral("It has been definded 12 rules")});
    QCOMPARE(motor.numeroReglas(), 12);
    QCOMPARE(motor.regla(5).antecedentes(), (std::vector<int>{1, 1}));
    QCOMPARE(motor.regla(11).antecedentes(), (std::vector<int>{2, 3}));
    // New rules are neutral: certainty 1, hedge 1 on the first input and the first label of the
    // output.
    for (int j = 0; j < 12; ++j) {
        QCOMPARE(motor.certeza(j), 1.0f);
        QCOMPARE(motor.modificador(j, 0), 1.0f);
        QCOMPARE(motor.numConjuntoSalida(j, 0), 0);
    }
}

// Nine rules over two inputs of three labels. In the increasing row the label follows the sum of
// the two antecedent indexes: 0 or 1 gives 0, 2 or 3 gives 1, and 4 gives 2. So rule 5, which is
// (1, 2), gets label 1.
void RapidaTest::trendsFillTheShownOutputOnly_data() {
    QTest::addColumn<int>("tendencia");
    QTest::addColumn<int>("etiqueta");
    QTest::addColumn<std::vector<int>>("esperados");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("increasing") << 0 << 0 << std::vector<int>{0, 0, 1, 0, 1, 1, 1, 1, 2}
                                << "Rules have been defined with an increasing trend";
    // Mirror image of the increasing row: each label is 2 minus the one there.
    QTest::newRow("decreasing") << 1 << 0 << std::vector<int>{2, 2, 1, 2, 1, 1, 1, 1, 0}
                                << "Rules have been defined with a decreasing trend";
    // The constant trend is the one that uses the selected label, here 2. The parentheses make
    // nine copies of 2; braces would make the two elements 9 and 2.
    QTest::newRow("constant") << 2 << 2 << std::vector<int>(9, 2)
                              << "Rules have been defined with a constant trend";
}

void RapidaTest::trendsFillTheShownOutputOnly() {
    QFETCH(int, tendencia);
    QFETCH(int, etiqueta);
    QFETCH(std::vector<int>, esperados);
    QFETCH(QString, mensaje);
    auto documento = sistemaDeReglas({3, 3}, {3, 3});
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogRapida dialogo(servicio, motor);
    dialogo.show();
    dialogo.botonDefinir()->click();
    // The first output is set to label 1 in every rule, a value that a complete set does not leave
    // there, so an overwrite would be noticed.
    for (int j = 0; j < motor.numeroReglas(); ++j) motor.numConjuntoSalida(j, 0, 1);
    // Drops the message of the complete set, so that just the message of the trend is compared.
    servicio.olvidar();
    // The second output is the one filled; the first keeps its labels.
    dialogo.flechasVariable()->flechaArriba()->click();
    elegirFila(dialogo.listaEtiquetas(), etiqueta);
    // Maps the number in the data row to its button: 0 increasing, 1 decreasing, anything else
    // constant.
    QRadioButton* boton = tendencia == 0   ? dialogo.botonCreciente()
                          : tendencia == 1 ? dialogo.botonDecreciente()
                                           : dialogo.botonConstante();
    // A simulated press and release on the visible button, so the radio button goes through its
    // normal checking before the dialog clears it.
    QTest::mouseClick(boton, Qt::LeftButton);
    QCOMPARE(servicio.mensajes(), QStringList{Terminado + mensaje});
    QCOMPARE(consecuentes(motor, 1), esperados);
    QCOMPARE(consecuentes(motor, 0), std::vector<int>(9, 1));
    QVERIFY(!boton->isChecked());
    // Cleared, so it can be chosen again at once.
    QTest::mouseClick(boton, Qt::LeftButton);
    // A second message shows that the repeated click ran the trend again, with the same button.
    QCOMPARE(servicio.mensajes().size(), 2);
    QVERIFY(!boton->isChecked());
}

// The rows cover the different limits. The number of rules is the label count raised to the number
// of inputs, and etiquetas equal to 0 asks the test to remove the labels altogether.
void RapidaTest::absurdOrEmptyCompleteSetsAreRefused_data() {
    QTest::addColumn<int>("variables");
    QTest::addColumn<int>("etiquetas");
    QTest::addColumn<int>("puntos");
    QTest::addColumn<QString>("mensaje");
    // 10 labels on 6 inputs make 1,000,000 rules, ten times the limit.
    QTest::newRow("a million rules")
        << 6 << 10 << 1
        << "Error|A complete set of rules for these input variables would have more than 100000 "
           "rules. Use fewer input variables or fewer labels.";
    // 9 to the power of 40 is about 1.5e38, far beyond 64 bits. A product that wrapped around
    // could look small, so this row must still end in the limit message.
    QTest::newRow("beyond any integer")
        << 40 << 9 << 1
        << "Error|A complete set of rules for these input variables would have more than 100000 "
           "rules. Use fewer input variables or fewer labels.";
    // 21 output grid points x 100 x 100 sample points x 2 inputs leave room for 238 rules.
    QTest::newRow("beyond the calculation bound")
        << 2 << 20 << 100
        << "Error|A complete set of rules for these input variables would have more than 238 "
           "rules. Use fewer input variables or fewer labels.";
    // Without labels there is no combination at all, so the product would be 0; this case has a
    // message of its own.
    QTest::newRow("an input without labels")
        << 2 << 0 << 1
        << "Error|Every input variable needs at least one label before a complete set of rules "
           "can be defined.";
}

// Prepares a base of two rules, asks for a complete set that must be refused, and checks that both
// the message and the old base are as expected.
void RapidaTest::absurdOrEmptyCompleteSetsAreRefused() {
    QFETCH(int, variables);
    QFETCH(int, etiquetas);
    QFETCH(int, puntos);
    QFETCH(QString, mensaje);
    // Each input starts with two labels, and the loop below then gives it the labels and sample
    // points of the row.
    auto documento = sistemaDeReglas(std::vector<int>(std::size_t(variables), 2), {3});
    MaquinaInferencia& motor = documento->motor();
    for (int i = 0; i < variables; ++i) {
        documento->entradas().difusor(i).numeroPuntos(puntos);
        if (etiquetas == 0)
            documento->entradas().variable(i).limpiarListaConjuntos();
        else
            documento->entradas().autodefinirVariableRecta(i, etiquetas);
    }
    // Adds a second, recognisable rule. If the refusal came after the base had been cleared, the
    // count and the antecedents checked at the end would show it.
    adicionarReglaNeutra(motor, std::vector<int>(std::size_t(variables), 1));
    ServicioGuion servicio;
    DialogRapida dialogo(servicio, motor);
    dialogo.botonDefinir()->click();
    QCOMPARE(servicio.mensajes(), QStringList{mensaje});
    QCOMPARE(motor.numeroReglas(), 2);
    QCOMPARE(motor.regla(1).antecedentes(), std::vector<int>(std::size_t(variables), 1));
}

// The label of a trend is chosen among the labels of the output, so an output without any is
// refused before a rule is written.
void RapidaTest::trendOnAnOutputWithoutLabelsIsRefused() {
    auto documento = sistemaDeReglas({3}, {3});
    MaquinaInferencia& motor = documento->motor();
    // The labels are removed before the dialog is built, so it already opens on an output with an
    // empty list.
    documento->salidas().variable(0).limpiarListaConjuntos();
    ServicioGuion servicio;
    DialogRapida dialogo(servicio, motor);
    dialogo.botonDecreciente()->click();
    QCOMPARE(servicio.mensajes(),
             QStringList{QStringLiteral(
                 "Error|The output variable has no labels; define its labels first.")});
    QCOMPARE(motor.numConjuntoSalida(0, 0), 0);
}

// Cancel closes the dialog but rolls nothing back, because both commands have already written to
// the engine by then.
void RapidaTest::changesStayAfterCancel() {
    auto documento = sistemaDeReglas({2, 2}, {2});
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogRapida dialogo(servicio, motor);
    dialogo.botonDefinir()->click();
    dialogo.botonCreciente()->click();
    dialogo.botonCancelar()->click();
    // The dialog does report a rejection, so a caller cannot read that result as a sign that the
    // rules are unchanged.
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    QCOMPARE(motor.numeroReglas(), 4);
    // T = 5: rule (1, 1) has r = 3/5 and gets label trunc(2 * 0.6) = 1.
    QCOMPARE(consecuentes(motor, 0), (std::vector<int>{0, 0, 0, 1}));
}

// The commands are held as int to fit the column. Rules marked as undefined are replaced by a
// single one, while a defined base keeps its three rules, whichever of the two commands is used.
void RapidaTest::ruleCommandsRebuildOnlyUndefinedRules_data() {
    QTest::addColumn<int>("comandoRegla");
    QTest::addColumn<int>("definidas");
    QTest::addColumn<int>("reglasAlAbrir");
    QTest::newRow("Rules, undefined") << int(comando::Reglas) << 0 << 1;
    QTest::newRow("Rules, defined") << int(comando::Reglas) << 1 << 3;
    QTest::newRow("Fast Definition, undefined") << int(comando::Rapida) << 0 << 1;
    QTest::newRow("Fast Definition, defined") << int(comando::Rapida) << 1 << 3;
}

// Runs a rule command on a document in a known state and looks at the rules twice: while the
// dialog is open and after it has closed.
void RapidaTest::ruleCommandsRebuildOnlyUndefinedRules() {
    QFETCH(int, comandoRegla);
    QFETCH(int, definidas);
    QFETCH(int, reglasAlAbrir);
    Ventana v = nuevaVentana();
    DocumentoSistema& documento = v.ventana->documento();
    documento.AutodefinirEntradaRecta(1, 3);
    documento.AutodefinirSalidaRecta(1, 3);
    // Fills the base from the one input with three labels, which gives the three rules that the
    // defined rows expect to find again.
    documento.motor().llenarEntradasBase();
    documento.definicionReglas(definidas);
    // Set to 0 so that the 1 expected below can only come from the command, even though the dialog
    // is closed without an edit.
    documento.archivoSinCambios(0);
    // A value that no row expects, so the test fails if the dialog never opens.
    int vistas = -1;
    // The dialog is closed without touching anything.
    v.servicio->guiones.enqueue([&](QDialog& d) {
        // The rule editor shows the count in a box, and the cast to a reference throws if another
        // dialog was opened. For the fast definition the engine is asked instead.
        vistas = comandoRegla == comando::Reglas
                     ? dynamic_cast<DialogBaseReglas&>(d).cajaNumeroReglas()->text().toInt()
                     : documento.motor().numeroReglas();
        return int(QDialog::Rejected);
    });
    v.ventana->ejecutarComando(comandoRegla);
    QCOMPARE(vistas, reglasAlAbrir);
    QCOMPARE(documento.motor().numeroReglas(), reglasAlAbrir);
    QCOMPARE(documento.definicionReglas(), 1);
    QCOMPARE(documento.archivoSinCambios(), 1);
    // These compare addresses, not values: the concrete system must use the very inputs, engine
    // and conjunction that the document holds, also when the rules have been rebuilt.
    QCOMPARE(&documento.concreto().motor()->entradas(), &documento.entradas());
    QCOMPARE(documento.concreto().motor(), &documento.motor());
    QCOMPARE(documento.concreto().conjuncion(), &documento.conj());
    // Save follows the rules being defined.
    v.marco->actualizarComandos();
    QVERIFY(v.marco->accion(comando::Guardar)->isEnabled());
    v.ventana->cerrarSinPreguntar();
}

// The rules of this new document are not marked as defined, so the command prepares them first.
// That preparation must keep the operators chosen before it.
void RapidaTest::ruleCommandsKeepTheChosenOperators() {
    Ventana v = nuevaVentana();
    DocumentoSistema& documento = v.ventana->documento();
    documento.AutodefinirEntradaRecta(2, 2);
    documento.AutodefinirSalidaRecta(1, 2);
    // Four operators are installed, each in its own place, so one that is lost or swapped shows up
    // in the identifiers below.
    documento.motor().implicacion(brumiax::crearImplicacion(brumiax::kImplicacionGoguen));
    documento.motor().and (brumiax::crearNorma(brumiax::kFamiliaHp, 0.5f));
    documento.motor().composicion(brumiax::crearNorma(brumiax::kProducto));
    documento.instalarConjuncion(brumiax::crearNorma(brumiax::kMinimo));
    v.ventana->ejecutarComando(comando::Reglas);
    // Fetched after the command, so the checks read the engine that the document has by then.
    const MaquinaInferencia& motor = documento.motor();
    QCOMPARE(motor.numeroEntradas(), 2);
    QCOMPARE(motor.implicacion().identificador(), int(brumiax::kImplicacionGoguen));
    QCOMPARE(motor.and ().identificador(), int(brumiax::kFamiliaHp));
    // A family of norms is not fixed by its identifier alone; the parameter of 0.5 has to survive
    // as well.
    QCOMPARE(motor.and ().parametro(), 0.5f);
    QCOMPARE(motor.composicion().identificador(), int(brumiax::kProducto));
    QCOMPARE(documento.conj().identificador(), int(brumiax::kMinimo));
    QCOMPARE(documento.concreto().conjuncion(), &documento.conj());
    v.ventana->cerrarSinPreguntar();
}

QTEST_MAIN(RapidaTest)
#include "rapida_test.moc"
