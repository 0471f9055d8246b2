/*
 * Tests the dialog that learns rules from a table of patterns, alone and through the command of
 * the main window. The dialog gets a reference to the document's engine and writes what it learns
 * straight into it, so the tests read rules and sets from the document after pressing Train. Text
 * reaches the table by typing, by setting it or by reading a file, and validation rewrites it in a
 * fixed form with one number per variable. ServicioGuion answers file questions, runs the scripts
 * for dialogs and records messages. Where a document and a dialog are both local, the document is
 * declared first so that it outlives the dialog.
 */
#include "servicio_guion.h"

#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"
#include "generation/dialog_entrena.h"

#include "document/documento_sistema.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using brumiax::DocumentoSistema;

namespace {

// The service records a message as its title, a bar and its text; this is the whole record that a
// completed training leaves.
const QString TerminoEntrenamiento = QStringLiteral("Warning|Training has finished");

// Two inputs and one output, as the table cases are written for.
std::unique_ptr<DocumentoSistema> dosEntradasUnaSalida() {
    // The tests use sets 0 to 2 of both inputs and of the output. Rebuilding the engine leaves it
    // with a single rule, (0, 0) -> 0, which the Update test counts on.
    auto d = std::make_unique<DocumentoSistema>();
    d->AutodefinirEntradaRecta(2, 3);
    d->reconstruirMotor();
    return d;
}

// The peak of set j of a variable: a pattern there picks that set.
float centro(const brumiax::Universo& u, int variable, int conjunto) {
    // Aiming at the peak keeps the choice of set clear, even after the number has been turned into
    // text and read back.
    return u.variable(variable).conjunto(conjunto)->centroAltura();
}

// Builds the validated form of a line from values parted by commas: "1.000000,2.000000" gives "
// 1.000000 ; 2.000000 ;", with a blank before each number and a semicolon after the last one too.
QString linea(const QString& valores) {
    QString l;
    for (const QString& v : valores.split(QLatin1Char(',')))
        l += QLatin1Char(' ') + v + QStringLiteral(" ;");
    return l;
}

// Types the text as a user would, so the key handling of the box is tested as well. The click goes
// to the viewport, the child widget that receives the mouse in a scrolling editor.
void escribir(QPlainTextEdit* caja, const QString& texto) {
    QTest::mouseClick(caja->viewport(), Qt::LeftButton);
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < lineas.size(); ++i) {
        // Return is pressed between lines and not after the last. A text such as "1;2;3\n" splits
        // into "1;2;3" and an empty piece, so it ends with one Return and an empty last line.
        if (i > 0) QTest::keyClick(caja, Qt::Key_Return);
        QTest::keyClicks(caja, lineas[i]);
    }
}

}  // namespace

// No member is shared between the tests: each one makes its own service and its own document, so
// they can be run singly or in another order.
class EntrenamientoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void textsAtOpening();
    void validateNormalisesEveryLine_data();
    void validateNormalisesEveryLine();
    void trainNewAndUpdateWithFixedUniverses();
    void trainWithVariableUniversesCutsToTheReferenceSet();
    void readLoadsTheFileOrKeepsTheTable();
    void trainingALargeTableShowsProgress();
    void commandRebuildsTheEngineAndMarksTheDocumentChanged();
};

