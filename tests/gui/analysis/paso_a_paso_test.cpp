/*
 * Tests the dialog that shows a fuzzy calculation in five steps: the fuzzifier, the fired rules,
 * the conclusion of one rule, the aggregation, and the output. Next performs one step, All
 * performs them all, and Start clears the panels and lists. The dialog works on the objects of the
 * system it is given, so tests set the opening inputs through the engine and compare the panels
 * with curves taken from that same engine. Changing an input recalculates and redraws up to the
 * current step without moving it. Linear conclusions are drawn as stems instead of curves and also
 * get a list of degrees and values.
 */
#include "servicio_guion.h"
#include "sistema_analisis.h"
#include "sistema_primer_orden.h"

#include "analysis/dialog_entrar_datos.h"
#include "analysis/dialog_paso_a_paso.h"
#include "analysis/texto_regla_paso.h"
#include "app/fuzzy_app.h"
#include "canvas/geometria_analisis.h"
#include "canvas/lienzo_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace ga = geometria_analisis;

namespace {

QStringList textos(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
    return t;
}

// Replaces the whole text at once instead of typing it, then presses Ok or Cancel. The cast throws
// if some other dialog was opened.
ServicioGuion::Guion escribir(const QString& texto, bool ok = true) {
    return [texto, ok](QDialog& d) {
        auto& entrada = dynamic_cast<DialogEntrarDatos&>(d);
        entrada.TEditNumVar->setText(texto);
        (ok ? entrada.TButtonOk : entrada.TButtonCancel)->click();
        return d.result();
    };
}

// The composition curve of one rule as the individual-rule panel must draw it.
QVector<QPoint> curvaDeRegla(const SistemaAnalisis& s, int salida, int regla) {
    // pertenenciaComposicion takes no inputs and depends on those the engine holds. So the
    // expected curve must be asked for after the dialog has calculated, or it would belong to
    // other inputs.
    const brumiax::MaquinaInferencia& m = *s.motor;
    return ga::curvaPertenencia(
        [&m, salida, regla](float y) { return m.pertenenciaComposicion(salida, regla, y); }, -1.0f,
        1.0f, -1.0f, 1.0f, ga::kPanelRegla.area);
}

}  // namespace

class PasoAPasoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void ruleTextBreaksAfterFortyCharacters_data();
    void ruleTextBreaksAfterFortyCharacters();
    void ruleLabelsReadBack();
    void openingShowsStepZero();
    void nextPerformsEachStepInTurn();
    void choicesAreTakenOverOnlyFromTheirStep();
    void choosingALabelChoosesTheRule();
    void anInputChangeRebuildsUpToTheCurrentStep();
    void allRunsEveryStepAndStartClears();
    void noRuleFires();
    void linearConclusionsShowDegreesValuesAndTheirWeighting_data();
    void linearConclusionsShowDegreesValuesAndTheirWeighting();
};

void PasoAPasoTest::ruleTextBreaksAfterFortyCharacters_data() {
    QTest::addColumn<QString>("primeraEntrada");
    QTest::addColumn<float>("modificador");
    QTest::addColumn<QStringList>("lineas");
    const QString diez(10, QLatin1Char(' '));
    // A line is not cut at 40 characters; it ends at the next part once it has grown past them.
    // Here the text up to ZERO and its blank has 37 characters, so THEN still joins it.
    QTest::newRow("fits in one entry")
        << "Error" << 1.0f
        << QStringList({"R2: IF Error is NEG AND Rate is ZERO  THEN Force is LOW "});
    // The hedge brings the text up to ZERO and its blank to 49 characters, past 40, so the
    // conclusion starts a new entry, indented by ten blanks.
    QTest::newRow("very hedge breaks after the last input")
        << "Error" << 2.0f
        << QStringList(
               {"R2: IF Error is NEG AND Rate is very (2.00) ZERO ", diez + " THEN Force is LOW "});
    // A modifier of 1 prints nothing, while 2 prints "very (2.00)" and 0.5 prints "low (0.50)",
    // both in front of the label.
    QTest::newRow("low hedge") << "Error" << 0.5f
                               << QStringList({"R2: IF Error is NEG AND Rate is low (0.50) ZERO ",
                                               diez + " THEN Force is LOW "});
    // The long name makes the text up to AND and its blank 44 characters, so the break already
    // comes before the second input. The second entry is short enough to take the conclusion as
    // well.
    QTest::newRow("long name breaks after the first input")
        << "Temperature of the boiler" << 1.0f
        << QStringList({"R2: IF Temperature of the boiler is NEG AND ",
                        diez + "Rate is ZERO  THEN Force is LOW "});
}

