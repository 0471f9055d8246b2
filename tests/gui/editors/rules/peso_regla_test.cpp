// The weight box of the rule base editor and the weight in the rule texts.

#include "servicio_guion.h"
#include "sistema_reglas.h"

#include "analysis/texto_regla_paso.h"
#include "app/fuzzy_app.h"
#include "canvas/flechas_ajuste.h"
#include "editors/rules/dialog_base_reglas.h"

#include "inference/maquina_inferencia.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using brumiax::MaquinaInferencia;

// Each test builds its own document, so no rule state passes from one test to the next. Slots
// ending in _data fill the rows with which Qt Test runs the slot of the same name, once per row.
class PesoReglaTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test function.
    void initTestCase() { inicializarRecursosBrumiax(); }

    void theWeightBoxStandsBesideTheCertainty();
    void weightIsClampedStoredAndShownInTheRuleText_data();
    void weightIsClampedStoredAndShownInTheRuleText();
    void badWeightIsRefusedAndKept_data();
    void badWeightIsRefusedAndKept();
    void weightIsStoredOnEveryActionAndEachRuleShowsItsOwn();
    void stepByStepTextEndsWithTheWeight();
    void orBoxJoinsEachRulesConditionsWithOr();
    void notBoxNegatesTheSelectedCondition();
};

void PesoReglaTest::theWeightBoxStandsBesideTheCertainty() {
    auto documento = sistemaNombrado(2);
    // The weight is set before the dialog is built, so what is checked below is the opening text
    // and not the effect of an edit.
    documento->motor().peso(0, 0.5f);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, documento->motor());
    dialogo.show();
    guardarCaptura(dialogo, QStringLiteral("DialogBaseReglasPeso"));
    QLabel* etiqueta = nullptr;
    // The label is found by its text. Without a match the pointer stays null and the check below
    // stops the test.
    for (QLabel* l : dialogo.findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Weight")) etiqueta = l;
    QVERIFY(etiqueta);
    QVERIFY(!dialogo.cajaPeso()->isReadOnly());
    // Same row as the certainty, to its right.
    QCOMPARE(dialogo.cajaPeso()->y(), dialogo.cajaCerteza()->y());
    QVERIFY(dialogo.cajaPeso()->x() > dialogo.cajaCerteza()->x());
    // The box opens with three decimals, while the rule text shows the same 0.5 with two.
    QCOMPARE(dialogo.cajaPeso()->text(), QStringLiteral("0.500"));
    // With two inputs the rows are IF, x1, x2, THEN and y, so row 4 is the consequent.
    QCOMPARE(dialogo.listaRegla()->item(4)->text(), QStringLiteral("y is Small WITH (0.50)"));
    dialogo.botonSiguiente()->click();
    // The second rule still has weight 1, and a weight of 1 adds no WITH part; the line then ends
    // in a blank.
    QCOMPARE(dialogo.cajaPeso()->text(), QStringLiteral("1.000"));
    QCOMPARE(dialogo.listaRegla()->item(4)->text(), QStringLiteral("y is Small "));
}

// The columns are the typed text, the weight expected in the engine, the box after the store and
// the last line of the rule text.
void PesoReglaTest::weightIsClampedStoredAndShownInTheRuleText_data() {
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<float>("guardado");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("ultimaLinea");
    QTest::newRow("inside") << "0.25" << 0.25f << "0.250000"
                            << "y is Small WITH (0.25)";
    // 3 is clamped to 1 without a message, and the WITH part disappears because the weight is 1.
    QTest::newRow("above 1") << "3" << 1.0f << "1.000000"
                             << "y is Small ";
    // A weight of 0 is still written out as WITH (0.00); it is not treated like the silent weight
    // of 1.
    QTest::newRow("below 0") << "-0.5" << 0.0f << "0.000000"
                             << "y is Small WITH (0.00)";
    QTest::newRow("blanks around") << " 0.75  " << 0.75f << "0.750000"
                                   << "y is Small WITH (0.75)";
}

