// brumiax-cli run as a process, as scripts use it.

#include "../core/archivo_a_mano.h"
#include "document/documento_sistema.h"
#include "io/tabla_patrones.h"
#include "fixture_cli.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace brumiax_prueba_cli;

// Compares the program with the library linked into the test: both must produce the same text for
// the same input.
TEST_F(Cli, NewThenEvalGivesTheDefaultSystemsOutputs) {
    ASSERT_EQ(ejecutar("new -o " + ruta("d.dif").string()).estado, 0);
    // The same numbers the workbench computes for the default system.
    brumiax::DocumentoSistema referencia;
    // These values lie within the range -1 to 1, so clamping plays no part in the comparison.
    for (float x : {-0.6f, 0.0f, 0.3f, 0.9f}) {
        float y = 0.0f;
        referencia.concreto().salidaConcreta(&x, &y);
        char esperado[64];
        // Nine significant digits are enough to tell any two floats apart, so equal text means the
        // same float and not just a close one.
        std::snprintf(esperado, sizeof esperado, "%.9g\n", static_cast<double>(y));
        char valor[32];
        // The inputs are short decimals, so %g writes them out whole (0.3f becomes 0.3) and the
        // program reads back the same float.
        std::snprintf(valor, sizeof valor, "%g", static_cast<double>(x));
        const Ejecucion e = ejecutar("eval " + ruta("d.dif").string() + " " + valor);
        EXPECT_EQ(e.estado, 0) << e.errores;
        EXPECT_EQ(e.salida, esperado) << x;
    }
}

TEST_F(Cli, NewWithOptionsAutodefinesAndFillsTheRuleBase) {
    const Ejecucion e =
        ejecutar("new -o " + ruta("s.dif").string() + " --inputs 2 --outputs 3 --sets 4 --bell");
    ASSERT_EQ(e.estado, 0) << e.errores;
    // The file is opened through the document class instead of the program, so an error in how the
    // command reads its own files cannot hide one in what it saved.
    brumiax::DocumentoSistema d;
    ASSERT_TRUE(d.abrir(ruta("s.dif").string()).ok);
    EXPECT_EQ(d.entradas().numeroVariables(), 2);
    EXPECT_EQ(d.salidas().numeroVariables(), 3);
    // Four sets on each of two inputs give 4 * 4 = 16 rules, one for each combination.
    EXPECT_EQ(d.motor().numeroReglas(), 16);
    EXPECT_EQ(d.entradas().tipoConjuntoEnVariable(0, 0), "Z - Type");
    EXPECT_EQ(d.concreto().numeroConcresores(), 3);
    // Increasing trend: the last rule (highest labels) takes the highest consequent.
    EXPECT_EQ(d.motor().numConjuntoSalida(15, 2), 3);  // trunc(4 * 7/9)
    EXPECT_EQ(d.motor().numConjuntoSalida(0, 2), 0);
}

// SimpleDimmer.fis: at 0 every triangle of its input starts, so no rule
// fires, and the output takes the middle of its range, as MATLAB gives.
TEST_F(Cli, EvalSaysOnStandardErrorWhereNoRuleFired) {
    const std::string s = ruta("d.dif").string();
    ASSERT_EQ(
        ejecutar("import " + std::string(BRUMIAX_TEST_DATA) + "/interop/SimpleDimmer.fis -o " + s)
            .estado,
        0);
    const Ejecucion una = ejecutar("eval " + s + " 0");
    // An output without a fired rule is a warning, not a failure: the status stays 0 and the
    // answer is still printed.
    EXPECT_EQ(una.estado, 0);
    EXPECT_EQ(una.salida, "0.5\n");
    EXPECT_EQ(una.errores, "brumiax-cli eval: no rule fired for output 'Power'\n");
    // In a stream the line is named, and only where no rule fired.
    const Ejecucion flujo = ejecutar("eval " + s, "0.3\n0\n");
    EXPECT_EQ(flujo.estado, 0);
    EXPECT_EQ(flujo.errores, "brumiax-cli eval: line 2: no rule fired for output 'Power'\n");
    // The answer to 0.3 must match that of a separate run and be followed by the 0.5 for the
    // second line, so the warning cannot have slipped into standard output.
    EXPECT_EQ(flujo.salida, ejecutar("eval " + s + " 0.3").salida + "0.5\n");
    const Ejecucion info = ejecutar("info " + s);
    EXPECT_NE(info.salida.find("    when no rule fires: the middle of the range (0.5)\n"),
              std::string::npos)
        << info.salida;
    EXPECT_NE(info.salida.find("Membership degrees: kept down to 0.000001"), std::string::npos);
}

TEST_F(Cli, InfoListsTheRulesWhoseConditionsAreExpressions) {
    const std::string s = ruta("e.dif").string();
    ASSERT_EQ(
        ejecutar("import " + std::string(BRUMIAX_TEST_DATA) + "/interop/expresiones.fcl -o " + s)
            .estado,
        0);
    const Ejecucion info = ejecutar("info " + s);
    // The expected text fixes the brackets as well: an OR under an AND keeps them, as in rules 1
    // and 2, while the AND under an OR in rule 3 needs none. It runs on to "Implication", so no
    // further rule may be listed in between.
    EXPECT_NE(info.salida.find("Rules with an expression (conditions joined by AND: Product, OR: "
                               "Sugeno Family (p = -1)):\n"
                               "  1: IF (a is lo OR b is hi) AND a is NOT hi\n"
                               "  2: IF a is mid AND (b is lo OR b is mid)\n"
                               "  3: IF a is hi OR b is very hi AND a is NOT lo\n"
                               "Implication"),
              std::string::npos)
        << info.salida;
}

