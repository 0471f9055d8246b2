/*
 * Ties each subcommand's name to a one-line summary, a full usage text and the function that runs
 * it. The functions share one signature: they take the argument list and return an exit code, so a
 * caller can pick an entry by name and run it without knowing which command it is. The texts are
 * plain literals and nothing in them is computed from the handlers, so a default, limit or option
 * changed in a handler has to be changed here by hand. The export entry covers six formats with
 * one function, comandoExport, which looks at the first argument and passes fis, fcl and embedded
 * on.
 */
#include "comandos.h"

namespace brumiax::cli {

// Entries are filled by position: name, summary, usage, handler. Inside an entry a comma ends a
// field, while neighbouring literals with no comma between them join into one string, so a comma
// added or lost shifts the later fields. The summary of export is written as two literals without
// a line end and still reads as one line. Each literal of a usage text ends in \n, so the text can
// be printed as it stands, and the leading blanks of continued lines only align them under the
// first one.
const std::vector<Comando>& comandos() {
    // Built on the first call and kept until the program ends; the language makes that first
    // construction safe even if two threads arrive together. Several values restate code
    // elsewhere: the 10 epochs and 2000 evaluations of tune are the fallbacks comandoTune gives to
    // its options, linear is the fallback conclusion in comandoGenfis, and float is the fallback
    // arithmetic in exportarEmbebido. The shape names of genfis are also repeated in that
    // command's own error message. The options a command accepts are listed once more in its
    // Argumentos object, so a new option needs both places.
    static const std::vector<Comando> lista = {
        {"new", "create a system file: the default system, or autodefined universes",
         "Usage: brumiax-cli new -o OUT.dif [--inputs N] [--outputs M] [--sets K] [--bell]\n"
         "Without options, writes the default system of a new document. With any option,\n"
         "the universes are autodefined with N inputs and M outputs of K sets each\n"
         "(defaults 1, 1, 3; straight-sided sets, or bell-shaped with --bell), and the\n"
         "complete rule base gets an increasing trend for every output.\n",
         comandoNew},
        {"eval", "compute the crisp outputs for input values",
         "Usage: brumiax-cli eval FILE.dif [X1 X2 ...] [--no-clamp]\n"
         "Prints the outputs on one line, separated by a space. Without values, reads\n"
         "one input vector per line from standard input (values separated by blanks,\n"
         "commas or ';'; blank lines are skipped) and prints one line per vector.\n"
         "Inputs are clamped to each variable's range unless --no-clamp is given.\n",
         comandoEval},
        {"table", "write the input-output table",
         "Usage: brumiax-cli table FILE.dif [-o OUT] [--jobs N]\n"
         "Writes the input-output table exactly as the workbench generates it\n"
         "(Windows-1252, CR LF). --jobs computes rows in N threads with the same bytes.\n",
         comandoTable},
        {"export",
         "export a C or C++ program, a text description, a FIS or FCL file, or C for a "
         "microcontroller",
         "Usage: brumiax-cli export c|cpp|text FILE.dif [-o OUT] [--class NAME]\n"
         "       brumiax-cli export fis|fcl FILE.dif [-o OUT] [--lossy]\n"
         "       brumiax-cli export embedded FILE.dif -o DIR [--name NAME] [--arith float|q15]\n"
         "c, cpp and text are written exactly as the workbench saves them (Windows-1252,\n"
         "CR LF); --class names the C++ class (default MySystem): an identifier of at\n"
         "most 39 characters that is no keyword and no name the runtime library or the\n"
         "generated program already uses.\n"
         "fis and fcl are the formats of MATLAB/Octave and IEC 61131-7 (UTF-8); a system\n"
         "they cannot hold exactly is refused with the list of what would be lost,\n"
         "unless --lossy, which exports it approximated and lists the approximations.\n"
         "embedded writes DIR/NAME.h and DIR/NAME.c (NAME defaults to fuzzy): one C99\n"
         "function, int NAME_evaluate(in, out), without heap, stdio or state between\n"
         "calls. --arith float (the default) computes in single precision; q15 in\n"
         "integers only, each value an int16_t on its variable's range (the header\n"
         "documents the scale). A system the arithmetic cannot hold is refused with\n"
         "the reason.\n",
         comandoExport},
        {"train", "learn rules from a file of patterns",
         "Usage: brumiax-cli train FILE.dif PATTERNS.txt (--fixed | --variable) [--update] -o OUT.dif\n"
         "Learns the rule base from the patterns (inputs then outputs, each followed by\n"
         "';') with fixed or growing universes; --update keeps the existing rules.\n"
         "Lines are read as the workbench's training dialog reads them: every line is a\n"
         "pattern, the empty one after a final line end included; a value missing or\n"
         "not a number counts as 0, and the ';' after a line's last value may be left\n"
         "out. A file in which no line has a number is refused.\n"
         "Prints the number of patterns analysed and of rules learned.\n",
         comandoTrain},
        {"genfis", "make a first Sugeno system from numeric data",
         "Usage: brumiax-cli genfis DATA --inputs N [--sets K|K1,K2,...] [--shape NAME]\n"
         "                          [--output constant|linear] [--cluster RADIUS] [--description TEXT]\n"
         "                          [--names A,B,...] -o OUT.dif\n"
         "DATA holds one row per line: the N inputs, then the outputs, separated by\n"
         "blanks, tabs, commas or ';', with '#' starting a remark (MATLAB's .dat files\n"
         "and the pattern files of train read alike). A row that is not all numbers\n"
         "is refused with its line.\n"
         "Without --cluster, a grid: K sets per input (default 2, or one count per\n"
         "input) of one shape (gbellmf, the default, gaussmf, gauss2mf, trimf, trapmf,\n"
         "dsigmf, psigmf) evenly spread over the data's range, one rule per\n"
         "combination. With --cluster, subtractive clustering of the rows with that\n"
         "radius of influence (a fraction of each column's range, e.g. 0.5): one rule\n"
         "and one Gaussian per input for each cluster. The conclusions, linear in the\n"
         "inputs (default) or constant, are fitted to the data by least squares.\n"
         "--description sets the system's description (up to 29 characters are kept),\n"
         "--names A,B,... the variables' names, the inputs' then the outputs' (default\n"
         "input1, ..., output1, ...).\n",
         comandoGenfis},
        {"tune", "learn or tune a system's parameters on numeric data",
         "Usage: brumiax-cli tune FILE.dif DATA [--check CHECKDATA] [--method hybrid|cobyla|isres]\n"
         "                        [--epochs E] [--budget N] [--folds K] [--seed S] [--rules] -o OUT.dif\n"
         "hybrid (the default for a Sugeno system with the product AND and the weighted\n"
         "average or sum) runs E epochs (default 10) of least squares for the\n"
         "conclusions and gradient descent for the input sets. cobyla and isres (the\n"
         "default otherwise, cobyla) tune any system, Mamdani included, without\n"
         "derivatives: the key points of every set, kept in their ranges and order,\n"
         "and with --rules the rules' weights and linear coefficients, within N\n"
         "evaluations (default 2000); --seed fixes isres's random numbers; --folds K\n"
         "first reports the error of K-fold cross-validation.\n"
         "Prints one line per epoch (the training and checking root mean square\n"
         "errors), then the errors of the system kept: the one with the least checking\n"
         "error, or training error without checking data.\n",
         comandoTune},
        {"import", "import a .fis or .fcl file as a system file",
         "Usage: brumiax-cli import FILE.fis|FILE.fcl -o OUT.dif\n"
         "Imports a Mamdani or Sugeno system from MATLAB/Octave (.fis) or IEC 61131-7\n"
         "FCL (.fcl); a Sugeno system's conclusions may be constants or linear in the\n"
         "inputs, combined by the weighted average or the weighted sum.\n"
         "Whatever the model cannot hold stops the import, with every such element and\n"
         "its line; nothing is half-imported.\n",
         comandoImport},
        {"plot", "draw a variable, a transfer curve or a surface as PNG, SVG or CSV",
         "Usage: brumiax-cli plot variable FILE.dif (--input N | --output N) -o OUT\n"
         "       brumiax-cli plot transfer FILE.dif [--input N] [--output M] [--at V,...] -o OUT\n"
         "       brumiax-cli plot surface FILE.dif [--x N] [--y N] [--output M] [--at V,...] -o OUT\n"
         "Draws what the workbench's plots show, without a display. OUT ends in .png,\n"
         ".svg (the same picture) or .csv (its numbers, every value written exactly).\n"
         "Variables are numbered from 1; transfer sweeps input N (default 1) for output\n"
         "M (default 1), surface sweeps inputs --x (default 1) and --y (default 2).\n"
         "The other inputs stay where the system's fuzzifiers stand, or at the values\n"
         "of --at (one per input, swept ones ignored), clamped to their ranges.\n"
         "--points: samples per swept input (variable 401, transfer 201, surface 31);\n"
         "--size WxH: picture size in pixels (default 640x480); --theme light|dark\n"
         "(default light).\n",
         comandoPlot},
        {"info", "summarise a system",
         "Usage: brumiax-cli info FILE.dif\n"
         "Prints the variables with their ranges and sets, the operators, the\n"
         "defuzzifiers and the number of rules. A linear conclusion reads as its\n"
         "formula over the inputs: \"Linear: tip = 2*service - food + 1\".\n",
         comandoInfo},
    };
    // Returning a reference is valid only because the list is static; with an ordinary local it
    // would dangle as soon as the function returned. Callers all get the same object, and since it
    // is const and never grows, pointers to its entries and iterators over it stay good for the
    // rest of the run. The entries keep the order written above, with new first and info last, so
    // a listing that walks the vector shows the commands in that order.
    return lista;
}

}  // namespace brumiax::cli
