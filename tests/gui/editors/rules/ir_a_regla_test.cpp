/*
 * Tests the dialog that finds a rule by the labels of its inputs, first alone and then opened from
 * the rule base editor. Choosing an input line fills the label list, choosing a label changes the
 * wanted combination, and the find button looks for it or offers to add it. The dialog works
 * directly on the engine's rule base, so an added rule remains even if the dialog is cancelled.
 * Rules are indexed from 0 in the code and shown from 1 in the number box.
 */
#include "servicio_guion.h"
#include "sistema_reglas.h"

#include "app/fuzzy_app.h"
#include "canvas/flechas_ajuste.h"
#include "editors/rules/dialog_base_reglas.h"
#include "editors/rules/dialog_ir_a_regla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using brumiax::MaquinaInferencia;

namespace {

// Title and text of the question are the same sentence, joined by the bar that mensajes() puts
// between them.
const QString PreguntaAdicionar =
    QStringLiteral("Do you want to add the rule?|Do you want to add the rule?");

// Chooses the label of every input, line by line, in the go-to dialog.
void elegirEtiquetas(DialogIrARegla& dialogo, const std::vector<int>& etiquetas) {
    for (std::size_t i = 0; i < etiquetas.size(); ++i) {
        elegirFila(dialogo.listaAntecedentes(), int(i) + 1);
        elegirFila(dialogo.listaEtiquetas(), etiquetas[i]);
    }
}

}  // namespace

// A test builds its own system and keeps the service declared before the dialog, so the dialog is
// destroyed first.
class IrAReglaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void goToDialogOpening();
    void goToDialogKeepsItsRuleNumberWhenShown();
    void goToArrowsWalkTheRuleBase();
    void goToFindTakesTheLastMatch();
    void goToAddQuestion_data();
    void goToAddQuestion();
    void editorFollowsTheGoToDialog();
};

void IrAReglaTest::goToDialogOpening() {
    auto documento = sistemaNombrado(6);
    ServicioGuion servicio;
    // The last argument is the index of the rule to open on. With three labels per input and the
    // second input changing fastest, index 4 is 1 * 3 + 1, so both inputs are Medium, and the box
    // shows 5.
    DialogIrARegla dialogo(servicio, documento->motor(), 4);
    dialogo.show();
    guardarCaptura(dialogo, QStringLiteral("DialogIrARegla"));
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Go to the Selected rule"));
    QStringList etiquetas;
    for (QLabel* l : dialogo.findChildren<QLabel*>()) etiquetas.append(l->text());
    for (const char* t : {"Antecedents :", "Labels :", "Rule Number", "Number of rules"})
        QVERIFY2(etiquetas.contains(QString::fromLatin1(t)), t);
    QCOMPARE(dialogo.botonBuscar()->text(), QStringLiteral("Find rule"));
    QCOMPARE(dialogo.botonCancelar()->text(), QStringLiteral("Cancel"));
    // Rule 4 of the complete order is (Medium, Medium).
    QCOMPARE(textos(dialogo.listaAntecedentes()),
             (QStringList{"IF", "x1 is Medium AND", "x2 is Medium "}));
    // No input line has been chosen yet, so there are no labels to offer.
    QCOMPARE(dialogo.listaEtiquetas()->count(), 0);
    QCOMPARE(dialogo.cajaNumeroRegla()->text(), QStringLiteral("5"));
    QCOMPARE(dialogo.cajaNumeroReglas()->text(), QStringLiteral("6"));
    // Choosing an input line lists its labels with the shown one selected.
    elegirFila(dialogo.listaAntecedentes(), 2);
    QCOMPARE(textos(dialogo.listaEtiquetas()), (QStringList{"Low", "Medium", "High"}));
    QCOMPARE(dialogo.listaEtiquetas()->currentRow(), 1);
    // Starting a choice clears the number, since the combination being built is not yet tied to a
    // rule.
    QVERIFY(dialogo.cajaNumeroRegla()->text().isEmpty());
    elegirFila(dialogo.listaAntecedentes(), 0);
    // The "IF" line belongs to no input, so choosing it empties the label list.
    QCOMPARE(dialogo.listaEtiquetas()->count(), 0);
    dialogo.botonAyuda()->click();
    QCOMPARE(servicio.ayudas.first().tema, 13);
}

