/*
 * Checks two exports of a fuzzy system: a readable description from generarTexto, and a table from
 * generarTabla that evaluates the system over a grid of its inputs. Systems are built with
 * construir and handed over through exportable(). The description is compared as literal text, the
 * table with values computed directly or with another run of the generator. Both accept a callback
 * that sees the text while it grows; the one for the table also gets the number of rows done. The
 * table can be made in ranges of rows, which must join into the same bytes.
 */
#include "codegen/generador_tabla.h"
#include "codegen/generador_texto.h"
#include "codegen/formato_codigo.h"
#include "sistemas_exportacion_prueba.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// Two inputs with one set each and a single rule, so the modifiers, one for each input in order,
// are all that changes in the rule's line.
DefSistema reglaConModificadores(std::vector<float> modificadores) {
    DefSistema d;
    d.entradas = {{"Error", -1, 1, 4, {{kConjuntoTriangulo, "NEG", {-1, -0.5f, 0}}}},
                  {"Rate", -1, 1, 4, {{kConjuntoTriangulo, "ZERO", {-0.5f, 0, 0.5f}}}}};
    d.salidas = {{"Force", 0, 1, 4, {{kConjuntoTriangulo, "LOW", {0, 0.25f, 0.5f}}}}};
    d.reglas = {{{0, 0}, {0}, std::move(modificadores)}};
    d.concresores = {kCentroDeGravedad};
    return d;
}

std::string ultimaLinea(const std::string& t) {
    // Drops one closing CR LF, if there is one, so a finished line and one still being written are
    // returned alike. An empty last line is returned as empty.
    const std::size_t fin =
        t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0 ? t.size() - 2 : t.size();
    const std::size_t p = t.rfind("\r\n", fin == 0 ? 0 : fin - 1);
    // p >= fin happens when the text is nothing but a CR LF: fin is 0 and the search finds that
    // same CR LF at 0. Taking p + 2 would then start the line beyond its end.
    const std::size_t inicio = p == std::string::npos || p >= fin ? 0 : p + 2;
    return t.substr(inicio, fin - inicio);
}

}  // namespace

TEST(GeneradorTexto, WholeDescription) {
    const SistemaPrueba s = construir(sistemaPequeno());
    // Variables and sets are numbered from 1 here, though the definitions index them from 0. The
    // fuzzifier is described by its two ends, 0.01 apart around zero. A triangle lists three
    // parameters, but the gamma set lists two, the start and the end of its rise.
    EXPECT_EQ(generarTexto(s.exportable()),
              "// Description of the Fuzzy Logic System  \r\n\r\n"
              "Number of Inputs : 1\r\nNumber of Outputs : 1\r\nNumber of Rules : 2\r\n"
              "AND Operator : Minimum\r\nComposition Operator : Minimum\r\n"
              "Implication Operator : Minimum\r\nUnion-Intersection Operator : Maximum\r\n"
              "INPUTS : \r\n"
              "    Input Variable Number 1:\r\n"
              "        Nombre de la Variable : e\r\n"
              "        Minimum value : 0.000000\r\n"
              "        Maximum value : 1.000000\r\n"
              "        Number of Labels : 2\r\n"
              "        Type of Fuzzyfier : Singleton\r\n"
              "            Parameters of the Fuzzyfier: : -0.005000 0.005000 \r\n"
              "            Set Number 1:\r\n"
              "                Label : A\r\n"
              "                Type of Set : Triangle\r\n"
              "                Parameters :0.000000 0.500000 1.000000 \r\n"
              "            Set Number 2:\r\n"
              "                Label : B\r\n"
              "                Type of Set : Triangle\r\n"
              "                Parameters :0.500000 1.000000 1.500000 \r\n"
              "Outputs : \r\n"
              "    Output Variable Number 1:\r\n"
              "        Nombre de la Variable : s\r\n"
              "        Minimum value : 0.000000\r\n"
              "        Maximum value : 1.000000\r\n"
              "        Number of Labels : 2\r\n"
              "        Type of Defuzzyfier : Center of Gravity\r\n"
              "            Set Number 1:\r\n"
              "                Label : C\r\n"
              "                Type of Set : Triangle\r\n"
              "                Parameters :0.000000 0.250000 0.500000 \r\n"
              "            Set Number 2:\r\n"
              "                Label : D\r\n"
              "                Type of Set : Gamma - Type\r\n"
              "                Parameters :0.500000 0.750000 \r\n"
              "RULES : \r\n"
              "IF e is A THEN s is D\r\n"
              "IF e is B THEN s is C\r\n");
}

