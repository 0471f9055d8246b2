/*
 * Drives the tuning dialog, the first-system dialog and the commands that open them, and compares
 * the resulting documents, messages and undo texts. ServicioGuion stands in for the user: queued
 * file paths answer file questions, queued scripts operate the dialogs a command opens, and
 * messages are kept as "title|text". A script or path has to be queued before the command is
 * triggered, because the trigger does not return until the dialog is done. Documents are compared
 * through their snapshots, so a change to any saved part shows as a difference. The tests share
 * one temporary folder and rewrite their data files in it.
 */
#include "servicio_guion.h"

#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"
#include "canvas/lienzo_errores.h"
#include "generation/dialog_ajuste.h"
#include "generation/dialog_sistema_inicial.h"

#include "document/documento_sistema.h"
#include "document/instantanea_documento.h"
#include "interop/intercambio_sistemas.h"
#include "learning/errores_sistema.h"
#include "learning/sistema_inicial.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cmath>

using brumiax::DocumentoSistema;

namespace {

// y = x1 * x2 + x1 over a grid of [0, 1]^2.
QString datosProducto() {
    // The text holds a '#' heading and 11 x 11 = 121 rows, with y running from 0 to 2; the last
    // row is "1 1 2".
    QString t = QStringLiteral("# x1 x2 y\n");
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            const double a = i / 10.0, b = j / 10.0;
            t += QStringLiteral("%1 %2 %3\n").arg(a).arg(b).arg(a * b + a);
        }
    return t;
}

// Returns just the numbers and drops whatever else the reader reports, so it suits text known to
// be well formed; refusals are tested through the dialogs.
brumiax::DatosNumericos leidos(const QString& texto) {
    return brumiax::leerDatosNumericos(texto.toStdString(), 0).datos;
}

// A first-order grid of 2 bells per input fitted to the data.
std::unique_ptr<DocumentoSistema> sistemaDeRejilla(const brumiax::DatosNumericos& datos) {
    // Two bells on each of two inputs make 2 x 2 = 4 rules. A first-order rule has one coefficient
    // per input and a constant, so there are 4 x 3 = 12 to learn, the number
    // badDataIsRefusedWithItsLine expects in its last message.
    brumiax::OpcionesSistemaInicial o;
    o.entradas = 2;
    return brumiax::sistemaInicial(datos, o).documento;
}

// BRUMIAX_TEST_DATA has to be a string literal supplied by the build, since it is joined to the
// rest of the path at compile time.
std::unique_ptr<DocumentoSistema> tipper() {
    QFile f(QStringLiteral(BRUMIAX_TEST_DATA "/learning/tipper.fis"));
    f.open(QIODevice::ReadOnly);
    return std::move(
        brumiax::importarTexto(f.readAll().toStdString(), brumiax::FormatoIntercambio::Fis)
            .documento);
}

}  // namespace

// QtTest runs the private slots in the order they are declared, on one object. Each slot builds
// its own service, documents and dialogs, so the folder is all that passes from one to the next.
class AjusteTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls the slot of this name once, before the first test.
    void initTestCase() { inicializarRecursosBrumiax(); }

    void hybridLearningLearnsOnACopyAndOkGivesTheDocumentTheBest();
    void stopKeepsTheBestSoFarAndCancelLeavesTheDocument();
    void badDataIsRefusedWithItsLine();
    void aMamdaniSystemIsTunedWithoutDerivatives();
    void theCommandIsOneStepToUndo();
    void newFromDataOpensAFirstSystemOrSaysWhyNot();

private:
    // Opening with WriteOnly empties an existing file, so a name can be used again with other
    // contents. The QFile closes when the method ends, which puts the bytes on disk before the
    // caller hands the path to a dialog.
    QString archivo(const QString& nombre, const QString& texto) {
        const QString ruta = Carpeta.filePath(nombre);
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
        return ruta;
    }
    // Lives as long as the test object; its destructor removes the folder and the files in it.
    QTemporaryDir Carpeta;
};