void PasoAPasoTest::ruleTextBreaksAfterFortyCharacters() {
    QFETCH(QString, primeraEntrada);
    QFETCH(float, modificador);
    QFETCH(QStringList, lineas);
    SistemaAnalisis sistema(2, 3, 1);
    sistema.entradas.nombreVariable(0, primeraEntrada.toStdString());
    sistema.entradas.nombreVariable(1, "Rate");
    // The names go on just the labels that R2 uses: label 0 of the first input and label 1 of the
    // second. Rule, variable and label indices count from 0, so R2 is rule 1.
    sistema.entradas.conjuntoEnVariable(0, 0)->nombre("NEG");
    sistema.entradas.conjuntoEnVariable(1, 1)->nombre("ZERO");
    sistema.salidas.nombreVariable(0, "Force");
    sistema.salidas.conjuntoEnVariable(0, 0)->nombre("LOW");
    // Rule 2 of the complete base is (first label, second label).
    sistema.motor->numConjuntoSalida(1, 0, 0);
    // Rule 1, input 1: the hedge belongs to Rate, the second input of R2.
    sistema.motor->modificador(1, 1, modificador);
    QCOMPARE(textoRegla(*sistema.motor, 1), lineas);
}

void PasoAPasoTest::ruleLabelsReadBack() {
    // Rule indices count from 0 and labels from 1. Reading a label undoes the shift, so "R12:"
    // gives 11, and text after the colon is ignored.
    QCOMPARE(etiquetaRegla(2), QStringLiteral("R3:"));
    QCOMPARE(reglaDeEtiqueta(QStringLiteral("R3:")), 2);
    QCOMPARE(reglaDeEtiqueta(QStringLiteral("R12: IF x")), 11);
    // -1 stands for no rule: the text must begin with R and have a colon after the number.
    QCOMPARE(reglaDeEtiqueta(QStringLiteral("X3:")), -1);
    QCOMPARE(reglaDeEtiqueta(QStringLiteral("R3")), -1);
}

void PasoAPasoTest::openingShowsStepZero() {
    SistemaAnalisis sistema(2, 3, 2);
    const std::vector<float> anteriores = {0.25f, -0.5f};
    // A calculation on these inputs: the document remembers them.
    sistema.motor->actualizarEntradas(anteriores.data());
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);

    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Step by step analysis"));
    const QList<QPair<QLabel*, QString>> rotulos = {
        {dialogo.TStaticEntradas, "Input values"}, {dialogo.TStaticDifusor, "Fuzzyfier"},
        {dialogo.TStaticReglas, "Rules fired"},    {dialogo.TStaticRegla, "Individual Rule"},
        {dialogo.TStaticUnion, "Aggregation"},     {dialogo.TStaticSalida, "Output"},
        {dialogo.TStaticPaso, "Step: 0/5"},        {dialogo.TStaticInicio, "Start"},
        {dialogo.TStaticSiguiente, "Next"},        {dialogo.TStaticTodos, "All"}};
    // The rule heading reads "Individual Rule" without a number until a rule is drawn.
    for (const auto& [rotulo, texto] : rotulos) QCOMPARE(rotulo->text(), texto);
    QCOMPARE(dialogo.TButtonOk->text(), QStringLiteral("Ok"));
    QCOMPARE(dialogo.TButtonCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialogo.TButtonHelp->text(), QStringLiteral("Help"));
    QCOMPARE(textos(dialogo.TListBoxEntradas),
             QStringList({"Variable1: 0.250000", "Variable2: -0.500000"}));
    QCOMPARE(dialogo.TComboBoxDifusor->count(), 2);
    QCOMPARE(dialogo.TComboBoxSalidas->count(), 2);
    QCOMPARE(dialogo.paso(), 0);
    // Only outputs with linear conclusions list degrees and values.
    QVERIFY(dialogo.TListBoxConclusiones->isHidden());
    // At step 0 a panel already carries its axis texts but no curve.
    QVERIFY(dialogo.panelDifusor()->trazos().isEmpty());
    QCOMPARE(dialogo.panelDifusor()->textos().size(), 4);
    // The texts come in a fixed order: top and bottom of the degree axis, then left and right end
    // of the output range, here -1 to 1.
    QCOMPARE(dialogo.panelUnion()->textos().at(0).texto, QStringLiteral("1.0"));
    QCOMPARE(dialogo.panelUnion()->textos().at(1).texto, QStringLiteral("0.0"));
    QCOMPARE(dialogo.panelUnion()->textos().at(2).texto, QStringLiteral("-1.00"));
    QCOMPARE(dialogo.panelUnion()->textos().at(3).texto, QStringLiteral("1.00"));

    dialogo.TButtonHelp->click();
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas.at(0).tema, 17);
}

