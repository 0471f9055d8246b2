#include "io/texto_1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brumiax;

TEST(Texto1252, ConvertsBothWays) {
    struct Caso {
        const char* utf8;
        const char* cp1252;
    };
    const Caso casos[] = {
        {"Input 1", "Input 1"},
        {u8"Se\u00f1al \u00e1\u00e9\u00ed\u00f3\u00fa \u00bf?",
         "Se\xF1"
         "al \xE1\xE9\xED\xF3\xFA \xBF?"},
        {u8"\u20ac \u201cq\u201d \u2013 \u0152 \u017e \u2122",
         "\x80 \x93q\x94 \x96 \x8C \x9E \x99"},
        {u8"\u00ff\u00a0", "\xFF\xA0"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(utf8ACp1252(caso.utf8), caso.cp1252);
        EXPECT_EQ(cp1252AUtf8(caso.cp1252), caso.utf8);
    }
}

TEST(Texto1252, WhatTheCodePageCannotHoldBecomesQuestionMarks) {
    EXPECT_EQ(utf8ACp1252(u8"a\u65e5\u672cb"), "a??b");
    EXPECT_EQ(utf8ACp1252(u8"\U0001F600"), "?");
    EXPECT_EQ(utf8ACp1252("x\xC3"), "x?");          // cut sequence
    EXPECT_EQ(utf8ACp1252("\xC0\xAF"), "??");       // overlong
    EXPECT_EQ(utf8ACp1252("\xED\xA0\x80"), "???");  // surrogate
    EXPECT_EQ(utf8ACp1252("\x80z"), "?z");          // stray continuation
}

TEST(Texto1252, EveryByteSurvivesTheTrip) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    EXPECT_EQ(utf8ACp1252(cp1252AUtf8(todos)), todos);
}

TEST(Texto1252, FirstCharactersNeverSplitACharacter) {
    const std::string texto = u8"a\u00e9\u20ac\U0001F600b";
    EXPECT_EQ(primerosCaracteresUtf8(texto, 0), "");
    EXPECT_EQ(primerosCaracteresUtf8(texto, 2), u8"a\u00e9");
    EXPECT_EQ(primerosCaracteresUtf8(texto, 4), u8"a\u00e9\u20ac\U0001F600");
    EXPECT_EQ(primerosCaracteresUtf8(texto, 50), texto);
}

TEST(Texto1252, NamesTheCharactersItCannotHold) {
    struct Caso {
        const char* utf8;
        std::vector<std::string> fuera;
    };
    const Caso casos[] = {
        {"Input 1", {}},
        {u8"Se\u00f1al \u20ac \u00bf?", {}},                              // all in the code page
        {u8"\u0394T", {u8"\u0394"}},                                      // Delta T
        {u8"\u03a9 and \u03a9 \u2192 \u03a9", {u8"\u03a9", u8"\u2192"}},  // each once, in order
        {u8"x\U0001F600", {u8"\U0001F600"}},  // outside the 16-bit plane
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(caracteresFueraDeCp1252(caso.utf8), caso.fuera) << caso.utf8;
        EXPECT_EQ(representableEnCp1252(caso.utf8), caso.fuera.empty()) << caso.utf8;
        // Whatever it names is exactly what the conversion would lose.
        EXPECT_EQ(representableEnCp1252(caso.utf8),
                  cp1252AUtf8(utf8ACp1252(caso.utf8)) == caso.utf8)
            << caso.utf8;
    }
}