void PesoReglaTest::weightIsClampedStoredAndShownInTheRuleText() {
    QFETCH(QString, escrito);
    QFETCH(float, guardado);
    QFETCH(QString, caja);
    QFETCH(QString, ultimaLinea);
    auto documento = sistemaNombrado(2);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, documento->motor());
    dialogo.show();
    // Selecting everything first makes the first key replace the old text, so the typed value is
    // not joined to the 1.000 already there.
    dialogo.cajaPeso()->selectAll();
    QTest::keyClicks(dialogo.cajaPeso(), escrito);
    // Clicking a line of the rule text stores the weight and rewrites the box.
    elegirFila(dialogo.listaRegla(), 2);
    // QCOMPARE compares floats with a relative tolerance, so the row that expects 0 passes with
    // nothing but an exact zero.
    QCOMPARE(documento->motor().peso(0), guardado);
    // After a store the box has six decimals, unlike the three it shows when a rule is opened.
    QCOMPARE(dialogo.cajaPeso()->text(), caja);
    QCOMPARE(dialogo.listaRegla()->item(4)->text(), ultimaLinea);
    // The rule text has changed by now, yet the clicked line must still be the selected one.
    QCOMPARE(dialogo.listaRegla()->currentRow(), 2);
    // The certainty box is left as the store wrote it.
    QCOMPARE(dialogo.cajaCerteza()->text(), QStringLiteral("0.100000"));
    QVERIFY(servicio.mensajes().isEmpty());
}

// These texts are no usable number. They must be refused with a message, whereas a number outside
// 0 to 1 is clamped silently.
void PesoReglaTest::badWeightIsRefusedAndKept_data() {
    QTest::addColumn<QString>("escrito");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << "abc";
    QTest::newRow("decimal comma") << "0,5";
    QTest::newRow("not a number") << "nan";
}

// A refused weight leaves the engine alone and reports once, but it does not hold the user on the
// rule: Next still goes on.
void PesoReglaTest::badWeightIsRefusedAndKept() {
    QFETCH(QString, escrito);
    auto documento = sistemaNombrado(2);
    documento->motor().peso(0, 0.6f);
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, documento->motor());
    dialogo.cajaPeso()->selectAll();
    // The row with the empty text types nothing, so the old text has to be deleted explicitly or
    // the box would still hold a valid 0.600.
    dialogo.cajaPeso()->del();
    QTest::keyClicks(dialogo.cajaPeso(), escrito);
    dialogo.botonSiguiente()->click();
    QCOMPARE(documento->motor().peso(0), 0.6f);
    QCOMPARE(servicio.mensajes(),
             QStringList{QStringLiteral("Error|The weight must be a number from 0 to 1. "
                                        "The rule keeps its weight of 0.600.")});
    QCOMPARE(dialogo.numeroRegla(), 1);
    // The box now holds the weight of the second rule, so the refused text has not been carried
    // over.
    QCOMPARE(dialogo.cajaPeso()->text(), QStringLiteral("1.000"));
}

// Types a different weight before each action, so each check can pass only if that very action
// stored the box.
void PesoReglaTest::weightIsStoredOnEveryActionAndEachRuleShowsItsOwn() {
    auto documento = sistemaNombrado(3);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    dialogo.show();
    auto escribir = [&](const char* texto) {
        dialogo.cajaPeso()->selectAll();
        QTest::keyClicks(dialogo.cajaPeso(), QString::fromLatin1(texto));
    };
    escribir("0.21");
    dialogo.flechasModificador()->flechaArriba()->click();
    QCOMPARE(motor.peso(0), 0.21f);
    // The list of consequents is filled when an output line is selected, so this row is chosen
    // before the next weight is typed.
    elegirFila(dialogo.listaRegla(), 4);
    escribir("0.22");
    elegirFila(dialogo.listaConsecuente(), 1);
    QCOMPARE(motor.peso(0), 0.22f);
    escribir("0.23");
    dialogo.botonSiguiente()->click();
    QCOMPARE(motor.peso(0), 0.23f);
    QCOMPARE(dialogo.cajaPeso()->text(), QStringLiteral("1.000"));
    // Next has moved to the second rule, so this weight belongs to rule 1, and Previous must store
    // it there before it shows rule 0 again.
    escribir("0.24");
    dialogo.botonAnterior()->click();
    QCOMPARE(motor.peso(1), 0.24f);
    // Rule 0 is opened afresh, so its stored 0.23 appears with three decimals.
    QCOMPARE(dialogo.cajaPeso()->text(), QStringLiteral("0.230"));
    escribir("0.25");
    dialogo.botonIrA()->click();  // the go-to dialog is cancelled by the script
    QCOMPARE(motor.peso(0), 0.25f);
    escribir("0.26");
    // Escape closes the dialog but does not undo: the typed weight is stored as with the other
    // actions.
    QTest::keyClick(dialogo.cajaPeso(), Qt::Key_Escape);
    QCOMPARE(motor.peso(0), 0.26f);
    // The third rule was never shown, so it must keep its weight of 1.
    QCOMPARE(motor.peso(2), 1.0f);
    // The certainties stayed as they were.
    QCOMPARE(motor.certeza(0), 0.1f);
    QCOMPARE(motor.certeza(1), 0.2f);
    QVERIFY(servicio.mensajes().isEmpty());
}

