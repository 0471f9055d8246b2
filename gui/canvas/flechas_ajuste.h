#pragma once
// The up/down arrows that step a read-only box's value in the rule editors.

#include <QWidget>

class QToolButton;

// The small up/down arrow pair that sits beside a read-only box and steps
// its value: a rule hedge, a rule position or an output variable.
class FlechasAjuste : public QWidget {
    Q_OBJECT
public:
    explicit FlechasAjuste(QWidget* padre = nullptr);

    QToolButton* flechaArriba() const { return FlechaArriba; }
    QToolButton* flechaAbajo() const { return FlechaAbajo; }

signals:
    void arriba();
    void abajo();

private:
    QToolButton* FlechaArriba;
    QToolButton* FlechaAbajo;
};
