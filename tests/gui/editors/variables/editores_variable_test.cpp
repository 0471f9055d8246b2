/*
 * Exercises the input and output variable editors directly on a document, comparing the model, the
 * rules and the widgets after simulated clicks. A script or answer for a dialog must be queued
 * before the click that opens it, because the click does not return until the dialog has ended.
 * The editor writes straight into the document's universes, rule engine and defuzzifier block, so
 * the checks read those objects and not a result returned by the editor. Two marks are followed:
 * modificado() for edits made in the editor, and Cambios for edits after which the rules have to
 * be defined again.
 */
#include "editores_comun.h"
#include "sistema_primer_orden.h"

using namespace brumiax;
using namespace editores;

class EditoresVariableTest : public QObject, private BancoEditores {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }
    // Qt Test calls this before each test function and each data row, with cleanup() after it, so
    // the rows of a data-driven test do not share one preparation.
    void init() { preparar(); }
    void cleanup() { desmontar(); }

    void inputEditorOpensOnTheFirstVariableAndSet();
    void outputEditorShowsTheDefuzzifierAndNoFuzzifier();
    // The _data suffix ties this slot to the function of the same name: Qt Test runs it first and
    // then calls that function once per row.
    void typeChangeBuildsFromTheSupport_data();
    void typeChangeBuildsFromTheSupport();
    void deletingASetKeepsTheRulesConsistent();
    void deletingTheLastUsedSetAsksForTheRules();
    void insertingASetShiftsLaterReferences();
    void outputSetsRenumberConsequents();
    void cancelledOrRefusedDeletionsChangeNothing();
    void variableInsertionAndDeletion();
    void outputVariablesCarryTheirDefuzzifiers();
    void newRangeMapsTheSets();
    void autodefinitionOfAVariable();
    void fuzzifierChoiceAndEvaluationPoints();
    void fuzzifierDefinitionReshapes();
    void countsStayWithinTheCalculationBound();
    void defuzzifierReplacement();
    void linearConclusionsTakeOnlyTheWeightedMethods();
    void valueWhenNoRuleFires();
    void choosingTheCurrentEntryAgainChangesNothing_data();
    void choosingTheCurrentEntryAgainChangesNothing();
    void helpTopics();
};

void EditoresVariableTest::inputEditorOpensOnTheFirstVariableAndSet() {
    // Moves the fuzzifier to 0.7 before the editor opens, so that the centre of 0 read further
    // down shows that opening the editor put it back in the middle.
    Documento->entradas().difusor(0).entrada(0.7f);
    auto editor = entrada();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Variables of the Input Universe"));
    QCOMPARE(elementos(editor->TComboBoxNombreVariable), QStringList{"Input 1"});
    QCOMPARE(elementos(editor->TComboBoxNombreConjunto),
             (QStringList{"Label 1", "Label 2", "Label 3"}));
    // Every shape but the linear conclusion, which only outputs take.
    QCOMPARE(elementos(editor->TComboBoxTipoConjunto),
             DialogInsertarConjunto::tiposConjunto(false));
    QCOMPARE(editor->TComboBoxTipoConjunto->currentText(), QStringLiteral("L - Type"));
    QCOMPARE(elementos(editor->TComboBoxDifusor),
             (QStringList{"Singleton", "Triangle", "Bell", "Pi - Type", "Pi-Bell"}));
    QCOMPARE(editor->TComboBoxDifusor->currentText(), QStringLiteral("Singleton"));
    QCOMPARE(editor->TStaticDifusor->text(), QStringLiteral("Fuzzyfier"));
    QCOMPARE(editor->TButtonPuntos->text(), QStringLiteral("Points of Evaluation"));
    QCOMPARE(editor->numeroVariable(), 0);
    QCOMPARE(editor->numeroConjunto(), 0);
    QVERIFY(editor->lienzo()->conDifusor());
    // The fuzzifiers wait in the middle of their range.
    QCOMPARE(Documento->entradas().difusor(0).centro(), 0.0f);
    QCOMPARE(editor->asas().numero, 2);
    guardarCaptura(*editor, QStringLiteral("DialogVariableEntrada"));
    // Choosing another set selects its type and moves the handles.
    elegir(editor->TComboBoxNombreConjunto, 1);
    QCOMPARE(editor->numeroConjunto(), 1);
    QCOMPARE(editor->TComboBoxTipoConjunto->currentText(), QStringLiteral("Triangle"));
    QCOMPARE(editor->asas().numero, 3);
    // Cambios and modificado() are separate: Cambios becomes 1 when the rules must be defined
    // again, while an edit that leaves the rules usable sets modificado() alone. Choosing a set is
    // mere selection and touches neither.
    QCOMPARE(Cambios, 0);
    QVERIFY(!editor->modificado());
}