// Takes the text with weight 1 as the base and expects just the last line to grow; comparing the
// whole list shows that no other line changed.
void PesoReglaTest::stepByStepTextEndsWithTheWeight() {
    auto documento = sistemaNombrado(1);
    MaquinaInferencia& motor = documento->motor();
    const QStringList sinPeso = textoRegla(motor, 0);
    QVERIFY(sinPeso.last().endsWith(QStringLiteral("y is Small ")));
    motor.peso(0, 0.35f);
    QStringList conPeso = sinPeso;
    // The base line already ends in a blank, so WITH is appended without a separator.
    conPeso.last() += QStringLiteral("WITH (0.35)");
    QCOMPARE(textoRegla(motor, 0), conPeso);
}

void PesoReglaTest::orBoxJoinsEachRulesConditionsWithOr() {
    auto documento = sistemaNombrado(2);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    dialogo.show();
    QVERIFY(!dialogo.casillaDisyuntiva()->isChecked());
    QVERIFY(dialogo.listaRegla()->item(1)->text().endsWith(QStringLiteral(" AND")));
    // The click reaches the engine at once; no other action is needed to store it, unlike the
    // typed weight.
    dialogo.casillaDisyuntiva()->click();
    QVERIFY(motor.disyuntiva(0));
    QVERIFY(dialogo.listaRegla()->item(1)->text().endsWith(QStringLiteral(" OR")));
    guardarCaptura(dialogo, QStringLiteral("DialogBaseReglasDisyuntiva"));
    // Each rule shows its own connective.
    dialogo.botonSiguiente()->click();
    QVERIFY(!dialogo.casillaDisyuntiva()->isChecked());
    QVERIFY(!motor.disyuntiva(1));
    dialogo.botonAnterior()->click();
    QVERIFY(dialogo.casillaDisyuntiva()->isChecked());
    // A second click takes the rule back to AND, so the box works in both directions.
    dialogo.casillaDisyuntiva()->click();
    QVERIFY(!motor.disyuntiva(0));
}

// Row 2 is the second condition, which is input 1 in the engine: the input index is the row minus
// one.
void PesoReglaTest::notBoxNegatesTheSelectedCondition() {
    auto documento = sistemaNombrado(2);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    dialogo.show();
    // Line 0 is "IF": no condition is selected, so there is nothing to negate.
    dialogo.listaRegla()->setCurrentRow(0);
    QVERIFY(!dialogo.casillaNegada()->isEnabled());
    dialogo.listaRegla()->setCurrentRow(2);
    QVERIFY(dialogo.casillaNegada()->isEnabled());
    QVERIFY(!dialogo.casillaNegada()->isChecked());
    // Kept to build the negated text from it and to check at the end that a second click restores
    // the line exactly.
    const QString antes = dialogo.listaRegla()->item(2)->text();
    dialogo.casillaNegada()->click();
    QVERIFY(motor.negada(0, 1));
    // The first condition of the same rule must not be negated along with the selected one.
    QVERIFY(!motor.negada(0, 0));
    QCOMPARE(dialogo.listaRegla()->item(2)->text(),
             QString(antes).replace(QStringLiteral(" is "), QStringLiteral(" is NOT ")));
    QCOMPARE(dialogo.listaRegla()->currentRow(), 2);
    guardarCaptura(dialogo, QStringLiteral("DialogBaseReglasNegada"));
    // Another line shows its own condition's state; back again, the box is set.
    dialogo.listaRegla()->setCurrentRow(1);
    QVERIFY(!dialogo.casillaNegada()->isChecked());
    dialogo.listaRegla()->setCurrentRow(2);
    QVERIFY(dialogo.casillaNegada()->isChecked());
    dialogo.casillaNegada()->click();
    QVERIFY(!motor.negada(0, 1));
    QCOMPARE(dialogo.listaRegla()->item(2)->text(), antes);
}

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it for the program to link.
QTEST_MAIN(PesoReglaTest)
#include "peso_regla_test.moc"
