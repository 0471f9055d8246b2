#pragma once
// Numeric data to learn from: one row per line, the inputs and then the
// outputs, separated by blanks, tabs, commas or semicolons, with `#` starting
// a remark that runs to the end of the line (MATLAB's .dat layout). The
// pattern files of the table method read the same way: each value followed
// by ';'. Unlike those, nothing here is read as 0 in silence: a row that is
// not all numbers stops the reading with its line and the reason.

#include <cstddef>
#include <string>
#include <vector>

namespace brumiax {

struct DatosNumericos {
    int columnas = 0;
    // Row after row, `columnas` values each.
    std::vector<double> valores;
    // The file's line of each row, for messages.
    std::vector<int> lineas;

    int filas() const { return static_cast<int>(lineas.size()); }
    const double* fila(int r) const {
        return valores.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columnas);
    }
};

struct LecturaDatos {
    bool ok = false;
    // Why the data cannot be used, naming the line: "line 7: 'abc' is not a number".
    std::string mensaje;
    DatosNumericos datos;
};

// The largest data file read.
constexpr std::size_t kMaximoBytesDatos = std::size_t{256} << 20;

// Reads rows of `columnas` values (0: as many as the first row has). Refuses
// an empty text, a ragged row, a cell that is not a finite number (NaN,
// infinities, words) and an empty cell between two commas.
LecturaDatos leerDatosNumericos(const std::string& texto, int columnas);
// The same from a file; messages begin with its path.
LecturaDatos leerArchivoDatos(const std::string& ruta, int columnas);

// Every row but those of `fuera` (whose values are taken out, in order, into
// `apartados` when it is given): what k-fold cross-validation trains on.
DatosNumericos filasSin(const DatosNumericos& datos, const std::vector<bool>& fuera,
                        DatosNumericos* apartados = nullptr);

}  // namespace brumiax
