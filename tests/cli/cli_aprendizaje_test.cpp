// genfis and tune: a first system from data, learned and tuned on it.

#include "fixture_cli.h"

#include <cmath>
#include <fstream>

using namespace brumiax_prueba_cli;

namespace {

// z = x * y + x on a grid of [0, 1]^2, with a remark and commas.
std::string datosProducto() {
    // The remark line holds commas too, yet it must not count as data: genfis is expected to
    // report 81 rows from this text.
    std::string t = "# x, y, z\n";
    // Both loops run from 0 to 8 inclusive, so the grid has 9 * 9 = 81 rows.
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            // Eighths are exact in six decimals, and so are the products in 64ths (1/64 =
            // 0.015625), so std::to_string loses nothing of the target surface.
            const double x = i / 8.0, y = j / 8.0;
            t += std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(x * y + x) +
                 "\n";
        }
    return t;
}

}  // namespace

// Follows one learned system from raw data to export, then takes an imported Mamdani system
// through the tuning path that needs no derivatives. The steps share files: genfis writes i.dif,
// tune reads it and writes f.dif, and eval and export read f.dif.
TEST_F(Cli, GenfisThenTuneLowersTheErrorAndSavesAnOrdinarySystem) {
    const std::string datos = ruta("d.csv").string(), inicial = ruta("i.dif").string(),
                      final = ruta("f.dif").string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(datos) << datosProducto();
    const Ejecucion g =
        ejecutar("genfis " + datos + " --inputs 2 --sets 3,2 --shape gaussmf -o " + inicial);
    ASSERT_EQ(g.estado, 0) << g.errores;
    // Three sets on the first input and two on the second give 3 * 2 = 6 rules; of the three
    // columns, two are inputs and one is left as output.
    EXPECT_EQ(g.salida, "6 rules over 2 inputs and 1 outputs from 81 rows\n");
    const Ejecucion t = ejecutar("tune " + inicial + " " + datos + " --epochs 20 --check " + datos +
                                 " -o " + final);
    ASSERT_EQ(t.estado, 0) << t.errores;
    // One line per epoch, then the starting and the kept errors.
    EXPECT_NE(t.salida.find("epoch 1: training "), std::string::npos);
    EXPECT_NE(t.salida.find("epoch 20: training "), std::string::npos);
    EXPECT_NE(t.salida.find(" checking "), std::string::npos);
    // Reads the number after the first occurrence of a marker. A missing marker gives NAN, and
    // since a comparison with NAN is false, the EXPECT_LT below fails instead of passing by
    // accident.
    const auto numeroTras = [&](const std::string& marca) {
        const std::size_t p = t.salida.find(marca);
        return p == std::string::npos ? NAN : std::stod(t.salida.substr(p + marca.size()));
    };
    // The colon in the second marker keeps it from matching inside the text of the first one.
    const double antes = numeroTras("starting training error "),
                 despues = numeroTras(": training error ");
    EXPECT_LT(despues, antes);
    // The learned system is an ordinary one: it evaluates and exports.
    EXPECT_EQ(ejecutar("eval " + final + " 0.5 0.5").estado, 0);
    EXPECT_EQ(ejecutar("export fis " + final + " -o " + ruta("f.fis").string()).estado, 0);

    // A Mamdani system is tuned without derivatives, the method named.
    const std::string mamdani = ruta("m.dif").string();
    ASSERT_EQ(
        ejecutar("import " + std::string(BRUMIAX_TEST_DATA) + "/learning/tipper.fis -o " + mamdani)
            .estado,
        0);
    const std::string tip = ruta("tip.dat").string();
    {
        // The inner block closes the stream, so the rows are on disk before tune opens the file.
        std::ofstream f(tip);
        // 11 * 11 = 121 rows whose target depends on s alone: it runs from 5 at s = 0 to 25 at s =
        // 10, whatever q is.
        for (int s = 0; s <= 10; ++s)
            for (int q = 0; q <= 10; ++q) f << s << ' ' << q << ' ' << 5 + 2 * s << '\n';
    }
    const Ejecucion h = ejecutar("tune " + mamdani + " " + tip + " --method hybrid -o " + final);
    EXPECT_EQ(h.estado, 3);
    EXPECT_NE(h.errores.find("hybrid learning needs the product AND"), std::string::npos)
        << h.errores;
    // The same system and data are accepted once the hybrid method is no longer asked for; the
    // small budget keeps the run with three folds short.
    const Ejecucion c =
        ejecutar("tune " + mamdani + " " + tip + " --budget 60 --folds 3 -o " + final);
    ASSERT_EQ(c.estado, 0) << c.errores;
    EXPECT_NE(c.salida.find("cross-validation error "), std::string::npos);
}

