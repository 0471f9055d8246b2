/*
 * Drives the code generation dialog in its embedded C form by clicking its own buttons, and checks
 * what it shows, refuses and saves. Expected texts come mostly from calling the generator directly
 * on the same system, so the dialog is held to the generator's exact output. The scripted service
 * takes the place of message boxes, file choosers and help: a test queues a path before the click
 * that needs it and reads the recorded questions afterwards. With no path queued, a file chooser
 * counts as cancelled. Order matters, because Save depends on the last successful Generate and not
 * on the options selected at that moment.
 */
#include "servicio_guion.h"

#include "app/fuzzy_app.h"
#include "generation/dialog_generar_codigo.h"

#include "codegen/generador_embebido.h"
#include "document/documento_sistema.h"
#include "membership/difusor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using brumiax::AritmeticaEmbebida;
using brumiax::DocumentoSistema;
using brumiax::SistemaExportable;

namespace {

const QString Titulo = QStringLiteral("Embedded C");

// The braces fill the result by position, so the order must follow its declaration. The tests
// declare the document before the dialog that receives this, so the document is destroyed last.
SistemaExportable exportable(DocumentoSistema& d) {
    return {d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj()};
}

// Two inputs with three sets each and every combination as a rule.
std::unique_ptr<DocumentoSistema> sistema() {
    auto d = std::make_unique<DocumentoSistema>();
    d->AutodefinirEntradaRecta(2, 3);
    // The engine is rebuilt once the inputs have their sets and before the rules are filled in.
    // Two inputs with three sets give 3 x 3 = 9 rules.
    d->reconstruirMotor();
    d->motor().llenarEntradasBase();
    return d;
}

// Reads without text translation, so CR bytes stay visible to the comparisons. The marker keeps a
// file that cannot be opened apart from an empty one and shows up in the failure message.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Takes the length from the string and not from a terminating zero, so the comparison covers the
// whole text.
QByteArray bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// A failed QVERIFY returns from this function only: the test is marked as failed, but the caller
// carries on. The file is closed when f goes out of scope, so the content is on disk before the
// dialog looks at it.
void escribirArchivo(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

// Sets up the form in the order a user has to follow, since the name and the arithmetic are
// disabled until the radio button is selected. Index 0 is float and 1 is Q15. Nothing is generated
// here; the caller still has to click Generate.
void elegirEmbebido(DialogGenerarCodigo& dialogo, const QString& nombre, int aritmetica) {
    dialogo.TRadioButtonGenerarEmbebido->click();
    dialogo.TEditNombreEmbebido->setText(nombre);
    dialogo.TComboAritmetica->setCurrentIndex(aritmetica);
}

// The widgets that belong to the embedded form alone. One added here is covered by every check
// made through habilitadas.
QList<QWidget*> opciones(const DialogGenerarCodigo& dialogo) {
    return {dialogo.TStaticNombreEmbebido, dialogo.TEditNombreEmbebido, dialogo.TStaticAritmetica,
            dialogo.TComboAritmetica};
}

// Takes the expected state instead of returning the current one, so a mixture of enabled and
// disabled widgets fails for true as well as for false.
bool habilitadas(const DialogGenerarCodigo& dialogo, bool esperado) {
    for (QWidget* w : opciones(dialogo))
        if (w->isEnabled() != esperado) return false;
    return true;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one it is named after. The tests share no members: each creates its own service, document and
// dialog, with the service declared first so that it outlives the dialog using it.
class ExportacionEmbebidaTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so the dialogs are created after this set-up.
    void initTestCase() { inicializarRecursosBrumiax(); }

    void optionsAreEnabledOnlyWithTheEmbeddedForm();
    void generateShowsHeaderThenSource_data();
    void generateShowsHeaderThenSource();
    void refusedSystemGivesTheReasonAndKeepsTheBox();
    void refusedNameGivesTheReason_data();
    void refusedNameGivesTheReason();
    void saveWritesBothFilesAsGenerated();
    void failedSaveReportsAndKeepsTheFiles();
};

void ExportacionEmbebidaTest::optionsAreEnabledOnlyWithTheEmbeddedForm() {
    ServicioGuion servicio;
    auto d = sistema();
    DialogGenerarCodigo dialogo(servicio, exportable(*d));
    QCOMPARE(dialogo.TRadioButtonGenerarEmbebido->text(), QStringLiteral("Embedded C"));
    QVERIFY(!dialogo.TRadioButtonGenerarEmbebido->isChecked());
    QCOMPARE(dialogo.TStaticNombreEmbebido->text(), QStringLiteral("Name"));
    QCOMPARE(dialogo.TEditNombreEmbebido->text(), QStringLiteral("fuzzy"));
    QCOMPARE(dialogo.TStaticAritmetica->text(), QStringLiteral("Arithmetic"));
    QCOMPARE(dialogo.TComboAritmetica->count(), 2);
    QCOMPARE(dialogo.TComboAritmetica->itemText(0), QStringLiteral("float"));
    QCOMPARE(dialogo.TComboAritmetica->itemText(1), QStringLiteral("Q15"));
    QCOMPARE(dialogo.TComboAritmetica->currentIndex(), 0);
    // The text form is selected at opening, so the embedded options start out disabled although
    // they already hold their default values.
    QVERIFY(habilitadas(dialogo, false));

    dialogo.TRadioButtonGenerarEmbebido->click();
    // The embedded form is number 4, after 1 for C, 2 for C++ and 3 for text.
    QCOMPARE(dialogo.seleccion(), 4);
    QVERIFY(habilitadas(dialogo, true));
    QVERIFY(!dialogo.TRadioButtonGenerarTexto->isChecked());
    // Generating keeps the options at hand for the next try.
    dialogo.TButtonGenerar->click();
    QVERIFY(habilitadas(dialogo, true));
    // Each pass leaves the embedded form for one of the others and comes back, so both disabling
    // and enabling are checked against all three neighbours.
    for (QRadioButton* otra : {dialogo.TRadioButtonGenerarC, dialogo.TRadioButtonGenerarCPP,
                               dialogo.TRadioButtonGenerarTexto}) {
        otra->click();
        QVERIFY(!dialogo.TRadioButtonGenerarEmbebido->isChecked());
        QVERIFY(habilitadas(dialogo, false));
        dialogo.TRadioButtonGenerarEmbebido->click();
        QVERIFY(habilitadas(dialogo, true));
    }
    // The form's help is the code export's own, which leads on to the embedded topic.
    dialogo.TButtonHelp->click();
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas[0].tema, 19);
    // The picture is taken last, with the embedded form selected and its options enabled.
    dialogo.show();
    guardarCaptura(dialogo, QStringLiteral("DialogGenerarCodigo_embebido"));
}

// The first column is an index into the arithmetic list. QFETCH looks columns up by name and type,
// so both must agree with the test that reads them.
void ExportacionEmbebidaTest::generateShowsHeaderThenSource_data() {
    QTest::addColumn<int>("aritmetica");
    QTest::addColumn<QString>("prototipo");
    QTest::addColumn<QString>("nombreAritmetica");
    QTest::newRow("float") << 0 << "int ctrl_evaluate(const float in[], float out[]);"
                           << "float";
    QTest::newRow("Q15") << 1 << "int ctrl_evaluate(const int16_t in[], int16_t out[]);"
                         << "Q15";
}

void ExportacionEmbebidaTest::generateShowsHeaderThenSource() {
    QFETCH(int, aritmetica);
    QFETCH(QString, prototipo);
    QFETCH(QString, nombreAritmetica);
    ServicioGuion servicio;
    auto d = sistema();
    // The reference export uses the same system, name and arithmetic as the dialog, so the texts
    // can be compared whole instead of by samples.
    const brumiax::ExportacionEmbebida esperada = brumiax::generarEmbebido(
        exportable(*d), "ctrl", aritmetica ? AritmeticaEmbebida::Q15 : AritmeticaEmbebida::Real);
    QVERIFY(esperada.valida());
    DialogGenerarCodigo dialogo(servicio, exportable(*d));
    elegirEmbebido(dialogo, QStringLiteral("ctrl"), aritmetica);
    dialogo.TButtonGenerar->click();
    // The name comes from the field in the dialog, so this form opens no question of its own.
    QVERIFY(servicio.preguntas.isEmpty());

    // Each file whole, under a line naming it, the header first.
    const QString texto = dialogo.TEditCodigo->toPlainText();
    const QString cabecera = QString::fromLatin1(bytes(esperada.cabecera));
    const QString fuente = QString::fromLatin1(bytes(esperada.fuente));
    const qsizetype enCabecera = texto.indexOf(cabecera);
    const qsizetype enFuente = texto.indexOf(fuente);
    // Something must stand before the header, and at least one character between the two files.
    // With a header of 100 characters found at 20, the source must begin at 121 or later.
    QVERIFY(enCabecera > 0 && enFuente > enCabecera + cabecera.size());
    QVERIFY(texto.left(enCabecera).contains(QStringLiteral("ctrl.h (%1)").arg(nombreAritmetica)));
    const QString entre =
        texto.mid(enCabecera + cabecera.size(), enFuente - enCabecera - cabecera.size());
    QVERIFY(entre.contains(QStringLiteral("ctrl.c (%1)").arg(nombreAritmetica)));
    // The header's name may appear in its own title line and in the source's include, but not in
    // the line that introduces the source.
    QVERIFY(!entre.contains(QStringLiteral("ctrl.h")));
    QVERIFY(cabecera.contains(prototipo));
    // Only the two files count, not the lines that name them: 300 characters of header and 700 of
    // source give 1000, although the box holds more.
    QCOMPARE(dialogo.TStaticLineas->text(),
             QStringLiteral("Generated Code : %1 Characters")
                 .arg(esperada.cabecera.size() + esperada.fuente.size()));
    // The embedded export is not available through codigo(), which stays empty for this form.
    QVERIFY(dialogo.codigo().empty());
    // Save writes the files as generated, so the box takes no edits...
    QVERIFY(dialogo.TEditCodigo->isReadOnly());
    // Typing goes through the widget's own key handling, so this tests the lock itself and not
    // just the flag.
    QTest::keyClicks(dialogo.TEditCodigo, QStringLiteral("x"));
    QCOMPARE(dialogo.TEditCodigo->toPlainText(), texto);
    // ...until another form replaces the text.
    dialogo.TRadioButtonGenerarTexto->click();
    dialogo.TButtonGenerar->click();
    QVERIFY(!dialogo.TEditCodigo->isReadOnly());
    QVERIFY(dialogo.TEditCodigo->toPlainText().startsWith(QStringLiteral("// Description")));
}

void ExportacionEmbebidaTest::refusedSystemGivesTheReasonAndKeepsTheBox() {
    ServicioGuion servicio;
    auto d = sistema();
    // A triangle fuzzifier: Q15 holds only singletons.
    const float argumentos[] = {0.5f, 0.1f, 0.1f};
    // Only one of the two inputs is changed, which is enough for the whole system to be refused.
    d->entradas().variable(1).difusorEntrada(
        brumiax::crearDifusor(brumiax::kConjuntoTriangulo, argumentos));
    const brumiax::ExportacionEmbebida rechazada =
        brumiax::generarEmbebido(exportable(*d), "fuzzy", AritmeticaEmbebida::Q15);
    // Makes sure that the generator itself refuses. It also guards the substr(1) below, which
    // would throw on an empty reason.
    QVERIFY(!rechazada.valida());
    QVERIFY(!rechazada.motivo.empty());

    DialogGenerarCodigo dialogo(servicio, exportable(*d));
    // Fills the box first, so that "unchanged" is checked against real text and not against an
    // empty box.
    dialogo.TButtonGenerar->click();  // the text form, selected at opening
    const QString antes = dialogo.TEditCodigo->toPlainText();
    const QString estado = dialogo.TStaticLineas->text();
    elegirEmbebido(dialogo, QStringLiteral("fuzzy"), 1);
    dialogo.TButtonGenerar->click();
    QCOMPARE(servicio.preguntas.size(), 1);
    const ServicioGuion::Pregunta& aviso = servicio.preguntas[0];
    QCOMPARE(aviso.titulo, Titulo);
    QCOMPARE(aviso.icono, ServicioDialogos::Icono::Exclamacion);
    QVERIFY2(aviso.texto.startsWith(
                 QStringLiteral("The system cannot be exported as embedded C in Q15.\n\n")),
             qPrintable(aviso.texto));
    // The first character is left out because the dialog may show it as a capital.
    QVERIFY2(aviso.texto.contains(QString::fromStdString(rechazada.motivo.substr(1))),
             qPrintable(aviso.texto));
    QCOMPARE(dialogo.TEditCodigo->toPlainText(), antes);
    QCOMPARE(dialogo.TStaticLineas->text(), estado);
    // The box still holds the text form, so the refused export must not leave it locked.
    QVERIFY(!dialogo.TEditCodigo->isReadOnly());

    // The same system goes out in float.
    dialogo.TComboAritmetica->setCurrentIndex(0);
    dialogo.TButtonGenerar->click();
    // The count is still 1, the earlier refusal: the float export raised no second message.
    QCOMPARE(servicio.preguntas.size(), 1);
    QVERIFY(dialogo.TEditCodigo->toPlainText().contains(QStringLiteral("int fuzzy_evaluate(")));
}

// Each row breaks the naming rules in a different way. The last one is made of plain letters, so
// only its length can be the cause, and "int" is well formed but reserved in C.
void ExportacionEmbebidaTest::refusedNameGivesTheReason_data() {
    QTest::addColumn<QString>("nombre");
    QTest::newRow("empty") << "";
    QTest::newRow("starts with a digit") << "2x";
    QTest::newRow("a keyword") << "int";
    QTest::newRow("a space") << "my system";
    QTest::newRow("32 characters") << QString(32, QLatin1Char('a'));
}

void ExportacionEmbebidaTest::refusedNameGivesTheReason() {
    QFETCH(QString, nombre);
    const std::string motivo = brumiax::motivoNombreEmbebidoRechazado(nombre.toStdString());
    // The reason is asked from the same function the expected message is built on, so the test
    // does not depend on its wording.
    QVERIFY(!motivo.empty());
    QTemporaryDir carpeta;
    ServicioGuion servicio;
    auto d = sistema();
    DialogGenerarCodigo dialogo(servicio, exportable(*d));
    // A valid name goes first, which leaves an export in the box that the refusal must not
    // disturb.
    elegirEmbebido(dialogo, QStringLiteral("first"), 0);
    dialogo.TButtonGenerar->click();
    const QString antes = dialogo.TEditCodigo->toPlainText();
    QVERIFY(antes.contains(QStringLiteral("first_evaluate")));

    // Return in the name field generates, as the button does.
    dialogo.TEditNombreEmbebido->setText(nombre);
    QTest::keyClick(dialogo.TEditNombreEmbebido, Qt::Key_Return);
    const QString causa = QString::fromStdString(motivo);
    // The reason becomes a sentence: its first letter is made a capital and a full stop is added,
    // so "too long" would end up as "Too long."
    const QString esperado =
        QStringLiteral("\"%1\" cannot name the function and its files.\n\n").arg(nombre) +
        causa.left(1).toUpper() + causa.mid(1) + QLatin1Char('.');
    // mensajes() gives each message as title, bar and text. Comparing the whole list also shows
    // that there was exactly one.
    QCOMPARE(servicio.mensajes(), QStringList{Titulo + QLatin1Char('|') + esperado});
    QCOMPARE(servicio.preguntas[0].icono, ServicioDialogos::Icono::Exclamacion);
    QCOMPARE(dialogo.TEditCodigo->toPlainText(), antes);

    // Save still writes the export the box shows, under its own name.
    servicio.archivos.enqueue(carpeta.filePath(QStringLiteral("first.c")));
    dialogo.TButtonSalvar->click();
    // Neither file takes the refused name, although the name field still holds it. The listing is
    // sorted by name, so the source comes before the header.
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), (QStringList{"first.c", "first.h"}));
}

