#include "generation/trabajo_largo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {
constexpr qint64 kIntervaloAtencionMs = 40;
}

TrabajoLargo::TrabajoLargo() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

TrabajoLargo::~TrabajoLargo() { QGuiApplication::restoreOverrideCursor(); }

void TrabajoLargo::atender() {
    // The first call always lets the window show that the work has started.
    if (Reloj.isValid() && Reloj.elapsed() < kIntervaloAtencionMs) return;
    QCoreApplication::processEvents();
    Reloj.start();
}

TrabajoLargo::Pausa::Pausa() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }

TrabajoLargo::Pausa::~Pausa() { QGuiApplication::restoreOverrideCursor(); }