void IrAReglaTest::goToDialogKeepsItsRuleNumberWhenShown() {
    auto documento = sistemaNombrado(6);
    ServicioGuion servicio;
    DialogIrARegla dialogo(servicio, documento->motor(), 4);
    dialogo.show();
    // Focus is given only within an active window, and the test depends on the list really
    // receiving it.
    QApplication::setActiveWindow(&dialogo);
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    // The antecedent list takes the focus as the dialog opens; no line was chosen.
    QTRY_COMPARE(QApplication::focusWidget(), dialogo.listaAntecedentes());
    // A Qt item view that gains focus without a current item can make its first line current. That
    // must not count as a choice, or the number would vanish as soon as the dialog opened.
    QCOMPARE(dialogo.cajaNumeroRegla()->text(), QStringLiteral("5"));
    QCOMPARE(dialogo.listaEtiquetas()->count(), 0);
    // Moving along the lines with the keyboard is a choice.
    QTest::keyClick(dialogo.listaAntecedentes(), Qt::Key_Down);
    QCOMPARE(dialogo.listaAntecedentes()->currentRow(), 1);
    QCOMPARE(textos(dialogo.listaEtiquetas()), (QStringList{"Low", "Medium", "High"}));
    QVERIFY(dialogo.cajaNumeroRegla()->text().isEmpty());
}

void IrAReglaTest::goToArrowsWalkTheRuleBase() {
    auto documento = sistemaNombrado(3);
    ServicioGuion servicio;
    DialogIrARegla dialogo(servicio, documento->motor(), 0);
    dialogo.show();
    // The dialog is already on the first rule, so the down arrow must stay at index 0 and not wrap
    // round to the last.
    dialogo.flechasRegla()->flechaAbajo()->click();
    QCOMPARE(dialogo.numeroRegla(), 0);
    const QStringList ultimas{"x2 is Medium ", "x2 is High ", "x2 is High "};
    // Three steps up in a base of three rules show 2, 3 and 3: the third step stops at the end.
    // The expression min(paso + 2, 3) gives the same numbers.
    for (int paso = 0; paso < ultimas.size(); ++paso) {
        dialogo.flechasRegla()->flechaArriba()->click();
        QCOMPARE(dialogo.listaAntecedentes()->item(2)->text(), ultimas.at(paso));
        QCOMPARE(dialogo.cajaNumeroRegla()->text(), QString::number(std::min(paso + 2, 3)));
    }
    QCOMPARE(dialogo.numeroRegla(), 2);
    QCOMPARE(dialogo.antecedentesBuscados(), (std::vector<int>{0, 2}));
    dialogo.flechasRegla()->flechaAbajo()->click();
    QCOMPARE(dialogo.numeroRegla(), 1);
    // Walking with the arrows leaves no input line selected, so the next label choice has to begin
    // with a line.
    QCOMPARE(dialogo.listaAntecedentes()->currentRow(), -1);
}

void IrAReglaTest::goToFindTakesTheLastMatch() {
    auto documento = sistemaNombrado(4);
    MaquinaInferencia& motor = documento->motor();
    adicionarReglaNeutra(motor, {0, 2});  // the combination of rule 2, again at 4
    ServicioGuion servicio;
    DialogIrARegla dialogo(servicio, motor, 0);
    dialogo.show();
    // Only x2 is changed, to High. The label of x1 stays Low from the rule the dialog opened on,
    // which makes the search (Low, High).
    elegirFila(dialogo.listaAntecedentes(), 2);
    elegirFila(dialogo.listaEtiquetas(), 2);
    QCOMPARE(dialogo.listaAntecedentes()->item(2)->text(), QStringLiteral("x2 is High "));
    QCOMPARE(dialogo.listaAntecedentes()->currentRow(), -1);
    QVERIFY(dialogo.cajaNumeroRegla()->text().isEmpty());
    dialogo.botonBuscar()->click();
    // Both index 2 and index 4 match, and the later one wins. A search that stopped at the first
    // match would give 2.
    QCOMPARE(dialogo.numeroRegla(), 4);
    QCOMPARE(dialogo.cajaNumeroRegla()->text(), QStringLiteral("5"));
    // A combination that was found must not raise the question about adding, and the rule count
    // stays at 5.
    QVERIFY(servicio.mensajes().isEmpty());
    QCOMPARE(motor.numeroReglas(), 5);
}

void IrAReglaTest::goToAddQuestion_data() {
    QTest::addColumn<bool>("adicionar");
    QTest::newRow("added, then the dialog is cancelled") << true;
    QTest::newRow("declined") << false;
}

