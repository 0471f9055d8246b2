// The exchange of whole systems with other fuzzy-logic tools: Import... on the
// document area opens a .fis or .fcl file in a new work window; Export... on a
// work window writes its system as one.

#include "app/archivos_recientes.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include "document/documento_sistema.h"
#include "interop/intercambio_sistemas.h"
#include "io/guardado_atomico.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

using namespace brumiax;

namespace {

const QString kFiltroImportar = QStringLiteral(
    "Fuzzy Systems (*.fis *.fcl);;FIS Files (*.fis);;FCL Files (*.fcl);;All Files (*)");
const QString kFiltroExportar = QStringLiteral("FIS Files (*.fis);;FCL Files (*.fcl)");
const QString kTituloImportar = QStringLiteral("Import");
const QString kTituloExportar = QStringLiteral("Export");

// The message followed by every element it concerns, one per line.
QString informe(const std::string& mensaje, const std::vector<LineaInforme>& lineas) {
    // Keeps the first line of the message only, since the elements are added from lineas:
    // "Lost\nrule 1" gives "Lost". Without a line break find() returns npos and substr() takes the
    // whole text.
    QString texto = desdeUtf8(mensaje.substr(0, mensaje.find('\n')));
    for (const LineaInforme& l : lineas) texto += QStringLiteral("\n") + desdeUtf8(textoLinea(l));
    return texto;
}

// Reading reports its own failures; an error of the file system that still
// escapes it is refused the same way, and no window opens.
ResultadoImportacion importarDe(const std::string& ruta) {
    try {
        return importarSistema(ruta);
    } catch (const std::exception& error) {
        ResultadoImportacion fallo;
        fallo.ok = false;
        fallo.mensaje = "The file " + ruta + " cannot be read: " + error.what();
        return fallo;
    }
}

}  // namespace

TVentanaDeTrabajoChild* TVentanaDeTrabajoClient::importar() {
    const QString archivo =
        Servicio.abrirArchivo(this, kTituloImportar, QDir::currentPath(), kFiltroImportar);
    // An empty path means that no file was chosen; nothing opens and the caller gets null.
    if (archivo.isEmpty()) return nullptr;
    return importarArchivo(archivo);
}

TVentanaDeTrabajoChild* TVentanaDeTrabajoClient::importarArchivo(const QString& archivo) {
    // Everything that can be refused is settled before FileData and NewChildNum are touched, so a
    // failed import changes neither.
    ResultadoImportacion resultado = importarDe(rutaLocal(archivo));
    if (!resultado.ok || !resultado.documento) {
        Servicio.mensaje(this, informe(resultado.mensaje, resultado.lineas), kTituloImportar,
                         ServicioDialogos::Ok, ServicioDialogos::Icono::Error);
        return nullptr;
    }
    // FileData and NewChildNum are set before InitChild(), which receives no arguments; keep this
    // order.
    FileData = nullptr;
    ++NewChildNum;
    TVentanaDeTrabajoChild* hija = InitChild();
    hija->setWindowTitle(QFileInfo(archivo).fileName());
    // The move leaves resultado.documento empty, but its message and lines stay usable for the
    // notice below.
    hija->adoptarDocumento(std::move(resultado.documento));
    // Reached only after a successful import, so a refused file is not added to the recent ones
    // here.
    archivos_recientes::anotar(archivo);
    if (!resultado.lineas.empty())
        Servicio.mensaje(this, informe(resultado.mensaje, resultado.lineas), kTituloImportar,
                         ServicioDialogos::Ok, ServicioDialogos::Icono::Informacion);
    return hija;
}

// Swaps in a whole document as a single undo step named by paso. A null document is ignored and
// records nothing.
void TVentanaDeTrabajoChild::adoptarDocumento(std::unique_ptr<DocumentoSistema> documento,
                                              const QString& paso) {
    if (!documento) return;
    InstantaneaSistema antes = instantanea();
    // The old document is destroyed here, so its snapshot must already exist, and references into
    // it are no longer valid afterwards.
    Documento = std::move(documento);
    registrarPaso(paso, std::move(antes));
    actualizar();
}

// Tries an exact export first and an approximate one only if the user agrees. The file is written
// once a complete text exists, so cancelling or a failed conversion leaves a file already at that
// path as it was.
void TVentanaDeTrabajoChild::exportar() {
    QString archivo = Servicio.guardarArchivo(this, kTituloExportar, QString(), kFiltroExportar);
    if (archivo.isEmpty()) return;
    FormatoIntercambio formato;
    // When the path does not tell the format, .fis is appended and not substituted: "pump" becomes
    // "pump.fis".
    if (!formatoDeRuta(rutaLocal(archivo), formato)) {
        archivo += QStringLiteral(".fis");
        formato = FormatoIntercambio::Fis;
    }
    ResultadoExportacion resultado = exportarSistema(*Documento, formato, false);
    if (!resultado.ok) {
        // What the format cannot say is listed; the user may still take the approximation.
        const QString pregunta = informe(resultado.mensaje, resultado.lineas) +
                                 QStringLiteral("\n\nExport an approximation anyway?");
        if (Servicio.mensaje(this, pregunta, kTituloExportar,
                             ServicioDialogos::Ok | ServicioDialogos::Cancelar,
                             ServicioDialogos::Icono::Pregunta) != ServicioDialogos::Ok)
            return;
        // The last argument now allows the approximation. The whole result is replaced, so the
        // text written below comes from this second attempt, which can still fail and then ends
        // the export.
        resultado = exportarSistema(*Documento, formato, true);
        if (!resultado.ok) {
            Servicio.mensaje(this, informe(resultado.mensaje, resultado.lineas), kTituloExportar,
                             ServicioDialogos::Ok, ServicioDialogos::Icono::Error);
            return;
        }
    }
    const ResultadoEscritura escrito =
        escribirArchivoAtomico(rutaLocal(archivo), resultado.texto, operacionesArchivoReales());
    // A failed write is only shown to the user; the caller gets no result to test.
    if (!escrito.ok)
        Servicio.mensaje(this, conCausa(kMensajeErrorGuardar, escrito.detalle),
                         desdeUtf8(kTituloAviso), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Ninguno);
}
