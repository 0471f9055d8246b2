/*
 * Asks for the parameter of a norm family and hands it back through a reference given by the
 * caller. The box starts with the proposed value, and Ok and accept() both lead to salir, which
 * either rejects the text and leaves the dialog open or stores the value and closes. The caller's
 * variable changes only on acceptance.
 */
#include "editors/operators/dialog_parametro.h"

#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cfloat>
#include <cmath>

namespace {

constexpr int kCaracteresParametro = 99;

}  // namespace

DialogParametro::DialogParametro(ServicioDialogos& servicio, float& parametro, float minimo,
                                 QWidget* padre)
    : QDialog(padre), Servicio(servicio), parametro(parametro), minimo(minimo) {
    setWindowTitle(QStringLiteral("Parameter of the Norm"));
    CajaParametro = new QLineEdit(QString::asprintf("%.1f", double(parametro)));
    CajaParametro->setMaxLength(kCaracteresParametro);
    CajaParametro->setMinimumWidth(160);
    BotonOk = new QPushButton(QStringLiteral("Ok"));
    BotonAyuda = new QPushButton(QStringLiteral("Help"));
    BotonOk->setDefault(true);
    BotonAyuda->setAutoDefault(false);

    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Parameter")));
    fila->addWidget(CajaParametro, 1);
    QHBoxLayout* botones = filaBotones({BotonOk, BotonAyuda});
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(fila);
    disposicion->addLayout(botones);

    connect(BotonOk, &QPushButton::clicked, this, &DialogParametro::salir);
    connect(BotonAyuda, &QPushButton::clicked, this, [this] {
        Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::Parametro);
    });
}

void DialogParametro::salir() {
    bool numero = false;
    double leido = CajaParametro->text().left(kCaracteresParametro).trimmed().toDouble(&numero);
    // Text that is not a number reads as 0, which no family accepts.
    if (!numero || std::isnan(leido)) leido = 0.0;
    // Tested while still a double: 1e39 fits a double but not a float, so it is stopped before the
    // conversion below.
    if (leido > double(minimo) && (std::isinf(leido) || leido > double(FLT_MAX))) {
        rechazarCampo(Servicio, *this,
                      QStringLiteral("The parameter is too large; enter a value below %1.")
                          .arg(double(FLT_MAX), 0, 'g', 3));
        return;
    }
    // Compared once rounded to float: a value that only rounds onto the bound
    // (1.00000001 for Frank's family) would still divide by zero.
    const float valor = float(leido);
    // Equality is refused too: with a minimum of 1.0, typing 1 leaves the dialog open.
    if (!(valor > minimo)) {
        rechazarCampo(Servicio, *this,
                      QString::asprintf("El par\xC3\xA1metro debe ser superior al m\xC3\xADnimo "
                                        "de la familia (%.1f)",
                                        double(minimo)));
        return;
    }
    parametro = valor;
    // The base version is called by name, since accept() is overridden to call salir and would
    // recurse.
    QDialog::accept();
}
