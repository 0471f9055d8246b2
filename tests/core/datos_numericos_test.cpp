/*
 * Checks the reading of number tables from text or a file, the wording of each refusal, and the
 * splitting of rows for folds. Values are stored row after row in one vector, beside the column
 * count and the source line of each row, so messages and split parts can still point at the
 * original text.
 */
#include "learning/datos_numericos.h"

#include <gtest/gtest.h>

#include <string>

using namespace brumiax;

TEST(DatosNumericos, ReadsMatlabLayoutsAndPatternFilesAlike) {
    // A column count of 0 takes the width from the data. The last row ends in a separator, which
    // must not count as a fourth, empty cell.
    const LecturaDatos d = leerDatosNumericos(
        "# x y z\n1 2 3\n4\t5\t6   # a remark\n\n7,8,9\r\n1e1 ; -2.5 ; .5 ;\n", 0);
    ASSERT_TRUE(d.ok) << d.mensaje;
    EXPECT_EQ(d.datos.columnas, 3);
    ASSERT_EQ(d.datos.filas(), 4);
    EXPECT_EQ(d.datos.fila(3)[0], 10.0);
    EXPECT_EQ(d.datos.fila(3)[1], -2.5);
    EXPECT_EQ(d.datos.fila(3)[2], 0.5);
    // Lines of the file, for messages: the remark and the blank line count.
    EXPECT_EQ(d.datos.lineas, (std::vector<int>{2, 3, 5, 6}));
}

TEST(DatosNumericos, RefusesBadDataWithTheLineAndTheReason) {
    struct Caso {
        const char* texto;
        int columnas;
        const char* mensaje;
    };
    // A non-zero column count is binding even for the first row. Overflow such as 1e999 is refused
    // like text, and an empty cell between separators is an error, not a zero.
    const Caso casos[] = {
        {"", 0, "the data hold no row of numbers"},
        {"# only a remark\n\n", 0, "the data hold no row of numbers"},
        {"1 2 3\n4 5\n", 0, "line 2: 2 values where each row has 3"},
        {"1 2 3\n", 2, "line 1: 3 values where each row has 2"},
        {"1 2\n3 nan\n", 0, "line 2: 'nan' is not a finite number"},
        {"1 2\ninf 3\n", 0, "line 2: 'inf' is not a finite number"},
        {"1 2\n3 abc\n", 0, "line 2: 'abc' is not a finite number"},
        {"1 2\n3 1e999\n", 0, "line 2: '1e999' is not a finite number"},
        {"1,,2\n", 0, "line 1: an empty cell between two separators"},
        {"1 2x\n", 0, "line 1: '2x' is not a finite number"},
    };
    for (const Caso& c : casos) {
        const LecturaDatos d = leerDatosNumericos(c.texto, c.columnas);
        EXPECT_FALSE(d.ok) << c.texto;
        EXPECT_EQ(d.mensaje, c.mensaje) << c.texto;
    }
}

TEST(DatosNumericos, AFileThatCannotBeReadSaysWhy) {
    const LecturaDatos d = leerArchivoDatos("/nonexistent/data.dat", 0);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.mensaje, "cannot read /nonexistent/data.dat: No such file or directory");
}

TEST(DatosNumericos, FoldsSplitRowsInOrder) {
    const LecturaDatos d = leerDatosNumericos("1 1\n2 2\n3 3\n4 4\n", 0);
    DatosNumericos fuera;
    // True in the mask sends a row to `fuera`, false keeps it in the result. Both parts keep the
    // original order and line numbers.
    const DatosNumericos dentro = filasSin(d.datos, {false, true, false, true}, &fuera);
    EXPECT_EQ(dentro.valores, (std::vector<double>{1, 1, 3, 3}));
    EXPECT_EQ(fuera.valores, (std::vector<double>{2, 2, 4, 4}));
    EXPECT_EQ(fuera.lineas, (std::vector<int>{2, 4}));
}
