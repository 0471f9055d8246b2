/*
 * Drives the dialogs that edit fuzzy sets, variables and fuzzifiers through simulated clicks and
 * typing, and checks what they accept, refuse and hand back. Every test has its own ServicioGuion,
 * which records the messages and help requests a dialog raises, so a test can assert on them
 * without a real message box. Most tests show a dialog directly and press its buttons; those that
 * go through recibirDatos must queue a script first, because the dialog opens and closes inside
 * that call. Table-driven tests take their rows from the _data method of the same name, and where
 * a row has a message column, an empty message means the input must be accepted.
 */
#include "editores_comun.h"

#include "app/dialog_descripcion.h"
#include "app/fuzzy_app.h"
#include "canvas/dibujo_forma.h"
#include "canvas/flechas_verticales.h"
#include "editors/sets/dialog_definir_conjuntos.h"
#include "editors/sets/dialog_definir_difusor.h"
#include "editors/sets/dialog_insertar_conjunto.h"
#include "editors/sets/recibir_datos.h"
#include "editors/variables/dialog_autodefinir_variable_entrada.h"
#include "editors/variables/dialog_definir_variable_entrada.h"

#include "membership/difusor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {

using editores::escribir;
using editores::pulsar;

// A radio button answers clicks on its indicator, at its left end.
void marcar(QRadioButton* boton) {
    // The point is in the button's own coordinates. Without it QTest clicks the centre of the
    // widget, which can fall outside the part that reacts when the button is wider than its label.
    QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(6, boton->height() / 2));
}

// Puts a text the keyboard helpers cannot type into a field, as pasting does.
void pegar(QLineEdit* campo, const QString& texto) {
    // QLineEdit::insert replaces the selected text, so selecting everything first makes the new
    // text the whole content. Without the selection it would be inserted at the cursor, among what
    // is already there.
    campo->setFocus();
    campo->selectAll();
    campo->insert(texto);
}

// Entries of servicio.mensajes() have the form caption, bar, text. This one is expected when the
// values are out of order, the next when they are in order but leave the range of the variable.
const QString kIncoherentes = QStringLiteral("Error|Values are not coherent");
const QString kNoPermitidos = QStringLiteral("Error|Values are not allowed");

}  // namespace

// Qt Test runs the private slots as tests in the order they are declared. It calls initTestCase
// once before the rest, and calls each _data slot to fill the table of the test whose name it
// extends, so the two names must be changed together.
class DialogosConjuntoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void captionsRowsAndInformationLines_data();
    void captionsRowsAndInformationLines();
    void arrowsStepByFivePercentOfTheRange();
    void shapeValidation_data();
    void shapeValidation();
    void acceptedSetKeepsWhatItsFieldsDoNotEdit();
    void singletonDerivesPeakAndWidth();
    void cancelAfterArrowsLeavesTheSetAlone();
    void fuzzifierIsReshapedAfterEditing();
    void variableDefinition_data();
    void variableDefinition();
    void evaluationPoints_data();
    void evaluationPoints();
    void variableAutodefinition_data();
    void variableAutodefinition();
    void insertSetAcceptsAnyName();
    void aNameTheFileCannotHoldIsRefused_data();
    void aNameTheFileCannotHoldIsRefused();
    void helpButtonsOpenTheirTopics();
};

// The filas column is how many of the four rows a to d the type shows, and ultima is the letter of
// the last one: 2 rows end at b, 3 at c, 4 at d. The two columns must agree in each row.
void DialogosConjuntoTest::captionsRowsAndInformationLines_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QChar>("ultima");
    QTest::newRow("L") << 0 << "Definition of Type L Sets" << 2 << QChar('b');
    // The escape in this narrow literal is encoded in the execution character set, so fromUtf8
    // gives the accented letter only when that set is UTF-8.
    QTest::newRow("triangle") << 1 << QString::fromUtf8("Definition of Type Tri\u00e1ngulo Sets")
                              << 3 << QChar('c');
    QTest::newRow("Pi") << 2 << "Definition of Type Pi Sets" << 4 << QChar('d');
    QTest::newRow("Gamma") << 3 << "Definition of Type Gamma Sets" << 2 << QChar('b');
    QTest::newRow("Z") << 4 << "Definition of Type Z Sets" << 2 << QChar('b');
    QTest::newRow("bell") << 5 << "Definition of Type Campana Sets" << 3 << QChar('c');
    QTest::newRow("Pi-Bell") << 6 << "Definition of Type Pi-Campana Sets" << 4 << QChar('d');
    QTest::newRow("S") << 7 << "Definition of Type S Sets" << 2 << QChar('b');
    QTest::newRow("singleton") << 8 << "Definition of Type Singleton Sets" << 2 << QChar('b');
}

