/*
 * Turns text into rows of doubles and splits such rows into two groups. The text is walked line by
 * line: a line is cut into cells, the cells are converted, and the first fault ends the reading
 * with a message that carries the line number. The file reader wraps the text reader and puts the
 * path in front of its message. A failed reading can still hold the rows gathered before the
 * fault, so ok has to be looked at before the data.
 */
#include "learning/datos_numericos.h"

#include "io/cita_breve.h"
#include "io/lectura_archivo.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace brumiax {

namespace {

bool separador(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\f' || c == '\v';
}

std::string enLinea(int linea, const std::string& texto) {
    return "line " + std::to_string(linea) + ": " + texto;
}

// The cells of one line without its remark; an empty cell is one between two
// commas (or semicolons) with only blanks in it.
bool celdas(std::string_view linea, std::vector<std::string_view>& salida, bool& celdaVacia) {
    salida.clear();
    celdaVacia = false;
    const std::size_t remark = linea.find('#');
    if (remark != std::string_view::npos) linea = linea.substr(0, remark);
    std::size_t i = 0;
    bool tras_coma = false;
    while (i < linea.size()) {
        const char c = linea[i];
        if (c == ',' || c == ';') {
            // A second comma with no cell since the last one: "1,,2" and "1, ,2" are both marked,
            // as blanks leave tras_coma set. One comma at either end of the line is not marked, so
            // "1;2;" gives two cells.
            if (tras_coma) celdaVacia = true;
            tras_coma = true;
            ++i;
            continue;
        }
        if (separador(c) || c == '\r') {
            ++i;
            continue;
        }
        std::size_t fin = i;
        while (fin < linea.size() && !separador(linea[fin]) && linea[fin] != '\r') ++fin;
        salida.push_back(linea.substr(i, fin - i));
        tras_coma = false;
        i = fin;
    }
    return !salida.empty();
}

// The cell is copied because strtod needs a terminated string. The whole cell has to be consumed,
// so "12abc" fails, and so does "1e999", which overflows to infinity.
bool numero(std::string_view celda, double& valor) {
    const std::string texto(celda);
    char* fin = nullptr;
    errno = 0;
    valor = std::strtod(texto.c_str(), &fin);
    return fin == texto.c_str() + texto.size() && !texto.empty() && std::isfinite(valor);
}

}  // namespace

LecturaDatos leerDatosNumericos(const std::string& texto, int columnas) {
    LecturaDatos r;
    r.datos.columnas = columnas;
    std::vector<std::string_view> cs;
    std::size_t inicio = 0;
    int linea = 0;
    while (inicio < texto.size()) {
        std::size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        // Counted before blank lines and remarks are skipped, so that messages give the line as an
        // editor shows it.
        ++linea;
        const std::string_view l(texto.data() + inicio, fin - inicio);
        inicio = fin + 1;
        bool vacia = false;
        if (!celdas(l, cs, vacia)) continue;
        if (vacia) {
            r.mensaje = enLinea(linea, "an empty cell between two separators");
            return r;
        }
        // With columnas 0 the first line that has cells sets the width: after "1 2 3", a line of
        // two values is refused.
        if (r.datos.columnas == 0) r.datos.columnas = static_cast<int>(cs.size());
        if (static_cast<int>(cs.size()) != r.datos.columnas) {
            r.mensaje = enLinea(linea, std::to_string(cs.size()) + " values where each row has " +
                                           std::to_string(r.datos.columnas));
            return r;
        }
        for (std::string_view c : cs) {
            double v = 0.0;
            if (!numero(c, v)) {
                r.mensaje =
                    enLinea(linea, "'" + citaBreve(std::string(c)) + "' is not a finite number");
                return r;
            }
            r.datos.valores.push_back(v);
        }
        // Added only once the whole row has been converted. filas() counts these entries, so a row
        // that fails halfway is never counted.
        r.datos.lineas.push_back(linea);
    }
    if (r.datos.lineas.empty()) {
        r.mensaje = "the data hold no row of numbers";
        return r;
    }
    r.ok = true;
    return r;
}

LecturaDatos leerArchivoDatos(const std::string& ruta, int columnas) {
    LecturaDatos r;
    const LecturaArchivo archivo = leerArchivoCompleto(ruta, kMaximoBytesDatos);
    switch (archivo.estado) {
        case LecturaArchivo::Estado::Leido: break;
        case LecturaArchivo::Estado::DemasiadoGrande:
            r.mensaje = "cannot read " + ruta + ": larger than " +
                        std::to_string(kMaximoBytesDatos >> 20) + " MB";
            return r;
        default:
            r.mensaje = "cannot read " + ruta + (archivo.causa.empty() ? "" : ": " + archivo.causa);
            return r;
    }
    r = leerDatosNumericos(archivo.bytes, columnas);
    if (!r.ok) r.mensaje = ruta + ", " + r.mensaje;
    return r;
}

// `fuera` needs an entry for each row of `datos`. `apartados` is emptied before the rows are read,
// so it must not be `datos` itself; when it is null the rows taken out are dropped. Each row keeps
// its line number on either side.
DatosNumericos filasSin(const DatosNumericos& datos, const std::vector<bool>& fuera,
                        DatosNumericos* apartados) {
    DatosNumericos dentro;
    dentro.columnas = datos.columnas;
    if (apartados) *apartados = DatosNumericos{datos.columnas, {}, {}};
    for (int r = 0; r < datos.filas(); ++r) {
        DatosNumericos* destino = fuera[static_cast<std::size_t>(r)] ? apartados : &dentro;
        if (!destino) continue;
        destino->valores.insert(destino->valores.end(), datos.fila(r),
                                datos.fila(r) + datos.columnas);
        destino->lineas.push_back(datos.lineas[static_cast<std::size_t>(r)]);
    }
    return dentro;
}

}  // namespace brumiax
