/*
 * Drives the rule base dialog through its boxes, lists and buttons, and compares the engine's
 * numbers, the shown texts and the recorded messages. Edits go straight into the engine, but a
 * typed certainty is stored only when another action follows, so the tests type first and click
 * afterwards. The systems from sistemaNombrado have rules with certainties 0.1, 0.2 and so on,
 * which tells the tests which rule is shown. With two inputs and one output the rule text has the
 * rows IF, x1, x2, THEN and y, numbered from 0.
 */
#include "servicio_guion.h"
#include "sistema_reglas.h"

#include "app/fuzzy_app.h"
#include "canvas/flechas_ajuste.h"
#include "editors/rules/dialog_base_reglas.h"
#include "editors/rules/dialog_ir_a_regla.h"

#include "inference/maquina_inferencia.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using brumiax::DocumentoSistema;
using brumiax::MaquinaInferencia;

namespace {

// Recorded messages have the form title|text and are compared letter by letter, so these constants
// must match the dialog's wording exactly.
const QString PreguntaEliminar = QStringLiteral("Warning|Do you want to eliminet the Rule?");
const QString PreguntaEliminarTodas =
    QStringLiteral("Warning|Do you want to eliminate all the rules?");
// Both eliminate buttons give this same message when a single rule is left.
const QString ErrorEliminar = QStringLiteral("Error|All rules has benn eliminated");

// Formats a float as the dialog is expected to show it; 1.234 with "%.2f" gives "1.23".
QString textoFloat(const char* formato, float v) { return QString::asprintf(formato, double(v)); }

}  // namespace

// The tests call the dialog's own accessors for its widgets and never change a rule behind an open
// dialog; engine values are set before it is built.
class ReglasEditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void ruleTextLines_data();
    void ruleTextLines();
    void openingStateAndTexts();
    void certaintyIsClampedAndRewritten_data();
    void certaintyIsClampedAndRewritten();
    void badCertaintyIsRefusedAndKept_data();
    void badCertaintyIsRefusedAndKept();
    void certaintyIsStoredOnEveryAction();
    void escapeKeepsTheTypedCertainty();
    void modifierArrows_data();
    void modifierArrows();
    void modifierArrowsOnlyActOnInputLines();
    void consequentListChangesTheShownOutput();
    void nextAndPreviousStayInsideTheBase();
    void eliminateShowsTheNeighbour_data();
    void eliminateShowsTheNeighbour();
    void eliminateAskedAndRefused();
    void eliminateAllLeavesOneBlankRule();
};

// The hedge word depends on the side of 1 on which the modifier lies: above it the text says very,
// below it low, and at exactly 1 nothing is written.
void ReglasEditorTest::ruleTextLines_data() {
    QTest::addColumn<float>("modificador1");
    QTest::addColumn<float>("modificador2");
    QTest::addColumn<QStringList>("lineas");
    // Antecedents Low and High, consequent Big.
    QTest::newRow("very on the first input")
        << 2.0f << 1.0f
        << QStringList{"IF", "x1 is very (2.00) Low AND", "x2 is High ", "THEN", "y is Big "};
    // AND follows each condition but the last, which ends in a blank instead, with or without a
    // hedge.
    QTest::newRow("low on the last input")
        << 1.0f << 0.5f
        << QStringList{"IF", "x1 is Low AND", "x2 is low (0.50) High ", "THEN", "y is Big "};
    QTest::newRow("a removed input shows low 0.00")
        << 0.0f << 1.25f
        << QStringList{"IF", "x1 is low (0.00) Low AND", "x2 is very (1.25) High ", "THEN",
                       "y is Big "};
}

void ReglasEditorTest::ruleTextLines() {
    QFETCH(float, modificador1);
    QFETCH(float, modificador2);
    QFETCH(QStringList, lineas);
    auto documento = sistemaNombrado(1);
    MaquinaInferencia& motor = documento->motor();
    // The arguments are rule, input and label: x1 takes label 0, Low, and x2 takes label 2, High.
    motor.numConjuntoEntrada(0, 0, 0);
    motor.numConjuntoEntrada(0, 1, 2);
    motor.modificador(0, 0, modificador1);
    motor.modificador(0, 1, modificador2);
    motor.numConjuntoSalida(0, 0, 1);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    // The whole list is compared, so a missing or extra line fails as well as a wrong text.
    QCOMPARE(textos(dialogo.listaRegla()), lineas);
}