void EntrenamientoTest::textsAtOpening() {
    ServicioGuion servicio;
    auto d = dosEntradasUnaSalida();
    DialogEntrena dialogo(servicio, d->motor());
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Training of Fuzzy Logic Systems"));
    QCOMPARE(dialogo.TGroupAlgoritmo->title(), QStringLiteral("Training Algorithm"));
    QCOMPARE(dialogo.TGroupTipo->title(), QStringLiteral("Type of training"));
    QCOMPARE(dialogo.TRadioButtonFijo->text(), QStringLiteral("Fixed Universes"));
    // The plural and the blank at the end belong to the expected label; the comparison is exact.
    QCOMPARE(dialogo.TRadioButtonVariable->text(), QStringLiteral("VariablesUniverses "));
    QCOMPARE(dialogo.TRadioButtonNuevo->text(), QStringLiteral("New"));
    QCOMPARE(dialogo.TRadioButtonActualizar->text(), QStringLiteral("Update"));
    const QStringList botones = {dialogo.TButtonEntrenar->text(), dialogo.TButtonLeer->text(),
                                 dialogo.TButtonValidar->text(), dialogo.TButtonOk->text(),
                                 dialogo.TButtonHelp->text()};
    QCOMPARE(botones, (QStringList{"Train", "Read", "Validate", "Ok", "Help"}));
    QCOMPARE(dialogo.TStaticContador->text(), QStringLiteral("Number of patterns analyzed : 0"));
    QVERIFY(dialogo.TRadioButtonFijo->isChecked() && dialogo.TRadioButtonNuevo->isChecked());
    QVERIFY(!dialogo.TRadioButtonVariable->isChecked() &&
            !dialogo.TRadioButtonActualizar->isChecked());
    // Both selections count from 1: fixed universes and New give 1, variable universes and Update
    // give 2.
    QCOMPARE(dialogo.seleccionAlgoritmo(), 1);
    QCOMPARE(dialogo.seleccionTipo(), 1);
    QVERIFY(dialogo.TEditTabla->toPlainText().isEmpty());

    // The two pairs of buttons are separate groups: choosing Update must not undo the choice of
    // variable universes made just before.
    dialogo.TRadioButtonVariable->click();
    dialogo.TRadioButtonActualizar->click();
    QCOMPARE(dialogo.seleccionAlgoritmo(), 2);
    QCOMPARE(dialogo.seleccionTipo(), 2);
    dialogo.TRadioButtonFijo->click();
    dialogo.TRadioButtonNuevo->click();
    QCOMPARE(dialogo.seleccionAlgoritmo(), 1);
    QCOMPARE(dialogo.seleccionTipo(), 1);

    // The request for help ends up in the service's list, where its topic can be compared.
    dialogo.TButtonHelp->click();
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas[0].tema, 40);
}

// Supplies the rows for validateNormalisesEveryLine; QtTest pairs the two by the _data suffix. The
// column names must match the ones given to QFETCH.
void EntrenamientoTest::validateNormalisesEveryLine_data() {
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("validado");
    QTest::newRow("three values") << "0.5;1;2" << linea("0.500000,1.000000,2.000000");
    // The document has two inputs and one output, so a line always ends up with three numbers; a
    // missing one becomes zero.
    QTest::newRow("output missing") << "0.5;1" << linea("0.500000,1.000000,0.000000");
    // A field gives its first number and the rest is dropped up to the semicolon: "1 2" counts as
    // 1, and 3 is the second value.
    QTest::newRow("two numbers in a field") << "1 2;3" << linea("1.000000,3.000000,0.000000");
    QTest::newRow("values beyond are ignored")
        << "1;2;3;4;5" << linea("1.000000,2.000000,3.000000");
    // Signs and exponents are read, so "+2e1" is 20, while a field without a number, such as "x",
    // counts as zero.
    QTest::newRow("blanks and signs")
        << "  -1.5 ; +2e1 ;x" << linea("-1.500000,20.000000,0.000000");
    QTest::newRow("empty table") << "" << linea("0.000000,0.000000,0.000000");
    // The line end opens one more line, and an empty line validates to zeros. When training, that
    // line counts as a pattern too.
    QTest::newRow("line end after the last line")
        << "1;2;3\n"
        << linea("1.000000,2.000000,3.000000") + "\n" + linea("0.000000,0.000000,0.000000");
    QTest::newRow("empty line inside")
        << "1;1;1\n\n2;2;2"
        << linea("1.000000,1.000000,1.000000") + "\n" + linea("0.000000,0.000000,0.000000") + "\n" +
               linea("2.000000,2.000000,2.000000");
}

void EntrenamientoTest::validateNormalisesEveryLine() {
    QFETCH(QString, escrito);
    QFETCH(QString, validado);
    ServicioGuion servicio;
    auto d = dosEntradasUnaSalida();
    // Kept to show that validating does not touch the engine.
    const int reglas = d->motor().numeroReglas();
    DialogEntrena dialogo(servicio, d->motor());
    escribir(dialogo.TEditTabla, escrito);
    // Checked before validating, to be sure that the box took the keys as typed and that any later
    // change comes from the button.
    QCOMPARE(dialogo.TEditTabla->toPlainText(), escrito);
    dialogo.TButtonValidar->click();
    QCOMPARE(dialogo.TEditTabla->toPlainText(), validado);
    // Validating again changes nothing, and nothing is learned.
    dialogo.TButtonValidar->click();
    QCOMPARE(dialogo.TEditTabla->toPlainText(), validado);
    QCOMPARE(d->motor().numeroReglas(), reglas);
    // Validating works on the table alone: it asks the service for no file and no dialog.
    QVERIFY(servicio.preguntas.isEmpty());
}

