// `plot` in a build without the workbench's Qt libraries.

#include "comandos.h"
#include "linea_comandos.h"

namespace brumiax::cli {

int comandoPlot(const ListaArgumentos&) {
    throw usoIncorrecto("this brumiax-cli was built without Qt, which plot needs to draw");
}

}  // namespace brumiax::cli
