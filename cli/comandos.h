#pragma once
// The commands of brumiax-cli. Each takes the arguments after its name,
// returns the exit status, and reports failures by throwing a Fallo.

#include <string>
#include <vector>

namespace brumiax::cli {

using ListaArgumentos = std::vector<std::string>;

struct Comando {
    const char* nombre;
    const char* resumen;  // one line for the program's help
    const char* ayuda;    // the command's own --help text
    int (*ejecutar)(const ListaArgumentos& argumentos);
};

const std::vector<Comando>& comandos();

int comandoNew(const ListaArgumentos& argumentos);
int comandoEval(const ListaArgumentos& argumentos);
int comandoTable(const ListaArgumentos& argumentos);
int comandoExport(const ListaArgumentos& argumentos);
int comandoTrain(const ListaArgumentos& argumentos);
int comandoGenfis(const ListaArgumentos& argumentos);
int comandoTune(const ListaArgumentos& argumentos);
int comandoInfo(const ListaArgumentos& argumentos);
int comandoImport(const ListaArgumentos& argumentos);
int comandoPlot(const ListaArgumentos& argumentos);
// `export fis` and `export fcl`.
int exportarIntercambio(const std::string& formato, const ListaArgumentos& argumentos);
// `export embedded`: NAME.h and NAME.c for a microcontroller.
int exportarEmbebido(const ListaArgumentos& argumentos);

}  // namespace brumiax::cli
