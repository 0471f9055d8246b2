/*
 * Starts the application, opens the files given as arguments and runs the event loop. An exception
 * that escapes the session ends in a message and exit code 1, while errors in event handlers are
 * stopped earlier by notify().
 */
#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/ventana_de_trabajo_client.h"
#include "platform/servicio_dialogos_qt.h"

#include "io/guardado_atomico.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

int main(int argc, char* argv[]) {
    brumiax::sobrevivirLimiteTamano();
    AplicacionBrumiax aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BRUMIAX"));
    ServicioDialogosQt servicio;
    aplicacion.servicio(&servicio);
    int resultado = 1;
    try {
        TFuzzyApp programa(servicio);
        programa.InitMainWindow();
        // Files named on the command line (a file manager's "Open with").
        programa.marco()->cliente()->abrirArchivos(QApplication::arguments().mid(1));
        resultado = QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Abnormal Termination"),
                              QString::fromLocal8Bit(error.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QStringLiteral("Abnormal Termination"),
                              QStringLiteral("Unknown exception"));
    }
    // servicio is declared after aplicacion and so destroyed before it; clearing the pointer keeps
    // aplicacion from holding a dangling one.
    aplicacion.servicio(nullptr);
    return resultado;
}