void AjusteTest::hybridLearningLearnsOnACopyAndOkGivesTheDocumentTheBest() {
    ServicioGuion servicio;
    const QString datos = archivo(QStringLiteral("producto.dat"), datosProducto());
    auto d = sistemaDeRejilla(leidos(datosProducto()));
    QVERIFY(d);
    // Taken before the dialog exists, to prove that learning works on a copy and that OK is what
    // writes to the document.
    const std::string antes = brumiax::instantaneaDocumento(*d);
    DialogAjuste dialogo(servicio, *d);
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Tuning from Data"));
    // Entry 0 is hybrid learning, preselected because this system allows it; the Mamdani test
    // finds entry 1 instead.
    QCOMPARE(dialogo.ComboMetodo->currentIndex(), 0);
    QVERIFY(!dialogo.BotonOk->isEnabled());
    dialogo.EditEntrenamiento->setText(datos);
    dialogo.SpinEpocas->setValue(12);
    // The click returns when the learning has ended, so the result can be read on the next lines
    // without waiting for a signal.
    dialogo.BotonIniciar->click();
    QVERIFY(servicio.mensajes().isEmpty());
    QVERIFY(dialogo.hayResultado());
    // Series 0 holds the training error, one point per epoch: 12 epochs, 12 points. Series 1 holds
    // the checking error and stays empty because no checking file was given.
    QCOMPARE(dialogo.Errores->grafico().series[0].y.size(), std::size_t(12));
    QVERIFY(dialogo.Errores->grafico().series[1].y.empty());
    // The axis spans the errors, so that a fall of a few per cent shows.
    const GraficoXY& g = dialogo.Errores->grafico();
    const auto [menor, mayor] = std::minmax_element(g.series[0].y.begin(), g.series[0].y.end());
    QVERIFY(g.y.minimo > 0.0 && g.y.minimo <= *menor && g.y.maximo >= *mayor);
    QVERIFY(dialogo.Estado->text().contains(QStringLiteral("Kept epoch")));
    QVERIFY(dialogo.BotonOk->isEnabled());
    guardarCaptura(dialogo, QStringLiteral("dialog_ajuste"));
    // Nothing reaches the document before OK.
    QCOMPARE(brumiax::instantaneaDocumento(*d), antes);
    const double inicial = dialogo.resultado().errorInicial;
    dialogo.BotonOk->click();
    QVERIFY(brumiax::instantaneaDocumento(*d) != antes);
    // The error is computed afresh from the document, so the match shows that the kept parameters
    // really arrived there. QCOMPARE on doubles allows a tiny relative difference.
    const double final = brumiax::errorCuadraticoMedio(*d, leidos(datosProducto()));
    QCOMPARE(final, dialogo.resultado().errorEntrenamiento);
    QVERIFY(final < inicial);
}

void AjusteTest::stopKeepsTheBestSoFarAndCancelLeavesTheDocument() {
    ServicioGuion servicio;
    const QString datos = archivo(QStringLiteral("producto.dat"), datosProducto());
    auto d = sistemaDeRejilla(leidos(datosProducto()));
    const std::string antes = brumiax::instantaneaDocumento(*d);
    DialogAjuste dialogo(servicio, *d);
    dialogo.EditEntrenamiento->setText(datos);
    // With checking data given, the second series must grow along with the first; their sizes are
    // compared after the stop.
    dialogo.EditComprobacion->setText(datos);
    dialogo.SpinEpocas->setValue(100000);
    // Stop is pressed while the learning runs: at the first look at the window.
    QTimer::singleShot(0, dialogo.BotonDetener, &QPushButton::click);
    // This call blocks while the learning runs, so the timer set above can fire only if the
    // learning lets events through. Without that, Stop would not be pressed until all 100000
    // epochs were over.
    dialogo.BotonIniciar->click();
    QVERIFY(dialogo.hayResultado());
    QVERIFY(dialogo.resultado().detenido);
    // Far below the 100000 asked for, which shows that the stop took effect early and not at the
    // natural end.
    QVERIFY(dialogo.resultado().historia.size() < 100u);
    QCOMPARE(dialogo.Errores->grafico().series[1].y.size(),
             dialogo.Errores->grafico().series[0].y.size());
    QVERIFY(dialogo.Estado->text().startsWith(QStringLiteral("Stopped.")));
    // A result is at hand here, and Cancel must still leave the document as it was.
    dialogo.BotonCancelar->click();
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    QCOMPARE(brumiax::instantaneaDocumento(*d), antes);

    // Cancel while it runs stops it and closes without a result.
    DialogAjuste otro(servicio, *d);
    otro.EditEntrenamiento->setText(datos);
    otro.SpinEpocas->setValue(100000);
    // Cancel in mid-run differs from Stop: the best so far is dropped, so hayResultado() is false
    // afterwards, where Stop keeps it.
    QTimer::singleShot(0, otro.BotonCancelar, &QPushButton::click);
    otro.BotonIniciar->click();
    QCOMPARE(otro.result(), int(QDialog::Rejected));
    QVERIFY(!otro.hayResultado());
    QCOMPARE(brumiax::instantaneaDocumento(*d), antes);
}