void PasoAPasoTest::nextPerformsEachStepInTurn() {
    SistemaAnalisis sistema(2, 3, 2);
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));

    QTest::mouseClick(dialogo.TButtonSiguiente, Qt::LeftButton);
    QCOMPARE(dialogo.TStaticPaso->text(), QStringLiteral("Step: 1/5"));
    // Step 1 already computes every output, although the output field stays empty until step 5.
    // The later steps only show parts of this calculation.
    const std::vector<float> esperadas = sistema.salidasReferencia({0.0f, 0.0f});
    QCOMPARE(dialogo.valoresSalida(), esperadas);
    // Three sets in light yellow, then the fuzzifier in light green.
    const QVector<LienzoPanel::Trazo>& difusor = dialogo.panelDifusor()->trazos();
    QCOMPARE(difusor.size(), 4);
    QCOMPARE(difusor[0].color, QColor(255, 255, 0));
    QCOMPARE(difusor[3].color, QColor(0, 255, 0));
    // The first set spans [-1, 0]: from x(-1) = 195 to x(0) = 317, n = 124.
    QCOMPARE(difusor[0].puntos.size(), 125);
    // The curve runs from left to right, so its first point is in the pixel column of -1.
    QCOMPARE(difusor[0].puntos.first(), QPoint(195, 55));
    QVERIFY(dialogo.panelRegla()->trazos().isEmpty());

    dialogo.TButtonSiguiente->click();
    QCOMPARE(dialogo.TStaticPaso->text(), QStringLiteral("Step: 2/5"));
    QStringList etiquetas;
    // Two inputs with three labels each give 3 x 3 = 9 rules.
    for (int r = 0; r < 9; ++r) etiquetas << QStringLiteral("R%1:").arg(r + 1);
    QCOMPARE(textos(dialogo.TListBoxReglasNumero), etiquetas);  // all nine fire at (0, 0)
    QCOMPARE(dialogo.TListBoxReglas->item(0)->text(),
             QStringLiteral("R1: IF Variable1 is Label 1 AND Variable2 is Label 1 "));
    // Both lists select the first fired rule; this is the rule that step 3 will draw.
    QCOMPARE(dialogo.TListBoxReglasNumero->currentRow(), 0);
    QCOMPARE(dialogo.TListBoxReglas->currentRow(), 0);
    QCOMPARE(dialogo.reglaMostrada(), 0);

    dialogo.TButtonSiguiente->click();
    QCOMPARE(dialogo.TStaticRegla->text(), QStringLiteral("    Rule: R1"));
    QCOMPARE(dialogo.panelRegla()->trazos().size(), 1);
    QCOMPARE(dialogo.panelRegla()->trazos()[0].puntos, curvaDeRegla(sistema, 0, 0));
    QCOMPARE(dialogo.panelRegla()->trazos()[0].puntos.size(), 138);

    // Remembered before step 4, to show that the step changes the intervals of the shown output
    // only.
    const int intervalosOtra = sistema.salidas.numeroIntervalosEnVariable(1);
    dialogo.TButtonSiguiente->click();
    // Step 4 writes to the system itself: output 0 now has 137 intervals, each 2/137 wide because
    // its range from -1 to 1 has width 2. The curve has one point more than it has intervals, 138.
    QCOMPARE(sistema.salidas.numeroIntervalosEnVariable(0), 137);
    QCOMPARE(sistema.salidas.intervaloEnVariable(0), float(2.0 / 137));
    QCOMPARE(sistema.salidas.numeroIntervalosEnVariable(1), intervalosOtra);
    QCOMPARE(dialogo.panelUnion()->trazos().size(), 1);
    const QVector<QPoint>& union_ = dialogo.panelUnion()->trazos()[0].puntos;
    QCOMPARE(union_.size(), 138);
    // The aggregation at a sample: the union of every rule's conclusion.
    const float y = float(-1.0 + 69 * 2.0 / 137);
    // Point 69 lies at -1 + 69 * 2/137, about 0.0073. Its height must be the pixel row of the
    // aggregated degree there, on an axis from 0 to 1.
    QCOMPARE(union_[69].y(), ga::pixelY(sistema.concreto->concresor(0).pertenenciaAgregada(y), 0.0f,
                                        1.0f, ga::kPanelUnion.area));
    // The aggregation is drawn, but its output value appears only in step 5.
    QVERIFY(dialogo.TEditConcreto->text().isEmpty());

    dialogo.TButtonSiguiente->click();
    QCOMPARE(dialogo.TStaticPaso->text(), QStringLiteral("Step: 5/5"));
    QCOMPARE(dialogo.TEditConcreto->text(), QString::asprintf("%f", double(esperadas[0])));
    QCOMPARE(dialogo.panelUnion()->trazos().size(), 2);
    // The output is marked by a vertical line in its pixel column. It starts on row 340, where
    // degree 0 is drawn, and goes up to 265, as rows count downwards. It comes second, after the
    // aggregation curve.
    const LienzoPanel::Trazo& marca = dialogo.panelUnion()->trazos()[1];
    const int x = ga::pixelX(esperadas[0], -1.0f, 1.0f, ga::kPanelUnion.area);
    QCOMPARE(marca.color, QColor(0, 255, 0));
    QCOMPARE(marca.puntos, QVector<QPoint>({QPoint(x, 340), QPoint(x, 265)}));

    // A sixth Next repeats step 5.
    dialogo.TButtonSiguiente->click();
    QCOMPARE(dialogo.paso(), 5);
    QCOMPARE(dialogo.TStaticPaso->text(), QStringLiteral("Step: 5/5"));
    QCOMPARE(dialogo.TEditConcreto->text(), QString::asprintf("%f", double(esperadas[0])));
    guardarCaptura(dialogo, QStringLiteral("DialogPasoAPaso_paso5"));
}

