/*
 * Tests the two export dialogs, one for source code and one for the input-output table, and the
 * main window commands that open them. Expected output is either written out line by line or taken
 * from the generators, so text lost or altered on its way through a dialog is noticed. Clicks run
 * to the end before they return, so answers are queued first: paths for the file choosers, and
 * scripts that operate a nested dialog and return its result. Output too large for the box is
 * handed over in fractions, each with a warning and a save, and the remainder stays in the box.
 * The large export tests put those pieces together again and compare them with the complete text.
 */
#include "servicio_guion.h"

#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"
#include "generation/dialog_generar_codigo.h"
#include "generation/dialog_generar_tabla.h"
#include "generation/dialog_nombre_clase.h"
#include "generation/guardado_texto.h"

#include "codegen/generador_c.h"
#include "codegen/generador_tabla.h"
#include "document/documento_sistema.h"
#include "io/texto_1252.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using brumiax::DocumentoSistema;
using brumiax::SistemaExportable;

namespace {

const QString FiltroExportaciones =
    QStringLiteral("C Files (*.c);;CPP Files (*.cpp);;All Files (*);;Text Files (*.txt)");
// Written as title, bar and text, the form in which mensajes() returns a message.
const QString AvisoCodigo =
    QStringLiteral("Warning: Code is too large|You must save the fraction of code");
const QString AvisoTabla =
    QStringLiteral("Warning: Table too large|You must save the fraction of the table");

// Filled by position, so the order has to follow the declaration of the result.
SistemaExportable exportable(DocumentoSistema& d) {
    return {d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj()};
}

// Inputs autodefined with `conjuntos` sets each and every combination as a rule.
std::unique_ptr<DocumentoSistema> sistema(int entradas, int conjuntos) {
    auto d = std::make_unique<DocumentoSistema>();
    d->AutodefinirEntradaRecta(entradas, conjuntos);
    // The engine is rebuilt after the inputs are defined and before its rules are filled in. The
    // number of rules is the sets raised to the number of inputs: (2, 3) gives 9 and (4, 5) gives
    // 625.
    d->reconstruirMotor();
    d->motor().llenarEntradasBase();
    return d;
}

// Sets the grid the table is computed on, one entry per input starting with input 0. The step is
// the range divided by the intervals, so a range of 10 with 4 intervals gives 2.5. An input with n
// intervals has n + 1 grid points. Zero intervals get a step of 0 instead of a division by zero.
void mallas(DocumentoSistema& d, std::initializer_list<int> intervalos) {
    int i = 0;
    for (int n : intervalos) {
        brumiax::Variable& v = d.entradas().variable(i++);
        v.numeroIntervalos(n);
        v.intervalo(n > 0 ? (v.rangoMaximo() - v.rangoMinimo()) / float(n) : 0.0f);
    }
}

// Opens the file without text mode so that CR LF reaches the comparisons unchanged. A file that
// cannot be read gives a marker, which no expected content matches.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// The box returns its lines separated by LF alone, whatever the generator wrote. If it holds fewer
// than n lines the list is shorter, so a comparison fails cleanly.
QStringList primerasLineas(const QPlainTextEdit* caja, int n) {
    return caja->toPlainText().split(QLatin1Char('\n')).mid(0, n);
}

// Records the status line each time the fraction warning is shown.
class ServicioConEstado : public ServicioGuion {
public:
    // Not owned. It is null until the test has built the dialog and sets it, and no states are
    // recorded before then.
    QLabel* estado = nullptr;
    QStringList estadosEnAviso;
    Boton mensaje(QWidget* padre, const QString& texto, const QString& titulo, int botones,
                  Icono icono) override {
        // Read before the base class answers, so the entry is the status at the moment of the
        // warning and not after the save that follows.
        if (estado) estadosEnAviso.append(estado->text());
        return ServicioGuion::mensaje(padre, texto, titulo, botones, icono);
    }
};

}  // namespace