void AjusteTest::badDataIsRefusedWithItsLine() {
    ServicioGuion servicio;
    auto d = sistemaDeRejilla(leidos(datosProducto()));
    const std::string antes = brumiax::instantaneaDocumento(*d);
    DialogAjuste dialogo(servicio, *d);
    // mensaje is just the end of the expected message, because what comes before it can include
    // the path of the temporary folder, which changes from run to run.
    struct Caso {
        QString texto;
        QString mensaje;
    };
    const Caso casos[] = {
        {QStringLiteral("1 2 3\n4 5 abc\n"),
         QStringLiteral("line 2: 'abc' is not a finite number")},
        {QStringLiteral("1 2 3\n4 5\n"), QStringLiteral("line 2: 2 values where each row has 3")},
        {QStringLiteral("1 2 3\nnan 1 1\n"),
         QStringLiteral("line 2: 'nan' is not a finite number")},
        {QString(), QStringLiteral("the data hold no row of numbers")},
        {QStringLiteral("1 2 3\n"),
         QStringLiteral(
             "the training data have 1 rows, fewer than the 12 parameters to learn from them")},
    };
    // One dialog serves all the cases, so each round also proves that a refusal leaves it ready
    // for another try: Start enabled, OK disabled and no result.
    for (const Caso& c : casos) {
        // Forgets the messages of the round before; otherwise the count of 1 below would hold for
        // the first case alone.
        servicio.olvidar();
        dialogo.EditEntrenamiento->setText(archivo(QStringLiteral("mal.dat"), c.texto));
        dialogo.BotonIniciar->click();
        QCOMPARE(servicio.mensajes().size(), 1);
        QVERIFY2(servicio.mensajes()[0].endsWith(c.mensaje), qPrintable(servicio.mensajes()[0]));
        QVERIFY(!dialogo.hayResultado());
        QVERIFY(!dialogo.BotonOk->isEnabled());
        QVERIFY(dialogo.BotonIniciar->isEnabled());
    }
    // An empty path is refused with a message of its own, compared whole since it names no file.
    servicio.olvidar();
    dialogo.EditEntrenamiento->clear();
    dialogo.BotonIniciar->click();
    QCOMPARE(servicio.mensajes(),
             QStringList{QStringLiteral("Tuning from Data|Choose a file of training data.")});
    QCOMPARE(brumiax::instantaneaDocumento(*d), antes);
}