void EntrenamientoTest::trainNewAndUpdateWithFixedUniverses() {
    ServicioGuion servicio;
    auto d = dosEntradasUnaSalida();
    const brumiax::Universo& e = d->entradas();
    const brumiax::Universo& s = d->salidas();
    // The existing rule: (set 0, set 0) -> set 0, from the rebuilt engine.
    QCOMPARE(d->motor().numeroReglas(), 1);
    // Makes a line of text from three set numbers: patron(2, 1, 2) holds the peaks of set 2 of the
    // first input, set 1 of the second and set 2 of the output.
    const auto patron = [&](int a, int b, int c) {
        return QStringLiteral("%1;%2;%3")
            .arg(double(centro(e, 0, a)))
            .arg(double(centro(e, 1, b)))
            .arg(double(centro(s, 0, c)));
    };
    DialogEntrena dialogo(servicio, d->motor());
    // Update has to be chosen here, since the dialog opens with New, which would discard the
    // existing rule.
    dialogo.TRadioButtonActualizar->click();
    escribir(dialogo.TEditTabla, patron(2, 1, 2) + "\n" + patron(1, 2, 1));
    dialogo.TButtonEntrenar->click();
    QCOMPARE(servicio.mensajes(), QStringList{TerminoEntrenamiento});
    QCOMPARE(dialogo.TStaticContador->text(), QStringLiteral("Number of patterns analyzed : 2"));
    // The table shows its validated form.
    QVERIFY(dialogo.TEditTabla->toPlainText().startsWith(QLatin1Char(' ')));
    // Two lines of three values, each value followed by its semicolon: 2 x 3 = 6.
    QCOMPARE(dialogo.TEditTabla->toPlainText().count(QLatin1Char(';')), 6);
    // Update keeps the existing rule and adds one per new antecedent.
    QCOMPARE(d->motor().numeroReglas(), 3);
    // Rule 0 is the one that was there before; the learned rules follow in the order of the
    // patterns, so (2, 1) -> 2 is rule 1 and (1, 2) -> 1 is rule 2.
    QCOMPARE(d->motor().regla(1).antecedente(0), 2);
    QCOMPARE(d->motor().regla(1).antecedente(1), 1);
    QCOMPARE(d->motor().regla(1).consecuente(0), 2);
    QCOMPARE(d->motor().regla(2).antecedente(0), 1);
    QCOMPARE(d->motor().regla(2).consecuente(0), 1);

    // New empties the rule base first; the final line end adds a pattern of zeros.
    servicio.olvidar();
    dialogo.TRadioButtonNuevo->click();
    dialogo.TEditTabla->setPlainText(patron(2, 2, 2) + "\n");
    dialogo.TButtonEntrenar->click();
    QCOMPARE(servicio.mensajes(), QStringList{TerminoEntrenamiento});
    QCOMPARE(dialogo.TStaticContador->text(), QStringLiteral("Number of patterns analyzed : 2"));
    // One rule from the written pattern and one from the empty last line. The three rules of the
    // first training are gone, so numbering starts at 0 again.
    QCOMPARE(d->motor().numeroReglas(), 2);
    QCOMPARE(d->motor().regla(0).antecedente(0), 2);
    QCOMPARE(d->motor().regla(0).antecedente(1), 2);
    QCOMPARE(d->motor().regla(0).consecuente(0), 2);
    // Zero is the middle of every range here.
    QCOMPARE(d->motor().regla(1).antecedente(0), 1);
    QCOMPARE(d->motor().regla(1).antecedente(1), 1);
    QCOMPARE(d->motor().regla(1).consecuente(0), 1);
    QCOMPARE(dialogo.TEditTabla->toPlainText().split(QLatin1Char('\n')).last(),
             linea("0.000000,0.000000,0.000000"));
    guardarCaptura(dialogo, QStringLiteral("DialogEntrena_entrenado"));
}

void EntrenamientoTest::trainWithVariableUniversesCutsToTheReferenceSet() {
    ServicioGuion servicio;
    auto d = dosEntradasUnaSalida();
    DialogEntrena dialogo(servicio, d->motor());
    // Changes the algorithm only; the type of training stays at New, as it is when the dialog
    // opens.
    dialogo.TRadioButtonVariable->click();
    dialogo.TEditTabla->setPlainText(QStringLiteral("0.1;0.2;0.3\n0.4;0.5;0.6"));
    dialogo.TButtonEntrenar->click();
    QCOMPARE(servicio.mensajes(), QStringList{TerminoEntrenamiento});
    // Two patterns give two rules, and the rule the engine started with is not among them.
    QCOMPARE(d->motor().numeroReglas(), 2);
    // This algorithm alters the universes as well as the rules: the first set of both inputs and
    // of the output now bears the name of the reference set.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(d->entradas().variable(i).conjunto(0)->nombre(), std::string("Reference Set"));
    QCOMPARE(d->salidas().variable(0).conjunto(0)->nombre(), std::string("Reference Set"));
}

