#pragma once
// The live plot of a learning: training and checking error per epoch.

#include "plots/grafico_xy.h"

#include <QWidget>

class LienzoErrores : public QWidget {
    Q_OBJECT
public:
    explicit LienzoErrores(QWidget* padre = nullptr);

    // Forgets every epoch: a new learning begins.
    void vaciar();
    // One epoch's errors; a NaN checking error (no checking data) is not drawn.
    void anadir(int epoca, double entrenamiento, double comprobacion);
    const GraficoXY& grafico() const { return Grafico; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    GraficoXY Grafico;
};
