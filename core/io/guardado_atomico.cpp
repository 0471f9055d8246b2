// Saves that replace a file whole, through the file system's own guarantees:
// a fresh file beside the target, flushed, then renamed over it.

#include "io/guardado_atomico.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <system_error>

namespace brumiax {

namespace fs = std::filesystem;

OperacionesArchivo operacionesArchivoReales() {
    OperacionesArchivo o;
    o.escribir = [](std::ostream& salida, const std::string& bytes) {
        salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(salida);
    };
    o.renombrar = [](const std::string& desde, const std::string& hacia) {
        return ::rename(desde.c_str(), hacia.c_str()) == 0;
    };
    o.sincronizar = [](int descriptor) { return ::fsync(descriptor) == 0; };
    return o;
}

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaximoEnlaces = 40;

std::string causa(int error) { return std::strerror(error); }

// Bytes go straight to the descriptor of the file this save created, never
// to whatever a path might name by the time they are written.
class BufferDescriptor : public std::streambuf {
public:
    explicit BufferDescriptor(int descriptor) : Descriptor(descriptor) {}
    int error() const { return Error; }

protected:
    std::streamsize xsputn(const char* datos, std::streamsize n) override {
        std::streamsize escritos = 0;
        while (escritos < n) {
            const ssize_t r =
                ::write(Descriptor, datos + escritos, static_cast<std::size_t>(n - escritos));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) {
                Error = r < 0 ? errno : EIO;
                break;
            }
            escritos += r;
        }
        return escritos;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    int Descriptor;
    int Error = 0;
};

// The file a save must replace: `ruta` itself, or the file its chain of
// symbolic links leads to. Empty, with `error` set, for a chain that does
// not end.
std::string archivoFinal(const std::string& ruta, std::string& error) {
    std::string actual = ruta;
    for (int saltos = 0;; ++saltos) {
        struct stat e {};
        if (::lstat(actual.c_str(), &e) != 0 || !S_ISLNK(e.st_mode)) return actual;
        std::error_code fallo;
        fs::path destino = fs::read_symlink(actual, fallo);
        if (fallo) {
            error = "the symbolic link " + actual + " cannot be read: " + fallo.message();
            return "";
        }
        if (saltos == kMaximoEnlaces) {
            error = "the path " + ruta + " leads through too many symbolic links to reach a file";
            return "";
        }
        if (destino.is_relative()) destino = fs::path(actual).parent_path() / destino;
        actual = destino.string();
    }
}

const char* clase(mode_t modo) {
    if (S_ISFIFO(modo)) return "a named pipe";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "a device";
    if (S_ISSOCK(modo)) return "a socket";
    return "a special file";
}

// What the permissions say. A process with every right (root) is held to
// the owner's bits, so a file its owner marked read-only stays so; anyone
// else gets what the system grants (bits, access lists, read-only mounts).
bool permiteEscritura(const std::string& archivo, const struct stat& e) {
    if (::geteuid() == 0 && (e.st_mode & S_IWUSR) == 0) return false;
    return ::faccessat(AT_FDCWD, archivo.c_str(), W_OK, AT_EACCESS) == 0;
}

// Refuses a target that is not a regular file the user may write; fills
// `estado` when it exists.
bool destinoAdmisible(const std::string& ruta, const std::string& archivo, bool& existe,
                      struct stat& estado, std::string& error) {
    existe = ::stat(archivo.c_str(), &estado) == 0;
    if (!existe) return true;  // a new file; its folder decides
    const std::string nombre = archivo == ruta ? ruta : ruta + " (a link to " + archivo + ")";
    if (S_ISDIR(estado.st_mode)) {
        error = "the target " + nombre + " is a folder, not a file";
        return false;
    }
    if (!S_ISREG(estado.st_mode)) {
        error = "the target " + nombre + " is " + clase(estado.st_mode) +
                ", not a regular file; nothing was written";
        return false;
    }
    if (!permiteEscritura(archivo, estado)) {
        error = "the file " + nombre + " is read-only; it was left as it was";
        return false;
    }
    return true;
}

// A new file beside `archivo`, private until it takes the target's
// permissions; a new target gets those of any newly created file.
int crearTemporal(const std::string& archivo, bool existe, std::string& temporal, int& error) {
    const mode_t modo = existe ? 0600 : 0666;
    for (int intento = 0; intento < 1000; ++intento) {
        temporal = archivo + ".guardando" + std::to_string(intento);
        const int d =
            ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, modo);
        if (d >= 0) return d;
        if (errno != EEXIST) break;
    }
    error = errno;
    return -1;
}