void DialogosConjuntoTest::captionsRowsAndInformationLines() {
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QFETCH(int, filas);
    QFETCH(QChar, ultima);
    ServicioGuion servicio;
    // All four values are passed whatever the type, even when the dialog shows only two or three
    // rows.
    const float valores[4] = {1, 2, 3, 4};
    DialogDefinirConjuntos dialogo(servicio, tipo, 0, 10, QStringLiteral("Label 1"), valores);
    // A child widget reports isVisible() as false until its window is shown, so the row checks
    // below would fail for the used rows without this call.
    dialogo.show();
    QCOMPARE(dialogo.windowTitle(), titulo);
    QCOMPARE(dialogo.TEditNombre->text(), QStringLiteral("Label 1"));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(dialogo.campo(i)->isVisible(), i < filas);
        QCOMPARE(dialogo.flechas(i)->isVisible(), i < filas);
        QCOMPARE(dialogo.etiqueta(i)->isVisible(), i < filas);
    }
    // Numbers are shown with six decimals, so the 2 passed for b reads 2.000000.
    QCOMPARE(dialogo.campo(1)->text(), QStringLiteral("2.000000"));
    QCOMPARE(dialogo.TStaticMinimo->text(), QStringLiteral("Minimum value of  a: 0.000000"));
    // The maximum line names the last row in use: d for a Pi set, b for an L set. The minimum line
    // names a for all types.
    QCOMPARE(dialogo.TStaticMaximo->text(),
             QStringLiteral("Maximum value of  %1: 10.000000").arg(ultima));
    QCOMPARE(dialogo.dibujo()->tipo(), tipo);
    // The type goes into the capture name so that the nine rows do not overwrite one another's
    // picture.
    guardarCaptura(dialogo, QStringLiteral("DialogDefinirConjuntos_%1").arg(tipo));
}

// The range is -1 to 1, so a step is 0.05 * 2 = 0.1. From 0, one click up gives 0.1 and two clicks
// down then give -0.1. Thirty clicks up on c go from 1 to 1 + 30 * 0.1 = 4, well past the maximum
// of 1.
void DialogosConjuntoTest::arrowsStepByFivePercentOfTheRange() {
    ServicioGuion servicio;
    const float valores[4] = {-1, 0, 1, 0};
    DialogDefinirConjuntos dialogo(servicio, 1, -1, 1, QStringLiteral("T"), valores);
    dialogo.show();
    pulsar(dialogo.flechas(1)->arriba());
    QCOMPARE(dialogo.campo(1)->text(), QStringLiteral("0.100000"));
    pulsar(dialogo.flechas(1)->abajo());
    pulsar(dialogo.flechas(1)->abajo());
    QCOMPARE(dialogo.campo(1)->text(), QStringLiteral("-0.100000"));
    // No limit while stepping; the check is made on Ok.
    for (int i = 0; i < 30; ++i) pulsar(dialogo.flechas(2)->arriba());
    QCOMPARE(dialogo.campo(2)->text().toFloat(), 4.0f);
    // Text that is not a number is left for the user to correct.
    escribir(dialogo.campo(0), QStringLiteral("abc"));
    // With no number to step from, the arrow must neither replace the text nor raise a message,
    // which the last check confirms.
    pulsar(dialogo.flechas(0)->arriba());
    QCOMPARE(dialogo.campo(0)->text(), QStringLiteral("abc"));
    QVERIFY(servicio.preguntas.isEmpty());
}

