#include "io/lectura_archivo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brumiax {

namespace {

std::string razon(int codigo) { return codigo ? std::strerror(codigo) : std::string(); }

// Opens without waiting: a named pipe with no writer would otherwise hold
// the reader (and the workbench) for ever. Once open, reads wait again as
// usual, so a pipe that has a writer (a shell's /dev/stdin) is read whole and
// one without reads as empty.
std::FILE* abrirSinEsperar(const std::string& ruta, std::string& causa) {
    errno = 0;
    const int descriptor = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        causa = razon(errno);
        return nullptr;
    }
    const int banderas = ::fcntl(descriptor, F_GETFL);
    if (banderas >= 0) ::fcntl(descriptor, F_SETFL, banderas & ~O_NONBLOCK);
    std::FILE* archivo = ::fdopen(descriptor, "rb");
    if (!archivo) {
        causa = razon(errno);
        ::close(descriptor);
    }
    return archivo;
}

}  // namespace

LecturaArchivo leerArchivoCompleto(const std::string& ruta, std::size_t maximo) {
    LecturaArchivo lectura;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> archivo(abrirSinEsperar(ruta, lectura.causa),
                                                            &std::fclose);
    if (!archivo) return lectura;
    try {
        char bloque[65536];
        for (;;) {
            errno = 0;
            const std::size_t leidos = std::fread(bloque, 1, sizeof bloque, archivo.get());
            if (leidos > maximo - lectura.bytes.size()) {
                lectura.estado = LecturaArchivo::Estado::DemasiadoGrande;
                lectura.bytes = std::string();
                return lectura;
            }
            lectura.bytes.append(bloque, leidos);
            if (leidos < sizeof bloque) break;
        }
    } catch (const std::bad_alloc&) {
        lectura.estado = LecturaArchivo::Estado::NoSeLee;
        lectura.causa = "there is not enough memory to hold it";
        lectura.bytes = std::string();
        return lectura;
    }
    if (std::ferror(archivo.get())) {
        lectura.estado = LecturaArchivo::Estado::NoSeLee;
        lectura.causa = razon(errno);
        lectura.bytes = std::string();
        return lectura;
    }
    lectura.estado = LecturaArchivo::Estado::Leido;
    return lectura;
}

std::string causaIlegible(const std::string& ruta) {
    // Never opened here: opening a named pipe would wait for its writer.
    struct stat estado;
    if (::stat(ruta.c_str(), &estado) != 0) return razon(errno);
    if (S_ISDIR(estado.st_mode)) return razon(EISDIR);
    // A terminal would wait for someone to type; a disk or a socket holds no system.
    if (S_ISCHR(estado.st_mode) || S_ISBLK(estado.st_mode)) return "it is a device, not a file";
    if (S_ISSOCK(estado.st_mode)) return "it is a socket, not a file";
    if (::faccessat(AT_FDCWD, ruta.c_str(), R_OK, AT_EACCESS) != 0) return razon(errno);
    return {};
}

}  // namespace brumiax
