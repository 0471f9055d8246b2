/*
 * Shows the wait cursor while the object lives and lets pending events run, at most once every 40
 * ms; a Pausa puts the arrow on top until it ends.
 */
#include "trabajo_largo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {
constexpr qint64 kIntervaloAtencionMs = 40;
}

TrabajoLargo::TrabajoLargo()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Reloj.start();
}

TrabajoLargo::~TrabajoLargo()
{
    QGuiApplication::restoreOverrideCursor();
}

void TrabajoLargo::atender()
{
    if (Reloj.elapsed() < kIntervaloAtencionMs)
        return;
    QCoreApplication::processEvents();
    // Restarted after the events, so the time they take does not count towards the next interval.
    Reloj.restart();
}

TrabajoLargo::Pausa::Pausa()
{
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

TrabajoLargo::Pausa::~Pausa()
{
    QGuiApplication::restoreOverrideCursor();
}