// Two inputs and two outputs, with only the second output named, so that default names and given
// names appear in one rule text.
void ReglasEditorTest::openingStateAndTexts() {
    auto documento = sistemaDeReglas({3, 3}, {2, 3});
    nombrar(documento->salidas(), 1, "z", {"A", "B", "C"});
    MaquinaInferencia& motor = documento->motor();
    adicionarReglaNeutra(motor, {1, 1});
    motor.certeza(0, 0.8f);
    // Has more decimals than the box shows, so the 1.23 checked below proves the rounding to two
    // places.
    motor.modificador(0, 0, 1.234f);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    dialogo.show();
    guardarCaptura(dialogo, QStringLiteral("DialogBaseReglas"));

    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Definition of the Rule Base"));
    // The captions are gathered first and then searched, so their order in the dialog does not
    // matter. QVERIFY2 prints the caption that is missing.
    QStringList etiquetas;
    for (QLabel* l : dialogo.findChildren<QLabel*>()) etiquetas.append(l->text());
    for (const char* t : {"Rule number", "Number of Rules", "Certainty",
                          "Linguistic Hedge of the Antecedent", "Consequent"})
        QVERIFY2(etiquetas.contains(QString::fromLatin1(t)), t);
    QCOMPARE(dialogo.botonSiguiente()->text(), QStringLiteral("Next"));
    QCOMPARE(dialogo.botonAnterior()->text(), QStringLiteral("Previous"));
    QCOMPARE(dialogo.botonIrA()->text(), QStringLiteral("New/Go to..."));
    QCOMPARE(dialogo.botonEliminar()->text(), QStringLiteral("Eliminate"));
    QCOMPARE(dialogo.botonEliminarTodas()->text(), QStringLiteral("Eliminate All"));
    QCOMPARE(dialogo.botonOk()->text(), QStringLiteral("Ok"));
    QCOMPARE(dialogo.botonAyuda()->text(), QStringLiteral("Help"));

    QCOMPARE(dialogo.cajaNumeroReglas()->text(), QStringLiteral("2"));
    QCOMPARE(dialogo.cajaNumeroRegla()->text(), QStringLiteral("1"));
    QCOMPARE(dialogo.numeroRegla(), 0);
    QCOMPARE(dialogo.numeroLinea(), 1);
    QCOMPARE(dialogo.listaRegla()->currentRow(), 1);
    QCOMPARE(dialogo.cajaCerteza()->text(), QStringLiteral("0.800"));
    QCOMPARE(dialogo.cajaModificador()->text(), QStringLiteral("1.23"));
    QCOMPARE(dialogo.listaConsecuente()->count(), 0);
    QVERIFY(dialogo.cajaModificador()->isReadOnly());
    // Two outputs: the first ends with AND, the last does not.
    QCOMPARE(dialogo.listaRegla()->item(4)->text(), QStringLiteral("Variable1 is Label 1 AND"));
    QCOMPARE(dialogo.listaRegla()->item(5)->text(), QStringLiteral("z is A "));

    dialogo.botonAyuda()->click();
    // Help is recorded by the service as a topic number, so no help window is needed.
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas.first().tema, 12);
}

// The columns are the typed text, the certainty expected in the engine and the box after the
// store, which has six decimals.
void ReglasEditorTest::certaintyIsClampedAndRewritten_data() {
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<float>("guardada");
    QTest::addColumn<QString>("caja");
    QTest::newRow("above 1") << "1.7" << 1.0f << "1.000000";
    QTest::newRow("below 0") << "-0.2" << 0.0f << "0.000000";
    QTest::newRow("inside") << "0.25" << 0.25f << "0.250000";
    QTest::newRow("blanks around") << "  0.5 " << 0.5f << "0.500000";
    // 1e300 is too large for a float but is a finite number, so it is clamped to 1 like 1.7. An
    // infinity is refused in the other table.
    QTest::newRow("huge") << "1e300" << 1.0f << "1.000000";
    // The value is stored without being rounded to the three decimals of the opening text. The box
    // shows 0.123457, which is 0.1234567 rounded to six.
    QTest::newRow("more than three decimals") << "0.1234567" << 0.1234567f << "0.123457";
}