// The rows fix the order of the checks: first that each text is a finite number, then that the
// values do not decrease, then that they lie in the range. Rows that break two rules at once show
// which message wins.
void DialogosConjuntoTest::shapeValidation_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<float>("minimo");
    QTest::addColumn<float>("maximo");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QString>("mensaje");  // empty: accepted

    QTest::newRow("triangle out of order")
        << 1 << -1.0f << 1.0f << QStringList{"3", "2", "4"} << kIncoherentes;
    // The values are in order, so only the range check can object: -2 is below the minimum of -1.
    QTest::newRow("triangle below range")
        << 1 << -1.0f << 1.0f << QStringList{"-2", "0", "1"} << kNoPermitidos;
    // Equal neighbours are in order, so a triangle of zero width passes.
    QTest::newRow("triangle all equal")
        << 1 << -1.0f << 1.0f << QStringList{"0", "0", "0"} << QString();
    // An unused d counts as the maximum, so a c above it is out of order first.
    QTest::newRow("triangle above range")
        << 1 << -1.0f << 1.0f << QStringList{"0", "0.5", "1.5"} << kIncoherentes;
    // Pi uses all four fields, so d is the typed 11 and not the maximum. The order 1, 2, 3, 11
    // holds and the range check refuses it, unlike the triangle above.
    QTest::newRow("Pi above range")
        << 2 << 0.0f << 10.0f << QStringList{"1", "2", "3", "11"} << kNoPermitidos;
    // This breaks both rules, as 5 is above -5 and both lie outside -1 to 1. The order message is
    // the one expected.
    QTest::newRow("order before range")
        << 1 << -1.0f << 1.0f << QStringList{"5", "-5", "0"} << kIncoherentes;
    // As with the triangle, the unused fields stand at the maximum: b at 11 is above 10, so the
    // order check refuses it before the range check is reached.
    QTest::newRow("gamma b above maximum")
        << 3 << 0.0f << 10.0f << QStringList{"2", "11"} << kIncoherentes;
    QTest::newRow("gamma inside") << 3 << 0.0f << 10.0f << QStringList{"2", "10"} << QString();
    QTest::newRow("Pi c above d") << 2 << 0.0f << 10.0f << QStringList{"1", "2", "8", "7"}
                                  << kIncoherentes;
    QTest::newRow("Pi full range")
        << 2 << 0.0f << 10.0f << QStringList{"0", "2", "8", "10"} << QString();
    QTest::newRow("singleton equal ends")
        << 8 << 0.0f << 10.0f << QStringList{"3", "3"} << QString();
    // The message names the offending row, so these rows put the bad text at a, b and c in turn.
    QTest::newRow("empty field") << 0 << 0.0f << 10.0f << QStringList{"", "5"}
                                 << "Error|The value of a: is not a number";
    QTest::newRow("words") << 5 << 0.0f << 10.0f << QStringList{"1", "two", "3"}
                           << "Error|The value of b: is not a number";
    // QString::toFloat reads "inf" as a valid infinity, so a dialog that relied on the conversion
    // flag alone would let it through.
    QTest::newRow("infinite") << 5 << 0.0f << 10.0f << QStringList{"1", "2", "inf"}
                              << "Error|The value of c: is not a number";
    // The largest float is about 3.4e38. 1e60 cannot be held and counts as no number, while the
    // 1e30 of the next row can, and so goes on to the order check.
    QTest::newRow("beyond float") << 7 << 0.0f << 10.0f << QStringList{"1", "1e60"}
                                  << "Error|The value of b: is not a number";
    QTest::newRow("absurd but a number")
        << 7 << 0.0f << 10.0f << QStringList{"1", "1e30"} << kIncoherentes;
}

void DialogosConjuntoTest::shapeValidation() {
    QFETCH(int, tipo);
    QFETCH(float, minimo);
    QFETCH(float, maximo);
    QFETCH(QStringList, campos);
    QFETCH(QString, mensaje);
    ServicioGuion servicio;
    // The dialog starts from zeros, so that a value stored by mistake on a refusal can be told
    // from the starting one.
    const float valores[4] = {0, 0, 0, 0};
    DialogDefinirConjuntos dialogo(servicio, tipo, minimo, maximo, QStringLiteral("S"), valores);
    dialogo.show();
    for (int i = 0; i < campos.size(); ++i) escribir(dialogo.campo(i), campos.at(i));
    pulsar(dialogo.TButtonOk);
    if (mensaje.isEmpty()) {
        QVERIFY(servicio.mensajes().isEmpty());
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        for (int i = 0; i < campos.size(); ++i) QCOMPARE(dialogo.valor(i), campos.at(i).toFloat());
        return;
    }
    // The list is compared as a whole, so a second message after the first would also fail the
    // test.
    QCOMPARE(servicio.mensajes(), QStringList{mensaje});
    QCOMPARE(servicio.preguntas.first().icono, ServicioDialogos::Icono::Exclamacion);
    QVERIFY(dialogo.isVisible());
    // The typed text stays for the user to correct.
    for (int i = 0; i < campos.size(); ++i) QCOMPARE(dialogo.campo(i)->text(), campos.at(i));
    // A refused Ok stores nothing: for the row 3, 2, 4 this would read 3 if the values were copied
    // before being checked.
    QCOMPARE(dialogo.valor(0), 0.0f);
}