// The tests share no members. Each one declares its service and document before the dialog, so
// both outlive it.
class ExportacionesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void codeDialogTextsAtOpening();
    void generateInEachForm_data();
    void generateInEachForm();
    void classNameIsAskedEveryTime();
    void cancelledClassNameLeavesTheBoxUnchanged();
    void largeCodeIsHandedOverInFractions();
    void saveWritesEveryLineWithCrLfInWindows1252();
    void failedSaveKeepsTheExistingFile();
    void tableDialogCountsRows();
    void largeTableIsHandedOverInFractions();
    void commandsOpenTheDialogs();
};

void ExportacionesTest::codeDialogTextsAtOpening() {
    ServicioGuion servicio;
    // An empty document is enough here, since opening the dialog generates nothing.
    DocumentoSistema d;
    DialogGenerarCodigo dialogo(servicio, exportable(d));
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Generation of source code"));
    const QStringList botones = {dialogo.TButtonGenerar->text(), dialogo.TButtonSalvar->text(),
                                 dialogo.TButtonOk->text(), dialogo.TButtonHelp->text()};
    QCOMPARE(botones, (QStringList{"Generate", "Save", "Ok", "Help"}));
    QCOMPARE(dialogo.TRadioButtonGenerarC->text(), QStringLiteral("C Code"));
    QCOMPARE(dialogo.TRadioButtonGenerarCPP->text(), QStringLiteral("C++ Code"));
    QCOMPARE(dialogo.TRadioButtonGenerarTexto->text(), QStringLiteral("Text"));
    QVERIFY(dialogo.TRadioButtonGenerarTexto->isChecked());
    QVERIFY(!dialogo.TRadioButtonGenerarC->isChecked() &&
            !dialogo.TRadioButtonGenerarCPP->isChecked());
    // The forms are numbered 1 for C, 2 for C++ and 3 for text, the numbers generateInEachForm
    // uses for its rows.
    QCOMPARE(dialogo.seleccion(), 3);
    QCOMPARE(dialogo.TStaticLineas->text(), QStringLiteral("Generated Code : 0 Characters"));
    QVERIFY(dialogo.TEditCodigo->toPlainText().isEmpty());
    dialogo.TButtonHelp->click();
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas[0].tema, 19);
}

// Each row gives the form's number, the first lines expected in the box, and whether codigo()
// keeps the generated text. It does for C++ and text but not for C. The 9 rules in the expected
// lines come from two inputs with three sets.
void ExportacionesTest::generateInEachForm_data() {
    QTest::addColumn<int>("forma");
    QTest::addColumn<QStringList>("inicio");
    QTest::addColumn<bool>("codigoGuardado");
    QTest::newRow("C") << 1
                       << QStringList{"#include <stdio.h>",
                                      "#include <string.h>",
                                      "#include <math.h>",
                                      "",
                                      "#define NUMEROREGLAS                 9",
                                      "#define NUMEROVARIABLESENTRADA       2"}
                       << false;
    QTest::newRow("C++") << 2
                         << QStringList{QString::fromUtf8(
                                            "// Código C++ del Sistema de Lógica Difusa "),
                                        "",
                                        "",
                                        "#ifndef __FUZZY_HPP",
                                        "#include <fuzzy.hpp>",
                                        "#endif",
                                        "",
                                        "class MySystem:public SistemaLogicaDifusa"}
                         << true;
    QTest::newRow("Text") << 3
                          << QStringList{"// Description of the Fuzzy Logic System  ", "",
                                         "Number of Inputs : 2", "Number of Outputs : 1",
                                         "Number of Rules : 9"}
                          << true;
}

