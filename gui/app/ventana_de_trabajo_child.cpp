/*
 * Runs one work window: a fuzzy system document, the block diagram that shows it and its undo
 * history. A command number reaches despacharComando, which calls the method for it; most of these
 * run a dialog on parts of the document. Those that change the system then set its definition
 * flags and its unsaved mark and call actualizar, which refreshes the diagram and emits
 * estadoCambiado. The mark, archivoSinCambios, is nonzero when there is something to save, the
 * reverse of how it reads. Saving ties it to the history's clean point, and closing goes through
 * CanClose.
 */
#include "app/ventana_de_trabajo_child.h"

#include "analysis/dialog_calcular.h"
#include "analysis/dialog_paso_a_paso.h"
#include "analysis/dialog_superficie.h"
#include "analysis/dialog_transferencia.h"
#include "app/archivos_recientes.h"
#include "app/dialog_descripcion.h"
#include "app/ventana_de_trabajo_client.h"
#include "diagram/diagrama_bloques.h"
#include "editors/operators/dialog_opcion.h"
#include "editors/rules/dialog_base_reglas.h"
#include "editors/rules/dialog_rapida.h"
#include "editors/variables/dialog_auto_entrada.h"
#include "editors/variables/dialog_variable_entrada.h"
#include "editors/variables/dialog_variable_salida.h"
#include "generation/dialog_ajuste.h"
#include "generation/dialog_entrena.h"
#include "generation/dialog_generar_codigo.h"
#include "generation/dialog_generar_tabla.h"
#include "platform/servicio_dialogos.h"
#include "platform/texto_qt.h"

#include "document/documento_sistema.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <exception>

using brumiax::DocumentoSistema;
using brumiax::ResultadoDocumento;

namespace {

// After a variable editor closes. An accepted run marks the universe as
// defined. Any run that invalidated the rules or changed the document leaves
// that known: the editors work in place and have no cancel, so edits made
// before Escape are in the document all the same.
void cerrarEditorVariables(ServicioDialogos& servicio, QWidget* ventana,
                           DocumentoSistema& documento, bool entradas, bool aceptado, int cambios,
                           bool modificado) {
    // A value of 1 means the edit left the rules invalid. Clearing their flag turns off the
    // commands that need rules, such as Save and Calculate, until they are defined again.
    if (cambios == 1) {
        servicio.mensaje(ventana, desdeUtf8(brumiax::kMensajeRedefinirReglas),
                         desdeUtf8(brumiax::kTituloAviso), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Exclamacion);
        documento.definicionReglas(0);
    }
    // Leaving the editor otherwise keeps the flag as it was. With aceptado false, cambios 0 and
    // modificado true, for example, the universe's state stays the same but the document is marked
    // unsaved below.
    if (aceptado) {
        if (entradas)
            documento.definicionEntradas(1);
        else
            documento.definicionSalidas(1);
    }
    if (aceptado || modificado || cambios == 1) documento.archivoSinCambios(1);
}

// Reading reports its own failures; an error of the file system that still
// escapes it becomes the same refusal, and the window keeps the default system.
ResultadoDocumento abrirDocumento(DocumentoSistema& documento, const std::string& ruta) {
    // This is called from the window's constructor, where an escaping exception would leave no
    // window at all. The result built in the handler is shown through mostrarResultado like any
    // other failed read.
    try {
        return documento.abrir(ruta);
    } catch (const std::exception& error) {
        ResultadoDocumento fallo;
        fallo.ok = false;
        fallo.mensaje = std::string("The file could not be read: ") + error.what();
        fallo.titulo = brumiax::kTituloFalloLectura;
        return fallo;
    }
}

}  // namespace

