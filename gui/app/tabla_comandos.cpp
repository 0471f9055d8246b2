/*
 * Holds the fixed tables behind the menus and the tool bar, and the rules that decide when a
 * command is enabled. The command number ties it together: the frame builds an item from each
 * entry, looks its rule up with disponibilidadDe and passes that rule to disponible with the
 * active window's state. Nothing here keeps changing state, so the answers depend on the arguments
 * and the tables alone.
 */
#include "app/tabla_comandos.h"

namespace tabla_comandos {

namespace {

using D = Disponibilidad;

// The rule is only a filler, since the frame skips entries numbered 0 before it reads anything
// else.
EntradaMenu separador() { return {0, {}, D::Siempre}; }

}  // namespace

// The order of menus and entries is the order on screen. The frame recognises "&File" and
// "&Window" by these exact titles to add its own items, so a change to either must be made there
// too.
const QVector<MenuComandos>& menus() {
    using namespace comando;
    // Built on the first call and kept until the program ends, so the returned reference and
    // references to its entries stay valid.
    static const QVector<MenuComandos> tabla = {
        {QStringLiteral("&File"),
         {{Nuevo, QStringLiteral("&New"), D::Siempre, QKeySequence::New},
          {NuevoDesdeDatos, QStringLiteral("New from &Data..."), D::Siempre},
          {Abrir, QStringLiteral("&Open"), D::Siempre, QKeySequence::Open},
          {Guardar, QStringLiteral("&Save"), D::ReglasDefinidas, QKeySequence::Save},
          {GuardarComo, QStringLiteral("Save &As"), D::ReglasDefinidas, QKeySequence::SaveAs},
          separador(),
          {Importar, QStringLiteral("&Import..."), D::Siempre},
          {Exportar, QStringLiteral("Ex&port..."), D::ReglasDefinidas},
          separador(),
          {Descripcion, QStringLiteral("&Description"), D::VentanaActiva},
          {Cerrar, QStringLiteral("&Close"), D::VentanaActiva, QKeySequence::Close},
          separador(),
          {Salir, QStringLiteral("&Exit"), D::Siempre, QKeySequence::Quit}}},
        {QStringLiteral("&Inputs"),
         {{AutodefinirEntradaRecta, QStringLiteral("&Trapezoidal Universe Autodefinition"),
           D::VentanaActiva},
          {AutodefinirEntradaCurva, QStringLiteral("&Bell Shaped Universe Autodefinition"),
           D::VentanaActiva},
          separador(),
          {VariableEntrada, QStringLiteral("&Define every variable"), D::VentanaActiva}}},
        {QStringLiteral("&Outputs"),
         {{AutodefinirSalidaRecta, QStringLiteral("&Trapezoidal Universe Autodefinition"),
           D::VentanaActiva},
          {AutodefinirSalidaCurva, QStringLiteral("&Bell Shaped Universe Autodefinition"),
           D::VentanaActiva},
          separador(),
          {VariableSalida, QStringLiteral("&Define every variable"), D::VentanaActiva}}},
        {QStringLiteral("In&ference"),
         {{Reglas, QStringLiteral("&Rules"), D::EntradasYSalidas},
          {Rapida, QStringLiteral("&Fast Definition"), D::EntradasYSalidas},
          separador(),
          {Opciones, QStringLiteral("&Mathematical Options"), D::VentanaActiva},
          separador(),
          {Entrenamiento, QStringLiteral("&Training"), D::EntradasYSalidas},
          {Ajuste, QStringLiteral("T&uning from Data..."), D::ReglasDefinidas}}},
        {QStringLiteral("&Analyzer"),
         {{FuncionTransferencia, QStringLiteral("View Transfer &Function"), D::ReglasDefinidas},
          {Superficie, QStringLiteral("S&urface"), D::ReglasDefinidas},
          separador(),
          {Calcular, QStringLiteral("&Calculate"), D::ReglasDefinidas},
          {PasoAPaso, QStringLiteral("Calculate &Step by Step"), D::ReglasDefinidas},
          separador(),
          {GenerarCodigo, QStringLiteral("&Generate code"), D::ReglasDefinidas},
          {GenerarTabla, QStringLiteral("Generate &Table"), D::ReglasDefinidas}}},
        {QStringLiteral("&Window"),
         {{Cascada, QStringLiteral("&Tile"), D::HayVentanas},
          {Mosaico, QStringLiteral("&Mosaic"), D::HayVentanas},
          {OrganizarIconos, QStringLiteral("&Arrange Icons"), D::HayVentanas},
          {CerrarVentanas, QStringLiteral("Close &Windows"), D::HayVentanas}}},
        {QStringLiteral("&Help"),
         {{Contenido, QStringLiteral("&Contents"), D::Siempre, QKeySequence::HelpContents},
          {Buscar, QStringLiteral("&Find"), D::Siempre},
          separador(),
          {AcercaDe, QStringLiteral("&About of..."), D::Siempre}}},
    };
    return tabla;
}

// Each number other than 0 must also appear in menus(), because the frame takes the button's text
// from the menu item.
const QVector<int>& barraHerramientas() {
    using namespace comando;
    static const QVector<int> botones = {
        Abrir,         Guardar,      0, VariableEntrada,      0,        VariableSalida, 0,
        Opciones,      Reglas,       0, FuncionTransferencia, Calcular, PasoAPaso,      0,
        GenerarCodigo, GenerarTabla,
    };
    return botones;
}

// A plain search through the table: 103 finds Save and gives ReglasDefinidas. The test for 0 keeps
// separators from counting as a match.
Disponibilidad disponibilidadDe(int numero) {
    for (const MenuComandos& menu : menus())
        for (const EntradaMenu& entrada : menu.entradas)
            if (entrada.numero == numero && numero != 0) return entrada.disponibilidad;
    return D::Siempre;
}

bool disponible(Disponibilidad regla, const EstadoVentana* activa, int numeroVentanas) {
    switch (regla) {
        case D::Siempre: return true;
        case D::HayVentanas: return numeroVentanas > 0;
        case D::VentanaActiva: return activa != nullptr;
        case D::EntradasYSalidas:
            // The product is nonzero only when both flags are: inputs defined and outputs not
            // gives 1 * 0 = 0, so the command stays off. The null test must come first, as the
            // state is read right after it.
            return activa && activa->definicionEntradas * activa->definicionSalidas != 0;
        case D::ReglasDefinidas: return activa && activa->definicionReglas != 0;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers
    // that check switches can point out a rule added without its case.
    return false;
}

QList<QKeySequence> teclas(const EntradaMenu& entrada) {
    // Entries that name no standard key carry UnknownKey and get an empty list, which leaves the
    // menu item without a shortcut.
    if (entrada.atajo == QKeySequence::UnknownKey) return {};
    QList<QKeySequence> lista = QKeySequence::keyBindings(entrada.atajo);
    // The fallback is for Save As alone; another standard key without a binding on the platform
    // simply gives no shortcut.
    if (lista.isEmpty() && entrada.atajo == QKeySequence::SaveAs)
        lista.append(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    return lista;
}

// Number 103 gives ":/toolbar/boton_103.svg", so a new button needs a picture in the resources
// under its own number.
QString imagenBoton(int numero) { return QStringLiteral(":/toolbar/boton_%1.svg").arg(numero); }

}  // namespace tabla_comandos