void EditoresVariableTest::outputEditorShowsTheDefuzzifierAndNoFuzzifier() {
    auto editor = salida();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Variables of the Output Universe"));
    QCOMPARE(elementos(editor->TComboBoxConcresor),
             (QStringList{"First of Maximum", "Last of Maximum", "Media of Maximum",
                          "Center of Gravity", "Height", "Bisector", "Weighted Sum"}));
    QCOMPARE(editor->TComboBoxConcresor->currentText(), QStringLiteral("Center of Gravity"));
    QCOMPARE(editor->TStaticConcresor->text(), QStringLiteral("Defuzzyfier"));
    QVERIFY(!editor->lienzo()->conDifusor());
    // The search covers nested children as well, so a push button added anywhere in the output
    // editor changes this count and needs the number updated.
    QVERIFY(editor->findChildren<QPushButton*>(QString()).size() == 9);
    guardarCaptura(*editor, QStringLiteral("DialogVariableSalida"));
}

// The column entrada is the position in the type list and identificador the type expected in the
// model. The limits follow from a set that spans 2 to 6 in a range of 0 to 10: the Pi shapes keep
// 2 to 6, L stretches down to 0, Gamma and S stretch up to 10, and the singleton becomes 0.1 wide
// around the lower end, 1.95 to 2.05.
void EditoresVariableTest::typeChangeBuildsFromTheSupport_data() {
    QTest::addColumn<int>("entrada");
    QTest::addColumn<int>("identificador");
    QTest::addColumn<float>("minimo");
    QTest::addColumn<float>("maximo");
    QTest::newRow("Pi") << 2 << int(kConjuntoPi) << 2.0f << 6.0f;
    QTest::newRow("L") << 0 << int(kConjuntoL) << 0.0f << 6.0f;
    QTest::newRow("Gamma") << 3 << int(kConjuntoGamma) << 2.0f << 10.0f;
    QTest::newRow("S at position 6") << 6 << int(kConjuntoS) << 2.0f << 10.0f;
    QTest::newRow("Pi-Bell at position 7") << 7 << int(kConjuntoPiCampana) << 2.0f << 6.0f;
    QTest::newRow("Singleton") << 8 << int(kConjuntoSinglenton) << 1.95f << 2.05f;
}

void EditoresVariableTest::typeChangeBuildsFromTheSupport() {
    QFETCH(int, entrada);
    QFETCH(int, identificador);
    QFETCH(float, minimo);
    QFETCH(float, maximo);
    rangoDeDiez(Documento->entradas());
    // The explicit this-> is needed because the fetched column named entrada hides the method that
    // opens the editor.
    auto editor = this->entrada();
    elegir(editor->TComboBoxNombreConjunto, 1);
    elegir(editor->TComboBoxTipoConjunto, entrada);
    // Looked up after the type change, since the slot may hold another object by now.
    // conjuntoSeleccionado() must point to the same one, or the editor would go on working with a
    // set the variable no longer holds.
    const ConjuntoDifuso& s = *Documento->entradas().variable(0).conjunto(1);
    QCOMPARE(s.identificador(), identificador);
    QCOMPARE(QString::fromStdString(s.nombre()), QStringLiteral("Middle"));
    QCOMPARE(s.minimo(), minimo);
    QCOMPARE(s.maximo(), maximo);
    QCOMPARE(Documento->entradas().variable(0).numeroConjuntos(), 3);
    QCOMPARE(editor->numeroConjunto(), 1);
    QCOMPARE(editor->TComboBoxTipoConjunto->currentIndex(), entrada);
    QCOMPARE(editor->conjuntoSeleccionado(), &s);
    QCOMPARE(Cambios, 0);
    QVERIFY(editor->modificado());
}

void EditoresVariableTest::deletingASetKeepsTheRulesConsistent() {
    // Each pair is antecedent and consequent. Deleting input set 1 drops the rules {1, 1} and {1,
    // 0}; the rule {2, 2} becomes {1, 2} because the set after the gap moves down one place. That
    // leaves antecedents 0, 1 and consequents 0, 2.
    reglas(Documento->motor(), {{0, 0}, {1, 1}, {2, 2}, {1, 0}});
    auto editor = entrada();
    elegir(editor->TComboBoxNombreConjunto, 1);
    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Ok);
    pulsar(editor->TButtonEliCon);
    QCOMPARE(Servicio->preguntas.size(), 1);
    const auto& pregunta = Servicio->preguntas.first();
    QCOMPARE(pregunta.texto, QString::fromUtf8("\u00BFDo you want to eliminate Label 2 ?"));
    QCOMPARE(pregunta.titulo, QStringLiteral("Warning"));
    QCOMPARE(pregunta.botones, int(ServicioDialogos::Ok | ServicioDialogos::Cancelar));
    QCOMPARE(pregunta.icono, ServicioDialogos::Icono::Pregunta);
    QCOMPARE(antecedentes(Documento->motor()), (QVector<int>{0, 1}));
    QCOMPARE(consecuentes(Documento->motor()), (QVector<int>{0, 2}));
    QCOMPARE(elementos(editor->TComboBoxNombreConjunto), (QStringList{"Label 1", "Label 3"}));
    QCOMPARE(editor->numeroConjunto(), 0);
    QCOMPARE(Cambios, 0);
}

