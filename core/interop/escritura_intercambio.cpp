#include "interop/escritura_intercambio.h"

namespace brumiax::escritura {

std::string comentario(const std::string& marca, const std::vector<Comentario>& pares) {
    if (pares.empty()) return "";
    std::string linea = marca + " " + kMarcaComentario;
    for (const auto& p : pares) {
        linea += " " + p.clave + "=";
        for (std::size_t i = 0; i < p.valores.size(); ++i) {
            if (i > 0) linea += " ";
            linea += entreComillas(p.valores[i]);
        }
    }
    return linea + "\n";
}

ResultadoExportacion resultado(std::string texto, std::vector<LineaInforme> perdidas,
                               bool conPerdidas, const char* formato) {
    ResultadoExportacion r;
    perdidas = agruparRepetidas(std::move(perdidas));
    const std::size_t n = perdidas.size();
    const std::string cuenta = std::to_string(n) + (n == 1 ? " element of the system has"
                                                           : " elements of the system have");
    if (n > 0 && !conPerdidas) {
        r.mensaje = "The system cannot be exported to " + std::string(formato) +
                    " without loss: " + cuenta + " no equivalent there.";
        for (const auto& p : perdidas) r.mensaje += "\n" + textoLinea(p);
    } else {
        r.ok = true;
        r.texto = std::move(texto);
        if (n > 0) {
            r.mensaje = "The system was exported to " + std::string(formato) +
                        " with approximations: " + cuenta + " no equivalent there.";
            for (const auto& p : perdidas) r.mensaje += "\n" + textoLinea(p);
        }
    }
    r.lineas = std::move(perdidas);
    return r;
}

}  // namespace brumiax::escritura
