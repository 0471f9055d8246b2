/*
 * Tests the calculator dialog from the typed text to the listed outputs, and the menu commands
 * that open the analysis dialogs. A typed value is read by leerValorEntrada, clamped to the range
 * of its variable and stored; Calculate then runs the system on the stored values and fills the
 * output list. Dialog and system share one set of objects, so a calculation leaves its inputs
 * behind for the next dialog that opens. A nested entry dialog is driven by a script, which must
 * be queued before the double click that opens it.
 */
#include "servicio_guion.h"
#include "sistema_analisis.h"

#include "analysis/dialog_calcular.h"
#include "analysis/dialog_entrar_datos.h"
#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"

#include "document/documento_sistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cstring>

namespace {

// A script for DialogEntrarDatos: types `texto` over the value and presses Ok
// (or Cancel), remembering what the dialog showed when it opened.
struct Entrada {
    // The three fields are filled by position in escribir, so their order here must match the
    // order there: value text, variable name, window title.
    QString mostrado;
    QString nombre;
    QString titulo;
};

// The script keeps its own copy of the text but only a pointer to vista, so the Entrada must
// outlive the run of the script. With a null vista nothing is recorded.
ServicioGuion::Guion escribir(const QString& texto, Entrada* vista = nullptr, bool ok = true) {
    return [texto, vista, ok](QDialog& d) {
        // A cast to a reference throws std::bad_cast if another kind of dialog was opened, so a
        // script cannot quietly run on the wrong one.
        auto& entrada = dynamic_cast<DialogEntrarDatos&>(d);
        if (vista)
            *vista = {entrada.TEditNumVar->text(), entrada.TEditNomVar->text(), d.windowTitle()};
        // keyClicks inserts at the cursor and does not replace the text. Without the clear, typing
        // 0.5 would be mixed into the 0.000000 already shown.
        entrada.TEditNumVar->clear();
        QTest::keyClicks(entrada.TEditNumVar, texto);
        (ok ? entrada.TButtonOk : entrada.TButtonCancel)->click();
        return d.result();
    };
}

QStringList textos(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
    return t;
}

// QCOMPARE accepts floats that differ slightly. Comparing the bytes demands the same value to the
// last bit, and also tells 0.0 from -0.0.
bool mismosBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

class CalculadoraTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void parsingReadsTheLeadingNumber_data();
    void parsingReadsTheLeadingNumber();
    void enteredValuesAreParsedAndClamped_data();
    void enteredValuesAreParsedAndClamped();
    void openingStartsFromTheFuzzifiersCentres();
    void calculateListsTheBlocksOutputsExactly();
    void anInputChangeResetsTheOutputs();
    void cancelledEntryChangesNothing();
    void outputsWhereNoRuleFiredAreNamed();
    void workWindowOpensTheAnalysers_data();
    void workWindowOpensTheAnalysers();
};

void CalculadoraTest::parsingReadsTheLeadingNumber_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<float>("valor");
    QTest::newRow("plain") << "2.5" << 2.5f;
    QTest::newRow("negative") << "-0.25" << -0.25f;
    QTest::newRow("leading blanks and plus") << "  +7" << 7.0f;
    QTest::newRow("trailing text") << "42abc" << 42.0f;
    QTest::newRow("exponent") << "1.5e2" << 150.0f;
    // Text that does not start with a number reads as 0, and the rows for nan and infinity expect
    // the same.
    QTest::newRow("not a number") << "abc" << 0.0f;
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("lone sign") << "-" << 0.0f;
    // 1e999 is beyond the largest double, about 1.8e308, and reads as 0. 1e39 still fits a double
    // but not a float, whose limit is about 3.4e38, so it becomes the largest float instead.
    QTest::newRow("overflowing double") << "1e999" << 0.0f;
    QTest::newRow("nan") << "nan" << 0.0f;
    QTest::newRow("infinity") << "-inf" << 0.0f;
    QTest::newRow("beyond float saturates") << "1e39" << std::numeric_limits<float>::max();
    // Only the first 99 characters are read: the "2" is the 100th.
    QTest::newRow("99 characters") << QString(98, QLatin1Char(' ')) + "12" << 1.0f;
}

void CalculadoraTest::parsingReadsTheLeadingNumber() {
    QFETCH(QString, texto);
    QFETCH(float, valor);
    QCOMPARE(leerValorEntrada(texto), valor);
}