void EditoresVariableTest::deletingTheLastUsedSetAsksForTheRules() {
    reglas(Documento->motor(), {{2, 0}, {2, 1}});
    auto editor = entrada();
    elegir(editor->TComboBoxNombreConjunto, 2);
    // No answer is queued here, yet the deletion goes ahead, so the test service accepts a
    // question by default. A test that wants a refusal has to queue Cancelar.
    pulsar(editor->TButtonEliCon);
    // Both rules use set 2, so none is left and the editor has to ask for new ones.
    QCOMPARE(Documento->motor().numeroReglas(), 0);
    QCOMPARE(Cambios, 1);

    // An empty rule base asks for the rules after any deletion.
    Cambios = 0;
    elegir(editor->TComboBoxNombreConjunto, 0);
    pulsar(editor->TButtonEliCon);
    QCOMPARE(Cambios, 1);
    QCOMPARE(Documento->entradas().variable(0).numeroConjuntos(), 1);
}

void EditoresVariableTest::insertingASetShiftsLaterReferences() {
    reglas(Documento->motor(), {{0, 0}, {1, 1}, {2, 2}});
    auto editor = entrada();
    // Set 0 is selected when the editor opens, and the new set goes in right after it, at index 1.
    // Antecedent 0 stays, while 1 and 2 move up to 2 and 3 so that the rules keep meaning the same
    // sets.
    Servicio->guiones.enqueue(insertarConjunto(QStringLiteral("Tiny"), 1));
    pulsar(editor->TButtonInsCon);
    const auto dialogo = Servicio->preguntas.first();
    QCOMPARE(dialogo.texto, QStringLiteral("DialogInsertarConjunto"));
    QCOMPARE(antecedentes(Documento->motor()), (QVector<int>{0, 2, 3}));
    const Variable& v = Documento->entradas().variable(0);
    QCOMPARE(v.numeroConjuntos(), 4);
    QCOMPARE(QString::fromStdString(v.conjunto(1)->nombre()), QStringLiteral("Tiny"));
    // A triangle over the support of set 0 (L-type, -1 .. 0).
    QCOMPARE(v.conjunto(1)->identificador(), int(kConjuntoTriangulo));
    QCOMPARE(v.conjunto(1)->minimo(), -1.0f);
    QCOMPARE(v.conjunto(1)->maximo(), 0.0f);
    QCOMPARE(editor->numeroConjunto(), 1);
    QCOMPARE(editor->TComboBoxNombreConjunto->currentText(), QStringLiteral("Tiny"));
    QCOMPARE(Cambios, 0);

    // The proposed name and type, and a cancelled insertion.
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogInsertarConjunto&>(d);
        // The comparison is handed back through the return value because QCOMPARE leaves a
        // function with a plain return, which does not fit a lambda that returns an int. 99 is
        // neither Accepted nor Rejected.
        const bool propuesto = dialogo.campoNombre()->text() == QStringLiteral("Input Set") &&
                               dialogo.listaTipos()->currentIndex() == 1;
        d.reject();
        return propuesto ? int(QDialog::Rejected) : 99;
    });
    pulsar(editor->TButtonInsCon);
    QCOMPARE(v.numeroConjuntos(), 4);
    QCOMPARE(antecedentes(Documento->motor()), (QVector<int>{0, 2, 3}));
}

void EditoresVariableTest::outputSetsRenumberConsequents() {
    // Deleting output set 1 drops {1, 1} and {0, 1}, and {2, 2} becomes {2, 1}. The set inserted
    // afterwards lands at index 1, after the selected set 0, and pushes that consequent back up to
    // 2.
    reglas(Documento->motor(), {{0, 0}, {1, 1}, {2, 2}, {0, 1}});
    auto editor = salida();
    elegir(editor->TComboBoxNombreConjunto, 1);
    pulsar(editor->TButtonEliCon);
    QCOMPARE(consecuentes(Documento->motor()), (QVector<int>{0, 1}));
    QCOMPARE(antecedentes(Documento->motor()), (QVector<int>{0, 2}));
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogInsertarConjunto&>(d);
        const bool propuesto = dialogo.campoNombre()->text() == QStringLiteral("Output Label");
        pulsar(dialogo.botonOk());
        return propuesto ? dialogo.result() : 99;
    });
    pulsar(editor->TButtonInsCon);
    QCOMPARE(consecuentes(Documento->motor()), (QVector<int>{0, 2}));
    QCOMPARE(Cambios, 0);
}

