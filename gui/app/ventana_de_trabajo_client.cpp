/*
 * Opens, lists, arranges and closes the work windows of the document area. The methods that open
 * one set FileData and raise NewChildNum before calling InitChild, because the title is taken from
 * them and the new window can read FileData while it is being built. A system made from data or
 * taken from an example is handed over only after InitChild has returned. Changes in the windows
 * are passed on through ventanasCambiadas, which carries no details, so a listener has to query
 * the area again. Closing takes two passes: all the questions first, then closing without asking.
 */
#include "app/ventana_de_trabajo_client.h"

#include "app/archivos_recientes.h"
#include "app/dialog_acerca_de.h"
#include "app/ejemplos.h"
#include "app/ventana_de_trabajo_child.h"
#include "generation/dialog_sistema_inicial.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include "document/documento_sistema.h"
#include "interop/intercambio_sistemas.h"
#include "io/archivo_dif.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>

const QString TVentanaDeTrabajoClient::FiltroArchivos =
    QStringLiteral("BRUMIAX Files (*.dif);;All Files (*)");

TVentanaDeTrabajoClient::TVentanaDeTrabajoClient(ServicioDialogos& servicio, QWidget* padre)
    : QMdiArea(padre), Servicio(servicio) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QMdiArea::subWindowActivated, this, &TVentanaDeTrabajoClient::ventanasCambiadas);
}

TVentanaDeTrabajoClient::~TVentanaDeTrabajoClient() {
    // The work windows are destroyed after this; their notices must not come back here.
    for (QMdiSubWindow* ventana : subWindowList()) ventana->disconnect(this);
}

// A window that has agreed to close can still be in the area's list, so it is filtered out here
// along with subwindows of other types. The result is a separate list, so callers may close
// windows while they walk it.
QList<TVentanaDeTrabajoChild*> TVentanaDeTrabajoClient::ventanas() const {
    QList<TVentanaDeTrabajoChild*> lista;
    for (QMdiSubWindow* ventana : subWindowList(QMdiArea::CreationOrder))
        if (auto* hija = qobject_cast<TVentanaDeTrabajoChild*>(ventana); hija && !hija->cerrando())
            lista.append(hija);
    return lista;
}

// The cast gives null both for no active window and for a subwindow of another type, so callers
// have one case to test. A window on its way out counts as none.
TVentanaDeTrabajoChild* TVentanaDeTrabajoClient::ventanaActiva() const {
    auto* activa = qobject_cast<TVentanaDeTrabajoChild*>(activeSubWindow());
    return (activa && !activa->cerrando()) ? activa : nullptr;
}

TVentanaDeTrabajoChild* TVentanaDeTrabajoClient::ventanaActual() const {
    auto* actual = qobject_cast<TVentanaDeTrabajoChild*>(currentSubWindow());
    return (actual && !actual->cerrando()) ? actual : nullptr;
}

// Without a file the title uses the counter, which opened files raise too: New, Open, New gives
// "New FLS 1", the file's path, then "New FLS 3".
TVentanaDeTrabajoChild* TVentanaDeTrabajoClient::InitChild() {
    const QString titulo =
        FileData ? *FileData : QStringLiteral("New FLS ") + QString::number(NewChildNum);
    auto* hija = new TVentanaDeTrabajoChild(*this, titulo);
    addSubWindow(hija);
    connect(hija, &TVentanaDeTrabajoChild::estadoCambiado, this,
            &TVentanaDeTrabajoClient::ventanasCambiadas);
    // The object is already partly destroyed when this arrives; the target signal takes no
    // argument, so the pointer goes no further.
    connect(hija, &QObject::destroyed, this, &TVentanaDeTrabajoClient::ventanasCambiadas);
    // Restoring a maximized window gives the frame back the title it had, and
    // the frame then names the active document again.
    connect(hija, &QMdiSubWindow::windowStateChanged, this,
            &TVentanaDeTrabajoClient::ventanasCambiadas);
    hija->show();
    setActiveSubWindow(hija);
    // Anything the window signalled while being constructed came before the connections above, so
    // listeners are told once more here.
    emit ventanasCambiadas();
    return hija;
}

TVentanaDeTrabajoChild* TVentanaDeTrabajoClient::nuevo() {
    FileData = nullptr;
    ++NewChildNum;
    return InitChild();
}

// Cancelling, or a dialog that yields no document, returns null before the counter rises, so no
// number is used up. The window starts with its default system, and the new one then replaces it
// as an undoable step.
TVentanaDeTrabajoChild* TVentanaDeTrabajoClient::nuevoDesdeDatos() {
    DialogSistemaInicial dialogo(Servicio, this);
    if (Servicio.ejecutar(dialogo) != QDialog::Accepted) return nullptr;
    std::unique_ptr<brumiax::DocumentoSistema> documento = dialogo.tomarDocumento();
    if (!documento) return nullptr;
    FileData = nullptr;
    ++NewChildNum;
    TVentanaDeTrabajoChild* hija = InitChild();
    // Only the last extension is dropped: "tank.v2.csv" becomes "tank.v2 (from data)".
    hija->setWindowTitle(QFileInfo(dialogo.EditDatos->text()).completeBaseName() +
                         QStringLiteral(" (from data)"));
    hija->adoptarDocumento(std::move(documento), QStringLiteral("New from Data"));
    return hija;
}

