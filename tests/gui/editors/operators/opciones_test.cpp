/*
 * Drives the dialog that chooses the inference engine's operators and checks the document behind
 * it. Before a test the fixture builds a document, a scripted dialog service and the dialog, in
 * that order, since the dialog is made from the other two. A test queues a script for the
 * parameter dialog when a choice will open one, clicks a list entry, then compares the engine, the
 * list and the recorded messages. List positions and operator identifiers are different numbers,
 * and the tables here pair them. The final test runs the same dialog through the main window's
 * command.
 */
#include "servicio_guion.h"
#include "sistema_reglas.h"

#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"
#include "editors/operators/dialog_opcion.h"
#include "editors/operators/dialog_parametro.h"

#include "inference/maquina_inferencia.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace brumiax;

namespace {

// Tells the tests which of the four lists to use. It is unscoped so that its values convert to the
// int column "cual" of the data tables.
enum Lista { Implicaciones, Composicion, And, Conjuncion };

// Expected messages are two parts joined by a bar, the form in which the scripted service returns
// them from mensajes(). The %1 takes the bound as text, "0.0" or "1.0", and the wording is
// compared exactly.
const QString Espanol =
    QStringLiteral("Error|El par\u00E1metro debe ser superior al m\u00EDnimo de la familia (%1)");
const QString AvisoUnoPuntoCero = QStringLiteral("Warning|Parameter is 1.0");
// This pair is expected when the implication was the list just changed; the pair after it, when
// the union-intersection was. The wording differs, so a test can tell which choice raised the
// warning.
const QString ImplicacionPideUnion = QStringLiteral(
    "Warning|This implication requires an Union and you have selected an Intersection");
const QString ImplicacionPideInterseccion = QStringLiteral(
    "Warning|This implication requires an Intersection and you have selected an Union");
const QString ConjuncionPideUnion = QStringLiteral(
    "Warning|The Implication requires an Union and you have selected an Intersection");
const QString ConjuncionPideInterseccion = QStringLiteral(
    "Warning|The Implication requires an Intersection and you have selected an Union");

// The default branch serves Conjuncion, so a number outside the enumeration would also give the
// union-intersection list.
QComboBox* lista(DialogOpcion& dialogo, int cual) {
    switch (cual) {
        case Implicaciones: return dialogo.listaImplicacion();
        case Composicion: return dialogo.listaComposicion();
        case And: return dialogo.listaAnd();
        default: return dialogo.listaConjuncion();
    }
}

// Opens the drop-down list and clicks an entry, as the user does.
void elegir(QComboBox* combo, int posicion) {
    combo->showPopup();
    QAbstractItemView* vista = combo->view();
    const QModelIndex indice = combo->model()->index(posicion, 0);
    // The union-intersection list has 21 entries and may not fit in the popup. Without scrolling,
    // the rectangle of a late entry could lie outside the viewport and the click would miss it.
    vista->scrollTo(indice);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(indice).center());
}

// Types a parameter and presses Ok; a refused value leaves the dialog to be
// closed by its close box. `propuesto` receives the text the box opened with.
ServicioGuion::Guion escribirParametro(const QString& texto, QString* propuesto = nullptr) {
    // The text is captured by value because the script runs later, from inside the dialog service.
    // The QString behind `propuesto` is only pointed at and must still exist when the script runs.
    return [texto, propuesto](QDialog& d) {
        auto& parametro = dynamic_cast<DialogParametro&>(d);
        if (propuesto) *propuesto = parametro.cajaParametro()->text();
        parametro.cajaParametro()->selectAll();
        // Emptying the box first matters for the empty-text row: typing nothing must leave an
        // empty box, not the proposed value.
        parametro.cajaParametro()->del();
        QTest::keyClicks(parametro.cajaParametro(), texto);
        parametro.botonOk()->click();
        // After a refused value the dialog is still open and its result is not Accepted, so the
        // script reports Rejected, which stands for the user closing the box.
        return parametro.result() == QDialog::Accepted ? int(QDialog::Accepted)
                                                       : int(QDialog::Rejected);
    };
}

