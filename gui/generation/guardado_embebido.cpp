#include "generation/guardado_embebido.h"

#include "generation/guardado_texto.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include <QDir>
#include <QFileInfo>

namespace guardado_embebido {

namespace {

constexpr const char* kFiltro = "C Files (*.c)|*.c|All Files (*.*)|*.*";

QString banner(const QString& archivo, const QString& aritmetica) {
    return QStringLiteral("/* ==================== %1 (%2) ==================== */\n\n")
        .arg(archivo, aritmetica);
}

void informar(ServicioDialogos& servicio, QWidget* padre, const QString& texto) {
    servicio.mensaje(padre, texto, QString::fromUtf8(guardado_texto::kTituloLecturaSalvar),
                     ServicioDialogos::Ok, ServicioDialogos::Icono::Ninguno);
}

bool escribir(ServicioDialogos& servicio, QWidget* padre, const QString& ruta,
              const std::string& bytes, const brumiax::OperacionesArchivo& operaciones) {
    const brumiax::ResultadoEscritura escrito =
        brumiax::escribirArchivoAtomico(rutaLocal(ruta), bytes, operaciones);
    if (!escrito.ok)
        informar(servicio, padre, conCausa(guardado_texto::kMensajeNoSeAbre, escrito.detalle));
    return escrito.ok;
}

}  // namespace

QString textoParaCaja(const brumiax::ExportacionEmbebida& exportacion, const QString& nombre,
                      const QString& aritmetica) {
    return banner(nombre + QStringLiteral(".h"), aritmetica) + desdeUtf8(exportacion.cabecera) +
           QLatin1Char('\n') + banner(nombre + QStringLiteral(".c"), aritmetica) +
           desdeUtf8(exportacion.fuente);
}

void salvar(ServicioDialogos& servicio, QWidget* padre,
            const brumiax::ExportacionEmbebida& exportacion, const QString& nombre,
            const brumiax::OperacionesArchivo& operaciones) {
    const QString fuente = nombre + QStringLiteral(".c");
    const QString cabecera = nombre + QStringLiteral(".h");
    const QString archivo = servicio.guardarArchivo(
        padre, QStringLiteral("Save %1 (%2 is written beside it)").arg(fuente, cabecera), fuente,
        guardado_texto::filtroQt(kFiltro));
    if (archivo.isEmpty()) return;
    const QFileInfo destino(archivo);
    const QString rutaCabecera = destino.dir().filePath(cabecera);
    if (QFileInfo(rutaCabecera).absoluteFilePath() == destino.absoluteFilePath()) {
        servicio.mensaje(padre,
                         QStringLiteral("%1 is the header's own name; choose another name for "
                                        "the source, such as %2.")
                             .arg(cabecera, fuente),
                         QString::fromUtf8(kTitulo), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Exclamacion);
        return;
    }
    if (!escribir(servicio, padre, rutaCabecera, exportacion.cabecera, operaciones)) return;
    escribir(servicio, padre, archivo, exportacion.fuente, operaciones);
}

}  // namespace guardado_embebido