void AjusteTest::aMamdaniSystemIsTunedWithoutDerivatives() {
    ServicioGuion servicio;
    QString texto;
    // The target depends on the first input alone: 5 + 2s goes from 5 at s = 0 to 25 at s = 10,
    // over 11 x 11 = 121 rows.
    for (int s = 0; s <= 10; ++s)
        for (int f = 0; f <= 10; ++f)
            texto += QStringLiteral("%1 %2 %3\n").arg(s).arg(f).arg(5 + 2 * s);
    const QString datos = archivo(QStringLiteral("tip.dat"), texto);
    auto d = tipper();
    QVERIFY(d);
    DialogAjuste dialogo(servicio, *d);
    // The dialog itself moves to the second method when hybrid learning does not fit the system,
    // and says so in its status text.
    QCOMPARE(dialogo.ComboMetodo->currentIndex(), 1);
    QVERIFY(dialogo.Estado->text().startsWith(QStringLiteral("Hybrid learning cannot be used")));
    // The limit that goes with the method is the one that can be edited: epochs for hybrid
    // learning, a budget for this one.
    QVERIFY(!dialogo.SpinEpocas->isEnabled());
    QVERIFY(dialogo.SpinPresupuesto->isEnabled());
    dialogo.EditEntrenamiento->setText(datos);
    dialogo.SpinPresupuesto->setValue(200);
    dialogo.BotonIniciar->click();
    QVERIFY(dialogo.hayResultado());
    // A budget of 200 draws 20 points, so the curve does not hold a point for every unit of
    // budget.
    QCOMPARE(dialogo.Errores->grafico().series[0].y.size(), std::size_t(20));
    // Asks for a fall of more than a tenth: from an initial error of 5, say, to below 4.5.
    QVERIFY(dialogo.resultado().errorEntrenamiento < 0.9 * dialogo.resultado().errorInicial);
    dialogo.BotonOk->click();
    QCOMPARE(brumiax::errorCuadraticoMedio(*d, leidos(texto)),
             dialogo.resultado().errorEntrenamiento);
}

void AjusteTest::theCommandIsOneStepToUndo() {
    ServicioGuion servicio;
    const QString datos = archivo(QStringLiteral("producto.dat"), datosProducto());
    // The system is saved to a file so that the main window can load it through its own Open
    // command.
    auto inicial = sistemaDeRejilla(leidos(datosProducto()));
    const QString sistema = Carpeta.filePath(QStringLiteral("rejilla.dif"));
    QVERIFY(inicial->guardarComo(sistema.toStdString()).ok);
    TMarcoFuzzy marco(servicio);
    marco.show();
    servicio.archivos.enqueue(sistema);
    marco.accion(comando::Abrir)->trigger();
    TVentanaDeTrabajoChild* v = marco.cliente()->ventanaActiva();
    QVERIFY(v);
    QVERIFY(marco.accion(comando::Ajuste)->isEnabled());
    const std::string antes = brumiax::instantaneaDocumento(v->documento());
    // The service runs this script on the dialog the command opens. The cast to a reference throws
    // if another dialog appears, and the value returned is what the command takes as the dialog's
    // result.
    servicio.guiones.enqueue([&](QDialog& dialogo) {
        auto& ajuste = dynamic_cast<DialogAjuste&>(dialogo);
        ajuste.EditEntrenamiento->setText(datos);
        ajuste.SpinEpocas->setValue(5);
        ajuste.BotonIniciar->click();
        ajuste.BotonOk->click();
        return ajuste.result();
    });
    marco.accion(comando::Ajuste)->trigger();
    const std::string despues = brumiax::instantaneaDocumento(v->documento());
    QVERIFY(despues != antes);
    // Despite the name, 1 is the value found after a change.
    QCOMPARE(v->documento().archivoSinCambios(), 1);
    QCOMPARE(marco.accionDeshacer()->text(), QStringLiteral("&Undo Tuning from Data"));
    // One undo must bring back the whole earlier snapshot, although the tuning ran for 5 epochs;
    // redo must then give exactly the tuned one.
    marco.accionDeshacer()->trigger();
    QCOMPARE(brumiax::instantaneaDocumento(v->documento()), antes);
    marco.accionRehacer()->trigger();
    QCOMPARE(brumiax::instantaneaDocumento(v->documento()), despues);
}