QStringList entradas(const QComboBox* combo) {
    QStringList t;
    for (int i = 0; i < combo->count(); ++i) t.append(combo->itemText(i));
    return t;
}

}  // namespace

// Qt Test calls init and cleanup around each test function and, for a table, around each row. An
// operator installed by one row therefore cannot reach the next.
class OpcionesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }
    void init() {
        Documento = sistemaDeReglas({3}, {3, 3});
        Servicio = std::make_unique<ServicioGuion>();
        Dialogo = std::make_unique<DialogOpcion>(*Servicio, *Documento);
        Dialogo->show();
    }
    void cleanup() {
        // The dialog was built from references to the service and the document, so it has to go
        // before them.
        Dialogo.reset();
        Servicio.reset();
        Documento.reset();
    }

    void textsAndEntries();
    void everyEntryInstallsItsOperator_data();
    void everyEntryInstallsItsOperator();
    void parameterBounds_data();
    void parameterBounds();
    void parameterDialogTexts();
    void cancelledParameterKeepsTheOperator();
    void consistencyWarnings_data();
    void consistencyWarnings();
    void separatorKeepsTheUnion();
    void reopeningShowsTheCurrentOperators();
    void optionsCommandFlags();
    void floorBoxSetsBothUniverses();

private:
    // Members are destroyed in reverse order of declaration, which gives the same sequence as
    // cleanup: dialog, service, document. Keep the dialog last when adding fields.
    std::unique_ptr<DocumentoSistema> Documento;
    std::unique_ptr<ServicioGuion> Servicio;
    std::unique_ptr<DialogOpcion> Dialogo;
};

// Follows one check box in both directions. The click writes to the document at once, with no Ok
// pressed, and a second dialog built on the same document must read the setting back.
void OpcionesTest::floorBoxSetsBothUniverses() {
    QCOMPARE(Dialogo->casillaSinUmbral()->text(),
             QStringLiteral("Count membership degrees down to 0.000001, as other tools do"));
    QVERIFY(!Dialogo->casillaSinUmbral()->isChecked());
    Dialogo->casillaSinUmbral()->click();
    QVERIFY(Documento->entradas().sinUmbral());
    QVERIFY(Documento->salidas().sinUmbral());
    // A set of the system now keeps a degree below 0.0001.
    const ConjuntoDifuso& c = *Documento->entradas().variable(0).conjunto(0);
    // The same reference is read again at the end, after the second dialog clears the box. The
    // setting must therefore reach sets that already exist, not just ones created later.
    QVERIFY(c.sinUmbral());
    // Reopened, the dialog shows it; cleared, both universes floor again.
    DialogOpcion otro(*Servicio, *Documento);
    QVERIFY(otro.casillaSinUmbral()->isChecked());
    otro.casillaSinUmbral()->click();
    QVERIFY(!Documento->entradas().sinUmbral());
    QVERIFY(!Documento->salidas().sinUmbral());
    QVERIFY(!c.sinUmbral());
}

