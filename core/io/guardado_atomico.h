#pragma once
// The one save routine of the program: systems, exports, tables, FIS and FCL
// files and training results all reach the disk through it, so every file the
// user names is replaced whole or not at all, keeps its permissions, owner and
// links, and is on the disk when success is reported.

#include <functional>
#include <iosfwd>
#include <string>

namespace brumiax {

// The file-system steps of a save, replaceable so that tests can make them
// fail or watch their order. An empty step does the real thing.
struct OperacionesArchivo {
    // Writes all bytes to the open stream; false when it could not.
    std::function<bool(std::ostream&, const std::string&)> escribir;
    // Moves the finished temporary file over the target.
    std::function<bool(const std::string& desde, const std::string& hacia)> renombrar;
    // Flushes an open file, or an open folder, to the disk.
    std::function<bool(int descriptor)> sincronizar;
};
OperacionesArchivo operacionesArchivoReales();

struct ResultadoEscritura {
    bool ok = false;
    std::string detalle;  // why it failed, in words the user can act on
};

// Writes `bytes` to the file `ruta`. A symbolic link is written through: the
// file it leads to is replaced and the link stays. The target must be a
// regular file that its permissions let the user write, or not exist yet; a
// folder, a named pipe, a device or a read-only file is refused untouched.
//
// The bytes go to a temporary file beside the target, which takes the
// target's permission bits (and its owner and group where the process may
// set them), is flushed to the disk, and is renamed over the target; the
// folder is then flushed too. On any failure the temporary file is removed
// and the target is left as it was.
ResultadoEscritura escribirArchivoAtomico(const std::string& ruta, const std::string& bytes,
                                          const OperacionesArchivo& operaciones);

// A program calls this once at start: past a file-size limit (ulimit -f) a
// write then fails with "File too large", so the save reports it and removes
// its temporary file, instead of the process dying mid-write.
void sobrevivirLimiteTamano();

}  // namespace brumiax
