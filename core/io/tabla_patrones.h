#pragma once
// The text table of training patterns: one pattern per line, the input values
// and then the output values, each followed by ';'.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brumiax {

// Characters of a line that are looked at; the rest of a longer line is ignored.
constexpr std::size_t kLongitudMaximaLineaPatron = 999;

// The value of one field, read as "%f" reads it: leading blanks skipped, the
// longest prefix that is a decimal number taken, the rest ignored. A field
// without a number gives 0. Only decimal numbers count ("nan", "inf" and hex
// give 0 or their leading decimal digits); a number beyond the float range
// gives the largest float of its sign, one too small for it gives 0.
float leerValorPatron(std::string_view campo);

// The first `numeroValores` values of a line, one per ';'-ended field; fields
// the line lacks give 0, fields beyond are ignored.
void leerLineaPatron(std::string_view linea, float* valores, int numeroValores);

// The normalised line: every value as " %f ;", concatenated.
std::string lineaPatronNormalizada(const float* valores, int numeroValores);
// A value as a normalised line holds it: rounded to six decimals and read back.
float valorNormalizado(float valor);

class TablaPatrones {
public:
    // The table's text exactly as typed or read; lines end with CR LF (a lone
    // LF or CR also ends a line, as files from other systems have them).
    explicit TablaPatrones(std::string texto = {});

    const std::string& texto() const { return Texto; }
    // Every line is a pattern, the empty line after a final line end
    // included, so a table has at least one line.
    int numeroLineas() const { return static_cast<int>(Lineas.size()); }
    // At most kLongitudMaximaLineaPatron characters, without the line end.
    std::string_view linea(int i) const;
    // Reads line i into `numeroValores` values.
    void leerLinea(int i, float* valores, int numeroValores) const;
    // Whether some line holds a number in one of its first `numeroValores`
    // fields. A table without one holds no pattern: every line reads as
    // zeros (an empty file, a file of words).
    bool tieneAlgunNumero(int numeroValores) const;

    // Rewrites every line in normalised form with `numeroValores` values,
    // lines joined by CR LF with none after the last. When asked, also gives
    // the values of every line as the normalised text holds them, in order,
    // `numeroValores` per line: what re-reading the new lines would give,
    // also for a normalised line longer than a line may be.
    void valida(int numeroValores, std::vector<float>* valoresNormalizados = nullptr);

private:
    struct Tramo {
        std::size_t inicio;
        std::size_t longitud;
    };
    void dividirLineas();

    std::string Texto;
    std::vector<Tramo> Lineas;
};

// Reading a pattern file: its bytes exactly as they are, or a message.
struct LecturaTablaPatrones {
    bool correcta = false;
    std::string mensaje;
    std::string causa;  // why it could not be read, in the system's words when it gives them
    std::string texto;
};

// The largest pattern file read: about two million patterns of five values.
constexpr std::size_t kMaximoBytesTablaPatrones = std::size_t{64} << 20;

// The message the training dialog shows when the chosen file cannot be read.
inline constexpr const char* kMensajeArchivoIlegible = "Unable to open file ";

LecturaTablaPatrones leerArchivoPatrones(const std::string& ruta);

}  // namespace brumiax