void CalculadoraTest::enteredValuesAreParsedAndClamped_data() {
    QTest::addColumn<float>("minimo");
    QTest::addColumn<float>("maximo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<float>("guardado");
    QTest::newRow("above the range") << 0.0f << 100.0f << "150" << 100.0f;
    QTest::newRow("below the range") << 0.0f << 100.0f << "-5" << 0.0f;
    QTest::newRow("within") << 0.0f << 100.0f << "2.5" << 2.5f;
    // Unreadable text counts as 0 and is then clamped like a typed number. In 0 to 100 it stays 0;
    // in 10 to 100 it becomes 10, as the next rows show.
    QTest::newRow("text in range") << 0.0f << 100.0f << "abc" << 0.0f;
    QTest::newRow("text, zero outside") << 10.0f << 100.0f << "abc" << 10.0f;
    QTest::newRow("empty, zero outside") << 10.0f << 100.0f << "" << 10.0f;
    // The range reaches below 0 so that the two outcomes differ: reading 1e999 as 0 stores 0,
    // while saturating would store the maximum, 100.
    QTest::newRow("1e999 is not a number") << -50.0f << 100.0f << "1e999" << 0.0f;
    QTest::newRow("nan is not a number") << 10.0f << 100.0f << "nan" << 10.0f;
    // Two limits act in turn: 1e39 is first cut to the largest float and then to the maximum of
    // the range, 100.
    QTest::newRow("huge but finite") << 0.0f << 100.0f << "1e39" << 100.0f;
    QTest::newRow("number then text") << -1.0f << 1.0f << "0.75V" << 0.75f;
}

void CalculadoraTest::enteredValuesAreParsedAndClamped() {
    QFETCH(float, minimo);
    QFETCH(float, maximo);
    QFETCH(QString, texto);
    QFETCH(float, guardado);
    SistemaAnalisis sistema(2, 3, 1);
    // Only the second input gets the range of the data row. The first is left alone, and the test
    // expects its value to stay 0.
    sistema.entradas.rangoMinimoVariable(1, minimo);
    sistema.entradas.rangoMaximoVariable(1, maximo);
    ServicioGuion servicio;
    DialogCalcular dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));

    Entrada vista;
    servicio.guiones.enqueue(escribir(texto, &vista));
    dobleClicEnFila(dialogo.TListBoxEntradas, 1);

    QCOMPARE(vista.titulo, QStringLiteral("Input Values"));
    QCOMPARE(vista.nombre, QStringLiteral("Variable2"));
    // The entry opens on 0 even in the rows whose range starts at 10: the range is applied to what
    // is typed, not to the value the dialog starts from.
    QCOMPARE(vista.mostrado, QStringLiteral("0.000000"));
    QCOMPARE(dialogo.valoresEntrada().at(1), guardado);
    QCOMPARE(dialogo.valoresEntrada().at(0), 0.0f);
    QCOMPARE(dialogo.TListBoxEntradas->item(1)->text(),
             QStringLiteral("Variable2") + QString::asprintf(" : %f", double(guardado)));
    // The text of the row changes after the entry, but the selection must stay on the edited
    // input.
    QCOMPARE(dialogo.TListBoxEntradas->currentRow(), 1);
    QVERIFY(servicio.mensajes().isEmpty());  // the clamping is silent
}

void CalculadoraTest::openingStartsFromTheFuzzifiersCentres() {
    SistemaAnalisis sistema(2, 3, 2);
    const std::vector<float> anteriores = {0.5f, -0.25f};
    // A calculation on these inputs: the document remembers them.
    sistema.motor->actualizarEntradas(anteriores.data());
    ServicioGuion servicio;
    DialogCalcular dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);

    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Calculate Outputs"));
    QCOMPARE(dialogo.TStaticEntradas->text(), QStringLiteral("Inputs"));
    QCOMPARE(dialogo.TStaticSalidas->text(), QStringLiteral("Outputs"));
    QCOMPARE(dialogo.TButtonCalcular->text(), QStringLiteral("Calculate"));
    QCOMPARE(dialogo.TButtonOk->text(), QStringLiteral("Ok"));
    QCOMPARE(dialogo.TButtonCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialogo.TButtonHelp->text(), QStringLiteral("Help"));
    QCOMPARE(textos(dialogo.TListBoxEntradas),
             QStringList({"Variable1 : 0.500000", "Variable2 : -0.250000"}));
    // The output lines end after the colon because nothing has been calculated since this dialog
    // opened.
    QCOMPARE(textos(dialogo.TListBoxSalidas), QStringList({"Variable1 : ", "Variable2 : "}));
    QCOMPARE(dialogo.TListBoxEntradas->currentRow(), 0);

    dialogo.TButtonHelp->click();
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas.at(0).tema, 16);
}

