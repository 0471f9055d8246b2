/*
 * Saves files through the real atomic writer and checks what is then on disk. A table of targets
 * (plain files, links, a pipe, a device, folders) goes through one loop that lays out a fresh
 * folder, saves, and checks the result, the contents or the message, and the number of entries.
 * Another test checks owner and group and needs root. The last one wraps the write, rename and
 * flush operations to note each step, and checks the order that makes a save durable and that a
 * failed flush leaves the target alone.
 */
#include "carpeta_temporal.h"
#include "io/guardado_atomico.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// lstat does not follow links, so a link shows up as itself; stat would report the file behind it
// and esEnlace could never be true.
struct stat estado(const std::string& ruta) {
    struct stat e {};
    EXPECT_EQ(::lstat(ruta.c_str(), &e), 0) << ruta;
    return e;
}

unsigned permisos(const std::string& ruta) { return estado(ruta).st_mode & 07777u; }

void archivoConPermisos(const std::string& ruta, const std::string& bytes, unsigned modo) {
    escribirArchivo(ruta, bytes);
    // chmod comes after the writing because 0444 would keep an ordinary user from writing the
    // file, and because the umask does not touch what chmod sets.
    ASSERT_EQ(::chmod(ruta.c_str(), modo), 0);
}

// The target is stored as given, so a relative one is resolved from the link's own folder. The
// link's path is returned for the cases to hand to the save.
std::string enlace(const std::string& ruta, const std::string& destino) {
    EXPECT_EQ(::symlink(destino.c_str(), ruta.c_str()), 0) << ruta;
    return ruta;
}

bool esEnlace(const std::string& ruta) { return S_ISLNK(estado(ruta).st_mode); }

// umask gives the old mask only when a new one is set, so it is put to 0 and restored at once; it
// belongs to the whole process.
unsigned mascaraCreacion() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return mascara;
}

const std::string kViejo = "old contents";
const std::string kNuevo = "new contents, longer than the old ones";

// One target of a save: how the folder is laid out, the path handed to the
// save, and what must hold afterwards.
struct Caso {
    const char* nombre;
    std::function<std::string(const CarpetaTemporal&)> preparar;
    bool aceptado;
    const char* motivo;  // a word of the refusal's message
    std::function<void(const CarpetaTemporal&)> comprobar;
    int creados = 0;  // files the save adds to the folder
};

// Counts folders and links as well as files, at any depth, so a temporary file left beside a
// link's target in a subfolder is noticed.
std::size_t entradasBajo(const CarpetaTemporal& c) {
    std::size_t n = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(c.ruta("")); it != decltype(it)();
         ++it)
        ++n;
    return n;
}

}  // namespace