void ExportacionesTest::generateInEachForm() {
    QFETCH(int, forma);
    QFETCH(QStringList, inicio);
    QFETCH(bool, codigoGuardado);
    ServicioGuion servicio;
    auto d = sistema(2, 3);
    DialogGenerarCodigo dialogo(servicio, exportable(*d));
    QRadioButton* radios[] = {dialogo.TRadioButtonGenerarC, dialogo.TRadioButtonGenerarCPP,
                              dialogo.TRadioButtonGenerarTexto};
    // The forms count from 1 and the array from 0, so form 2 picks radios[1], the C++ button.
    radios[forma - 1]->click();
    QCOMPARE(dialogo.seleccion(), forma);
    // Queued for all three forms, though only C++ asks for a class name. In the other rows the
    // script stays unused, and the count of questions below shows that nothing was asked. The cast
    // to a reference throws if another dialog turns up.
    servicio.guiones.enqueue([](QDialog& nombre) {
        auto& clase = dynamic_cast<DialogNombreClase&>(nombre);
        clase.TButtonOk->click();
        return clase.result();
    });
    dialogo.TButtonGenerar->click();
    // Only as many lines are compared as the row lists, so the rest of the program may change
    // without touching this test.
    QCOMPARE(primerasLineas(dialogo.TEditCodigo, int(inicio.size())), inicio);
    QCOMPARE(servicio.preguntas.size(), forma == 2 ? 1 : 0);
    QCOMPARE(dialogo.codigo().empty(), !codigoGuardado);
    // The text ends with CR LF, so the box's last line is empty.
    QVERIFY(dialogo.TEditCodigo->toPlainText().endsWith(QLatin1Char('\n')));
    QVERIFY(dialogo.TStaticLineas->text().startsWith(QStringLiteral("Generated Code : ")));
    QVERIFY(dialogo.TStaticLineas->text().endsWith(QStringLiteral(" Characters")));
    dialogo.show();
    // The form's number goes into the name, so the three pictures do not replace one another.
    guardarCaptura(dialogo, QStringLiteral("DialogGenerarCodigo_%1").arg(forma));
}

void ExportacionesTest::classNameIsAskedEveryTime() {
    ServicioGuion servicio;
    DocumentoSistema d;
    DialogGenerarCodigo dialogo(servicio, exportable(d));
    dialogo.TRadioButtonGenerarCPP->click();
    // Filled in by the script while Generate is running, so it has to outlive the scripts that
    // refer to it.
    QString propuesto;
    // Makes a script that types the given name. The text is captured by value because the script
    // runs later, when the argument may be gone, while the proposal goes back through a reference.
    const auto escribirNombre = [&propuesto](const QString& texto) {
        return [&propuesto, texto](QDialog& nombre) {
            auto& clase = dynamic_cast<DialogNombreClase&>(nombre);
            propuesto = clase.TEditNombre->text();
            // QCOMPARE returns without a value, so it cannot be used in a function that returns
            // int. A wrong label rejects the dialog instead; no class is generated then and the
            // checks after the click fail.
            if (clase.windowTitle() != QStringLiteral("Name of the generated class") ||
                clase.TStaticNombre->text() != QStringLiteral("Name") ||
                clase.TButtonCancel->text() != QStringLiteral("Cancel"))
                return int(QDialog::Rejected);
            // Selecting everything first makes the typed name replace the proposal instead of
            // adding to it.
            clase.TEditNombre->selectAll();
            QTest::keyClicks(clase.TEditNombre, texto);
            clase.TButtonHelp->click();
            clase.TButtonOk->click();
            return clase.result();
        };
    };
    servicio.guiones.enqueue(escribirNombre(QStringLiteral("Plant")));
    dialogo.TButtonGenerar->click();
    QCOMPARE(propuesto, QStringLiteral("MySystem"));
    // The line ends on both sides make this match a whole line, so a name with extra characters
    // would not pass.
    QVERIFY(dialogo.TEditCodigo->toPlainText().contains(
        QStringLiteral("\nclass Plant:public SistemaLogicaDifusa\n")));
    QVERIFY(
        dialogo.TEditCodigo->toPlainText().contains(QStringLiteral("\n    sistema=new Plant;\n")));
    // Help was clicked inside the nested dialog, which has topic 18, while the code dialog has 19.
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas[0].tema, 18);

    // Asked again with "MySystem"; a long name keeps its first 39 characters.
    const QString largo = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstu");
    // The name typed has 47 letters, 26 capitals and 21 small ones. Its first 39 end with "m", the
    // thirteenth small letter.
    servicio.guiones.enqueue(escribirNombre(largo));
    dialogo.TButtonGenerar->click();
    QCOMPARE(propuesto, QStringLiteral("MySystem"));
    QVERIFY(dialogo.TEditCodigo->toPlainText().contains(
        QStringLiteral("\nclass %1:public SistemaLogicaDifusa\n").arg(largo.left(39))));
    // One letter more, up to "n", must not occur anywhere in the text, so the cut falls exactly
    // after 39 wherever the name is used.
    QVERIFY(!dialogo.TEditCodigo->toPlainText().contains(largo.left(40)));
}