void DialogosConjuntoTest::acceptedSetKeepsWhatItsFieldsDoNotEdit() {
    ServicioGuion servicio;
    // The minimum of -3 has no field in the dialog. It lies below the range 0 to 10 passed to
    // recibirDatos, yet Ok is accepted and the value survives, since only the values in the fields
    // are checked and written back.
    brumiax::ConjuntoL l("Low", -3, 1, 4);
    // By default QCOMPARE expands to a plain return, which does not compile in a lambda that
    // returns int. A failed expectation is therefore reported as Rejected, which makes
    // recibirDatos return false and the QVERIFY below fail.
    servicio.guiones.enqueue([](QDialog& d) {
        // The script receives a plain QDialog and the cast is unchecked, so it holds only as long
        // as recibirDatos opens this dialog class for the object passed.
        auto& dialogo = static_cast<DialogDefinirConjuntos&>(d);
        dialogo.show();
        // Fields a and b are the set's PrimerCorte and Maximo.
        if (dialogo.campo(0)->text() != QStringLiteral("1.000000") ||
            dialogo.campo(1)->text() != QStringLiteral("4.000000"))
            return int(QDialog::Rejected);
        escribir(dialogo.TEditNombre, QStringLiteral("Very low"));
        escribir(dialogo.campo(0), QStringLiteral("2"));
        escribir(dialogo.campo(1), QStringLiteral("5"));
        pulsar(dialogo.TButtonOk);
        return dialogo.result();
    });
    QVERIFY(recibirDatos(servicio, nullptr, l, 0, 10));
    QCOMPARE(QString::fromStdString(l.nombre()), QStringLiteral("Very low"));
    QCOMPARE(l.minimo(), -3.0f);
    QCOMPARE(l.primerCorte(), 2.0f);
    QCOMPARE(l.maximo(), 5.0f);
}

void DialogosConjuntoTest::singletonDerivesPeakAndWidth() {
    ServicioGuion servicio;
    brumiax::ConjuntoSinglenton s("Spike", 5, 0.1f);
    servicio.guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirConjuntos&>(d);
        dialogo.show();
        escribir(dialogo.campo(0), QStringLiteral("1"));
        escribir(dialogo.campo(1), QStringLiteral("3"));
        pulsar(dialogo.TButtonOk);
        return dialogo.result();
    });
    QVERIFY(recibirDatos(servicio, nullptr, s, 0, 10));
    // The fields hold the two ends, 1 and 3, and the set is rebuilt from them. The peak is their
    // middle, (1 + 3) / 2 = 2, and delta is the full width, 3 - 1 = 2, not half of it. The ends
    // then come back as 2 - 1 = 1 and 2 + 1 = 3.
    QCOMPARE(s.pico(), 2.0f);
    QCOMPARE(s.delta(), 2.0f);
    QCOMPARE(s.minimo(), 1.0f);
    QCOMPARE(s.maximo(), 3.0f);
}

void DialogosConjuntoTest::cancelAfterArrowsLeavesTheSetAlone() {
    ServicioGuion servicio;
    brumiax::ConjuntoTriangulo t("T", -1, 0, 1);
    servicio.guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirConjuntos&>(d);
        dialogo.show();
        // Three steps of 0.1 move b from 0 to 0.3 in the dialog. The set must still have 0 after
        // Cancel, so stepping may not write to it directly.
        for (int i = 0; i < 3; ++i) pulsar(dialogo.flechas(1)->arriba());
        escribir(dialogo.TEditNombre, QStringLiteral("Changed"));
        pulsar(dialogo.TButtonCancel);
        return dialogo.result();
    });
    QVERIFY(!recibirDatos(servicio, nullptr, t, -1, 1));
    QCOMPARE(t.primerCorte(), 0.0f);
    QCOMPARE(QString::fromStdString(t.nombre()), QStringLiteral("T"));
}