void PasoAPasoTest::choicesAreTakenOverOnlyFromTheirStep() {
    SistemaAnalisis sistema(2, 3, 2);
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);

    dialogo.TComboBoxDifusor->setCurrentIndex(1);  // at step 0: not taken over
    dialogo.TComboBoxSalidas->setCurrentIndex(1);
    QCOMPARE(dialogo.entradaMostrada(), 0);
    dialogo.TButtonSiguiente->click();
    dialogo.TButtonSiguiente->click();
    // The box still stands on 1 from above, and Qt signals only a real change of index. Going back
    // to 0 first makes the next line a new choice.
    dialogo.TComboBoxSalidas->setCurrentIndex(0);
    dialogo.TComboBoxSalidas->setCurrentIndex(1);  // at step 2: not taken over either
    QCOMPARE(dialogo.salidaMostrada(), 0);
    dialogo.TButtonSiguiente->click();
    // Step 3 draws output 0 although the box shows the second one: the step uses the last choice
    // taken over, not the current entry of the box.
    QCOMPARE(dialogo.panelRegla()->trazos()[0].puntos, curvaDeRegla(sistema, 0, 0));

    dialogo.TComboBoxDifusor->setCurrentIndex(0);
    dialogo.TComboBoxDifusor->setCurrentIndex(1);  // from step 1 on it is
    QCOMPARE(dialogo.entradaMostrada(), 1);
    // Three sets and the fuzzifier of the other input replace the old four curves and are not
    // added to them.
    QCOMPARE(dialogo.panelDifusor()->trazos().size(), 4);

    dialogo.TButtonTodos->click();
    dialogo.TComboBoxSalidas->setCurrentIndex(0);
    dialogo.TComboBoxSalidas->setCurrentIndex(1);  // at step 5 panels 3, 4 and the output follow
    QCOMPARE(dialogo.salidaMostrada(), 1);
    QCOMPARE(dialogo.panelRegla()->trazos().size(), 1);
    QCOMPARE(dialogo.panelRegla()->trazos()[0].puntos, curvaDeRegla(sistema, 1, 0));
    // Showing another output at step 5 repeats step 4 for it, so the second output gets its 137
    // intervals too.
    QCOMPARE(sistema.salidas.numeroIntervalosEnVariable(1), 137);
    QCOMPARE(dialogo.TEditConcreto->text(),
             QString::asprintf("%f", double(dialogo.valoresSalida()[1])));
    QCOMPARE(dialogo.panelUnion()->trazos().size(), 2);
}

