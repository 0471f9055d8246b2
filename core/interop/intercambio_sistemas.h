#pragma once
// What a workbench command or a command-line tool calls to exchange whole
// systems with other fuzzy-logic tools.
//
// Files: the importers accept UTF-8 (with or without a byte-order mark) and,
// for text that is not valid UTF-8, Windows-1252, with "\n" or "\r\n" line
// ends. The exporters return UTF-8 text with "\n" line ends; the caller writes
// those bytes unchanged, so the files are UTF-8 (ASCII for FCL names, which
// are identifiers).

#include "interop/exportador_fcl.h"
#include "interop/exportador_fis.h"
#include "interop/importador_fcl.h"
#include "interop/importador_fis.h"
#include "interop/intercambio.h"

#include <cstddef>
#include <string>

namespace brumiax {

// The format a file name's extension names (".fis" or ".fcl", any case);
// false for any other name.
bool formatoDeRuta(const std::string& ruta, FormatoIntercambio& formato);

// The largest ".fis" or ".fcl" file read; a system of a thousand rules takes
// less than a megabyte.
constexpr std::size_t kMaximoBytesIntercambio = std::size_t{64} << 20;

// Reads and imports a ".fis" or ".fcl" file, complete or not at all.
ResultadoImportacion importarSistema(const std::string& ruta);
// Imports a text already in memory (UTF-8).
ResultadoImportacion importarTexto(const std::string& texto, FormatoIntercambio formato);

// The system as the text of a file of `formato`. When the format cannot say
// everything the export is refused with the list of losses, unless
// `conPerdidas`, and then the list says what was approximated.
ResultadoExportacion exportarSistema(const DocumentoSistema& documento, FormatoIntercambio formato,
                                     bool conPerdidas);

// A file's bytes as UTF-8: kept when they are valid UTF-8, else read as
// Windows-1252.
std::string textoDeBytes(const std::string& bytes);

}  // namespace brumiax
