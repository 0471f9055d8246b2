/*
 * Checks a name and a fuzzy system before either is written out as C, and builds the pieces of
 * text that both arithmetics use. generarEmbebido tests the name first, then the system, and stops
 * at the first objection, so the generators receive rules whose set numbers are already within
 * bounds. Objections travel as strings, where an empty one means there is nothing to object. The
 * functions keep no state between calls.
 */
#include "codegen/generador_embebido.h"

#include "codegen/fragmentos_embebidos.h"
#include "codegen/generador_embebido_partes.h"
#include "defuzzification/descriptor_concresor.h"

#include <cctype>

namespace brumiax {

namespace {

// C99's keywords and the standard names a translation unit may meet.
const char* const kReservados[] = {
    "auto",     "break",      "case",     "char",   "const",    "continue", "default",
    "do",       "double",     "else",     "enum",   "extern",   "float",    "for",
    "goto",     "if",         "inline",   "int",    "long",     "register", "restrict",
    "return",   "short",      "signed",   "sizeof", "static",   "struct",   "switch",
    "typedef",  "union",      "unsigned", "void",   "volatile", "while",    "_Bool",
    "_Complex", "_Imaginary", "main",     "errno",  "assert",   "math",     "stdint"};

}  // namespace

std::string motivoNombreEmbebidoRechazado(const std::string& nombre) {
    // This test must come first, since the ones below read nombre[0].
    if (nombre.empty()) return "the name is empty";
    if (nombre.size() > 31) return "a C identifier of at most 31 characters is needed";
    // Comparing ranges instead of calling isalpha keeps the locale out of it, and the bytes of an
    // accented UTF-8 letter are refused.
    const auto letra = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (!letra(nombre[0])) return "it must start with a letter or '_'";
    for (char c : nombre)
        if (!letra(c) && !(c >= '0' && c <= '9')) return "only letters, digits and '_' may form it";
    // "_", "__a" and "_A" are refused while "_a" passes. The size is tested before nombre[1] is
    // read.
    if (nombre[0] == '_' && (nombre.size() == 1 || nombre[1] == '_' ||
                             std::isupper(static_cast<unsigned char>(nombre[1]))))
        return "names that start with '_' followed by '_' or a capital are reserved to C";
    for (const char* r : kReservados)
        if (nombre == r) return "it is a C keyword or a standard name";
    return "";
}

ExportacionEmbebida generarEmbebido(const SistemaExportable& sistema, const std::string& nombre,
                                    AritmeticaEmbebida aritmetica) {
    ExportacionEmbebida e;
    e.motivo = motivoNombreEmbebidoRechazado(nombre);
    if (!e.motivo.empty()) {
        e.motivo = "\"" + nombre + "\" cannot name the function: " + e.motivo;
        return e;
    }
    // The system is checked before a generator runs because the generators index sets and
    // dereference norms without testing them again.
    e.motivo = embebido::motivoSistema(sistema);
    if (!e.motivo.empty()) return e;
    // The generator may still refuse: its own reason comes back in the same field motivo.
    return aritmetica == AritmeticaEmbebida::Real ? embebido::generarReal(sistema, nombre)
                                                  : embebido::generarQ15(sistema, nombre);
}

namespace embebido {

namespace {

std::string motivoRegla(const SistemaExportable& s, int j) {
    const Regla& r = s.motor.regla(j);
    const std::string cual = "rule " + std::to_string(j + 1);
    const int ni = s.entradas.numeroVariables(), no = s.salidas.numeroVariables();
    // The counts are compared first because the loops below index the rule by ni and no.
    if (r.numeroEntradas() != ni || r.numeroSalidas() != no)
        return cual + " does not cover exactly the system's inputs and outputs";
    // A rule with an expression is judged by that alone; its plain antecedents are not looked at.
    // The consequents are checked in both cases.
    if (r.expresion()) {
        if (!expresionValida(*r.expresion(), s.entradas))
            return cual + " names a set or an input the system lacks";
    } else {
        for (int i = 0; i < ni; ++i)
            if (r.antecedente(i) < 0 ||
                r.antecedente(i) >= s.entradas.variable(i).numeroConjuntos())
                return cual + " names a set input " + std::to_string(i + 1) + " lacks";
    }
    for (int k = 0; k < no; ++k)
        if (r.consecuente(k) < 0 || r.consecuente(k) >= s.salidas.variable(k).numeroConjuntos())
            return cual + " names a set output " + std::to_string(k + 1) + " lacks";
    return "";
}

std::string motivoConcresores(const SistemaExportable& s) {
    const int no = s.salidas.numeroVariables();
    if (s.concreto.numeroConcresores() < no) return "an output has no defuzzifier";
    for (int k = 0; k < no; ++k) {
        const Concresor& c = s.concreto.concresor(k);
        // The order matters: the variable number is proved in range here before it indexes
        // s.salidas below, and the non-null conjunction is what lets union_ dereference it.
        if (c.motor() != &s.motor || !c.conjuncion() || c.numeroVariable() < 0 ||
            c.numeroVariable() >= no || !descriptorConcresor(c.identificador()))
            return "the defuzzifier of output " + std::to_string(k + 1) + " is not complete";
        // The defuzzifier at position k may read another output than k, so its own variable number
        // picks the grid.
        const Variable& v = s.salidas.variable(c.numeroVariable());
        if (v.numeroIntervalos() < 0 || v.numeroIntervalos() > 1000000)
            return "output " + std::to_string(k + 1) + " has no usable sampling grid";
    }
    return "";
}

}  // namespace

std::string motivoSistema(const SistemaExportable& s) {
    if (s.entradas.numeroVariables() == 0) return "the system has no inputs";
    if (s.salidas.numeroVariables() == 0) return "the system has no outputs";
    if (s.motor.numeroReglas() == 0) return "the system has no rules";
    for (int j = 0; j < s.motor.numeroReglas(); ++j) {
        const std::string m = motivoRegla(s, j);
        if (!m.empty()) return m;
    }
    // A plain rule has already failed motivoRegla if an input has no sets, so this catches inputs
    // in systems whose rules are all expressions.
    for (int i = 0; i < s.entradas.numeroVariables(); ++i)
        if (s.entradas.variable(i).numeroConjuntos() == 0)
            return "input " + std::to_string(i + 1) + " has no sets";
    return motivoConcresores(s);
}

// Variables with 3 and 2 sets give 0, 3, 5: one entry more than there are variables, the last
// being the total.
std::vector<int> primerosConjuntos(const Universo& u) {
    std::vector<int> p;
    int n = 0;
    for (int i = 0; i < u.numeroVariables(); ++i) {
        p.push_back(n);
        n += u.variable(i).numeroConjuntos();
    }
    p.push_back(n);
    return p;
}

std::string comentario(const std::string& texto) {
    std::string t;
    for (char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        // Each byte outside printable ASCII becomes its own '?', so a two-byte UTF-8 letter yields
        // two. The unsigned copy keeps high bytes from comparing as negative.
        t += u >= 32 && u < 127 ? c : '?';
    }
    for (auto p = t.find("*/"); p != std::string::npos; p = t.find("*/")) t[p] = '?';
    return t;
}

std::string tablaEnteros(const std::string& declaracion, const std::vector<long long>& valores) {
    std::string t = "static const " + declaracion + "={";
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (i) t += i % 16 ? "," : ",\n    ";
        t += std::to_string(valores[i]);
    }
    return t + "};\n";
}

// Narrowest types are tried first: 0 to 200 gives unsigned char, -1 to 100 signed char, 0 to 40000
// unsigned short.
const char* tipoEntero(long long minimo, long long maximo) {
    if (minimo >= 0 && maximo <= 255) return "unsigned char";
    if (minimo >= -128 && maximo <= 127) return "signed char";
    if (minimo >= 0 && maximo <= 65535) return "unsigned short";
    if (minimo >= -32768 && maximo <= 32767) return "short";
    return "long";
}

// Valid once motivoConcresores has passed, which rules out a null conjunction.
const Norma& union_(const SistemaExportable& s, int k) {
    return *s.concreto.concresor(k).conjuncion();
}

std::string cabecera(const SistemaExportable& s, const std::string& nombre, const char* tipo,
                     const std::string& documentacion, bool stdint) {
    std::string guarda;
    for (char c : nombre) guarda += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    guarda += "_H";
    std::string t = "#ifndef " + guarda + "\n#define " + guarda + "\n\n";
    if (stdint) t += "#include <stdint.h>\n\n";
    t += documentacion;
    // Cutting the two characters of "_H" leaves the prefix, so "fuzzy" gives FUZZY_H and
    // FUZZY_INPUTS.
    t += "\n#define " + guarda.substr(0, guarda.size() - 2) + "_INPUTS " +
         std::to_string(s.entradas.numeroVariables()) + "\n";
    t += "#define " + guarda.substr(0, guarda.size() - 2) + "_OUTPUTS " +
         std::to_string(s.salidas.numeroVariables()) + "\n\n";
    t += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    // This prototype must agree with the definition the generator writes, in name, parameter types
    // and result.
    t += "int " + nombre + "_evaluate(const " + tipo + " in[], " + tipo + " out[]);\n\n";
    t += "#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
    return t;
}

}  // namespace embebido
}  // namespace brumiax
