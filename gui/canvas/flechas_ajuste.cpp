/*
 * Stacks two small buttons and relays their clicks as arriba and abajo; whoever listens does the
 * stepping.
 */
#include "canvas/flechas_ajuste.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* flecha(Qt::ArrowType tipo) {
    auto* boton = new QToolButton;
    boton->setArrowType(tipo);
    // Holding the button down repeats clicked, so one press can step many times.
    boton->setAutoRepeat(true);
    boton->setFixedSize(18, 12);
    // Clicking an arrow leaves the keyboard focus where it was.
    boton->setFocusPolicy(Qt::NoFocus);
    return boton;
}

}  // namespace

FlechasAjuste::FlechasAjuste(QWidget* padre)
    : QWidget(padre), FlechaArriba(flecha(Qt::UpArrow)), FlechaAbajo(flecha(Qt::DownArrow)) {
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    disposicion->addWidget(FlechaArriba);
    disposicion->addWidget(FlechaAbajo);
    connect(FlechaArriba, &QToolButton::clicked, this, &FlechasAjuste::arriba);
    connect(FlechaAbajo, &QToolButton::clicked, this, &FlechasAjuste::abajo);
}
