/*
 * Checks that the fired rules listed by the calculator and by the step by step dialog agree with
 * the inference engine. The dialogs calculate on the system's own engine, so the expected list is
 * asked of ListaActivacion::activaciones after the calculation, at the dialog's inputs. The bars
 * are filled even while their panel is hidden; accionMostrar only toggles what is seen.
 * ServicioGuion answers the nested dialogs and file questions, so its queues must be filled before
 * the action that needs them.
 */
#include "servicio_guion.h"
#include "sistema_analisis.h"

#include "analysis/dialog_calcular.h"
#include "analysis/dialog_entrar_datos.h"
#include "analysis/dialog_paso_a_paso.h"
#include "app/fuzzy_app.h"
#include "canvas/vista_activacion.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class ActivacionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }
    void firedRulesStrongestFirst();
    void calculatorShowsItOnRequest();
    void enterEditsTheCalculatorsInputs();
    void stepByStepShowsTheRulesOfItsInputs();
};

void ActivacionTest::firedRulesStrongestFirst() {
    SistemaAnalisis sistema(2, 3, 1);
    const std::vector<float> ent = {0.25f, -0.6f};
    // activarRegla takes only a rule number, so the engine must already hold these inputs when the
    // rules are counted below.
    sistema.motor->actualizarEntradas(ent.data());
    const auto lista = ListaActivacion::activaciones(*sistema.motor, ent.data());
    QVERIFY(lista.size() >= 2);
    for (int i = 0; i < lista.size(); ++i) {
        QCOMPARE(lista[i].grado, sistema.motor->pertenenciaAntecedente(lista[i].regla, ent.data()));
        QVERIFY(lista[i].grado > 0.0f);
        // Equal degrees may stand next to each other, so the order is only required not to rise.
        if (i > 0) QVERIFY(lista[i - 1].grado >= lista[i].grado);
    }
    // Counts the fired rules again without the list: activarRegla must give nonzero and the
    // antecedent degree must be above 0. Equal sizes then show that no such rule was left out.
    int disparadas = 0;
    for (int r = 0; r < sistema.motor->numeroReglas(); ++r)
        disparadas += sistema.motor->activarRegla(r) != 0 &&
                      sistema.motor->pertenenciaAntecedente(r, ent.data()) > 0.0f;
    QCOMPARE(lista.size(), disparadas);
}

void ActivacionTest::calculatorShowsItOnRequest() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogCalcular dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    // Taken while the panel is still hidden, to compare with the size after it was shown and
    // hidden again.
    const QSize defecto = dialogo.sizeHint();
    QVERIFY(!dialogo.activacion()->isVisible());

    QTest::mouseClick(dialogo.TButtonCalcular, Qt::LeftButton);
    const auto esperada =
        ListaActivacion::activaciones(*sistema.motor, dialogo.valoresEntrada().data());
    QVERIFY(!esperada.isEmpty());
    QCOMPARE(dialogo.activacion()->barras()->lista(), esperada);

    QVERIFY(dialogo.TListBoxSalidas->actions().contains(dialogo.activacion()->accionMostrar()));
    dialogo.activacion()->accionMostrar()->trigger();
    QVERIFY(dialogo.activacion()->isVisible());
    dialogo.resize(dialogo.sizeHint());
    guardarCaptura(dialogo, QStringLiteral("DialogCalcular_activacion"));
    dialogo.activacion()->accionMostrar()->trigger();
    QVERIFY(!dialogo.activacion()->isVisible());
    // Qt recomputes layouts through posted events, so the size hint may settle only once the event
    // loop has run.
    QTRY_COMPARE(dialogo.sizeHint(), defecto);
}

void ActivacionTest::enterEditsTheCalculatorsInputs() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogCalcular dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    // The key press opens the entry dialog, so its script has to be queued first.
    servicio.guiones.enqueue(teclearValor(QStringLiteral("0.5")));
    dialogo.TListBoxEntradas->setFocus();
    dialogo.TListBoxEntradas->setCurrentRow(1);
    QTest::keyClick(dialogo.TListBoxEntradas, Qt::Key_Enter);
    QCOMPARE(dialogo.valoresEntrada()[1], 0.5f);
}

void ActivacionTest::stepByStepShowsTheRulesOfItsInputs() {
    SistemaAnalisis sistema(2, 3, 1);
    ServicioGuion servicio;
    DialogPasoAPaso dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QVERIFY(dialogo.activacion()->barras()->lista().isEmpty());
    dialogo.todosLosPasos();
    const auto esperada =
        ListaActivacion::activaciones(*sistema.motor, dialogo.valoresEntrada().data());
    QCOMPARE(dialogo.activacion()->barras()->lista(), esperada);
    QVERIFY(!esperada.isEmpty());
    dialogo.activacion()->accionMostrar()->trigger();
    QVERIFY(dialogo.activacion()->isVisible());
    guardarCaptura(dialogo, QStringLiteral("DialogPasoAPaso_activacion"));

    // The bars save themselves as the other plots do; the CSV holds every digit.
    ListaActivacion* barras = dialogo.activacion()->barras();
    QTemporaryDir dir;
    // The names are queued in the order the actions ask for them: the picture first, then the
    // data.
    servicio.archivos << dir.filePath("a.png") << dir.filePath("a.csv");
    const QList<QAction*> acciones = barras->actions();
    QCOMPARE(acciones.at(0)->text(), QStringLiteral("Save picture as PNG..."));
    QCOMPARE(acciones.at(2)->text(), QStringLiteral("Save data as CSV..."));
    acciones.at(0)->trigger();
    acciones.at(2)->trigger();
    QCOMPARE(servicio.mensajes(), QStringList());
    QCOMPARE(QImage(dir.filePath("a.png")).size(), barras->size());
    QFile csv(dir.filePath("a.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lineas.size(), 1 + esperada.size());
    QCOMPARE(lineas.at(0), QStringLiteral("rule,degree"));
    for (int i = 0; i < esperada.size(); ++i) {
        QCOMPARE(lineas.at(i + 1).section(',', 0, 0).toInt(), esperada[i].regla + 1);
        QCOMPARE(lineas.at(i + 1).section(',', 1, 1).toFloat(), esperada[i].grado);
    }
}

QTEST_MAIN(ActivacionTest)
#include "activacion_test.moc"