void EntrenamientoTest::readLoadsTheFileOrKeepsTheTable() {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("patrones.txt"));
    {
        // The inner block closes the file before the dialog reads it; otherwise part of the text
        // could still be waiting in the buffer.
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The byte E1 is an accented a in Windows-1252 but is not valid UTF-8 when followed by
        // ';', so the test tells the two readings apart. The CR LF pairs must become single line
        // ends.
        f.write("1;2;3\r\n4;5;6\r\n\xE1;0;0");
    }
    ServicioGuion servicio;
    auto d = dosEntradasUnaSalida();
    DialogEntrena dialogo(servicio, d->motor());
    // A mark that shows whether a later step has touched the table.
    dialogo.TEditTabla->setPlainText(QStringLiteral("typed"));

    // Cancelled: nothing happens.
    dialogo.TButtonLeer->click();
    // No path was queued, so the service answers as a cancelled file dialog does. The question is
    // still recorded, with its kind and its filter.
    QCOMPARE(servicio.preguntas.size(), 1);
    QCOMPARE(servicio.preguntas[0].tipo, QStringLiteral("abrir"));
    QCOMPARE(servicio.preguntas[0].filtro, QStringLiteral("Text Files (*.txt);;All files (*)"));
    QCOMPARE(dialogo.TEditTabla->toPlainText(), QStringLiteral("typed"));

    // A file that cannot be opened leaves the table as it was.
    servicio.archivos.enqueue(carpeta.filePath(QStringLiteral("missing.txt")));
    dialogo.TButtonLeer->click();
    QCOMPARE(servicio.mensajes(), QStringList{"Lecture error|Unable to open file "});
    QCOMPARE(dialogo.TEditTabla->toPlainText(), QStringLiteral("typed"));

    // The file's bytes replace the table; they are Windows-1252 text.
    servicio.archivos.enqueue(ruta);
    dialogo.TButtonLeer->click();
    QCOMPARE(dialogo.TEditTabla->toPlainText(), QString::fromUtf8("1;2;3\n4;5;6\n\u00E1;0;0"));
    // The one message is that of the missing file; a successful reading adds none.
    QCOMPARE(servicio.mensajes().size(), 1);

    // An empty file empties the table.
    const QString vacio = carpeta.filePath(QStringLiteral("vacio.txt"));
    {
        // Opening for writing and closing at once is enough to create a file of zero bytes.
        QFile f(vacio);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    servicio.archivos.enqueue(vacio);
    dialogo.TButtonLeer->click();
    QVERIFY(dialogo.TEditTabla->toPlainText().isEmpty());
}

void EntrenamientoTest::trainingALargeTableShowsProgress() {
    constexpr int patrones = 100000;
    std::string texto;
    texto.reserve(patrones * 16);
    for (int i = 0; i < patrones; ++i) {
        // The line end goes before every pattern but the first. One after the last would add an
        // empty line, and the table would have 100001 blocks instead of 100000.
        if (i > 0) texto += "\r\n";
        // x goes from 0 to 0.99 and starts again every 100 patterns, so pattern 150 has x = 0.5
        // and reads "0.500000;0.500000;0.250000".
        const double x = (i % 100) / 100.0;
        texto += std::to_string(x) + ";" + std::to_string(1 - x) + ";" + std::to_string(x / 2);
    }
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("grande.txt"));
    {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto.data(), qint64(texto.size()));
    }
    ServicioGuion servicio;
    auto d = dosEntradasUnaSalida();
    DialogEntrena dialogo(servicio, d->motor());
    dialogo.show();
    servicio.archivos.enqueue(ruta);
    dialogo.TButtonLeer->click();
    QCOMPARE(dialogo.TEditTabla->document()->blockCount(), patrones);

    // A timer due at once fires only if the training lets events through.
    QString contadorDurante;
    // These start at the values that make the checks fail, as does the empty text above, so a
    // timer that does not fire cannot pass for a success.
    bool ocupado = false;
    bool botonesApagados = false;
    // The lambda notes what it sees and leaves the checking to the test body, where a failed
    // QVERIFY can end the test function itself.
    QTimer::singleShot(0, &dialogo, [&] {
        contadorDurante = dialogo.TStaticContador->text();
        // overrideCursor() is null when no cursor is set, so it is tested before its shape is
        // read.
        ocupado = QGuiApplication::overrideCursor() &&
                  QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        botonesApagados = !dialogo.TButtonEntrenar->isEnabled() && !dialogo.TButtonOk->isEnabled();
        // Closing in the middle is refused.
        dialogo.reject();
    });
    // Blocks until the whole table is learned; the timer's lambda runs inside this call.
    dialogo.TButtonEntrenar->click();
    QVERIFY2(!contadorDurante.isEmpty(), "no events were processed during the training");
    // The counter was read in mid-run, so it must not show the final number yet.
    QVERIFY(contadorDurante != QStringLiteral("Number of patterns analyzed : %1").arg(patrones));
    QVERIFY(ocupado);
    QVERIFY(botonesApagados);
    // The reject() sent in mid-run had no effect: the dialog is still open and the training went
    // on to the last pattern.
    QVERIFY(dialogo.isVisible());
    QCOMPARE(dialogo.TStaticContador->text(),
             QStringLiteral("Number of patterns analyzed : %1").arg(patrones));
    QCOMPARE(servicio.mensajes(), QStringList{TerminoEntrenamiento});
    // After the training the buttons work again and the waiting cursor is gone, so the window can
    // be used as before.
    QVERIFY(dialogo.TButtonEntrenar->isEnabled());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(dialogo.TEditTabla->document()->blockCount(), patrones);
}

