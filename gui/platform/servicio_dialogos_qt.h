#pragma once
// The dialog service as the program uses it: real Qt dialogs and one help window.

#include "platform/servicio_dialogos.h"

#include <QPointer>

class VisorAyuda;

// The service as the program uses it: real message boxes, file dialogs and
// modal loops, and one help viewer window shared by the whole session.
class ServicioDialogosQt : public ServicioDialogos {
public:
    ~ServicioDialogosQt() override;

    Boton mensaje(QWidget* padre, const QString& texto, const QString& titulo, int botones,
                  Icono icono) override;
    QString abrirArchivo(QWidget* padre, const QString& titulo, const QString& directorio,
                         const QString& filtro) override;
    QString guardarArchivo(QWidget* padre, const QString& titulo, const QString& archivoInicial,
                           const QString& filtro) override;
    int ejecutar(QDialog& dialogo) override;
    void ayuda(QWidget* padre, PaginaAyuda pagina, int tema) override;

private:
    QPointer<VisorAyuda> Visor;
};
