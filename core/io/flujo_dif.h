#pragma once
// The primitives of the system file: little-endian words and reals, texts
// with a length prefix, and the version mark that decides how long that
// prefix is.

#include <cstddef>
#include <cstdint>
#include <string>

namespace brumiax {

constexpr unsigned char kMarcaVersion = 0x3A;
// Streams above this version prefix texts with a word, the others with a byte.
constexpr std::uint32_t kVersionLongitudesByte = 0x100;
// Files of systems that use no extension carry this version, byte for byte
// as they always have.
constexpr std::uint32_t kVersionEscrita = 0x101;
// Files that carry extension records after the block record.
constexpr std::uint32_t kVersionExtensiones = 0x102;
// Files with sets defined by parameters (identifiers 9 and up) or with rules
// that join their conditions with OR.
constexpr std::uint32_t kVersionFormas = 0x103;
// Files with what systems from other tools carry: an output's value when no
// rule fires.
constexpr std::uint32_t kVersionIntercambio = 0x104;
// Files with rules whose conditions are an expression, or with the operators
// of other tools (norms from kPrimeraNormaIntercambio on).
constexpr std::uint32_t kVersionExpresiones = 0x105;
// Files with an output defuzzified by the bisector, which older readers do
// not know: they refuse the whole file by its mark rather than meet an
// identifier they cannot read.
constexpr std::uint32_t kVersionBisector = 0x106;
// Files with first-order outputs: linear conclusions (shape 20) or the
// weighted sum.
constexpr std::uint32_t kVersionLineal = 0x107;
// The newest version this reader understands; a newer file is refused.
constexpr std::uint32_t kVersionConocida = kVersionLineal;
constexpr std::uint32_t kLongitudSinTexto = 0xFFFFFFFF;
constexpr unsigned char kLongitudByteSinTexto = 0xFF;

// Builds a file's bytes in memory; the version mark comes first.
class FlujoSalidaDif {
public:
    explicit FlujoSalidaDif(std::uint32_t version = kVersionEscrita);
    void palabra(std::uint32_t valor);
    void entero(std::int32_t valor);
    void real(float valor);
    // Bytes as they go into the file (already Windows-1252).
    void texto(const std::string& bytes);
    const std::string& bytes() const { return Bytes; }

private:
    std::string Bytes;
};

// Reads a file held in memory. The first damage found puts the stream into a
// failed state with its message; every read after that yields 0 or nothing,
// so record readers may test for failure at their own pace.
class FlujoEntradaDif {
public:
    enum class Texto { Leido, SinTexto, DemasiadoLargo, Fallo };

    // Consumes the version mark when the data starts with one.
    FlujoEntradaDif(const unsigned char* datos, std::size_t tamano);

    std::uint32_t version() const { return Version; }
    // 1 or 4: the bytes a text's length takes in this stream.
    std::size_t bytesLongitud() const { return Version > kVersionLongitudesByte ? 4 : 1; }
    std::size_t restantes() const { return Tamano - Posicion; }

    std::uint32_t palabra();
    std::int32_t entero();
    float real();
    // Reads a text of at most `limite` bytes into `destino`. A longer one is
    // left unread, its length kept in longitudLeida(); `destino` is cleared
    // unless the text is read.
    Texto texto(std::string& destino, std::size_t limite);
    std::uint32_t longitudLeida() const { return LongitudLeida; }

    // What is being read, for the message when the data ends early.
    void lugar(std::string descripcion) { Lugar = std::move(descripcion); }
    void fallar(const std::string& mensaje);
    bool fallo() const { return Fallo; }
    const std::string& mensaje() const { return Mensaje; }

private:
    bool tomar(void* destino, std::size_t n);
    void finPrematuro();

    const unsigned char* Datos;
    std::size_t Tamano;
    std::size_t Posicion = 0;
    std::uint32_t Version = 0;
    std::uint32_t LongitudLeida = 0;
    bool Fallo = false;
    std::string Mensaje;
    std::string Lugar;
};

}  // namespace brumiax
