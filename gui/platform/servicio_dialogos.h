#pragma once
// The one way to modal questions, file dialogs and help, so tests can answer them.

#include <QString>

class QDialog;
class QWidget;

// Every modal question, file dialog and nested dialog of the workbench goes
// through this service, so the program shows the real Qt dialogs while tests
// answer them from a script without ever entering a modal loop.
class ServicioDialogos {
public:
    enum Boton { Ok = 0x1, Cancelar = 0x2 };
    enum class Icono { Ninguno, Informacion, Exclamacion, Pregunta, Error };
    enum class PaginaAyuda { Contenido, Buscar, Tema };

    virtual ~ServicioDialogos() = default;

    // Shows a message box with the given buttons (a combination of Boton)
    // and returns the button chosen.
    virtual Boton mensaje(QWidget* padre, const QString& texto, const QString& titulo, int botones,
                          Icono icono) = 0;

    // The open-file and save-file dialogs; an empty result means cancelled.
    virtual QString abrirArchivo(QWidget* padre, const QString& titulo, const QString& directorio,
                                 const QString& filtro) = 0;
    virtual QString guardarArchivo(QWidget* padre, const QString& titulo,
                                   const QString& archivoInicial, const QString& filtro) = 0;

    // Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int ejecutar(QDialog& dialogo) = 0;

    // Opens the help viewer at its contents, its search page or one topic.
    virtual void ayuda(QWidget* padre, PaginaAyuda pagina, int tema = 0) = 0;
};