void ReglasEditorTest::certaintyIsClampedAndRewritten() {
    QFETCH(QString, escrito);
    QFETCH(float, guardada);
    QFETCH(QString, caja);
    auto documento = sistemaNombrado(2);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, documento->motor());
    dialogo.show();
    // The first key then replaces the old certainty instead of being added to it.
    dialogo.cajaCerteza()->selectAll();
    QTest::keyClicks(dialogo.cajaCerteza(), escrito);
    // Clicking a line of the rule text stores the certainty and rewrites the box.
    elegirFila(dialogo.listaRegla(), 3);
    QCOMPARE(documento->motor().certeza(0), guardada);
    QCOMPARE(dialogo.cajaCerteza()->text(), caja);
    QVERIFY(servicio.mensajes().isEmpty());
    // Next keeps it and shows the next rule's own certainty.
    dialogo.botonSiguiente()->click();
    // Next stores the box once more, and the box may hold fewer digits than the engine. QCOMPARE
    // allows floats a relative difference of about 1 in 100,000, so 0.123457 would still match
    // 0.1234567.
    QCOMPARE(documento->motor().certeza(0), guardada);
    QCOMPARE(dialogo.cajaCerteza()->text(), textoFloat("%.3f", documento->motor().certeza(1)));
}

// Each text must be refused as a whole. In particular, 0.5x must not be read as 0.5, and the
// decimal sign is a point.
void ReglasEditorTest::badCertaintyIsRefusedAndKept_data() {
    QTest::addColumn<QString>("escrito");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << "abc";
    QTest::newRow("number and text") << "0.5x";
    QTest::newRow("decimal comma") << "0,5";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("infinity") << "inf";
}

// A refused certainty leaves the stored one in place, and the message quotes that stored value
// with three decimals.
void ReglasEditorTest::badCertaintyIsRefusedAndKept() {
    QFETCH(QString, escrito);
    auto documento = sistemaNombrado(2);
    documento->motor().certeza(0, 0.8f);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, documento->motor());
    dialogo.cajaCerteza()->selectAll();
    // Needed for the row with the empty text: it types nothing, so the old 0.800 would stay in the
    // box and be accepted.
    dialogo.cajaCerteza()->del();
    QTest::keyClicks(dialogo.cajaCerteza(), escrito);
    dialogo.botonSiguiente()->click();
    QCOMPARE(documento->motor().certeza(0), 0.8f);
    QCOMPARE(servicio.mensajes(),
             QStringList{QStringLiteral("Error|The certainty must be a number from 0 to 1. "
                                        "The rule keeps its certainty of 0.800.")});
    // Next still moves on.
    QCOMPARE(dialogo.numeroRegla(), 1);
}

// Goes through the actions of the dialog one after the other, with a new certainty before each, so
// a check cannot pass on the value left by an earlier step.
void ReglasEditorTest::certaintyIsStoredOnEveryAction() {
    auto documento = sistemaNombrado(3);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    dialogo.show();
    auto escribir = [&](const char* texto) {
        dialogo.cajaCerteza()->selectAll();
        QTest::keyClicks(dialogo.cajaCerteza(), QString::fromLatin1(texto));
    };
    escribir("0.11");
    dialogo.flechasModificador()->flechaArriba()->click();
    QCOMPARE(motor.certeza(0), 0.11f);
    escribir("0.12");
    dialogo.flechasModificador()->flechaAbajo()->click();
    QCOMPARE(motor.certeza(0), 0.12f);
    // Choosing an output line fills the list of consequents. It is done before 0.13 is typed, so
    // the click in that list is what stores the value.
    elegirFila(dialogo.listaRegla(), 4);
    escribir("0.13");
    elegirFila(dialogo.listaConsecuente(), 1);
    QCOMPARE(motor.certeza(0), 0.13f);
    escribir("0.14");
    dialogo.botonSiguiente()->click();
    QCOMPARE(motor.certeza(0), 0.14f);
    // The second rule is shown now, so 0.15 goes to rule 1 although Previous ends on rule 0.
    escribir("0.15");
    dialogo.botonAnterior()->click();
    QCOMPARE(motor.certeza(1), 0.15f);
    escribir("0.16");
    dialogo.botonIrA()->click();  // the go-to dialog is cancelled by the script
    QCOMPARE(motor.certeza(0), 0.16f);
    escribir("0.17");
    // Ok stores the last value too and closes the dialog as accepted.
    dialogo.botonOk()->click();
    QCOMPARE(motor.certeza(0), 0.17f);
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QVERIFY(servicio.mensajes().isEmpty());
}

