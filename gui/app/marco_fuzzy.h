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
    // File > Recent Files and File > Examples.
    QMenu* menuRecientes() const { return MenuRecientes; }
    QMenu* menuEjemplos() const { return MenuEjemplos; }
    // The keys that move to the next and the previous work window.
    QAction* accionVentanaSiguiente() const { return VentanaSiguiente; }
    QAction* accionVentanaAnterior() const { return VentanaAnterior; }

public slots:
    void despachar(int numero);
    void actualizarComandos();
    // Lists the recent files again, as the settings hold them now.
    void listarRecientes();
    // Opens a recent file as the command line would; one that no longer
    // exists is said so and leaves the list.
    void abrirReciente(const QString& archivo);

protected:
    void closeEvent(QCloseEvent* evento) override;
    // Files dropped on the frame open as the command line opens them.
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    void crearMenus();
    void crearMenuEdicion();
    void crearMenusArchivo(QMenu* archivo);
    void crearCambioVentana();
    void crearBarraHerramientas();
    void listarVentanas();
    // The active document's name, with Qt's mark of unsaved changes.
    void actualizarTitulo();

    TVentanaDeTrabajoClient* Cliente;
    QHash<int, QAction*> Acciones;
    QHash<int, QAction*> AccionesBarra;
    class QToolBar* Barra = nullptr;
    QMenu* MenuVentana = nullptr;
    QList<QAction*> AccionesListaVentanas;
    QUndoGroup* Historias;
    QAction* Deshacer = nullptr;
    QAction* Rehacer = nullptr;
    QMenu* MenuRecientes = nullptr;
    QMenu* MenuEjemplos = nullptr;
    QAction* VentanaSiguiente = nullptr;
    QAction* VentanaAnterior = nullptr;
};
