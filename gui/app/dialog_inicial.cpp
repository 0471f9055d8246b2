/*
 * Shows a fixed picture and closes itself when a single-shot timer runs out. The constructor only
 * prepares the timer; showEvent() starts it, so the time counts from the showing and not from the
 * construction. Running out gives the same result as Escape, while Enter accepts.
 */
#include "app/dialog_inicial.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TDialogInicial::TDialogInicial(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint), Temporizador(new QTimer(this)) {
    setModal(true);
    setGeometry(170, 140, 300, 200);
    setFixedSize(300, 200);

    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("imagenInicial"));
    imagen->setPixmap(QIcon(QStringLiteral(":/pictures/inicio.svg")).pixmap(300, 200));
    imagen->setFixedSize(300, 200);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(imagen);

    Temporizador->setSingleShot(true);
    Temporizador->setInterval(Duracion);
    connect(Temporizador, &QTimer::timeout, this, [this] {
        Temporizador->stop();
        reject();
    });
}

void TDialogInicial::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    move(170, 140);
    // Starting a running timer begins its interval again, so a repeated showing gets the full
    // time.
    Temporizador->start();
}

void TDialogInicial::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Stopped before closing, so that no later timeout calls reject() on a dialog already
            // accepted.
            Temporizador->stop();
            accept();
            return;
        case Qt::Key_Escape:
            Temporizador->stop();
            reject();
            return;
        default: QDialog::keyPressEvent(evento);
    }
}
