#pragma once
// The command numbers of the menus and the tool bar, shared by frame and windows.

#include <QKeySequence>
#include <QString>
#include <QVector>

// Command numbers of the menus and the tool bar.
namespace comando {
enum Numero {
    Nuevo = 101,
    Abrir = 102,
    Guardar = 103,
    GuardarComo = 104,
    Cerrar = 105,
    Salir = 106,
    AutodefinirEntradaRecta = 107,
    VariableEntrada = 108,
    AutodefinirEntradaCurva = 109,
    Descripcion = 110,
    Entrenamiento = 111,
    AutodefinirSalidaRecta = 120,
    AutodefinirSalidaCurva = 121,
    VariableSalida = 123,
    Reglas = 127,
    Rapida = 128,
    Opciones = 130,
    Calcular = 134,
    PasoAPaso = 135,
    GenerarCodigo = 136,
    Contenido = 137,
    Buscar = 138,
    AcercaDe = 140,
    GenerarTabla = 141,
    FuncionTransferencia = 142,
    // An output over two inputs.
    Superficie = 143,
    // Exchange with other fuzzy-logic tools (.fis and .fcl files).
    Importar = 150,
    Exportar = 151,
    // Hybrid learning or derivative-free tuning on numeric data.
    Ajuste = 152,
    // A first system made from a table of data.
    NuevoDesdeDatos = 153,
    Cascada = 24361,
    Mosaico = 24363,
    OrganizarIconos = 24364,
    CerrarVentanas = 24365,
};
}  // namespace comando

// When a command is available.
enum class Disponibilidad {
    Siempre,           // handled by the document area or the frame
    VentanaActiva,     // a work window is active
    EntradasYSalidas,  // the active window's inputs and outputs are defined
    ReglasDefinidas,   // the active window's rules are defined
    HayVentanas,       // at least one work window exists
};

struct EntradaMenu {
    int numero;     // 0 for a separator
    QString texto;  // with "&" before the access key
    Disponibilidad disponibilidad;
    // The platform's own keys for the command, where it has some; the menu
    // shows them beside the text.
    QKeySequence::StandardKey atajo = QKeySequence::UnknownKey;
};

struct MenuComandos {
    QString titulo;
    QVector<EntradaMenu> entradas;
};

// What the availability rules need to know of the active work window.
struct EstadoVentana {
    int definicionEntradas = 0;
    int definicionSalidas = 0;
    int definicionReglas = 0;
};

namespace tabla_comandos {

const QVector<MenuComandos>& menus();
// The tool bar left to right; 0 stands for a separator.
const QVector<int>& barraHerramientas();
// The availability rule of a command number (Siempre for an unknown number).
Disponibilidad disponibilidadDe(int numero);
// activa is null when no work window is active.
bool disponible(Disponibilidad regla, const EstadoVentana* activa, int numeroVentanas);
// Resource path of a tool-bar picture.
QString imagenBoton(int numero);
// The keys of a command: the platform's for its standard key. Where a
// platform has none for Save As, Ctrl+Shift+S, as GNOME, KDE and macOS have.
QList<QKeySequence> teclas(const EntradaMenu& entrada);

}  // namespace tabla_comandos
