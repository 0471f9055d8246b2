#include "codegen/nombres_reservados.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace brumiax {

namespace {

// C++ keywords up to C++20, the alternative tokens among them, and the C
// keywords that C++ lacks; "final" and "override" would be read as part of
// the class head.
const char* const kPalabrasClave[] = {
    "alignas",
    "alignof",
    "and",
    "and_eq",
    "asm",
    "auto",
    "bitand",
    "bitor",
    "bool",
    "break",
    "case",
    "catch",
    "char",
    "char8_t",
    "char16_t",
    "char32_t",
    "class",
    "compl",
    "concept",
    "const",
    "consteval",
    "constexpr",
    "constinit",
    "const_cast",
    "continue",
    "co_await",
    "co_return",
    "co_yield",
    "decltype",
    "default",
    "delete",
    "do",
    "double",
    "dynamic_cast",
    "else",
    "enum",
    "explicit",
    "export",
    "extern",
    "false",
    "final",
    "float",
    "for",
    "friend",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "nullptr",
    "operator",
    "or",
    "or_eq",
    "override",
    "private",
    "protected",
    "public",
    "register",
    "reinterpret_cast",
    "requires",
    "restrict",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "static_cast",
    "struct",
    "switch",
    "template",
    "this",
    "thread_local",
    "throw",
    "true",
    "try",
    "typedef",
    "typeid",
    "typename",
    "union",
    "unsigned",
    "using",
    "virtual",
    "void",
    "volatile",
    "wchar_t",
    "while",
    "xor",
    "xor_eq",
};

// What the runtime library declares at file scope (runtime/fuzzy.hpp).
const char* const kNombresBiblioteca[] = {
    "brumiax",
    "std",
    "cin",
    "cout",
    "SistemaLogicaDifusa",
    "Universo",
    "Variable",
    "MaquinaInferencia",
    "Expresion",
    "BloqueConcrecion",
    "ConjuntoDifuso",
    "ConjuntoL",
    "ConjuntoTriangulo",
    "ConjuntoPi",
    "ConjuntoGamma",
    "ConjuntoZ",
    "ConjuntoCampana",
    "ConjuntoPiCampana",
    "ConjuntoS",
    "ConjuntoSinglenton",
    "ConjuntoGaussiano",
    "ConjuntoCampanaGeneralizada",
    "ConjuntoSigmoide",
    "ConjuntoDiferenciaSigmoides",
    "ConjuntoProductoSigmoides",
    "ConjuntoGaussianoDoble",
    "ConjuntoCoseno",
    "ConjuntoConcavo",
    "ConjuntoPico",
    "ConjuntoRectangulo",
    "ConjuntoListaPuntos",
    "ConjuntoLineal",
    "Difusor",
    "DifusorSinglenton",
    "DifusorTriangulo",
    "DifusorCampana",
    "DifusorPi",
    "DifusorPiCampana",
    "Norma",
    "Producto",
    "Minimo",
    "ProductoAcotado",
    "ProductoDrastico",
    "FamiliaTp",
    "FamiliaHp",
    "FamiliaSp",
    "FamiliaFp",
    "FamiliaYp",
    "FamiliaAp",
    "Maximo",
    "SumaAcotada",
    "SumaDrastica",
    "ProductoHamacher",
    "SumaHamacher",
    "SumaEinstein",
    "MinimoNilpotente",
    "MaximoNilpotente",
    "SumaIlimitada",
    "Implicacion",
    "ImplicacionProducto",
    "ImplicacionMinimo",
    "ImplicacionKleenDienes",
    "ImplicacionLukasiewicz",
    "ImplicacionZadeh",
    "ImplicacionEstocastica",
    "ImplicacionGoguen",
    "ImplicacionGodel",
    "ImplicacionAguda",
    "Concresor",
    "PrimerMaximo",
    "UltimoMaximo",
    "MediaDeMaximos",
    "CentroDeGravedad",
    "Altura",
    "Bisector",
    "SumaPonderada",
};

// What the generated program names inside the class and in main: the base
// class's members and operations, and the program's own variables.
const char* const kNombresPrograma[] = {
    "main",
    "entradas",
    "salidas",
    "motor",
    "concreto",
    "numeroEntradas",
    "numeroSalidas",
    "nombreVariableEntrada",
    "nombreVariableSalida",
    "calcular",
    "cd",
    "dif",
    "var",
    "And",
    "Composicion",
    "Conjuncion",
    "Implica",
    "conc",
    "entra",
    "sale",
    "sistema",
    "NumeroEntradas",
    "NumeroSalidas",
    "i",
    "q",
};

template <std::size_t N>
bool contiene(const char* const (&lista)[N], const std::string& nombre) {
    return std::find(std::begin(lista), std::end(lista), nombre) != std::end(lista);
}

bool esIdentificador(const std::string& nombre) {
    if (nombre.empty() || std::isdigit(static_cast<unsigned char>(nombre[0]))) return false;
    return std::all_of(nombre.begin(), nombre.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && (std::isalnum(u) || c == '_');
    });
}

// Two underscores anywhere, or an underscore and a capital at the start,
// belong to the compiler and its library.
bool reservado(const std::string& nombre) {
    return nombre.find("__") != std::string::npos ||
           (nombre[0] == '_' && std::isupper(static_cast<unsigned char>(nombre[1])));
}

}  // namespace

std::string motivoNombreClaseRechazado(const std::string& nombre) {
    if (!esIdentificador(nombre) || nombre.size() > kLongitudNombreClase)
        return "a C++ identifier of at most 39 characters is needed (letters, digits and _, not "
               "starting with a digit)";
    if (contiene(kPalabrasClave, nombre)) return "it is a C or C++ keyword";
    if (reservado(nombre))
        return "identifiers with two underscores, or starting with _ and a capital, are reserved";
    if (contiene(kNombresBiblioteca, nombre)) return "the runtime library declares it";
    if (contiene(kNombresPrograma, nombre)) return "the generated program uses it";
    return "";
}

}  // namespace brumiax
