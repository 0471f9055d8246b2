#include "io/tabla_patrones.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace brumiax;

namespace {

std::vector<float> leer(std::string_view linea, int n) {
    std::vector<float> v(static_cast<std::size_t>(n), -99.0f);
    leerLineaPatron(linea, v.data(), n);
    return v;
}

std::string validar(std::string texto, int n) {
    TablaPatrones t(std::move(texto));
    t.valida(n);
    return t.texto();
}

}  // namespace

TEST(TablaPatrones, FieldsAreReadLikePercentF) {
    const struct {
        const char* campo;
        float esperado;
    } casos[] = {
        {"0.5", 0.5f},
        {"   7", 7.0f},
        {"\t\v\f 4", 4.0f},
        {"1 2", 1.0f},  // only the first number of a field counts
        {"", 0.0f},
        {"   ", 0.0f},
        {"abc", 0.0f},
        {"-", 0.0f},
        {".", 0.0f},
        {"+.5", 0.5f},
        {"5.", 5.0f},
        {"-3e2", -300.0f},
        {"2E-1x", 0.2f},
        {"1e", 1.0f},  // an exponent without digits is not part of the number
        {"1e+", 1.0f},
        {"1.5e3.2", 1500.0f},
        {"1,5", 1.0f},  // the decimal separator is the point, whatever the locale
        {"12abc", 12.0f},
        {"0x10", 0.0f},  // decimal only: the leading 0 is read
        {"nan", 0.0f},
        {"inf", 0.0f},
        {"-infinity", 0.0f},
        {"1e39", FLT_MAX},  // beyond the float range: the largest float
        {"-1e39", -FLT_MAX},
        {"1e99999999999999999999", FLT_MAX},
        {"123456789012345678901234567890123456789012345", FLT_MAX},
        {"1e-50", 0.0f},  // too small for a float
        {"0.000000000000000000000000000000000000000000000000001e-3", 0.0f},
        {"0.00000000000000000000000000000000000000000000000000001e60", 1e7f},
        {"3.4028234e38", FLT_MAX},
        {"\xc3\xa9"
         "5",
         0.0f},  // non-ASCII bytes are not blanks
    };
    for (const auto& c : casos)
        EXPECT_EQ(leerValorPatron(c.campo), c.esperado) << '"' << c.campo << '"';
}

TEST(TablaPatrones, LinesGiveOneValuePerField) {
    const struct {
        const char* linea;
        std::vector<float> esperado;
    } casos[] = {
        {"0.5;1;2", {0.5f, 1.0f, 2.0f}},
        {"0.5;1;2;", {0.5f, 1.0f, 2.0f}},
        {"0.5;1", {0.5f, 1.0f, 0.0f}},  // missing output reads 0
        {"0.5;1;", {0.5f, 1.0f, 0.0f}},
        {"1 2;3", {1.0f, 3.0f, 0.0f}},  // two numbers in one field
        {"1;2;3;4;5", {1.0f, 2.0f, 3.0f}},
        {"1;;3", {1.0f, 0.0f, 3.0f}},
        {";;", {0.0f, 0.0f, 0.0f}},
        {"", {0.0f, 0.0f, 0.0f}},
        {"x;y;z", {0.0f, 0.0f, 0.0f}},
        {" 1.000000 ; 2.000000 ; 0.500000 ;", {1.0f, 2.0f, 0.5f}},
    };
    for (const auto& c : casos) EXPECT_EQ(leer(c.linea, 3), c.esperado) << '"' << c.linea << '"';
}