void ExportacionesTest::cancelledClassNameLeavesTheBoxUnchanged() {
    ServicioGuion servicio;
    DocumentoSistema d;
    DialogGenerarCodigo dialogo(servicio, exportable(d));
    dialogo.TButtonGenerar->click();  // the text form, selected at opening
    const QString antes = dialogo.TEditCodigo->toPlainText();
    // A copy and not a reference, so it still holds the old text if the dialog changes its own.
    const std::string codigo = dialogo.codigo();
    const QString estado = dialogo.TStaticLineas->text();
    QVERIFY(antes.startsWith(QStringLiteral("// Description")));
    dialogo.TRadioButtonGenerarCPP->click();
    // Types a name before cancelling, so the test also shows that a name typed and then given up
    // has no effect.
    servicio.guiones.enqueue([](QDialog& nombre) {
        auto& clase = dynamic_cast<DialogNombreClase&>(nombre);
        QTest::keyClicks(clase.TEditNombre, QStringLiteral("Other"));
        clase.TButtonCancel->click();
        return clase.result();
    });
    dialogo.TButtonGenerar->click();
    // Confirms that the name was asked for. Otherwise an unchanged box could simply mean that
    // Generate did nothing.
    QCOMPARE(servicio.preguntas.size(), 1);
    QCOMPARE(dialogo.TEditCodigo->toPlainText(), antes);
    QCOMPARE(dialogo.codigo(), codigo);
    QCOMPARE(dialogo.TStaticLineas->text(), estado);
}

