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
    impl->revisar();
    return System(std::move(impl));
}

System System::create(const std::string& description) {
    auto impl = std::make_unique<Impl>();
    impl->documento = documentoVacio();
    impl->documento->descripcion(description);
    impl->revisar();
    return System(std::move(impl));
}

System System::fromBytes(const std::string& bytes) {
    SistemaDif leido;
    const ResultadoLectura r =
        leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), leido);
    if (!r.ok) throw Error(Error::Kind::DamagedFile, "the bytes hold no system: " + r.mensaje);
    auto impl = std::make_unique<Impl>();
    impl->documento = std::make_unique<DocumentoSistema>();
    impl->documento->adoptarSistema(leido);
    impl->revisar();
    return System(std::move(impl));
}

std::string System::toBytes() const {
    const Impl& s = impl();
    s.listo("saved");
    const DocumentoSistema& d = *s.documento;
    return bytesSistemaDif(d.descripcion(), d.entradas(), d.salidas(), d.motor(), d.concreto(),
                           d.conj());
}

System System::copy() const {
    const Impl& s = impl();
    // Through the file's bytes, which hold every part of a system; an
    // incomplete system has no bytes, so it is rebuilt from them only once
    // it is complete.
    s.listo("copied");
    System copia = fromBytes(toBytes());
    copia.impl_->notas = s.notas;
    return copia;
}

// Saving writes the system and leaves the document as it was, so that a save
// needs no turn against evaluations on other threads.
void System::save(const std::string& path) const {
    comprobarRuta(path);
    impl().listo("saved");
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
    escribir(path, toBytes());
}

const std::vector<std::string>& System::importNotes() const { return impl().notas; }

}  // namespace brumiax