void CalculadoraTest::calculateListsTheBlocksOutputsExactly() {
    SistemaAnalisis sistema(2, 3, 2);
    ServicioGuion servicio;
    DialogCalcular dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    servicio.guiones.enqueue(escribir(QStringLiteral("0.3")));
    dobleClicEnFila(dialogo.TListBoxEntradas, 0);
    servicio.guiones.enqueue(escribir(QStringLiteral("-0.7")));
    dobleClicEnFila(dialogo.TListBoxEntradas, 1);

    QTest::mouseClick(dialogo.TButtonCalcular, Qt::LeftButton);

    // The outputs are compared bit by bit below, so these must be the very floats the dialog
    // stores after reading 0.3 and -0.7.
    const std::vector<float> ent = {0.3f, -0.7f};
    const std::vector<float> esperadas = sistema.salidasReferencia(ent);
    QCOMPARE(dialogo.valoresSalida().size(), esperadas.size());
    QStringList lineas;
    for (std::size_t k = 0; k < esperadas.size(); ++k) {
        // On a failure the message gives the index of the output that differs.
        QVERIFY2(mismosBits(dialogo.valoresSalida()[k], esperadas[k]),
                 qPrintable(QString::number(k)));
        lineas << QStringLiteral("Variable%1").arg(k + 1) +
                      QString::asprintf(" : %f", double(esperadas[k]));
    }
    QCOMPARE(textos(dialogo.TListBoxSalidas), lineas);
    // Two outputs of one system do not share a value by accident here.
    QVERIFY(esperadas[0] != esperadas[1]);
    guardarCaptura(dialogo, QStringLiteral("DialogCalcular_calculado"));

    // The calculation left the fuzzifiers on its inputs: the next opening starts there.
    DialogCalcular otro(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    QCOMPARE(textos(otro.TListBoxEntradas),
             QStringList({"Variable1 : 0.300000", "Variable2 : -0.700000"}));
}

void CalculadoraTest::anInputChangeResetsTheOutputs() {
    SistemaAnalisis sistema(1, 3, 2);
    ServicioGuion servicio;
    DialogCalcular dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    dialogo.TButtonCalcular->click();
    // The bare prefix "Variable1 : " is 12 characters long, so a longer line must hold a
    // calculated value.
    QVERIFY(dialogo.TListBoxSalidas->item(0)->text().startsWith("Variable1 : ") &&
            dialogo.TListBoxSalidas->item(0)->text().size() > 12);

    // The old outputs no longer belong to the inputs once one of these changes, so the entry must
    // blank all output lines until the next Calculate.
    servicio.guiones.enqueue(escribir(QStringLiteral("0.5")));
    dobleClicEnFila(dialogo.TListBoxEntradas, 0);
    QCOMPARE(textos(dialogo.TListBoxSalidas), QStringList({"Variable1 : ", "Variable2 : "}));
    QCOMPARE(textos(dialogo.TListBoxEntradas), QStringList({"Variable1 : 0.500000"}));

    dialogo.TButtonCalcular->click();
    const std::vector<float> esperadas = sistema.salidasReferencia({0.5f});
    QCOMPARE(dialogo.TListBoxSalidas->item(1)->text(),
             QString::asprintf("Variable2 : %f", double(esperadas[1])));
}

void CalculadoraTest::outputsWhereNoRuleFiredAreNamed() {
    // One rule on the first label, whose support ends at 0: at 0.5 nothing
    // fires; the second output gives its own value there.
    SistemaAnalisis sistema(1, 3, 2, 1);
    // Only the second output is given a value for the case that no rule fires. The first keeps its
    // default, which is why the lines below read 0.000000 and 0.250000.
    sistema.salidas.variable(1).conclusionVacia({brumiax::ConclusionVacia::Numero, 0.25f});
    ServicioGuion servicio;
    DialogCalcular dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QVERIFY(dialogo.TStaticSinReglas->isHidden());
    servicio.guiones.enqueue(escribir(QStringLiteral("0.5")));
    dobleClicEnFila(dialogo.TListBoxEntradas, 0);
    dialogo.TButtonCalcular->click();
    // The lines keep their form; the notice names the outputs.
    QCOMPARE(textos(dialogo.TListBoxSalidas),
             QStringList({"Variable1 : 0.000000", "Variable2 : 0.250000"}));
    QVERIFY(!dialogo.TStaticSinReglas->isHidden());
    QCOMPARE(dialogo.TStaticSinReglas->text(),
             QStringLiteral("No rule fired for Variable1, Variable2."));
    guardarCaptura(dialogo, QStringLiteral("DialogCalcular_sin_reglas"));
    // Where the rule fires, no notice.
    servicio.guiones.enqueue(escribir(QStringLiteral("-0.9")));
    dobleClicEnFila(dialogo.TListBoxEntradas, 0);
    // The notice goes as soon as the input changes, before any new calculation, just as the old
    // outputs do. The check after Calculate then shows that it does not come back.
    QVERIFY(dialogo.TStaticSinReglas->isHidden());
    dialogo.TButtonCalcular->click();
    QVERIFY(dialogo.TStaticSinReglas->isHidden());
}

void CalculadoraTest::cancelledEntryChangesNothing() {
    SistemaAnalisis sistema(1, 3, 1);
    ServicioGuion servicio;
    DialogCalcular dialogo(servicio, sistema.entradas, sistema.salidas, *sistema.concreto);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    dialogo.TButtonCalcular->click();
    // Calculated first so that the lists hold values: if Cancel wrongly reset the outputs, the
    // comparison below would notice it.
    const QStringList calculadas = textos(dialogo.TListBoxSalidas);

    servicio.guiones.enqueue(escribir(QStringLiteral("0.9"), nullptr, false));
    dobleClicEnFila(dialogo.TListBoxEntradas, 0);
    QCOMPARE(dialogo.valoresEntrada().at(0), 0.0f);
    QCOMPARE(textos(dialogo.TListBoxSalidas), calculadas);
    // Shows that the entry dialog really was opened. Without this the test would also pass if the
    // double click did nothing.
    QCOMPARE(servicio.preguntas.last().texto, QStringLiteral("DialogEntrarDatos"));
}

void CalculadoraTest::workWindowOpensTheAnalysers_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("titulo");
    // The column was declared as int, and Qt Test insists on the exact type of each cell, so the
    // command is converted.
    QTest::newRow("calculate") << int(comando::Calcular) << "DialogCalcular"
                               << "Calculate Outputs";
    QTest::newRow("transfer function")
        << int(comando::FuncionTransferencia) << "DialogTransferencia"
        << "Transference function";
    QTest::newRow("step by step") << int(comando::PasoAPaso) << "DialogPasoAPaso"
                                  << "Step by step analysis";
}

