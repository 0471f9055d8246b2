#include "platform/servicio_dialogos_qt.h"

#include "help/visor_ayuda.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconoQt(ServicioDialogos::Icono icono) {
    switch (icono) {
        case ServicioDialogos::Icono::Informacion: return QMessageBox::Information;
        case ServicioDialogos::Icono::Exclamacion: return QMessageBox::Warning;
        case ServicioDialogos::Icono::Pregunta: return QMessageBox::Question;
        case ServicioDialogos::Icono::Error: return QMessageBox::Critical;
        case ServicioDialogos::Icono::Ninguno: break;
    }
    return QMessageBox::NoIcon;
}

// A dialog blocks the windows it was opened from, and no others: the help
// window belongs to none of them, so it still scrolls, follows links and
// shows its contents while the dialog waits for an answer.
int ejecutarModal(QDialog& dialogo) {
    if (dialogo.parentWidget()) dialogo.setWindowModality(Qt::WindowModal);
    return dialogo.exec();
}

}  // namespace

ServicioDialogosQt::~ServicioDialogosQt() { delete Visor.data(); }

ServicioDialogos::Boton ServicioDialogosQt::mensaje(QWidget* padre, const QString& texto,
                                                    const QString& titulo, int botones,
                                                    Icono icono) {
    QMessageBox caja(iconoQt(icono), titulo, texto, QMessageBox::NoButton, padre);
    QPushButton* ok = caja.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* cancelar = nullptr;
    if (botones & Cancelar)
        cancelar = caja.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    caja.setDefaultButton(ok);
    ejecutarModal(caja);
    return (cancelar && caja.clickedButton() != static_cast<QAbstractButton*>(ok)) ? Cancelar : Ok;
}

QString ServicioDialogosQt::abrirArchivo(QWidget* padre, const QString& titulo,
                                         const QString& directorio, const QString& filtro) {
    QFileDialog dialogo(padre, titulo, directorio, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    if (ejecutarModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

QString ServicioDialogosQt::guardarArchivo(QWidget* padre, const QString& titulo,
                                           const QString& archivoInicial, const QString& filtro) {
    QFileDialog dialogo(padre, titulo, archivoInicial, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // Only system files get an extension added; exports are saved under the name typed.
    if (filtro.contains(QStringLiteral("*.dif"))) dialogo.setDefaultSuffix(QStringLiteral("dif"));
    if (ejecutarModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

int ServicioDialogosQt::ejecutar(QDialog& dialogo) { return ejecutarModal(dialogo); }

void ServicioDialogosQt::ayuda(QWidget*, PaginaAyuda pagina, int tema) {
    if (!Visor) Visor = new VisorAyuda();
    switch (pagina) {
        case PaginaAyuda::Contenido: Visor->mostrarContenido(); break;
        case PaginaAyuda::Buscar: Visor->mostrarBusqueda(); break;
        case PaginaAyuda::Tema: Visor->mostrarTema(tema); break;
    }
    Visor->show();
    Visor->raise();
    Visor->activateWindow();
}
