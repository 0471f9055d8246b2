#pragma once
// The context menu every plot offers: its picture saved as PNG or SVG through
// the very drawing that shows it, its numbers as CSV, and the choice of a
// light background.

#include "plots/exportar.h"

#include <QObject>
#include <functional>

class QAction;
class QWidget;
class ServicioDialogos;

class MenuExportar : public QObject {
    Q_OBJECT
public:
    // `pintura` draws the plot at any size; `csv` gives its numbers (an empty
    // function leaves the CSV entry out); `nombre` is the initial file name
    // without extension.
    MenuExportar(QWidget* lienzo, ServicioDialogos& servicio, exportar::Pintura pintura,
                 std::function<QString()> csv, QString nombre);

    QAction* accionPng() const { return AccionPng; }
    QAction* accionSvg() const { return AccionSvg; }
    QAction* accionCsv() const { return AccionCsv; }
    QAction* accionClaro() const { return AccionClaro; }

    // Asks for a file name and writes it; a failure is shown in a message.
    void guardar(exportar::Formato formato);

private:
    QWidget* Lienzo;
    ServicioDialogos& Servicio;
    exportar::Pintura Pintura;
    std::function<QString()> Csv;
    QString Nombre;
    QAction* AccionPng;
    QAction* AccionSvg;
    QAction* AccionCsv = nullptr;
    QAction* AccionClaro;
};
