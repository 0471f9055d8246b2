#include "generation/guardado_texto.h"

#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include "io/texto_1252.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStringList>

namespace guardado_texto {

QString filtroQt(const char* filtro) {
    const QStringList partes = QString::fromUtf8(filtro).split(QLatin1Char('|'));
    QStringList entradas;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString descripcion = partes.at(i).trimmed();
        const int parentesis = descripcion.lastIndexOf(QLatin1Char('('));
        if (parentesis > 0) descripcion = descripcion.left(parentesis).trimmed();
        QString patron = partes.at(i + 1).trimmed();
        if (patron == QLatin1String("*.*")) patron = QStringLiteral("*");
        entradas.append(descripcion + QStringLiteral(" (") + patron + QLatin1Char(')'));
    }
    return entradas.join(QStringLiteral(";;"));
}

QString textoParaCaja(const std::string& utf8) {
    QString texto = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

void mostrar(QPlainTextEdit& caja, const std::string& utf8) {
    caja.clear();
    caja.setPlainText(textoParaCaja(utf8));
}

std::string bytesGuardados(const QString& texto) {
    // Lines are written whole: a generated line cut short would no longer compile.
    std::string bytes;
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        bytes += brumiax::utf8ACp1252(linea.toStdString());
        bytes += "\r\n";
    }
    return bytes;
}

void salvar(ServicioDialogos& servicio, QWidget* padre, const QPlainTextEdit& caja,
            const brumiax::OperacionesArchivo& operaciones) {
    const QString archivo = servicio.guardarArchivo(padre, QStringLiteral("Save"), QString(),
                                                    filtroQt(kFiltroExportaciones));
    if (archivo.isEmpty()) return;
    const brumiax::ResultadoEscritura escrito = brumiax::escribirArchivoAtomico(
        rutaLocal(archivo), bytesGuardados(caja.toPlainText()), operaciones);
    if (!escrito.ok)
        servicio.mensaje(padre, conCausa(kMensajeNoSeAbre, escrito.detalle),
                         QString::fromUtf8(kTituloLecturaSalvar), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Ninguno);
}

void tomarFraccion(ServicioDialogos& servicio, QWidget* padre, QPlainTextEdit& caja,
                   std::string& generado, const QString& aviso, const QString& titulo,
                   const brumiax::OperacionesArchivo& operaciones) {
    servicio.mensaje(padre, aviso, titulo, ServicioDialogos::Ok, ServicioDialogos::Icono::Ninguno);
    mostrar(caja, generado);
    salvar(servicio, padre, caja, operaciones);
    generado.clear();
}

}  // namespace guardado_texto
