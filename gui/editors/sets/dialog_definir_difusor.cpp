/*
 * Asks for a whole number of sampling points and accepts it only from 1 up to the maximum given by
 * the caller. OK runs salir, which reads the text, picks at most one complaint and either shows it
 * or stores the number and closes; until then intervalos() returns the initial value.
 */
#include "editors/sets/dialog_definir_difusor.h"

#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kTemaAyuda = temas_ayuda::Difusor;
constexpr int kLargoCampo = 39;
}  // namespace

DialogDefinirDifusor::DialogDefinirDifusor(ServicioDialogos& servicio, int intervalos, int maximo,
                                           QWidget* padre)
    : QDialog(padre), Servicio(servicio), Intervalos(intervalos), Maximo(maximo) {
    setWindowTitle(QStringLiteral("Fuzzyfier Definition"));
    CadenaIntervalos = new QLineEdit(QString::number(intervalos));
    CadenaIntervalos->setMaxLength(kLargoCampo);
    QHBoxLayout* botones =
        botonesOkCancelarAyuda(*this, Servicio, kTemaAyuda, BotonOk, BotonCancelar, BotonAyuda);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Number of Evaluation intervals:"), CadenaIntervalos);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(campos);
    disposicion->addLayout(botones);

    connect(BotonOk, &QPushButton::clicked, this, &DialogDefinirDifusor::salir);
}

void DialogDefinirDifusor::salir() {
    bool ok = false;
    // toInt fails on empty text, on "12.5" and on numbers too large for an int, so all of these
    // join zero and negatives in the first complaint.
    const int n = CadenaIntervalos->text().trimmed().toInt(&ok);
    QString problema;
    if (!ok || n <= 0)
        problema = QString::fromUtf8("El N\u00famero de Intervalos debe ser mayor que cero");
    else if (n > Maximo)
        problema = textoMaximoSuperado(QStringLiteral("The number of evaluation intervals"), Maximo,
                                       Maximo < brumiax::kMaximoPuntosDifusor);
    // An empty text means that no check failed.
    if (!problema.isEmpty()) {
        rechazarCampo(Servicio, *this, problema, CadenaIntervalos);
        return;
    }
    Intervalos = n;
    accept();
}
