/*
 * Builds and runs the editor for a set shape described by up to four key points. The constructor
 * fills every row from the caller's values and hides the rows the shape does not use. The arrows
 * go through mover, which rewrites the text of one field, so until OK the texts are the only place
 * where edits live. OK goes to salir, which reads the texts, checks numbers, order, range and name
 * in that turn, and only then stores the results and closes. After a refusal or a cancel the
 * stored name and values are still those the caller passed in.
 */
#include "editors/sets/dialog_definir_conjuntos.h"

#include "canvas/dibujo_forma.h"
#include "canvas/menu_exportar.h"
#include "canvas/marco_escalado.h"
#include "canvas/flechas_verticales.h"
#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include "membership/descriptor_forma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kTemaAyuda = temas_ayuda::FormasConjunto;
constexpr int kLargoCampo = 39;
constexpr int kLargoNombre = 99;
// Letter i names field i, in the row labels, the maximum label and the error text alike.
const char kLetras[] = "abcd";

// Six decimals with a point whatever the locale, the form toFloat reads back: 2.5 shows as
// 2.500000.
QString numero(float valor) { return QString::asprintf("%f", static_cast<double>(valor)); }

// toFloat also takes texts such as "inf" and "nan", hence the finite test; without it a NaN would
// pass every comparison in salir. `valor` is overwritten even when the result is false.
bool leer(const QLineEdit* campo, float& valor) {
    bool ok = false;
    valor = campo->text().toFloat(&ok);
    return ok && std::isfinite(valor);
}
}  // namespace

// An unknown type, or one whose descriptor has an empty editor title, gives an empty string.
QString DialogDefinirConjuntos::titulo(int tipo) {
    const brumiax::DescriptorForma* forma = brumiax::descriptorForma(tipo);
    if (!forma || !*forma->dibujo.tituloEditor) return {};
    return QString::fromUtf8(forma->dibujo.tituloEditor);
}

// Falls back to 2 when the type is unknown or declares no key points, so the result is at least 1
// and `usados - 1` is a usable index into the letters.
int DialogDefinirConjuntos::camposUsados(int tipo) {
    const brumiax::DescriptorForma* forma = brumiax::descriptorForma(tipo);
    return forma && forma->numeroPuntosClaves > 0 ? forma->numeroPuntosClaves : 2;
}

DialogDefinirConjuntos::DialogDefinirConjuntos(ServicioDialogos& servicio, int tipo, float minimo,
                                               float maximo, const QString& nombre,
                                               const float (&valores)[kCampos], QWidget* padre)
    : QDialog(padre),
      Servicio(servicio),
      Tipo(tipo),
      minimo(minimo),
      maximo(maximo),
      Nombre(nombre) {
    setWindowTitle(titulo(tipo));
    const int usados = camposUsados(tipo);

    TStaticNombre = new QLabel(QStringLiteral("Name :"));
    // The field shows at most 99 characters, while Nombre keeps the caller's full name until the
    // user accepts.
    TEditNombre = new QLineEdit(nombre.left(kLargoNombre));
    TEditNombre->setMaxLength(kLargoNombre);

    auto* filas = new QGridLayout;
    for (int i = 0; i < kCampos; ++i) {
        // All four values are kept, the hidden ones too, so valor() gives back the caller's number
        // for a point the shape does not use.
        Valores[i] = valores[i];
        TStatic[i] = new QLabel(QStringLiteral("%1:").arg(QLatin1Char(kLetras[i])));
        TEdit[i] = new QLineEdit(numero(valores[i]));
        TEdit[i]->setMaxLength(kLargoCampo);
        TScrollBar[i] = new FlechasVerticales;
        filas->addWidget(TStatic[i], i, 0);
        filas->addWidget(TEdit[i], i, 1);
        filas->addWidget(TScrollBar[i], i, 2);
        // `i` is captured by value, so each pair of arrows stays tied to its own row after the
        // loop ends.
        connect(TScrollBar[i], &FlechasVerticales::subir, this, [this, i] { mover(i, 1.0f); });
        connect(TScrollBar[i], &FlechasVerticales::bajar, this, [this, i] { mover(i, -1.0f); });
        // Rows the shape does not use are not shown at all.
        const bool usado = i < usados;
        TStatic[i]->setVisible(usado);
        TEdit[i]->setVisible(usado);
        TScrollBar[i]->setVisible(usado);
    }
    // The empty row below the last field takes the spare height and keeps the fields together at
    // the top.
    filas->setRowStretch(kCampos, 1);

    Dibujo = new DibujoForma(tipo);
    new MenuExportar(
        Dibujo, Servicio, [dibujo = Dibujo](QPainter& p, const QSizeF& t) { dibujo->pintar(p, t); },
        {}, QStringLiteral("shape"));
    TStaticMinimo = new QLabel(QStringLiteral("%1 a: ").arg(QStringLiteral("Minimum value of ")) +
                               numero(minimo));
    // The upper bound is shown for the last point in use: with three fields the letter is
    // kLetras[2], "c". The lower bound always concerns "a".
    TStaticMaximo = new QLabel(QStringLiteral("%1 %2: ")
                                   .arg(QStringLiteral("Maximum value of "))
                                   .arg(QLatin1Char(kLetras[usados - 1])) +
                               numero(maximo));

    // This call supplies the three button pointers, so it has to come before the connection to
    // TButtonOk.
    QHBoxLayout* botones =
        botonesOkCancelarAyuda(*this, Servicio, kTemaAyuda, TButtonOk, TButtonCancel, TButtonHelp);

    auto* nombreFila = new QHBoxLayout;
    nombreFila->addWidget(TStaticNombre);
    nombreFila->addWidget(TEditNombre);
    auto* centro = new QHBoxLayout;
    centro->addLayout(filas);
    centro->addWidget(new MarcoEscalado(Dibujo, Dibujo->sizeHint(), Qt::AlignLeft | Qt::AlignTop));
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(nombreFila);
    disposicion->addLayout(centro);
    disposicion->addWidget(TStaticMinimo);
    disposicion->addWidget(TStaticMaximo);
    disposicion->addLayout(botones);

    connect(TButtonOk, &QPushButton::clicked, this, &DialogDefinirConjuntos::salir);
}