void DialogosConjuntoTest::fuzzifierIsReshapedAfterEditing() {
    ServicioGuion servicio;
    // The offsets of this shape from its peak are 0.2 on each side. The edit makes them unequal,
    // so offsets left over from the old shape cannot pass the checks below.
    brumiax::DifusorTriangulo d(0, 0.2f, 0.4f);
    d.numeroPuntos(3);
    d.recalcularIntervalo();
    servicio.guiones.enqueue([](QDialog& dlg) {
        auto& dialogo = static_cast<DialogDefinirConjuntos&>(dlg);
        dialogo.show();
        if (dialogo.windowTitle() != DialogDefinirConjuntos::titulo(1))
            return int(QDialog::Rejected);
        escribir(dialogo.campo(0), QStringLiteral("-1"));
        escribir(dialogo.campo(1), QStringLiteral("-0.5"));
        escribir(dialogo.campo(2), QStringLiteral("1"));
        pulsar(dialogo.TButtonOk);
        return dialogo.result();
    });
    QVERIFY(recibirDatos(servicio, nullptr, d, -1, 1));
    QCOMPARE(d.minimo(), -1.0f);
    QCOMPARE(d.maximo(), 1.0f);
    // The offsets follow the new shape, so the next input keeps it.
    QCOMPARE(d.menos(), 0.5f);
    QCOMPARE(d.mas(), 1.5f);
    QCOMPARE(d.intervalo(), 0.5f);
    // An input moves the peak to the given value and places the ends by the offsets: 0 - 0.5 =
    // -0.5 and 0 + 1.5 = 1.5. With the old offsets they would be -0.2 and 0.2.
    d.entrada(0);
    QCOMPARE(d.minimo(), -0.5f);
    QCOMPARE(d.maximo(), 1.5f);
}

void DialogosConjuntoTest::variableDefinition_data() {
    QTest::addColumn<QString>("minimo");
    QTest::addColumn<QString>("maximo");
    QTest::addColumn<QString>("intervalos");
    QTest::addColumn<QString>("mensaje");
    // What intervalos() must return after an accepted Ok. The 0 in the refused rows is a filler
    // that the test does not read.
    QTest::addColumn<int>("guardados");
    const QString incoherentes =
        QStringLiteral("Error|Minimum an d maxmimu values are not coherent");
    QTest::newRow("plain") << "0"
                           << "10"
                           << "50" << QString() << 50;
    // A whole number below 1 is raised to 1 without a message, whereas text that is no number is
    // refused further down.
    QTest::newRow("zero intervals become one") << "0"
                                               << "10"
                                               << "0" << QString() << 1;
    QTest::newRow("negative intervals become one") << "0"
                                                   << "10"
                                                   << "-4" << QString() << 1;
    QTest::newRow("zero width") << "2"
                                << "2"
                                << "20" << incoherentes << 0;
    QTest::newRow("reversed") << "5"
                              << "-5"
                              << "20" << incoherentes << 0;
    QTest::newRow("minimum not a number") << "low"
                                          << "10"
                                          << "20"
                                          << "Error|The minimum value is not a number" << 0;
    QTest::newRow("maximum empty") << "0"
                                   << ""
                                   << "20"
                                   << "Error|The maximum value is not a number" << 0;
    // Each end fits in a float, but the distance between them, 6e38, is above the largest float of
    // about 3.4e38 and would become infinite.
    QTest::newRow("too wide") << "-3e38"
                              << "3e38"
                              << "20"
                              << "Error|The range from the minimum to the maximum value is too wide"
                              << 0;
    QTest::newRow("intervals not a number") << "0"
                                            << "1"
                                            << "many"
                                            << "Error|The number of intervals of evaluation must "
                                               "be a whole number"
                                            << 0;
    // 2000000000 still fits in a 32-bit int, so it is the limit that refuses it and not the
    // conversion. The next row shows that the limit itself is allowed.
    QTest::newRow("intervals absurd") << "0"
                                      << "1"
                                      << "2000000000"
                                      << "Error|The number of intervals of evaluation must not "
                                         "exceed 1000000"
                                      << 0;
    QTest::newRow("intervals at the limit") << "0"
                                            << "1"
                                            << "1000000" << QString() << 1000000;
}