TVentanaDeTrabajoChild* TVentanaDeTrabajoClient::abrir() {
    FileData = nullptr;
    const QString archivo =
        Servicio.abrirArchivo(this, QStringLiteral("Open"), QDir::currentPath(), FiltroArchivos);
    if (archivo.isEmpty()) return nullptr;
    return abrirArchivo(archivo);
}

// FileData borrows the caller's string, so it must be cleared before returning or it would dangle.
// A window comes back even when the file could not be read, so a non-null result does not prove
// that the read worked.
TVentanaDeTrabajoChild* TVentanaDeTrabajoClient::abrirArchivo(const QString& archivo) {
    FileData = &archivo;
    ++NewChildNum;
    TVentanaDeTrabajoChild* hija = InitChild();
    FileData = nullptr;
    // Only a file that was read is worth offering again.
    if (hija->documento().archivoNuevo() == 0) archivos_recientes::anotar(archivo);
    return hija;
}

// The example is read before any window exists, so a failure shows its message and leaves neither
// an empty window nor a used number.
TVentanaDeTrabajoChild* TVentanaDeTrabajoClient::abrirEjemplo(const Ejemplo& ejemplo) {
    brumiax::SistemaDif sistema;
    QString mensaje;
    if (!ejemplos::leer(ejemplo.recurso, sistema, mensaje)) {
        Servicio.mensaje(this, mensaje, QStringLiteral("Examples"), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Error);
        return nullptr;
    }
    FileData = nullptr;
    ++NewChildNum;
    TVentanaDeTrabajoChild* hija = InitChild();
    hija->setWindowTitle(QFileInfo(ejemplo.recurso).completeBaseName() +
                         QStringLiteral(" (example)"));
    hija->empezarCon(sistema);
    return hija;
}

QList<TVentanaDeTrabajoChild*> TVentanaDeTrabajoClient::abrirArchivos(const QStringList& archivos) {
    QList<TVentanaDeTrabajoChild*> abiertas;
    for (const QString& nombre : archivos) {
        // As the file dialogs give them: the title and a later Save name the whole path.
        const QString archivo = QFileInfo(nombre).absoluteFilePath();
        // Only the yes or no of formatoDeRuta decides the route here; the format it fills in is
        // not used.
        brumiax::FormatoIntercambio formato;
        TVentanaDeTrabajoChild* hija = brumiax::formatoDeRuta(rutaLocal(archivo), formato)
                                           ? importarArchivo(archivo)
                                           : abrirArchivo(archivo);
        // abrirArchivo always returns a window, so only an import can leave the result shorter
        // than the input list.
        if (hija) abiertas.append(hija);
    }
    return abiertas;
}

void TVentanaDeTrabajoClient::salir() {
    // Exit ends the session: every work window is asked first, as when the frame closes.
    if (cerrarVentanas()) window()->close();
}

void TVentanaDeTrabajoClient::Contenido() {
    Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Contenido);
}

void TVentanaDeTrabajoClient::Buscar() {
    Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Buscar);
}

void TVentanaDeTrabajoClient::AcercaDe() {
    DialogAcercaDe dialogo(this);
    Servicio.ejecutar(dialogo);
}

void TVentanaDeTrabajoClient::cascada() { cascadeSubWindows(); }

void TVentanaDeTrabajoClient::mosaico() {
    // Horizontal strips, one above the other, each as wide as the area.
    QList<QMdiSubWindow*> visibles;
    for (QMdiSubWindow* ventana : subWindowList(QMdiArea::CreationOrder))
        if (!ventana->isMinimized() && ventana->isVisible()) visibles.append(ventana);
    // Also keeps the division below from dividing by zero.
    if (visibles.isEmpty()) return;
    const QRect area = viewport()->rect();
    const int alto = area.height() / int(visibles.size());
    for (int i = 0; i < visibles.size(); ++i) {
        // A maximized window has to leave that state before it is given its strip.
        visibles[i]->showNormal();
        // The last strip takes the remainder of the integer division: 500 pixels for three windows
        // gives strips of 166, 166 and 168.
        const int abajo = (i + 1 == visibles.size()) ? area.height() : (i + 1) * alto;
        visibles[i]->setGeometry(0, i * alto, area.width(), abajo - i * alto);
    }
}

void TVentanaDeTrabajoClient::organizarIconos() {
    // The minimized windows line up along the bottom edge, left to right.
    int x = 0;
    const int abajo = viewport()->height();
    for (QMdiSubWindow* ventana : subWindowList(QMdiArea::CreationOrder)) {
        if (!ventana->isMinimized()) continue;
        const QSize tamano = ventana->size();
        // Each window is placed by its own height, so the bottom edges line up even if the sizes
        // differ. The row does not wrap; windows beyond the right edge are reached with the scroll
        // bar.
        ventana->move(x, abajo - tamano.height());
        x += tamano.width();
    }
}

bool TVentanaDeTrabajoClient::puedenCerrarseTodas() {
    for (TVentanaDeTrabajoChild* hija : ventanas())
        if (!hija->CanClose()) return false;
    return true;
}

// No window is closed until the last one has agreed, so a refusal leaves them all open. With no
// work windows it returns true.
bool TVentanaDeTrabajoClient::cerrarVentanas() {
    if (!puedenCerrarseTodas()) return false;
    for (TVentanaDeTrabajoChild* hija : ventanas()) hija->cerrarSinPreguntar();
    return true;
}
