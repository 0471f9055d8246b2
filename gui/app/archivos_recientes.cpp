#include "app/archivos_recientes.h"

#include <QFileInfo>
#include <QSettings>

namespace archivos_recientes {

namespace {

const QString kClave = QStringLiteral("recentFiles");

void guardar(const QStringList& archivos) { QSettings().setValue(kClave, archivos); }

}  // namespace

QStringList lista() {
    // A settings file edited by hand may hold anything: only non-empty
    // entries count, each once, at most kMaximo of them.
    QStringList archivos;
    for (const QString& archivo : QSettings().value(kClave).toStringList())
        if (!archivo.isEmpty() && !archivos.contains(archivo) && archivos.size() < kMaximo)
            archivos.append(archivo);
    return archivos;
}

void anotar(const QString& archivo) {
    const QString ruta = QFileInfo(archivo).absoluteFilePath();
    QStringList archivos = lista();
    archivos.removeAll(ruta);
    archivos.prepend(ruta);
    while (archivos.size() > kMaximo) archivos.removeLast();
    guardar(archivos);
}

void quitar(const QString& archivo) {
    QStringList archivos = lista();
    archivos.removeAll(archivo);
    guardar(archivos);
}

void vaciar() { QSettings().remove(kClave); }

}  // namespace archivos_recientes
