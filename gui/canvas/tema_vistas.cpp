/*
 * Keeps the one theme the plots share, read from the settings on first use and written back on
 * each change.
 */
#include "canvas/tema_vistas.h"

#include <QSettings>

namespace {
const char* const kClave = "plots/theme";
}

TemaVistas& TemaVistas::instancia() {
    static TemaVistas unica;
    return unica;
}

TemaVistas::TemaVistas() : Tema(paleta::Tema::Oscuro) {
    const QByteArray nombre = QSettings().value(kClave).toString().toLatin1();
    paleta::temaDeNombre(nombre.constData(), Tema);
}

void TemaVistas::tema(paleta::Tema nuevo) {
    if (nuevo == Tema) return;
    // The new theme is stored before the signal goes out, because connected slots read it back
    // through tema().
    Tema = nuevo;
    QSettings().setValue(kClave, QString::fromLatin1(paleta::nombreTema(nuevo)));
    emit cambiado();
}

ColoresPanel coloresPanel(paleta::Tema tema) {
    if (tema == paleta::Tema::Claro) return {Qt::white, QColor(150, 150, 150), QColor(40, 40, 40)};
    return {Qt::black, QColor(255, 0, 0), Qt::white};
}