void PasoAPasoTest::choosingALabelChoosesTheRule() {
    SistemaAnalisis sistema(2, 3, 1);
    // The long name pushes each rule text past 40 characters, so it takes two entries. Row numbers
    // in the two lists then no longer agree.
    sistema.entradas.nombreVariable(0, "Temperature of the boiler");
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.TButtonSiguiente->click();
    dialogo.TButtonSiguiente->click();
    dialogo.TListBoxReglasNumero->setCurrentRow(2);
    QCOMPARE(dialogo.reglaMostrada(), 2);
    // Long texts take two entries per rule: R3 starts at the fifth.
    QCOMPARE(dialogo.TListBoxReglas->currentRow(), 4);
    // R1 and R2 fill rows 0 to 3, so choosing row 2 among the labels must select row 4 among the
    // texts.
    QVERIFY(dialogo.TListBoxReglas->currentItem()->text().startsWith("R3: IF"));
    QVERIFY(dialogo.panelRegla()->trazos().isEmpty());  // drawn from step 3 on

    dialogo.TButtonSiguiente->click();
    QCOMPARE(dialogo.TStaticRegla->text(), QStringLiteral("    Rule: R3"));
    QCOMPARE(dialogo.panelRegla()->trazos()[0].puntos, curvaDeRegla(sistema, 0, 2));
    // From step 3 on, a new choice redraws the panel at once, and the single curve shows that the
    // old one was removed.
    dialogo.TListBoxReglasNumero->setCurrentRow(6);
    QCOMPARE(dialogo.TStaticRegla->text(), QStringLiteral("    Rule: R7"));
    QCOMPARE(dialogo.panelRegla()->trazos().size(), 1);
    QCOMPARE(dialogo.panelRegla()->trazos()[0].puntos, curvaDeRegla(sistema, 0, 6));
}

