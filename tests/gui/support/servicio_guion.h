#pragma once

#include "platform/servicio_dialogos.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <QVector>
#include <functional>

// A dialog service for tests: records every question asked and answers from a
// script, so no test ever enters a modal loop. Each dialog it is asked to run
// is also saved as a PNG for people to look at.
class ServicioGuion : public ServicioDialogos {
public:
    struct Pregunta {
        QString tipo;  // "mensaje", "abrir", "guardar", "dialogo"
        QString texto;
        QString titulo;
        int botones = 0;
        Icono icono = Icono::Ninguno;
        QString filtro;
    };
    struct PeticionAyuda {
        PaginaAyuda pagina;
        int tema;
    };
    using Guion = std::function<int(QDialog&)>;

    // Answers, taken in order; when a queue runs dry: OK, cancel, reject.
    QQueue<Boton> respuestasMensaje;
    QQueue<QString> archivos;
    QQueue<Guion> guiones;

    QVector<Pregunta> preguntas;
    QVector<PeticionAyuda> ayudas;

    Boton mensaje(QWidget* padre, const QString& texto, const QString& titulo, int botones,
                  Icono icono) override;
    QString abrirArchivo(QWidget* padre, const QString& titulo, const QString& directorio,
                         const QString& filtro) override;
    QString guardarArchivo(QWidget* padre, const QString& titulo, const QString& archivoInicial,
                           const QString& filtro) override;
    int ejecutar(QDialog& dialogo) override;
    void ayuda(QWidget* padre, PaginaAyuda pagina, int tema) override;

    // The messages asked, as "caption|text".
    QStringList mensajes() const;
    void olvidar();
};

// Saves a picture of a widget under the build folder.
void guardarCaptura(QWidget& widget, const QString& nombre);

// Points the settings (such as the plots' remembered theme) at a folder of
// the test's own, so that a test neither reads nor changes the user's.
void aislarAjustes();