void EditoresVariableTest::cancelledOrRefusedDeletionsChangeNothing() {
    reglas(Documento->motor(), {{0, 0}, {1, 1}});
    auto editor = entrada();
    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    pulsar(editor->TButtonEliCon);
    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    pulsar(editor->TButtonEliVar);
    QCOMPARE(Documento->entradas().variable(0).numeroConjuntos(), 3);
    QCOMPARE(Documento->entradas().numeroVariables(), 1);
    QCOMPARE(antecedentes(Documento->motor()), (QVector<int>{0, 1}));
    // With one variable left nothing is asked.
    QCOMPARE(Servicio->mensajes(),
             (QStringList{QString::fromUtf8("Warning|\u00BFDo you want to eliminate Label 1 ?"),
                          QStringLiteral("Error|You can not eliminate all the variables")}));
    QCOMPARE(Servicio->preguntas.last().icono, ServicioDialogos::Icono::Ninguno);

    // These two calls bring the variable down to a single set directly in the model. Choosing the
    // variable again makes the editor take up the new sets, and since no edit went through the
    // editor, modificado() must still be false at the end.
    Documento->entradas().variable(0).autodefinirConjuntosRectos(1);
    Documento->entradas().variable(0).eliminarConjuntos(1);
    elegir(editor->TComboBoxNombreVariable, 0);
    Servicio->olvidar();
    pulsar(editor->TButtonEliCon);
    QCOMPARE(Servicio->mensajes(), QStringList{"Error|You can not eliminate all the labels"});
    QCOMPARE(Documento->entradas().variable(0).numeroConjuntos(), 1);
    QCOMPARE(Cambios, 0);
    QVERIFY(!editor->modificado());
}

void EditoresVariableTest::variableInsertionAndDeletion() {
    reglas(Documento->motor(), {{0, 0}, {1, 1}});
    auto editor = entrada();
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirVariableEntrada&>(d);
        const bool propuesto = dialogo.campoNombre()->text() == QStringLiteral("Input Variable") &&
                               dialogo.cadenaMinimo()->text() == QStringLiteral("-1.000000") &&
                               dialogo.cadenaMaximo()->text() == QStringLiteral("1.000000") &&
                               dialogo.cadenaIntervalos()->text() == QStringLiteral("20");
        d.reject();
        return propuesto ? int(QDialog::Rejected) : 99;
    });
    pulsar(editor->TButtonInsVar);
    QCOMPARE(Documento->entradas().numeroVariables(), 1);
    QCOMPARE(Cambios, 0);

    // The script gives a name and limits, so the 20 intervals proposed by the dialog stand: 100 /
    // 20 is the interval of 5 checked below. The new variable also starts with three sets and a
    // singleton fuzzifier at 50, the middle of 0 to 100.
    Servicio->guiones.enqueue(aceptarVariable(QStringLiteral("Speed"), "0", "100"));
    pulsar(editor->TButtonInsVar);
    QCOMPARE(Cambios, 1);
    Universo& u = Documento->entradas();
    QCOMPARE(u.numeroVariables(), 2);
    QCOMPARE(QString::fromStdString(u.nombreVariable(1)), QStringLiteral("Speed"));
    QCOMPARE(u.numeroConjuntosEnVariable(1), 3);
    QCOMPARE(u.rangoMaximoVariable(1), 100.0f);
    QCOMPARE(u.intervaloEnVariable(1), 5.0f);
    QCOMPARE(u.difusor(1).identificador(), int(kConjuntoSinglenton));
    QCOMPARE(u.difusor(1).centro(), 50.0f);
    QCOMPARE(editor->numeroVariable(), 1);
    QCOMPARE(editor->TComboBoxNombreVariable->currentText(), QStringLiteral("Speed"));
    // The rules are left for the user to define again.
    QCOMPARE(antecedentes(Documento->motor()), (QVector<int>{0, 1}));

    Cambios = 0;
    elegir(editor->TComboBoxNombreVariable, 0);
    // Speed moves from index 1 to index 0 here, so a variable number held across a deletion may no
    // longer mean the same variable.
    pulsar(editor->TButtonEliVar);
    QCOMPARE(Servicio->mensajes().last(),
             QString::fromUtf8("Warning|\u00BFDo you want to eliminate Input 1 ?"));
    QCOMPARE(u.numeroVariables(), 1);
    QCOMPARE(QString::fromStdString(u.nombreVariable(0)), QStringLiteral("Speed"));
    QCOMPARE(elementos(editor->TComboBoxNombreVariable), QStringList{"Speed"});
    QCOMPARE(Cambios, 1);
}

