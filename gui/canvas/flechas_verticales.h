#pragma once
// The up/down arrows beside a numeric field of the set editors.

#include <QWidget>

class QToolButton;

// The small up/down arrow pair beside a numeric field.
class FlechasVerticales : public QWidget {
    Q_OBJECT
public:
    explicit FlechasVerticales(QWidget* padre = nullptr);
    QToolButton* arriba() const { return Arriba; }
    QToolButton* abajo() const { return Abajo; }

signals:
    void subir();
    void bajar();

private:
    QToolButton* Arriba;
    QToolButton* Abajo;
};