// A full disk under standard output is a failure, not a success.
TEST_F(Cli, AFailedWriteToStandardOutputIsStatusFour) {
    // On Linux a write to this device fails as if the disk were full; where it does not exist
    // there is nothing to test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::string s = ruta("s.dif").string();
    ASSERT_EQ(ejecutar("new -o " + s + " --inputs 2").estado, 0);
    // The three commands print their results in different ways, so the failure is checked on each
    // of them.
    for (const std::string& orden : {"eval " + s + " 0.1 0.2", "table " + s, "info " + s}) {
        SCOPED_TRACE(orden);
        const std::string err = ruta("err.txt").string();
        const int crudo =
            std::system((std::string(BRUMIAX_CLI) + " " + orden + " >/dev/full 2>" + err).c_str());
        // std::system returns a wait status, from which the exit code can be taken only if the
        // process ended by itself.
        ASSERT_TRUE(WIFEXITED(crudo));
        EXPECT_EQ(WEXITSTATUS(crudo), 4);
        std::ifstream f(err);
        const std::string mensaje((std::istreambuf_iterator<char>(f)), {});
        EXPECT_NE(mensaje.find("cannot write standard output"), std::string::npos) << mensaje;
    }
}

// Past a file-size limit a save fails with the reason and leaves neither a
// temporary file nor a changed target behind, instead of the process dying.
TEST_F(Cli, ASaveOverTheFileSizeLimitIsStatusFourAndLeavesNothing) {
    const std::string s = ruta("s.dif").string(), c = ruta("s.c").string();
    // The system is saved before the limit applies. Seven sets on three inputs give 7 * 7 * 7 =
    // 343 rules, so that its export in C outgrows one block.
    ASSERT_EQ(ejecutar("new -o " + s + " --inputs 3 --sets 7").estado, 0);
    // The old text shows afterwards whether the failed save touched its target.
    std::ofstream(c) << "old\n";
    const std::string err = ruta("err.txt").string();
    // exec puts the program in the place of the shell that set the limit. A death by signal then
    // shows in the wait status itself, instead of being turned into an exit code by the shell.
    const int crudo = std::system(("ulimit -f 1; exec " + std::string(BRUMIAX_CLI) + " export c " +
                                   s + " -o " + c + " 2>" + err)
                                      .c_str());
    ASSERT_TRUE(WIFEXITED(crudo)) << "the process died of a signal";
    EXPECT_EQ(WEXITSTATUS(crudo), 4);
    EXPECT_NE(leer(err).find("File too large"), std::string::npos) << leer(err);
    EXPECT_EQ(leer(c), "old\n");
    // Temporary files are looked for by part of their name, so one with a further prefix or suffix
    // is found too.
    for (const auto& f : fs::directory_iterator(dir_))
        EXPECT_EQ(f.path().filename().string().find(".guardando"), std::string::npos) << f.path();
}

// A command never writes over a file it reads; updating a system in place by
// training stays allowed.
TEST_F(Cli, NoCommandWritesOverItsOwnInput) {
    const std::string s = ruta("s.dif").string(), fis = ruta("a.fis").string(),
                      patrones = ruta("p.txt").string();
    ASSERT_EQ(ejecutar("new -o " + s + " --inputs 1").estado, 0);
    ASSERT_EQ(ejecutar("export fis " + s + " -o " + fis + " --lossy").estado, 0);
    std::ofstream(patrones) << "0.1;0.2\n0.5;0.7\n";
    // Reads in binary so that the comparison before and after covers the exact bytes.
    const auto bytes = [](const std::string& r) {
        std::ifstream f(r, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), {});
    };
    // pisada is the file that orden would both read and overwrite. For train it is the pattern
    // file, since writing to its system is the permitted case at the end.
    const struct {
        std::string orden, pisada;
    } casos[] = {
        {"import " + fis + " -o " + fis, fis},
        {"export fis " + s + " -o " + s, s},
        {"export c " + s + " -o " + s, s},
        {"table " + s + " -o " + s, s},
        {"train " + s + " " + patrones + " --fixed -o " + patrones, patrones},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.orden);
        // The contents are taken before each command, because the cases share their files and a
        // change must be blamed on the command that made it.
        const std::string antes = bytes(k.pisada);
        const Ejecucion e = ejecutar(k.orden);
        EXPECT_EQ(e.estado, 4);
        EXPECT_NE(e.errores.find("is the command's input"), std::string::npos) << e.errores;
        EXPECT_EQ(bytes(k.pisada), antes);
    }
    // Here the output is the system that train reads, which has to succeed where the pattern file
    // was refused.
    EXPECT_EQ(ejecutar("train " + s + " " + patrones + " --fixed -o " + s).estado, 0);
}

