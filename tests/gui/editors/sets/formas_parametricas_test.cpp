// The shapes defined by parameters in the editors: inserted from the type
// list, defined through their parameters, drawn, and dragged by their key
// points in the variable view.

#include "editores_comun.h"
#include "sistema_primer_orden.h"

#include "canvas/dibujo_forma.h"
#include "editors/sets/dialog_definir_parametros.h"
#include "editors/sets/recibir_datos.h"

#include "document/edicion_variables.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/descriptor_forma.h"

#include <QTableWidget>

using namespace brumiax;
using namespace editores;

namespace {

bool amarillo(const QImage& imagen, QPoint p) {
    return imagen.pixelColor(p) == QColor(255, 255, 0);
}

// Types the parameters into the dialog's fields and presses Ok.
ServicioGuion::Guion parametros(const QStringList& valores) {
    return [=](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirParametros&>(d);
        dialogo.show();
        for (int i = 0; i < valores.size(); ++i)
            escribir(dialogo.campos()[std::size_t(i)], valores[i]);
        pulsar(dialogo.botonOk());
        return dialogo.isVisible() ? int(QDialog::Rejected) : dialogo.result();
    };
}

}  // namespace

class FormasParametricasTest : public QObject, private BancoEditores {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }
    void init() {
        preparar();
        rangoDeDiez(Documento->entradas());
    }
    void cleanup() { desmontar(); }

    void typeListEndsWithTheNewShapes();
    void insertingEachShape_data();
    void insertingEachShape();
    void definingAGaussianByItsParameters();
    void parametersThatMakeNoShapeAreRefusedAndKept();
    void aPointListIsDefinedAsATable();
    void draggingAGaussiansCentreAndWidth();
    void draggingAPointOfALongPointList();
    void aSigmoidIsDrawnOverTheRange();
    void shapePicturesAreDrawn_data();
    void shapePicturesAreDrawn();
    void linearConclusionsAreOfferedOnlyForOutputs();
    void aLinearConclusionNeedsAWeightedMethod();
    void aLinearConclusionIsDefinedByATableOfCoefficients();
    void coefficientsFollowTheInputsInsertedAndEliminated();
    void aLinearConclusionIsAStemDraggedByItsConstant();

private:
    Variable& x() { return Documento->entradas().variable(0); }
    // Replaces set 1 of input 0 by a shape defined by parameters.
    const ConjuntoParametrico& poner(int id, const std::vector<float>& p) {
        x().eliminarConjuntos(1);
        x().insertarConjuntos(crearConjuntoParametrico(id, "P", p), 1);
        return static_cast<const ConjuntoParametrico&>(*x().conjunto(1));
    }
    const ConjuntoParametrico& conjunto(int i) {
        return static_cast<const ConjuntoParametrico&>(*x().conjunto(i));
    }
};

void FormasParametricasTest::typeListEndsWithTheNewShapes() {
    const QStringList tipos = DialogInsertarConjunto::tiposConjunto();
    QCOMPARE(tipos.size(), kNumeroIdentificadoresConjunto);
    QCOMPARE(tipos[8], QStringLiteral("Singleton"));
    QCOMPARE(tipos[9], QStringLiteral("Gaussian"));
    QCOMPARE(tipos[19], QStringLiteral("Point List"));
    QCOMPARE(tipos[20], QStringLiteral("Linear"));
    // An input's list is the same without the linear conclusion, its last entry.
    const QStringList deEntrada = DialogInsertarConjunto::tiposConjunto(false);
    QCOMPARE(deEntrada, tipos.mid(0, kNumeroIdentificadoresConjunto - 1));
    auto editor = entrada();
    QCOMPARE(elementos(editor->TComboBoxTipoConjunto), deEntrada);
    auto deSalida = salida();
    QCOMPARE(elementos(deSalida->TComboBoxTipoConjunto), tipos);
}

void FormasParametricasTest::insertingEachShape_data() {
    QTest::addColumn<int>("id");
    // Every fuzzy set shape; the linear conclusion, which an input never
    // takes, has tests of its own below.
    for (int id = kConjuntoGaussiano; id < kNumeroIdentificadoresConjunto; ++id)
        if (id != kConjuntoLineal) QTest::newRow(tipoConjunto(id)) << id;
}

