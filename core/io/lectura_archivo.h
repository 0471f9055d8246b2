#pragma once
// The whole content of a file for the readers that parse it in memory. A
// read never throws: a file that cannot be opened, that fails while it is
// read (a folder, a failing disk) or that is larger than its reader accepts
// is reported, with the system's reason when there is one. Opening never
// waits for a named pipe's writer.

#include <cstddef>
#include <string>

namespace brumiax {

struct LecturaArchivo {
    enum class Estado { Leido, NoSeAbre, NoSeLee, DemasiadoGrande };
    Estado estado = Estado::NoSeAbre;
    std::string bytes;  // the whole file when Leido
    std::string causa;  // the system's reason ("Is a directory"), may be empty
};

// Reads at most `maximo` bytes; a file with more is DemasiadoGrande, which
// also ends the reading of a device that never ends.
LecturaArchivo leerArchivoCompleto(const std::string& ruta, std::size_t maximo);

// Why the file `ruta` cannot be read, asked without opening it: empty when
// it exists, is no folder, device or socket, and the user may read it;
// otherwise the reason, the system's where it has one ("No such file or
// directory", "Permission denied", "Is a directory"). A named pipe passes:
// leerArchivoCompleto reads it without waiting for a writer, so a shell's
// pipe is read whole and one with no writer reads as empty.
std::string causaIlegible(const std::string& ruta);

}  // namespace brumiax
