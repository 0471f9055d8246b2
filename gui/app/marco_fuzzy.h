#pragma once
// The main window: menus, tool bar and status bar routed to the work windows.

#include <QHash>
#include <QMainWindow>

class QAction;
class QMenu;
class QUndoGroup;
class ServicioDialogos;
class TVentanaDeTrabajoClient;

// The frame: menu bar, tool bar, status bar and the document area. It routes
// every command to the document area or to the active work window and keeps
// the availability of menu items and tool-bar buttons in step with them.
class TMarcoFuzzy : public QMainWindow {
    Q_OBJECT
public:
    static const QString Titulo;

    explicit TMarcoFuzzy(ServicioDialogos& servicio, QWidget* padre = nullptr);
    ~TMarcoFuzzy() override;

    TVentanaDeTrabajoClient* cliente() const { return Cliente; }
    // The menu action of a command number, or null.
    QAction* accion(int numero) const { return Acciones.value(numero); }
    // The tool-bar button of a command number, or null.
    QWidget* botonBarra(int numero) const;
    QMenu* menuVentana() const { return MenuVentana; }
    // Edit > Undo and Redo, on the active work window's history.
    QAction* accionDeshacer() const { return Deshacer; }
    QAction* accionRehacer() const { return Rehacer; }

public slots:
    void despachar(int numero);
    void actualizarComandos();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void crearMenus();
    void crearMenuEdicion();
    void crearBarraHerramientas();
    void listarVentanas();

    TVentanaDeTrabajoClient* Cliente;
    QHash<int, QAction*> Acciones;
    QHash<int, QAction*> AccionesBarra;
    class QToolBar* Barra = nullptr;
    QMenu* MenuVentana = nullptr;
    QList<QAction*> AccionesListaVentanas;
    QUndoGroup* Historias;
    QAction* Deshacer = nullptr;
    QAction* Rehacer = nullptr;
};
