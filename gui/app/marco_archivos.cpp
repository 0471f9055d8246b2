// The frame's ways to a system beside Open and Import: the recent files, the
// examples, files dropped on the window, and the keys between work windows.

#include "app/archivos_recientes.h"
#include "app/ejemplos.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_client.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include "interop/intercambio_sistemas.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

const QString kTituloRecientes = QStringLiteral("Recent Files");
const QString kTituloSoltar = QStringLiteral("Open");

// The files a drop brings, when it brings any from this machine.
QStringList archivosLocales(const QMimeData* datos) {
    QStringList archivos;
    if (!datos || !datos->hasUrls()) return archivos;
    for (const QUrl& url : datos->urls())
        if (url.isLocalFile()) archivos.append(url.toLocalFile());
    return archivos;
}

// What a drop opens: system files and the formats that Import reads.
bool seAbreAlSoltar(const QString& archivo) {
    const QFileInfo info(archivo);
    if (!info.isFile()) return false;
    if (info.suffix().compare(QStringLiteral("dif"), Qt::CaseInsensitive) == 0) return true;
    brumiax::FormatoIntercambio formato;
    return brumiax::formatoDeRuta(rutaLocal(archivo), formato);
}

// The text of a recent file's item: its number as access key for the first
// ten, then the path with its own "&" shown as written.
QString textoReciente(int indice, const QString& archivo) {
    const int numero = indice + 1;
    const QString clave =
        numero < 10 ? QStringLiteral("&%1").arg(numero) : QStringLiteral("1&%1").arg(numero % 10);
    QString ruta = QDir::toNativeSeparators(archivo);
    ruta.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return clave + QLatin1Char(' ') + ruta;
}

}  // namespace

void TMarcoFuzzy::crearMenusArchivo(QMenu* archivo) {
    MenuRecientes = new QMenu(QStringLiteral("Recent &Files"), archivo);
    MenuRecientes->setObjectName(QStringLiteral("menuRecientes"));
    MenuEjemplos = new QMenu(QStringLiteral("E&xamples"), archivo);
    MenuEjemplos->setObjectName(QStringLiteral("menuEjemplos"));
    for (const Ejemplo& ejemplo : ejemplos::todos()) {
        QString texto = ejemplo.titulo;
        QAction* accion =
            MenuEjemplos->addAction(texto.replace(QLatin1Char('&'), QStringLiteral("&&")));
        accion->setStatusTip(QStringLiteral("Opens this example as a new, unsaved system"));
        connect(accion, &QAction::triggered, this, [this, ejemplo] {
            Cliente->abrirEjemplo(ejemplo);
            actualizarComandos();
        });
    }
    MenuEjemplos->menuAction()->setEnabled(!MenuEjemplos->isEmpty());

    // A group of their own after Import and Export, before Description.
    const QList<QAction*> acciones = archivo->actions();
    const int descripcion = int(acciones.indexOf(Acciones.value(comando::Descripcion)));
    QAction* antes = descripcion > 0 ? acciones.at(descripcion - 1) : nullptr;
    archivo->insertSeparator(antes);
    archivo->insertMenu(antes, MenuRecientes);
    archivo->insertMenu(antes, MenuEjemplos);

    // The list may have changed in another frame or session since last shown;
    // it is read again as the menus open, never from one of its own items,
    // which would delete the item being chosen.
    connect(archivo, &QMenu::aboutToShow, this, &TMarcoFuzzy::listarRecientes);
    connect(MenuRecientes, &QMenu::aboutToShow, this, &TMarcoFuzzy::listarRecientes);
    listarRecientes();
}

void TMarcoFuzzy::listarRecientes() {
    MenuRecientes->clear();
    const QStringList archivos = archivos_recientes::lista();
    for (int i = 0; i < archivos.size(); ++i) {
        const QString archivo = archivos[i];
        QAction* accion = MenuRecientes->addAction(textoReciente(i, archivo));
        accion->setData(archivo);
        accion->setStatusTip(QDir::toNativeSeparators(archivo));
        connect(accion, &QAction::triggered, this, [this, archivo] { abrirReciente(archivo); });
    }
    if (!archivos.isEmpty()) {
        MenuRecientes->addSeparator();
        QAction* vaciar = MenuRecientes->addAction(QStringLiteral("&Clear List"));
        connect(vaciar, &QAction::triggered, this, [this] {
            archivos_recientes::vaciar();
            MenuRecientes->menuAction()->setEnabled(false);
        });
    }
    MenuRecientes->menuAction()->setEnabled(!archivos.isEmpty());
}

void TMarcoFuzzy::abrirReciente(const QString& archivo) {
    if (!QFileInfo(archivo).isFile()) {
        archivos_recientes::quitar(archivo);
        MenuRecientes->menuAction()->setEnabled(!archivos_recientes::lista().isEmpty());
        Cliente->servicio().mensaje(
            this,
            QStringLiteral("The file %1 no longer exists, so it has been removed from the "
                           "recent files.")
                .arg(QDir::toNativeSeparators(archivo)),
            kTituloRecientes, ServicioDialogos::Ok, ServicioDialogos::Icono::Exclamacion);
        return;
    }
    Cliente->abrirArchivos({archivo});
    actualizarComandos();
}

void TMarcoFuzzy::crearCambioVentana() {
    // Not menu items: the Window menu keeps its commands, and these keys are
    // the platform's own for moving between documents.
    VentanaSiguiente = new QAction(QStringLiteral("Next Window"), this);
    VentanaSiguiente->setShortcuts(QKeySequence::NextChild);
    connect(VentanaSiguiente, &QAction::triggered, Cliente, &QMdiArea::activateNextSubWindow);
    addAction(VentanaSiguiente);
    VentanaAnterior = new QAction(QStringLiteral("Previous Window"), this);
    VentanaAnterior->setShortcuts(QKeySequence::PreviousChild);
    connect(VentanaAnterior, &QAction::triggered, Cliente, &QMdiArea::activatePreviousSubWindow);
    addAction(VentanaAnterior);
}

void TMarcoFuzzy::dragEnterEvent(QDragEnterEvent* evento) {
    // Any file is taken, so that one that cannot open is told why on the drop.
    if (!archivosLocales(evento->mimeData()).isEmpty()) evento->acceptProposedAction();
}

void TMarcoFuzzy::dragMoveEvent(QDragMoveEvent* evento) {
    if (!archivosLocales(evento->mimeData()).isEmpty()) evento->acceptProposedAction();
}

void TMarcoFuzzy::dropEvent(QDropEvent* evento) {
    const QStringList archivos = archivosLocales(evento->mimeData());
    if (archivos.isEmpty()) return;
    evento->acceptProposedAction();
    QStringList abrir, rechazados;
    for (const QString& archivo : archivos)
        (seAbreAlSoltar(archivo) ? abrir : rechazados).append(archivo);
    Cliente->abrirArchivos(abrir);
    actualizarComandos();
    if (rechazados.isEmpty()) return;
    QStringList nombres;
    for (const QString& archivo : rechazados) nombres.append(QDir::toNativeSeparators(archivo));
    Cliente->servicio().mensaje(
        this,
        QStringLiteral("Only BRUMIAX systems (.dif) and the .fis and .fcl files of other tools "
                       "open when dropped here. Not opened:\n") +
            nombres.join(QLatin1Char('\n')),
        kTituloSoltar, ServicioDialogos::Ok, ServicioDialogos::Icono::Exclamacion);
}
