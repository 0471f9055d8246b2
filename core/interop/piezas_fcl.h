#pragma once
// The pieces of an ".fcl" text: words, numbers and signs with their lines,
// comments of every dialect left out ("//" to the end of the line, "/* */"
// and "(* *)" over any number of lines) and our own remarks kept by line.

#include "interop/intercambio.h"

#include <map>
#include <string>
#include <vector>

namespace brumiax {

struct PiezaFcl {
    std::string texto;
    std::string clave;  // upper case, for keywords
    int linea = 0;
};

struct TextoFcl {
    std::vector<PiezaFcl> piezas;
    // Our remarks ("// BRUMIAX ..."), by the line they stand on.
    std::map<int, std::vector<Comentario>> comentarios;
    // A comment left open at the end of the text.
    std::vector<LineaInforme> problemas;
};

TextoFcl trocearFcl(const std::string& texto);

std::string mayusculasFcl(std::string s);

}  // namespace brumiax