void DialogosConjuntoTest::variableDefinition() {
    QFETCH(QString, minimo);
    QFETCH(QString, maximo);
    QFETCH(QString, intervalos);
    QFETCH(QString, mensaje);
    QFETCH(int, guardados);
    ServicioGuion servicio;
    // These starting values are the ones the accessors must still return after a refusal. The new
    // name is typed in every row, so a name stored before the numbers are checked would show up as
    // well.
    DialogDefinirVariableEntrada dialogo(servicio, QStringLiteral("Input 1"), -1, 1, 20);
    dialogo.show();
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Variable Definition"));
    QCOMPARE(dialogo.cadenaMinimo()->text(), QStringLiteral("-1.000000"));
    QCOMPARE(dialogo.cadenaIntervalos()->text(), QStringLiteral("20"));
    escribir(dialogo.campoNombre(), QStringLiteral("Speed"));
    escribir(dialogo.cadenaMinimo(), minimo);
    escribir(dialogo.cadenaMaximo(), maximo);
    escribir(dialogo.cadenaIntervalos(), intervalos);
    pulsar(dialogo.botonOk());
    if (mensaje.isEmpty()) {
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(dialogo.nombre(), QStringLiteral("Speed"));
        QCOMPARE(dialogo.minimo(), minimo.toFloat());
        QCOMPARE(dialogo.maximo(), maximo.toFloat());
        QCOMPARE(dialogo.intervalos(), guardados);
        return;
    }
    QCOMPARE(servicio.mensajes(), QStringList{mensaje});
    QCOMPARE(servicio.preguntas.first().icono, ServicioDialogos::Icono::Exclamacion);
    QVERIFY(dialogo.isVisible());
    // The fields keep what was typed while nombre() and intervalos() keep the starting values: the
    // accessors give the last accepted state, not the text on screen.
    QCOMPARE(dialogo.cadenaMinimo()->text(), minimo);
    QCOMPARE(dialogo.cadenaMaximo()->text(), maximo);
    QCOMPARE(dialogo.nombre(), QStringLiteral("Input 1"));
    QCOMPARE(dialogo.intervalos(), 20);
}

void DialogosConjuntoTest::evaluationPoints_data() {
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("mensaje");
    const QString cero =
        QString::fromUtf8("Error|El N\u00famero de Intervalos debe ser mayor que cero");
    // Empty text and text that is not a number get the same message as zero, so this dialog has no
    // separate one for them. The upper limit of 10000 is itself accepted.
    QTest::newRow("three") << "3" << QString();
    QTest::newRow("zero") << "0" << cero;
    QTest::newRow("negative") << "-2" << cero;
    QTest::newRow("empty") << "" << cero;
    QTest::newRow("not a number") << "x7" << cero;
    QTest::newRow("absurd") << "100000"
                            << "Error|The number of evaluation intervals must not exceed 10000";
    QTest::newRow("at the limit") << "10000" << QString();
}

void DialogosConjuntoTest::evaluationPoints() {
    QFETCH(QString, escrito);
    QFETCH(QString, mensaje);
    ServicioGuion servicio;
    // The starting value of 1 is what a refused row must leave in intervalos(), although the field
    // still shows the typed text.
    DialogDefinirDifusor dialogo(servicio, 1);
    dialogo.show();
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Fuzzyfier Definition"));
    escribir(dialogo.cadenaIntervalos(), escrito);
    pulsar(dialogo.botonOk());
    if (mensaje.isEmpty()) {
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(dialogo.intervalos(), escrito.toInt());
        return;
    }
    QCOMPARE(servicio.mensajes(), QStringList{mensaje});
    QVERIFY(dialogo.isVisible());
    QCOMPARE(dialogo.intervalos(), 1);
    QCOMPARE(dialogo.cadenaIntervalos()->text(), escrito);
}

void DialogosConjuntoTest::variableAutodefinition_data() {
    QTest::addColumn<bool>("campana");
    QTest::addColumn<QString>("escrito");
    // What the field holds after typing escrito. It drops letters and stops at three digits, so
    // "1234" becomes "123" and is then accepted as 123. Zero can be typed and is refused only on
    // Ok.
    QTest::addColumn<QString>("leido");
    QTest::addColumn<bool>("aceptado");
    QTest::newRow("trapezoidal five") << false << "5"
                                      << "5" << true;
    QTest::newRow("bell 999") << true << "999"
                              << "999" << true;
    QTest::newRow("letters are not typed") << false << "ab"
                                           << "" << false;
    QTest::newRow("zero") << true << "0"
                          << "0" << false;
    QTest::newRow("four digits stop at three") << false << "1234"
                                               << "123" << true;
}

