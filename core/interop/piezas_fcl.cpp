#include "interop/piezas_fcl.h"

#include "inference/expresion_regla.h"
#include "interop/lectura_intercambio.h"

#include <cctype>

namespace brumiax {

namespace {

bool letra(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The end of the word or number that starts at i; "1..2" splits at the
// range dots and "1e-3" keeps its exponent.
std::size_t finPalabra(const std::string& l, std::size_t i) {
    const char c = l[i];
    const bool cifra =
        std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+';
    std::size_t j = i + 1;
    while (j < l.size()) {
        const char d = l[j];
        const bool punto = d == '.' && l.compare(j, 2, "..") != 0;
        const bool exponente =
            cifra && (d == '-' || d == '+') && (l[j - 1] == 'e' || l[j - 1] == 'E');
        if (!(letra(d) || punto || exponente)) break;
        ++j;
    }
    return j;
}

}  // namespace

std::string mayusculasFcl(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TextoFcl trocearFcl(const std::string& texto) {
    TextoFcl t;
    int linea = 0;
    // The closing mark of the comment still open, and the line it opened on.
    std::string cierre;
    int lineaApertura = 0;
    int profundidad = 0;
    for (const std::string& l : lectura::lineas(texto)) {
        ++linea;
        for (std::size_t i = 0; i < l.size();) {
            if (!cierre.empty()) {
                const std::size_t fin = l.find(cierre, i);
                if (fin == std::string::npos) break;
                i = fin + cierre.size();
                cierre.clear();
                continue;
            }
            const char c = l[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (l.compare(i, 2, "//") == 0) {
                auto pares = leerComentario(l.substr(i + 2));
                if (!pares.empty()) t.comentarios[linea] = pares;
                break;
            } else if (l.compare(i, 2, "(*") == 0 || l.compare(i, 2, "/*") == 0) {
                cierre = l[i] == '(' ? "*)" : "*/";
                lineaApertura = linea;
                i += 2;
            } else if (l.compare(i, 2, ":=") == 0 || l.compare(i, 2, "..") == 0) {
                t.piezas.push_back({l.substr(i, 2), l.substr(i, 2), linea});
                i += 2;
            } else if (letra(c) || c == '-' || c == '+' || c == '.') {
                const std::size_t j = finPalabra(l, i);
                const std::string w = l.substr(i, j - i);
                t.piezas.push_back({w, mayusculasFcl(w), linea});
                i = j;
            } else {
                if (c == '(') ++profundidad;
                if (c == ')' && profundidad > 0) --profundidad;
                // Past the bound nothing more is read: a file of nothing but
                // parentheses would otherwise cost memory in proportion.
                if (profundidad > kProfundidadMaximaExpresion) {
                    t.problemas.push_back({linea, "parentheses nest deeper than " +
                                                      std::to_string(kProfundidadMaximaExpresion) +
                                                      " levels, the limit"});
                    return t;
                }
                t.piezas.push_back({std::string(1, c), std::string(1, c), linea});
                ++i;
            }
        }
    }
    if (!cierre.empty())
        t.problemas.push_back(
            {lineaApertura, "the comment opened here is never closed with " + cierre});
    return t;
}

}  // namespace brumiax
