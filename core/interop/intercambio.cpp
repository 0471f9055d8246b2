#include "interop/intercambio.h"

#include "document/documento_sistema.h"
#include "io/texto_numero.h"

#include <unordered_map>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace brumiax {

ResultadoImportacion::ResultadoImportacion() = default;
ResultadoImportacion::ResultadoImportacion(ResultadoImportacion&&) noexcept = default;
ResultadoImportacion& ResultadoImportacion::operator=(ResultadoImportacion&&) noexcept = default;
ResultadoImportacion::~ResultadoImportacion() = default;

bool ResultadoImportacion::exacta() const {
    for (const auto& l : lineas)
        if (l.aproximada) return false;
    return true;
}

std::string textoLinea(const LineaInforme& l) {
    const std::string texto = (l.aproximada ? "approximated: " : "") + l.texto;
    if (l.linea <= 0) return texto;
    return "line " + std::to_string(l.linea) + ": " + texto;
}

std::vector<LineaInforme> agruparRepetidas(std::vector<LineaInforme> lineas) {
    std::vector<LineaInforme> unicas;
    std::vector<long long> veces;
    std::unordered_map<std::string, std::size_t> vistas;
    for (auto& l : lineas) {
        const std::string clave = (l.aproximada ? "1" : "0") + l.texto;
        const auto [it, nueva] = vistas.emplace(clave, unicas.size());
        if (!nueva) {
            ++veces[it->second];
            continue;
        }
        unicas.push_back(std::move(l));
        veces.push_back(0);
    }
    for (std::size_t i = 0; i < unicas.size(); ++i)
        if (veces[i] > 0)
            unicas[i].texto += " (and " + std::to_string(veces[i]) +
                               (veces[i] == 1 ? " more time)" : " more times)");
    return unicas;
}

std::string numeroExacto(double valor) { return textoNumero(valor, FormatoNumero::CortoFloat); }

// Control characters are escaped too: a raw line break or NUL would end the
// comment line or the text, and the file would not read back.
std::string entreComillas(const std::string& texto) {
    static const char hex[] = "0123456789abcdef";
    std::string salida = "\"";
    for (char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            salida += '\\';
            salida += c;
        } else if (c == '\n') {
            salida += "\\n";
        } else if (c == '\r') {
            salida += "\\r";
        } else if (c == '\t') {
            salida += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            salida += "\\x";
            salida += hex[u >> 4];
            salida += hex[u & 15];
        } else {
            salida += c;
        }
    }
    return salida + "\"";
}

namespace {

int valorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character an escape at `i` (just past the backslash) stands for; `i`
// ends on its last character. Any other escaped character stands for itself.
char caracterEscapado(const std::string& t, std::size_t& i) {
    switch (t[i]) {
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'x':
            if (i + 2 < t.size() && valorHex(t[i + 1]) >= 0 && valorHex(t[i + 2]) >= 0) {
                i += 2;
                return static_cast<char>(valorHex(t[i - 1]) * 16 + valorHex(t[i]));
            }
            return 'x';
        default: return t[i];
    }
}

// Reads one word or one quoted text starting at `i`; false at the end.
bool siguientePieza(const std::string& t, std::size_t& i, std::string& pieza, bool& citada) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (i >= t.size()) return false;
    pieza.clear();
    citada = t[i] == '"';
    if (citada) {
        for (++i; i < t.size() && t[i] != '"'; ++i) {
            if (t[i] == '\\' && i + 1 < t.size())
                pieza += caracterEscapado(t, ++i);
            else
                pieza += t[i];
        }
        if (i < t.size()) ++i;
        return true;
    }
    while (i < t.size() && !std::isspace(static_cast<unsigned char>(t[i]))) {
        if (t[i] == '"') break;
        pieza += t[i++];
    }
    return true;
}

}  // namespace

std::vector<Comentario> leerComentario(const std::string& texto) {
    std::vector<Comentario> pares;
    std::size_t i = 0;
    std::string pieza;
    bool citada = false;
    if (!siguientePieza(texto, i, pieza, citada) || citada || pieza != kMarcaComentario)
        return pares;
    while (siguientePieza(texto, i, pieza, citada)) {
        const std::size_t igual = citada ? std::string::npos : pieza.find('=');
        if (igual != std::string::npos) {
            pares.push_back({pieza.substr(0, igual), {}});
            if (igual + 1 < pieza.size()) pares.back().valores.push_back(pieza.substr(igual + 1));
        } else if (!pares.empty()) {
            pares.back().valores.push_back(pieza);
        }
    }
    return pares;
}

}  // namespace brumiax