TVentanaDeTrabajoChild::TVentanaDeTrabajoChild(TVentanaDeTrabajoClient& cliente,
                                               const QString& titulo)
    : Cliente(cliente),
      Servicio(cliente.servicio()),
      Documento(std::make_unique<DocumentoSistema>()),
      Diagrama(new DiagramaBloques),
      Pila(new PilaDeshacer([this](const std::string& bytes) { restaurar(bytes); }, this)) {
    // Closing destroys the window and its document, so a pointer kept past that point must be able
    // to notice it, as the QPointer in the frame's window list does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    setWindowIcon(QIcon(QStringLiteral(":/icons/programa.svg")));
    setWidget(Diagrama);
    resize(560, 230);
    // Qt gives the window menu's Close the platform's Close keys, which File >
    // Close carries too; a key held twice fires neither, so the frame's keeps it.
    if (QMenu* menu = systemMenu())
        for (QAction* accion : menu->actions()) accion->setShortcuts({});

    // A zone of the diagram stands for a menu command and is sent by its number, so activating the
    // rules block does the same work as the Rules command.
    connect(Diagrama, &DiagramaBloques::zonaActivada, this, [this](geometria_diagrama::Zona zona) {
        switch (zona) {
            case geometria_diagrama::Zona::Entradas:
                ejecutarComando(comando::VariableEntrada);
                break;
            case geometria_diagrama::Zona::Salidas: ejecutarComando(comando::VariableSalida); break;
            case geometria_diagrama::Zona::Reglas: ejecutarComando(comando::Reglas); break;
            case geometria_diagrama::Zona::Motor: ejecutarComando(comando::Opciones); break;
            case geometria_diagrama::Zona::Ninguna: break;
        }
    });

    // Undoing back to the saved system leaves nothing to save; any other step does.
    connect(Pila, &PilaDeshacer::guardadoCambiado, this, [this](bool guardado) {
        Documento->archivoSinCambios(guardado ? 0 : 1);
        actualizar();
    });

    // A null pointer means that no file was asked for, and the document stays as its constructor
    // made it. A failed read is reported, but the window is still created.
    if (const QString* archivo = cliente.GetFileData()) {
        const ResultadoDocumento leido = abrirDocumento(*Documento, rutaLocal(*archivo));
        if (!leido.ok) mostrarResultado(leido, false);
    }
    // Needed on both paths, since this is what first fills the diagram.
    actualizar();
}

// Left to Qt, the history would be deleted as a child by the base class destructor, after the
// member Documento is gone, while its callbacks still use that document.
TVentanaDeTrabajoChild::~TVentanaDeTrabajoChild() {
    // The history goes before the document it restores.
    delete Pila;
}

// The flags are copied, so the result describes this moment only and must be asked for again after
// a command.
EstadoVentana TVentanaDeTrabajoChild::estado() const {
    EstadoVentana e;
    e.definicionEntradas = Documento->definicionEntradas();
    e.definicionSalidas = Documento->definicionSalidas();
    e.definicionReglas = Documento->definicionReglas();
    return e;
}

// To be called after any change to the document, because the diagram holds a copy of the data and
// not a link to it. The signal goes out last, so listeners find the diagram and the modified mark
// already up to date.
void TVentanaDeTrabajoChild::actualizar() {
    geometria_diagrama::DatosDiagrama datos;
    datos.definicionEntradas = Documento->definicionEntradas();
    datos.definicionSalidas = Documento->definicionSalidas();
    datos.definicionReglas = Documento->definicionReglas();
    datos.numeroEntradas = Documento->entradas().numeroVariables();
    datos.numeroSalidas = Documento->salidas().numeroVariables();
    datos.numeroReglas = Documento->motor().numeroReglas();
    datos.descripcion = desdeUtf8(Documento->descripcion());
    Diagrama->datos(datos);
    // Qt marks a maximized window's changes in the frame's title from here.
    Diagrama->setWindowModified(Documento->archivoSinCambios() != 0);
    emit estadoCambiado();
}

void TVentanaDeTrabajoChild::mostrarResultado(const ResultadoDocumento& resultado,
                                              bool exclamacion) {
    // An empty message means there is nothing to tell, so callers can pass every result here
    // without testing for success first.
    if (resultado.mensaje.empty()) return;
    Servicio.mensaje(
        this, conCausa(resultado.mensaje, resultado.detalle), desdeUtf8(resultado.titulo),
        ServicioDialogos::Ok,
        exclamacion ? ServicioDialogos::Icono::Exclamacion : ServicioDialogos::Icono::Ninguno);
}

