#pragma once
// The work window: one system document, its block diagram and its commands.

#include "app/pila_deshacer.h"
#include "app/tabla_comandos.h"

#include <QMdiSubWindow>
#include <memory>

namespace brumiax {
class DocumentoSistema;
struct ResultadoDocumento;
struct SistemaDif;
}  // namespace brumiax

class DiagramaBloques;
class ServicioDialogos;
class TVentanaDeTrabajoClient;

// A work window: owns one system document from creation to closing, draws it
// as a block diagram and carries out the commands addressed to it.
class TVentanaDeTrabajoChild : public QMdiSubWindow {
    Q_OBJECT
public:
    // Builds the default system and, when the document area reports a file,
    // reads it; a file that cannot be read is reported and the default stays.
    TVentanaDeTrabajoChild(TVentanaDeTrabajoClient& cliente, const QString& titulo);
    ~TVentanaDeTrabajoChild() override;

    brumiax::DocumentoSistema& documento() { return *Documento; }
    const brumiax::DocumentoSistema& documento() const { return *Documento; }
    DiagramaBloques* diagrama() const { return Diagrama; }
    EstadoVentana estado() const;

    // Runs the command of a menu item or tool-bar button. A command that
    // changes the system becomes one step of the undo history.
    void ejecutarComando(int numero);
    // The undo history of this window's system.
    PilaDeshacer* pila() const { return Pila; }
    // The name of the undo step a command makes, or empty for one that never
    // changes the system.
    static QString nombrePaso(int numero);

    // True when the document has no unsaved changes, or the user agrees to lose them.
    bool CanClose();
    // Closes once the question has already been answered elsewhere.
    void cerrarSinPreguntar();
    // True once the window has agreed to close and is on its way out.
    bool cerrando() const { return CierreConfirmado; }

    // Takes over a document made elsewhere (an imported system).
    // Takes a system made elsewhere (an import, a system from data) as one
    // step to undo, named `paso`.
    void adoptarDocumento(std::unique_ptr<brumiax::DocumentoSistema> documento,
                          const QString& paso = QStringLiteral("Import"));
    // Starts from a whole system (an example) as the window's first state: no
    // undo step, nothing to save until it changes, and a name asked on Save.
    // `sistema` is left empty.
    void empezarCon(brumiax::SistemaDif& sistema);

    // Redraws the diagram from the document and tells the frame that the
    // availability of commands may have changed.
    void actualizar();

signals:
    void estadoCambiado();
    // A command reached this window (menu, tool bar or a double click on the diagram).
    void comandoRecibido(int numero);

public slots:
    void guardar();
    void guardarComo();
    void Descripcion();
    void cerrar();
    void AutodefinirEntradaRecta();
    void AutodefinirEntradaCurva();
    void AutodefinirSalidaRecta();
    void AutodefinirSalidaCurva();

    // The editors and analysers that these open are built on top of this window.
    void VariableEntrada();
    void VariableSalida();
    void Reglas();
    void Rapida();
    void Opciones();
    void Entrenamiento();
    void ajustar();
    void FuncionTransferencia();
    void superficie();
    void Calcular();
    void PasoAPaso();
    void GenerarCodigo();
    void GenerarTabla();
    // Writes the system as a .fis or .fcl file for other tools.
    void exportar();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void despacharComando(int numero);
    // The system as it is now; the same copy as the last one while unchanged.
    InstantaneaSistema instantanea();
    void restaurar(const std::string& instantanea);
    // Records what `antes` became as one undo step named `nombre`.
    void registrarPaso(const QString& nombre, InstantaneaSistema antes);
    // Tells in the frame's status bar that a rule base of `reglas` rules was replaced.
    void avisarReglasReemplazadas(int reglas);
    void autodefinir(int caso);
    void mostrarResultado(const brumiax::ResultadoDocumento& resultado, bool exclamacion);

    TVentanaDeTrabajoClient& Cliente;
    ServicioDialogos& Servicio;
    std::unique_ptr<brumiax::DocumentoSistema> Documento;
    DiagramaBloques* Diagrama;
    bool CierreConfirmado = false;
    PilaDeshacer* Pila;
    InstantaneaSistema Actual;
};
