#include "app/fuzzy_app.h"

#include "app/dialog_inicial.h"
#include "app/marco_fuzzy.h"
#include "platform/servicio_dialogos.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <exception>

void inicializarRecursosBrumiax() {
    // The resources live in a static library, so they must be registered by hand.
    Q_INIT_RESOURCE(brumiax);
}

AplicacionBrumiax::AplicacionBrumiax(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacionBrumiax::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& error) {
        avisarError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        avisarError(QStringLiteral("unknown error"));
    }
    return false;
}

void AplicacionBrumiax::avisarError(const QString& detalle) {
    // While one notice waits for the user, further errors are not stacked on
    // it: a handler that fails on every repaint would otherwise never let go.
    if (!Servicio || Avisando) return;
    Avisando = true;
    QWidget* padre = activeModalWidget() ? activeModalWidget() : activeWindow();
    try {
        Servicio->mensaje(
            padre,
            QStringLiteral("The last action stopped on an unexpected error:\n") + detalle +
                QStringLiteral("\n\nEvery window stays open; if in doubt, save "
                               "your work under a new name."),
            QStringLiteral("Error"), ServicioDialogos::Ok, ServicioDialogos::Icono::Error);
    } catch (...) {
        // Nothing more can be done for this error than to leave the windows be.
    }
    Avisando = false;
}

TFuzzyApp::TFuzzyApp(ServicioDialogos& servicio) : Servicio(servicio) {
    inicializarRecursosBrumiax();
}

TFuzzyApp::~TFuzzyApp() = default;

void TFuzzyApp::InitMainWindow() {
    Marco = std::make_unique<TMarcoFuzzy>(Servicio);
    Marco->setWindowState(Qt::WindowMaximized);

    // The picture comes first; the frame appears once it has closed.
    TDialogInicial inicial;
    Servicio.ejecutar(inicial);

    // Without a window manager a maximized state is not honoured, so the frame
    // also takes the whole available screen itself.
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        Marco->setGeometry(pantalla->availableGeometry());
    Marco->showMaximized();
}