void EditoresVariableTest::outputVariablesCarryTheirDefuzzifiers() {
    auto editor = salida();
    BloqueConcrecion& bloque = Documento->concreto();
    // Gives output 0 the Height method, unlike the centre of gravity that new outputs start with,
    // so that it can be recognised by its method when variables are added and deleted.
    elegir(editor->TComboBoxConcresor, 4);
    for (int i = 0; i < 2; ++i) {
        Servicio->guiones.enqueue(aceptarVariable(QStringLiteral("Out %1").arg(i + 2), "-1", "1"));
        pulsar(editor->TButtonInsVar);
    }
    QCOMPARE(Documento->salidas().numeroVariables(), 3);
    QCOMPARE(bloque.numeroConcresores(), 3);
    QCOMPARE(bloque.concresor(1).identificador(), int(kCentroDeGravedad));
    QCOMPARE(bloque.concresor(2).motor(), &Documento->motor());
    QCOMPARE(editor->TComboBoxConcresor->currentText(), QStringLiteral("Center of Gravity"));
    elegir(editor->TComboBoxNombreVariable, 0);
    QCOMPARE(editor->TComboBoxConcresor->currentText(), QStringLiteral("Height"));
    // Removing output 0 must take its Height entry with it. The other two then move down, and
    // their numeroVariable() goes from 1 and 2 to 0 and 1; otherwise a defuzzifier would work on
    // the wrong output.
    pulsar(editor->TButtonEliVar);
    QCOMPARE(bloque.numeroConcresores(), 2);
    QCOMPARE(bloque.concresor(0).numeroVariable(), 0);
    QCOMPARE(bloque.concresor(1).numeroVariable(), 1);
    QCOMPARE(bloque.concresor(0).identificador(), int(kCentroDeGravedad));
    QCOMPARE(QString::fromStdString(Documento->salidas().nombreVariable(0)),
             QStringLiteral("Out 2"));
    QCOMPARE(Cambios, 1);
}

void EditoresVariableTest::newRangeMapsTheSets() {
    rangoDeDiez(Documento->entradas());
    auto editor = entrada();
    // The range doubles from 0..10 to 0..20, so the set from 2 to 6 is scaled to 4 to 12, and the
    // interval is 20 / 20 = 1 with the number of intervals left alone.
    Servicio->guiones.enqueue(aceptarVariable(QStringLiteral("Position"), "0", "20"));
    pulsar(editor->TButtonDefVar);
    const Variable& v = Documento->entradas().variable(0);
    QCOMPARE(v.conjunto(1)->minimo(), 4.0f);
    QCOMPARE(v.conjunto(1)->maximo(), 12.0f);
    QCOMPARE(v.intervalo(), 1.0f);
    QCOMPARE(editor->TComboBoxNombreVariable->currentText(), QStringLiteral("Position"));
    // The fuzzifier moves with the range, then waits in its middle.
    QCOMPARE(v.difusorEntrada().centro(), 10.0f);

    // Accepting the same limits a second time must scale by 1; a mapping that started from
    // anything but the current range would move the minimum away from 4.
    Servicio->guiones.enqueue(aceptarVariable(QStringLiteral("Position"), "0", "20"));
    pulsar(editor->TButtonDefVar);
    QCOMPARE(v.conjunto(1)->minimo(), 4.0f);
    QCOMPARE(Cambios, 0);

    // A refused range keeps everything.
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirVariableEntrada&>(d);
        escribir(dialogo.cadenaMinimo(), QStringLiteral("5"));
        escribir(dialogo.cadenaMaximo(), QStringLiteral("5"));
        pulsar(dialogo.botonOk());
        // Equal limits make Ok refuse and leave the dialog open, so the script has to reject it to
        // end the dialog and let the click return.
        dialogo.reject();
        return dialogo.result();
    });
    pulsar(editor->TButtonDefVar);
    QCOMPARE(Servicio->mensajes().last(),
             QStringLiteral("Error|Minimum an d maxmimu values are not coherent"));
    QCOMPARE(v.rangoMaximo(), 20.0f);
    QCOMPARE(v.conjunto(1)->maximo(), 12.0f);
}

void EditoresVariableTest::autodefinitionOfAVariable() {
    auto editor = entrada();
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogAutodefinirVariableEntrada&>(d);
        // Ok is pressed on the values the dialog opens with. That counts as an edit, but the rules
        // still fit and Cambios stays 0.
        pulsar(dialogo.botonOk());
        return dialogo.result();
    });
    pulsar(editor->TButtonAutoDefinir);
    QCOMPARE(Cambios, 0);
    QVERIFY(editor->modificado());

    Servicio->guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogAutodefinirVariableEntrada&>(d);
        dialogo.botonCampana()->click();
        // Going to five sets is what makes the rules need a new definition. With bell shapes the
        // middle set is a bell, but the first is a Z, which stays at full membership towards the
        // lower end of the range.
        escribir(dialogo.cadenaNumeroConjuntos(), QStringLiteral("5"));
        pulsar(dialogo.botonOk());
        return dialogo.result();
    });
    pulsar(editor->TButtonAutoDefinir);
    const Variable& v = Documento->entradas().variable(0);
    QCOMPARE(v.numeroConjuntos(), 5);
    QCOMPARE(v.conjunto(0)->identificador(), int(kConjuntoZ));
    QCOMPARE(v.conjunto(2)->identificador(), int(kConjuntoCampana));
    QCOMPARE(editor->TComboBoxNombreConjunto->count(), 5);
    QCOMPARE(Cambios, 1);
}