void PasoAPasoTest::anInputChangeRebuildsUpToTheCurrentStep() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    for (int i = 0; i < 3; ++i) dialogo.TButtonSiguiente->click();
    // A rule other than the first is chosen, so that the return to the first fired rule can be
    // seen after the input changes.
    dialogo.TListBoxReglasNumero->setCurrentRow(4);

    servicio.guiones.enqueue(escribir(QStringLiteral("0.6")));
    dobleClicEnFila(dialogo.TListBoxEntradas, 1);
    QCOMPARE(textos(dialogo.TListBoxEntradas),
             QStringList({"Variable1: 0.000000", "Variable2: 0.600000"}));
    // The fuzzifier panel follows the clicked input, and its box is moved along with it.
    QCOMPARE(dialogo.TComboBoxDifusor->currentIndex(), 1);
    QCOMPARE(dialogo.entradaMostrada(), 1);
    QCOMPARE(dialogo.paso(), 3);
    QCOMPARE(dialogo.TStaticPaso->text(), QStringLiteral("Step: 3/5"));
    QCOMPARE(dialogo.valoresSalida(), sistema.salidasReferencia({0.0f, 0.6f}));
    // The new value reaches the fuzzifier of the system itself and is not just kept by the dialog.
    QCOMPARE(sistema.entradas.centroEnDifusor(1), 0.6f);
    // Only the rules on the upper labels of input 2 fire now; step 3 shows the first of them.
    QCOMPARE(textos(dialogo.TListBoxReglasNumero), QStringList({"R3:", "R6:", "R9:"}));
    // The rule chosen before, R5, no longer fires, so the choice falls back to the first in the
    // new list: R3, index 2.
    QCOMPARE(dialogo.reglaMostrada(), 2);
    QCOMPARE(dialogo.panelRegla()->trazos()[0].puntos, curvaDeRegla(sistema, 0, 2));
    // The step stays at 3, so the aggregation of step 4 must not appear early.
    QVERIFY(dialogo.panelUnion()->trazos().isEmpty());

    // Cancelled: the value stays, the clicked input is shown all the same.
    servicio.guiones.enqueue(escribir(QStringLiteral("-1"), false));
    dobleClicEnFila(dialogo.TListBoxEntradas, 0);
    // The typed -1 lies inside the range, so only Cancel can explain that the first value is still
    // 0.
    QCOMPARE(dialogo.valoresEntrada(), std::vector<float>({0.0f, 0.6f}));
    QCOMPARE(dialogo.entradaMostrada(), 0);
    QCOMPARE(dialogo.paso(), 3);
    QCOMPARE(dialogo.panelRegla()->trazos().size(), 1);

    // At step 0 the outputs are computed but nothing is drawn.
    dialogo.TButtonInicio->click();
    servicio.guiones.enqueue(escribir(QStringLiteral("5")));
    dobleClicEnFila(dialogo.TListBoxEntradas, 0);
    // The typed 5 is clamped to the maximum of the range, 1, as in the calculator. The outputs
    // below are therefore those for 1 and 0.6.
    QCOMPARE(dialogo.valoresEntrada()[0], 1.0f);
    QCOMPARE(dialogo.valoresSalida(), sistema.salidasReferencia({1.0f, 0.6f}));
    QCOMPARE(dialogo.paso(), 0);
    QVERIFY(dialogo.panelDifusor()->trazos().isEmpty());
}

void PasoAPasoTest::allRunsEveryStepAndStartClears() {
    SistemaAnalisis sistema(2, 3, 2);
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    QTest::mouseClick(dialogo.TButtonTodos, Qt::LeftButton);
    QCOMPARE(dialogo.paso(), 5);
    QCOMPARE(dialogo.TStaticPaso->text(), QStringLiteral("Step: 5/5"));
    QCOMPARE(dialogo.panelDifusor()->trazos().size(), 4);
    QCOMPARE(dialogo.TListBoxReglasNumero->count(), 9);
    QCOMPARE(dialogo.panelRegla()->trazos().size(), 1);
    // The aggregation curve and the mark of the output.
    QCOMPARE(dialogo.panelUnion()->trazos().size(), 2);
    QVERIFY(!dialogo.TEditConcreto->text().isEmpty());
    // All again draws over the same pictures.
    dialogo.TButtonTodos->click();
    QCOMPARE(dialogo.panelUnion()->trazos().size(), 2);

    QTest::mouseClick(dialogo.TButtonInicio, Qt::LeftButton);
    QCOMPARE(dialogo.paso(), 0);
    QCOMPARE(dialogo.TStaticPaso->text(), QStringLiteral("Step: 0/5"));
    QVERIFY(dialogo.panelDifusor()->trazos().isEmpty());
    QVERIFY(dialogo.panelRegla()->trazos().isEmpty());
    QVERIFY(dialogo.panelUnion()->trazos().isEmpty());
    // Start must also empty both rule lists, the output field and the number in the rule heading,
    // because all of them belong to later steps.
    QCOMPARE(dialogo.TListBoxReglasNumero->count(), 0);
    QCOMPARE(dialogo.TListBoxReglas->count(), 0);
    QVERIFY(dialogo.TEditConcreto->text().isEmpty());
    QCOMPARE(dialogo.TStaticRegla->text(), QStringLiteral("Individual Rule"));
}