void EntrenamientoTest::commandRebuildsTheEngineAndMarksTheDocumentChanged() {
    ServicioGuion servicio;
    TMarcoFuzzy marco(servicio);
    marco.show();
    marco.accion(comando::Nuevo)->trigger();
    TVentanaDeTrabajoChild* v = marco.cliente()->ventanaActiva();
    QVERIFY(v);
    DocumentoSistema& d = v->documento();
    // Inputs and outputs are marked as defined but the rules are not, which is the case in which
    // the command rebuilds the engine.
    d.definicionEntradas(1);
    d.definicionSalidas(1);
    // Fills the rule base with 3 rules, so that the rebuild shows afterwards as a fall to 1.
    d.motor().llenarEntradasBase();
    QCOMPARE(d.motor().numeroReglas(), 3);
    // Kept for its address alone, to tell whether the engine was replaced; it must not be
    // dereferenced after the command, which may have destroyed that engine.
    const brumiax::MaquinaInferencia* anterior = &d.motor();
    // The flags were set directly on the document, so the window is told to refresh before the
    // state of its commands is checked.
    v->actualizar();
    QVERIFY(marco.accion(comando::Entrenamiento)->isEnabled());

    // Ok right after opening.
    servicio.guiones.enqueue([](QDialog& dialogo) {
        auto& entrena = dynamic_cast<DialogEntrena&>(dialogo);
        entrena.TButtonOk->click();
        return entrena.result();
    });
    marco.accion(comando::Entrenamiento)->trigger();
    QCOMPARE(servicio.preguntas.size(), 1);
    QCOMPARE(servicio.preguntas[0].texto, QStringLiteral("DialogEntrena"));
    QVERIFY(&d.motor() != anterior);
    // The rebuilt engine holds its single starting rule, and the rules now count as defined, which
    // is why the second run below keeps the engine.
    QCOMPARE(d.motor().numeroReglas(), 1);
    QCOMPARE(d.definicionReglas(), 1);
    QCOMPARE(d.archivoSinCambios(), 1);
    QVERIFY(marco.accion(comando::Calcular)->isEnabled());

    // With the rules defined the engine stays; what is learned stays too.
    d.archivoSinCambios(0);
    const brumiax::MaquinaInferencia* actual = &d.motor();
    servicio.guiones.enqueue([](QDialog& dialogo) {
        auto& entrena = dynamic_cast<DialogEntrena&>(dialogo);
        entrena.TEditTabla->setPlainText(QStringLiteral("1;1\n0;0\n0.5;0.5"));
        entrena.TButtonEntrenar->click();
        // Closes without Ok. The rules were written to the engine during the training, so they
        // remain and the document still counts as changed.
        dialogo.reject();
        return dialogo.result();
    });
    marco.accion(comando::Entrenamiento)->trigger();
    QCOMPARE(&d.motor(), actual);
    QCOMPARE(d.archivoSinCambios(), 1);
    QVERIFY(d.motor().numeroReglas() >= 2);
    // The document is marked as changed at this point, so the window is closed by the call that
    // does not ask about it.
    v->cerrarSinPreguntar();
}

// Generates main() with the application object that widgets need; the .moc include follows because
// the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(EntrenamientoTest)
#include "entrenamiento_test.moc"
