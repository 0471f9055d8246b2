#pragma once
// The document area of the frame: creates, arranges and closes the work windows.

#include <QMdiArea>

class ServicioDialogos;
class TVentanaDeTrabajoChild;
struct Ejemplo;

// The document area of the frame: creates the work windows (New, Open),
// answers the help and about commands and arranges and closes its windows.
class TVentanaDeTrabajoClient : public QMdiArea {
    Q_OBJECT
public:
    static const QString FiltroArchivos;

    explicit TVentanaDeTrabajoClient(ServicioDialogos& servicio, QWidget* padre = nullptr);
    ~TVentanaDeTrabajoClient() override;

    // Work windows created by New or Open since start-up; never decreases.
    int NewChildNum = 0;
    // The file chosen in the open dialog while its work window is being created; null otherwise.
    const QString* FileData = nullptr;
    const QString* GetFileData() const { return FileData; }

    ServicioDialogos& servicio() const { return Servicio; }
    QList<TVentanaDeTrabajoChild*> ventanas() const;
    TVentanaDeTrabajoChild* ventanaActiva() const;

    // What Open and Import do once a file is chosen: a system file read in
    // a new work window, or a .fis or .fcl file imported into one.
    TVentanaDeTrabajoChild* abrirArchivo(const QString& archivo);
    TVentanaDeTrabajoChild* importarArchivo(const QString& archivo);
    // The files named when the workbench starts: each opens as Open or
    // Import would, by its extension, and one that fails says so as those
    // commands do without keeping the rest from opening.
    QList<TVentanaDeTrabajoChild*> abrirArchivos(const QStringList& archivos);
    // An example system in a new work window, as a document never saved:
    // Save asks for a name, so the example itself is never written.
    TVentanaDeTrabajoChild* abrirEjemplo(const Ejemplo& ejemplo);
    // The work window shown in the frame's title: the active one, or the one
    // that was active while a dialog has the focus. Null when there is none.
    TVentanaDeTrabajoChild* ventanaActual() const;

    // Asks every work window in turn; true when all of them may close. Stops
    // at the first that refuses, so the others stay as they are.
    bool puedenCerrarseTodas();

public slots:
    TVentanaDeTrabajoChild* nuevo();
    // A first system made from a table of data, in a new work window.
    TVentanaDeTrabajoChild* nuevoDesdeDatos();
    TVentanaDeTrabajoChild* abrir();
    // Opens a .fis or .fcl file of another tool in a new work window, as an
    // unsaved system; nothing opens when the file cannot be imported whole.
    TVentanaDeTrabajoChild* importar();
    void salir();
    void Contenido();
    void Buscar();
    void AcercaDe();

    void cascada();
    void mosaico();
    void organizarIconos();
    // Closes every work window once all have agreed; false when one refused.
    bool cerrarVentanas();

signals:
    // A work window was created or closed, or its document's flags changed.
    void ventanasCambiadas();

private:
    TVentanaDeTrabajoChild* InitChild();

    ServicioDialogos& Servicio;
};
