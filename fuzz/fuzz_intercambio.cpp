// Feeds arbitrary bytes to the ".fis" and ".fcl" readers, each byte string as
// both formats. Besides the sanitizers' findings (an exception that escapes is
// one), it checks that a refusal says why and builds nothing, and that an
// imported system is consistent, within the system limits, stored as a file
// the system file reader accepts, and, when small, computes its outputs.

#include "document/documento_sistema.h"
#include "inference/limites_sistema.h"
#include "interop/intercambio_sistemas.h"
#include "io/archivo_dif.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace brumiax;

namespace {

// Small enough to compute at every input of a fuzzing run.
constexpr std::uint64_t kPasosEvaluados = 20000;

void exigir(bool condicion) {
    if (!condicion) std::abort();
}

void comprobarImportado(const DocumentoSistema& d) {
    const MaquinaInferencia& m = d.motor();
    exigir(&m.entradas() == &d.entradas() && &m.salidas() == &d.salidas());
    exigir(d.concreto().motor() == &m);
    exigir(d.concreto().numeroConcresores() == d.salidas().numeroVariables());
    const std::uint64_t pasos =
        pasosCalculo(dimensionesCalculo(d.entradas(), d.salidas(), m.numeroReglas()));
    exigir(pasos <= kMaximoPasosCalculo);

    // What an import gives can be saved and opened again.
    const std::string bytes =
        bytesSistemaDif(d.descripcion(), d.entradas(), d.salidas(), m, d.concreto(), d.conj());
    SistemaDif releido;
    exigir(
        leerSistemaDif(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), releido)
            .ok);

    if (pasos > kPasosEvaluados) return;
    std::vector<float> entradas(static_cast<std::size_t>(d.entradas().numeroVariables()));
    for (int i = 0; i < d.entradas().numeroVariables(); ++i)
        entradas[static_cast<std::size_t>(i)] = d.entradas().variable(i).rangoMinimo();
    std::vector<float> salidas(static_cast<std::size_t>(d.salidas().numeroVariables()));
    releido.concreto->salidaConcreta(entradas.data(), salidas.data());
}

void importar(const std::string& texto, FormatoIntercambio formato) {
    const ResultadoImportacion r = importarTexto(texto, formato);
    if (!r.ok) {
        exigir(!r.mensaje.empty() && !r.documento);
        return;
    }
    exigir(r.documento != nullptr);
    comprobarImportado(*r.documento);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto =
        textoDeBytes(std::string(reinterpret_cast<const char*>(datos), tamano));
    importar(texto, FormatoIntercambio::Fis);
    importar(texto, FormatoIntercambio::Fcl);
    return 0;
}
