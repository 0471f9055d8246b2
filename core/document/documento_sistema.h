#pragma once
// One complete fuzzy logic system as a work window holds it: the model
// objects, the description, the definition and save flags, and the file name.
// The decisions of opening, saving, closing and autodefining are made here;
// dialogs and message boxes are the caller's.

#include "defuzzification/bloque_concrecion.h"
#include "inference/maquina_inferencia.h"
#include "inference/norma.h"
#include "io/archivo_dif.h"
#include "io/guardado_atomico.h"
#include "membership/universo.h"

#include <memory>
#include <string>

namespace brumiax {

constexpr std::size_t kLimiteDescripcion = 29;
constexpr const char* kFiltroArchivosDif = "BRUMIAX Files (*.dif)|*.dif|All Files (*.*)|*.*";
constexpr const char* kMensajeErrorGuardar = "An error has been occurred";
constexpr const char* kMensajeRedefinirReglas = "You must define again the rules";
constexpr const char* kMensajeSalir =
    "\xC2\xBF"
    "Do you want to exit?";
constexpr const char* kTituloAviso = "Warning";
constexpr const char* kTituloCambios = "File has changed";
constexpr const char* kTituloError = "Error";

// What an operation tells its caller. With an empty `mensaje` there is nothing
// to show; otherwise the caller shows it in a message box captioned `titulo`
// (with the exclamation icon for the "Warning" of an autodefinition).
struct ResultadoDocumento {
    bool ok = true;
    std::string mensaje;
    std::string titulo;
    // Save on a document never named: the caller asks for a name and calls
    // guardarComo with it.
    bool pideNombre = false;
    // The cause of a failed save, beyond the user's message.
    std::string detalle;
};

class DocumentoSistema {
public:
    // The default system: "Input 1" and "Output 1" with three sets each, one
    // rule, minimum operators, maximum conjunction, centre of gravity.
    DocumentoSistema();
    DocumentoSistema(const DocumentoSistema&) = delete;
    DocumentoSistema& operator=(const DocumentoSistema&) = delete;

    // ---- model -----------------------------------------------------------------------
    // Opening a file and rebuilding the engine replace these objects; take
    // references again afterwards.
    Universo& entradas() { return *Entradas; }
    const Universo& entradas() const { return *Entradas; }
    Universo& salidas() { return *Salidas; }
    const Universo& salidas() const { return *Salidas; }
    MaquinaInferencia& motor() { return *Motor; }
    const MaquinaInferencia& motor() const { return *Motor; }
    Norma& conj() { return *Conj; }
    const Norma& conj() const { return *Conj; }
    BloqueConcrecion& concreto() { return *Concreto; }
    const BloqueConcrecion& concreto() const { return *Concreto; }

    const std::string& descripcion() const { return Descripcion; }
    // Keeps at most the first 29 characters.
    void descripcion(const std::string& texto);

    // Replaces the conjunction norm everywhere it is shared; nullptr is ignored.
    void instalarConjuncion(std::unique_ptr<Norma> norma);

    // ---- flags -----------------------------------------------------------------------
    int definicionEntradas() const { return DefinicionEntradas; }
    void definicionEntradas(int v) { DefinicionEntradas = v; }
    int definicionSalidas() const { return DefinicionSalidas; }
    void definicionSalidas(int v) { DefinicionSalidas = v; }
    int definicionReglas() const { return DefinicionReglas; }
    void definicionReglas(int v) { DefinicionReglas = v; }
    int archivoNuevo() const { return ArchivoNuevo; }
    void archivoNuevo(int v) { ArchivoNuevo = v; }
    int archivoSinCambios() const { return ArchivoSinCambios; }
    void archivoSinCambios(int v) { ArchivoSinCambios = v; }
    const std::string& nombreArchivo() const { return NombreArchivo; }

    // Rules, Fast Definition and Training.
    bool EnableReglas() const { return DefinicionEntradas * DefinicionSalidas != 0; }
    // Save, Save As and the commands that evaluate rules.
    bool EnableCalcular() const { return DefinicionReglas != 0; }
    // True when the window may close without asking; otherwise the caller asks
    // kMensajeSalir (caption kTituloCambios, OK and Cancel) and closes on OK.
    bool CanClose() const { return ArchivoSinCambios == 0; }

    // ---- files -----------------------------------------------------------------------
    // Reads a system file. On success the document holds the file's system with
    // every definition flag at 1; on failure it keeps what it held, and the
    // message says why. Either way the document is named after the file and
    // has no unsaved changes; after a failure it still counts as never saved,
    // so a later Save asks for a name instead of overwriting the file.
    ResultadoDocumento abrir(const std::string& ruta);
    // Writes to the document's file, or asks for a name (pideNombre) when it
    // has never been saved under one.
    ResultadoDocumento guardar();
    // Writes to `ruta` (the name chosen in the save dialog) and takes it as
    // the document's file. A failed write leaves the target file, the name and
    // the flags as they were.
    ResultadoDocumento guardarComo(const std::string& ruta);
    // Takes over a complete system built elsewhere (an importer) with every
    // definition flag at 1. The document has no file name, counts as never
    // saved and has unsaved changes. `sistema` is left empty.
    void adoptarSistema(SistemaDif& sistema);
    // Puts back a system this document held before (undo and redo): the
    // model and description change, the file name and the flags do not.
    // `sistema` is left empty.
    void restaurarSistema(SistemaDif& sistema);
    // The file-system steps of a save; tests replace them to make writes fail.
    void operacionesArchivo(OperacionesArchivo operaciones) {
        Operaciones = std::move(operaciones);
    }

    // ---- commands ----------------------------------------------------------------------
    // The four universe autodefinitions, with the numbers the user accepted in
    // the autodefinition dialog. On success the result carries the "You must
    // define again the rules" warning to show.
    ResultadoDocumento AutodefinirEntradaRecta(int numeroVariables, int numeroConjuntos);
    ResultadoDocumento AutodefinirEntradaCurva(int numeroVariables, int numeroConjuntos);
    ResultadoDocumento AutodefinirSalidaRecta(int numeroVariables, int numeroConjuntos);
    ResultadoDocumento AutodefinirSalidaCurva(int numeroVariables, int numeroConjuntos);
    // The initial values of the autodefinition dialog for a universe: its
    // number of variables and the number of sets of its first variable (0
    // when it has none).
    static int numeroConjuntosPrimeraVariable(const Universo& universo);

    // A new engine over the current universes with one rule, a new maximum as
    // conjunction, and the block pointed at both. Rule commands run it first
    // when DefinicionReglas is 0 (see prepararReglas).
    void reconstruirMotor();
    // Rebuilds the engine when the rules are not defined, keeping its
    // implication, composition, AND and conjunction; true when it did.
    bool prepararReglas();

private:
    void adoptar(SistemaDif& sistema);
    ResultadoDocumento autodefinir(bool entradas, bool curvos, int numeroVariables,
                                   int numeroConjuntos);
    ResultadoDocumento escribir(const std::string& ruta);

    std::unique_ptr<Universo> Entradas;
    std::unique_ptr<Universo> Salidas;
    std::unique_ptr<MaquinaInferencia> Motor;
    std::unique_ptr<Norma> Conj;
    std::unique_ptr<BloqueConcrecion> Concreto;
    std::string Descripcion;
    int DefinicionEntradas = 0;
    int DefinicionSalidas = 0;
    int DefinicionReglas = 0;
    int ArchivoNuevo = 1;
    int ArchivoSinCambios = 0;
    std::string NombreArchivo;
    OperacionesArchivo Operaciones;
};

}  // namespace brumiax
