/*
 * Stacks two arrow buttons without a gap and turns their clicks into subir and bajar, keeping no
 * value itself.
 */
#include "canvas/flechas_verticales.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* flecha(Qt::ArrowType tipo) {
    auto* boton = new QToolButton;
    boton->setArrowType(tipo);
    boton->setFixedSize(16, 11);
    // While the button is held, each repeat emits another subir or bajar.
    boton->setAutoRepeat(true);
    return boton;
}

}  // namespace

FlechasVerticales::FlechasVerticales(QWidget* padre)
    : QWidget(padre), Arriba(flecha(Qt::UpArrow)), Abajo(flecha(Qt::DownArrow)) {
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    // The buttons are created without a parent; adding them here makes this widget their owner.
    disposicion->addWidget(Arriba);
    disposicion->addWidget(Abajo);
    connect(Arriba, &QToolButton::clicked, this, &FlechasVerticales::subir);
    connect(Abajo, &QToolButton::clicked, this, &FlechasVerticales::bajar);
}