void TVentanaDeTrabajoChild::despacharComando(int numero) {
    switch (numero) {
        case comando::Guardar: guardar(); break;
        case comando::GuardarComo: guardarComo(); break;
        case comando::Descripcion: Descripcion(); break;
        case comando::Cerrar: cerrar(); break;
        case comando::AutodefinirEntradaRecta: AutodefinirEntradaRecta(); break;
        case comando::AutodefinirEntradaCurva: AutodefinirEntradaCurva(); break;
        case comando::AutodefinirSalidaRecta: AutodefinirSalidaRecta(); break;
        case comando::AutodefinirSalidaCurva: AutodefinirSalidaCurva(); break;
        case comando::VariableEntrada: VariableEntrada(); break;
        case comando::VariableSalida: VariableSalida(); break;
        case comando::Reglas: Reglas(); break;
        case comando::Rapida: Rapida(); break;
        case comando::Opciones: Opciones(); break;
        case comando::Entrenamiento: Entrenamiento(); break;
        case comando::Ajuste: ajustar(); break;
        case comando::FuncionTransferencia: FuncionTransferencia(); break;
        case comando::Superficie: superficie(); break;
        case comando::Calcular: Calcular(); break;
        case comando::PasoAPaso: PasoAPaso(); break;
        case comando::GenerarCodigo: GenerarCodigo(); break;
        case comando::GenerarTabla: GenerarTabla(); break;
        case comando::Exportar: exportar(); break;
        // Numbers that the document area handles, such as New or Cascade, have no case here and
        // are ignored.
        default: break;
    }
}

void TVentanaDeTrabajoChild::guardar() {
    const ResultadoDocumento resultado = Documento->guardar();
    // The document has no name to save under. guardarComo does the rest itself, clean mark and
    // refresh included, so this method must stop here.
    if (resultado.pideNombre) {
        guardarComo();
        return;
    }
    mostrarResultado(resultado, false);
    // The flag read back from the document decides: after a save that leaves it nonzero, the
    // history keeps its old clean point. Once marked, undoing or redoing back to this step makes
    // Pila report the system as saved and clears the flag again.
    if (Documento->archivoSinCambios() == 0) Pila->setClean();
    actualizar();
}

void TVentanaDeTrabajoChild::guardarComo() {
    // The dialog starts at the file's present name, or in the current folder when the document has
    // none.
    const QString inicial = Documento->nombreArchivo().empty()
                                ? QDir::currentPath()
                                : QFile::decodeName(Documento->nombreArchivo().c_str());
    const QString archivo = Servicio.guardarArchivo(this, QStringLiteral("Save As"), inicial,
                                                    TVentanaDeTrabajoClient::FiltroArchivos);
    // An empty name means the dialog was cancelled; document, title and history stay as they were.
    if (archivo.isEmpty()) return;
    const ResultadoDocumento resultado = Documento->guardarComo(rutaLocal(archivo));
    // The title and the recent files take the new name only once the file is written, so a failed
    // save leaves the window under its old one.
    if (resultado.ok) {
        setWindowTitle(archivo);
        archivos_recientes::anotar(archivo);
    }
    mostrarResultado(resultado, false);
    if (Documento->archivoSinCambios() == 0) Pila->setClean();
    actualizar();
}

void TVentanaDeTrabajoChild::empezarCon(brumiax::SistemaDif& sistema) {
    Documento->adoptarSistema(sistema);
    // As it came, the system holds nothing the user could lose.
    Documento->archivoSinCambios(0);
    Actual.reset();
    actualizar();
}

void TVentanaDeTrabajoChild::Descripcion() {
    DialogDescripcion dialogo(Servicio, desdeUtf8(Documento->descripcion()), this);
    if (Servicio.ejecutar(dialogo) != QDialog::Accepted) return;
    // The old text is compared with what the document holds after the change, not with the
    // dialog's text, so accepting without an edit does not mark the system as changed.
    const std::string anterior = Documento->descripcion();
    Documento->descripcion(dialogo.descripcion().toStdString());
    // The description is saved with the system, so losing it must be asked about.
    if (Documento->descripcion() != anterior) Documento->archivoSinCambios(1);
    actualizar();
}

// Goes through closeEvent, so the user may still be asked and the window may stay open.
void TVentanaDeTrabajoChild::cerrar() { close(); }

