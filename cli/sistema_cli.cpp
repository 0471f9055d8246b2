#include "sistema_cli.h"

#include "io/guardado_atomico.h"
#include "io/lectura_archivo.h"
#include "io/texto_1252.h"
#include "io/texto_numero.h"
#include "linea_comandos.h"

#include <algorithm>
#include <filesystem>
#include <cstdio>

namespace brumiax::cli {

void comprobarLegible(const std::string& ruta) {
    const std::string causa = causaIlegible(ruta);
    if (!causa.empty()) throw Fallo(kEntradaIlegible, "cannot read " + ruta + ": " + causa);
}

std::unique_ptr<DocumentoSistema> abrirSistema(const std::string& ruta) {
    comprobarLegible(ruta);
    auto documento = std::make_unique<DocumentoSistema>();
    const ResultadoDocumento r = documento->abrir(ruta);
    if (!r.ok) throw Fallo(kEntradaIlegible, ruta + ": " + r.mensaje);
    return documento;
}

void guardarSistema(DocumentoSistema& documento, const std::string& ruta) {
    const ResultadoDocumento r = documento.guardarComo(ruta);
    if (!r.ok)
        throw Fallo(kSalidaNoEscrita,
                    "cannot write " + ruta + (r.detalle.empty() ? "" : ": " + r.detalle));
}

void rechazarSalidaSobreEntrada(const std::optional<std::string>& salida,
                                const std::string& entrada) {
    if (!salida) return;
    // The same file under any name, links included; a path that does not
    // exist yet is no input.
    std::error_code error;
    if (std::filesystem::equivalent(*salida, entrada, error) && !error)
        throw Fallo(kSalidaNoEscrita,
                    *salida + " is the command's input " + entrada + "; nothing was written");
}

void escribirExportacion(const std::string& texto, const std::string* ruta) {
    escribirBytes(utf8ACp1252(texto), ruta);
}

void escribirBytes(const std::string& bytes, const std::string* ruta) {
    if (!ruta) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        if (std::fflush(stdout) != 0) throw Fallo(kSalidaNoEscrita, "cannot write standard output");
        return;
    }
    const ResultadoEscritura r = escribirArchivoAtomico(*ruta, bytes, operacionesArchivoReales());
    if (!r.ok) throw Fallo(kSalidaNoEscrita, "cannot write " + *ruta + ": " + r.detalle);
}

void acotarEntradas(const Universo& entradas, std::vector<float>& valores) {
    acotarAlRango(entradas, valores.data(), valores.size());
}

std::string lineaSalidas(const std::vector<float>& salidas) {
    std::string linea;
    for (std::size_t k = 0; k < salidas.size(); ++k) {
        if (k) linea += ' ';
        linea += textoNumero(salidas[k], FormatoNumero::NueveCifras);
    }
    return linea;
}

}  // namespace brumiax::cli