void ExportacionesTest::largeCodeIsHandedOverInFractions() {
    QTemporaryDir carpeta;
    ServicioConEstado servicio;
    // Four inputs with five sets give 625 rules, which makes the C program long enough to be
    // split.
    auto d = sistema(4, 5);
    const std::string completo = brumiax::generarC(exportable(*d));
    // Checks the test's own premise: at 165000 characters or less the system would be too small
    // for the number of fractions expected below.
    QVERIFY(completo.size() > 3 * 55000);
    // Paths are taken in the order queued, so the first fraction goes to fraccion0.c, the second
    // to fraccion1.c and so on. More are queued than the fractions are expected to need.
    for (int i = 0; i < 10; ++i)
        servicio.archivos.enqueue(carpeta.filePath(QStringLiteral("fraccion%1.c").arg(i)));
    DialogGenerarCodigo dialogo(servicio, exportable(*d));
    // Has to come after the dialog is built and before Generate, or the first states would be
    // missed.
    servicio.estado = dialogo.TStaticLineas;
    dialogo.TRadioButtonGenerarC->click();
    dialogo.TButtonGenerar->click();

    // One warning and one save per fraction, in that order.
    const int fracciones = servicio.mensajes().size();
    QVERIFY(fracciones >= 3);
    QCOMPARE(servicio.mensajes(), QStringList(fracciones, AvisoCodigo));
    QCOMPARE(servicio.preguntas.size(), 2 * fracciones);
    // Questions come in pairs, so fraction i has its warning at 2i and its file chooser at 2i + 1.
    // For the second fraction these are entries 2 and 3.
    for (int i = 0; i < fracciones; ++i) {
        QCOMPARE(servicio.preguntas[2 * i + 1].tipo, QStringLiteral("guardar"));
        QCOMPARE(servicio.preguntas[2 * i + 1].filtro, FiltroExportaciones);
    }
    // The status line showed each fraction's length when it was taken.
    for (const QString& estado : servicio.estadosEnAviso) {
        // Cut at the spaces, "Generated Code : 55321 Characters" has the number in field 3,
        // counting from 0.
        const int longitud = estado.section(QLatin1Char(' '), 3, 3).toInt();
        // A fraction is handed over once it has passed 55000 characters and stays below 60000. A
        // number that cannot be read becomes 0 and fails here too.
        QVERIFY2(longitud > 55000 && longitud < 60000, qPrintable(estado));
    }
    // The fractions and the box together are the whole program, nothing cut.
    QByteArray unidos;
    for (int i = 0; i < fracciones; ++i) {
        // Save ends the last line with a CR LF of its own. Those two bytes are removed, or the
        // joined text would have a line break that the program lacks at each seam.
        const QByteArray f = leer(carpeta.filePath(QStringLiteral("fraccion%1.c").arg(i)));
        QVERIFY(f.endsWith("\r\n"));
        unidos += f.left(f.size() - 2);
    }
    // The saved files are in Windows-1252, so the box's text is converted in the same way before
    // it is joined to them.
    const QByteArray enCaja =
        bytes(brumiax::utf8ACp1252(dialogo.TEditCodigo->toPlainText().toStdString()));
    unidos += enCaja;
    // The files have CR LF and the box has LF. Both sides are reduced to LF so that only the
    // content is compared.
    unidos.replace("\r\n", "\n");
    QCOMPARE(unidos, bytes(brumiax::utf8ACp1252(completo)).replace("\r\n", "\n"));
    // The last piece is not saved automatically: it waits in the box for the user.
    QVERIFY(enCaja.size() > 1000);
    QVERIFY(dialogo.codigo().empty());
}

void ExportacionesTest::saveWritesEveryLineWithCrLfInWindows1252() {
    QTemporaryDir carpeta;
    ServicioGuion servicio;
    auto d = sistema(2, 3);
    DialogGenerarCodigo dialogo(servicio, exportable(*d));
    dialogo.TRadioButtonGenerarCPP->click();
    // Accepts the proposed class name, since this test is about the saved bytes and not the name.
    servicio.guiones.enqueue([](QDialog& nombre) {
        dynamic_cast<DialogNombreClase&>(nombre).TButtonOk->click();
        return nombre.result();
    });
    dialogo.TButtonGenerar->click();
    const std::string generado = dialogo.codigo();
    // The final CR LF matters below, because it is what gives the box an empty last line.
    QVERIFY(generado.size() > 100 && generado.substr(generado.size() - 2) == "\r\n");

    // Cancelled: nothing written.
    dialogo.TButtonSalvar->click();
    QCOMPARE(servicio.preguntas.last().tipo, QStringLiteral("guardar"));
    QCOMPARE(servicio.preguntas.last().filtro, FiltroExportaciones);
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files).size(), 0);

    // A text that ends with CR LF gives one more empty line; "ó" is one byte.
    const QString ruta = carpeta.filePath(QStringLiteral("programa.cpp"));
    servicio.archivos.enqueue(ruta);
    dialogo.TButtonSalvar->click();
    const QByteArray guardado = leer(ruta);
    // Each line of the box is written with CR LF, the empty last one included. The file therefore
    // ends with one CR LF more than the generated text.
    QCOMPARE(guardado, bytes(brumiax::utf8ACp1252(generado)) + "\r\n");
    // The literal is split after \xF3 because "d" is a hexadecimal digit and would be read as part
    // of the escape. In the second word "g" is not, so no split is needed there.
    QVERIFY(
        guardado.startsWith("// C\xF3"
                            "digo C++ del Sistema de L\xF3gica Difusa \r\n"));

    // What the user types is saved with the rest, and replaces an existing file.
    dialogo.TEditCodigo->clear();
    // Typed key by key, as a user would, into a box that the C++ form leaves open to editing.
    QTest::keyClicks(dialogo.TEditCodigo, QStringLiteral("int x;"));
    QTest::keyClick(dialogo.TEditCodigo, Qt::Key_Return);
    QTest::keyClicks(dialogo.TEditCodigo, QStringLiteral("// end"));
    servicio.archivos.enqueue(ruta);
    dialogo.TButtonSalvar->click();
    QCOMPARE(leer(ruta), QByteArray("int x;\r\n// end\r\n"));

    // A long line is saved whole; a character beyond Windows-1252 becomes "?".
    const QString largo = QString(1500, QLatin1Char('x')) + QString::fromUtf8("\u20AC\u4E2D");
    dialogo.TEditCodigo->setPlainText(largo);
    servicio.archivos.enqueue(ruta);
    dialogo.TButtonSalvar->click();
    // The euro sign exists in Windows-1252 as byte 80 hexadecimal, while the Chinese character has
    // no place there. The 1500 letters before them show that no line length limit applies.
    QCOMPARE(leer(ruta), QByteArray(1500, 'x') + "\x80?\r\n");
    QVERIFY(servicio.mensajes().isEmpty());
}

