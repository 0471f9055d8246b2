#pragma once
// Reading and writing what the commands work on: system files through the
// document, exports and tables as Windows-1252 bytes, all written atomically.

#include "document/documento_sistema.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brumiax::cli {

// Ends the command with status 3 and the system's reason ("Permission
// denied", "Is a directory") when the file cannot be read; never opens it.
void comprobarLegible(const std::string& ruta);
// Opens a system file; a file that cannot be read or is damaged ends the
// command with status 3 and the reader's message.
std::unique_ptr<DocumentoSistema> abrirSistema(const std::string& ruta);
// Saves the document under `ruta` (status 4 when it cannot).
void guardarSistema(DocumentoSistema& documento, const std::string& ruta);
// Writes text generated in UTF-8 as the workbench saves it: Windows-1252 bytes
// to `ruta` atomically, or to standard output without a path.
void escribirExportacion(const std::string& texto, const std::string* ruta);
// Refuses, with status 4, an output path (when given) that is the file
// `entrada` the command reads: the result would replace what it was made from.
void rechazarSalidaSobreEntrada(const std::optional<std::string>& salida,
                                const std::string& entrada);
// Writes bytes unchanged to `ruta` atomically, or to standard output.
void escribirBytes(const std::string& bytes, const std::string* ruta);
// Clamps every value to its input variable's range, as the output calculator does.
void acotarEntradas(const Universo& entradas, std::vector<float>& valores);
// "%.9g" of each value, separated by one space.
std::string lineaSalidas(const std::vector<float>& salidas);

}  // namespace brumiax::cli