TEST(GeneradorTexto, RuleLinesWithHedges) {
    struct Caso {
        std::vector<float> modificadores;
        const char* linea;
    };
    // A modifier of 1 adds no word, one above 1 is written as very and one below 1 as low, each
    // with its value. Zero is a low too and is not left out.
    const std::vector<Caso> casos = {
        {{1, 2}, "IF Error is NEG AND Rate is very(2.000000) ZERO THEN Force is LOW\r\n"},
        {{0, 1}, "IF Error is low(0.000000) NEG AND Rate is ZERO THEN Force is LOW\r\n"},
        {{0.5f, 1}, "IF Error is low(0.500000) NEG AND Rate is ZERO THEN Force is LOW\r\n"},
    };
    for (const auto& c : casos) {
        const SistemaPrueba s = construir(reglaConModificadores(c.modificadores));
        const std::string t = generarTexto(s.exportable());
        // The 10 is the length of "RULES : \r\n", counting CR and LF. As the rest is compared
        // whole, nothing may follow the single rule.
        EXPECT_EQ(t.substr(t.rfind("RULES : \r\n") + 10), c.linea);
    }
}

TEST(GeneradorTexto, CheckPointsBeforeVariablesSetsRulesAndTerms) {
    const SistemaPrueba s = construir(sistemaPequeno());
    std::vector<std::string> puntos;
    generarTexto(s.exportable(), [&puntos](std::string& t) { puntos.push_back(ultimaLinea(t)); });
    // The points come before each piece, so an entry shows the line already there: "IF" is seen
    // before the input term and "IF e is A THEN" before the conclusion. No point follows the last
    // conclusion, so "s is C" does not appear.
    const std::vector<std::string> esperados = {
        "INPUTS : ",
        "            Parameters of the Fuzzyfier: : -0.005000 0.005000 ",
        "                Parameters :0.000000 0.500000 1.000000 ",
        "Outputs : ",
        "        Type of Defuzzyfier : Center of Gravity",
        "                Parameters :0.000000 0.250000 0.500000 ",
        "RULES : ",
        "IF",
        "IF e is A THEN",
        "IF e is A THEN s is D",
        "IF",
        "IF e is B THEN"};
    EXPECT_EQ(puntos, esperados);
}

TEST(GeneradorTabla, HeaderAndOneRowPerGridPoint) {
    SistemaPrueba s = construir(sistemaPequeno());
    const std::string t = generarTabla(s.exportable());
    const std::string cabecera =
        "Number of Inputs : 1\r\nNumber of Outputs : 1\r\nINPUTS : \r\n"
        "    Nombre de la Variable : e\r\n    Minimum value : 0.000000\r\n"
        "    Maximum value : 1.000000\r\n    Number of Intervals of evaluation : 4\r\n\r\n"
        "Outputs : \r\n"
        "    Nombre de la Variable : s\r\n    Minimum value : 0.000000\r\n"
        "    Maximum value : 1.000000\r\n    Number of Intervals of evaluation : 4\r\n\r\n";
    ASSERT_EQ(t.rfind(cabecera, 0), 0u);
    std::string filas;
    // Four intervals on [0, 1] mean five rows, both ends included, 0.25 apart. The step is exact
    // in binary, so each row can be compared as text with a direct evaluation at the same input.
    for (int i = 0; i <= 4; ++i) {
        const float e = static_cast<float>(i * 0.25);
        float sal = 0;
        s.concreto->salidaConcreta(&e, &sal);
        filas += codegen::formato("%f  %f  \r\n", static_cast<double>(e), static_cast<double>(sal));
    }
    EXPECT_EQ(t.substr(cabecera.size()), filas);
}

