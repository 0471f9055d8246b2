#pragma once
// The rotatable 3-D surface (Qt Data Visualization). It exists only where the
// workbench was built with that module and OpenGL works; elsewhere the
// surface dialog shows its 2-D map alone.

#include "plots/datos_grafico.h"

#include <QImage>
#include <QWidget>

// Whether this build and this display can show the 3-D surface.
bool superficie3DDisponible();

// Only created when superficie3DDisponible() is true.
class VistaSuperficie3D : public QWidget {
    Q_OBJECT
public:
    explicit VistaSuperficie3D(QWidget* padre = nullptr);
    ~VistaSuperficie3D() override;

    void datos(const datos_grafico::Superficie& superficie);
    // The current view rendered off screen, for saving as a picture.
    QImage imagen(const QSize& tamano) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void aplicarTema();
    struct Privado;
    Privado* D;
};