TEST(GuardadoAtomico, TargetsAreReplacedOrRefusedAsTheirKindRequires) {
    // What an ordinary creation gives: with a mask of 022, 0666 becomes 0644. A save that goes
    // through a temporary file must not leave a narrower mode on a new target.
    const unsigned nuevoPorDefecto = 0666u & ~mascaraCreacion();
    const Caso casos[] = {
        {"new file takes the usual permissions",
         [](const CarpetaTemporal& c) { return c.ruta("nuevo.dif"); }, true, "",
         [&](const CarpetaTemporal& c) {
             EXPECT_EQ(permisos(c.ruta("nuevo.dif")), nuevoPorDefecto);
         },
         1},
        {"private file stays private",
         [](const CarpetaTemporal& c) {
             archivoConPermisos(c.ruta("s.dif"), kViejo, 0600);
             return c.ruta("s.dif");
         },
         true, "", [](const CarpetaTemporal& c) { EXPECT_EQ(permisos(c.ruta("s.dif")), 0600u); }},
        {"group-readable file keeps its bits",
         [](const CarpetaTemporal& c) {
             archivoConPermisos(c.ruta("s.dif"), kViejo, 0640);
             return c.ruta("s.dif");
         },
         true, "", [](const CarpetaTemporal& c) { EXPECT_EQ(permisos(c.ruta("s.dif")), 0640u); }},
        {"read-only file is refused",
         [](const CarpetaTemporal& c) {
             archivoConPermisos(c.ruta("s.dif"), kViejo, 0444);
             return c.ruta("s.dif");
         },
         false, "read-only",
         [](const CarpetaTemporal& c) {
             EXPECT_EQ(leerArchivo(c.ruta("s.dif")), kViejo);
             EXPECT_EQ(permisos(c.ruta("s.dif")), 0444u);
         }},
        {"link is written through and stays a link",
         [](const CarpetaTemporal& c) {
             std::filesystem::create_directory(c.ruta("otra"));
             archivoConPermisos(c.ruta("otra/real.dif"), kViejo, 0600);
             return enlace(c.ruta("enlace.dif"), "otra/real.dif");
         },
         true, "",
         [](const CarpetaTemporal& c) {
             EXPECT_TRUE(esEnlace(c.ruta("enlace.dif")));
             EXPECT_EQ(leerArchivo(c.ruta("otra/real.dif")), kNuevo);
             EXPECT_EQ(permisos(c.ruta("otra/real.dif")), 0600u);
         }},
        {"chain of links ends at the file",
         [](const CarpetaTemporal& c) {
             archivoConPermisos(c.ruta("real.dif"), kViejo, 0644);
             enlace(c.ruta("medio.dif"), c.ruta("real.dif"));
             return enlace(c.ruta("primero.dif"), "medio.dif");
         },
         true, "",
         [](const CarpetaTemporal& c) {
             EXPECT_TRUE(esEnlace(c.ruta("primero.dif")));
             EXPECT_TRUE(esEnlace(c.ruta("medio.dif")));
             EXPECT_EQ(leerArchivo(c.ruta("real.dif")), kNuevo);
         }},
        {"dangling link creates the file it names",
         [](const CarpetaTemporal& c) { return enlace(c.ruta("enlace.dif"), "aun-no.dif"); }, true,
         "",
         [](const CarpetaTemporal& c) {
             EXPECT_TRUE(esEnlace(c.ruta("enlace.dif")));
             EXPECT_EQ(leerArchivo(c.ruta("aun-no.dif")), kNuevo);
         },
         1},
        {"link to a read-only file is refused",
         [](const CarpetaTemporal& c) {
             archivoConPermisos(c.ruta("real.dif"), kViejo, 0444);
             return enlace(c.ruta("enlace.dif"), "real.dif");
         },
         false, "read-only",
         [](const CarpetaTemporal& c) {
             EXPECT_TRUE(esEnlace(c.ruta("enlace.dif")));
             EXPECT_EQ(leerArchivo(c.ruta("real.dif")), kViejo);
         }},
        {"links in a loop are refused",
         [](const CarpetaTemporal& c) {
             enlace(c.ruta("a.dif"), "b.dif");
             return enlace(c.ruta("b.dif"), "a.dif");
         },
         false, "symbolic links",
         [](const CarpetaTemporal& c) {
             EXPECT_TRUE(esEnlace(c.ruta("a.dif")));
             EXPECT_TRUE(esEnlace(c.ruta("b.dif")));
         }},
        {"named pipe is refused without blocking",
         [](const CarpetaTemporal& c) {
             // Opening a pipe for writing normally waits for a reader; none comes here, so a save
             // that simply opened it would hang the test.
             EXPECT_EQ(::mkfifo(c.ruta("tubo").c_str(), 0644), 0);
             return c.ruta("tubo");
         },
         false, "not a regular file",
         [](const CarpetaTemporal& c) { EXPECT_TRUE(S_ISFIFO(estado(c.ruta("tubo")).st_mode)); }},
        {"link to a device is refused",
         [](const CarpetaTemporal& c) { return enlace(c.ruta("nulo"), "/dev/null"); }, false,
         "not a regular file",
         [](const CarpetaTemporal& c) {
             EXPECT_TRUE(esEnlace(c.ruta("nulo")));
             // Confirms the device itself was not replaced by a regular file, which a process with
             // the rights could do by renaming over it.
             EXPECT_TRUE(S_ISCHR(estado("/dev/null").st_mode));
         }},
        {"folder is refused",
         [](const CarpetaTemporal& c) {
             std::filesystem::create_directory(c.ruta("carpeta"));
             return c.ruta("carpeta");
         },
         false, "folder",
         [](const CarpetaTemporal& c) {
             EXPECT_TRUE(std::filesystem::is_directory(c.ruta("carpeta")));
         }},
        {"folder that does not exist",
         [](const CarpetaTemporal& c) { return c.ruta("falta/s.dif"); },
         false,
         "folder",
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CarpetaTemporal carpeta;
        const std::string ruta = caso.preparar(carpeta);
        // Counted after the layout is in place, so that only what the save adds makes the
        // difference.
        const std::size_t antes = entradasBajo(carpeta);
        const ResultadoEscritura r =
            escribirArchivoAtomico(ruta, kNuevo, operacionesArchivoReales());
        EXPECT_EQ(r.ok, caso.aceptado) << r.detalle;
        if (caso.aceptado) {
            EXPECT_EQ(leerArchivo(ruta), kNuevo);
        } else {
            EXPECT_NE(r.detalle.find(caso.motivo), std::string::npos) << r.detalle;
            EXPECT_NE(r.detalle.find(ruta), std::string::npos) << r.detalle;
        }
        if (caso.comprobar) caso.comprobar(carpeta);
        // Replacing a file must add 0 entries, since the new contents take over its name; a target
        // that did not exist adds 1.
        EXPECT_EQ(entradasBajo(carpeta), antes + static_cast<std::size_t>(caso.creados))
            << "no temporary file is left behind";
    }
}

TEST(GuardadoAtomico, OwnerAndGroupStayWhereTheProcessMaySetThem) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a process with every right may give a file to another user";
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta("ajeno.dif");
    archivoConPermisos(ruta, kViejo, 0640);
    // An id other than 0 is needed: files root creates normally belong to user 0, so a replacement
    // that did not carry the owner over would show it.
    constexpr uid_t kOtroUsuario = 65534;
    constexpr gid_t kOtroGrupo = 65534;
    ASSERT_EQ(::chown(ruta.c_str(), kOtroUsuario, kOtroGrupo), 0);
    ASSERT_TRUE(escribirArchivoAtomico(ruta, kNuevo, operacionesArchivoReales()).ok);
    const struct stat e = estado(ruta);
    EXPECT_EQ(e.st_uid, kOtroUsuario);
    EXPECT_EQ(e.st_gid, kOtroGrupo);
    EXPECT_EQ(e.st_mode & 07777u, 0640u);
    EXPECT_EQ(leerArchivo(ruta), kNuevo);
}