void FormasParametricasTest::insertingEachShape() {
    QFETCH(int, id);
    auto editor = entrada();
    elegir(editor->TComboBoxNombreConjunto, 1);
    Servicio->guiones.enqueue(
        insertarConjunto(QStringLiteral("NEW"), entradaTipoDeIdentificador(id)));
    pulsar(editor->TButtonInsCon);
    QCOMPARE(x().numeroConjuntos(), 4);
    const ConjuntoDifuso& nuevo = *x().conjunto(2);
    QCOMPARE(nuevo.identificador(), id);
    QCOMPARE(QString::fromStdString(nuevo.nombre()), QStringLiteral("NEW"));
    const auto& p = static_cast<const ConjuntoParametrico&>(nuevo);
    QVERIFY(problemaParametros(id, p.parametros()).empty());
    // Built over the triangle (2, 4, 6) it was inserted after: it holds some
    // of that support and is drawn in the view.
    float mayor = 0;
    for (float v = 2; v <= 6; v += 0.25f) mayor = std::max(mayor, nuevo.pertenencia(v));
    QVERIFY2(mayor >= 0.5f, qPrintable(QString::number(mayor)));
    QCOMPARE(editor->TComboBoxTipoConjunto->currentText(), QString::fromLatin1(tipoConjunto(id)));
    QVERIFY(editor->modificado());
}

void FormasParametricasTest::definingAGaussianByItsParameters() {
    poner(kConjuntoGaussiano, {1, 4});
    Servicio->guiones.enqueue([](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirParametros&>(d);
        [&] {
            QCOMPARE(dialogo.windowTitle(), QStringLiteral("Definition of Type Gaussian Sets"));
            QCOMPARE(dialogo.campos().size(), std::size_t(2));
            QCOMPARE(dialogo.campos()[0]->text(), QStringLiteral("1"));
            QCOMPARE(dialogo.campos()[1]->text(), QStringLiteral("4"));
            QCOMPARE(dialogo.dibujo()->tipo(), int(kConjuntoGaussiano));
        }();
        return parametros({QStringLiteral("0.5"), QStringLiteral("7.25")})(d);
    });
    QVERIFY(recibirDatos(*Servicio, nullptr, *x().conjunto(1), 0, 10));
    QCOMPARE(conjunto(1).parametros(), (std::vector<float>{0.5f, 7.25f}));
    QCOMPARE(conjunto(1).pertenencia(7.25f), 1.0f);
}