// One step is 5% of the variable's range: over 0 to 10 it is 0.5, so 2 becomes 2.5 or 1.5. The
// result is not clamped here; salir checks order and range on OK.
void DialogDefinirConjuntos::mover(int campo, float sentido) {
    float valor = 0.0f;
    // A field that holds no number is left for the user to correct; the arrows
    // never replace what was typed by a guess.
    if (!leer(TEdit[campo], valor)) return;
    const float paso = (maximo - minimo) * 0.05f;
    TEdit[campo]->setText(numero(valor + sentido * paso));
}

void DialogDefinirConjuntos::salir() {
    const int usados = camposUsados(Tipo);
    float v[kCampos];
    for (int i = 0; i < kCampos; ++i) {
        if (i >= usados) {
            // Unused points take the maximum so that the checks below can treat every shape as
            // having four. With two points over 0 to 10, a = 2 and b = 5 are tested as 2, 5, 10,
            // 10.
            v[i] = maximo;
            continue;
        }
        if (!leer(TEdit[i], v[i])) {
            rechazarCampo(
                Servicio, *this,
                QStringLiteral("The value of %1: is not a number").arg(QLatin1Char(kLetras[i])),
                TEdit[i]);
            return;
        }
    }
    // Equal neighbours are accepted, so 2, 2, 5, 10 passes and a side may be vertical.
    if (v[0] > v[1] || v[1] > v[2] || v[2] > v[3]) {
        Servicio.mensaje(this, QStringLiteral("Values are not coherent"), QStringLiteral("Error"),
                         ServicioDialogos::Ok, ServicioDialogos::Icono::Exclamacion);
        return;
    }
    // The order is already established, so the first and last values are enough to bound all four.
    if (v[3] > maximo || minimo > v[0]) {
        Servicio.mensaje(this, QStringLiteral("Values are not allowed"), QStringLiteral("Error"),
                         ServicioDialogos::Ok, ServicioDialogos::Icono::Exclamacion);
        return;
    }
    if (!nombreGuardable(Servicio, *this, TEditNombre->text().left(kLargoNombre), TEditNombre))
        return;
    Nombre = TEditNombre->text().left(kLargoNombre);
    // Only the points in use are replaced; the filler maximum put in `v` for the others must not
    // reach the result.
    for (int i = 0; i < kCampos; ++i) Valores[i] = i < usados ? v[i] : Valores[i];
    accept();
}