void ExportacionEmbebidaTest::saveWritesBothFilesAsGenerated() {
    QTemporaryDir carpeta;
    ServicioGuion servicio;
    auto d = sistema();
    const brumiax::ExportacionEmbebida esperada =
        brumiax::generarEmbebido(exportable(*d), "ctrl", AritmeticaEmbebida::Q15);
    QVERIFY(esperada.valida());
    DialogGenerarCodigo dialogo(servicio, exportable(*d));
    elegirEmbebido(dialogo, QStringLiteral("ctrl"), 1);
    dialogo.TButtonGenerar->click();

    // Cancelled: nothing written. The dialog proposes NAME.c and says where NAME.h goes.
    dialogo.TButtonSalvar->click();
    QCOMPARE(servicio.preguntas.size(), 1);
    QCOMPARE(servicio.preguntas[0].tipo, QStringLiteral("guardar"));
    QCOMPARE(servicio.preguntas[0].titulo,
             QStringLiteral("Save ctrl.c (ctrl.h is written beside it)"));
    QCOMPARE(servicio.preguntas[0].filtro, QStringLiteral("C Files (*.c);;All Files (*)"));
    // Checked before any path is queued, so the folder is known to be empty when the real saves
    // begin.
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files).size(), 0);

    // The bytes as generated: LF line ends, nothing converted; an old header is replaced.
    escribirArchivo(carpeta.filePath(QStringLiteral("ctrl.h")), "old\r\n");
    servicio.archivos.enqueue(carpeta.filePath(QStringLiteral("ctrl.c")));
    dialogo.TButtonSalvar->click();
    QCOMPARE(leer(carpeta.filePath(QStringLiteral("ctrl.h"))), bytes(esperada.cabecera));
    QCOMPARE(leer(carpeta.filePath(QStringLiteral("ctrl.c"))), bytes(esperada.fuente));
    // The source is read as raw bytes, so a line end converted on writing would show up here.
    QVERIFY(!leer(carpeta.filePath(QStringLiteral("ctrl.c"))).contains('\r'));

    // Another name for the source; the header keeps the name the source includes.
    QDir(carpeta.path()).mkdir(QStringLiteral("otra"));
    // The folder is created beforehand because a save into a missing one is refused, as
    // failedSaveReportsAndKeepsTheFiles shows.
    servicio.archivos.enqueue(carpeta.filePath(QStringLiteral("otra/controller.c")));
    dialogo.TButtonSalvar->click();
    QCOMPARE(QDir(carpeta.filePath(QStringLiteral("otra"))).entryList(QDir::Files),
             (QStringList{"controller.c", "ctrl.h"}));
    QCOMPARE(leer(carpeta.filePath(QStringLiteral("otra/controller.c"))), bytes(esperada.fuente));

    // The header's own name cannot take the source.
    servicio.archivos.enqueue(carpeta.filePath(QStringLiteral("ctrl.h")));
    dialogo.TButtonSalvar->click();
    // File choosers are recorded in preguntas but do not count as messages, so the saves before
    // this one leave the list empty.
    QCOMPARE(servicio.mensajes().size(), 1);
    QVERIFY(servicio.mensajes()[0].startsWith(Titulo + QStringLiteral("|ctrl.h is the header")));
    // Had the source been written to that path, it would have replaced the header saved earlier.
    QCOMPARE(leer(carpeta.filePath(QStringLiteral("ctrl.h"))), bytes(esperada.cabecera));

    // Save follows the box, not the radio buttons: the export shown is what is saved...
    servicio.olvidar();
    // Selects the text form without generating, so the box still shows the embedded export.
    dialogo.TRadioButtonGenerarTexto->click();
    servicio.archivos.enqueue(carpeta.filePath(QStringLiteral("otra/again.c")));
    dialogo.TButtonSalvar->click();
    QCOMPARE(leer(carpeta.filePath(QStringLiteral("otra/again.c"))), bytes(esperada.fuente));
    // ...and once another form fills it, Save writes the box as it always has.
    dialogo.TButtonGenerar->click();
    servicio.archivos.enqueue(carpeta.filePath(QStringLiteral("descripcion.txt")));
    dialogo.TButtonSalvar->click();
    const QByteArray texto = leer(carpeta.filePath(QStringLiteral("descripcion.txt")));
    // The text form is saved with CR LF line ends, unlike the embedded files, and the chooser is
    // back to its plain title.
    QVERIFY(texto.startsWith("// Description of the Fuzzy Logic System  \r\n"));
    QCOMPARE(servicio.preguntas.last().titulo, QStringLiteral("Save"));
    QVERIFY(servicio.mensajes().isEmpty());
}