// The case number carries two choices: 0 and 1 work on the inputs, 2 and 3 on the outputs, and
// within each pair the first is the Recta form and the second the Curva form. Case 2, for example,
// fails caso < 2, so the dialog starts from the output universe's counts, and
// AutodefinirSalidaRecta is run.
void TVentanaDeTrabajoChild::autodefinir(int caso) {
    const bool entradas = caso < 2;
    const brumiax::Universo& universo = entradas ? Documento->entradas() : Documento->salidas();
    DialogAutoEntrada dialogo(Servicio, caso, universo.numeroVariables(),
                              DocumentoSistema::numeroConjuntosPrimeraVariable(universo), this);
    // Nothing in the document has been touched yet, so cancelling needs no undoing.
    if (Servicio.ejecutar(dialogo) != QDialog::Accepted) return;
    const int nv = dialogo.numVar();
    const int nc = dialogo.numCon();
    ResultadoDocumento resultado;
    switch (caso) {
        case 0: resultado = Documento->AutodefinirEntradaRecta(nv, nc); break;
        case 1: resultado = Documento->AutodefinirEntradaCurva(nv, nc); break;
        case 2: resultado = Documento->AutodefinirSalidaRecta(nv, nc); break;
        default: resultado = Documento->AutodefinirSalidaCurva(nv, nc); break;
    }
    // The result is shown with the exclamation icon, whatever it says; one without a message stays
    // silent.
    mostrarResultado(resultado, true);
    actualizar();
}

void TVentanaDeTrabajoChild::AutodefinirEntradaRecta() { autodefinir(0); }
void TVentanaDeTrabajoChild::AutodefinirEntradaCurva() { autodefinir(1); }
void TVentanaDeTrabajoChild::AutodefinirSalidaRecta() { autodefinir(2); }
void TVentanaDeTrabajoChild::AutodefinirSalidaCurva() { autodefinir(3); }

// The editor works directly on the document's inputs, and the engine goes along because changing
// them can invalidate the rules. cambios starts at 0 and is read only after the dialog has run.
void TVentanaDeTrabajoChild::VariableEntrada() {
    int cambios = 0;
    DialogVariableEntrada editor(Servicio, cambios, Documento->entradas(), Documento->motor(),
                                 this);
    const bool aceptado = Servicio.ejecutar(editor) == QDialog::Accepted;
    // The editor must still exist here, as modificado() is asked of it after it has closed. The
    // true picks the input side's flag.
    cerrarEditorVariables(Servicio, this, *Documento, true, aceptado, cambios, editor.modificado());
    actualizar();
}

// The same sequence as for the inputs, with false to pick the output side. The outputs' editor is
// also given concreto() and conj().
void TVentanaDeTrabajoChild::VariableSalida() {
    int cambios = 0;
    DialogVariableSalida editor(Servicio, cambios, Documento->salidas(), Documento->motor(),
                                Documento->concreto(), Documento->conj(), this);
    const bool aceptado = Servicio.ejecutar(editor) == QDialog::Accepted;
    cerrarEditorVariables(Servicio, this, *Documento, false, aceptado, cambios,
                          editor.modificado());
    actualizar();
}

void TVentanaDeTrabajoChild::Reglas() {
    // The rules are prepared before the dialog receives the engine, so this call cannot move below
    // it.
    Documento->prepararReglas();
    DialogBaseReglas dialogo(Servicio, Documento->motor(), this);
    Servicio.ejecutar(dialogo);
    // The dialog's result is not looked at: however it closes, the rules count as defined and the
    // system as changed, which enables the commands that wait for rules.
    Documento->definicionReglas(1);
    Documento->archivoSinCambios(1);
    actualizar();
}

void TVentanaDeTrabajoChild::Rapida() {
    // The same frame as Reglas around another dialog: prepare first, then mark the rules defined
    // and the system changed whichever way it closes.
    Documento->prepararReglas();
    DialogRapida dialogo(Servicio, Documento->motor(), this);
    Servicio.ejecutar(dialogo);
    Documento->definicionReglas(1);
    Documento->archivoSinCambios(1);
    actualizar();
}

