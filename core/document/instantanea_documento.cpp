/*
 * Packs a document into one byte string and puts it back, for undo and redo. The string is the
 * system in the .dif format followed by the three definition flags; the file name and the save
 * flags are not in it. Restoring reads the system into a temporary first, so a failed read leaves
 * the document untouched.
 */
#include "document/instantanea_documento.h"

#include <cstdint>

namespace brumiax {

namespace {

constexpr std::size_t kBytesBanderas = 12;

void anadirEntero(std::string& bytes, int valor) {
    const auto v = static_cast<std::uint32_t>(valor);
    // Lowest byte first, whatever the machine's order: 258 is stored as 2, 1, 0, 0. leerEntero
    // relies on the same order.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

int leerEntero(const std::string& bytes, std::size_t desde) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[desde + i])) << (8 * i);
    return static_cast<int>(v);
}

std::string bytesSistema(DocumentoSistema& d) {
    if (d.definicionReglas() != 0)
        return bytesSistemaDif(d.descripcion(), d.entradas(), d.salidas(), d.motor(), d.concreto(),
                               d.conj());
    // With the rules undefined, a one-rule engine over the current universes is written in place
    // of the document's own. The operators are cloned, so the document keeps its own.
    MaquinaInferencia vigente(d.entradas(), d.salidas(), 1);
    vigente.implicacion(d.motor().implicacion().clonar());
    vigente.composicion(d.motor().composicion().clonar());
    vigente.and (d.motor().and ().clonar());
    vigente.disyuncion(d.motor().disyuncion().clonar());
    return bytesSistemaDif(d.descripcion(), d.entradas(), d.salidas(), vigente, d.concreto(),
                           d.conj());
}

}  // namespace

std::string instantaneaDocumento(DocumentoSistema& documento) {
    std::string bytes = bytesSistema(documento);
    anadirEntero(bytes, documento.definicionEntradas());
    anadirEntero(bytes, documento.definicionSalidas());
    anadirEntero(bytes, documento.definicionReglas());
    return bytes;
}

bool restaurarInstantanea(DocumentoSistema& documento, const std::string& instantanea) {
    // Without this check the unsigned subtraction below would wrap round to a huge size.
    if (instantanea.size() < kBytesBanderas) return false;
    const std::size_t tamano = instantanea.size() - kBytesBanderas;
    SistemaDif sistema;
    const ResultadoLectura leido =
        leerSistemaDif(reinterpret_cast<const unsigned char*>(instantanea.data()), tamano, sistema);
    if (!leido.ok) return false;
    documento.restaurarSistema(sistema);
    // restaurarSistema does not change the flags, so they are set here, in the order they were
    // written.
    documento.definicionEntradas(leerEntero(instantanea, tamano));
    documento.definicionSalidas(leerEntero(instantanea, tamano + 4));
    documento.definicionReglas(leerEntero(instantanea, tamano + 8));
    return true;
}

}  // namespace brumiax