void DialogosConjuntoTest::variableAutodefinition() {
    QFETCH(bool, campana);
    QFETCH(QString, escrito);
    QFETCH(QString, leido);
    QFETCH(bool, aceptado);
    ServicioGuion servicio;
    DialogAutodefinirVariableEntrada dialogo(servicio, 3);
    dialogo.show();
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Autodefinition of Variables"));
    QVERIFY(dialogo.botonTrapezoidal()->isChecked());
    QCOMPARE(dialogo.forma(), 1);
    QCOMPARE(dialogo.cadenaNumeroConjuntos()->text(), QStringLiteral("3"));
    // Trapezoidal is the starting choice, so only the bell rows need a click, and that click must
    // also clear the other button.
    if (campana) {
        marcar(dialogo.botonCampana());
        QVERIFY(!dialogo.botonTrapezoidal()->isChecked());
    }
    QCOMPARE(dialogo.forma(), campana ? 2 : 1);
    escribir(dialogo.cadenaNumeroConjuntos(), escrito);
    QCOMPARE(dialogo.cadenaNumeroConjuntos()->text(), leido);
    pulsar(dialogo.botonOk());
    // A dialog's result is 0, the value of Rejected, until it is accepted, so a refused Ok gives
    // false here even though the dialog has not been closed.
    QCOMPARE(dialogo.result() == QDialog::Accepted, aceptado);
    if (aceptado) {
        QCOMPARE(dialogo.numeroConjuntos(), leido.toInt());
        QVERIFY(servicio.mensajes().isEmpty());
    } else {
        QCOMPARE(servicio.mensajes(),
                 QStringList{QStringLiteral("Error|The number of sets must be between 1 and 999")});
        QCOMPARE(dialogo.numeroConjuntos(), 3);
    }
}

void DialogosConjuntoTest::insertSetAcceptsAnyName() {
    ServicioGuion servicio;
    // Opening with 6 selects "S - Type", whereas DialogDefinirConjuntos uses 7 for S. A type
    // number cannot be carried from one dialog to the other without checking it.
    DialogInsertarConjunto dialogo(servicio, 6, QStringLiteral("Input Set"));
    dialogo.show();
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Insert Set"));
    // The nine classic shapes, then the eleven defined by parameters.
    QCOMPARE(dialogo.listaTipos()->count(), 20);
    QCOMPARE(dialogo.listaTipos()->itemText(8), QStringLiteral("Singleton"));
    QCOMPARE(dialogo.listaTipos()->currentText(), QStringLiteral("S - Type"));
    guardarCaptura(dialogo, QStringLiteral("DialogInsertarConjunto"));
    // Ok takes an empty name without a message. The name is refused only for characters that
    // cannot be stored, as aNameTheFileCannotHoldIsRefused shows.
    escribir(dialogo.campoNombre(), QString());
    dialogo.listaTipos()->setCurrentIndex(7);
    pulsar(dialogo.botonOk());
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QCOMPARE(dialogo.nombre(), QString());
    QCOMPARE(dialogo.tipo(), 7);
    QVERIFY(servicio.preguntas.isEmpty());
}

void DialogosConjuntoTest::aNameTheFileCannotHoldIsRefused_data() {
    QTest::addColumn<QString>("dialogo");
    // The row name is also the value that picks the branch in the test. The last branch there
    // takes any other name, so a dialog added here needs a branch of its own or DialogDescripcion
    // is tested again under its name.
    for (const char* d : {"DialogDefinirVariableEntrada", "DialogInsertarConjunto",
                          "DialogDefinirConjuntos", "DialogDescripcion"})
        QTest::newRow(d) << QString::fromLatin1(d);
}