// Escape rejects and hides the dialog, yet the typed certainty is kept, so closing this way is not
// an undo.
void ReglasEditorTest::escapeKeepsTheTypedCertainty() {
    auto documento = sistemaNombrado(1);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, documento->motor());
    dialogo.show();
    dialogo.cajaCerteza()->selectAll();
    QTest::keyClicks(dialogo.cajaCerteza(), QStringLiteral("0.42"));
    QTest::keyClick(dialogo.cajaCerteza(), Qt::Key_Escape);
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    QVERIFY(!dialogo.isVisible());
    QCOMPARE(documento->motor().certeza(0), 0.42f);
}

// Each character of pulsaciones is one click: + on the up arrow and - on the down arrow. A step is
// 0.1, and the expected values are worked out in float, as the test compares them bit for bit.
void ReglasEditorTest::modifierArrows_data() {
    QTest::addColumn<float>("inicial");
    QTest::addColumn<QString>("pulsaciones");
    QTest::addColumn<float>("esperado");
    QTest::addColumn<QString>("caja");
    QTest::newRow("up from 1") << 1.0f << "+" << 1.0f + 0.1f << "1.100000";
    QTest::newRow("down from 1") << 1.0f << "-" << 1.0f - 0.1f << "0.900000";
    // Single precision: in double this would round to 0.119999997f.
    QTest::newRow("up from 0.02 in single precision") << 0.02f << "+" << 0.02f + 0.1f << "0.120000";
    // In double, 0.1f - 0.1 would leave 1.5e-9.
    QTest::newRow("down from 0.10 reaches exactly 0") << 0.1f << "-" << 0.0f << "0.000000";
    // 0.05 - 0.1 would be -0.05; the modifier stops at 0 and never becomes negative.
    QTest::newRow("down from 0.05 stops at 0") << 0.05f << "-" << 0.0f << "0.000000";
    QTest::newRow("down at 0 stays 0") << 0.0f << "--" << 0.0f << "0.000000";
    // The engine holds 1.234 but the box shows 1.23, and the step starts from the box: the result
    // is 1.33, not 1.334.
    QTest::newRow("steps from what the box shows") << 1.234f << "+" << 1.23f + 0.1f << "1.330000";
    // Each step reads the box the previous one wrote.
    QTest::newRow("up three times") << 1.0f << "+++" << 1.2f + 0.1f << "1.300000";
}

void ReglasEditorTest::modifierArrows() {
    QFETCH(float, inicial);
    QFETCH(QString, pulsaciones);
    QFETCH(float, esperado);
    QFETCH(QString, caja);
    auto documento = sistemaNombrado(1);
    MaquinaInferencia& motor = documento->motor();
    // The second input is the one changed, so the first can show at the end that the arrows act on
    // the selected line alone.
    motor.modificador(0, 1, inicial);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    dialogo.show();
    // Row 2 is the second condition; selecting it loads that modifier into the box with two
    // decimals.
    elegirFila(dialogo.listaRegla(), 2);
    QCOMPARE(dialogo.cajaModificador()->text(), textoFloat("%.2f", inicial));
    for (QChar p : pulsaciones)
        (p == QLatin1Char('+') ? dialogo.flechasModificador()->flechaArriba()
                               : dialogo.flechasModificador()->flechaAbajo())
            ->click();
    // Exactly: the fuzzy float comparison would hide the precision of the step.
    const float obtenido = motor.modificador(0, 1);
    // Nine significant digits are enough to tell any two floats apart, so a failure by the last
    // bit is still visible in the message.
    QVERIFY2(
        obtenido == esperado,
        qPrintable(QString::asprintf("%.9g instead of %.9g", double(obtenido), double(esperado))));
    QVERIFY(obtenido >= 0.0f);
    // After a click the box has six decimals, and the next click reads that text again.
    QCOMPARE(dialogo.cajaModificador()->text(), caja);
    QCOMPARE(motor.modificador(0, 0), 1.0f);
    // The rule text follows, with the line still selected.
    QVERIFY(dialogo.listaRegla()->item(2)->text().startsWith(QStringLiteral("x2 is ")));
    QCOMPARE(dialogo.listaRegla()->currentRow(), 2);
    // The word very appears only above 1; the rows that end at or below it are not checked for
    // their hedge here.
    if (esperado > 1.0f)
        QVERIFY(
            dialogo.listaRegla()->item(2)->text().contains(textoFloat("very (%.2f)", esperado)));
}