void ExportacionesTest::failedSaveKeepsTheExistingFile() {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("existente.c"));
    {
        // The inner block closes the file before the dialog tries to replace it.
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    ServicioGuion servicio;
    DocumentoSistema d;
    DialogGenerarTabla dialogo(servicio, exportable(d));
    brumiax::OperacionesArchivo fallida = brumiax::operacionesArchivoReales();
    // Only the writing step is replaced and it fails at once, so the dialog gets as far as writing
    // with everything before it real.
    fallida.escribir = [](std::ostream&, const std::string&) { return false; };
    dialogo.operacionesArchivo(fallida);
    dialogo.TButtonGenerar->click();
    servicio.archivos.enqueue(ruta);
    dialogo.TButtonSalvar->click();
    QCOMPARE(servicio.mensajes(), QStringList{"Lecutre error|Unable to open file \n\nWriting " +
                                              ruta + " failed; the file was left as it was."});
    QCOMPARE(leer(ruta), QByteArray("kept"));
    // The old file is alone in the folder, so the failed save left no temporary file beside it.
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"existente.c"});

    // A folder that does not exist cannot take the file either.
    servicio.olvidar();
    // With the real operations back and the old messages forgotten, the next message can only come
    // from the missing folder.
    dialogo.operacionesArchivo(brumiax::operacionesArchivoReales());
    const QString sinCarpeta = carpeta.filePath(QStringLiteral("no/such/table.txt"));
    servicio.archivos.enqueue(sinCarpeta);
    dialogo.TButtonSalvar->click();
    QCOMPARE(servicio.mensajes(),
             QStringList{"Lecutre error|Unable to open file \n\nThe folder of " + sinCarpeta +
                         " does not exist."});
}

