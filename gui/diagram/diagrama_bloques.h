#pragma once
// The block diagram canvas of a work window: paints it and reports double clicks.

#include "diagram/geometria_diagrama.h"

#include <QWidget>

// The canvas of a work window: paints the block diagram at fixed pixel
// positions from its own top-left corner and reports double clicks on icons.
class DiagramaBloques : public QWidget {
    Q_OBJECT
public:
    explicit DiagramaBloques(QWidget* padre = nullptr);

    void datos(const geometria_diagrama::DatosDiagrama& datos);
    const geometria_diagrama::DatosDiagrama& datos() const { return Datos; }

    QSize sizeHint() const override;

signals:
    void zonaActivada(geometria_diagrama::Zona zona);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    geometria_diagrama::DatosDiagrama Datos;
};