void ReglasEditorTest::modifierArrowsOnlyActOnInputLines() {
    auto documento = sistemaNombrado(1);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    dialogo.show();
    // Rows 0, 3 and 4 are IF, THEN and the output. None of them has a modifier, so the box is
    // empty and a click must not fall through to one of the inputs.
    for (int linea : {0, 3, 4}) {
        elegirFila(dialogo.listaRegla(), linea);
        QVERIFY(dialogo.cajaModificador()->text().isEmpty());
        dialogo.flechasModificador()->flechaArriba()->click();
        QCOMPARE(motor.modificador(0, 0), 1.0f);
        QCOMPARE(motor.modificador(0, 1), 1.0f);
    }
}

void ReglasEditorTest::consequentListChangesTheShownOutput() {
    auto documento = sistemaNombrado(2);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    dialogo.show();
    // The consequent line must be selected first, because the list shows the labels of the output
    // on that line.
    elegirFila(dialogo.listaRegla(), 4);
    QCOMPARE(textos(dialogo.listaConsecuente()), (QStringList{"Small", "Big"}));
    QCOMPARE(dialogo.listaConsecuente()->currentRow(), 0);
    elegirFila(dialogo.listaConsecuente(), 1);
    QCOMPARE(motor.numConjuntoSalida(0, 0), 1);
    // Only the shown rule changes; the second rule keeps label 0.
    QCOMPARE(motor.numConjuntoSalida(1, 0), 0);
    QCOMPARE(dialogo.listaRegla()->item(4)->text(), QStringLiteral("y is Big "));
    // The line is written anew with the chosen label, and the selection must still be on it so
    // that another label can be picked at once.
    QCOMPARE(dialogo.listaRegla()->currentRow(), 4);
    QCOMPARE(dialogo.numeroLinea(), 4);
}

void ReglasEditorTest::nextAndPreviousStayInsideTheBase() {
    auto documento = sistemaNombrado(3);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, documento->motor());
    dialogo.botonAnterior()->click();
    QCOMPARE(dialogo.numeroRegla(), 0);
    QCOMPARE(dialogo.numeroLinea(), 1);
    // The first entry is the rule shown at the start; the loop begins at 1 and clicks four times,
    // two of them at the end of the base.
    const QStringList esperadas{"1", "2", "3", "3", "3"};
    for (int i = 1; i < esperadas.size(); ++i) {
        dialogo.botonSiguiente()->click();
        QCOMPARE(dialogo.cajaNumeroRegla()->text(), esperadas.at(i));
        QCOMPARE(dialogo.numeroLinea(), 0);
        QCOMPARE(dialogo.listaRegla()->currentRow(), 0);
    }
    QCOMPARE(dialogo.listaRegla()->item(1)->text(), QStringLiteral("x1 is Low AND"));
    QCOMPARE(dialogo.listaRegla()->item(2)->text(), QStringLiteral("x2 is High "));
    dialogo.botonAnterior()->click();
    QCOMPARE(dialogo.numeroRegla(), 1);
    QCOMPARE(dialogo.cajaNumeroRegla()->text(), QStringLiteral("2"));
    // Rule 1 has the certainty 0.2, which confirms that the whole rule was loaded and not just its
    // number.
    QCOMPARE(dialogo.cajaCerteza()->text(), QStringLiteral("0.200"));
}

// Five rules with certainties 0.1 to 0.5. After an elimination the same position is shown again,
// now holding the next rule: removing position 2 shows the old rule 3 with 0.400. Only for the
// last rule does the position go back by one, from 4 to 3.
void ReglasEditorTest::eliminateShowsTheNeighbour_data() {
    QTest::addColumn<int>("posicion");
    QTest::addColumn<int>("mostrada");
    QTest::addColumn<QString>("certeza");
    QTest::newRow("the last rule") << 4 << 3 << "0.400";
    QTest::newRow("a middle rule") << 2 << 2 << "0.400";
    QTest::newRow("the first rule") << 0 << 0 << "0.200";
}