void EditoresVariableTest::fuzzifierChoiceAndEvaluationPoints() {
    rangoDeDiez(Documento->entradas());
    auto editor = entrada();
    elegir(editor->TComboBoxDifusor, 2);
    const Difusor& d = Documento->entradas().difusor(0);
    QCOMPARE(d.identificador(), int(kConjuntoCampana));
    QCOMPARE(d.numeroPuntos(), 5);
    // The support reaches a fifth of the range to either side of the centre: 0.2 * 10 = 2 around 5
    // gives 3 to 7.
    QCOMPARE(d.minimo(), 3.0f);
    QCOMPARE(d.maximo(), 7.0f);
    QCOMPARE(editor->TComboBoxDifusor->currentText(), QStringLiteral("Bell"));

    // The variable takes ownership of a new fuzzifier here, so the reference d must not be used
    // from this point; the result is read through t, which is looked up after the dialog.
    Documento->entradas().variable(0).difusorEntrada(std::make_unique<DifusorTriangulo>(0, 1, 1));
    Servicio->guiones.enqueue([](QDialog& dlg) {
        auto& dialogo = static_cast<DialogDefinirDifusor&>(dlg);
        escribir(dialogo.cadenaIntervalos(), QStringLiteral("3"));
        pulsar(dialogo.botonOk());
        return dialogo.result();
    });
    pulsar(editor->TButtonPuntos);
    const Difusor& t = Documento->entradas().difusor(0);
    QCOMPARE(t.numeroPuntos(), 3);
    QCOMPARE(t.intervalo(), 0.5f);
    QCOMPARE(Cambios, 0);
}

// With a thousand rules, one input and an output of 21 grid points, a
// calculation allows 4761 fuzzifier points and 99999 output intervals.
void EditoresVariableTest::countsStayWithinTheCalculationBound() {
    // The loop starts at 1 because the document already has one rule. The steps are rules times
    // fuzzifier points times output grid points: 1000 * 4761 * 21 = 99981000 fits under 100000000,
    // while 4762 points give 100002000. With one fuzzifier point the output may have 100000 grid
    // points, that is 99999 intervals.
    for (int r = 1; r < 1000; ++r) Documento->motor().adicionarRegla(std::make_unique<Regla>(1, 1));
    auto puntos = [this](const QString& texto) {
        // The text is captured by value because the script runs later, at the click, when the
        // string passed to puntos() may no longer exist.
        Servicio->guiones.enqueue([texto](QDialog& dlg) {
            auto& dialogo = static_cast<DialogDefinirDifusor&>(dlg);
            escribir(dialogo.cadenaIntervalos(), texto);
            pulsar(dialogo.botonOk());
            // A refused value leaves the dialog open; the user then cancels.
            if (dialogo.result() != QDialog::Accepted) dialogo.reject();
            return dialogo.result();
        });
    };
    {
        auto editor = entrada();
        puntos(QStringLiteral("4762"));
        pulsar(editor->TButtonPuntos);
        QCOMPARE(Servicio->mensajes(),
                 QStringList{"Error|The number of evaluation intervals must not exceed 4761 in "
                             "this system: with more, one calculation would take more than "
                             "100000000 steps"});
        QCOMPARE(Documento->entradas().difusor(0).numeroPuntos(), 1);
        Servicio->olvidar();
        puntos(QStringLiteral("4761"));
        pulsar(editor->TButtonPuntos);
        QVERIFY(Servicio->mensajes().isEmpty());
        QCOMPARE(Documento->entradas().difusor(0).numeroPuntos(), 4761);
        // Back to one point before the output is tried: with 4761 left in place the output could
        // have no more than 21 grid points, and the bound of 99999 below would not hold.
        Documento->entradas().difusor(0).numeroPuntos(1);
    }

    auto editorSalida = salida();
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirVariableEntrada&>(d);
        escribir(dialogo.cadenaIntervalos(), QStringLiteral("100000"));
        pulsar(dialogo.botonOk());
        if (dialogo.result() != QDialog::Accepted) dialogo.reject();
        return dialogo.result();
    });
    pulsar(editorSalida->TButtonDefVar);
    QCOMPARE(Servicio->mensajes(),
             QStringList{"Error|The number of intervals of evaluation must not exceed 99999 in "
                         "this system: with more, one calculation would take more than "
                         "100000000 steps"});
    QCOMPARE(Documento->salidas().numeroIntervalosEnVariable(0), 20);
}

void EditoresVariableTest::fuzzifierDefinitionReshapes() {
    auto editor = entrada();
    elegir(editor->TComboBoxDifusor, 1);  // triangle of +-0.4 around 0
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirConjuntos&>(d);
        // The fields take absolute positions, while the fuzzifier stores distances from its
        // centre: -0.5, 0 and 0.25 become 0.5 to the left and 0.25 to the right. The interval is a
        // quarter of the 0.75 between the ends, 0.1875.
        escribir(dialogo.campo(0), QStringLiteral("-0.5"));
        escribir(dialogo.campo(1), QStringLiteral("0"));
        escribir(dialogo.campo(2), QStringLiteral("0.25"));
        pulsar(dialogo.TButtonOk);
        return d.result();
    });
    pulsar(editor->TButtonDefDif);
    const auto& t = static_cast<const DifusorTriangulo&>(Documento->entradas().difusor(0));
    QCOMPARE(t.menos(), 0.5f);
    QCOMPARE(t.mas(), 0.25f);
    QCOMPARE(t.intervalo(), 0.1875f);
    QVERIFY(editor->modificado());
}

