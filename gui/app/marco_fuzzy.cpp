/*
 * Builds the main window from the command tables and sends each chosen command number on its way.
 * A menu item, its shortcut and its tool-bar button all end in despachar, which calls the document
 * area for commands that need no work window and hands the rest to the active one. Acciones and
 * AccionesBarra map numbers to items and buttons, and actualizarComandos walks them to set what is
 * enabled. That refresh runs when the windows change, when a menu drops down, and before and after
 * a command. The menus must exist before the tool bar, which takes its texts and the undo actions
 * from them.
 */
#include "app/marco_fuzzy.h"

#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"

#include "document/documento_sistema.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoGroup>

const QString TMarcoFuzzy::Titulo = QStringLiteral("Fuzzy Locic System");

TMarcoFuzzy::TMarcoFuzzy(ServicioDialogos& servicio, QWidget* padre)
    : QMainWindow(padre),
      Cliente(new TVentanaDeTrabajoClient(servicio, this)),
      Historias(new QUndoGroup(this)) {
    setWindowTitle(Titulo);
    setWindowIcon(QIcon(QStringLiteral(":/icons/programa.svg")));
    setCentralWidget(Cliente);

    QFont letraBarras = font();
    letraBarras.setPointSize(10);
    letraBarras.setBold(false);
    letraBarras.setItalic(false);
    statusBar()->setFont(letraBarras);
    statusBar()->setSizeGripEnabled(true);

    crearMenus();
    crearCambioVentana();
    crearBarraHerramientas();
    // Barra is null until crearBarraHerramientas has run, so its font cannot be set with the
    // status bar's above.
    Barra->setFont(letraBarras);
    setAcceptDrops(true);

    // Connected only after the building steps, because actualizarComandos dereferences
    // VentanaSiguiente and VentanaAnterior, which start as null. The direct call below sets the
    // first state without waiting for a signal.
    connect(Cliente, &TVentanaDeTrabajoClient::ventanasCambiadas, this,
            &TMarcoFuzzy::actualizarComandos);
    actualizarComandos();
}

TMarcoFuzzy::~TMarcoFuzzy() {
    // The document area outlives this part of the frame while its windows are
    // destroyed; their notices must not reach a frame that is already gone.
    Cliente->disconnect(this);
}

