// brumiax-cli plot: pictures and numbers of a system without a display.

#include "../core/archivo_a_mano.h"
#include "fixture_cli.h"

#include <chrono>
#include <cstdint>
#include <sstream>
#include <vector>

using namespace brumiax_prueba_cli;

namespace {

#ifdef BRUMIAX_CLI_PLOT

// Width and height from a PNG's header chunk; 0 x 0 when it is no PNG.
std::pair<std::uint32_t, std::uint32_t> tamanoPng(const std::string& bytes) {
    // The explicit length covers the eight signature bytes; the first hexadecimal escape ends at
    // P, which is no hexadecimal digit.
    static const std::string firma("\x89PNG\r\n\x1a\n", 8);
    // The header is 8 signature bytes, 4 of chunk length, 4 of chunk type and 4 each for width and
    // height, 24 in all. The size is tested first so that the reads below stay inside the string.
    if (bytes.size() < 24 || bytes.compare(0, 8, firma) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG stores integers with the high byte first. The cast to unsigned char stops bytes from
    // 0x80 up from being sign-extended: 00 00 02 BC gives 2 * 256 + 188 = 700.
    auto entero = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[i + k]);
        return v;
    };
    return {entero(16), entero(20)};
}

// A line end that closes the text adds no empty element, so the size of the result is the number
// of rows, header included.
std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> l;
    std::istringstream s(texto);
    for (std::string linea; std::getline(s, linea);) l.push_back(linea);
    return l;
}

// Fixture for the plot tests: each starts from a fresh system with three inputs and two outputs,
// and the numbers of a CSV plot can be checked against a second run of the program through eval.
class CliPlot : public Cli {
protected:
    void SetUp() override {
        // The base fixture goes first, before its helpers are used to run the program and build
        // paths. If the ASSERT after it fails, GoogleTest does not run the test body.
        Cli::SetUp();
        ASSERT_EQ(ejecutar("new -o " + sistema() + " --inputs 3 --outputs 2 --sets 3").estado, 0);
    }
    std::string sistema() const { return ruta("s.dif").string(); }

    // Every row's values, except the last column, through `eval` with the
    // fixed inputs in `fijas` (nan where the row's columns go).
    void comprobarConEval(const std::string& csv, std::vector<int> columnasEntrada,
                          std::vector<float> fijas, int salida) {
        const auto filas = lineas(csv);
        // A CSV with nothing but a header would leave no row to compare, so it is refused here.
        ASSERT_GT(filas.size(), 1u);
        std::string entrada;
        std::vector<std::string> esperadas;
        for (std::size_t f = 1; f < filas.size(); ++f) {
            std::vector<std::string> campos;
            std::istringstream s(filas[f]);
            for (std::string c; std::getline(s, c, ',');) campos.push_back(c);
            std::vector<std::string> valores;
            for (float v : fijas) valores.push_back(std::to_string(v));
            // columnasEntrada[c] is the zero-based input that CSV column c replaces. With {2, 0}
            // and fixed values 0, 0.45, 0, a row "a,b,z" becomes the vector "b 0.45 a" and z is
            // the expected answer.
            for (std::size_t c = 0; c < columnasEntrada.size(); ++c)
                valores[columnasEntrada[c]] = campos[c];
            for (const auto& v : valores) entrada += v + " ";
            entrada += "\n";
            esperadas.push_back(campos.back());
        }
        // The rows go to eval in one run, one vector per line, and the answers are matched to them
        // by position.
        const Ejecucion e = ejecutar("eval " + sistema(), entrada);
        ASSERT_EQ(e.estado, 0) << e.errores;
        const auto salidas = lineas(e.salida);
        ASSERT_EQ(salidas.size(), esperadas.size());
        for (std::size_t i = 0; i < salidas.size(); ++i) {
            std::istringstream s(salidas[i]);
            std::string valor;
            // Extracting salida + 1 words leaves the wanted output in valor, so salida counts from
            // 0.
            for (int k = 0; k <= salida; ++k) s >> valor;
            // The comparison is between texts, not numbers: the plot must print its outputs with
            // the same digits as eval.
            ASSERT_EQ(valor, esperadas[i]) << "row " << i + 1;
        }
    }
};

