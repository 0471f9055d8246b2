// Loading and saving a brumiax::System, and the plain descriptions of its parts.

#include "system_impl.h"

#include "interop/intercambio_sistemas.h"
#include "io/archivo_dif.h"
#include "io/guardado_atomico.h"
#include "io/lectura_archivo.h"

#include <utility>

namespace brumiax {

namespace {

// The system would take a path with a NUL character for the part before it,
// and read or write another file than the one named.
void comprobarRuta(const std::string& ruta) {
    if (ruta.find('\0') == std::string::npos) return;
    std::string visible;
    for (char c : ruta) visible += c ? std::string(1, c) : std::string("\\0");
    throw Error(Error::Kind::InvalidArgument, "the path " + visible + " holds a NUL character");
}

// Asked without opening the file, which for a named pipe would wait for its
// writer; the reader then never waits (see io/lectura_archivo.h).
void comprobarLegible(const std::string& ruta) {
    comprobarRuta(ruta);
    const std::string causa = causaIlegible(ruta);
    if (!causa.empty())
        throw Error(Error::Kind::UnreadableFile, "cannot read " + ruta + ": " + causa);
}

// The first line of a message and every element it concerns, on one line.
std::string informe(const std::string& mensaje, const std::vector<LineaInforme>& lineas) {
    std::string texto = mensaje.substr(0, mensaje.find('\n'));
    if (!lineas.empty() && !texto.empty() && texto.back() == '.') texto.pop_back();
    for (std::size_t i = 0; i < lineas.size(); ++i)
        texto += (i ? "; " : ": ") + textoLinea(lineas[i]);
    return texto;
}

std::unique_ptr<DocumentoSistema> importar(const std::string& ruta,
                                           std::vector<std::string>& notas) {
    ResultadoImportacion r = importarSistema(ruta);
    if (!r.ok || !r.documento)
        throw Error(Error::Kind::DamagedFile, ruta + ": " + informe(r.mensaje, r.lineas));
    for (const LineaInforme& l : r.lineas) notas.push_back(textoLinea(l));
    return std::move(r.documento);
}

std::unique_ptr<DocumentoSistema> abrir(const std::string& ruta) {
    auto documento = std::make_unique<DocumentoSistema>();
    const ResultadoDocumento r = documento->abrir(ruta);
    if (!r.ok) throw Error(Error::Kind::DamagedFile, ruta + ": " + r.mensaje);
    return documento;
}

void escribir(const std::string& ruta, const std::string& bytes) {
    const ResultadoEscritura r = escribirArchivoAtomico(ruta, bytes, operacionesArchivoReales());
    if (!r.ok)
        throw Error(Error::Kind::NotWritten,
                    "cannot write " + ruta + (r.detalle.empty() ? "" : ": " + r.detalle));
}

}  // namespace

System::System(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
System::System(System&&) noexcept = default;
System& System::operator=(System&&) noexcept = default;
System::~System() = default;

System System::load(const std::string& path) {
    comprobarLegible(path);
    auto impl = std::make_unique<Impl>();
    FormatoIntercambio formato;
    impl->documento = formatoDeRuta(path, formato) ? importar(path, impl->notas) : abrir(path);
    return System(std::move(impl));
}

// Saving writes the system and leaves the document as it was, so that a save
// needs no turn against evaluations on other threads.
void System::save(const std::string& path) const {
    comprobarRuta(path);
    const DocumentoSistema& d = *impl().documento;
    FormatoIntercambio formato;
    if (formatoDeRuta(path, formato)) {
        const ResultadoExportacion r = exportarSistema(d, formato, false);
        if (!r.ok)
            throw Error(Error::Kind::NotWritten,
                        "cannot write " + path + ": " + informe(r.mensaje, r.lineas));
        escribir(path, r.texto);
        return;
    }
    escribir(path, bytesSistemaDif(d.descripcion(), d.entradas(), d.salidas(), d.motor(),
                                   d.concreto(), d.conj()));
}

const std::vector<std::string>& System::importNotes() const { return impl().notas; }

}  // namespace brumiax
