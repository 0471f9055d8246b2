/*
 * Answers dialog requests at once during GUI tests. Each request is logged before its answer is
 * taken from the head of a queue, so a test fills the queues first, runs the code that asks, then
 * inspects the log. Messages, file choices and dialogs share one log in order of arrival, while
 * both file methods also draw on one queue of paths; help requests are logged apart.
 */
#include "servicio_guion.h"

#include <QDir>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

void guardarCaptura(QWidget& widget, const QString& nombre) {
    QDir().mkpath(QStringLiteral(BRUMIAX_CAPTURAS));
    widget.grab().save(QStringLiteral(BRUMIAX_CAPTURAS "/") + nombre + QStringLiteral(".png"));
}

void aislarAjustes() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Static, so the folder outlives this call and lasts for the rest of the process. Call before
    // any settings object is created: setPath does not affect existing ones.
    static QTemporaryDir ajustes;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
}

ServicioDialogos::Boton ServicioGuion::mensaje(QWidget*, const QString& texto,
                                               const QString& titulo, int botones, Icono icono) {
    preguntas.append({QStringLiteral("mensaje"), texto, titulo, botones, icono, {}});
    return respuestasMensaje.isEmpty() ? Ok : respuestasMensaje.dequeue();
}

QString ServicioGuion::abrirArchivo(QWidget*, const QString& titulo, const QString&,
                                    const QString& filtro) {
    preguntas.append({QStringLiteral("abrir"), {}, titulo, 0, Icono::Ninguno, filtro});
    return archivos.isEmpty() ? QString() : archivos.dequeue();
}

QString ServicioGuion::guardarArchivo(QWidget*, const QString& titulo, const QString&,
                                      const QString& filtro) {
    preguntas.append({QStringLiteral("guardar"), {}, titulo, 0, Icono::Ninguno, filtro});
    return archivos.isEmpty() ? QString() : archivos.dequeue();
}

int ServicioGuion::ejecutar(QDialog& dialogo) {
    preguntas.append({QStringLiteral("dialogo"),
                      QString::fromLatin1(dialogo.metaObject()->className()),
                      dialogo.windowTitle(),
                      0,
                      Icono::Ninguno,
                      {}});
    dialogo.adjustSize();
    // Named after the class, so a later dialog of the same class overwrites the picture.
    guardarCaptura(dialogo, QString::fromLatin1(dialogo.metaObject()->className()));
    if (guiones.isEmpty()) return QDialog::Rejected;
    // The script leaves the queue before it runs, so a dialog opened from inside it takes the next
    // one.
    return guiones.dequeue()(dialogo);
}

void ServicioGuion::ayuda(QWidget*, PaginaAyuda pagina, int tema) { ayudas.append({pagina, tema}); }

QStringList ServicioGuion::mensajes() const {
    QStringList lista;
    for (const Pregunta& p : preguntas)
        if (p.tipo == QStringLiteral("mensaje"))
            lista.append(p.titulo + QLatin1Char('|') + p.texto);
    return lista;
}

void ServicioGuion::olvidar() {
    // Answers still queued are kept; only the records go.
    preguntas.clear();
    ayudas.clear();
}