void FormasParametricasTest::parametersThatMakeNoShapeAreRefusedAndKept() {
    poner(kConjuntoCampanaGeneralizada, {2, 3, 5});
    QStringList textos;
    Servicio->guiones.enqueue([&](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirParametros&>(d);
        dialogo.show();
        escribir(dialogo.campos()[0], QStringLiteral("0"));
        escribir(dialogo.campos()[2], QStringLiteral("6"));
        pulsar(dialogo.botonOk());
        // Refused with the reason; what was typed stays for the user to correct.
        textos << (dialogo.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
               << dialogo.campos()[0]->text() << dialogo.campos()[2]->text();
        escribir(dialogo.campos()[1], QStringLiteral("abc"));
        pulsar(dialogo.botonOk());
        textos << (dialogo.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        dialogo.reject();
        return dialogo.result();
    });
    QVERIFY(!recibirDatos(*Servicio, nullptr, *x().conjunto(1), 0, 10));
    QCOMPARE(textos, (QStringList{"open", "0", "6", "open"}));
    QCOMPARE(Servicio->mensajes(),
             (QStringList{"Error|A Generalized Bell set needs a width a other than 0",
                          "Error|The value of Slope b: is not a number"}));
    QCOMPARE(conjunto(1).parametros(), (std::vector<float>{2, 3, 5}));
}

void FormasParametricasTest::aPointListIsDefinedAsATable() {
    poner(kConjuntoListaPuntos, {1, 0, 4, 1, 7, 0});
    QStringList mensajes;
    Servicio->guiones.enqueue([&](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirParametros&>(d);
        dialogo.show();
        QTableWidget* tabla = dialogo.tablaPuntos();
        [&] {
            QVERIFY(tabla);
            QCOMPARE(tabla->rowCount(), 3);
            QCOMPARE(tabla->item(1, 0)->text(), QStringLiteral("4"));
        }();
        // A point after the second, halfway to the third, with the second's degree.
        tabla->setCurrentCell(1, 0);
        pulsar(dialogo.botonAnadirPunto());
        tabla->item(2, 1)->setText(QStringLiteral("0.75"));
        // Out of order: refused, the table kept.
        tabla->item(3, 0)->setText(QStringLiteral("5"));
        pulsar(dialogo.botonOk());
        mensajes << QString::number(tabla->rowCount());
        tabla->item(3, 0)->setText(QStringLiteral("9"));
        tabla->setCurrentCell(0, 0);
        pulsar(dialogo.botonQuitarPunto());
        pulsar(dialogo.botonOk());
        return dialogo.result();
    });
    QVERIFY(recibirDatos(*Servicio, nullptr, *x().conjunto(1), 0, 10));
    QCOMPARE(mensajes, QStringList{"4"});
    QCOMPARE(Servicio->mensajes(),
             QStringList{"Error|The points of a point list must be in increasing order of x"});
    QCOMPARE(conjunto(1).parametros(), (std::vector<float>{4, 1, 5.5f, 0.75f, 9, 0}));
    QCOMPARE(conjunto(1).numeroPuntosClaves(), 3);
}

void FormasParametricasTest::draggingAGaussiansCentreAndWidth() {
    poner(kConjuntoGaussiano, {1, 4});
    auto editor = entrada();
    elegir(editor->TComboBoxNombreConjunto, 1);
    // Centre 4 at column 180, degree 1; its width's end 5 at column 215, degree 0.61.
    QCOMPARE(editor->asas().numero, 2);
    QCOMPARE(editor->asas().puntos[1], QPoint(180, 170));
    QCOMPARE(editor->asas().puntos[2], QPoint(215, 198));
    arrastrar(editor->lienzo(), QPoint(180, 170), QPoint(110, 170));
    QCOMPARE(conjunto(1).parametros(), (std::vector<float>{3, 2}));
    arrastrar(editor->lienzo(), QPoint(215, 198), QPoint(285, 198));
    QCOMPARE(conjunto(1).parametros(), (std::vector<float>{5, 2}));
    // The centre may pass its width's end: the key points of a Gaussian keep no order.
    arrastrar(editor->lienzo(), QPoint(110, 170), QPoint(320, 170));
    QCOMPARE(conjunto(1).parametros(), (std::vector<float>{-1, 8}));
    // Onto the width's end it would have no width: the set stays as it was.
    arrastrar(editor->lienzo(), QPoint(320, 170), QPoint(285, 170));
    QCOMPARE(conjunto(1).parametros(), (std::vector<float>{-1, 8}));
    QVERIFY(editor->modificado());
}

void FormasParametricasTest::draggingAPointOfALongPointList() {
    // Twelve points 0.8 apart, more than the handles of any classic shape.
    std::vector<float> p;
    for (int k = 0; k < 12; ++k) {
        p.push_back(k * 0.8f);
        p.push_back(k % 2 ? 1.0f : 0.5f);
    }
    poner(kConjuntoListaPuntos, p);
    auto editor = entrada();
    elegir(editor->TComboBoxNombreConjunto, 1);
    QCOMPARE(editor->asas().numero, 12);
    // Point 10 (x 7.2, degree 1) at column 292, row 170.
    QCOMPARE(editor->asas().puntos[10], QPoint(292, 170));
    arrastrar(editor->lienzo(), QPoint(292, 170), QPoint(299, 170));
    std::vector<float> esperado = p;
    esperado[18] = 7.4f;
    QCOMPARE(conjunto(1).parametros(), esperado);
    // Held by its right neighbour, x 8.
    arrastrar(editor->lienzo(), QPoint(299, 170), QPoint(380, 170));
    esperado[18] = 8.0f;
    QCOMPARE(conjunto(1).parametros(), esperado);
}

void FormasParametricasTest::aSigmoidIsDrawnOverTheRange() {
    // Falling through 0.5 at 5, with no lower end to its support: the curve
    // starts at the plot's left edge.
    poner(kConjuntoSigmoide, {-4, 5});
    auto editor = entrada();
    elegir(editor->TComboBoxNombreConjunto, 1);
    const QImage imagen = editor->lienzo()->grab().toImage();
    const QColor verde(0, 255, 0);
    const QPoint origen = LienzoVariable::origen();
    QCOMPARE(imagen.pixelColor(QPoint(42, 170) - origen), verde);
    QCOMPARE(imagen.pixelColor(QPoint(215, 205) - origen), verde);

    // A Gaussian whose tail reaches beyond the range is cut at the plot's edge.
    poner(kConjuntoGaussiano, {2, 1});
    editor->pintarVariable();
    const QImage cortada = editor->lienzo()->grab().toImage();
    QCOMPARE(cortada.pixelColor(QPoint(40, 179) - origen), verde);
    for (int fila = 170; fila <= 240; ++fila)
        QVERIFY2(cortada.pixelColor(QPoint(37, fila) - origen) != verde,
                 qPrintable(QString::number(fila)));
}

void FormasParametricasTest::shapePicturesAreDrawn_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("grado");
    // A point of each example curve on the picture's axis [0, 10], where the
    // curve is flat and no key point's dotted mark stands.
    QTest::newRow("Gaussian") << 9 << 0.0 << 0.0;
    QTest::newRow("Generalized Bell") << 10 << 0.0 << 0.0;
    QTest::newRow("Sigmoid") << 11 << 10.0 << 1.0;
    QTest::newRow("Sigmoid Difference") << 12 << 5.0 << 1.0;
    QTest::newRow("Sigmoid Product") << 13 << 0.0 << 0.0;
    QTest::newRow("Two-sided Gaussian") << 14 << 5.0 << 1.0;
    QTest::newRow("Cosine") << 15 << 5.0 << 1.0;
    QTest::newRow("Concave") << 16 << 8.0 << 1.0;
    QTest::newRow("Spike") << 17 << 5.0 << 1.0;
    QTest::newRow("Rectangle") << 18 << 1.0 << 0.0;
    QTest::newRow("Point List") << 19 << 10.0 << 0.0;
    QTest::newRow("Linear") << 20 << 0.0 << 1.0;
}

void FormasParametricasTest::shapePicturesAreDrawn() {
    QFETCH(int, id);
    QFETCH(double, x);
    QFETCH(double, grado);
    DibujoForma dibujo(id);
    const QImage imagen = dibujo.grab().toImage();
    // The picture's drawing coordinates start at (173, 71); its axis runs from
    // column 185 to 325, degree 1 on row 83 and 0 on row 153.
    const QPoint punto(185 + int(std::lround(x * 14)) - 173,
                       int(std::lround(153 - grado * 70)) - 71);
    QVERIFY(amarillo(imagen, punto));
    int pintados = 0;
    for (int c = 185; c <= 325; ++c)
        for (int f = 83; f <= 153; ++f) pintados += amarillo(imagen, QPoint(c - 173, f - 71));
    QVERIFY2(pintados > 100, qPrintable(QString::number(pintados)));
    // Each shape its own picture.
    if (id > kConjuntoGaussiano) QVERIFY(DibujoForma(id - 1).grab().toImage() != imagen);
}

namespace {

// Presses Ok in the insertion dialog with the type `tipo`, recording its list.
ServicioGuion::Guion insertarAnotando(const QString& nombre, int tipo, QStringList& lista) {
    return [=, &lista](QDialog& d) {
        lista = elementos(static_cast<DialogInsertarConjunto&>(d).listaTipos());
        return insertarConjunto(nombre, tipo)(d);
    };
}

QStringList celdas(const QTableWidget* tabla, int columna) {
    QStringList r;
    for (int fila = 0; fila < tabla->rowCount(); ++fila)
        r << (tabla->item(fila, columna) ? tabla->item(fila, columna)->text() : QString());
    return r;
}

}  // namespace

void FormasParametricasTest::linearConclusionsAreOfferedOnlyForOutputs() {
    const int lineal = entradaTipoDeIdentificador(kConjuntoLineal);
    QStringList lista;
    {
        auto editor = entrada();
        Servicio->guiones.enqueue(insertarAnotando(QStringLiteral("NEW"), 0, lista));
        pulsar(editor->TButtonInsCon);
        QVERIFY(!lista.isEmpty());
        QVERIFY(!lista.contains(QStringLiteral("Linear")));
    }

    // An output of a first-order system (weighted average): the new linear
    // conclusion has a coefficient 0 per input and the middle of [-10, 30].
    Documento = primer_orden::documento();
    QVERIFY(Documento);
    auto deSalida = salida();
    Servicio->guiones.enqueue(insertarAnotando(QStringLiteral("NEW"), lineal, lista));
    pulsar(deSalida->TButtonInsCon);
    QCOMPARE(lista.value(lineal), QStringLiteral("Linear"));
    const Variable& z = Documento->salidas().variable(0);
    QCOMPARE(z.numeroConjuntos(), 3);
    QCOMPARE(z.conjunto(1)->identificador(), int(kConjuntoLineal));
    QCOMPARE(z.conjunto(1)->parametros(), (std::vector<float>{0, 0, 10}));
    QCOMPARE(deSalida->TComboBoxTipoConjunto->currentText(), QStringLiteral("Linear"));
    // A Gaussian set turned into a linear conclusion by the type list.
    Documento->salidas().variable(0).insertarConjuntos(
        crearConjuntoParametrico(kConjuntoGaussiano, "G", {1, 4}), 3);
    deSalida->nuevaVariable();
    elegir(deSalida->TComboBoxNombreConjunto, 3);
    elegir(deSalida->TComboBoxTipoConjunto, lineal);
    QCOMPARE(z.conjunto(3)->identificador(), int(kConjuntoLineal));
    QCOMPARE(z.conjunto(3)->parametros(), (std::vector<float>{0, 0, 10}));
    QCOMPARE(QString::fromStdString(z.conjunto(3)->nombre()), QStringLiteral("G"));
    QVERIFY(Servicio->mensajes().isEmpty());
}

void FormasParametricasTest::aLinearConclusionNeedsAWeightedMethod() {
    // The default system's output uses the centre of gravity.
    const int lineal = entradaTipoDeIdentificador(kConjuntoLineal);
    const QString pedido =
        QStringLiteral(
            "Error|A linear conclusion is combined only by the Height or Weighted Sum defuzzifier: "
            "choose one of them for %1 first.")
            .arg(QString::fromStdString(Documento->salidas().nombreVariable(0)));
    auto editor = salida();
    const Variable& v = Documento->salidas().variable(0);
    const int antes = v.numeroConjuntos();
    QStringList lista;
    Servicio->guiones.enqueue(insertarAnotando(QStringLiteral("NEW"), lineal, lista));
    pulsar(editor->TButtonInsCon);
    QCOMPARE(v.numeroConjuntos(), antes);
    QCOMPARE(Servicio->mensajes(), QStringList{pedido});
    // The type list refuses it too and shows the set's own type again.
    const int tipo = v.conjunto(0)->identificador();
    elegir(editor->TComboBoxTipoConjunto, lineal);
    QCOMPARE(v.conjunto(0)->identificador(), tipo);
    QCOMPARE(editor->TComboBoxTipoConjunto->currentText(), QString::fromLatin1(tipoConjunto(tipo)));
    QCOMPARE(Servicio->mensajes(), (QStringList{pedido, pedido}));
    QVERIFY(!editor->modificado());
    // Under the weighted sum it is accepted.
    elegir(editor->TComboBoxConcresor, kSumaPonderada);
    elegir(editor->TComboBoxTipoConjunto, lineal);
    QCOMPARE(v.conjunto(0)->identificador(), int(kConjuntoLineal));
    QCOMPARE(Servicio->mensajes().size(), 2);
}

void FormasParametricasTest::aLinearConclusionIsDefinedByATableOfCoefficients() {
    Documento = primer_orden::documento();
    QVERIFY(Documento);
    Variable& z = Documento->salidas().variable(0);
    QStringList vistos;
    Servicio->guiones.enqueue([&](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirParametros&>(d);
        dialogo.show();
        QTableWidget* tabla = dialogo.tablaCoeficientes();
        if (!tabla) return int(QDialog::Rejected);
        vistos << dialogo.windowTitle() << celdas(tabla, 0) << celdas(tabla, 1);
        // A text that is no number, then an empty cell: each refused by
        // name, the dialog open and the table as typed.
        tabla->item(1, 1)->setText(QStringLiteral("abc"));
        pulsar(dialogo.botonOk());
        vistos << (dialogo.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
               << tabla->item(1, 1)->text() << QString::number(tabla->currentRow());
        tabla->item(1, 1)->setText(QStringLiteral("-0.25"));
        tabla->item(2, 1)->setText(QString());
        pulsar(dialogo.botonOk());
        vistos << (dialogo.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        tabla->item(2, 1)->setText(QStringLiteral("inf"));
        pulsar(dialogo.botonOk());
        tabla->item(2, 1)->setText(QStringLiteral("7.5"));
        tabla->item(0, 1)->setText(QStringLiteral("3"));
        pulsar(dialogo.botonOk());
        return dialogo.result();
    });
    auto editor = salida();
    pulsar(editor->TButtonDefCon);
    QCOMPARE(vistos,
             (QStringList{"Definition of Type Linear Sets", "Coefficient of x", "Coefficient of y",
                          "Constant", "2", "-1", "1", "open", "abc", "1", "open"}));
    QCOMPARE(Servicio->mensajes(),
             (QStringList{"Error|The value of Coefficient of y: is not a number",
                          "Error|The value of Constant: is not a number",
                          "Error|The value of Constant: is not a number"}));
    QCOMPARE(z.conjunto(0)->parametros(), (std::vector<float>{3, -0.25f, 7.5f}));
    QVERIFY(editor->modificado());

    // A conclusion short of coefficients shows one row per input all the
    // same, the missing one 0, and is saved with the full count.
    nuevosParametros(*z.conjunto(1), "b", {0.5f, 3});
    Servicio->olvidar();
    vistos.clear();
    Servicio->guiones.enqueue([&](QDialog& d) {
        auto& dialogo = static_cast<DialogDefinirParametros&>(d);
        dialogo.show();
        if (!dialogo.tablaCoeficientes()) return int(QDialog::Rejected);
        vistos << celdas(dialogo.tablaCoeficientes(), 1);
        pulsar(dialogo.botonOk());
        return dialogo.result();
    });
    elegir(editor->TComboBoxNombreConjunto, 1);
    pulsar(editor->TButtonDefCon);
    QCOMPARE(vistos, (QStringList{"0.5", "0", "3"}));
    QCOMPARE(z.conjunto(1)->parametros(), (std::vector<float>{0.5f, 0, 3}));
}

void FormasParametricasTest::coefficientsFollowTheInputsInsertedAndEliminated() {
    Documento = primer_orden::documento();
    QVERIFY(Documento);
    const Variable& z = Documento->salidas().variable(0);
    auto editor = entrada();
    // A new input after x: a coefficient 0 between those of x and y.
    Servicio->guiones.enqueue(aceptarVariable(QStringLiteral("w"), "0", "1"));
    pulsar(editor->TButtonInsVar);
    QCOMPARE(Documento->entradas().numeroVariables(), 3);
    QCOMPARE(z.conjunto(0)->parametros(), (std::vector<float>{2, 0, -1, 1}));
    QCOMPARE(z.conjunto(1)->parametros(), (std::vector<float>{0, 0, 0.5f, 3}));
    // Eliminating x takes its coefficient with it.
    elegir(editor->TComboBoxNombreVariable, 0);
    pulsar(editor->TButtonEliVar);
    QCOMPARE(QString::fromStdString(Documento->entradas().nombreVariable(0)), QStringLiteral("w"));
    QCOMPARE(z.conjunto(0)->parametros(), (std::vector<float>{0, -1, 1}));
    QCOMPARE(z.conjunto(1)->parametros(), (std::vector<float>{0, 0.5f, 3}));
    // A refused elimination keeps them.
    Servicio->respuestasMensaje.enqueue(ServicioDialogos::Cancelar);
    pulsar(editor->TButtonEliVar);
    QCOMPARE(z.conjunto(0)->parametros(), (std::vector<float>{0, -1, 1}));
}

void FormasParametricasTest::aLinearConclusionIsAStemDraggedByItsConstant() {
    Documento = primer_orden::documento();
    QVERIFY(Documento);
    Variable& z = Documento->salidas().variable(0);
    nuevosParametros(*z.conjunto(0), "a", {2, -1, 10});
    auto editor = salida();
    // The constant 10 of [-10, 30] at column 215: one handle, on the stem's top.
    QCOMPARE(editor->asas().numero, 1);
    QCOMPARE(editor->asas().puntos[1], QPoint(215, 170));
    const QColor verde(0, 255, 0);
    const QPoint origen = LienzoVariable::origen();
    QImage imagen = editor->lienzo()->grab().toImage();
    for (int fila = 175; fila <= 235; fila += 10)
        QVERIFY2(imagen.pixelColor(QPoint(215, fila) - origen) == verde,
                 qPrintable(QString::number(fila)));
    // No line across the top, as a degree of 1 everywhere would draw.
    QVERIFY(imagen.pixelColor(QPoint(100, 170) - origen) != verde);
    // The read-out gives its constant, not a degree.
    QCOMPARE(editor->lienzo()->lecturaEn(QPointF(250, 200)).split('\n'),
             (QStringList{"z = 14", "a: linear, constant 10", "b: linear, constant 3"}));
    // Dragged to column 250, the constant becomes 14; the coefficients stay.
    arrastrar(editor->lienzo(), QPoint(215, 170), QPoint(250, 170));
    QCOMPARE(z.conjunto(0)->parametros(), (std::vector<float>{2, -1, 14}));
    imagen = editor->lienzo()->grab().toImage();
    QCOMPARE(imagen.pixelColor(QPoint(250, 200) - origen), verde);
    QVERIFY(editor->modificado());
}

QTEST_MAIN(FormasParametricasTest)
#include "formas_parametricas_test.moc"