TEST_F(CliPlot, PicturesDecodeAtTheRequestedSize) {
    // The list holds character literals, so the loop variable is a std::string by value, which the
    // concatenations below need.
    for (const std::string tipo : {"variable", "transfer", "surface"}) {
        // A plot of kind "variable" has to be told which input or output to draw; the other two
        // kinds run here on their defaults.
        const std::string extra = tipo == "variable" ? " --output 2" : "";
        const Ejecucion png = ejecutar("plot " + tipo + " " + sistema() + extra +
                                       " --size 700x430 -o " + ruta(tipo + ".png").string());
        ASSERT_EQ(png.estado, 0) << tipo << ": " << png.errores;
        // tamanoPng gives 0 x 0 for something that is no PNG, so this one comparison checks the
        // format as well as the size.
        EXPECT_EQ(tamanoPng(leer(ruta(tipo + ".png"))), std::make_pair(700u, 430u)) << tipo;

        const Ejecucion svg = ejecutar("plot " + tipo + " " + sistema() + extra +
                                       " --theme dark -o " + ruta(tipo + ".svg").string());
        ASSERT_EQ(svg.estado, 0) << tipo << ": " << svg.errores;
        const std::string texto = leer(ruta(tipo + ".svg"));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the XML declaration.
        EXPECT_EQ(texto.rfind("<?xml", 0), 0u) << tipo;
        // No --size is given for the SVG, so these are the default dimensions.
        EXPECT_NE(texto.find("width=\"640\" height=\"480\""), std::string::npos) << tipo;
        EXPECT_NE(texto.find("</svg>"), std::string::npos) << tipo;
    }
}

// The curve varies the second input; the 0 in the middle of --at is a placeholder that the values
// of the curve replace.
TEST_F(CliPlot, TransferNumbersAreWhatEvalGives) {
    const Ejecucion e =
        ejecutar("plot transfer " + sistema() +
                 " --input 2 --output 2 --points 9 --at 0.3,0,-0.4 -o " + ruta("t.csv").string());
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::string csv = leer(ruta("t.csv"));
    // One header and nine points. The range is -1 to 1 and the rows checked below hold both of its
    // ends.
    EXPECT_EQ(lineas(csv).size(), 10u);
    // The first name is the second input and the second name the second output; both happen to be
    // called Variable2.
    EXPECT_EQ(lineas(csv)[0], "Variable2,Variable2");
    EXPECT_EQ(lineas(csv)[1].rfind("-1,", 0), 0u);
    EXPECT_EQ(lineas(csv)[9].rfind("1,", 0), 0u);
    // Indices count from 0 here and from 1 on the command line: input 2 is {1} and output 2 is 1.
    comprobarConEval(csv, {1}, {0.3f, 0.0f, -0.4f}, 1);
}

TEST_F(CliPlot, SurfaceNumbersAreWhatEvalGives) {
    const Ejecucion e =
        ejecutar("plot surface " + sistema() + " --x 3 --y 1 --points 6 --at 0,0.45,0 -o " +
                 ruta("s.csv").string());
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::string csv = leer(ruta("s.csv"));
    // --points counts along one axis, so the surface has 6 * 6 = 36 rows plus the header.
    EXPECT_EQ(lineas(csv).size(), 37u);
    EXPECT_EQ(lineas(csv)[0], "Variable3,Variable1,Variable1");
    // The first column is input 3 and the second is input 1, following --x and --y, while input 2
    // stays at 0.45. The output is not named in the command, and the first one is expected.
    comprobarConEval(csv, {2, 0}, {0.0f, 0.45f, 0.0f}, 0);
}

TEST_F(CliPlot, WrongRequestsAreRefusedWithoutWriting) {
    struct Caso {
        std::string argumentos;
        int estado;
        std::string mensaje;
    };
    // S, X., NOFILE and NODIR are placeholders filled in below. Status 2 stands for a request that
    // is wrong in itself, 3 for a system that cannot be read and 4 for a picture that cannot be
    // written.
    const std::vector<Caso> casos = {
        {"plot surface S -o X.pdf", 2, "must end in .png, .svg or .csv"},
        {"plot surface S", 2, "plot needs -o"},
        {"plot pie S -o X.png", 2, "unknown kind of plot: pie"},
        {"plot surface S --x 2 --y 2 -o X.png", 2, "two different inputs"},
        {"plot transfer S --input 4 -o X.png", 2, "--input takes a whole number from 1 to 3"},
        {"plot transfer S --at 1,2 -o X.png", 2, "--at needs 3 values"},
        {"plot variable S -o X.png", 2, "either --input N or --output N"},
        {"plot surface S --size 10x10 -o X.png", 2, "--size takes WIDTHxHEIGHT"},
        {"plot surface S --theme pink -o X.png", 2, "--theme takes dark or light"},
        {"plot surface NOFILE -o X.png", 3, "cannot read"},
        {"plot surface S -o NODIR/X.png", 4, "Cannot write"},
    };
    // Each case is copied because the substitutions change its arguments.
    for (Caso c : casos) {
        // The search goes on after the inserted text, not inside it. A path that contained the
        // placeholder would otherwise be expanded without end.
        auto sustituir = [&](const std::string& de, const std::string& a) {
            for (auto p = c.argumentos.find(de); p != std::string::npos;
                 p = c.argumentos.find(de, p + a.size()))
                c.argumentos.replace(p, de.size(), a);
        };
        sustituir(" S ", " " + sistema() + " ");
        // Reaches the S that ends its command, as in "plot surface S", where no space follows.
        sustituir(" S", " " + sistema());
        sustituir("NOFILE", ruta("nada.dif").string());
        sustituir("NODIR", ruta("no/such").string());
        sustituir("X.", ruta("x.").string());
        const Ejecucion e = ejecutar(c.argumentos);
        EXPECT_EQ(e.estado, c.estado) << c.argumentos << "\n" << e.errores;
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << c.argumentos << "\n"
                                                                << e.errores;
        EXPECT_FALSE(fs::exists(ruta("x.png"))) << c.argumentos;
    }
}