// Space, comma and semicolon all separate values, and an empty line or one of spaces is skipped
// without an answer, so the five input lines give three outputs.
TEST_F(Cli, EvalReadsVectorsFromStandardInput) {
    ASSERT_EQ(ejecutar("new -o " + ruta("s.dif").string() + " --inputs 2").estado, 0);
    const std::string s = ruta("s.dif").string();
    const Ejecucion juntos = ejecutar("eval " + s, "0.1 0.2\n\n  \n0.5,-0.5\n0.3;0.9\n");
    EXPECT_EQ(juntos.estado, 0) << juntos.errores;
    const std::string esperado = ejecutar("eval " + s + " 0.1 0.2").salida +
                                 ejecutar("eval " + s + " 0.5 -0.5").salida +
                                 ejecutar("eval " + s + " 0.3 0.9").salida;
    EXPECT_EQ(juntos.salida, esperado);
    const Ejecucion malformada = ejecutar("eval " + s, "0.1 0.2\nabc 1\n0.3 0.3\n");
    EXPECT_EQ(malformada.estado, 2);
    // The line before the bad one is answered and the good line after it is not: the command stops
    // at the first error and keeps what it had already computed.
    EXPECT_EQ(malformada.salida, ejecutar("eval " + s + " 0.1 0.2").salida);
    EXPECT_NE(malformada.errores.find("line 2"), std::string::npos) << malformada.errores;
}

