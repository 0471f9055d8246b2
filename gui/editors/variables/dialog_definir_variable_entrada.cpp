/*
 * Edits a variable's name, range and interval count as text and hands back checked values. The
 * constructor fills four fields from its arguments, and Ok runs salir(), which tests the fields
 * one after another and stops at the first that fails, keeping the dialog open. The members behind
 * the getters are written together after the last test, so a rejected entry never leaves them half
 * updated.
 */
#include "editors/variables/dialog_definir_variable_entrada.h"

#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kLargoCampo = 39;
constexpr int kLargoNombre = 99;

QLineEdit* campo(const QString& texto, int largo) {
    auto* c = new QLineEdit(texto);
    c->setMaxLength(largo);
    return c;
}
}  // namespace

DialogDefinirVariableEntrada::DialogDefinirVariableEntrada(ServicioDialogos& servicio,
                                                           const QString& nombre, float minimo,
                                                           float maximo, int intervalos,
                                                           int maximoIntervalos, QWidget* padre)
    : QDialog(padre),
      Servicio(servicio),
      Nombre(nombre),
      Minimo(minimo),
      Maximo(maximo),
      Intervalos(intervalos),
      MaximoIntervalos(maximoIntervalos) {
    setWindowTitle(QStringLiteral("Variable Definition"));
    CampoNombre = campo(nombre.left(kLargoNombre), kLargoNombre);
    // Both asprintf and toFloat() use a decimal point whatever the user's locale, so salir() can
    // read this text back.
    CadenaMinimo = campo(QString::asprintf("%f", double(minimo)), kLargoCampo);
    CadenaMaximo = campo(QString::asprintf("%f", double(maximo)), kLargoCampo);
    CadenaIntervalos = campo(QString::asprintf("%d", intervalos), kLargoCampo);
    QHBoxLayout* botones = botonesOkCancelarAyuda(*this, Servicio, temas_ayuda::VariablesEntrada,
                                                  BotonOk, BotonCancelar, BotonAyuda);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Name: "), CampoNombre);
    campos->addRow(QStringLiteral("Minimum Value: "), CadenaMinimo);
    campos->addRow(QStringLiteral("Maximum Value: "), CadenaMaximo);
    campos->addRow(QStringLiteral("Intervals of Evaluation: "), CadenaIntervalos);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(campos);
    disposicion->addLayout(botones);

    connect(BotonOk, &QPushButton::clicked, this, &DialogDefinirVariableEntrada::salir);
}

// Returns void so that salir() can report a failure and leave in a single return statement.
void DialogDefinirVariableEntrada::error(const QString& texto, QLineEdit* campo) {
    rechazarCampo(Servicio, *this, texto, campo);
}

// The order of the tests matters: the range is compared only once both ends are known to be finite
// numbers.
void DialogDefinirVariableEntrada::salir() {
    bool minimoOk = false, maximoOk = false, intervalosOk = false;
    const float minimo = CadenaMinimo->text().toFloat(&minimoOk);
    const float maximo = CadenaMaximo->text().toFloat(&maximoOk);
    // toFloat() also accepts texts such as "inf" and "nan", hence the extra finiteness test.
    if (!minimoOk || !std::isfinite(minimo))
        return error(QStringLiteral("The minimum value is not a number"), CadenaMinimo);
    if (!maximoOk || !std::isfinite(maximo))
        return error(QStringLiteral("The maximum value is not a number"), CadenaMaximo);
    // Equal ends are refused too: 1 and 1 would give a range of zero width.
    if (!(maximo > minimo))
        return error(QStringLiteral("Minimum an d maxmimu values are not coherent"), CadenaMinimo);
    // Two finite ends can still be too far apart for a float: -3e38 and 3e38 differ by 6e38, which
    // overflows to infinity.
    if (!std::isfinite(maximo - minimo))
        return error(QStringLiteral("The range from the minimum to the maximum value is too wide"),
                     CadenaMaximo);
    // A fraction such as 2.5 fails the conversion, while 0 and negative numbers pass and are
    // raised to 1 further down.
    const int intervalos = CadenaIntervalos->text().trimmed().toInt(&intervalosOk);
    if (!intervalosOk)
        return error(QStringLiteral("The number of intervals of evaluation must be a whole number"),
                     CadenaIntervalos);
    // The last argument of textoMaximoSuperado is true when the limit given to this dialog is
    // tighter than the general kMaximoIntervalos.
    if (intervalos > MaximoIntervalos)
        return error(
            textoMaximoSuperado(QStringLiteral("The number of intervals of evaluation"),
                                MaximoIntervalos, MaximoIntervalos < brumiax::kMaximoIntervalos),
            CadenaIntervalos);
    if (!nombreGuardable(Servicio, *this, CampoNombre->text().left(kLargoNombre), CampoNombre))
        return;
    // Cut exactly as in the check above, so the name stored is the name that was checked.
    Nombre = CampoNombre->text().left(kLargoNombre);
    Minimo = minimo;
    Maximo = maximo;
    // No grid has fewer than one interval.
    Intervalos = intervalos > 0 ? intervalos : 1;
    accept();
}
