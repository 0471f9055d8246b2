#include "interop/intercambio_sistemas.h"

#include "io/lectura_archivo.h"
#include "io/texto_1252.h"

#include <cctype>

namespace brumiax {

namespace {

bool esUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) >> 6) != 0x2)
                return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

bool formatoDeRuta(const std::string& ruta, FormatoIntercambio& formato) {
    if (ruta.size() < 4) return false;
    std::string extension = ruta.substr(ruta.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".fis")
        formato = FormatoIntercambio::Fis;
    else if (extension == ".fcl")
        formato = FormatoIntercambio::Fcl;
    else
        return false;
    return true;
}

std::string textoDeBytes(const std::string& bytes) {
    return esUtf8(bytes) ? bytes : cp1252AUtf8(bytes);
}

ResultadoImportacion importarTexto(const std::string& texto, FormatoIntercambio formato) {
    return formato == FormatoIntercambio::Fis ? importarFis(texto) : importarFcl(texto);
}

ResultadoImportacion importarSistema(const std::string& ruta) {
    ResultadoImportacion r;
    FormatoIntercambio formato;
    if (!formatoDeRuta(ruta, formato)) {
        r.mensaje = "The file " + ruta + " is neither a .fis nor a .fcl file";
        return r;
    }
    const LecturaArchivo archivo = leerArchivoCompleto(ruta, kMaximoBytesIntercambio);
    switch (archivo.estado) {
        case LecturaArchivo::Estado::Leido: break;
        case LecturaArchivo::Estado::NoSeAbre:
            r.mensaje = "The file " + ruta + " cannot be opened";
            return r;
        case LecturaArchivo::Estado::NoSeLee:
            r.mensaje = "The file " + ruta + " cannot be read" +
                        (archivo.causa.empty() ? std::string() : ": " + archivo.causa);
            return r;
        case LecturaArchivo::Estado::DemasiadoGrande:
            r.mensaje = "The file " + ruta + " is too large: a .fis or .fcl file holds at most " +
                        std::to_string(kMaximoBytesIntercambio) + " bytes";
            return r;
    }
    const std::string& bytes = archivo.bytes;
    return importarTexto(textoDeBytes(bytes), formato);
}

ResultadoExportacion exportarSistema(const DocumentoSistema& documento, FormatoIntercambio formato,
                                     bool conPerdidas) {
    return formato == FormatoIntercambio::Fis ? exportarFis(documento, conPerdidas)
                                              : exportarFcl(documento, conPerdidas);
}

}  // namespace brumiax
