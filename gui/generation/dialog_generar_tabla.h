#pragma once
// The input-output table: the system evaluated on the grid of its inputs.

#include "generation/dialogo_con_trabajo.h"
#include "generation/trabajo_largo.h"

#include "codegen/sistema_exportable.h"
#include "io/guardado_atomico.h"

#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class ServicioDialogos;

// Evaluates the system on the grid of its inputs and shows one row per grid
// point; tables longer than the size limit are handed to the user in
// fractions while the rows are computed.
class DialogGenerarTabla : public DialogoConTrabajo {
    Q_OBJECT
public:
    static constexpr long long TamanoMaximo = 55000;

    DialogGenerarTabla(ServicioDialogos& servicio, const brumiax::SistemaExportable& sistema,
                       QWidget* padre = nullptr);

    const std::string& tabla() const { return Tabla; }
    int numLineas() const { return NumLineas; }
    void operacionesArchivo(brumiax::OperacionesArchivo operaciones) {
        Operaciones = std::move(operaciones);
    }

    QPushButton* TButtonGenerar;
    QPushButton* TButtonSalvar;
    QPushButton* TButtonOk;
    QPushButton* TButtonHelp;
    QPlainTextEdit* TEditTabla;
    QLabel* TStaticLineas;

public slots:
    void generar();
    void salvar();
    void ayuda();

private:
    // Runs after every row: shows the count and hands over a fraction.
    void verTamano(std::string& tabla, int numLineas);
    void mostrarFilas(int filas);
    void ocupar(bool ocupado);

    ServicioDialogos& Servicio;
    const brumiax::SistemaExportable Sistema;
    std::string Tabla;
    int NumLineas = 0;
    ContadorCaracteres Contador;
    brumiax::OperacionesArchivo Operaciones;
};