namespace {

// Records each step of a save, naming what a flush was given.
OperacionesArchivo registro(std::vector<std::string>& pasos, bool flushFalla) {
    OperacionesArchivo o = operacionesArchivoReales();
    // The real operations are copied into each lambda so they outlive this function; pasos is held
    // by reference and must live as long as the returned object is used.
    const OperacionesArchivo reales = operacionesArchivoReales();
    o.escribir = [&pasos, reales](std::ostream& s, const std::string& b) {
        pasos.push_back("write");
        return reales.escribir(s, b);
    };
    o.renombrar = [&pasos, reales](const std::string& desde, const std::string& hacia) {
        pasos.push_back("rename");
        return reales.renombrar(desde, hacia);
    };
    o.sincronizar = [&pasos, reales, flushFalla](int d) {
        // A flush gets only a descriptor, so fstat is asked whether it is the file or the folder.
        struct stat e {};
        ::fstat(d, &e);
        pasos.push_back(S_ISDIR(e.st_mode)   ? "flush folder"
                        : S_ISREG(e.st_mode) ? "flush file"
                                             : "flush ?");
        // The step is noted first, so a failing flush still appears in the list. errno is set as a
        // real failure would leave it.
        if (flushFalla) {
            errno = EIO;
            return false;
        }
        return reales.sincronizar(d);
    };
    return o;
}

}  // namespace

TEST(GuardadoAtomico, FileAndFolderReachTheDiskBeforeSuccess) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta("s.dif");
    escribirArchivo(ruta, kViejo);
    std::vector<std::string> pasos;
    ASSERT_TRUE(escribirArchivoAtomico(ruta, kNuevo, registro(pasos, false)).ok);
    // The file is flushed before the rename so the name never points to data that has not reached
    // the disk, and the folder after it because the rename is itself a change to the folder.
    EXPECT_EQ(pasos, (std::vector<std::string>{"write", "flush file", "rename", "flush folder"}));
    EXPECT_EQ(leerArchivo(ruta), kNuevo);

    // A file that cannot be flushed never replaces the old one.
    pasos.clear();
    const ResultadoEscritura r = escribirArchivoAtomico(ruta, "lost", registro(pasos, true));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.detalle.find("disk"), std::string::npos) << r.detalle;
    // The list ends at the failed flush with no rename, so the target still holds what the first
    // save wrote.
    EXPECT_EQ(pasos, (std::vector<std::string>{"write", "flush file"}));
    EXPECT_EQ(leerArchivo(ruta), kNuevo);
    EXPECT_EQ(carpeta.numeroArchivos(), 1u) << "no temporary file is left behind";
}
