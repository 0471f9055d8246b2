#include "codegen/nombres_reservados.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using namespace brumiax;

TEST(NombresReservados, ClassNamesThatWouldNotCompileAreRefusedWithTheirReason) {
    const struct {
        const char* nombre;
        const char* motivo;  // a word of the reason; empty when the name is accepted
    } casos[] = {
        {"MySystem", ""},
        {"Planta_2", ""},
        {"_planta", ""},
        {"", "identifier"},
        {"9lives", "identifier"},
        {"Mi Sistema", "identifier"},
        {"Presi\xC3\xB3n", "identifier"},
        {"A234567890123456789012345678901234567890", "identifier"},
        {"int", "keyword"},
        {"class", "keyword"},
        {"and", "keyword"},
        {"restrict", "keyword"},
        {"final", "keyword"},
        {"_Planta", "reserved"},
        {"Mi__Sistema", "reserved"},
        {"main", "generated program"},
        {"sistema", "generated program"},
        {"motor", "generated program"},
        {"calcular", "generated program"},
        {"Variable", "runtime library"},
        {"SistemaLogicaDifusa", "runtime library"},
        {"cout", "runtime library"},
    };
    for (const auto& c : casos) {
        const std::string motivo = motivoNombreClaseRechazado(c.nombre);
        if (*c.motivo == '\0')
            EXPECT_EQ(motivo, "") << c.nombre;
        else
            EXPECT_NE(motivo.find(c.motivo), std::string::npos) << c.nombre << ": " << motivo;
    }
    EXPECT_EQ(motivoNombreClaseRechazado(std::string(39, 'a')), "");
}

TEST(NombresReservados, EveryNameTheRuntimeLibraryDeclaresIsRefused) {
    std::ifstream cabecera(std::string(BRUMIAX_RUNTIME_DIR) + "/fuzzy.hpp");
    ASSERT_TRUE(cabecera) << "runtime header not found";
    std::stringstream texto;
    texto << cabecera.rdbuf();
    const std::string t = texto.str();
    // Classes, the classes its macros declare (with their constructors'
    // arguments or without), its namespace and the names it brings in from std.
    const std::regex declaracion(
        R"((?:^|\n)\s*(?:class|namespace) (\w+)|FUZZY_\w+\((\w+)[,)]|using std::(\w+);)");
    std::set<std::string> nombres;
    for (auto it = std::sregex_iterator(t.begin(), t.end(), declaracion);
         it != std::sregex_iterator(); ++it) {
        // A class inside a macro's body is the macro's parameter, not a name.
        const std::size_t finLinea =
            t.find('\n', static_cast<std::size_t>(it->position() + it->length()));
        if (finLinea != std::string::npos && t[finLinea - 1] == '\\') continue;
        for (int g = 1; g <= 3; ++g)
            if ((*it)[g].matched) nombres.insert((*it)[g].str());
    }
    EXPECT_GT(nombres.size(), 50u);
    for (const std::string& n : nombres) EXPECT_NE(motivoNombreClaseRechazado(n), "") << n;
}
