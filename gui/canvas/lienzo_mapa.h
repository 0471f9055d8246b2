#pragma once
// The 2-D colour map of a surface on screen: it takes whatever room its
// dialog gives it and reports the inputs under the mouse.

#include "plots/datos_grafico.h"

#include <QWidget>

class LienzoMapa : public QWidget {
    Q_OBJECT
public:
    explicit LienzoMapa(QWidget* padre = nullptr);

    void datos(datos_grafico::Superficie superficie);
    const datos_grafico::Superficie& datos() const { return Datos; }
    // A line shown instead of the map when there is none.
    void aviso(const QString& texto);
    const QString& aviso() const { return Aviso; }

    // Draws the map at any size, for the screen and for exported pictures.
    void pintar(QPainter& pintor, const QSizeF& tamano) const;

    QSize sizeHint() const override { return {480, 380}; }

signals:
    // The inputs under the mouse, inside the plot area only.
    void puntoSenalado(double x, double y);
    void fueraDelArea();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    datos_grafico::Superficie Datos;
    QString Aviso;
};