TEST(GeneradorTabla, LastInputVariesFastest) {
    DefSistema d = sistemaPequeno();
    // Two intervals on e give the points 0, 0.5 and 1, and one interval on f gives 10 and 20: 3 x
    // 2 = 6 rows. The callback's count is the number of rows finished, from 1 to 6.
    d.entradas[0].intervalos = 2;
    d.entradas.push_back({"f", 10, 20, 1, {{kConjuntoTriangulo, "X", {10, 15, 20}}}});
    d.reglas = {{{0, 0}, {1}, {}}, {{1, 0}, {0}, {}}};
    const SistemaPrueba s = construir(d);
    std::string t;
    std::vector<int> cuentas;
    const int filas =
        generarCuerpoTabla(s.exportable(), t, [&](std::string&, int n) { cuentas.push_back(n); });
    EXPECT_EQ(filas, 6);
    EXPECT_EQ(cuentas, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    std::istringstream lector(t);
    const std::vector<std::pair<double, double>> esperado = {{0, 10},   {0, 20}, {0.5, 10},
                                                             {0.5, 20}, {1, 10}, {1, 20}};
    for (const auto& par : esperado) {
        double x, y, salida;
        // The output has to be read as well, although it is not checked, so that the next turn
        // starts at the first column of the following row.
        lector >> x >> y >> salida;
        EXPECT_EQ(x, par.first);
        EXPECT_EQ(y, par.second);
    }
}

TEST(GeneradorTabla, RowsComputedApartJoinIntoTheSameBytes) {
    DefSistema d = sistemaPequeno();
    d.entradas[0].intervalos = 4;
    d.entradas.push_back({"f", 10, 20, 2, {{kConjuntoTriangulo, "X", {10, 15, 20}}}});
    d.reglas = {{{0, 0}, {1}, {}}, {{1, 0}, {0}, {}}};
    const SistemaPrueba s = construir(d);
    std::string entera;
    const int filas = generarCuerpoTabla(s.exportable(), entera);
    ASSERT_EQ(numeroFilasTabla(s.exportable().entradas), filas);
    // The grid has 5 x 3 = 15 rows. Cuts at 0 and 15 leave one part empty, 1 and 14 leave a single
    // row, and 7 falls inside a run of f, since 7 = 2 x 3 + 1, so the second part has to start
    // from the middle of the grid.
    for (long long corte : {0LL, 1LL, 7LL, 14LL, 15LL}) {
        std::string partes;
        // Ranges include their first row and exclude their last, and the rows are appended to
        // partes, so two calls sharing a bound neither repeat nor skip a row.
        generarFilasTabla(s.exportable(), 0, corte, partes);
        generarFilasTabla(s.exportable(), corte, filas, partes);
        EXPECT_EQ(partes, entera) << "split at row " << corte;
    }
}

TEST(GeneradorTabla, SingleRowAndFractions) {
    DefSistema d = sistemaPequeno();
    // With no intervals the input has one point, its minimum, so the table has one row and it
    // starts with 0.
    d.entradas[0].intervalos = 0;
    const SistemaPrueba una = construir(d);
    std::string t;
    EXPECT_EQ(generarCuerpoTabla(una.exportable(), t), 1);
    EXPECT_EQ(t.rfind("0.000000  ", 0), 0u);

    const SistemaPrueba s = construir(sistemaPequeno());
    const std::string entera = generarTabla(s.exportable());
    std::string guardado;
    const std::string ultima = generarTabla(s.exportable(), [&guardado](std::string& tabla, int) {
        // The header alone takes about 340 characters, so the first call already passes the limit
        // and takes the text away. The rows left after it, some 22 characters each, stay below the
        // limit and come back in the returned string.
        if (tabla.size() > 300) {
            guardado += tabla;
            tabla.clear();
        }
    });
    EXPECT_FALSE(guardado.empty());
    EXPECT_EQ(guardado + ultima, entera);
}
