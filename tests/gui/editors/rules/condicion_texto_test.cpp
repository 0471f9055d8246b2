// The rule base editor's condition as text: any AND, OR, NOT and parentheses,
// kept as a list where a list says the same, refused with where and why.

#include "servicio_guion.h"
#include "sistema_reglas.h"

#include "analysis/texto_regla_paso.h"
#include "app/fuzzy_app.h"
#include "editors/rules/dialog_base_reglas.h"

#include "inference/maquina_inferencia.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using brumiax::MaquinaInferencia;

// Each test builds its own system of two inputs, x1 and x2, with sets Low, Medium and High
// numbered 0 to 2. The argument of sistemaNombrado is the number of rules, which begin (Low, Low),
// (Low, Medium).
class CondicionTextoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void aListRuleShowsItsConditionsAsText();
    void anExpressionBecomesOneLineAndItsConsequentsStayEditable();
    void aListStaysAList();
    void unreadableTextIsRefusedWithItsPositionAndTheRuleKept();
    void stepByStepSaysTheExpressionOrAndNot();
};

void CondicionTextoTest::aListRuleShowsItsConditionsAsText() {
    auto documento = sistemaNombrado(2);
    MaquinaInferencia& motor = documento->motor();
    // Arguments are rule, input and set, all counted from 0: the second input of the first rule
    // becomes High. The next line negates that same condition.
    motor.numConjuntoEntrada(0, 1, 2);
    motor.negada(0, 1, true);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    QCOMPARE(dialogo.cajaCondicion()->text(), QStringLiteral("x1 is Low AND x2 is NOT High"));
    // Applying the text as shown changes nothing.
    dialogo.botonCondicion()->click();
    // The shown text is read back and recognised as a plain list, so the rule does not turn into
    // an expression and the NOT survives the round trip.
    QVERIFY(!motor.regla(0).expresion());
    QVERIFY(motor.negada(0, 1));
}

void CondicionTextoTest::anExpressionBecomesOneLineAndItsConsequentsStayEditable() {
    auto documento = sistemaNombrado(2);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    dialogo.show();
    // Mixing OR and AND needs the parentheses, which a list cannot hold. The lower-case words are
    // deliberate: the editor must match them to the names and write them back in their own
    // spelling.
    dialogo.cajaCondicion()->setText(
        QStringLiteral("(x1 is high or x2 is not very Medium) and x1 is Medium"));
    dialogo.botonCondicion()->click();
    QVERIFY(servicio.mensajes().isEmpty());
    QVERIFY(motor.regla(0).expresion());
    // A list rule of this system takes five lines, one for each input. The expression replaces
    // both condition lines with one, which leaves four and moves the consequent from row 4 to row
    // 3.
    QCOMPARE(dialogo.listaRegla()->count(), 4);
    QCOMPARE(dialogo.listaRegla()->item(1)->text(),
             QStringLiteral("(x1 is High OR x2 is NOT very Medium) AND x1 is Medium"));
    QCOMPARE(dialogo.cajaCondicion()->text(), dialogo.listaRegla()->item(1)->text());
    // One box cannot describe a condition that uses both operators, so it is disabled until a list
    // rule is shown again.
    QVERIFY(!dialogo.casillaDisyuntiva()->isEnabled());
    // The expression's line has no hedge or NOT box of its own.
    dialogo.listaRegla()->setCurrentRow(1);
    QVERIFY(!dialogo.casillaNegada()->isEnabled());
    QVERIFY(dialogo.cajaModificador()->text().isEmpty());
    guardarCaptura(dialogo, QStringLiteral("DialogBaseReglasExpresion"));
    // The consequent line follows the single condition line.
    dialogo.listaRegla()->setCurrentRow(3);
    QCOMPARE(dialogo.listaConsecuente()->count(), 2);
    dialogo.listaConsecuente()->setCurrentRow(1);
    // Selecting the set writes it to the engine at once, and the row number is the set number: row
    // 1 gives set 1.
    QCOMPARE(motor.numConjuntoSalida(0, 0), 1);
    // The next rule is still a list; back again, the expression is shown.
    dialogo.botonSiguiente()->click();
    QCOMPARE(dialogo.listaRegla()->count(), 5);
    QVERIFY(dialogo.casillaDisyuntiva()->isEnabled());
    dialogo.botonAnterior()->click();
    QCOMPARE(dialogo.listaRegla()->count(), 4);
}

