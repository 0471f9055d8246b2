#pragma once
// The code export: the system as a C or C++ program, a text description or
// one C function for a microcontroller.

#include "generation/dialogo_con_trabajo.h"
#include "generation/trabajo_largo.h"

#include "codegen/generador_embebido.h"
#include "codegen/sistema_exportable.h"
#include "io/guardado_atomico.h"

#include <QDialog>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ServicioDialogos;

// Exports the system as a C program, a C++ program or a text description,
// shows the text and saves it. Texts longer than the size limit are handed to
// the user in fractions while they are generated. The embedded export shows
// its header and source together and saves them as the two files they are.
class DialogGenerarCodigo : public DialogoConTrabajo {
    Q_OBJECT
public:
    static constexpr long long TamanoMaximo = 55000;
    enum Forma { C = 1, CPP = 2, Texto = 3, Embebido = 4 };

    DialogGenerarCodigo(ServicioDialogos& servicio, const brumiax::SistemaExportable& sistema,
                        QWidget* padre = nullptr);

    int seleccion() const { return Seleccion; }
    // The text being generated (after a C or an embedded export it is empty again).
    const std::string& codigo() const { return Codigo; }
    // The file-system steps of a save; tests replace them to make writes fail.
    void operacionesArchivo(brumiax::OperacionesArchivo operaciones) {
        Operaciones = std::move(operaciones);
    }

    QPushButton* TButtonGenerar;
    QPushButton* TButtonSalvar;
    QPushButton* TButtonOk;
    QPushButton* TButtonHelp;
    QLabel* TStaticLineas;
    QPlainTextEdit* TEditCodigo;
    QRadioButton* TRadioButtonGenerarC;
    QRadioButton* TRadioButtonGenerarCPP;
    QRadioButton* TRadioButtonGenerarTexto;
    // The embedded export and its options, which only it enables.
    QRadioButton* TRadioButtonGenerarEmbebido;
    QLabel* TStaticNombreEmbebido;
    QLineEdit* TEditNombreEmbebido;
    QLabel* TStaticAritmetica;
    QComboBox* TComboAritmetica;

public slots:
    void seleccionGenerarC() { Seleccion = C; }
    void seleccionGenerarCPP() { Seleccion = CPP; }
    void seleccionGenerarTexto() { Seleccion = Texto; }
    void seleccionGenerarEmbebido() { Seleccion = Embebido; }
    void generar();
    void salvar();
    void ayuda();

private:
    void generarC();
    void generarCPP(const QString& nombre);
    void generarTexto();
    void generarEmbebido();
    // The other exports replace the box's text: it is theirs again.
    void olvidarEmbebido();
    void habilitarOpcionesEmbebido();
    // The check point of the exports: shows the length and hands over a fraction.
    void verTamano(std::string& codigo);
    brumiax::PuntoControl puntoControl();
    void mostrarLongitud(long long caracteres);
    void ocupar(bool ocupado);

    ServicioDialogos& Servicio;
    const brumiax::SistemaExportable Sistema;
    std::string Codigo;
    int Seleccion = Texto;
    ContadorCaracteres Contador;
    brumiax::OperacionesArchivo Operaciones;
    // The embedded export the box shows, with its name; Save writes its files.
    struct EmbebidoMostrado {
        brumiax::ExportacionEmbebida exportacion;
        QString nombre;
    };
    std::optional<EmbebidoMostrado> Mostrado;
};