// The target's owner and group where the process may give them, then its
// permission bits (after the owner: a change of owner may clear bits).
bool heredarAtributos(int d, const struct stat& e) {
    if (::fchown(d, e.st_uid, e.st_gid) != 0) (void)!::fchown(d, static_cast<uid_t>(-1), e.st_gid);
    return ::fchmod(d, e.st_mode & 0777) == 0;
}

std::string carpetaDe(const std::string& archivo) {
    const fs::path carpeta = fs::path(archivo).parent_path();
    return carpeta.empty() ? "." : carpeta.string();
}

// The rename is only on the disk once the folder that holds it is.
bool sincronizarCarpeta(const std::string& archivo, const OperacionesArchivo& o, int& error) {
    const int d = ::open(carpetaDe(archivo).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) {
        error = errno;
        return false;
    }
    const bool ok = o.sincronizar(d);
    error = ok ? 0 : errno;
    ::close(d);
    // Some file systems cannot flush a folder and say so; nothing more can be done there.
    return ok || error == EINVAL;
}

OperacionesArchivo completar(const OperacionesArchivo& dadas) {
    OperacionesArchivo o = operacionesArchivoReales();
    if (dadas.escribir) o.escribir = dadas.escribir;
    if (dadas.renombrar) o.renombrar = dadas.renombrar;
    if (dadas.sincronizar) o.sincronizar = dadas.sincronizar;
    return o;
}

ResultadoEscritura fallo(std::string detalle) { return {false, std::move(detalle)}; }

}  // namespace

ResultadoEscritura escribirArchivoAtomico(const std::string& ruta, const std::string& bytes,
                                          const OperacionesArchivo& operaciones) {
    const OperacionesArchivo o = completar(operaciones);
    std::string error;
    const std::string archivo = archivoFinal(ruta, error);
    if (archivo.empty()) return fallo(error);
    bool existe = false;
    struct stat estado {};
    if (!destinoAdmisible(ruta, archivo, existe, estado, error)) return fallo(error);

    std::string temporal;
    int codigo = 0;
    const int d = crearTemporal(archivo, existe, temporal, codigo);
    if (d < 0)
        return fallo(codigo == ENOENT
                         ? "the folder of " + ruta + " does not exist"
                         : "cannot create a file in the folder of " + ruta + ": " + causa(codigo));

    BufferDescriptor buffer(d);
    std::ostream salida(&buffer);
    bool ok = o.escribir(salida, bytes) && salida.flush().good();
    codigo = buffer.error();
    std::string paso = "writing " + ruta + " failed";
    if (ok && existe && !heredarAtributos(d, estado)) {
        ok = false;
        codigo = errno;
        paso = "cannot give the new " + ruta + " the permissions of the old one";
    }
    if (ok && !o.sincronizar(d)) {
        ok = false;
        codigo = errno;
        paso = "cannot flush " + ruta + " to the disk";
    }
    if (::close(d) != 0 && ok) {
        ok = false;
        codigo = errno;
    }
    if (ok && !o.renombrar(temporal, archivo)) {
        ok = false;
        codigo = errno;
        paso = "cannot replace " + ruta;
    }
    if (!ok) {
        ::unlink(temporal.c_str());
        return fallo(paso + (codigo ? ": " + causa(codigo) : std::string()) +
                     "; the file was left as it was");
    }
    if (!sincronizarCarpeta(archivo, o, codigo))
        return fallo(
            "the file " + ruta +
            " was replaced, but its folder could not be flushed to the disk: " + causa(codigo));
    return {true, ""};
}

void sobrevivirLimiteTamano() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace brumiax
