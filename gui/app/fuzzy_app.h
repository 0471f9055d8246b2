#pragma once
// The application object: builds the frame and starts the session.

#include <QApplication>
#include <QObject>
#include <memory>

class ServicioDialogos;
class TMarcoFuzzy;

// The application object: builds the frame, shows the start-up picture and
// then the frame maximized with an empty document area.
class TFuzzyApp : public QObject {
    Q_OBJECT
public:
    explicit TFuzzyApp(ServicioDialogos& servicio);
    ~TFuzzyApp() override;

    void InitMainWindow();
    TMarcoFuzzy* marco() const { return Marco.get(); }

private:
    ServicioDialogos& Servicio;
    std::unique_ptr<TMarcoFuzzy> Marco;
};

// The Qt application of the workbench. Every event passes through notify(),
// which is the last place an error that no handler caught can be stopped
// before it ends the program and takes every open window with it.
class AplicacionBrumiax : public QApplication {
    Q_OBJECT
public:
    AplicacionBrumiax(int& argc, char** argv);

    // Where stopped errors are shown; nullptr leaves them unshown.
    void servicio(ServicioDialogos* servicio) { Servicio = servicio; }

    // Delivers the event; an error that escapes its handler is shown and
    // the program carries on with every window as it was.
    bool notify(QObject* receptor, QEvent* evento) override;

private:
    void avisarError(const QString& detalle);

    ServicioDialogos* Servicio = nullptr;
    bool Avisando = false;
};

// Registers the pictures and help pages compiled into the program.
void inicializarRecursosBrumiax();