void ExportacionesTest::tableDialogCountsRows() {
    ServicioGuion servicio;
    auto d = sistema(2, 3);
    // Two intervals give 3 points and one interval gives 2, so the table has 3 x 2 = 6 rows.
    mallas(*d, {2, 1});
    DialogGenerarTabla dialogo(servicio, exportable(*d));
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Generation of Input-Output Table"));
    const QStringList botones = {dialogo.TButtonGenerar->text(), dialogo.TButtonSalvar->text(),
                                 dialogo.TButtonOk->text(), dialogo.TButtonHelp->text()};
    QCOMPARE(botones, (QStringList{"Generate", "Save", "Ok", "Help"}));
    QCOMPARE(dialogo.TStaticLineas->text(), QStringLiteral("Generated table : 0 Rows"));
    dialogo.TButtonHelp->click();
    QCOMPARE(servicio.ayudas.size(), 1);
    // The table dialog has its own help topic, 18, where the code dialog has 19.
    QCOMPARE(servicio.ayudas[0].tema, 18);

    dialogo.TButtonGenerar->click();
    QCOMPARE(dialogo.TStaticLineas->text(), QStringLiteral("Generated table : 6 Rows"));
    QCOMPARE(dialogo.numLineas(), 6);
    const QStringList lineas = dialogo.TEditTabla->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lineas.mid(0, 4), (QStringList{"Number of Inputs : 2", "Number of Outputs : 1",
                                            "INPUTS : ", "    Nombre de la Variable : Variable1"}));
    // Header, six rows, and the empty line after the last CR LF.
    const int primeraFila = lineas.indexOf(QStringLiteral("Outputs : ")) + 6;
    // If "Outputs : " is at index 20, the rows take 26 to 31 and the empty line is at 32, which
    // makes 33 lines.
    QCOMPARE(lineas.size(), primeraFila + 7);
    const brumiax::Variable& x = d->entradas().variable(0);
    const brumiax::Variable& y = d->entradas().variable(1);
    // The value at grid point k is the minimum plus k steps, in the six decimals the table prints.
    const auto punto = [](const brumiax::Variable& v, int k) {
        return QString::number(double(v.rangoMinimo() + k * v.intervalo()), 'f', 6);
    };
    // The second input changes fastest. Row 3 has 3 / 2 = 1 and 3 % 2 = 1, the second point of
    // both inputs, and row 4 moves on to the third point of the first input.
    for (int fila = 0; fila < 6; ++fila) {
        const QStringList valores =
            lineas[primeraFila + fila].split(QStringLiteral("  "), Qt::SkipEmptyParts);
        // Two inputs and one output. The output's value is not checked here, only that it is
        // there.
        QCOMPARE(valores.size(), 3);
        QCOMPARE(valores[0], punto(x, fila / 2));
        QCOMPARE(valores[1], punto(y, fila % 2));
        QVERIFY(lineas[primeraFila + fila].endsWith(QStringLiteral("  ")));
    }
    QVERIFY(lineas.last().isEmpty());
    dialogo.show();
    guardarCaptura(dialogo, QStringLiteral("DialogGenerarTabla_generada"));
}

void ExportacionesTest::largeTableIsHandedOverInFractions() {
    QTemporaryDir carpeta;
    ServicioConEstado servicio;
    auto d = sistema(2, 3);
    // 59 intervals make 60 points for each input, 3600 rows in all.
    mallas(*d, {59, 59});
    const int filas = 60 * 60;
    for (int i = 0; i < 10; ++i)
        servicio.archivos.enqueue(carpeta.filePath(QStringLiteral("tabla%1.txt").arg(i)));
    DialogGenerarTabla dialogo(servicio, exportable(*d));
    // Shown before generating, so that the later check can tell whether the dialog was closed on
    // the way.
    dialogo.show();
    servicio.estado = dialogo.TStaticLineas;

    QString estadoDurante;
    bool ocupado = false;
    // A timer of 0 fires only when events are processed. The click below does not return until the
    // table is done, so if the timer has run by then, the dialog itself let events through during
    // the work.
    QTimer::singleShot(0, &dialogo, [&] {
        estadoDurante = dialogo.TStaticLineas->text();
        // While working, the dialog disables its own button, so a second generation cannot be
        // started by a click, and shows an override cursor.
        ocupado = !dialogo.TButtonGenerar->isEnabled() && QGuiApplication::overrideCursor();
        // Tries to close the dialog in the middle of the work; isVisible below shows that it
        // stayed open.
        dialogo.reject();
    });
    dialogo.TButtonGenerar->click();
    QVERIFY2(!estadoDurante.isEmpty(), "no events were processed during the generation");
    QVERIFY(ocupado);
    QVERIFY(dialogo.isVisible());

    const int fracciones = servicio.mensajes().size();
    QVERIFY(fracciones >= 2);
    QCOMPARE(servicio.mensajes(), QStringList(fracciones, AvisoTabla));
    // The row count grows as the rows are produced and ends at the total.
    int anterior = 0;
    for (const QString& estado : servicio.estadosEnAviso) {
        const int n = estado.section(QLatin1Char(' '), 3, 3).toInt();
        // Strictly growing and below 3600: each warning comes after more rows than the last one
        // and before the table is complete.
        QVERIFY(n > anterior && n < filas);
        anterior = n;
    }
    QCOMPARE(dialogo.TStaticLineas->text(), QStringLiteral("Generated table : %1 Rows").arg(filas));

    QByteArray unidos;
    for (int i = 0; i < fracciones; ++i) {
        const QByteArray f = leer(carpeta.filePath(QStringLiteral("tabla%1.txt").arg(i)));
        QVERIFY(f.size() > 55000);
        // Takes off the CR LF that Save adds after the last line, so that the pieces join without
        // an empty line between them.
        unidos += f.left(f.size() - 2);
    }
    // The box gives LF only, so CR LF is put back before comparing with the generator's own text.
    unidos += dialogo.TEditTabla->toPlainText().toLatin1().replace("\n", "\r\n");
    QCOMPARE(unidos, bytes(brumiax::generarTabla(exportable(*d))));
}

