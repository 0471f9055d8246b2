// Exchange files whose cost or messages would otherwise grow with their
// size: deep nesting, huge tokens and one fault repeated many times.

#include "inference/expresion_regla.h"
#include "interop/intercambio_sistemas.h"
#include "io/cita_breve.h"

#include <gtest/gtest.h>

#include <string>

namespace brumiax {
namespace {

std::string fclConCondicion(const std::string& condicion) {
    return "FUNCTION_BLOCK t\nVAR_INPUT a : REAL; END_VAR\nVAR_OUTPUT y : REAL; END_VAR\n"
           "FUZZIFY a RANGE := (0 .. 1); TERM lo := (0,1) (1,0); END_FUZZIFY\n"
           "DEFUZZIFY y RANGE := (0 .. 1); TERM z := (0,0) (1,1); METHOD : COG; "
           "DEFAULT := 0; END_DEFUZZIFY\n"
           "RULEBLOCK r AND : MIN; ACT : MIN; ACCU : MAX;\nRULE 1 : IF " +
           condicion + " THEN y IS z;\nEND_RULEBLOCK\nEND_FUNCTION_BLOCK\n";
}

std::string anidada(int niveles) {
    return std::string(static_cast<std::size_t>(niveles), '(') + "a IS lo" +
           std::string(static_cast<std::size_t>(niveles), ')');
}

TEST(LecturaAcotada, ParenthesesNestUpToTheirBound) {
    const ResultadoImportacion dentro = importarTexto(
        fclConCondicion(anidada(kProfundidadMaximaExpresion - 2)), FormatoIntercambio::Fcl);
    EXPECT_TRUE(dentro.ok) << dentro.mensaje;
    // A file of nothing but parentheses stops at the bound, whatever its size.
    for (int niveles : {kProfundidadMaximaExpresion + 1, 2000000}) {
        SCOPED_TRACE(niveles);
        const ResultadoImportacion r =
            importarTexto(fclConCondicion(anidada(niveles)), FormatoIntercambio::Fcl);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.mensaje.find("line 7: parentheses nest deeper than 64 levels"),
                  std::string::npos)
            << r.mensaje.substr(0, 500);
        EXPECT_LT(r.mensaje.size(), 1000u);
    }
}

TEST(LecturaAcotada, MessagesQuoteAnExcerptOfAHugeToken) {
    const std::string enorme(1000000, 'q');
    const struct {
        std::string texto;
        FormatoIntercambio formato;
    } casos[] = {
        {"[System]\nName='t'\n" + enorme + "\n", FormatoIntercambio::Fis},
        {"FUNCTION_BLOCK t\n" + enorme + "\nEND_FUNCTION_BLOCK\n", FormatoIntercambio::Fcl},
        {fclConCondicion("a IS " + enorme), FormatoIntercambio::Fcl},
    };
    for (const auto& c : casos) {
        const ResultadoImportacion r = importarTexto(c.texto, c.formato);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.mensaje.find(std::string(40, 'q') + "... (1000000 bytes)"), std::string::npos)
            << r.mensaje.substr(0, 500);
        EXPECT_LT(r.mensaje.size(), 1000u);
    }
}

TEST(LecturaAcotada, AFaultRepeatedIsSaidOnceWithItsCount) {
    std::string repetidas;
    for (int i = 0; i < 10000; ++i) repetidas += "nonsense\n";
    const ResultadoImportacion r =
        importarTexto("[System]\nName='t'\n" + repetidas, FormatoIntercambio::Fis);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.mensaje.find("line 3: cannot read nonsense (and 9999 more times)"),
              std::string::npos)
        << r.mensaje.substr(0, 500);
    EXPECT_LT(r.mensaje.size(), 1000u);
}

TEST(LecturaAcotada, AnExcerptNeverSplitsACharacter) {
    const std::string corto = "short";
    EXPECT_EQ(citaBreve(corto), corto);
    // 59 bytes, then a two-byte character across the cut.
    const std::string texto = std::string(59, 'a') + "\xc3\xa9" + std::string(10, 'b');
    EXPECT_EQ(citaBreve(texto), std::string(59, 'a') + "... (71 bytes)");
}

}  // namespace
}  // namespace brumiax