TEST(TablaPatrones, NormalisedLineIsBlankValueBlankSemicolon) {
    const struct {
        std::vector<float> valores;
        const char* esperado;
    } casos[] = {
        {{1.0f, 2.0f, 0.5f}, " 1.000000 ; 2.000000 ; 0.500000 ;"},
        {{-0.25f}, " -0.250000 ;"},
        {{1e-7f}, " 0.000000 ;"},
        {{0.1f}, " 0.100000 ;"},
        {{1234567.0f}, " 1234567.000000 ;"},
        {{FLT_MAX}, " 340282346638528859811704183484516925440.000000 ;"},
        {{}, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(lineaPatronNormalizada(c.valores.data(), static_cast<int>(c.valores.size())),
                  c.esperado);
}

TEST(TablaPatrones, LineEndsAndLineCount) {
    const struct {
        const char* texto;
        std::vector<std::string> lineas;
    } casos[] = {
        {"", {""}},
        {"1;2", {"1;2"}},
        {"1\r\n2", {"1", "2"}},
        {"1\r\n", {"1", ""}},  // a final line end leaves an empty last line
        {"\r\n\r\n", {"", "", ""}},
        {"1\n2\r3", {"1", "2", "3"}},  // lone LF and CR end lines too
        {"1\r\r\n2", {"1", "", "2"}},
    };
    for (const auto& c : casos) {
        const TablaPatrones t(c.texto);
        std::vector<std::string> lineas;
        for (int i = 0; i < t.numeroLineas(); ++i) lineas.emplace_back(t.linea(i));
        EXPECT_EQ(lineas, c.lineas) << '"' << c.texto << '"';
    }
}

TEST(TablaPatrones, OnlyTheFirst999CharactersOfALineAreRead) {
    // The number starts at character 999 and is cut after its first digit.
    const std::string linea = std::string(998, ' ') + "12;5";
    const TablaPatrones t(linea + "\r\n7");
    EXPECT_EQ(t.linea(0).size(), kLongitudMaximaLineaPatron);
    float v[2];
    t.leerLinea(0, v, 2);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 0.0f);
    t.leerLinea(1, v, 2);
    EXPECT_EQ(v[0], 7.0f);
}

TEST(TablaPatrones, ValidateWritesTheNormalisedTable) {
    const struct {
        const char* texto;
        int valores;
        const char* esperado;
    } casos[] = {
        {"0.5;1;2", 3, " 0.500000 ; 1.000000 ; 2.000000 ;"},
        {"0.5;1", 3, " 0.500000 ; 1.000000 ; 0.000000 ;"},
        {"1 2;3", 3, " 1.000000 ; 3.000000 ; 0.000000 ;"},
        {"", 2, " 0.000000 ; 0.000000 ;"},
        {"1;2\r\n", 2, " 1.000000 ; 2.000000 ;\r\n 0.000000 ; 0.000000 ;"},
        {"1\n2", 1, " 1.000000 ;\r\n 2.000000 ;"},
        {"nan;1e39", 2, " 0.000000 ; 340282346638528859811704183484516925440.000000 ;"},
        {"1;2", 0, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(validar(c.texto, c.valores), c.esperado) << c.texto;
}

TEST(TablaPatrones, ValidateRoundTripKeepsValuesAndIsStable) {
    const std::string texto = "1.5;-2.25;1000\r\n0.125 ; 3e2;-7\r\n;;\r\n42";
    TablaPatrones t(texto);
    const TablaPatrones original(texto);
    t.valida(3);
    ASSERT_EQ(t.numeroLineas(), original.numeroLineas());
    for (int i = 0; i < t.numeroLineas(); ++i) {
        float antes[3], despues[3];
        original.leerLinea(i, antes, 3);
        t.leerLinea(i, despues, 3);
        EXPECT_EQ(std::vector<float>(antes, antes + 3), std::vector<float>(despues, despues + 3))
            << "line " << i;
    }
    const std::string normalizado = t.texto();
    EXPECT_EQ(normalizado.substr(normalizado.size() - 2), " ;");
    t.valida(3);
    EXPECT_EQ(t.texto(), normalizado);
}

TEST(TablaPatrones, FilesAreReadByteForByte) {
    const auto carpeta =
        std::filesystem::temp_directory_path() /
        ("brumiax_tabla_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(carpeta);
    static const char kBytes[] = "1;2\r\n\xe9;\0;3\n\r\n";
    const std::string bytes(kBytes, sizeof kBytes - 1);
    const auto ruta = carpeta / "patrones.txt";
    std::ofstream(ruta, std::ios::binary) << bytes;
    const auto vacio = carpeta / "vacio.txt";
    std::ofstream(vacio, std::ios::binary).flush();

    const auto leido = leerArchivoPatrones(ruta.string());
    EXPECT_TRUE(leido.correcta);
    EXPECT_EQ(leido.texto, bytes);

    const auto sinBytes = leerArchivoPatrones(vacio.string());
    EXPECT_TRUE(sinBytes.correcta);
    EXPECT_EQ(sinBytes.texto, "");

    for (const auto& malo : {carpeta / "missing.txt", carpeta}) {
        const auto fallo = leerArchivoPatrones(malo.string());
        EXPECT_FALSE(fallo.correcta) << malo;
        EXPECT_EQ(fallo.mensaje, "Unable to open file ");
        EXPECT_EQ(fallo.texto, "");
    }
    std::filesystem::remove_all(carpeta);
}

TEST(TablaPatrones, ValidateGivesTheValuesTheNormalisedLinesHold) {
    TablaPatrones t("4.0000004;x\r\n0.1234567;-2");
    std::vector<float> valores;
    t.valida(2, &valores);
    EXPECT_EQ(valores, (std::vector<float>{4.0f, 0.0f, 0.123457f, -2.0f}));
    for (int i = 0; i < t.numeroLineas(); ++i) {
        float releidos[2];
        t.leerLinea(i, releidos, 2);
        EXPECT_EQ(releidos[0], valores[static_cast<std::size_t>(2 * i)]);
        EXPECT_EQ(releidos[1], valores[static_cast<std::size_t>(2 * i + 1)]);
    }
}
