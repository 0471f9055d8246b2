#pragma once
// What the export dialogs share: their file filters, the way generated text
// enters an edit box, and saving an edit box's text to a file.

#include "io/guardado_atomico.h"

#include <QString>
#include <string>

class QPlainTextEdit;
class QWidget;
class ServicioDialogos;

namespace guardado_texto {

// The filters of the save dialog of the exports and of the pattern reader,
// written as "Description|pattern|Description|pattern".
inline constexpr const char* kFiltroExportaciones =
    "C Files (*.c)|*.c| CPP Files (*.cpp)|*.cpp| All Files (*.*)|*.*|Text Files (*.txt)|*.txt";
inline constexpr const char* kFiltroPatrones = "Text Files (*.txt)|*.txt|All files (*.*)|*.*";

inline constexpr const char* kMensajeNoSeAbre = "Unable to open file ";
inline constexpr const char* kTituloLecturaSalvar = "Lecutre error";

// A "Description|pattern|..." filter as Qt's file dialogs take it. "*.*"
// becomes "*" so that files without an extension are listed too.
QString filtroQt(const char* filtro);

// Generated UTF-8 text with CR LF line ends as an edit box holds it (one
// paragraph per line).
QString textoParaCaja(const std::string& utf8);
// Shows generated text in the box, replacing what it held.
void mostrar(QPlainTextEdit& caja, const std::string& utf8);

// The bytes a save writes: every line of the text, an empty last line
// included, followed by CR LF, in Windows-1252.
std::string bytesGuardados(const QString& texto);

// Asks for a file name and writes the box's text there without ever leaving
// a half-written file; a failed write keeps the file that was there and is
// reported. A cancelled dialog does nothing.
void salvar(ServicioDialogos& servicio, QWidget* padre, const QPlainTextEdit& caja,
            const brumiax::OperacionesArchivo& operaciones);

// A fraction of a large export: the warning, the fraction shown in the box
// and offered for saving, and the generated text emptied so that generation
// goes on from nothing.
void tomarFraccion(ServicioDialogos& servicio, QWidget* padre, QPlainTextEdit& caja,
                   std::string& generado, const QString& aviso, const QString& titulo,
                   const brumiax::OperacionesArchivo& operaciones);

}  // namespace guardado_texto