void CondicionTextoTest::aListStaysAList() {
    auto documento = sistemaNombrado(1);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    // The inputs are named in reverse order, yet one operator joins them all, so a list can say
    // the same. Conditions are stored by input: High goes to x2 as set 2, and "somewhat" becomes
    // modifier 0.5 on x1.
    dialogo.cajaCondicion()->setText(QStringLiteral("x2 is High OR x1 is somewhat Medium"));
    dialogo.botonCondicion()->click();
    QVERIFY(!motor.regla(0).expresion());
    QVERIFY(motor.disyuntiva(0));
    QCOMPARE(motor.numConjuntoEntrada(0, 1), 2);
    QCOMPARE(motor.modificador(0, 0), 0.5f);
    QCOMPARE(dialogo.listaRegla()->count(), 5);
    QVERIFY(dialogo.casillaDisyuntiva()->isChecked());
}

void CondicionTextoTest::unreadableTextIsRefusedWithItsPositionAndTheRuleKept() {
    auto documento = sistemaNombrado(1);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    // A copy, taken before the text is applied, so that a partly applied condition would show up
    // in the final comparison.
    const std::vector<int> antes = motor.regla(0).antecedentes();
    dialogo.cajaCondicion()->setText(QStringLiteral("x1 is Low AND x2 is Tall"));
    dialogo.botonCondicion()->click();
    QCOMPARE(servicio.mensajes().size(), 1);
    QVERIFY2(servicio.mensajes().first().contains(
                 QStringLiteral("cannot be read at character 21: 'x2' has no set of this name")),
             qPrintable(servicio.mensajes().first()));
    // The message counts characters from 1 and the cursor from 0. "Tall" begins at character 21,
    // so the cursor stands at 20, just before the word.
    QCOMPARE(dialogo.cajaCondicion()->cursorPosition(), 20);
    QVERIFY(!motor.regla(0).expresion());
    QCOMPARE(motor.regla(0).antecedentes(), antes);
}

void CondicionTextoTest::stepByStepSaysTheExpressionOrAndNot() {
    auto documento = sistemaNombrado(2);
    MaquinaInferencia& motor = documento->motor();
    // Sets the expression directly on the engine, without the editor. The reader's result is
    // dereferenced unchecked, so this text has to be one that can be read.
    motor.regla(0).condicion(
        *brumiax::leerExpresion("x1 is High AND (x2 is Low OR x1 is Medium)", motor.entradas())
             .expresion);
    // The rule comes back as wrapped lines. The bar used to join them shows where the break falls,
    // and the continuation line is indented.
    QCOMPARE(
        textoRegla(motor, 0).join(QLatin1Char('|')),
        QStringLiteral("R1: IF x1 is High AND (x2 is Low OR x1 is |          Medium)  THEN y is "
                       "Small "));
    // The second rule stays a list, (Low, Medium): this flag turns its AND into OR, and only its
    // second condition is negated. Printed rule numbers start at 1, so index 1 reads R2.
    motor.disyuntiva(1, true);
    motor.negada(1, 1, true);
    QCOMPARE(textoRegla(motor, 1).join(QLatin1Char('|')),
             QStringLiteral("R2: IF x1 is Low OR x2 is NOT Medium  THEN y is Small "));
}

QTEST_MAIN(CondicionTextoTest)
#include "condicion_texto_test.moc"