void TMarcoFuzzy::crearMenus() {
    for (const MenuComandos& tabla : tabla_comandos::menus()) {
        QMenu* menu = menuBar()->addMenu(tabla.titulo);
        for (const EntradaMenu& entrada : tabla.entradas) {
            // Number 0 marks a separator, which gets no action and no place in Acciones.
            if (entrada.numero == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* accion = menu->addAction(entrada.texto);
            accion->setData(entrada.numero);
            accion->setShortcuts(tabla_comandos::teclas(entrada));
            const int numero = entrada.numero;
            connect(accion, &QAction::triggered, this, [this, numero] { despachar(numero); });
            // The number is the key, so a command may stand in the tables once: a second entry
            // would replace the first here, and the first would no longer be enabled or disabled.
            Acciones.insert(numero, accion);
        }
        // Availability is refreshed whenever a menu drops down, as the route may have changed.
        connect(menu, &QMenu::aboutToShow, this, &TMarcoFuzzy::actualizarComandos);
        // The match is on the exact title, ampersand included. If the table's title changed
        // without this one, Deshacer and Rehacer would stay null when the tool bar is built.
        // Creating Edit at this point also places it right after File in the menu bar.
        if (tabla.titulo == QStringLiteral("&File")) {
            crearMenusArchivo(menu);
            crearMenuEdicion();
        }
        if (tabla.titulo == QStringLiteral("&Window")) {
            MenuVentana = menu;
            connect(menu, &QMenu::aboutToShow, this, &TMarcoFuzzy::listarVentanas);
        }
    }
}

void TMarcoFuzzy::crearMenuEdicion() {
    // The group names the step in the items' text and enables them as the
    // active window's history allows.
    Deshacer = Historias->createUndoAction(this, QStringLiteral("&Undo"));
    Deshacer->setShortcuts(QKeySequence::Undo);
    Deshacer->setIcon(QIcon(QStringLiteral(":/toolbar/boton_deshacer.svg")));
    Rehacer = Historias->createRedoAction(this, QStringLiteral("&Redo"));
    // Both keys are given outright instead of through the platform's standard Redo, so the two
    // work whatever set the platform has.
    Rehacer->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Rehacer->setIcon(QIcon(QStringLiteral(":/toolbar/boton_rehacer.svg")));
    // These two actions stay out of Acciones, so actualizarComandos leaves their enabled state to
    // the undo group.
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Edit"));
    menu->addAction(Deshacer);
    menu->addAction(Rehacer);
}

void TMarcoFuzzy::crearBarraHerramientas() {
    Barra = addToolBar(QStringLiteral("Tools"));
    Barra->setObjectName(QStringLiteral("barraHerramientas"));
    Barra->setMovable(false);
    Barra->setOrientation(Qt::Horizontal);
    Barra->setIconSize(QSize(20, 20));
    Barra->setStyleSheet(QStringLiteral("QToolBar::separator { width: 6px; }"));
    for (int numero : tabla_comandos::barraHerramientas()) {
        if (numero == 0) {
            Barra->addSeparator();
            continue;
        }
        // The item's text is reused without its access key, so "&Save" becomes "Save". The lookup
        // is not checked for null: a number in the tool-bar list must also be a menu command.
        QAction* boton = Barra->addAction(QIcon(tabla_comandos::imagenBoton(numero)),
                                          Acciones.value(numero)->text().remove(QLatin1Char('&')));
        boton->setData(numero);
        boton->setEnabled(false);
        connect(boton, &QAction::triggered, this, [this, numero] { despachar(numero); });
        AccionesBarra.insert(numero, boton);
        // Undo and Redo have no command number and so cannot stand in the list; they are slipped
        // in after Save. The list has a 0 next, which closes their group with a second separator.
        if (numero == comando::Guardar) {
            Barra->addSeparator();
            Barra->addAction(Deshacer);
            Barra->addAction(Rehacer);
        }
    }
}

QWidget* TMarcoFuzzy::botonBarra(int numero) const {
    QAction* boton = AccionesBarra.value(numero);
    return boton ? Barra->widgetForAction(boton) : nullptr;
}

void TMarcoFuzzy::despachar(int numero) {
    // A shortcut can arrive without a menu having dropped down, so the state is refreshed before
    // isEnabled() is trusted as the gate for the command.
    actualizarComandos();
    QAction* accion = Acciones.value(numero);
    if (!accion || !accion->isEnabled()) return;
    switch (numero) {
        case comando::Nuevo: Cliente->nuevo(); break;
        case comando::NuevoDesdeDatos: Cliente->nuevoDesdeDatos(); break;
        case comando::Abrir: Cliente->abrir(); break;
        case comando::Importar: Cliente->importar(); break;
        case comando::Salir: Cliente->salir(); break;
        case comando::Contenido: Cliente->Contenido(); break;
        case comando::Buscar: Cliente->Buscar(); break;
        case comando::AcercaDe: Cliente->AcercaDe(); break;
        case comando::Cascada: Cliente->cascada(); break;
        case comando::Mosaico: Cliente->mosaico(); break;
        case comando::OrganizarIconos: Cliente->organizarIconos(); break;
        case comando::CerrarVentanas: Cliente->cerrarVentanas(); break;
        default:
            // The remaining numbers belong to a work window. With none active, nothing happens.
            if (TVentanaDeTrabajoChild* activa = Cliente->ventanaActiva())
                activa->ejecutarComando(numero);
    }
    // The command may have opened or closed windows or changed the active system's flags, so
    // availability is worked out again.
    actualizarComandos();
}

void TMarcoFuzzy::actualizarComandos() {
    TVentanaDeTrabajoChild* activa = Cliente->ventanaActiva();
    EstadoVentana estado;
    if (activa) {
        estado = activa->estado();
        // A window's history joins the group the first time the window is seen active; the test
        // keeps it from being added again on later refreshes.
        if (!Historias->stacks().contains(activa->pila())) Historias->addStack(activa->pila());
    }
    // A window that is closing gives up the undo actions at once, even while it still counts as
    // the active one.
    Historias->setActiveStack(activa && !activa->cerrando() ? activa->pila() : nullptr);
    const int numeroVentanas = int(Cliente->ventanas().size());
    for (auto it = Acciones.cbegin(); it != Acciones.cend(); ++it) {
        // A null state stands for no active window, which turns off every rule that needs one.
        // With one window and no inputs defined, for example, Description is enabled and Rules is
        // not.
        const bool si = tabla_comandos::disponible(tabla_comandos::disponibilidadDe(it.key()),
                                                   activa ? &estado : nullptr, numeroVentanas);
        it.value()->setEnabled(si);
        // Many commands have no button, and value() then gives null.
        if (QAction* boton = AccionesBarra.value(it.key())) boton->setEnabled(si);
    }
    // Moving to another window needs at least two.
    VentanaSiguiente->setEnabled(numeroVentanas > 1);
    VentanaAnterior->setEnabled(numeroVentanas > 1);
    actualizarTitulo();
}

void TMarcoFuzzy::actualizarTitulo() {
    TVentanaDeTrabajoChild* actual = Cliente->ventanaActual();
    if (!actual) {
        setWindowTitle(Titulo);
        setWindowModified(false);
        return;
    }
    // The form Qt gives the title while a work window is maximized, so the
    // title reads the same in either state. A "[*]" of the name itself is
    // doubled so that Qt shows it as written.
    QString nombre = actual->windowTitle();
    nombre.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // For a window titled "a.fis" this gives "Fuzzy Locic System - [a.fis][*]"; Qt shows the last
    // mark as an asterisk while the window is modified and hides it otherwise.
    setWindowTitle(Titulo + QStringLiteral(" - [") + nombre + QStringLiteral("][*]"));
    // Despite its name, archivoSinCambios() is nonzero when there are changes to save.
    setWindowModified(actual->documento().archivoSinCambios() != 0);
}

void TMarcoFuzzy::listarVentanas() {
    // The list is rebuilt each time the menu opens. The old entries, separator included, leave the
    // menu now, but the objects are deleted later, from the event loop.
    for (QAction* accion : AccionesListaVentanas) {
        MenuVentana->removeAction(accion);
        accion->deleteLater();
    }
    AccionesListaVentanas.clear();
    const QList<TVentanaDeTrabajoChild*> ventanas = Cliente->ventanas();
    if (ventanas.isEmpty()) return;
    AccionesListaVentanas.append(MenuVentana->addSeparator());
    TVentanaDeTrabajoChild* activa = Cliente->ventanaActiva();
    for (int i = 0; i < ventanas.size(); ++i) {
        TVentanaDeTrabajoChild* ventana = ventanas[i];
        QAction* accion =
            MenuVentana->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(ventana->windowTitle()));
        accion->setCheckable(true);
        accion->setChecked(ventana == activa);
        // The window can be destroyed while its entry still exists; the QPointer then turns null
        // and the entry does nothing.
        QPointer<TVentanaDeTrabajoChild> elegida(ventana);
        connect(accion, &QAction::triggered, Cliente, [this, elegida] {
            if (elegida) Cliente->setActiveSubWindow(elegida);
        });
        AccionesListaVentanas.append(accion);
    }
}

void TMarcoFuzzy::closeEvent(QCloseEvent* evento) {
    // When cerrarVentanas() returns false the event is ignored, and the frame stays open.
    if (Cliente->cerrarVentanas())
        evento->accept();
    else
        evento->ignore();
}