void ExportacionEmbebidaTest::failedSaveReportsAndKeepsTheFiles() {
    QTemporaryDir carpeta;
    ServicioGuion servicio;
    auto d = sistema();
    DialogGenerarCodigo dialogo(servicio, exportable(*d));
    elegirEmbebido(dialogo, QStringLiteral("fuzzy"), 0);
    dialogo.TButtonGenerar->click();
    const QString h = carpeta.filePath(QStringLiteral("fuzzy.h"));
    const QString c = carpeta.filePath(QStringLiteral("fuzzy.c"));
    // The two contents differ from each other and from any export, so an overwritten or swapped
    // file would be noticed.
    escribirArchivo(h, "kept h");
    escribirArchivo(c, "kept c");

    // The header fails first: neither file changes and the source is not tried.
    brumiax::OperacionesArchivo fallida = brumiax::operacionesArchivoReales();
    int escrituras = 0;
    // Only the writing step is replaced and the other file operations stay real. The counter shows
    // how many files the dialog tried to write.
    fallida.escribir = [&escrituras](std::ostream&, const std::string&) {
        ++escrituras;
        return false;
    };
    dialogo.operacionesArchivo(fallida);
    servicio.archivos.enqueue(c);
    dialogo.TButtonSalvar->click();
    QCOMPARE(escrituras, 1);
    // The message names the header, whose writing failed, and not the source path the user chose.
    QCOMPARE(servicio.mensajes(), QStringList{"Lecutre error|Unable to open file \n\nWriting " + h +
                                              " failed; the file was left as it was."});
    QCOMPARE(leer(h), QByteArray("kept h"));
    QCOMPARE(leer(c), QByteArray("kept c"));

    // A folder that does not exist takes neither.
    servicio.olvidar();
    // The real operations go back in, so the next failure can only come from the missing folder.
    dialogo.operacionesArchivo(brumiax::operacionesArchivoReales());
    const QString sinCarpeta = carpeta.filePath(QStringLiteral("no/such/fuzzy.c"));
    servicio.archivos.enqueue(sinCarpeta);
    dialogo.TButtonSalvar->click();
    // One message covers the whole save, although two files were due.
    QCOMPARE(servicio.mensajes().size(), 1);
    QVERIFY2(servicio.mensajes()[0].contains(QStringLiteral("does not exist")),
             qPrintable(servicio.mensajes()[0]));
    // Also shows that neither failed save left a temporary file behind.
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), (QStringList{"fuzzy.c", "fuzzy.h"}));
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(ExportacionEmbebidaTest)
#include "exportacion_embebida_test.moc"
