// `plot`: the workbench's report plots written without a display.

#include "comandos.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include "plots/datos_grafico.h"
#include "plots/exportar.h"
#include "plots/grafico_mapa.h"
#include "plots/grafico_xy.h"

#include "io/cita_breve.h"
#include "defuzzification/bloque_concrecion.h"
#include "membership/universo.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace brumiax::cli {

namespace {

// What the three kinds of plot have in common. Size and theme keep these defaults when their
// options are absent; the path and the format are set by leerOpciones.
struct Opciones {
    QSize tamano{640, 480};
    paleta::Tema tema = paleta::Tema::Claro;
    QString ruta;
    exportar::Formato formato = exportar::Formato::Desconocido;
};

// Anything malformed becomes 0 by 0, which the range check at the end refuses, so every bad text
// gets the same message.
QSize leerTamano(const std::string& texto) {
    const auto x = texto.find('x');
    int w = 0, h = 0;
    if (x != std::string::npos) {
        try {
            std::size_t fin1 = 0, fin2 = 0;
            w = std::stoi(texto.substr(0, x), &fin1);
            h = std::stoi(texto.substr(x + 1), &fin2);
            // Both numbers must use up their whole part. In "640x480" the x is at 3, so 3 and 7 -
            // 3 - 1 = 3 characters are expected, and both match; "640x480px" expects 5 after the x
            // but reads 3.
            if (fin1 != x || fin2 != texto.size() - x - 1) w = h = 0;
        } catch (const std::exception&) {
            // std::stoi throws when there are no digits and when the number does not fit an int.
            w = h = 0;
        }
    }
    if (w < 16 || h < 16 || !exportar::tamanoValido({w, h}))
        throw usoIncorrecto("--size takes WIDTHxHEIGHT, 16 to " +
                            std::to_string(exportar::kLadoMaximo) + " pixels each and " +
                            std::to_string(exportar::kPixelesMaximos) + " pixels in all, not \"" +
                            citaBreve(texto) + "\"");
    return {w, h};
}

// Runs before the system is opened, so a wrong output name, size or theme is reported without
// reading the file. After it returns, the format is one of the three that can be written.
Opciones leerOpciones(const Argumentos& a) {
    Opciones o;
    const auto salida = a.valor("-o");
    if (!salida) throw usoIncorrecto("plot needs -o OUT.png, OUT.svg or OUT.csv");
    o.ruta = QString::fromStdString(*salida);
    o.formato = exportar::formatoDeRuta(o.ruta);
    if (o.formato == exportar::Formato::Desconocido)
        throw usoIncorrecto("the output file must end in .png, .svg or .csv: " + *salida);
    if (const auto t = a.valor("--size")) o.tamano = leerTamano(*t);
    if (const auto t = a.valor("--theme"))
        if (!paleta::temaDeNombre(t->c_str(), o.tema))
            throw usoIncorrecto("--theme takes dark or light, not \"" + *t + "\"");
    return o;
}

// A 1-based variable number given with `opcion`, checked against the universe.
int numeroVariable(const Argumentos& a, const std::string& opcion, int porDefecto,
                   const Universo& u, const char* que) {
    // Checked apart because `entero` returns the default without testing its range: with no
    // variables, the default 1 would become index 0 of an empty universe.
    if (u.numeroVariables() < 1)
        throw Fallo(kEntradaIlegible, std::string("the system has no ") + que);
    // The user counts from 1 and the universe from 0, so "--output 2" returns 1.
    return a.entero(opcion, porDefecto, 1, u.numeroVariables()) - 1;
}

// The fixed inputs: where the system's fuzzifiers stand, or --at, clamped.
std::vector<float> valoresFijos(const Argumentos& a, const Universo& entradas) {
    std::vector<float> fijas;
    // One value per input, in their order, so that --at can replace them position by position and
    // the evaluation can read them as an array.
    for (int i = 0; i < entradas.numeroVariables(); ++i)
        fijas.push_back(entradas.centroEnDifusor(i));
    if (const auto at = a.valor("--at")) {
        const auto campos = camposDeLinea(*at);
        if (static_cast<int>(campos.size()) != entradas.numeroVariables())
            throw usoIncorrecto("--at needs " + std::to_string(entradas.numeroVariables()) +
                                " values, one per input, got " + std::to_string(campos.size()));
        // --at replaces all the values or none: the count was checked above, which also keeps i
        // within `fijas`.
        for (std::size_t i = 0; i < campos.size(); ++i) fijas[i] = numeroEstricto(campos[i]);
    }
    // A value outside its input's range is moved into it and not refused.
    acotarEntradas(entradas, fijas);
    return fijas;
}

// The most numbers a plot of one variable holds (sets x points): beyond, the
// picture is a blot and its CSV hundreds of megabytes.
constexpr long long kMaximoValoresVariable = 4000000;

// The longest a transfer function or a surface may be expected to take, from
// the time of one evaluation: a request of hours is refused at once.
constexpr double kSegundosMaximos = 60.0;

// Estimates the time by running the system at the fixed inputs and multiplying by the number of
// points. With 0.001 s each, 201 points take about 0.2 s and pass, while a surface of 1001 by 1001
// would need some 1002 s and is refused.
void comprobarDuracion(const BloqueConcrecion& bloque, const Universo& salidas,
                       const std::vector<float>& fijas, long long evaluaciones) {
    // salidaConcreta receives a bare pointer, so the buffer must have room for whichever is
    // larger, the outputs or the defuzzifiers, and at least one element.
    std::vector<float> salida(static_cast<std::size_t>(
        std::max(1, std::max(salidas.numeroVariables(), bloque.numeroConcresores()))));
    // The first evaluation also prepares the system; the second is what every
    // point costs.
    double cada = 0.0;
    // `cada` is overwritten on the second pass, which drops the first timing.
    for (int vez = 0; vez < 2; ++vez) {
        const auto antes = std::chrono::steady_clock::now();
        bloque.salidaConcreta(fijas.data(), salida.data());
        cada = std::chrono::duration<double>(std::chrono::steady_clock::now() - antes).count();
    }
    const double total = cada * static_cast<double>(evaluaciones);
    if (total > kSegundosMaximos)
        throw usoIncorrecto(
            "the plot would take about " + std::to_string(static_cast<long long>(total)) + " s (" +
            std::to_string(evaluaciones) + " evaluations of the system at " + std::to_string(cada) +
            " s each); the limit is " + std::to_string(static_cast<int>(kSegundosMaximos)) +
            " s: ask for fewer --points");
}

// Called before a range is divided into points. The subtraction is done in double because two
// large floats may overflow: from -3e38 to 3e38 is 6e38, more than a float holds. The negated
// comparison also refuses a NaN limit.
void anchoUtil(const Variable& v) {
    if (!(double(v.rangoMaximo()) - double(v.rangoMinimo()) > 0.0))
        throw Fallo(kEntradaIlegible, "the range of " + v.nombreVariable() + " has zero width");
}

// Takes both forms of the plot and uses the one the format asks for. The drawing function runs
// only for PNG and SVG, while the CSV text has been built by the caller in any case. The export
// functions return an empty string on success, and any other text becomes a Fallo.
void escribir(const Opciones& o, const exportar::Pintura& pintura, const QString& csv,
              const QString& titulo) {
    QString error;
    switch (o.formato) {
        case exportar::Formato::Png: error = exportar::guardarPng(o.ruta, o.tamano, pintura); break;
        case exportar::Formato::Svg:
            error = exportar::guardarSvg(o.ruta, o.tamano, pintura, titulo);
            break;
        case exportar::Formato::Csv: error = exportar::guardarCsv(o.ruta, csv); break;
        // leerOpciones has already refused this format; the case only completes the switch.
        case exportar::Formato::Desconocido: break;
    }
    if (!error.isEmpty()) throw Fallo(kSalidaNoEscrita, error.toStdString());
}

// Qt's notes about the platform (a missing runtime folder and the like) are
// no concern of a script that asked for a picture.
void sinNotasDeQt(QtMsgType tipo, const QMessageLogContext&, const QString& mensaje) {
    // Debug, information and warning messages are dropped; the two serious levels still reach
    // standard error.
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(mensaje));
}