void CalculadoraTest::workWindowOpensTheAnalysers() {
    QFETCH(int, numero);
    QFETCH(QString, clase);
    QFETCH(QString, titulo);
    ServicioGuion servicio;
    TMarcoFuzzy marco(servicio);
    marco.show();
    marco.accion(comando::Nuevo)->trigger();
    TVentanaDeTrabajoChild* ventana = marco.cliente()->ventanaActiva();
    QVERIFY(ventana);
    brumiax::DocumentoSistema& documento = ventana->documento();
    // The same names set a value when given an argument and read it when called without one, as in
    // the definicionReglas() check at the end.
    documento.definicionEntradas(1);
    documento.definicionSalidas(1);
    documento.definicionReglas(1);
    // The definitions were set directly on the document, so the window is told to update before
    // the command is checked for being enabled.
    ventana->actualizar();
    QVERIFY(marco.accion(numero)->isEnabled());

    // The dialog works on the document's own objects: move the input and calculate.
    servicio.guiones.enqueue([](QDialog& d) {
        // One script serves all three dialogs. The cast gives null for the other two, which are
        // simply accepted.
        if (auto* calcular = qobject_cast<DialogCalcular*>(&d)) {
            calcular->TListBoxEntradas->setCurrentRow(0);
            calcular->TButtonCalcular->click();
        }
        // Accepting ends the dialog, which lets the trigger call below return.
        d.accept();
        return int(QDialog::Accepted);
    });
    marco.accion(numero)->trigger();

    QCOMPARE(servicio.preguntas.size(), 1);
    QCOMPARE(servicio.preguntas.at(0).texto, clase);
    QCOMPARE(servicio.preguntas.at(0).titulo, titulo);
    QVERIFY(servicio.mensajes().isEmpty());
    QCOMPARE(documento.archivoSinCambios(), 0);
    QCOMPARE(documento.definicionReglas(), 1);
    ventana->cerrarSinPreguntar();
}

QTEST_MAIN(CalculadoraTest)
#include "calculadora_test.moc"
