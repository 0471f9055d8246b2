#include "canvas/geometria_forma_parametrica.h"

#include "membership/conjuntos_parametricos.h"

#include <cmath>

namespace geometria_forma {

namespace {

// The picture's axis runs over [0, 10] from column 185 to column 325.
constexpr int kColumnaInicio = 185;
constexpr int kColumnaFin = 325;
constexpr double kAncho = 10.0;

struct Ejemplo {
    std::vector<float> parametros;
    const char* etiqueta;
};

Ejemplo ejemplo(int tipo)
{
    using namespace brumiax;
    switch (tipo) {
    case kConjuntoGaussiano: return {{1.5f, 5}, " c   c + sigma"};
    case kConjuntoCampanaGeneralizada: return {{2, 3, 5}, " c   c + a"};
    case kConjuntoSigmoide: return {{1.5f, 5}, " c: crossover"};
    case kConjuntoDiferenciaSigmoides: return {{3, 3, 3, 7}, " c1        c2"};
    case kConjuntoProductoSigmoides: return {{2, 3, -2, 7}, " c1        c2"};
    case kConjuntoGaussianoDoble: return {{1, 3.5f, 1, 6.5f}, " c1-s1 c1  c2 c2+s2"};
    case kConjuntoCoseno: return {{5, 6}, " centre -/+ width/2"};
    case kConjuntoConcavo: return {{3, 6}, " inflection   end"};
    case kConjuntoPico: return {{5, 6}, " centre -/+ width/2"};
    case kConjuntoRectangulo: return {{3, 7}, " start      end"};
    case kConjuntoListaPuntos: return {{0, 0, 2, 0.6f, 4, 0.3f, 6, 1, 8, 0.5f, 10, 0}, " x1 ... xn"};
    default: return {{}, ""};
    }
}

double abscisaDe(int columna)
{
    return (columna - kColumnaInicio) * kAncho / (kColumnaFin - kColumnaInicio);
}

int columnaDe(double x)
{
    return kColumnaInicio + int(std::lround(x * (kColumnaFin - kColumnaInicio) / kAncho));
}

int filaDe(double grado)
{
    return kNivelCero + int(std::lround(grado * (kNivelUno - kNivelCero)));
}

} // namespace

Dibujo dibujoParametrico(int tipo)
{
    Dibujo d;
    const Ejemplo e = ejemplo(tipo);
    const auto conjunto = brumiax::crearConjuntoParametrico(tipo, "", e.parametros);
    if (!conjunto)
        return d;
    QVector<QPoint> linea;
    for (int c = kColumnaInicio; c <= kColumnaFin; ++c)
        linea.append(QPoint(c, filaDe(conjunto->pertenencia(float(abscisaDe(c))))));
    d.lineas = {linea};
    for (float x : conjunto->listaPuntosClaves()) {
        const int c = columnaDe(x);
        if (c > kColumnaInicio && c < kColumnaFin)
            d.punteadas.append(c);
    }
    d.etiqueta = QString::fromLatin1(e.etiqueta);
    d.etiquetaDerecha = 330;
    return d;
}

} // namespace geometria_forma