// A picture goes through the program's one save routine: a device behind a
// link and a read-only file are refused as every other command refuses them.
TEST_F(CliPlot, ADeviceOrAReadOnlyFileIsLeftAsItWas) {
    fs::create_symlink("/dev/null", ruta("nulo.png"));
    std::ofstream(ruta("fijo.csv")) << "kept\n";
    // With no write permission for its owner, the file must be refused by the save and keep its
    // text and its mode.
    fs::permissions(ruta("fijo.csv"), fs::perms::owner_read | fs::perms::group_read);
    const struct {
        std::string salida, mensaje;
    } casos[] = {{"nulo.png", "is a device"}, {"fijo.csv", "is read-only"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.salida);
        const Ejecucion e =
            ejecutar("plot surface " + sistema() + " -o " + ruta(c.salida).string());
        EXPECT_EQ(e.estado, 4);
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
    }
    // A save that put a new file in the place of the target would leave a regular file here
    // instead of the link.
    EXPECT_TRUE(fs::is_symlink(ruta("nulo.png")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(leer(ruta("fijo.csv")), "kept\n");
    EXPECT_EQ(fs::status(ruta("fijo.csv")).permissions(),
              fs::perms::owner_read | fs::perms::group_read);
}

// Requests whose size or time would grow past their bounds are refused at
// once: a picture of too many pixels, a variable of too many sets times
// points, and a curve whose evaluations would take hours.
TEST_F(CliPlot, RequestsPastTheirBoundsAreRefusedAtOnce) {
    brumiax::prueba::Ajustes lento;
    // The three counts describe the same inputs of the handmade file, so they are set together.
    lento.variablesEntrada = lento.registrosEntrada = lento.entradasMotor = 2;
    lento.intervalosSalida = 1000000;  // every evaluation walks a million points
    std::ofstream(ruta("lento.dif"), std::ios::binary)
        << brumiax::prueba::ArchivoAMano(lento).bytes();
    const std::string l = ruta("lento.dif").string();
    brumiax::prueba::Ajustes muchos;
    // 50 sets drawn at 100000 points each make the 5000000 values that the refusal names.
    muchos.conjuntosEntrada = muchos.conjuntosEscritos = 50;
    std::ofstream(ruta("muchos.dif"), std::ios::binary)
        << brumiax::prueba::ArchivoAMano(muchos).bytes();
    // The picture keeps each side within 16000 pixels, but 16000 * 2000 = 32000000 in total is too
    // many. On the slow system the curve asks for 100000 evaluations and the surface for 1001 *
    // 1001 = 1002001, each over a million output points.
    const struct {
        std::string argumentos, mensaje;
    } casos[] = {
        {"plot surface " + sistema() + " --size 16000x2000", "16 to 16000 pixels each and"},
        {"plot variable " + ruta("muchos.dif").string() + " --input 1 --points 100000",
         "would hold 5000000 values; the limit is 4000000"},
        {"plot transfer " + l + " --points 100000", "ask for fewer --points"},
        {"plot surface " + l + " --points 1001", "ask for fewer --points"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos);
        const auto antes = std::chrono::steady_clock::now();
        const Ejecucion e = ejecutar(c.argumentos + " -o " + ruta("x.csv").string());
        EXPECT_EQ(e.estado, 2);
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
        EXPECT_FALSE(fs::exists(ruta("x.csv")));
        // A refusal that came after the work had begun would not fit in this time; steady_clock is
        // not moved by changes to the system clock.
        EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(30));
    }
    // A few points of the same slow system are drawn.
    const Ejecucion pocos =
        ejecutar("plot transfer " + l + " --points 3 -o " + ruta("t.csv").string());
    // Three evaluations of a million points are accepted, so the bound is on the total work and
    // not on the grid of the system.
    EXPECT_EQ(pocos.estado, 0) << pocos.errores;
}

#else

// Compiled when BRUMIAX_CLI_PLOT is not defined. The test creates no x.dif, so the message about
// Qt has to come without a readable system.
TEST_F(Cli, PlotSaysWhyItCannotDrawWithoutQt) {
    const Ejecucion e = ejecutar("plot surface x.dif -o x.png");
    EXPECT_EQ(e.estado, 2);
    EXPECT_NE(e.errores.find("built without Qt"), std::string::npos) << e.errores;
}

#endif

}  // namespace