void ExportacionesTest::commandsOpenTheDialogs() {
    ServicioGuion servicio;
    TMarcoFuzzy marco(servicio);
    marco.show();
    marco.accion(comando::Nuevo)->trigger();
    TVentanaDeTrabajoChild* v = marco.cliente()->ventanaActiva();
    // Stops the test here if no child window was opened, since the lines below use the pointer.
    QVERIFY(v);
    // The smallest system that gives both dialogs something to show: one input, one output and one
    // rule.
    v->documento().definicionEntradas(1);
    v->documento().definicionSalidas(1);
    v->documento().definicionReglas(1);
    v->actualizar();

    QString textoGenerado;
    // Runs while the command has the dialog open. It captures by reference because the text has to
    // be taken out before the dialog is gone.
    servicio.guiones.enqueue([&](QDialog& dialogo) {
        auto& codigo = dynamic_cast<DialogGenerarCodigo&>(dialogo);
        codigo.TButtonGenerar->click();
        textoGenerado = codigo.TEditCodigo->toPlainText();
        codigo.TButtonOk->click();
        return codigo.result();
    });
    marco.accion(comando::GenerarCodigo)->trigger();
    QCOMPARE(servicio.preguntas.size(), 1);
    // For a nested dialog the recorded text is its class name, which shows that the command opened
    // the right one.
    QCOMPARE(servicio.preguntas[0].texto, QStringLiteral("DialogGenerarCodigo"));
    QVERIFY(textoGenerado.contains(QStringLiteral("Nombre de la Variable : Input 1")));

    int filas = 0;
    servicio.guiones.enqueue([&](QDialog& dialogo) {
        auto& tabla = dynamic_cast<DialogGenerarTabla&>(dialogo);
        tabla.TButtonGenerar->click();
        filas = tabla.numLineas();
        tabla.TButtonOk->click();
        return tabla.result();
    });
    marco.accion(comando::GenerarTabla)->trigger();
    QCOMPARE(servicio.preguntas.size(), 2);
    QCOMPARE(servicio.preguntas[1].texto, QStringLiteral("DialogGenerarTabla"));
    // With a single input the rows are just its grid points, one more than its intervals.
    QCOMPARE(filas, v->documento().entradas().variable(0).numeroIntervalos() + 1);
    // Exporting changes nothing that needs saving.
    QCOMPARE(v->documento().archivoSinCambios(), 0);
    // Closes the window without the question about saving, which this test has no answer queued
    // for.
    v->cerrarSinPreguntar();
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class lives in this source file.
QTEST_MAIN(ExportacionesTest)
#include "exportaciones_test.moc"
