#include "app/ejemplos.h"

#include "platform/texto_qt.h"

#include "io/archivo_dif.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ejemplos {

namespace {

const QString kCarpeta = QStringLiteral(":/examples/");

}  // namespace

bool leer(const QString& recurso, brumiax::SistemaDif& sistema, QString& mensaje) {
    QFile archivo(recurso);
    if (!archivo.open(QIODevice::ReadOnly)) {
        mensaje = QStringLiteral("The example %1 is not in this program.").arg(recurso);
        return false;
    }
    const QByteArray bytes = archivo.readAll();
    const brumiax::ResultadoLectura lectura =
        brumiax::leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                std::size_t(bytes.size()), sistema);
    // On success mensaje keeps whatever the caller had in it.
    if (!lectura.ok) mensaje = desdeUtf8(lectura.mensaje);
    return lectura.ok;
}

QVector<Ejemplo> todos() {
    QVector<Ejemplo> lista;
    for (const QString& nombre : QDir(kCarpeta).entryList({QStringLiteral("*.dif")}, QDir::Files)) {
        Ejemplo ejemplo{kCarpeta + nombre, QString()};
        brumiax::SistemaDif sistema;
        QString mensaje;
        if (leer(ejemplo.recurso, sistema, mensaje))
            ejemplo.titulo = desdeUtf8(sistema.descripcion).trimmed();
        // An example without a description, or one that cannot be read (it
        // says why when chosen), goes by its file's name.
        if (ejemplo.titulo.isEmpty()) ejemplo.titulo = QFileInfo(nombre).completeBaseName();
        lista.append(ejemplo);
    }
    // Compares by the user's locale instead of by character codes, which would put every capital
    // before the small letters.
    QCollator orden;
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(lista.begin(), lista.end(), [&orden](const Ejemplo& a, const Ejemplo& b) {
        return orden.compare(a.titulo, b.titulo) < 0;
    });
    return lista;
}

}  // namespace ejemplos