// Fonts and painting need a GUI application; the offscreen platform needs no display.
std::unique_ptr<QGuiApplication> aplicacionSinPantalla() {
    // With an application already running there is nothing to create or own, and the null pointer
    // is harmless to the caller, which only holds it.
    if (QGuiApplication::instance()) return nullptr;
    qInstallMessageHandler(sinNotasDeQt);
    // Must be set before the application is constructed, since Qt chooses its platform plugin
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps a reference to argc and the argv pointer for as long as
    // it lives, which is longer than this function runs.
    static int argc = 1;
    static char nombre[] = "brumiax-cli";
    static char* argv[] = {nombre, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int comandoPlot(const ListaArgumentos& args) {
    const Argumentos a(
        args, {"-o", "--size", "--theme", "--points", "--input", "--output", "--x", "--y", "--at"},
        {});
    const auto& p = a.posicionales();
    if (p.size() != 2)
        throw usoIncorrecto("plot needs a kind (variable, transfer or surface) and a system file");
    const std::string& tipo = p[0];
    if (tipo != "variable" && tipo != "transfer" && tipo != "surface")
        throw usoIncorrecto("unknown kind of plot: " + tipo + " (variable, transfer or surface)");
    const Opciones o = leerOpciones(a);
    auto documento = abrirSistema(p[1]);
    // Never used by name, but it must stay in scope until the plot is written: destroying it
    // earlier would leave the painting without its fonts.
    const auto aplicacion = aplicacionSinPantalla();
    Universo& entradas = documento->entradas();
    Universo& salidas = documento->salidas();

    if (tipo == "variable") {
        // The two are equal when both options are missing and also when both are given, so exactly
        // one of them passes.
        if (a.tiene("--input") == a.tiene("--output"))
            throw usoIncorrecto("plot variable needs either --input N or --output N");
        const bool entrada = a.tiene("--input");
        const Universo& u = entrada ? entradas : salidas;
        const int i =
            numeroVariable(a, entrada ? "--input" : "--output", 1, u, entrada ? "input" : "output");
        anchoUtil(u.variable(i));
        const int puntos = a.entero("--points", 401, 2, 100000);
        // Widened before multiplying, so the product cannot overflow an int. At 100000 points, 40
        // sets make exactly the limit of 4000000 and pass, and 41 are refused.
        const long long valores = static_cast<long long>(puntos) * u.variable(i).numeroConjuntos();
        if (valores > kMaximoValoresVariable)
            throw usoIncorrecto("a plot of " + std::to_string(u.variable(i).numeroConjuntos()) +
                                " sets at " + std::to_string(puntos) + " points would hold " +
                                std::to_string(valores) + " values; the limit is " +
                                std::to_string(kMaximoValoresVariable) +
                                ": ask for fewer --points");
        // The picture and the CSV come from this same object, so they show the same points. This
        // kind never evaluates the rules, which is why it returns before the defuzzifiers are
        // checked.
        const GraficoXY g = graficoVariable(u.variable(i), puntos);
        escribir(
            o, [&](QPainter& pintor, const QSizeF& t) { pintarGraficoXY(pintor, t, g, o.tema); },
            csvGraficoXY(g), g.titulo);
        return kExito;
    }

    // From here on the whole system is evaluated, so each output needs a defuzzifier to give it a
    // value.
    if (documento->concreto().numeroConcresores() < salidas.numeroVariables())
        throw Fallo(kEntradaIlegible, "the system has outputs without a defuzzifier");
    const std::vector<float> fijas = valoresFijos(a, entradas);
    const int k = numeroVariable(a, "--output", 1, salidas, "output");
    anchoUtil(salidas.variable(k));
    OpcionesLote lote;
    lote.hilos = 0;

    if (tipo == "transfer") {
        const int i = numeroVariable(a, "--input", 1, entradas, "input");
        anchoUtil(entradas.variable(i));
        const int puntos = a.entero("--points", 201, 2, 100000);
        // Done before the curve is calculated, as the estimate is of use only while the work has
        // not begun.
        comprobarDuracion(documento->concreto(), salidas, fijas, puntos);
        const datos_grafico::Curva c = datos_grafico::calcularCurva(
            documento->concreto(), entradas, salidas, fijas, i, k, puntos, lote);
        GraficoXY g;
        g.nombreX = QString::fromStdString(c.nombreEntrada);
        g.nombreY = QString::fromStdString(c.nombreSalida);
        g.titulo = g.nombreY + QStringLiteral(" vs. ") + g.nombreX;
        g.x = {c.minimoEntrada, c.maximoEntrada};
        g.y = {c.minimoSalida, c.maximoSalida};
        g.series.append({g.nombreY, c.x, c.y});
        escribir(
            o, [&](QPainter& pintor, const QSizeF& t) { pintarGraficoXY(pintor, t, g, o.tema); },
            csvGraficoXY(g), g.titulo);
        return kExito;
    }

    // Must come before --y is read: its default of 2 is not range-checked, and with a single input
    // it would become index 1, past the end.
    if (entradas.numeroVariables() < 2) throw Fallo(kEntradaIlegible, "a surface needs two inputs");
    const int x = numeroVariable(a, "--x", 1, entradas, "input");
    const int y = numeroVariable(a, "--y", 2, entradas, "input");
    // The defaults count too: "--x 2" alone meets the default --y 2 and is refused, so --y has to
    // be given with it.
    if (x == y) throw usoIncorrecto("--x and --y must name two different inputs");
    anchoUtil(entradas.variable(x));
    anchoUtil(entradas.variable(y));
    // Points per side, so the cost grows with the square: the default 31 means 961 evaluations and
    // the top of 1001 means 1002001.
    const int n = a.entero("--points", 31, 2, 1001);
    comprobarDuracion(documento->concreto(), salidas, fijas, static_cast<long long>(n) * n);
    const datos_grafico::Superficie s = datos_grafico::calcularSuperficie(
        documento->concreto(), entradas, salidas, fijas, x, y, k, n, n, lote);
    escribir(
        o,
        [&](QPainter& pintor, const QSizeF& t) { grafico_mapa::pintarMapa(pintor, t, s, o.tema); },
        grafico_mapa::csvSuperficie(s), QString::fromStdString(s.nombreZ));
    return kExito;
}

}  // namespace brumiax::cli