void OpcionesTest::textsAndEntries() {
    guardarCaptura(*Dialogo, QStringLiteral("DialogOpcion"));
    QCOMPARE(Dialogo->windowTitle(),
             QStringLiteral("Mathematical options of the Inference Engine"));
    auto* formulario = Dialogo->findChild<QFormLayout*>();
    QVERIFY(formulario);
    QStringList rotulos;
    // Reads the label column from top to bottom, so both the wording and the order of rows are
    // checked. A row without a label would give a null item here, so the form has to consist of
    // labelled rows.
    for (int fila = 0; fila < formulario->rowCount(); ++fila)
        rotulos.append(
            qobject_cast<QLabel*>(formulario->itemAt(fila, QFormLayout::LabelRole)->widget())
                ->text());
    QCOMPARE(rotulos,
             (QStringList{"Implication", "Composition Max-*", "AND", "Union-Intersection"}));
    QCOMPARE(Dialogo->botonOk()->text(), QStringLiteral("Ok"));
    QCOMPARE(Dialogo->botonAyuda()->text(), QStringLiteral("Help"));
    QCOMPARE(entradas(Dialogo->listaImplicacion()),
             (QStringList{"Minimum", "Product", "Kleen-Dienes", "Lukasiewicz", "Zadeh",
                          "Stochastic", "Goguen", QString::fromUtf8("G\u00F6del"), "Sharp"}));
    const QStringList normasT{"Minimum",         "Product",      "Bounded Product",
                              "Drastic Product", "Tp Family",    "Hamacher Family",
                              "Frank Family",    "Yager Family", "Dubois-Prade Family"};
    // The operators of other tools come after the lists' own entries.
    const QStringList otrasT{"Hamacher Product", "Nilpotent Minimum"};
    QCOMPARE(entradas(Dialogo->listaComposicion()), normasT + otrasT);
    QCOMPARE(entradas(Dialogo->listaAnd()), normasT + otrasT);
    // The order fixes the positions used by other tests: four unions at 0 to 3, a separator at 4,
    // nine t-norms at 5 to 13, a separator at 14 and six more operators at 15 to 20. Minimum is
    // thus entry 5 and Product entry 6.
    QCOMPARE(entradas(Dialogo->listaConjuncion()),
             QStringList({"Maximum", "Bounded Addition", "Drastic Addition", "Sugeno Family",
                          "--------------------"}) +
                 normasT +
                 QStringList({"--------------------", "Hamacher Addition", "Einstein Addition",
                              "Nilpotent Maximum", "Unbounded Addition"}) +
                 otrasT);
    // The default system's operators.
    QCOMPARE(Dialogo->listaImplicacion()->currentText(), QStringLiteral("Minimum"));
    QCOMPARE(Dialogo->listaComposicion()->currentText(), QStringLiteral("Minimum"));
    QCOMPARE(Dialogo->listaAnd()->currentText(), QStringLiteral("Minimum"));
    QCOMPARE(Dialogo->listaConjuncion()->currentText(), QStringLiteral("Maximum"));
    Dialogo->botonAyuda()->click();
    QCOMPARE(Servicio->ayudas.first().tema, 20);
}

