/*
 * Adds export and theme actions to a plot widget, whose context menu then lists them. The three
 * save actions meet in guardar(), which asks for a path, writes through the matching exportar
 * function and reports the error text if there is one. The background action works on the theme
 * shared by the plots, and the cambiado signal brings a change made elsewhere back to this menu's
 * check mark.
 */
#include "canvas/menu_exportar.h"

#include "canvas/tema_vistas.h"
#include "platform/servicio_dialogos.h"

#include <QAction>
#include <QDir>
#include <QWidget>

// The plot is the parent of this object and of its actions, so they are deleted with it. The
// dialog service is held by reference and must outlive them.
MenuExportar::MenuExportar(QWidget* lienzo, ServicioDialogos& servicio, exportar::Pintura pintura,
                           std::function<QString()> csv, QString nombre)
    : QObject(lienzo),
      Lienzo(lienzo),
      Servicio(servicio),
      Pintura(std::move(pintura)),
      Csv(std::move(csv)),
      Nombre(std::move(nombre)) {
    lienzo->setContextMenuPolicy(Qt::ActionsContextMenu);
    AccionPng = new QAction(QStringLiteral("Save picture as PNG..."), lienzo);
    AccionSvg = new QAction(QStringLiteral("Save picture as SVG..."), lienzo);
    lienzo->addAction(AccionPng);
    lienzo->addAction(AccionSvg);
    connect(AccionPng, &QAction::triggered, this, [this] { guardar(exportar::Formato::Png); });
    connect(AccionSvg, &QAction::triggered, this, [this] { guardar(exportar::Formato::Svg); });
    // Without a csv function the action is not created and accionCsv() returns nullptr.
    if (Csv) {
        AccionCsv = new QAction(QStringLiteral("Save data as CSV..."), lienzo);
        lienzo->addAction(AccionCsv);
        connect(AccionCsv, &QAction::triggered, this, [this] { guardar(exportar::Formato::Csv); });
    }
    auto* separador = new QAction(lienzo);
    separador->setSeparator(true);
    lienzo->addAction(separador);
    AccionClaro = new QAction(QStringLiteral("Light background"), lienzo);
    AccionClaro->setCheckable(true);
    // The check mark is set before toggled is connected, so building the menu does not set the
    // theme.
    AccionClaro->setChecked(TemaVistas::instancia().tema() == paleta::Tema::Claro);
    lienzo->addAction(AccionClaro);
    connect(AccionClaro, &QAction::toggled, this, [](bool claro) {
        TemaVistas::instancia().tema(claro ? paleta::Tema::Claro : paleta::Tema::Oscuro);
    });
    connect(&TemaVistas::instancia(), &TemaVistas::cambiado, this, [this] {
        // setChecked emits toggled only when the state changes, and TemaVistas::tema() returns
        // early for the theme already in use. Together these end the circle between this slot and
        // the one above.
        AccionClaro->setChecked(TemaVistas::instancia().tema() == paleta::Tema::Claro);
        Lienzo->update();
    });
}

void MenuExportar::guardar(exportar::Formato formato) {
    QString extension, filtro;
    switch (formato) {
        case exportar::Formato::Png:
            extension = QStringLiteral("png");
            filtro = QStringLiteral("PNG pictures (*.png)");
            break;
        case exportar::Formato::Svg:
            extension = QStringLiteral("svg");
            filtro = QStringLiteral("SVG pictures (*.svg)");
            break;
        case exportar::Formato::Csv:
            extension = QStringLiteral("csv");
            filtro = QStringLiteral("CSV data (*.csv)");
            break;
        // Returning here keeps an unknown format from opening the file dialog, and the second
        // switch never meets it.
        case exportar::Formato::Desconocido: return;
    }
    const QString inicial = QDir::current().filePath(Nombre + QLatin1Char('.') + extension);
    const QString ruta =
        Servicio.guardarArchivo(Lienzo, QStringLiteral("Save plot"), inicial, filtro);
    // An empty path ends the export with nothing written and no message.
    if (ruta.isEmpty()) return;
    QString error;
    switch (formato) {
        case exportar::Formato::Png:
            // The picture takes the plot's size at this moment, so an enlarged plot is saved
            // enlarged.
            error = exportar::guardarPng(ruta, Lienzo->size(), Pintura);
            break;
        case exportar::Formato::Svg:
            error = exportar::guardarSvg(ruta, Lienzo->size(), Pintura, Nombre);
            break;
        // Calling an empty std::function throws std::bad_function_call, so this format may only be
        // asked for when the constructor was given a csv function. The menu keeps to that by
        // leaving the entry out.
        case exportar::Formato::Csv: error = exportar::guardarCsv(ruta, Csv()); break;
        case exportar::Formato::Desconocido: break;
    }
    if (!error.isEmpty())
        Servicio.mensaje(Lienzo, error, QStringLiteral("Error"), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Error);
}
