/*
 * Turns typed text into a float and runs the small modal entry the analysis dialogs use for it.
 * pedirValorEntrada() hands the dialog a copy of the value, accept() parses the text into that
 * copy, and the result is clamped to the variable's range only after Ok. The parsing itself knows
 * nothing of ranges.
 */
#include "analysis/dialog_entrar_datos.h"

#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include "membership/universo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

// from_chars ignores the locale and skips neither spaces nor a plus sign, so both are stepped over
// first. " 12abc" gives 12, "3,5" gives 3, and "+-5" and "1e400" give 0.
float leerValorEntrada(const QString& texto) {
    const QByteArray bytes = texto.left(DialogEntrarDatos::LongitudLeida).toUtf8();
    const char* inicio = bytes.constData();
    const char* fin = inicio + bytes.size();
    while (inicio < fin && std::isspace(static_cast<unsigned char>(*inicio))) ++inicio;
    // The conversion takes a sign of its own only when it is a minus.
    if (inicio < fin && *inicio == '+' && inicio + 1 < fin && inicio[1] != '-') ++inicio;
    double valor = 0.0;
    const std::from_chars_result leido = std::from_chars(inicio, fin, valor);
    if (leido.ec != std::errc() || !std::isfinite(valor)) return 0.0f;
    const double limite = std::numeric_limits<float>::max();
    // Compared as double, since converting a double beyond float's range is undefined; 1e39
    // becomes the largest float.
    if (valor > limite) return std::numeric_limits<float>::max();
    if (valor < -limite) return -std::numeric_limits<float>::max();
    return float(valor);
}

QString nombreEnUniverso(const brumiax::Universo& universo, int i) {
    return QString::fromStdString(universo.nombreVariable(i));
}

// The maximum is tested last, so it wins if the limits are crossed. NaN passes unchanged because
// both comparisons are false.
float recortarAlRango(float valor, float minimo, float maximo) {
    if (valor < minimo) valor = minimo;
    if (valor > maximo) valor = maximo;
    return valor;
}

bool pedirValorEntrada(ServicioDialogos& servicio, QWidget* padre,
                       const brumiax::Variable& variable, float& valor) {
    // The dialog writes through a pointer to this copy, which must therefore outlive it. With a
    // range of 0 to 10, typing 12 stores 10.
    float copia = valor;
    DialogEntrarDatos dialogo(&copia, QString::fromStdString(variable.nombreVariable()), padre);
    if (servicio.ejecutar(dialogo) != QDialog::Accepted) return false;
    valor = recortarAlRango(copia, variable.rangoMinimo(), variable.rangoMaximo());
    return true;
}

// The box starts with six decimals, so Ok without editing turns 0.1234567 into 0.123457.
DialogEntrarDatos::DialogEntrarDatos(float* valor, const QString& nombre, QWidget* padre)
    : QDialog(padre),
      numVar(valor),
      cadenaNumVar(QString::asprintf("%f", double(*valor))),
      cadenaNomVar(nombre) {
    setWindowTitle(QStringLiteral("Input Values"));
    TButtonOk = new QPushButton(QStringLiteral("Ok"));
    TButtonCancel = new QPushButton(QStringLiteral("Cancel"));
    TStaticNumVar = new QLabel(QStringLiteral("Value:"));
    TStaticNomVar = new QLabel(QStringLiteral("Name of the Variable:"));
    TEditNumVar = new QLineEdit(cadenaNumVar);
    TEditNomVar = new QLineEdit(cadenaNomVar);
    TEditNomVar->setReadOnly(true);
    TButtonOk->setDefault(true);

    auto* campos = new QGridLayout;
    campos->addWidget(TStaticNomVar, 0, 0);
    campos->addWidget(TEditNomVar, 0, 1);
    campos->addWidget(TStaticNumVar, 1, 0);
    campos->addWidget(TEditNumVar, 1, 1);
    QHBoxLayout* botones = filaBotones({TButtonOk, TButtonCancel});
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(campos);
    disposicion->addLayout(botones);
    TEditNumVar->setMinimumWidth(160);
    TEditNumVar->selectAll();
    TEditNumVar->setFocus();

    connect(TButtonOk, &QPushButton::clicked, this, &DialogEntrarDatos::accept);
    connect(TButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogEntrarDatos::accept() {
    cadenaNumVar = TEditNumVar->text().left(LongitudLeida);
    *numVar = leerValorEntrada(cadenaNumVar);
    // The value is stored before this call, which ends the modal run and lets the caller read it.
    QDialog::accept();
}
