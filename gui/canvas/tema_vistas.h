#pragma once
// The background of the report plots, black as the workbench has always drawn
// them or light for printing, remembered between sessions.

#include "plots/paleta.h"

#include <QColor>
#include <QObject>

// The workbench panels' own colours (black, light red, white) in a theme.
struct ColoresPanel {
    QColor fondo, marco, lineas;
};
ColoresPanel coloresPanel(paleta::Tema tema);

class TemaVistas : public QObject {
    Q_OBJECT
public:
    static TemaVistas& instancia();
    paleta::Tema tema() const { return Tema; }
    // Stores the choice in the settings and tells every open plot.
    void tema(paleta::Tema nuevo);

signals:
    void cambiado();

private:
    TemaVistas();
    paleta::Tema Tema;
};