// Each vector gives the identifier expected at each list position, with -1 for a separator.
// Position and identifier differ from the start: entry 0, Minimum, has identifier 1, and entry 1,
// Product, has 0.
void OpcionesTest::everyEntryInstallsItsOperator_data() {
    QTest::addColumn<int>("cual");
    QTest::addColumn<QVector<int>>("identificadores");
    QTest::newRow("implication") << int(Implicaciones) << QVector<int>{1, 0, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("composition") << int(Composicion)
                                 << QVector<int>{1, 0, 2, 3, 4, 5, 7, 8, 9, 13, 16};
    QTest::newRow("AND") << int(And) << QVector<int>{1, 0, 2, 3, 4, 5, 7, 8, 9, 13, 16};
    QTest::newRow("union-intersection")
        << int(Conjuncion)
        << QVector<int>{10, 11, 12, 6, -1, 1, 0, 2, 3, 4, 5, 7, 8, 9, -1, 14, 15, 17, 18, 13, 16};
}

// Walks one list from top to bottom with the same dialog, so each choice replaces the operator
// left by the previous one.
void OpcionesTest::everyEntryInstallsItsOperator() {
    QFETCH(int, cual);
    QFETCH(QVector<int>, identificadores);
    MaquinaInferencia& motor = Documento->motor();
    for (int posicion = 0; posicion < identificadores.size(); ++posicion) {
        const int id = identificadores.at(posicion);
        QString propuesto;
        // Above every family's bound, and below 1 where Dubois-Prade would cut it.
        const float valor = id == kFamiliaFp ? 1.75f : 0.75f;
        // The parameter dialog opens for norm families only, so a script is queued just for those.
        // Implications reuse the same small numbers, 4 and 5 among them, and without the first
        // test they would be taken for families and leave unused scripts in the queue.
        if (cual != Implicaciones && esFamiliaNorma(id))
            Servicio->guiones.enqueue(
                escribirParametro(QString::number(double(valor)), &propuesto));
        elegir(lista(*Dialogo, cual), posicion);
        // A separator has no operator to compare. Its effect on the installed union is checked in
        // separatorKeepsTheUnion.
        if (id < 0) continue;
        int instalado = -1;
        switch (cual) {
            case Implicaciones: instalado = motor.implicacion().identificador(); break;
            case Composicion: instalado = motor.composicion().identificador(); break;
            case And: instalado = motor.and ().identificador(); break;
            default:
                instalado = Documento->conj().identificador();
                // Addresses are compared here, not identifiers: the concresores must point at the
                // document's own norm object, and one still pointing at the replaced norm would
                // fail.
                for (int k = 0; k < Documento->concreto().numeroConcresores(); ++k)
                    QCOMPARE(Documento->concreto().concresor(k).conjuncion(), &Documento->conj());
                break;
        }
        QCOMPARE(instalado, id);
        QCOMPARE(lista(*Dialogo, cual)->currentIndex(), posicion);
        // The text is filled only when the script ran, so an empty one means the operator takes no
        // parameter. For a family, the dialog proposes 2.0 for Frank, whose bound is 1, and 1.0
        // for the others.
        if (!propuesto.isEmpty()) {
            QCOMPARE(propuesto, id == kFamiliaFp ? QStringLiteral("2.0") : QStringLiteral("1.0"));
            QCOMPARE(cual == Composicion ? motor.composicion().parametro()
                     : cual == And       ? motor.and ().parametro()
                                         : Documento->conj().parametro(),
                     valor);
        }
    }
}

// A row names a list, a family and the typed text, then says whether it is accepted, which
// parameter results and which messages appear. In refused rows the parameter is a filler 0 that
// the test does not read.
void OpcionesTest::parameterBounds_data() {
    QTest::addColumn<int>("cual");
    QTest::addColumn<int>("familia");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<bool>("aceptado");
    QTest::addColumn<float>("parametro");
    QTest::addColumn<QStringList>("mensajes");
    const QString cero = Espanol.arg(QStringLiteral("0.0"));
    const QString uno = Espanol.arg(QStringLiteral("1.0"));
    auto fila = [](const char* nombre, int cual, int familia, const char* escrito, bool aceptado,
                   float parametro, const QStringList& mensajes) {
        QTest::newRow(nombre) << cual << familia << QString::fromLatin1(escrito) << aceptado
                              << parametro << mensajes;
    };
    fila("Tp 0 refused", Composicion, kFamiliaTp, "0", false, 0, {cero});
    fila("Tp 0.5", And, kFamiliaTp, "0.5", true, 0.5f, {});
    fila("Hamacher -1 refused", Composicion, kFamiliaHp, "-1", false, 0, {cero});
    fila("Hamacher 0.001", And, kFamiliaHp, "0.001", true, 0.001f, {});
    fila("Frank 1 refused", Composicion, kFamiliaFp, "1", false, 0, {uno});
    fila("Frank 1.5", And, kFamiliaFp, "1.5", true, 1.5f, {});
    // The bound is checked on the stored single-precision value. Floats just above 1 are about
    // 0.00000012 apart, so 1.00000001 becomes exactly 1 and is refused, although the typed number
    // is larger.
    fila("Frank rounding onto 1 refused", Composicion, kFamiliaFp, "1.00000001", false, 0, {uno});
    // Text that is no number, and an empty box in the next row, get the same message as a value at
    // the bound.
    fila("Frank text refused", And, kFamiliaFp, "abc", false, 0, {uno});
    fila("Yager empty refused", Composicion, kFamiliaYp, "", false, 0, {cero});
    fila("Yager 3", And, kFamiliaYp, "3", true, 3.0f, {});
    // A Dubois-Prade value above 1 is not refused but cut: 3 is stored as 1.0 and a warning says
    // so. A typed 1 needs no cut and, in a later row, gives no warning.
    fila("Dubois-Prade 3 in composition", Composicion, kFamiliaAp, "3", true, 1.0f,
         {AvisoUnoPuntoCero});
    fila("Dubois-Prade 3 in AND", And, kFamiliaAp, "3", true, 1.0f, {AvisoUnoPuntoCero});
    // A t-norm as union-intersection also draws the consistency warning.
    fila("Dubois-Prade 3 in union-intersection", Conjuncion, kFamiliaAp, "3", true, 1.0f,
         {AvisoUnoPuntoCero, ConjuncionPideUnion});
    fila("Dubois-Prade 1 kept", Composicion, kFamiliaAp, "1", true, 1.0f, {});
    fila("Dubois-Prade 0.4", And, kFamiliaAp, "0.4", true, 0.4f, {});
    // Only the bound message is expected. The refused t-norm is not installed, so there is no
    // mismatch with the implication to warn about.
    fila("Dubois-Prade 0 refused", Conjuncion, kFamiliaAp, "0", false, 0, {cero});
    fila("Sugeno 0 refused", Conjuncion, kFamiliaSp, "0", false, 0, {cero});
    fila("Sugeno 2", Conjuncion, kFamiliaSp, "2", true, 2.0f, {});
    fila("Hamacher in union-intersection", Conjuncion, kFamiliaHp, "2", true, 2.0f,
         {ConjuncionPideUnion});
    // The largest float is about 3.4e38, so 1e39 would overflow to infinity. It has a message of
    // its own because it is not below the lower bound.
    fila("beyond single precision", Composicion, kFamiliaTp, "1e39", false, 0,
         {QStringLiteral("Error|The parameter is too large; enter a value below 3.4e+38.")});
    // Comparisons with nan are false, so a plain "less than or equal to the bound" test would let
    // it through. The row expects it to be refused like a value that is too small.
    fila("not a number", And, kFamiliaHp, "nan", false, 0, {cero});
}

void OpcionesTest::parameterBounds() {
    QFETCH(int, cual);
    QFETCH(int, familia);
    QFETCH(QString, escrito);
    QFETCH(bool, aceptado);
    QFETCH(float, parametro);
    QFETCH(QStringList, mensajes);
    // The position of an identifier in these vectors is also its position in the list. Tp Family,
    // for example, is entry 4 of the AND list and entry 9 of the union-intersection list.
    const QVector<int>& ids =
        cual == Conjuncion ? DialogOpcion::normasConjuncion() : DialogOpcion::normasT();
    // Looks the norm up afresh on each call, because an accepted choice replaces the object and a
    // stored reference would still name the old one.
    auto norma = [&]() -> const Norma& {
        return cual == Composicion ? Documento->motor().composicion()
               : cual == And       ? Documento->motor().and ()
                                   : Documento->conj();
    };
    // Kept only to compare addresses. After an accepted choice the old norm may no longer exist,
    // so this pointer must not be followed.
    const Norma* anterior = &norma();
    const QString textoAnterior = lista(*Dialogo, cual)->currentText();
    Servicio->guiones.enqueue(escribirParametro(escrito));
    elegir(lista(*Dialogo, cual), ids.indexOf(familia));
    // Compares the whole list in order: a warning about the parameter must come before the
    // consistency warning, and an extra message fails the row.
    QCOMPARE(Servicio->mensajes(), mensajes);
    if (aceptado) {
        QCOMPARE(norma().identificador(), familia);
        QCOMPARE(norma().parametro(), parametro);
        QCOMPARE(lista(*Dialogo, cual)->currentText(), QString::fromUtf8(tipoNorma(familia)));
    } else {
        // Refused and then closed: the operator in use stays, and the list shows it.
        QCOMPARE(&norma(), anterior);
        QCOMPARE(lista(*Dialogo, cual)->currentText(), textoAnterior);
    }
}

void OpcionesTest::parameterDialogTexts() {
    float parametro = 2.0f;
    ServicioGuion servicio;
    // The last argument acts as the bound: with 1.0 there, the 0.5 entered below is refused.
    DialogParametro dialogo(servicio, parametro, 1.0f);
    dialogo.show();
    guardarCaptura(dialogo, QStringLiteral("DialogParametro"));
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Parameter of the Norm"));
    QCOMPARE(dialogo.findChild<QLabel*>()->text(), QStringLiteral("Parameter"));
    QCOMPARE(dialogo.cajaParametro()->text(), QStringLiteral("2.0"));
    QCOMPARE(dialogo.botonOk()->text(), QStringLiteral("Ok"));
    QCOMPARE(dialogo.botonAyuda()->text(), QStringLiteral("Help"));
    dialogo.botonAyuda()->click();
    QCOMPARE(servicio.ayudas.first().tema, 21);
    dialogo.cajaParametro()->setText(QStringLiteral("0.5"));
    dialogo.botonOk()->click();
    // A refused value keeps the dialog open and leaves the caller's variable at 2.0. Escape then
    // closes it as rejected, again without writing to the variable.
    QVERIFY(dialogo.isVisible());
    QCOMPARE(servicio.preguntas.last().icono, ServicioDialogos::Icono::Exclamacion);
    QCOMPARE(parametro, 2.0f);
    QTest::keyClick(&dialogo, Qt::Key_Escape);
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    QCOMPARE(parametro, 2.0f);
}

void OpcionesTest::cancelledParameterKeepsTheOperator() {
    const Norma* anterior = &Documento->motor().and ();
    // The script rejects at once and types nothing. This differs from a refused value in that no
    // message may appear.
    Servicio->guiones.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    elegir(Dialogo->listaAnd(), DialogOpcion::normasT().indexOf(kFamiliaYp));
    QCOMPARE(&Documento->motor().and (), anterior);
    QCOMPARE(Dialogo->listaAnd()->currentText(), QStringLiteral("Minimum"));
    QVERIFY(Servicio->mensajes().isEmpty());
}

// Each row sets a starting pair and makes one choice. Minimum and Product implications call for a
// union, Kleen-Dienes and Goguen for an intersection. Positions refer to the lists: implication 2
// is Kleen-Dienes, while union-intersection 0 is Maximum, 1 is Bounded Addition and 5 is Minimum.
void OpcionesTest::consistencyWarnings_data() {
    QTest::addColumn<int>("implicacionInicial");
    QTest::addColumn<int>("conjuncionInicial");
    QTest::addColumn<int>("cual");
    QTest::addColumn<int>("posicion");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("Kleen-Dienes with Maximum")
        << int(kImplicacionMinimo) << int(kMaximo) << int(Implicaciones) << 2
        << QStringList{ImplicacionPideInterseccion};
    // The same t-norm that draws a warning in the next row is silent here, because the
    // Kleen-Dienes implication wants an intersection.
    QTest::newRow("Minimum after Kleen-Dienes")
        << int(kImplicacionKleenDienes) << int(kMaximo) << int(Conjuncion) << 5 << QStringList{};
    QTest::newRow("Minimum union with Minimum implication")
        << int(kImplicacionMinimo) << int(kMaximo) << int(Conjuncion) << 5
        << QStringList{ConjuncionPideUnion};
    QTest::newRow("Product implication with a t-norm union")
        << int(kImplicacionGoguen) << int(kMinimo) << int(Implicaciones) << 1
        << QStringList{ImplicacionPideUnion};
    QTest::newRow("Maximum with Goguen")
        << int(kImplicacionGoguen) << int(kMinimo) << int(Conjuncion) << 0
        << QStringList{ConjuncionPideInterseccion};
    // The pair starts mismatched, Minimum implication with a t-norm, and Bounded Addition puts it
    // right. Only the pair after the choice counts.
    QTest::newRow("matching pair")
        << int(kImplicacionMinimo) << int(kMinimo) << int(Conjuncion) << 1 << QStringList{};
}

void OpcionesTest::consistencyWarnings() {
    QFETCH(int, implicacionInicial);
    QFETCH(int, conjuncionInicial);
    QFETCH(int, cual);
    QFETCH(int, posicion);
    QFETCH(QStringList, mensajes);
    // The operators are installed directly, after init has built the dialog. The expected warnings
    // therefore depend on the dialog reading the document's current pair at the moment of the
    // choice, not the pair it opened with.
    Documento->motor().implicacion(crearImplicacion(implicacionInicial));
    Documento->instalarConjuncion(crearNorma(conjuncionInicial));
    elegir(lista(*Dialogo, cual), posicion);
    QCOMPARE(Servicio->mensajes(), mensajes);
    // Warnings never undo the choice.
    if (cual == Implicaciones)
        QCOMPARE(Documento->motor().implicacion().identificador(),
                 DialogOpcion::implicaciones().at(posicion));
    else
        QCOMPARE(Documento->conj().identificador(), DialogOpcion::normasConjuncion().at(posicion));
}

// Entry 3 is Sugeno Family and entry 4 the separator below it. Choosing the separator must keep
// the very same norm object, parameter included, and move the list back to entry 3.
void OpcionesTest::separatorKeepsTheUnion() {
    Servicio->guiones.enqueue(escribirParametro(QStringLiteral("0.5")));
    elegir(Dialogo->listaConjuncion(), 3);
    const Norma* sugeno = &Documento->conj();
    QCOMPARE(sugeno->identificador(), int(kFamiliaSp));
    elegir(Dialogo->listaConjuncion(), 4);
    QCOMPARE(&Documento->conj(), sugeno);
    QCOMPARE(Documento->concreto().conjuncion(), sugeno);
    QCOMPARE(Dialogo->listaConjuncion()->currentIndex(), 3);
    // Sugeno is a union and the default implication is Minimum, so neither click has anything to
    // warn about.
    QVERIFY(Servicio->mensajes().isEmpty());
}

void OpcionesTest::reopeningShowsTheCurrentOperators() {
    Documento->motor().implicacion(crearImplicacion(kImplicacionGodel));
    Documento->motor().composicion(crearNorma(kFamiliaFp, 1.5f));
    Documento->motor().and (crearNorma(kProductoAcotado));
    Documento->instalarConjuncion(crearNorma(kProducto));
    DialogOpcion otro(*Servicio, *Documento);
    QCOMPARE(otro.listaImplicacion()->currentText(), QString::fromUtf8("G\u00F6del"));
    QCOMPARE(otro.listaComposicion()->currentText(), QStringLiteral("Frank Family"));
    QCOMPARE(otro.listaAnd()->currentText(), QStringLiteral("Bounded Product"));
    // Index 6 is Product: four unions, a separator and Minimum come before it.
    QCOMPARE(otro.listaConjuncion()->currentIndex(), 6);
    QVERIFY(Servicio->mensajes().isEmpty());
}

// Runs the dialog as the application does, through a new document's window and its options
// command, and checks the flags left on that document.
void OpcionesTest::optionsCommandFlags() {
    ServicioGuion servicio;
    TMarcoFuzzy marco(servicio);
    marco.accion(comando::Nuevo)->trigger();
    TVentanaDeTrabajoChild* ventana = marco.cliente()->ventanaActiva();
    DocumentoSistema& documento = ventana->documento();
    // Remembered to show that the command edits the engine in place. Other holders of a reference
    // to it would be left behind if it were replaced.
    const MaquinaInferencia* motor = &documento.motor();
    // The script must be queued before the command runs, since the dialog is opened and finished
    // inside that call. Entry 1 of the AND list is Product.
    servicio.guiones.enqueue([](QDialog& d) {
        auto& opciones = dynamic_cast<DialogOpcion&>(d);
        opciones.show();
        elegir(opciones.listaAnd(), 1);
        opciones.botonOk()->click();
        return opciones.result();
    });
    ventana->ejecutarComando(comando::Opciones);
    QCOMPARE(&documento.motor(), motor);
    QCOMPARE(documento.motor().and ().identificador(), int(kProducto));
    // The value 1 marks the document as changed, despite the name. The command sets it even when
    // no operator was chosen, as the second run shows, while definicionReglas stays 0.
    QCOMPARE(documento.archivoSinCambios(), 1);
    QCOMPARE(documento.definicionReglas(), 0);
    // Closed without a choice, the document still counts as changed.
    documento.archivoSinCambios(0);
    ventana->ejecutarComando(comando::Opciones);
    QCOMPARE(documento.archivoSinCambios(), 1);
    // The document is marked as changed at this point, so an ordinary close could stop to ask
    // about saving.
    ventana->cerrarSinPreguntar();
}

QTEST_MAIN(OpcionesTest)
#include "opciones_test.moc"