void PasoAPasoTest::noRuleFires() {
    // One rule on the first label, whose support ends at 0: an input of 0.5 fires nothing.
    SistemaAnalisis sistema(1, 3, 1, 1);
    const std::vector<float> lejos = {0.5f};
    // A calculation on these inputs: the document remembers them.
    sistema.motor->actualizarEntradas(lejos.data());
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.TButtonTodos->click();
    QCOMPARE(dialogo.TListBoxReglasNumero->count(), 0);
    QCOMPARE(dialogo.TListBoxReglas->count(), 0);
    // -1 means that no rule is shown. Code that uses reglaMostrada as an index has to check for
    // it.
    QCOMPARE(dialogo.reglaMostrada(), -1);
    QCOMPARE(dialogo.TStaticRegla->text(), QStringLiteral("Individual Rule"));
    QVERIFY(dialogo.panelRegla()->trazos().isEmpty());
    QCOMPARE(dialogo.panelRegla()->aviso(), QStringLiteral("No rule fires for these inputs."));
    // The aggregation is the implication's default everywhere; the output is still shown.
    QCOMPARE(dialogo.panelUnion()->trazos().size(), 2);
    // Row 340 is where degree 0 is drawn, so the whole aggregation lies flat on the axis.
    for (const QPoint& p : dialogo.panelUnion()->trazos()[0].puntos) QCOMPARE(p.y(), 340);
    QCOMPARE(dialogo.TEditConcreto->text(), QStringLiteral("0.000000"));
    // The dialog has not been shown yet, so isVisible would be false in any case. isHidden tells
    // the state of the label itself.
    QVERIFY(!dialogo.TStaticSinReglas->isHidden());
    QCOMPARE(dialogo.TStaticSinReglas->text(), QStringLiteral("No rule fired"));
    // Back to the start, the notice goes with the output.
    dialogo.TButtonInicio->click();
    QVERIFY(dialogo.TStaticSinReglas->isHidden());
    // Start cleared everything, so the steps are run again to have the notice in the picture.
    dialogo.TButtonTodos->click();
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    guardarCaptura(dialogo, QStringLiteral("DialogPasoAPaso_sin_reglas"));
}

void PasoAPasoTest::linearConclusionsShowDegreesValuesAndTheirWeighting_data() {
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QString>("combinacion");
    QTest::addColumn<QString>("salida");
    // At x = 2.5, y = 4: R1 fires at min(0.75, 0.4) with a = 2x - y + 1 = 2,
    // R2 at 0.25 with b = 0.5y + 3 = 5; 0.4 * 2 + 0.25 * 5 = 2.05 over 0.65.
    QTest::newRow("weighted average") << "wtaver"
                                      << "Weighted average: 2.050000 / 0.650000 = 3.153846"
                                      << "3.153846";
    // The sum is not divided by the degrees: the same 0.4 * 2 + 0.25 * 5 = 2.05 is the output
    // itself, where the average gives 2.05 / 0.65.
    QTest::newRow("weighted sum") << "wtsum"
                                  << "Weighted sum: sum of degree x value = 2.050000"
                                  << "2.050000";
}