void ReglasEditorTest::eliminateShowsTheNeighbour() {
    QFETCH(int, posicion);
    QFETCH(int, mostrada);
    QFETCH(QString, certeza);
    auto documento = sistemaNombrado(5);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    // Reaches the rule with Next, so the dialog's own idea of the current rule is what the
    // elimination uses.
    for (int i = 0; i < posicion; ++i) dialogo.botonSiguiente()->click();
    // Typed on the rule that goes; it must not land on the one shown next.
    dialogo.cajaCerteza()->selectAll();
    // 0.99 is not the certainty of any rule here, so finding it in the engine later would mean
    // that it was stored on the wrong one.
    QTest::keyClicks(dialogo.cajaCerteza(), QStringLiteral("0.99"));
    dialogo.botonEliminar()->click();
    QCOMPARE(servicio.mensajes(), QStringList{PreguntaEliminar});
    // The question must offer Ok and Cancel. No answer was queued, and the elimination goes ahead.
    QCOMPARE(servicio.preguntas.last().botones,
             int(ServicioDialogos::Ok | ServicioDialogos::Cancelar));
    QCOMPARE(motor.numeroReglas(), 4);
    QCOMPARE(dialogo.cajaNumeroReglas()->text(), QStringLiteral("4"));
    QCOMPARE(dialogo.numeroRegla(), mostrada);
    // The box counts rules from 1, the dialog's index from 0.
    QCOMPARE(dialogo.cajaNumeroRegla()->text(), QString::number(mostrada + 1));
    QCOMPARE(dialogo.cajaCerteza()->text(), certeza);
    QCOMPARE(dialogo.numeroLinea(), 0);
    for (int j = 0; j < motor.numeroReglas(); ++j) QVERIFY(motor.certeza(j) != 0.99f);
}

// First both questions are answered with Cancel and nothing may change. Then the base is reduced
// to its last rule, which neither button may remove.
void ReglasEditorTest::eliminateAskedAndRefused() {
    auto documento = sistemaNombrado(2);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    // One answer is queued for each question, just before the click that asks it.
    servicio.respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    dialogo.botonEliminar()->click();
    servicio.respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    dialogo.botonEliminarTodas()->click();
    QCOMPARE(servicio.mensajes(), (QStringList{PreguntaEliminar, PreguntaEliminarTodas}));
    QCOMPARE(motor.numeroReglas(), 2);
    // Down to one rule, both buttons refuse without asking.
    dialogo.botonEliminar()->click();
    QCOMPARE(motor.numeroReglas(), 1);
    // Clears the questions asked so far, so the final comparison shows two errors and no new
    // question.
    servicio.olvidar();
    dialogo.botonEliminar()->click();
    dialogo.botonEliminarTodas()->click();
    QCOMPARE(servicio.mensajes(), (QStringList{ErrorEliminar, ErrorEliminar}));
    QCOMPARE(motor.numeroReglas(), 1);
}

// Eliminating all rules does not leave an empty base: one rule stays, with its labels and
// modifiers set to 0.
void ReglasEditorTest::eliminateAllLeavesOneBlankRule() {
    auto documento = sistemaNombrado(9);
    MaquinaInferencia& motor = documento->motor();
    // All consequents are set to label 1, so the 0 found later must come from the blanking.
    for (int j = 0; j < 9; ++j) motor.numConjuntoSalida(j, 0, 1);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    // Moves to the second rule and leaves a typed certainty there, which must not end up on the
    // rule that is kept.
    dialogo.botonSiguiente()->click();
    dialogo.cajaCerteza()->selectAll();
    QTest::keyClicks(dialogo.cajaCerteza(), QStringLiteral("0.05"));
    dialogo.botonEliminarTodas()->click();
    QCOMPARE(servicio.mensajes(), QStringList{PreguntaEliminarTodas});
    QCOMPARE(motor.numeroReglas(), 1);
    const brumiax::Regla& regla = motor.regla(0);
    QCOMPARE(regla.antecedentes(), (std::vector<int>{0, 0}));
    QCOMPARE(regla.consecuentes(), (std::vector<int>{0}));
    // Modifiers are 0 and not the neutral 1 of a rule from the fast definition, which is why the
    // text below reads low (0.00).
    QCOMPARE(regla.modificador(0), 0.0f);
    QCOMPARE(regla.modificador(1), 0.0f);
    // The last rule is the one kept, with its own certainty.
    QCOMPARE(regla.certeza(), 0.9f);
    QCOMPARE(dialogo.cajaNumeroReglas()->text(), QStringLiteral("1"));
    QCOMPARE(dialogo.cajaNumeroRegla()->text(), QStringLiteral("1"));
    QCOMPARE(dialogo.cajaCerteza()->text(), QStringLiteral("0.900"));
    // The first low is the hedge for the modifier 0, and the second is the name of label 0.
    QCOMPARE(dialogo.listaRegla()->item(1)->text(), QStringLiteral("x1 is low (0.00) Low AND"));
}

QTEST_MAIN(ReglasEditorTest)
#include "reglas_editor_test.moc"