void DialogosConjuntoTest::aNameTheFileCannotHoldIsRefused() {
    QFETCH(QString, dialogo);
    ServicioGuion servicio;
    const float valores[4] = {1, 2, 3, 0};
    // This owns the dialog, while campo, ok and the pointer captured in aceptado only refer to it.
    // They stay valid after Ok because accepting a dialog hides it and does not delete it.
    std::unique_ptr<QDialog> d;
    QLineEdit* campo = nullptr;
    QPushButton* ok = nullptr;
    // Reads the accepted text through the accessor of the concrete class, which QDialog does not
    // have. It is called only after the second Ok, when the value has been stored.
    std::function<QString()> aceptado;
    if (dialogo == QStringLiteral("DialogDefinirVariableEntrada")) {
        auto* v = new DialogDefinirVariableEntrada(servicio, QStringLiteral("T"), 0, 10, 20);
        d.reset(v);
        campo = v->campoNombre();
        ok = v->botonOk();
        aceptado = [v] { return v->nombre(); };
    } else if (dialogo == QStringLiteral("DialogInsertarConjunto")) {
        auto* c = new DialogInsertarConjunto(servicio, 1, QStringLiteral("Input Set"));
        d.reset(c);
        campo = c->campoNombre();
        ok = c->botonOk();
        aceptado = [c] { return c->nombre(); };
    } else if (dialogo == QStringLiteral("DialogDefinirConjuntos")) {
        auto* c = new DialogDefinirConjuntos(servicio, 1, 0, 10, QStringLiteral("Middle"), valores);
        d.reset(c);
        campo = c->TEditNombre;
        ok = c->TButtonOk;
        aceptado = [c] { return c->nombre(); };
    } else {
        auto* c = new DialogDescripcion(servicio, QStringLiteral("Plant"));
        d.reset(c);
        campo = c->campo();
        ok = c->botonOk();
        aceptado = [c] { return c->descripcion(); };
    }
    d->show();

    // Delta and Omega have no place in Windows-1252: refused, and the dialog stays.
    pegar(campo, QStringLiteral("\u0394T in \u03a9"));
    pulsar(ok);
    // Rejected is also the result of a dialog nobody has answered, so the visibility check is what
    // shows that it was not closed.
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(d->isVisible());
    QCOMPARE(servicio.preguntas.size(), 1);
    // This refers to an entry inside the list, so it must not be used once a further message could
    // have been added.
    const ServicioGuion::Pregunta& aviso = servicio.preguntas.first();
    QCOMPARE(aviso.titulo, QStringLiteral("Error"));
    QCOMPARE(aviso.icono, ServicioDialogos::Icono::Exclamacion);
    // Both characters must be named, each in quotes and in the order they appear, and not just the
    // first one found.
    QVERIFY2(aviso.texto.contains(QStringLiteral("\"\u0394\", \"\u03a9\"")),
             qPrintable(aviso.texto));
    QCOMPARE(campo->text(), QStringLiteral("\u0394T in \u03a9"));

    // Corrected, with characters of the code page, it is taken.
    pegar(campo, QStringLiteral("DT in \u00c5"));
    pulsar(ok);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(aceptado(), QStringLiteral("DT in \u00c5"));
    // The count is still 1, so the second Ok raised no message of its own.
    QCOMPARE(servicio.preguntas.size(), 1);
}

void DialogosConjuntoTest::helpButtonsOpenTheirTopics() {
    ServicioGuion servicio;
    const float valores[4] = {};
    DialogDefinirConjuntos conjuntos(servicio, 0, 0, 1, QString(), valores);
    DialogDefinirVariableEntrada variable(servicio, QString(), 0, 1, 1);
    DialogDefinirDifusor difusor(servicio, 1);
    DialogAutodefinirVariableEntrada auto_(servicio, 1);
    DialogInsertarConjunto insertar(servicio, 0, QString());
    // The dialogs are shown and not executed, so all five can be open at once without one blocking
    // the next.
    for (QDialog* d : QList<QDialog*>{&conjuntos, &variable, &difusor, &auto_, &insertar})
        d->show();
    pulsar(conjuntos.TButtonHelp);
    pulsar(variable.botonAyuda());
    pulsar(difusor.botonAyuda());
    pulsar(auto_.botonAyuda());
    pulsar(insertar.botonAyuda());
    QList<int> temas;
    for (const auto& a : servicio.ayudas) temas.append(a.tema);
    // Topics are recorded in the order of the clicks above, so 33 belongs to the set dialog, 3 to
    // the variable, 7 to the fuzzifier, 10 to the autodefinition and 9 to the insertion.
    // Reordering the clicks means reordering this list.
    QCOMPARE(temas, (QList<int>{33, 3, 7, 10, 9}));
    // The other two dialogs already have their pictures taken in earlier tests. The class name
    // from the meta-object gives each file its name.
    for (QDialog* d : QList<QDialog*>{&variable, &difusor, &auto_})
        guardarCaptura(*d, QString::fromLatin1(d->metaObject()->className()));
}

// Expands to a main function that creates the QApplication the widgets need and runs the test
// class. The moc file is included below because a class with Q_OBJECT defined in a source file
// needs its generated code in that same file.
QTEST_MAIN(DialogosConjuntoTest)
#include "dialogos_conjunto_test.moc"