TEST_F(Cli, BadDataAndOptionsAreRefusedWithTheLineAndTheReason) {
    const std::string datos = ruta("d.dat").string(), sistema = ruta("s.dif").string(),
                      salida = ruta("o.dif").string();
    std::ofstream(datos) << datosProducto();
    // This system is the valid input of the tune cases below, so what they refuse comes from the
    // data or the options and not from the system.
    ASSERT_EQ(ejecutar("genfis " + datos + " --inputs 2 -o " + sistema).estado, 0);
    struct Caso {
        std::string contenido;
        std::string mensaje;
    };
    // The first three contents go wrong on their second line, and lines count from 1. The last is
    // well formed but has 2 rows for 12 parameters.
    const Caso casos[] = {
        {"0 0 0\n1 1\n", "line 2: 2 values where each row has 3"},
        {"0 0 0\n1 nan 2\n", "line 2: 'nan' is not a finite number"},
        {"0 0 0\n1 x 2\n", "line 2: 'x' is not a finite number"},
        {"", "the data hold no row of numbers"},
        {"0 0 0\n1 1 1\n",
         "the training data have 2 rows, fewer than the 12 parameters to learn from them"},
    };
    for (const Caso& c : casos) {
        const std::string mal = ruta("mal.dat").string();
        std::ofstream(mal) << c.contenido;
        const Ejecucion e = ejecutar("tune " + sistema + " " + mal + " -o " + salida);
        EXPECT_EQ(e.estado, 3) << c.contenido;
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
        // No earlier step of this test writes o.dif, so its existence would mean that a refused
        // command had saved something.
        EXPECT_FALSE(fs::exists(salida));
    }
    struct Uso {
        std::string orden;
        std::string mensaje;
    };
    const Uso usos[] = {
        {"genfis " + datos + " -o " + salida, "genfis needs --inputs N"},
        {"genfis " + datos + " --inputs 2 --shape spline -o " + salida, "--shape takes gbellmf"},
        {"genfis " + datos + " --inputs 2 --cluster 2 -o " + salida, "--cluster takes a radius"},
        {"genfis " + datos + " --inputs 2 --sets 2,x -o " + salida, "--sets takes numbers"},
        {"tune " + sistema + " " + datos + " --folds 1 --method cobyla -o " + salida,
         "--folds takes 2"},
        {"tune " + sistema + " " + datos + " -o " + datos, "is the command's input"},
    };
    for (const Uso& u : usos) {
        const Ejecucion e = ejecutar(u.orden);
        // The status is left open because the cases fail for different reasons: the last one names
        // its own data file as output, the others misuse an option.
        EXPECT_NE(e.estado, 0) << u.orden;
        EXPECT_NE(e.errores.find(u.mensaje), std::string::npos) << u.orden << "\n" << e.errores;
    }
    const Ejecucion metodo =
        ejecutar("tune " + sistema + " " + datos + " --method annealing -o " + salida);
    EXPECT_EQ(metodo.estado, 3);
    EXPECT_NE(metodo.errores.find("unknown tuning method 'annealing'"), std::string::npos);
}