// A program that sends one line through a pipe and waits for the answer
// gets it before it sends the next or closes the pipe.
TEST_F(Cli, EvalAnswersAProgramLineByLineThroughAPipe) {
    const std::string s = ruta("s.dif").string();
    ASSERT_EQ(ejecutar("new -o " + s + " --inputs 2").estado, 0);
    // Index 0 of a pipe is its reading end and index 1 its writing end; one pipe carries the
    // vectors to the program and the other brings the answers back.
    int haciaCli[2], desdeCli[2];
    ASSERT_EQ(::pipe(haciaCli), 0);
    ASSERT_EQ(::pipe(desdeCli), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    // The child becomes the program. If execl returns, it has failed, and _exit ends the child
    // with 127 without running the exit handlers or flushing the buffers inherited from the test.
    if (hijo == 0) {
        ::dup2(haciaCli[0], 0);
        ::dup2(desdeCli[1], 1);
        // Standard input and output are now copies, so the originals can go. If the child kept
        // haciaCli[1], its own standard input would never reach its end and the program would wait
        // forever.
        for (int d : {haciaCli[0], haciaCli[1], desdeCli[0], desdeCli[1]}) ::close(d);
        ::execl(BRUMIAX_CLI, BRUMIAX_CLI, "eval", s.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(haciaCli[0]);
    ::close(desdeCli[1]);
    // The second vector is sent after the first answer has been read and compared, so a program
    // that held its output until the end of input would fail on the first round.
    for (const std::string vector : {"0.1 0.2", "0.5 -0.5"}) {
        SCOPED_TRACE(vector);
        const std::string linea = vector + "\n";
        ASSERT_EQ(::write(haciaCli[1], linea.data(), linea.size()),
                  static_cast<ssize_t>(linea.size()));
        std::string respuesta;
        // One read may return part of a line, so the pieces are gathered until the line end
        // arrives.
        while (respuesta.find('\n') == std::string::npos) {
            // Waiting with poll before reading bounds the wait: a silent program fails the test
            // after 20000 ms instead of blocking it in read.
            pollfd p{desdeCli[0], POLLIN, 0};
            ASSERT_EQ(::poll(&p, 1, 20000), 1) << "no answer within 20 s";
            char c[256];
            const ssize_t n = ::read(desdeCli[0], c, sizeof c);
            // Zero means that the program closed its output before finishing the answer.
            ASSERT_GT(n, 0);
            respuesta.append(c, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(respuesta, ejecutar("eval " + s + " " + vector).salida);
    }
    ::close(haciaCli[1]);
    ::close(desdeCli[0]);
    // The pipes are closed before the wait. The end of its input is what lets the program finish;
    // waiting first would leave both processes waiting for each other.
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

// A line past the bound, and a huge bad value, end the command with a
// message of a few lines, not an echo of the input.
TEST_F(Cli, EvalBoundsALineAndQuotesOnlyAnExcerptOfABadValue) {
    const std::string s = ruta("s.dif").string();
    ASSERT_EQ(ejecutar("new -o " + s + " --inputs 2").estado, 0);
    // 1100000 digits exceed the bound of 1048576 bytes. The good line before them must still be
    // answered.
    const Ejecucion larga = ejecutar("eval " + s, "0.1 0.2\n" + std::string(1100000, '1') + "\n");
    EXPECT_EQ(larga.estado, 2);
    EXPECT_EQ(larga.salida, ejecutar("eval " + s + " 0.1 0.2").salida);
    EXPECT_NE(larga.errores.find("line 2 is longer than 1048576 bytes"), std::string::npos)
        << larga.errores.substr(0, 300);
    // This line has 900003 bytes, which is under the bound, so it is accepted as a line and
    // refused for its first value. The message gives the length of that value instead of repeating
    // it.
    const Ejecucion mala = ejecutar("eval " + s, std::string(900000, 'x') + " 1\n");
    EXPECT_EQ(mala.estado, 2);
    EXPECT_NE(mala.errores.find("(900000 bytes)"), std::string::npos)
        << mala.errores.substr(0, 300);
    // Without the limit on the quotation the message would carry the 900000 bytes.
    EXPECT_LT(mala.errores.size(), 300u);
}

TEST_F(Cli, EvalOfAManyLineStreamPrintsWhatFewLinesAtATimePrint) {
    // Enough lines for the batch to take threads, against runs of few lines,
    // which stay on one thread; then a bad line at the end of a long stream.
    ASSERT_EQ(ejecutar("new -o " + ruta("s.dif").string() + " --inputs 3 --sets 5").estado, 0);
    const std::string s = ruta("s.dif").string();
    std::string todas, esperado;
    for (int tramo = 0; tramo < 8; ++tramo) {
        std::string lineas;
        for (int k = 0; k < 100; ++k) {
            // n numbers the lines across the runs, from 0 to 799, so each run continues the
            // sequence of the one before.
            const int n = tramo * 100 + k;
            // The three periods 41, 13 and 7 share no factor and repeat together after 3731 lines,
            // so no vector occurs twice among the 800 and an answer out of order can show. The
            // third value starts at -1.1, just outside the range, so clamping is exercised too.
            lineas += std::to_string((n % 41) * 0.05 - 1.0) + " " +
                      std::to_string((n % 13) * 0.15 - 0.9) + " " +
                      std::to_string((n % 7) * 0.3 - 1.1) + "\n";
        }
        todas += lineas;
        const Ejecucion e = ejecutar("eval " + s, lineas);
        ASSERT_EQ(e.estado, 0) << e.errores;
        // The outputs of the short runs, joined in order, are what the long run has to reproduce.
        esperado += e.salida;
    }
    const Ejecucion juntos = ejecutar("eval " + s, todas);
    EXPECT_EQ(juntos.estado, 0) << juntos.errores;
    EXPECT_EQ(juntos.salida, esperado);
    const Ejecucion malformada = ejecutar("eval " + s, todas + "0.1 0.2\n0 0 0\n");
    EXPECT_EQ(malformada.estado, 2);
    // The 800 good lines are answered in full although the error comes right after them; the good
    // line that follows the bad one gets no answer.
    EXPECT_EQ(malformada.salida, esperado);
    EXPECT_NE(malformada.errores.find("line 801"), std::string::npos) << malformada.errores;
}

TEST_F(Cli, EvalClampsToTheRangeUnlessAskedNotTo) {
    ASSERT_EQ(ejecutar("new -o " + ruta("d.dif").string()).estado, 0);
    const std::string d = ruta("d.dif").string();
    // The range ends at -1 and 1, so an input of 5 must print what 1 prints, and -5 what -1
    // prints.
    EXPECT_EQ(ejecutar("eval " + d + " 5").salida, ejecutar("eval " + d + " 1").salida);
    EXPECT_EQ(ejecutar("eval " + d + " -5").salida, ejecutar("eval " + d + " -1").salida);
    // Far outside the range no rule fires and the centre of gravity falls back to 0.
    EXPECT_EQ(ejecutar("eval --no-clamp " + d + " -5").salida, "0\n");
}

// One table of wrong calls and their expected statuses: 2 for a request that cannot be carried out
// as asked, 3 for an input that cannot be read or used, 4 for an output that cannot be written.
// The files that the cases need are made first.
TEST_F(Cli, ErrorsHaveTheirStatusAndOneLine) {
    ASSERT_EQ(ejecutar("new -o " + ruta("d.dif").string()).estado, 0);
    std::ofstream(ruta("basura.dif"), std::ios::binary) << "not a system";
    brumiax::prueba::Ajustes tabla;
    tabla.variablesEntrada = tabla.registrosEntrada = tabla.entradasMotor = 2;
    // A million intervals are 1000001 grid points per input, and two inputs give 1000001 * 1000001
    // = 1000002000001 table rows, the count in the message.
    tabla.intervalosEntrada = 1000000;
    std::ofstream(ruta("tabla.dif"), std::ios::binary)
        << brumiax::prueba::ArchivoAMano(tabla).bytes();
    brumiax::prueba::Ajustes ancho;
    // The largest 32-bit signed value, which the limit on grid intervals must refuse when the file
    // is read.
    ancho.intervalosSalida = 2147483647;
    std::ofstream(ruta("ancho.dif"), std::ios::binary)
        << brumiax::prueba::ArchivoAMano(ancho).bytes();
    // Directories named like files have the right extension and can be found, so the refusal has
    // to come from what they are.
    fs::create_directory(ruta("carpeta.dif"));
    fs::create_directory(ruta("carpeta.fis"));
    // A named pipe nobody writes to must not hold the command.
    ASSERT_EQ(mkfifo(ruta("tubo.dif").c_str(), 0600), 0);
    const std::string d = ruta("d.dif").string();
    const std::string carpeta = ruta("carpeta.dif").string();
    // The message is a fragment that must appear in the error text. The values nan and 1e999 look
    // like numbers but are not finite, so they are refused together with abc.
    const struct {
        std::string argumentos;
        int estado;
        std::string mensaje;
    } casos[] = {
        {"frobnicate", 2, "unknown command"},
        {"eval " + d + " --bogus 1", 2, "unknown option"},
        {"eval " + d + " abc", 2, "not a finite number"},
        {"eval " + d + " nan", 2, "not a finite number"},
        {"eval " + d + " 1e999", 2, "not a finite number"},
        {"eval " + d + " 1 2", 2, "expected 1 input values"},
        {"new", 2, "needs -o"},
        {"new -o x.dif --sets abc", 2, "--sets takes a whole number"},
        {"export pdf " + d, 2, "unknown export format"},
        {"export cpp " + d + " --class 9lives", 2, "C++ identifier"},
        {"export cpp " + d + " --class int", 2, "keyword"},
        {"export cpp " + d + " --class main", 2, "generated program"},
        {"export cpp " + d + " --class sistema", 2, "generated program"},
        {"export cpp " + d + " --class Variable", 2, "runtime library"},
        {"export cpp " + d + " --class cout", 2, "runtime library"},
        {"export cpp " + d + " --class My__System", 2, "reserved"},
        {"train " + d + " p.txt --fixed --variable -o o.dif", 2, "exactly one of"},
        {"eval " + ruta("missing.dif").string() + " 1", 3,
         "cannot read " + ruta("missing.dif").string() + ": No such file or directory"},
        {"info " + ruta("basura.dif").string(), 3, "The File is not a BRUMIAX File"},
        {"eval " + carpeta + " 0", 3, "cannot read " + carpeta + ": Is a directory"},
        {"info /dev/null", 3, "cannot read /dev/null: it is a device, not a file"},
        {"eval " + ruta("tubo.dif").string() + " 0", 3, "The File is not a BRUMIAX File"},
        {"eval " + ruta("ancho.dif").string() + " 0", 3,
         "output variable 1 has 2147483647 grid intervals; at most 1000000 are allowed"},
        {"import " + ruta("carpeta.fis").string() + " -o " + ruta("i.dif").string(), 3,
         "carpeta.fis: Is a directory"},
        {"train " + d + " " + carpeta + " --fixed -o " + ruta("t.dif").string(), 3,
         "cannot read " + carpeta + ": Is a directory"},
        {"train " + d + " " + ruta("none.txt").string() + " --fixed -o " + ruta("t.dif").string(),
         3, "cannot read " + ruta("none.txt").string() + ": No such file or directory"},
        {"table " + ruta("tabla.dif").string(), 2,
         "would have 1000002000001 rows; at most 2147483647 are written"},
        {"new -o " + ruta("x.dif").string() + " --inputs 6 --sets 10", 2,
         "one calculation takes 336000000 steps"},
        {"new -o " + ruta("no/such/folder/x.dif").string(), 4, "cannot write"},
    };
    for (const auto& c : casos) {
        const Ejecucion e = ejecutar(c.argumentos);
        EXPECT_EQ(e.estado, c.estado) << c.argumentos << ": " << e.errores;
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos)
            << c.argumentos << ": " << e.errores;
        // One line end in total: the reason has to fit on one line, with no usage text after it.
        EXPECT_EQ(std::count(e.errores.begin(), e.errores.end(), '\n'), 1) << c.argumentos;
    }
}

TEST_F(Cli, TableWithThreadsWritesTheSameBytes) {
    ASSERT_EQ(ejecutar("new -o " + ruta("s.dif").string() + " --inputs 2 --sets 5").estado, 0);
    const std::string s = ruta("s.dif").string();
    // The same table is written with one thread and with two, and the bytes must not depend on how
    // the rows were shared out.
    ASSERT_EQ(ejecutar("table " + s + " -o " + ruta("uno.txt").string() + " --jobs 1").estado, 0);
    ASSERT_EQ(ejecutar("table " + s + " -o " + ruta("dos.txt").string() + " --jobs 2").estado, 0);
    const std::string uno = leer(ruta("uno.txt"));
    EXPECT_EQ(uno, leer(ruta("dos.txt")));
    // Without -o and --jobs the command has to print the same bytes that it saves.
    EXPECT_EQ(uno, ejecutar("table " + s).salida);
    // Header lines (five per variable), then 31 x 31 grid points, each row ending in two spaces and CR LF.
    EXPECT_EQ(std::count(uno.begin(), uno.end(), '\n'), 2 + 1 + 2 * 5 + 1 + 5 + 31 * 31);
    EXPECT_NE(uno.find("  \r\n"), std::string::npos);
}

TEST_F(Cli, ExportsAreWindows1252WithCrLf) {
    ASSERT_EQ(ejecutar("new -o " + ruta("d.dif").string()).estado, 0);
    const std::string d = ruta("d.dif").string();
    for (const char* formato : {"c", "cpp", "text"}) {
        const Ejecucion e = ejecutar(std::string("export ") + formato + " " + d);
        EXPECT_EQ(e.estado, 0) << formato << e.errores;
        EXPECT_GT(e.salida.size(), 100u) << formato;
        // The first line feed has to be the one of the first CR LF pair. If there were no pair,
        // npos + 1 would wrap round to 0 and the comparison would fail unless the text began with
        // a line feed.
        EXPECT_EQ(e.salida.find("\n"), e.salida.find("\r\n") + 1) << formato;
    }
    EXPECT_NE(ejecutar("export cpp " + d + " --class Planta").salida.find("Planta"),
              std::string::npos);
    ASSERT_EQ(ejecutar("export text " + d + " -o " + ruta("d.txt").string()).estado, 0);
    // Saving to a file and printing must give the same bytes, so the line ends are not changed on
    // either way out.
    EXPECT_EQ(leer(ruta("d.txt")), ejecutar("export text " + d).salida);
}

TEST_F(Cli, TrainLearnsAndCountsPatterns) {
    ASSERT_EQ(ejecutar("new -o " + ruta("s.dif").string() + " --inputs 1 --sets 3").estado, 0);
    // The patterns end in a semicolon and their lines in CR LF, except the last, which has no line
    // end. That is why exactly 3 patterns are counted and no empty one is added.
    std::ofstream(ruta("p.txt"), std::ios::binary) << "-0.9 ; -0.9 ;\r\n0.0 ; 0.1 ;\r\n0.9 ; 0.8 ;";
    const Ejecucion e = ejecutar("train " + ruta("s.dif").string() + " " + ruta("p.txt").string() +
                                 " --fixed -o " + ruta("t.dif").string());
    ASSERT_EQ(e.estado, 0) << e.errores;
    EXPECT_EQ(e.salida, "3 patterns analysed, 3 rules learned\n");
    brumiax::DocumentoSistema d;
    ASSERT_TRUE(d.abrir(ruta("t.dif").string()).ok);
    EXPECT_EQ(d.motor().numeroReglas(), 3);
    // The last rule covers the highest input set, where the pattern 0.9 lies, and its output 0.8
    // falls in the highest of the three output sets, number 2 from 0.
    EXPECT_EQ(d.motor().numConjuntoSalida(2, 0), 2);
    EXPECT_EQ(ejecutar("train " + ruta("s.dif").string() + " " + ruta("none.txt").string() +
                       " --fixed -o " + ruta("t.dif").string())
                  .estado,
              3);
}

// Lines read as the training dialog reads them (a value that is no number
// counts as 0, an empty last line is a pattern), but a file in which no line
// has a number for an input or output holds no patterns and is refused.
TEST_F(Cli, TrainRefusesAFileWithoutAnyPattern) {
    const std::string s = ruta("s.dif").string(), p = ruta("p.txt").string(),
                      t = ruta("t.dif").string();
    ASSERT_EQ(ejecutar("new -o " + s + " --inputs 1 --sets 3").estado, 0);
    // A line end at the close of the file adds one empty pattern, so "0.5 0.7" with a line end
    // counts 2 and the file with two full lines counts 3. One numeric field for an input or output
    // is enough for acceptance, as in "abc;0.5;".
    const struct {
        std::string patrones;
        int estado;
        std::string salida;  // how it begins
    } casos[] = {
        {"abc;\n", 3, ""},
        {"abc;", 3, ""},
        {"", 3, ""},
        {";;\r\n\r\n", 3, ""},
        {"x;y;5;\n", 3, ""},  // the third field is no input's or output's
        {"0.5 0.7\n", 0, "2 patterns analysed"},
        {"abc;0.5;\n", 0, "2 patterns analysed"},
        {"0.1;0.2\n0.5;0.7\n", 0, "3 patterns analysed"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.patrones);
        // The output of the previous case is removed, so that its existence below tells about this
        // run alone.
        fs::remove(t);
        std::ofstream(p, std::ios::binary) << c.patrones;
        const Ejecucion e = ejecutar("train " + s + " " + p + " --fixed -o " + t);
        EXPECT_EQ(e.estado, c.estado) << e.errores;
        // Compares as many characters as the expected beginning has; for the refused cases that is
        // none.
        EXPECT_EQ(e.salida.substr(0, c.salida.size()), c.salida);
        EXPECT_EQ(fs::exists(t), c.estado == 0);
        if (c.estado != 0) {
            // The whole text is compared here, so the message must name the pattern file and be
            // the one line printed.
            EXPECT_EQ(e.errores, "brumiax-cli train: " + p +
                                     " holds no patterns: no line has a number for an input or "
                                     "output\n");
        }
    }
}

TEST_F(Cli, HelpAndVersion) {
    EXPECT_EQ(ejecutar("--version").salida, "brumiax-cli 1.0\n");
    const Ejecucion ayuda = ejecutar("--help");
    EXPECT_EQ(ayuda.estado, 0);
    for (const char* c : {"new", "eval", "table", "export", "train", "info"})
        EXPECT_NE(ayuda.salida.find(c), std::string::npos) << c;
    EXPECT_NE(ejecutar("table --help").salida.find("--jobs"), std::string::npos);
    // Without arguments there is no command to run, which counts as wrong use, while asking for
    // help is a success.
    EXPECT_EQ(ejecutar("").estado, 2);
}

TEST_F(Cli, ImportAndExportOtherToolsFormats) {
    // BRUMIAX_TEST_DATA is a string literal, so the compiler joins it with the folder name.
    const std::string datos = BRUMIAX_TEST_DATA "/interop/";
    const std::string dif = ruta("dimmer.dif").string();
    const Ejecucion importacion = ejecutar("import " + datos + "SimpleDimmer.fis -o " + dif);
    ASSERT_EQ(importacion.estado, 0) << importacion.errores;
    // This answer, computed before the system leaves its own format, is what both round trips have
    // to repeat.
    const std::string salida = ejecutar("eval " + dif + " 0.25").salida;
    EXPECT_FALSE(salida.empty());
    // Out through each format and back in again: the same outputs.
    for (const char* formato : {"fis", "fcl"}) {
        const std::string archivo = ruta(std::string("dimmer.") + formato).string();
        ASSERT_EQ(ejecutar(std::string("export ") + formato + " " + dif + " -o " + archivo).estado,
                  0);
        const std::string vuelta = ruta(std::string("vuelta_") + formato + ".dif").string();
        ASSERT_EQ(ejecutar("import " + archivo + " -o " + vuelta).estado, 0) << formato;
        // Equal text is asked for, so a loss of precision in an exported file that reached the
        // printed digits would be noticed.
        EXPECT_EQ(ejecutar("eval " + vuelta + " 0.25").salida, salida) << formato;
    }
    // A first-order system with a conclusion that does not fit its inputs is
    // refused whole, on one line, nothing written.
    std::string lineal = leer(datos + "linear_tip_calculator.fis");
    // The text replaced is 20 characters long. A conclusion over two inputs has one coefficient
    // for each and a constant, so three numbers fit and four do not. If the data file lacked this
    // text, replace would throw and the test would fail.
    lineal.replace(lineal.find("[0.000 0.000 10.000]"), 20, "[1 2 3 4]");
    std::ofstream(ruta("l.fis"), std::ios::binary) << lineal;
    const Ejecucion sugeno =
        ejecutar("import " + ruta("l.fis").string() + " -o " + ruta("t.dif").string());
    EXPECT_EQ(sugeno.estado, 3);
    EXPECT_NE(sugeno.errores.find("a linear conclusion over 2 inputs takes 3"), std::string::npos)
        << sugeno.errores;
    EXPECT_EQ(std::count(sugeno.errores.begin(), sugeno.errores.end(), '\n'), 1);
    // t.dif has not been written before this point, so it shows whether the refused import saved a
    // part of the system.
    EXPECT_FALSE(fs::exists(ruta("t.dif")));
    // As it is, it imports and computes its linear conclusions.
    ASSERT_EQ(ejecutar("import " + datos + "linear_tip_calculator.fis -o " + ruta("t.dif").string())
                  .estado,
              0);
    EXPECT_EQ(ejecutar("eval " + ruta("t.dif").string() + " 10 10").salida, "20\n");
    // A system in the program's own format is not something to import, and the refusal counts as
    // wrong use.
    EXPECT_EQ(ejecutar("import " + dif + " -o " + ruta("x.dif").string()).estado, 2);
}

TEST_F(Cli, InfoNamesTheWeightedRulesAndImportNotesApproximations) {
    const std::string datos = BRUMIAX_TEST_DATA "/interop/";
    // A weighted FCL rule arrives in the saved system and info names it.
    std::string texto = leer(datos + "SimpleDimmer.sugeno.fcl");
    // The weight is inserted at the end of the line that holds rule 2: the inner find gives the
    // start of the rule and the outer one the first line end after it.
    texto.insert(texto.find('\n', texto.find("RULE 2 :")), " with 0.25");
    std::ofstream(ruta("w.fcl"), std::ios::binary) << texto;
    ASSERT_EQ(ejecutar("import " + ruta("w.fcl").string() + " -o " + ruta("w.dif").string()).estado,
              0);
    const Ejecucion info = ejecutar("info " + ruta("w.dif").string());
    EXPECT_EQ(info.estado, 0) << info.errores;
    // Only the rule whose weight differs from 1 is named. The expected text spans the line end, so
    // the weights must come right after the number of rules.
    EXPECT_NE(info.salida.find("Rules: 3\nRule weights (rule: weight, the others 1): 2: 0.25\n"),
              std::string::npos)
        << info.salida;
    EXPECT_NE(info.salida.find("Defuzzifier of Power: Height"), std::string::npos) << info.salida;
    // Without weights the line is not there.
    ASSERT_EQ(
        ejecutar("import " + datos + "SimpleDimmer.sugeno.fcl -o " + ruta("s.dif").string()).estado,
        0);
    EXPECT_EQ(ejecutar("info " + ruta("s.dif").string()).salida.find("Rule weights"),
              std::string::npos);
    // A weighted sum is imported exactly as what it is, and info names it.
    texto = leer(datos + "SimpleDimmer.sugeno.fis");
    // The eight characters replaced include the quotes, which stay in place around the new name.
    texto.replace(texto.find("'wtaver'"), 8, "'wtsum'");
    std::ofstream(ruta("s.fis"), std::ios::binary) << texto;
    const Ejecucion suma =
        ejecutar("import " + ruta("s.fis").string() + " -o " + ruta("t.dif").string());
    EXPECT_EQ(suma.estado, 0) << suma.errores;
    // A successful import may still print notes, so the absence of this word is checked apart from
    // the status.
    EXPECT_EQ(suma.errores.find("approximated"), std::string::npos) << suma.errores;
    EXPECT_NE(ejecutar("info " + ruta("t.dif").string())
                  .salida.find("Defuzzifier of Power: Weighted Sum"),
              std::string::npos);
}

TEST_F(Cli, InfoNamesTheParametersOfNewShapesAndTheOrRules) {
    const std::string datos = BRUMIAX_TEST_DATA "/interop/";
    // tipper's OR rules stay whole once its OR method is the probabilistic sum.
    std::string texto = leer(datos + "tipper.fis");
    // The 14 characters run from the O to the closing quote, so the replacement is a complete
    // setting.
    texto.replace(texto.find("OrMethod='max'"), 14, "OrMethod='probor'");
    std::ofstream(ruta("t.fis"), std::ios::binary) << texto;
    ASSERT_EQ(ejecutar("import " + ruta("t.fis").string() + " -o " + ruta("t.dif").string()).estado,
              0);
    const Ejecucion info = ejecutar("info " + ruta("t.dif").string());
    EXPECT_EQ(info.estado, 0) << info.errores;
    EXPECT_NE(
        info.salida.find("sets: poor (Gaussian: sigma 1.5, c 0), good (Gaussian: sigma 1.5, c 5)"),
        std::string::npos)
        << info.salida;
    EXPECT_NE(info.salida.find("OR rules (conditions joined by "), std::string::npos)
        << info.salida;
    // The two halves of the line are checked apart, leaving the name of the OR method between them
    // open. The list must hold rules 1 and 3 and end there.
    EXPECT_NE(info.salida.find("): 1, 3\n"), std::string::npos) << info.salida;
}

TEST_F(Cli, InfoAndTheTextExportReadLinearConclusionsAsFormulas) {
    const std::string dif = ruta("c.dif").string();
    ASSERT_EQ(
        ejecutar("import " BRUMIAX_TEST_DATA "/interop/cubic_approximator.fis -o " + dif).estado,
        0);
    const Ejecucion info = ejecutar("info " + dif);
    EXPECT_EQ(info.estado, 0) << info.errores;
    // The conclusions are tangents of the cube of X, which allows a check by hand: at -5 the slope
    // is 3 * 25 = 75 and 75 * -5 + 250 = -125. The formulas leave out zero terms and write a
    // negative constant as a subtraction.
    for (const char* conjunto : {"TangentatNegFive (Linear: ApproxXCubed = 75*X + 250)",
                                 "TangentatZero (Linear: ApproxXCubed = 0)",
                                 "TangentatOne (Linear: ApproxXCubed = 3*X - 2)"})
        EXPECT_NE(info.salida.find(conjunto), std::string::npos) << conjunto << "\n" << info.salida;
    const std::string texto = ejecutar("export text " + dif).salida;
    // The fourth tangent, at -4, has slope 48 and meets the cube at 48 * -4 + 128 = -64. The text
    // export ends its lines in CR LF, unlike info.
    EXPECT_NE(texto.find("Linear Conclusion : ApproxXCubed = 48*X + 128\r\n"), std::string::npos)
        << texto;
}

TEST_F(Cli, ABisectorSystemImportsEvaluatesAndSaysWhatItIs) {
    const std::string datos = BRUMIAX_TEST_DATA "/interop/";
    std::string texto = leer(datos + "SimpleDimmer.fis");
    // The ten characters include both quotes. Only the defuzzifier changes, so the rest of the
    // system stays that of SimpleDimmer.fis.
    texto.replace(texto.find("'centroid'"), 10, "'bisector'");
    std::ofstream(ruta("b.fis"), std::ios::binary) << texto;
    const std::string dif = ruta("b.dif").string();
    const Ejecucion importacion = ejecutar("import " + ruta("b.fis").string() + " -o " + dif);
    ASSERT_EQ(importacion.estado, 0) << importacion.errores;
    // An empty error output means that the bisector was taken over without a note.
    EXPECT_EQ(importacion.errores, "");
    EXPECT_NE(ejecutar("info " + dif).salida.find("Defuzzifier of Power: Bisector\n"),
              std::string::npos);
    EXPECT_NE(ejecutar("export text " + dif).salida.find("Type of Defuzzyfier : Bisector\r\n"),
              std::string::npos);
    // Only DARK fires at 0.25, wholly: HIGH (0.5, 0.75, 1) splits at its peak.
    const Ejecucion una = ejecutar("eval " + dif + " 0.25");
    EXPECT_EQ(una.estado, 0) << una.errores;
    // A tolerance is used because the bisector is found by calculation on the output, while the
    // value expected here comes from the geometry of the triangle.
    EXPECT_NEAR(std::stod(una.salida), 0.75, 1e-6) << una.salida;
    // Out as FCL, it is the centre of area, and comes back computing the same.
    const Ejecucion fcl = ejecutar("export fcl " + dif);
    EXPECT_NE(fcl.salida.find("METHOD : COA;"), std::string::npos) << fcl.salida;
    std::ofstream(ruta("b.fcl"), std::ios::binary) << fcl.salida;
    const std::string vuelta = ruta("vuelta.dif").string();
    ASSERT_EQ(ejecutar("import " + ruta("b.fcl").string() + " -o " + vuelta).estado, 0);
    // Six inputs spread over the range, so the comparison after the round trip does not rest on
    // the one point checked above.
    const std::string entradas = "0.1\n0.3\n0.45\n0.6\n0.8\n0.95\n";
    EXPECT_EQ(ejecutar("eval " + vuelta, entradas).salida,
              ejecutar("eval " + dif, entradas).salida);
}