void EditoresVariableTest::defuzzifierReplacement() {
    auto editor = salida();
    elegir(editor->TComboBoxConcresor, 0);
    const Concresor& c = Documento->concreto().concresor(0);
    QCOMPARE(c.identificador(), int(kPrimerMaximo));
    // Choosing a method puts a different defuzzifier in place, so the variable number, the
    // conjunction and the rule engine must be linked to it again.
    QCOMPARE(c.numeroVariable(), 0);
    QCOMPARE(c.conjuncion(), &Documento->conj());
    QCOMPARE(c.motor(), &Documento->motor());
    QCOMPARE(editor->TComboBoxConcresor->currentText(), QStringLiteral("First of Maximum"));
    // The bisector, last in the list, replaces it the same way.
    elegir(editor->TComboBoxConcresor, 5);
    QCOMPARE(Documento->concreto().concresor(0).identificador(), int(kBisector));
    QCOMPARE(Documento->concreto().concresor(0).conjuncion(), &Documento->conj());
    QCOMPARE(editor->TComboBoxConcresor->currentText(), QStringLiteral("Bisector"));
    QCOMPARE(Cambios, 0);
    editor.reset();
    // An editor opened on a bisector output shows it.
    QCOMPARE(salida()->TComboBoxConcresor->currentText(), QStringLiteral("Bisector"));
}

void EditoresVariableTest::linearConclusionsTakeOnlyTheWeightedMethods() {
    // An ordinary output takes the weighted sum like any other method.
    {
        auto editor = salida();
        // The method constant serves as the list position, so the order of the list has to match
        // the constants.
        elegir(editor->TComboBoxConcresor, kSumaPonderada);
        QCOMPARE(Documento->concreto().concresor(0).identificador(), int(kSumaPonderada));
        QCOMPARE(Documento->concreto().concresor(0).conjuncion(), &Documento->conj());
        QCOMPARE(editor->TComboBoxConcresor->currentText(), QStringLiteral("Weighted Sum"));
    }
    // An output of linear conclusions under the weighted average.
    Documento = primer_orden::documento();
    QVERIFY(Documento);
    auto editor = salida();
    QCOMPARE(editor->TComboBoxConcresor->currentText(), QStringLiteral("Height"));
    const QString rechazo = QStringLiteral(
        "Error|z holds linear conclusions: only Height (the weighted average) or Weighted Sum "
        "can defuzzify it.");
    for (int metodo :
         {kPrimerMaximo, kUltimoMaximo, kMediaDeMaximos, kCentroDeGravedad, kBisector}) {
        // A refusal must also undo the choice in the list, not just leave the document alone, or
        // the editor would show a method that is not in use.
        elegir(editor->TComboBoxConcresor, metodo);
        QCOMPARE(Documento->concreto().concresor(0).identificador(), int(kAltura));
        QCOMPARE(editor->TComboBoxConcresor->currentText(), QStringLiteral("Height"));
        // With no message recorded, value() yields an empty string and the comparison fails in the
        // ordinary way, whereas last() must not be called on an empty list.
        QCOMPARE(Servicio->mensajes().value(Servicio->mensajes().size() - 1), rechazo);
    }
    QCOMPARE(Servicio->mensajes().size(), 5);
    QVERIFY(!editor->modificado());
    elegir(editor->TComboBoxConcresor, kSumaPonderada);
    QCOMPARE(Documento->concreto().concresor(0).identificador(), int(kSumaPonderada));
    elegir(editor->TComboBoxConcresor, kAltura);
    QCOMPARE(Documento->concreto().concresor(0).identificador(), int(kAltura));
    QCOMPARE(Servicio->mensajes().size(), 5);
    QVERIFY(editor->modificado());
}