void IrAReglaTest::goToAddQuestion() {
    QFETCH(bool, adicionar);
    auto documento = sistemaNombrado(2);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogIrARegla dialogo(servicio, motor, 1);
    dialogo.show();
    // High and Low would be index 6 of the complete order, beyond the two rules present, so the
    // search has to fail.
    elegirEtiquetas(dialogo, {2, 0});
    // The answer is queued before the click because the question is asked and answered within it.
    servicio.respuestasMensaje.enqueue(adicionar ? ServicioDialogos::Ok
                                                 : ServicioDialogos::Cancelar);
    dialogo.botonBuscar()->click();
    QCOMPARE(servicio.mensajes(), QStringList{PreguntaAdicionar});
    if (!adicionar) {
        QCOMPARE(motor.numeroReglas(), 2);
        // Declining leaves the dialog on the rule it came from, but the number box stays empty
        // because the chosen combination still has no rule.
        QCOMPARE(dialogo.numeroRegla(), 1);
        QVERIFY(dialogo.cajaNumeroRegla()->text().isEmpty());
        return;
    }
    QCOMPARE(motor.numeroReglas(), 3);
    const brumiax::Regla& nueva = motor.regla(2);
    QCOMPARE(nueva.antecedentes(), (std::vector<int>{2, 0}));
    // The new rule starts neutral: first output set, modifiers of 1 on both inputs and certainty
    // 1.
    QCOMPARE(nueva.consecuentes(), (std::vector<int>{0}));
    QCOMPARE(nueva.modificador(0), 1.0f);
    QCOMPARE(nueva.modificador(1), 1.0f);
    QCOMPARE(nueva.certeza(), 1.0f);
    QCOMPARE(dialogo.numeroRegla(), 2);
    QCOMPARE(dialogo.cajaNumeroRegla()->text(), QStringLiteral("3"));
    QCOMPARE(dialogo.cajaNumeroReglas()->text(), QStringLiteral("3"));
    dialogo.botonCancelar()->click();
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    // Cancel closes the dialog but does not take back the rule that was added.
    QCOMPARE(motor.numeroReglas(), 3);
}

void IrAReglaTest::editorFollowsTheGoToDialog() {
    auto documento = sistemaNombrado(3);
    MaquinaInferencia& motor = documento->motor();
    ServicioGuion servicio;
    DialogBaseReglas dialogo(servicio, motor);
    dialogo.show();
    // A script that adds (High, High) and then closes the go-to dialog.
    auto adicionarYCerrar = [](QDialog::DialogCode cierre) {
        // The closing code is captured by value, since the inner script runs after the outer
        // function has returned.
        return [cierre](QDialog& d) {
            auto& irA = dynamic_cast<DialogIrARegla&>(d);
            irA.show();
            elegirEtiquetas(irA, {2, 2});
            irA.botonBuscar()->click();
            (cierre == QDialog::Accepted ? irA.botonOk() : irA.botonCancelar())->click();
            return irA.result();
        };
    };
    // No answer is queued for the question about adding, so the four rules expected below rely on
    // the service agreeing by default.
    servicio.guiones.enqueue(adicionarYCerrar(QDialog::Rejected));
    dialogo.botonIrA()->click();
    QCOMPARE(motor.numeroReglas(), 4);
    QCOMPARE(dialogo.cajaNumeroReglas()->text(), QStringLiteral("4"));
    QCOMPARE(dialogo.numeroRegla(), 0);
    QCOMPARE(dialogo.numeroLinea(), 1);

    // Accepted: the second search finds the rule added before and the editor goes to it.
    servicio.guiones.enqueue(adicionarYCerrar(QDialog::Accepted));
    dialogo.botonIrA()->click();
    // The count stays at 4 because (High, High) now exists at index 3 and is found, not added
    // again.
    QCOMPARE(motor.numeroReglas(), 4);
    QCOMPARE(dialogo.numeroRegla(), 3);
    QCOMPARE(dialogo.cajaNumeroRegla()->text(), QStringLiteral("4"));
    QCOMPARE(dialogo.numeroLinea(), 0);
    QCOMPARE(dialogo.listaRegla()->item(1)->text(), QStringLiteral("x1 is High AND"));
    // One question for the two runs together: only the first search had to ask.
    QCOMPARE(servicio.mensajes(), QStringList{PreguntaAdicionar});
}

QTEST_MAIN(IrAReglaTest)
#include "ir_a_regla_test.moc"