void TVentanaDeTrabajoChild::Opciones() {
    DialogOpcion dialogo(Servicio, *Documento, this);
    Servicio.ejecutar(dialogo);
    // Set without looking at how the dialog closed, so opening the options is enough to leave the
    // system marked as unsaved.
    Documento->archivoSinCambios(1);
    actualizar();
}
void TVentanaDeTrabajoChild::Entrenamiento() {
    // Here the return value counts: the rules become defined only when prepararReglas returns
    // true, and otherwise their flag keeps its value. This happens before the dialog opens, so it
    // holds even if the user leaves at once.
    if (Documento->prepararReglas()) Documento->definicionReglas(1);
    DialogEntrena dialogo(Servicio, Documento->motor(), this);
    Servicio.ejecutar(dialogo);
    // What the dialog learned is already in the engine, whichever way it closed.
    Documento->archivoSinCambios(1);
    actualizar();
}
void TVentanaDeTrabajoChild::ajustar() {
    DialogAjuste dialogo(Servicio, *Documento, this);
    // Unlike training, this asks for both an accepted dialog and a result. If either is missing,
    // the system is neither marked as changed nor drawn again.
    if (Servicio.ejecutar(dialogo) != QDialog::Accepted || !dialogo.hayResultado()) return;
    Documento->archivoSinCambios(1);
    actualizar();
}
// The analysers change no flag: what they leave in the model (the fuzzifiers'
// positions, an output's grid) is a by-product of looking, not an edit.
void TVentanaDeTrabajoChild::FuncionTransferencia() {
    DialogTransferencia dialogo(Servicio, Documento->entradas(), Documento->salidas(),
                                Documento->concreto(), this);
    // With no flag set, there is no call to actualizar() either; the same goes for the three
    // methods that follow.
    Servicio.ejecutar(dialogo);
}

void TVentanaDeTrabajoChild::superficie() {
    DialogSuperficie dialogo(Servicio, Documento->entradas(), Documento->salidas(),
                             Documento->concreto(), this);
    Servicio.ejecutar(dialogo);
}

void TVentanaDeTrabajoChild::Calcular() {
    DialogCalcular dialogo(Servicio, Documento->entradas(), Documento->salidas(),
                           Documento->concreto(), this);
    Servicio.ejecutar(dialogo);
}

void TVentanaDeTrabajoChild::PasoAPaso() {
    DialogPasoAPaso dialogo(Servicio, Documento->entradas(), Documento->salidas(),
                            Documento->concreto(), this);
    Servicio.ejecutar(dialogo);
}

void TVentanaDeTrabajoChild::GenerarCodigo() {
    // Through a const reference only const accessors can be called, so gathering the parts for the
    // dialog cannot change the system.
    const DocumentoSistema& d = *Documento;
    DialogGenerarCodigo dialogo(
        Servicio, {d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj()}, this);
    Servicio.ejecutar(dialogo);
}

void TVentanaDeTrabajoChild::GenerarTabla() {
    // Takes the same five parts as the code generator, again through a const reference, and leaves
    // the unsaved mark alone.
    const DocumentoSistema& d = *Documento;
    DialogGenerarTabla dialogo(
        Servicio, {d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj()}, this);
    Servicio.ejecutar(dialogo);
}

bool TVentanaDeTrabajoChild::CanClose() {
    // The confirmed flag is tested first, so a window whose closing is already settled is not
    // asked about a second time. The question is also skipped when the document itself allows the
    // close.
    if (CierreConfirmado || Documento->CanClose()) return true;
    // Exit and "Close Windows" ask every changed window in turn, so the caption
    // says which document the question is about.
    const QString titulo = desdeUtf8(brumiax::kTituloCambios) + QStringLiteral(" - ") +
                           QFileInfo(windowTitle()).fileName();
    const ServicioDialogos::Boton respuesta = Servicio.mensaje(
        this, desdeUtf8(brumiax::kMensajeSalir), titulo,
        ServicioDialogos::Ok | ServicioDialogos::Cancelar, ServicioDialogos::Icono::Ninguno);
    // Only Ok allows the close; any other answer keeps the window. For a title such as
    // "/datos/motor.fis" the caption above ends in " - motor.fis".
    return respuesta == ServicioDialogos::Ok;
}

void TVentanaDeTrabajoChild::cerrarSinPreguntar() {
    // Must be set before close(), because closeEvent reads it to skip the question.
    CierreConfirmado = true;
    close();
}

void TVentanaDeTrabajoChild::closeEvent(QCloseEvent* evento) {
    // Ignoring the event is what keeps the window open, with its document untouched.
    if (!CierreConfirmado && !CanClose()) {
        evento->ignore();
        return;
    }
    // Set before the base class handles the event, so a further close event or a call to CanClose
    // does not ask again.
    CierreConfirmado = true;
    QMdiSubWindow::closeEvent(evento);
    // Sent once the base class has handled the close. The object still exists, since
    // WA_DeleteOnClose defers the deletion to the event loop, so listeners may still call this
    // window.
    emit estadoCambiado();
}