void EditoresVariableTest::valueWhenNoRuleFires() {
    auto editor = salida();
    Variable& v = Documento->salidas().variable(0);
    QCOMPARE(editor->TStaticSinReglas->text(), QStringLiteral("When no rule fires"));
    QCOMPARE(elementos(editor->TComboBoxSinReglas),
             (QStringList{"Defuzzyfier's own result", "Value", "Middle of the range",
                          "NaN (not a number)"}));
    QCOMPARE(editor->TComboBoxSinReglas->currentIndex(), 0);
    QVERIFY(!editor->TEditSinReglas->isEnabled());

    // "Value" starts from the middle of the range, which the user types over.
    elegir(editor->TComboBoxSinReglas, 1);
    QVERIFY(editor->modificado());
    QCOMPARE(int(v.conclusionVacia().modo), int(ConclusionVacia::Numero));
    const float medio =
        ConclusionVacia{ConclusionVacia::CentroRango, 0}.valor(v.rangoMinimo(), v.rangoMaximo());
    QCOMPARE(v.conclusionVacia().numero, medio);
    QVERIFY(editor->TEditSinReglas->isEnabled());

    // A text that is not a number is refused and stays for the user to mend.
    escribir(editor->TEditSinReglas, QStringLiteral("abc"));
    // The signal is emitted by hand to stand for Enter or leaving the field, the moment at which
    // the editor takes over the typed text.
    emit editor->TEditSinReglas->editingFinished();
    QCOMPARE(Servicio->mensajes(),
             QStringList{QStringLiteral("Error|The value when no rule fires must be a number.")});
    QCOMPARE(editor->TEditSinReglas->text(), QStringLiteral("abc"));
    QCOMPARE(v.conclusionVacia().numero, medio);

    escribir(editor->TEditSinReglas, QStringLiteral("-0.25"));
    emit editor->TEditSinReglas->editingFinished();
    QCOMPARE(v.conclusionVacia().numero, -0.25f);

    // Another output and back: each shows its own.
    elegir(editor->TComboBoxSinReglas, 2);
    QCOMPARE(int(v.conclusionVacia().modo), int(ConclusionVacia::CentroRango));
    QVERIFY(!editor->TEditSinReglas->isEnabled());
    QVERIFY(editor->TEditSinReglas->text().isEmpty());
    // A second editor on the same output reads entry 2 from the document, which shows that the
    // choice is stored there and not just in the first editor's widgets.
    auto otro = salida();
    QCOMPARE(otro->TComboBoxSinReglas->currentIndex(), 2);
    guardarCaptura(*editor, QStringLiteral("DialogVariableSalida_sin_reglas"));
}

void EditoresVariableTest::choosingTheCurrentEntryAgainChangesNothing_data() {
    QTest::addColumn<QString>("lista");
    QTest::newRow("set type: Triangle on a triangle") << "tipo";
    QTest::newRow("fuzzifier: Singleton on a singleton") << "difusor";
    QTest::newRow("defuzzifier: the one in use") << "concresor";
}

void EditoresVariableTest::choosingTheCurrentEntryAgainChangesNothing() {
    QFETCH(QString, lista);
    if (lista == QStringLiteral("concresor")) {
        auto editor = salida();
        const int actual = editor->TComboBoxConcresor->currentIndex();
        QCOMPARE(editor->TComboBoxConcresor->currentText(), QStringLiteral("Center of Gravity"));
        elegir(editor->TComboBoxConcresor, actual);
        QCOMPARE(Documento->concreto().concresor(0).identificador(), int(kCentroDeGravedad));
        QVERIFY(!editor->modificado());
        return;
    }
    // A triangle whose peak is off centre, and a singleton fuzzifier 2 wide.
    rangoDeDiez(Documento->entradas());
    Variable& v = Documento->entradas().variable(0);
    // The peak at 3 is away from 4, the middle of 2 to 6, so a triangle built anew around the
    // middle would be noticed; the fuzzifier's width of 2 plays the same part. Both are set before
    // the editor opens, so modificado() starts out false.
    static_cast<ConjuntoTriangulo&>(*v.conjunto(1)).primerCorte(3.0f);
    v.difusorEntrada(std::make_unique<DifusorSinglenton>(5.0f, 2.0f));
    auto editor = entrada();
    elegir(editor->TComboBoxNombreConjunto, 1);
    if (lista == QStringLiteral("tipo")) {
        QCOMPARE(editor->TComboBoxTipoConjunto->currentText(), QStringLiteral("Triangle"));
        elegir(editor->TComboBoxTipoConjunto, editor->TComboBoxTipoConjunto->currentIndex());
        QCOMPARE(static_cast<const ConjuntoTriangulo&>(*v.conjunto(1)).primerCorte(), 3.0f);
    } else {
        QCOMPARE(editor->TComboBoxDifusor->currentText(), QStringLiteral("Singleton"));
        elegir(editor->TComboBoxDifusor, editor->TComboBoxDifusor->currentIndex());
        QCOMPARE(static_cast<const DifusorSinglenton&>(v.difusorEntrada()).delta(), 2.0f);
    }
    QVERIFY(!editor->modificado());
}

void EditoresVariableTest::helpTopics() {
    auto e = entrada();
    auto s = salida();
    // The requests are recorded in click order, so the first entry belongs to the input editor
    // with topic 3 and the second to the output editor with topic 11.
    pulsar(e->TButtonHelp);
    pulsar(s->TButtonHelp);
    QCOMPARE(Servicio->ayudas.size(), 2);
    QCOMPARE(Servicio->ayudas.at(0).tema, 3);
    QCOMPARE(Servicio->ayudas.at(1).tema, 11);
}

// The moc include below is required because a Q_OBJECT class is declared in a .cpp and not in a
// header; without it the class's meta-object code would be missing at link time.
QTEST_MAIN(EditoresVariableTest)
#include "editores_variable_test.moc"