void AjusteTest::newFromDataOpensAFirstSystemOrSaysWhyNot() {
    ServicioGuion servicio;
    const QString datos = archivo(QStringLiteral("producto.dat"), datosProducto());
    const QString mal = archivo(QStringLiteral("mal.dat"), QStringLiteral("1 2 3\n4 5 x\n"));
    TMarcoFuzzy marco(servicio);
    marco.show();
    QVERIFY(marco.accion(comando::NuevoDesdeDatos)->isEnabled());

    // Bad data keep the dialog open with the reason; Cancel then opens nothing.
    servicio.guiones.enqueue([&](QDialog& dialogo) {
        auto& inicial = dynamic_cast<DialogSistemaInicial&>(dialogo);
        inicial.EditDatos->setText(mal);
        inicial.BotonOk->click();
        // Reached with Accepted only if the bad file was taken. The script then leaves early, and
        // the checks after the command fail.
        if (inicial.result() == QDialog::Accepted) return int(QDialog::Accepted);
        // Zero sets is outside the range of 1 to 100. The data are good this time, so the second
        // message can come from the sets alone.
        inicial.EditConjuntos->setText(QStringLiteral("0"));
        inicial.EditDatos->setText(datos);
        inicial.BotonOk->click();
        inicial.BotonCancelar->click();
        return inicial.result();
    });
    marco.accion(comando::NuevoDesdeDatos)->trigger();
    QVERIFY(!marco.cliente()->ventanaActiva());
    // One message for each press of OK, in order; Cancel adds none.
    QCOMPARE(
        servicio.mensajes(),
        (QStringList{QStringLiteral("New System from Data|") + mal +
                         QStringLiteral(", line 2: 'x' is not a finite number"),
                     QStringLiteral("New System from Data|each input needs from 1 to 100 sets")}));

    // A path typed by hand proposes every column but the last as inputs.
    {
        // Made without the main window, and shown so that the line edit can take the focus and
        // real key presses.
        DialogSistemaInicial escrito(servicio);
        escrito.show();
        escrito.EditDatos->setFocus();
        QTest::keyClicks(escrito.EditDatos, datos);
        QTest::keyClick(escrito.EditDatos, Qt::Key_Return);
        // The rows have three columns, x1, x2 and y, so 3 - 1 = 2 inputs.
        QCOMPARE(escrito.SpinEntradas->value(), 2);
    }

    // Choosing the file does the same.
    servicio.olvidar();
    servicio.archivos.enqueue(datos);
    servicio.guiones.enqueue([&](QDialog& dialogo) {
        auto& inicial = dynamic_cast<DialogSistemaInicial&>(dialogo);
        inicial.BotonDatos->click();
        // QVERIFY and QCOMPARE leave by a bare return, which a lambda returning int cannot hold.
        // Rejecting instead leaves no window open, and the check on v below fails.
        if (inicial.SpinEntradas->value() != 2) return int(QDialog::Rejected);
        // One number per input: 3 sets for the first and 2 for the second, hence the 3 x 2 = 6
        // rules expected below.
        inicial.EditConjuntos->setText(QStringLiteral("3, 2"));
        inicial.ComboForma->setCurrentIndex(
            inicial.ComboForma->findText(QStringLiteral("Gaussian")));
        guardarCaptura(inicial, QStringLiteral("dialog_sistema_inicial"));
        inicial.BotonOk->click();
        return inicial.result();
    });
    marco.accion(comando::NuevoDesdeDatos)->trigger();
    TVentanaDeTrabajoChild* v = marco.cliente()->ventanaActiva();
    QVERIFY(v);
    QVERIFY(servicio.mensajes().isEmpty());
    const DocumentoSistema& d = v->documento();
    QCOMPARE(d.motor().numeroReglas(), 6);
    QCOMPARE(d.entradas().variable(0).conjunto(0)->identificador(),
             int(brumiax::kConjuntoGaussiano));
    // The description comes from the name of the data file, producto.dat, without folder or
    // extension.
    QCOMPARE(d.descripcion(), std::string("producto"));
    QCOMPARE(d.archivoSinCambios(), 1);
    QCOMPARE(marco.accionDeshacer()->text(), QStringLiteral("&Undo New from Data"));
    // It computes what the data say, near enough for a first system.
    QVERIFY(brumiax::errorCuadraticoMedio(d, leidos(datosProducto())) < 0.05);
    // And it goes straight on to tuning.
    QVERIFY(marco.accion(comando::Ajuste)->isEnabled());
}

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(AjusteTest)
#include "ajuste_test.moc"