void PasoAPasoTest::linearConclusionsShowDegreesValuesAndTheirWeighting() {
    QFETCH(QString, metodo);
    QFETCH(QString, combinacion);
    QFETCH(QString, salida);
    auto documento = primer_orden::documento(metodo.toStdString());
    // The pointer is used right below; on failure QVERIFY leaves the test before that happens.
    QVERIFY(documento);
    const std::vector<float> entradas = {2.5f, 4.0f};
    // The engine gets the inputs before the dialog is built, because the dialog opens on the
    // values it finds there.
    documento->motor().actualizarEntradas(entradas.data());
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, documento->entradas(), documento->salidas(),
                            documento->concreto());
    dialogo.show();
    // isVisible can only be true once the dialog has been shown, hence the show() just before.
    QVERIFY(dialogo.TListBoxConclusiones->isVisible());
    const ga::Rectangulo& regla = ga::kPanelRegla.area;
    const ga::Rectangulo& union_ = ga::kPanelUnion.area;
    // Gives the expected stem of a rule: a vertical line at the conclusion's value, on an axis
    // from -10 to 30, rising from degree 0 to the firing degree. The bottom point comes first, and
    // the comparison depends on that order.
    const auto tallo = [](float valor, float grado, const ga::Rectangulo& area) {
        const int x = ga::pixelX(valor, -10.0f, 30.0f, area);
        return QVector<QPoint>{QPoint(x, ga::pixelY(0.0f, 0.0f, 1.0f, area)),
                               QPoint(x, ga::pixelY(grado, 0.0f, 1.0f, area))};
    };
    for (int paso = 1; paso <= 3; ++paso) dialogo.TButtonSiguiente->click();
    QCOMPARE(dialogo.reglaMostrada(), 0);
    // One line for each fired rule in rule order: the firing degree, then the value of its linear
    // function at these inputs.
    const QStringList lineas = {"R1: degree 0.400000  value 2.000000",
                                "R2: degree 0.250000  value 5.000000"};
    QCOMPARE(textos(dialogo.TListBoxConclusiones), lineas);
    QCOMPARE(dialogo.TListBoxConclusiones->currentRow(), 0);
    QCOMPARE(dialogo.panelRegla()->trazos().size(), 1);
    QCOMPARE(dialogo.panelRegla()->trazos()[0].puntos, tallo(2.0f, 0.4f, regla));

    dialogo.TButtonSiguiente->click();
    // Step 4 keeps the rule lines and adds one that shows how they are combined.
    QCOMPARE(textos(dialogo.TListBoxConclusiones), lineas + QStringList{combinacion});
    // With linear conclusions the panel has no aggregated curve; it shows the stems of both fired
    // rules side by side.
    QCOMPARE(dialogo.panelUnion()->trazos().size(), 2);
    QCOMPARE(dialogo.panelUnion()->trazos()[0].puntos, tallo(2.0f, 0.4f, union_));
    QCOMPARE(dialogo.panelUnion()->trazos()[1].puntos, tallo(5.0f, 0.25f, union_));
    QVERIFY(dialogo.panelUnion()->aviso().isEmpty());

    dialogo.TButtonSiguiente->click();
    QCOMPARE(dialogo.TEditConcreto->text(), salida);
    // The two stems stay, and the mark of the output is added as the third.
    QCOMPARE(dialogo.panelUnion()->trazos().size(), 3);

    // Choosing the second rule selects its line and draws its stem alone.
    dialogo.TListBoxReglasNumero->setCurrentRow(1);
    // Choosing a rule must not lose or repeat lines, and the combination from step 4 stays at the
    // end.
    QCOMPARE(textos(dialogo.TListBoxConclusiones), lineas + QStringList{combinacion});
    QCOMPARE(dialogo.TListBoxConclusiones->currentRow(), 1);
    QCOMPARE(dialogo.panelRegla()->trazos().size(), 1);
    QCOMPARE(dialogo.panelRegla()->trazos()[0].puntos, tallo(5.0f, 0.25f, regla));
    // The method is part of the picture's name, so the two data rows do not overwrite each other.
    guardarCaptura(dialogo, QStringLiteral("DialogPasoAPaso_lineal_") + metodo);
}

QTEST_MAIN(PasoAPasoTest)
#include "paso_a_paso_test.moc"
