#include "platform/dialogo_simple.h"

#include "platform/servicio_dialogos.h"

#include "inference/limites_sistema.h"
#include "io/texto_1252.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

QHBoxLayout* filaBotones(std::initializer_list<QPushButton*> botones) {
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (QPushButton* boton : botones) fila->addWidget(boton);
    return fila;
}

QHBoxLayout* botonesOkCancelarAyuda(QDialog& dialogo, ServicioDialogos& servicio, int temaAyuda,
                                    QPushButton*& ok, QPushButton*& cancelar, QPushButton*& ayuda) {
    ok = new QPushButton(QStringLiteral("Ok"));
    cancelar = new QPushButton(QStringLiteral("Cancel"));
    ayuda = new QPushButton(QStringLiteral("Help"));
    ok->setDefault(true);
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    QObject::connect(ayuda, &QPushButton::clicked, &dialogo, [&dialogo, &servicio, temaAyuda] {
        servicio.ayuda(&dialogo, ServicioDialogos::PaginaAyuda::Tema, temaAyuda);
    });
    return filaBotones({ok, cancelar, ayuda});
}

void rechazarCampo(ServicioDialogos& servicio, QDialog& dialogo, const QString& texto,
                   QLineEdit* campo) {
    servicio.mensaje(&dialogo, texto, QStringLiteral("Error"), ServicioDialogos::Ok,
                     ServicioDialogos::Icono::Exclamacion);
    if (campo) campo->setFocus();
}

bool nombreGuardable(ServicioDialogos& servicio, QDialog& dialogo, const QString& nombre,
                     QLineEdit* campo) {
    const std::vector<std::string> fuera = brumiax::caracteresFueraDeCp1252(nombre.toStdString());
    if (fuera.empty()) return true;
    QStringList citados;
    for (const std::string& c : fuera)
        citados.append(QLatin1Char('"') + QString::fromStdString(c) + QLatin1Char('"'));
    rechazarCampo(servicio, dialogo,
                  QStringLiteral("\"%1\" cannot be stored as typed: system files hold "
                                 "Windows-1252 text, where %2 would become \"?\". "
                                 "Please use other characters.")
                      .arg(nombre, citados.join(QStringLiteral(", "))),
                  campo);
    return false;
}

QString textoMaximoSuperado(const QString& que, long long maximo, bool porCalculo) {
    QString texto = QStringLiteral("%1 must not exceed %2").arg(que).arg(maximo);
    if (porCalculo)
        texto += QStringLiteral(
                     " in this system: with more, one calculation would take more "
                     "than %1 steps")
                     .arg(static_cast<qulonglong>(brumiax::kMaximoPasosCalculo));
    return texto;
}
