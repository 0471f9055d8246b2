// From the neutral description of a ".fis" or ".fcl" system to the model.
// Everything is built into fresh objects; the document is made only when no
// element was refused, so a refused file leaves nothing half-imported.

#include "io/archivo_dif.h"
#include "interop/intercambio.h"

#include "defuzzification/descriptor_concresor.h"
#include "document/documento_sistema.h"
#include "inference/descriptores_operadores.h"
#include "inference/limites_sistema.h"
#include "io/texto_1252.h"
#include "membership/conjuntos_parametricos.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace brumiax {

namespace {

constexpr int kIntervalosPorDefecto = 1000;
// Width of the singleton fuzzifiers, as a share of the input's range.
constexpr double kAnchoDifusorRelativo = 0.001;

std::string comillas(const std::string& s) { return "'" + s + "'"; }

int aridad(FormaTermino forma) {
    switch (forma) {
        case FormaTermino::Triangulo: return 3;
        case FormaTermino::Trapecio:
        case FormaTermino::PiCurva: return 4;
        case FormaTermino::Rampa:
        case FormaTermino::HombroL:
        case FormaTermino::HombroGamma:
        case FormaTermino::S:
        case FormaTermino::Z:
        case FormaTermino::Rectangulo: return 2;
        case FormaTermino::Punto:
        case FormaTermino::Constante: return 1;
        case FormaTermino::Parametrica:
        case FormaTermino::Ninguna: break;
    }
    return 0;
}

// The Sugeno outputs: their crisp value is the weighted average (or sum) of
// the rules' constants.
bool esPromedioPonderado(const std::string& metodo) {
    return metodo == "wtaver" || metodo == "wtsum";
}

// A singleton on `c` of about `ancho` whose height centre is exactly c, also
// once the file has stored its ends and rebuilt the centre from them.
std::unique_ptr<ConjuntoDifuso> singletonEn(const std::string& nombre, float c, float ancho) {
    // Half widths are powers of two from about half of `ancho` down to the
    // spacing of floats at c, where c - h and c + h are always exact.
    double espacio = static_cast<double>(std::nextafter(c, INFINITY)) - c;
    if (!std::isfinite(espacio)) espacio = c - static_cast<double>(std::nextafter(c, -INFINITY));
    double mitad = std::ldexp(1.0, std::ilogb(std::max(static_cast<double>(ancho), espacio)) - 1);
    mitad = std::max(mitad, espacio);
    for (; mitad >= espacio; mitad *= 0.5) {
        const double a = static_cast<float>(c - mitad), b = static_cast<float>(c + mitad);
        if (a == c - mitad && b == c + mitad) break;
    }
    return std::make_unique<ConjuntoSinglenton>(nombre, c,
                                                static_cast<float>(2 * std::max(mitad, espacio)));
}

bool negada(const std::vector<char>& negaciones, int i) {
    return static_cast<std::size_t>(i) < negaciones.size() &&
           negaciones[static_cast<std::size_t>(i)] != 0;
}

// Whether a shape given by its breakpoints has them all at one abscissa.
bool anchoCero(FormaTermino forma, const float* p, int n) {
    if (forma == FormaTermino::Rampa || forma == FormaTermino::Punto ||
        forma == FormaTermino::Constante || n < 2)
        return false;
    return std::all_of(p, p + n, [&](float v) { return v == p[0]; });
}

// Samples across the narrowest set of an output, enough for its centre of
// gravity to lie within a small share of its width of the exact one.
constexpr double kMuestrasConjuntoEstrecho = 32.0;
// How far an import refines an output's grid by itself.
constexpr int kMaximoIntervalosImportados = 20000;

class Importacion {
public:
    explicit Importacion(SistemaIntercambio& d) : D(d) {}
    ResultadoImportacion ejecutar();

private:
    void problema(int linea, const std::string& texto) { Problemas.push_back({linea, texto}); }
    // A problem when `cuenta` passes the limit of what it counts.
    void limite(int linea, const std::string& que, long long cuenta, long long maximo,
                const std::string& item);
    void nota(int linea, const std::string& texto) { Notas.push_back({linea, texto}); }
    void aproximacion(int linea, const std::string& texto) {
        Notas.push_back({linea, texto, true});
    }

    std::unique_ptr<Universo> universo(std::vector<VariableIntercambio>& variables, bool entrada);
    std::unique_ptr<Variable> variable(VariableIntercambio& v, bool entrada);
    std::unique_ptr<ConjuntoDifuso> conjunto(const TerminoIntercambio& t, float r0, float r1,
                                             float paso, const std::string& variable, bool entrada,
                                             bool promedio);
    // What an output gives when no rule fires, by the file's convention.
    ConclusionVacia conclusionVacia(const VariableIntercambio& v);
    // The grid of a Mamdani output: the default, or finer where its
    // narrowest set would otherwise be sampled at a few points only.
    int intervalosSalida(const VariableIntercambio& v, double ancho) const;
    std::unique_ptr<ConjuntoDifuso> conclusionLineal(const TerminoIntercambio& t,
                                                     const std::string& cual, bool entrada,
                                                     bool promedio);
    std::unique_ptr<ConjuntoDifuso> conjuntoParametrico(const TerminoIntercambio& t,
                                                        const std::string& cual);
    std::unique_ptr<Norma> norma(const std::string& nombre, int linea, bool t_norma,
                                 const std::string& papel);
    std::unique_ptr<Norma> agregacion();
    std::unique_ptr<Implicacion> implicacion();
    int concresor(const VariableIntercambio& salida);
    void reglas(Universo& entradas, const Universo& salidas, MaquinaInferencia& motor);
    // Per input, the set of degree 1 everywhere that an AND rule leaving the
    // input out names when no set of the file spans the range; -1 until made.
    std::vector<int> Cualquiera;
    int conjuntoCualquiera(Variable& v, int i, int linea);
    // The AND rules a rule of the file becomes: itself, one per condition
    // of an OR rule, or one per AND-list of its alternatives; each as its
    // antecedents (-1 "any") and hedges. Empty when it cannot be split.
    std::vector<ReglaIntercambio::Conjuncion> partes(const ReglaIntercambio& r,
                                                     const std::string& cual);
    // Set positions that stand for "any" on input i, or empty when none does.
    std::vector<int> cubrimiento(const Variable& v) const;

    SistemaIntercambio& D;
    std::vector<LineaInforme> Problemas;
    std::vector<LineaInforme> Notas;
    // Outputs defuzzified by the height method count every rule on its own,
    // so no rule may be split into copies; with only such outputs the
    // aggregation and the implication take no part.
    bool AlgunaAltura = false;
    bool TodasAltura = false;
    // Rules may become several rules: the maximum aggregates and no output
    // counts rules one by one.
    bool Divisible = false;
    // The OR norm, made for the first OR rule that stays one rule.
    std::unique_ptr<Norma> Disyuncion;
    bool ConDisyuncion = false;
    // Per output, the set of degree 0 that stands for "no conclusion", or -1.
    std::vector<int> Nulos;
    void conclusionesNulas(Universo& salidas);
    int conclusion(const ReglaIntercambio& r, int k) const {
        const int c = r.consecuentes[static_cast<std::size_t>(k)];
        return c >= 0 ? c : Nulos[static_cast<std::size_t>(k)];
    }
};

// A rule that concludes nothing for an output adds nothing to it. A set of
// degree 0 everywhere does just that under the minimum or product
// implication, any aggregation and the weighted average, so such an output
// gains one, named so that no term of the file is taken for it.
void Importacion::conclusionesNulas(Universo& salidas) {
    Nulos.assign(D.salidas.size(), -1);
    for (std::size_t k = 0; k < D.salidas.size() && static_cast<int>(k) < salidas.numeroVariables();
         ++k) {
        bool falta = false;
        for (const auto& r : D.reglas) {
            const bool algo = std::any_of(r.consecuentes.begin(), r.consecuentes.end(),
                                          [](int c) { return c >= 0; });
            falta = falta || (algo && k < r.consecuentes.size() && r.consecuentes[k] < 0);
        }
        if (!falta) continue;
        Variable& v = salidas.variable(static_cast<int>(k));
        const std::string nombre = "(no conclusion)";
        v.adicionarConjuntos(
            crearConjuntoParametrico(kConjuntoListaPuntos, nombre, {v.rangoMinimo(), 0.0f}));
        Nulos[k] = v.numeroConjuntos() - 1;
        nota(D.salidas[k].linea, "output " + comillas(D.salidas[k].nombre) + " gains the set " +
                                     comillas(nombre) +
                                     ", of degree 0 everywhere, as the conclusion of the rules "
                                     "that conclude nothing for it");
    }
}

ResultadoImportacion Importacion::ejecutar() {
    Problemas = D.problemas;
    Notas = D.notas;
    if (D.tipo != "mamdani" && D.tipo != "sugeno")
        problema(
            D.lineaTipo,
            "the system is of type " + comillas(D.tipo) +
                "; only Mamdani and Sugeno (zero- and first-order) systems have an equivalent");
    if (D.entradas.empty()) problema(0, "the system has no input variable");
    if (D.salidas.empty()) problema(0, "the system has no output variable");
    TodasAltura = !D.salidas.empty();
    for (const auto& salida : D.salidas) {
        AlgunaAltura = AlgunaAltura || esPromedioPonderado(salida.metodo);
        TodasAltura = TodasAltura && esPromedioPonderado(salida.metodo);
        if (D.tipo == "sugeno" && !esPromedioPonderado(salida.metodo))
            problema(D.lineaTipo, "the system is of type 'sugeno', but output " +
                                      comillas(salida.nombre) + " defuzzifies with " +
                                      comillas(salida.metodo) +
                                      "; Sugeno outputs take 'wtaver' or 'wtsum'");
    }
    Divisible = D.agregacion == "max" && !AlgunaAltura;

    SistemaDif s;
    s.entradas = universo(D.entradas, true);
    s.salidas = universo(D.salidas, false);
    auto conj = agregacion();
    auto andNorma = norma(D.conjuncion, D.lineaConjuncion, true, "AND method");
    auto impl = implicacion();
    std::vector<int> metodos;
    for (const auto& salida : D.salidas) metodos.push_back(concresor(salida));
    // FCL gives one accumulation per output; the model shares one.
    for (const auto& salida : D.salidas)
        if (!TodasAltura && !salida.acumulacion.empty() && salida.acumulacion != D.agregacion)
            problema(salida.lineaAcumulacion,
                     "output " + comillas(salida.nombre) + " accumulates with " +
                         comillas(salida.acumulacion) + " and output " +
                         comillas(D.salidas.front().nombre) + " with " + comillas(D.agregacion) +
                         "; all outputs share one aggregation");

    conclusionesNulas(*s.salidas);
    s.motor = std::make_unique<MaquinaInferencia>(*s.entradas, *s.salidas, 0);
    reglas(*s.entradas, *s.salidas, *s.motor);
    if (D.reglas.empty()) {
        // A rule base is never empty. One rule of weight 0 concludes nothing
        // under an implication of 0 where nothing holds, so every output
        // gives its value when no rule fires, as the source tool computes.
        if (!impl || impl->defecto() != 0.0f) {
            problema(0, "the system has no rule");
        } else {
            auto silenciosa = std::make_unique<Regla>(s.entradas->numeroVariables(),
                                                      s.salidas->numeroVariables());
            silenciosa->peso(0.0f);
            s.motor->adicionarRegla(std::move(silenciosa));
            nota(0,
                 "the system has no rule; it gains one rule of weight 0, which never fires, "
                 "as a rule base is never empty: every output gives its value when no rule "
                 "fires");
        }
    }
    const std::uint64_t pasos =
        pasosCalculo(dimensionesCalculo(*s.entradas, *s.salidas, s.motor->numeroReglas()));
    if (pasos > kMaximoPasosCalculo) problema(0, mensajePasosCalculo(pasos));

    ResultadoImportacion r;
    Problemas = agruparRepetidas(std::move(Problemas));
    if (!Problemas.empty()) {
        const std::size_t n = Problemas.size();
        r.mensaje = "The system cannot be imported: " + std::to_string(n) +
                    (n == 1 ? " element has" : " elements have") + " no equivalent in BRUMIAX.";
        for (const auto& p : Problemas) r.mensaje += "\n" + textoLinea(p);
        r.lineas = std::move(Problemas);
        return r;
    }
    s.motor->and (std::move(andNorma));
    if (Disyuncion) s.motor->disyuncion(std::move(Disyuncion));
    s.motor->implicacion(std::move(impl));
    if (D.composicion >= 0 && esT_Norma(D.composicion))
        s.motor->composicion(crearNorma(D.composicion, D.parametroComposicion));
    s.conj = std::move(conj);
    s.concreto = std::make_unique<BloqueConcrecion>(s.motor.get());
    for (std::size_t k = 0; k < metodos.size(); ++k)
        s.concreto->adicionarConcresor(
            crearConcresor(metodos[k], s.motor.get(), static_cast<int>(k), s.conj.get()));
    const std::string descripcion = D.conDescripcion ? D.descripcion : D.nombre;
    s.descripcion = primerosCaracteresUtf8(descripcion, kLimiteDescripcion);
    if (s.descripcion != descripcion)
        nota(0, "the name " + comillas(descripcion) + " is cut to the description " +
                    comillas(s.descripcion));

    r.documento = std::make_unique<DocumentoSistema>();
    r.documento->adoptarSistema(s);
    r.ok = true;
    r.lineas = agruparRepetidas(std::move(Notas));
    if (!r.lineas.empty()) {
        r.mensaje = r.exacta() ? "The system was imported exactly, with these notes:"
                               : "The system was imported with approximations:";
        for (const auto& n : r.lineas) r.mensaje += "\n" + textoLinea(n);
    }
    return r;
}

std::unique_ptr<Universo> Importacion::universo(std::vector<VariableIntercambio>& variables,
                                                bool entrada) {
    auto u = std::make_unique<Universo>(static_cast<int>(variables.size()));
    u->sinUmbral(D.sinUmbral);
    for (auto& v : variables) u->adicionarVariable(variable(v, entrada));
    return u;
}

void Importacion::limite(int linea, const std::string& que, long long cuenta, long long maximo,
                         const std::string& item) {
    if (cuenta > maximo)
        problema(linea, que + " has " + std::to_string(cuenta) + " " + item + "; at most " +
                            std::to_string(maximo) + " are allowed");
}

std::unique_ptr<Variable> Importacion::variable(VariableIntercambio& v, bool entrada) {
    const std::string lado = entrada ? "input " : "output ";
    auto var = std::make_unique<Variable>(static_cast<int>(v.terminos.size()));
    var->nombreVariable(v.nombre);
    const float r0 = static_cast<float>(v.minimo), r1 = static_cast<float>(v.maximo);
    if (!v.conRango)
        problema(v.linea, lado + comillas(v.nombre) + " has no range");
    else if (!std::isfinite(r0) || !std::isfinite(r1) || !(r0 < r1))
        problema(v.linea, lado + comillas(v.nombre) + " has the empty range [" +
                              numeroExacto(v.minimo) + ", " + numeroExacto(v.maximo) + "]");
    var->rangoMinimo(r0);
    var->rangoMaximo(r1);
    const bool promedio = !entrada && esPromedioPonderado(v.metodo);
    const int intervalos = v.intervalos > 0 ? v.intervalos
                           : entrada || promedio
                               ? kIntervalosPorDefecto
                               : intervalosSalida(v, static_cast<double>(r1) - r0);
    const std::string cual = lado + comillas(v.nombre);
    limite(v.linea, cual, intervalos, kMaximoIntervalos, "grid intervals");
    limite(v.linea, cual, static_cast<long long>(v.terminos.size()), kMaximoConjuntos, "terms");
    if (entrada)
        limite(v.linea, "the fuzzifier of " + cual, v.puntosDifusor, kMaximoPuntosDifusor,
               "evaluation points");
    var->numeroIntervalos(intervalos);
    var->intervalo(v.paso > 0.0 ? static_cast<float>(v.paso)
                                : (r1 - r0) / static_cast<float>(intervalos));
    if (v.terminos.empty()) problema(v.linea, lado + comillas(v.nombre) + " has no term");
    if (!entrada) var->conclusionVacia(conclusionVacia(v));
    for (const auto& t : v.terminos) {
        auto c = conjunto(t, r0, r1, var->intervalo(), v.nombre, entrada, promedio);
        // A refused term keeps its place, so that rules naming the terms
        // after it are not refused as well; the import fails anyway.
        if (!c) c = std::make_unique<ConjuntoTriangulo>(t.nombre, r0, r0, r1);
        var->adicionarConjuntos(std::move(c));
    }

    const float ancho = v.anchoDifusor > 0.0
                            ? static_cast<float>(v.anchoDifusor)
                            : static_cast<float>((r1 - r0) * kAnchoDifusorRelativo);
    const float centro = v.conCentroDifusor ? static_cast<float>(v.centroDifusor) : r0;
    const float argumentos[2] = {centro, ancho > 0.0f && std::isfinite(ancho) ? ancho : 0.001f};
    auto difusor = crearDifusor(kConjuntoSinglenton, argumentos);
    difusor->numeroPuntos(v.puntosDifusor > 0 ? v.puntosDifusor : 1);
    difusor->recalcularIntervalo();
    var->difusorEntrada(std::move(difusor));
    return var;
}

// MATLAB gives the middle of the range when no rule fires, IEC 61131-7 the
// DEFAULT the block declares. Our own exports say what the system held; one
// that says nothing was written before systems held anything but the
// defuzzifier's own reduction.
ConclusionVacia Importacion::conclusionVacia(const VariableIntercambio& v) {
    ConclusionVacia c;
    if (v.conclusionPropia) return v.conclusionVacia;
    if (v.intervalos > 0) return c;
    const std::string cual = "output " + comillas(v.nombre);
    c.modo = ConclusionVacia::CentroRango;
    if (v.sinCambio) {
        nota(v.lineaDefecto, cual +
                                 ": DEFAULT NC (no change) has no previous value in a single "
                                 "evaluation; the middle of the range is taken when no rule "
                                 "fires");
    } else if (v.porDefecto) {
        const double x = *v.porDefecto;
        if (std::isnan(x)) {
            c.modo = ConclusionVacia::NoNumero;
        } else if (!std::isfinite(static_cast<float>(x))) {
            problema(v.lineaDefecto, cual + " has a DEFAULT that is not a finite number");
        } else {
            c.modo = ConclusionVacia::Numero;
            c.numero = static_cast<float>(x);
        }
    }
    return c;
}

int Importacion::intervalosSalida(const VariableIntercambio& v, double ancho) const {
    double estrecho = ancho;
    for (const auto& t : v.terminos) {
        const int n = aridad(t.forma);
        if (n < 2 || t.forma == FormaTermino::Rampa || static_cast<int>(t.parametros.size()) < n)
            continue;
        const auto [lo, hi] = std::minmax_element(t.parametros.begin(), t.parametros.begin() + n);
        const double w = std::min(*hi, static_cast<double>(v.maximo)) -
                         std::max(*lo, static_cast<double>(v.minimo));
        if (w > 0.0 && std::isfinite(w)) estrecho = std::min(estrecho, w);
    }
    if (!(ancho > 0.0) || !std::isfinite(ancho)) return kIntervalosPorDefecto;
    // Keep the finer grid well inside the step bound of one calculation.
    const double reglas = std::max<double>(1.0, 2.0 * static_cast<double>(D.reglas.size()));
    const double entradas = std::max<double>(1.0, static_cast<double>(D.entradas.size()));
    const double salidas = std::max<double>(1.0, static_cast<double>(D.salidas.size()));
    const double tope =
        std::min<double>(kMaximoIntervalosImportados, static_cast<double>(kMaximoPasosCalculo) /
                                                          (4.0 * reglas * entradas * salidas));
    const double deseado = std::ceil(kMuestrasConjuntoEstrecho * ancho / estrecho);
    return static_cast<int>(std::max<double>(kIntervalosPorDefecto, std::min(deseado, tope)));
}

std::unique_ptr<ConjuntoDifuso> Importacion::conjunto(const TerminoIntercambio& t, float r0,
                                                      float r1, float paso,
                                                      const std::string& variable, bool entrada,
                                                      bool promedio) {
    const std::string cual =
        "term " + comillas(t.nombre) + " (" + t.tipo + ") of " + comillas(variable);
    if (!t.problema.empty()) {
        problema(t.linea, cual + ": " + t.problema);
        return nullptr;
    }
    if (t.forma == FormaTermino::Ninguna) {
        problema(t.linea, cual + " has no shape in BRUMIAX");
        return nullptr;
    }
    if (t.forma == FormaTermino::Parametrica && t.identificador == kConjuntoLineal)
        return conclusionLineal(t, cual, entrada, promedio);
    const bool constante = t.forma == FormaTermino::Constante || t.forma == FormaTermino::Punto;
    if (promedio != constante && (promedio || t.forma == FormaTermino::Constante)) {
        problema(t.linea, cual + (promedio ? ": a weighted average takes constant terms only"
                                           : " is a constant, which only a weighted average "
                                             "(Sugeno output) takes"));
        return nullptr;
    }
    if (t.forma == FormaTermino::Parametrica) return conjuntoParametrico(t, cual);
    const int n = aridad(t.forma);
    if (static_cast<int>(t.parametros.size()) < n) {
        problema(t.linea, cual + " needs " + std::to_string(n) + " parameters and has " +
                              std::to_string(t.parametros.size()));
        return nullptr;
    }
    if (static_cast<int>(t.parametros.size()) > n)
        nota(t.linea, cual + ": only the first " + std::to_string(n) + " of its " +
                          std::to_string(t.parametros.size()) + " parameters define the shape");
    float p[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        p[i] = static_cast<float>(t.parametros[static_cast<std::size_t>(i)]);
        if (!std::isfinite(p[i])) {
            problema(t.linea, cual + " has a parameter that is not a finite number");
            return nullptr;
        }
    }
    if (t.forma != FormaTermino::Rampa)
        for (int i = 1; i < n; ++i)
            if (p[i] < p[i - 1]) {
                problema(t.linea, cual + " has its parameters out of increasing order");
                return nullptr;
            }
    const std::string& nombre = t.nombre;
    auto crear = [&](int id, std::vector<float> v) { return crearConjunto(id, nombre, v.data()); };
    // A set of zero width on an output is a point, as the other tools sample
    // it; on an input it stays what it is, a crisp condition (full degree at
    // that abscissa only).
    if (!entrada && anchoCero(t.forma, p, n)) {
        if (promedio) return singletonEn(nombre, p[0], paso);
        aproximacion(t.linea, cual + ": the set of zero width becomes a singleton one grid step (" +
                                  numeroExacto(paso) + ") wide");
        return crear(kConjuntoSinglenton, {p[0] - paso * 0.5f, p[0] + paso * 0.5f});
    }
    switch (t.forma) {
        case FormaTermino::Triangulo: return crear(kConjuntoTriangulo, {p[0], p[1], p[2]});
        case FormaTermino::Trapecio:
            // A shoulder at or beyond the range end is the model's L or Gamma;
            // the shape differs from the trapezoid only outside the range.
            if (p[1] <= r0) return crear(kConjuntoL, {p[0], p[2], p[3]});
            if (p[2] >= r1) return crear(kConjuntoGamma, {p[0], p[1], p[3]});
            return crear(kConjuntoPi, {p[0], p[1], p[2], p[3]});
        case FormaTermino::Rampa:
            if (p[0] == p[1]) {
                problema(t.linea, cual + " is a ramp whose two ends coincide");
                return nullptr;
            }
            if (p[0] < p[1]) return crear(kConjuntoGamma, {p[0], p[1], std::max(p[1], r1)});
            return crear(kConjuntoL, {std::min(p[1], r0), p[1], p[0]});
        case FormaTermino::HombroL: return crear(kConjuntoL, {std::min(p[0], r0), p[0], p[1]});
        case FormaTermino::HombroGamma:
            return crear(kConjuntoGamma, {p[0], p[1], std::max(p[1], r1)});
        case FormaTermino::S: return crear(kConjuntoS, {p[0], p[1], std::max(p[1], r1)});
        case FormaTermino::Z: return crear(kConjuntoZ, {std::min(p[0], r0), p[0], p[1]});
        case FormaTermino::PiCurva:
            if (p[1] == p[2]) return crear(kConjuntoCampana, {p[0], p[1], p[3]});
            return crear(kConjuntoPiCampana, {p[0], p[1], p[2], p[3]});
        case FormaTermino::Rectangulo: return crear(kConjuntoSinglenton, {p[0], p[1]});
        case FormaTermino::Punto:
            // The height method reads a singleton only at its centre.
            if (promedio) return singletonEn(nombre, p[0], paso);
            aproximacion(t.linea, cual + ": the point becomes a singleton one grid step (" +
                                      numeroExacto(paso) + ") wide");
            return crear(kConjuntoSinglenton, {p[0] - paso * 0.5f, p[0] + paso * 0.5f});
        case FormaTermino::Constante: return singletonEn(nombre, p[0], paso);
        case FormaTermino::Parametrica:
        case FormaTermino::Ninguna: break;
    }
    return nullptr;
}

// A first-order conclusion: a coefficient per input, then the constant
// (fuzzylite also reads one without its constant, which is then 0).
std::unique_ptr<ConjuntoDifuso> Importacion::conclusionLineal(const TerminoIntercambio& t,
                                                              const std::string& cual, bool entrada,
                                                              bool promedio) {
    if (entrada) {
        problema(t.linea, cual + ": a linear conclusion belongs to an output, not an input");
        return nullptr;
    }
    if (!promedio) {
        problema(t.linea, cual +
                              ": a linear conclusion takes the weighted average or the "
                              "weighted sum (a Sugeno output)");
        return nullptr;
    }
    const std::size_t n = D.entradas.size();
    std::vector<float> f;
    for (double v : t.parametros) f.push_back(static_cast<float>(v));
    if (f.size() == n) f.push_back(0.0f);
    if (f.size() != n + 1) {
        problema(t.linea, cual + " has " + std::to_string(t.parametros.size()) +
                              " parameters; a linear conclusion over " + std::to_string(n) +
                              " inputs takes " + std::to_string(n + 1) +
                              " (a coefficient per input, then the constant)");
        return nullptr;
    }
    const std::string por = problemaParametros(kConjuntoLineal, f);
    if (!por.empty()) {
        problema(t.linea, cual + ": " + por);
        return nullptr;
    }
    return crearConjuntoParametrico(kConjuntoLineal, t.nombre, f);
}

std::unique_ptr<ConjuntoDifuso> Importacion::conjuntoParametrico(const TerminoIntercambio& t,
                                                                 const std::string& cual) {
    const int id = t.identificador;
    std::vector<double> p = t.parametros;
    const int n = numeroParametrosConjunto(id);
    const std::size_t propios =
        id == kConjuntoListaPuntos ? p.size() - p.size() % 2 : static_cast<std::size_t>(n);
    if (p.size() > propios) {
        const std::vector<double> resto(p.begin() + static_cast<std::ptrdiff_t>(propios), p.end());
        const bool ceros =
            std::all_of(resto.begin(), resto.end(), [](double v) { return v == 0.0; });
        // fuzzylite may write a height after the parameters; one of 1 is no height.
        if (resto.size() == 1 && resto[0] == 1.0) {
        } else if (ceros && id != kConjuntoListaPuntos) {
            nota(t.linea, cual + ": only the first " + std::to_string(propios) + " of its " +
                              std::to_string(p.size()) + " parameters define the shape");
        } else {
            problema(t.linea,
                     cual + " has " + std::to_string(p.size()) + " parameters; " +
                         (resto.size() == 1 ? "a height other than 1 has no equivalent"
                                            : "the shape takes " + std::to_string(propios)));
            return nullptr;
        }
        p.resize(propios);
    }
    std::vector<float> f;
    for (double v : p) f.push_back(static_cast<float>(v));
    const std::string por = problemaParametros(id, f);
    if (!por.empty()) {
        problema(t.linea, cual + ": " + por);
        return nullptr;
    }
    return crearConjuntoParametrico(id, t.nombre, f);
}

std::unique_ptr<Norma> Importacion::norma(const std::string& nombre, int linea, bool t_norma,
                                          const std::string& papel) {
    // Each norm by its exchange name, a family at the parameter that has it
    // (Einstein's product is Hamacher's family at 2, the probabilistic sum
    // Sugeno's at -1).
    for (int id = 0; id < kNumeroNormas; ++id) {
        const DescriptorNorma* d = descriptorNorma(id);
        if (d && d->tNorma == t_norma && nombre == d->nombreIntercambio)
            return crearNorma(id, d->parametroIntercambio);
    }
    problema(linea, "the " + papel + " " + comillas(nombre) + " has no equivalent norm");
    return nullptr;
}

std::unique_ptr<Norma> Importacion::agregacion() {
    if (!TodasAltura) return norma(D.agregacion, D.lineaAgregacion, false, "aggregation");
    for (int id = 0; id < kNumeroNormas; ++id) {
        const DescriptorNorma* d = descriptorNorma(id);
        if (d && !d->tNorma && D.agregacion == d->nombreIntercambio)
            return norma(D.agregacion, D.lineaAgregacion, false, "aggregation");
    }
    nota(D.lineaAgregacion, "the aggregation " + comillas(D.agregacion) +
                                " takes no part in a weighted average; the union-intersection "
                                "norm is the maximum");
    return crearNorma(kMaximo);
}

// With a singleton consequent of degree 1 both implications pass the
// antecedent degree on unchanged, as a weighted average takes it.
std::unique_ptr<Implicacion> Importacion::implicacion() {
    if (D.implicacion == "min") return crearImplicacion(kImplicacionMinimo);
    if (D.implicacion == "prod") return crearImplicacion(kImplicacionProducto);
    if (TodasAltura) {
        nota(D.lineaImplicacion, "the implication " + comillas(D.implicacion) +
                                     " takes no part in a weighted average; the implication "
                                     "is the minimum");
        return crearImplicacion(kImplicacionMinimo);
    }
    problema(D.lineaImplicacion,
             "the implication " + comillas(D.implicacion) + " has no equivalent");
    return nullptr;
}

int Importacion::concresor(const VariableIntercambio& salida) {
    const std::string& m = salida.metodo;
    if (const DescriptorConcresor* d = descriptorConcresorIntercambio(m)) return d->identificador;
    if (m == "wtaver") return kAltura;
    problema(salida.lineaMetodo, "the defuzzification method " + comillas(m) + " of output " +
                                     comillas(salida.nombre) + " has no equivalent");
    return kCentroDeGravedad;
}

std::vector<int> Importacion::cubrimiento(const Variable& v) const {
    const float r0 = v.rangoMinimo(), r1 = v.rangoMaximo();
    // One set whose support spans the range fires for every input.
    for (int c = 0; c < v.numeroConjuntos(); ++c)
        if (v.conjunto(c)->minimo() <= r0 && v.conjunto(c)->maximo() >= r1) return {c};
    if (!Divisible) return {};
    // Otherwise copies of the rule, one per set of a cover of the range: with
    // the maximum, a conclusion counted twice is the same conclusion.
    std::vector<int> orden;
    for (int c = 0; c < v.numeroConjuntos(); ++c) orden.push_back(c);
    std::sort(orden.begin(), orden.end(),
              [&](int a, int b) { return v.conjunto(a)->minimo() < v.conjunto(b)->minimo(); });
    std::vector<int> elegidos;
    float cubierto = r0;
    bool primero = true;
    std::size_t i = 0;
    while (primero || cubierto < r1) {
        int mejor = -1;
        for (; i < orden.size() && v.conjunto(orden[i])->minimo() <= cubierto; ++i)
            if (mejor < 0 || v.conjunto(orden[i])->maximo() > v.conjunto(mejor)->maximo())
                mejor = orden[i];
        if (mejor < 0 || (!primero && v.conjunto(mejor)->maximo() <= cubierto)) return {};
        elegidos.push_back(mejor);
        cubierto = v.conjunto(mejor)->maximo();
        primero = false;
    }
    std::sort(elegidos.begin(), elegidos.end());
    return elegidos;
}

std::vector<ReglaIntercambio::Conjuncion> Importacion::partes(const ReglaIntercambio& r,
                                                              const std::string& cual) {
    // Called only when the maximum is the OR method and the aggregation:
    // max(w a, w b) is w max(a, b), and the minimum and product implications
    // pass a maximum of degrees on to the same maximum of conclusions.
    const std::string porque = std::string(", exactly: the maximum is the OR method") +
                               (D.disyuncionDual ? " (the dual of the AND method)" : "") +
                               " and the aggregation";
    if (!r.alternativas.empty()) {
        const std::size_t n = r.alternativas.size();
        if (n > 1)
            nota(r.linea, cual + ", an OR of " + std::to_string(n) + " AND-lists, is split into " +
                              std::to_string(n) + " rules" + porque);
        return r.alternativas;
    }
    std::vector<int> clausulas;
    for (std::size_t i = 0; i < r.antecedentes.size(); ++i)
        if (r.antecedentes[i] >= 0) clausulas.push_back(static_cast<int>(i));
    if (!r.disyuncion || clausulas.size() < 2)
        return {{r.antecedentes, r.modificadores, r.negaciones}};
    std::vector<ReglaIntercambio::Conjuncion> resultado;
    for (int i : clausulas) {
        ReglaIntercambio::Conjuncion parte{std::vector<int>(r.antecedentes.size(), -1),
                                           r.modificadores, r.negaciones};
        parte.antecedentes[static_cast<std::size_t>(i)] =
            r.antecedentes[static_cast<std::size_t>(i)];
        resultado.push_back(parte);
    }
    nota(r.linea, cual + " joins its " + std::to_string(clausulas.size()) +
                      " conditions with OR and becomes one rule per condition" + porque);
    return resultado;
}

// The input takes no part (hedge 0), but its set must still meet the input
// for the rule to fire: one of degree 1 everywhere always does.
int Importacion::conjuntoCualquiera(Variable& v, int i, int linea) {
    if (Cualquiera.empty()) Cualquiera.assign(D.entradas.size(), -1);
    int& c = Cualquiera[static_cast<std::size_t>(i)];
    if (c >= 0) return c;
    const std::string nombre = "(any)";
    v.adicionarConjuntos(
        crearConjuntoParametrico(kConjuntoListaPuntos, nombre, {v.rangoMinimo(), 1.0f}));
    c = v.numeroConjuntos() - 1;
    nota(linea, "input " + comillas(v.nombreVariable()) + " gains the set " + comillas(nombre) +
                    ", of degree 1 everywhere, for the rules that leave it out");
    return c;
}

void Importacion::reglas(Universo& entradas, const Universo& salidas, MaquinaInferencia& motor) {
    const int ne = entradas.numeroVariables(), ns = salidas.numeroVariables();
    int numero = 0;
    for (const auto& r : D.reglas) {
        ++numero;
        const std::string cual = "rule " + std::to_string(numero);
        for (const auto& p : r.problemas) problema(r.linea, cual + ": " + p);
        if (static_cast<int>(r.antecedentes.size()) != ne ||
            static_cast<int>(r.consecuentes.size()) != ns) {
            if (r.problemas.empty()) problema(r.linea, cual + " does not name every variable once");
            continue;
        }
        int clausulas = 0;
        for (int a : r.antecedentes) clausulas += a >= 0 ? 1 : 0;
        for (const auto& c : r.alternativas)
            for (int a : c.antecedentes) clausulas += a >= 0 ? 1 : 0;
        if (r.expresion)
            recorrerCondiciones(*r.expresion, [&](const NodoExpresion&) { ++clausulas; });
        // A NaN weight fails both comparisons.
        if (!(r.peso >= 0.0 && r.peso <= 1.0))
            problema(r.linea, cual + " has the weight " + numeroExacto(r.peso) +
                                  "; weights lie from 0 to 1");
        // A condition that could not be read has said why already.
        if (clausulas == 0 && r.problemas.empty()) problema(r.linea, cual + " has no condition");
        for (int i = 0; i < ne; ++i) {
            const Variable& v = entradas.variable(i);
            const int a = r.antecedentes[static_cast<std::size_t>(i)];
            if (a >= v.numeroConjuntos())
                problema(r.linea, cual + " names term " + std::to_string(a + 1) + " of input " +
                                      comillas(v.nombreVariable()) + ", which has " +
                                      std::to_string(v.numeroConjuntos()));
        }
        const bool divide = Divisible && D.disyuncion == "max";
        // Kept as written where splitting it would not be exact.
        const bool comoExpresion = r.expresion && (r.alternativas.empty() || !divide);
        if (comoExpresion && !expresionValida(*r.expresion, entradas))
            problema(r.linea, cual + " names a term its input lacks");
        if (!r.alternativas.empty() && !divide && !r.expresion)
            problema(r.linea, cual + " is an OR of " + std::to_string(r.alternativas.size()) +
                                  " AND-lists, which BRUMIAX holds only as one rule per AND-list: "
                                  "exact only when the OR method and the aggregation are the "
                                  "maximum and no output takes a weighted average (here OR " +
                                  comillas(D.disyuncion) + ", aggregation " +
                                  comillas(D.agregacion) + ")");
        for (int k = 0; k < ns; ++k) {
            const Variable& v = salidas.variable(k);
            const int c = r.consecuentes[static_cast<std::size_t>(k)];
            const bool nulo = c < 0 && Nulos[static_cast<std::size_t>(k)] >= 0;
            if (c < 0 && !nulo)
                problema(r.linea, cual + " concludes nothing for output " +
                                      comillas(v.nombreVariable()) +
                                      "; every rule concludes for some output");
            else if (c >= v.numeroConjuntos())
                problema(r.linea, cual + " names term " + std::to_string(c + 1) + " of output " +
                                      comillas(v.nombreVariable()) + ", which has " +
                                      std::to_string(v.numeroConjuntos()));
        }
        if (!Problemas.empty()) continue;
        // An OR rule that the maximum cannot split stays one rule, joined by
        // the OR method; an input it leaves out takes no part.
        if ((r.disyuncion && clausulas >= 2 && !divide) || comoExpresion) {
            if (!ConDisyuncion) {
                ConDisyuncion = true;
                Disyuncion = norma(D.disyuncion, D.lineaDisyuncion, false, "OR method");
            }
            if (static_cast<std::uint64_t>(motor.numeroReglas()) >=
                static_cast<std::uint64_t>(kMaximoReglas)) {
                problema(r.linea, cual + " makes the rule base pass " +
                                      std::to_string(kMaximoReglas) + " rules");
                continue;
            }
            auto regla = std::make_unique<Regla>(ne, ns);
            for (int i = 0; i < ne; ++i) {
                const int a = r.antecedentes[static_cast<std::size_t>(i)];
                regla->antecedente(i, a >= 0 ? a : 0);
                regla->modificador(
                    i, a >= 0 ? static_cast<float>(r.modificadores[static_cast<std::size_t>(i)])
                              : 0.0f);
                regla->negada(i, a >= 0 && negada(r.negaciones, i));
            }
            for (int k = 0; k < ns; ++k) regla->consecuente(k, conclusion(r, k));
            regla->certeza(r.certeza);
            regla->peso(static_cast<float>(r.peso));
            if (comoExpresion)
                regla->expresion(r.expresion);
            else
                regla->disyuntiva(true);
            motor.adicionarRegla(std::move(regla));
            continue;
        }
        for (const auto& parte : partes(r, cual)) {
            const std::vector<int>& antecedentes = parte.antecedentes;
            std::vector<std::vector<int>> opciones(static_cast<std::size_t>(ne));
            for (int i = 0; i < ne; ++i) {
                const Variable& v = entradas.variable(i);
                const int a = antecedentes[static_cast<std::size_t>(i)];
                auto& o = opciones[static_cast<std::size_t>(i)];
                if (a >= 0) {
                    o = {a};
                    continue;
                }
                // An input left out still needs its set to meet the input.
                o = cubrimiento(v);
                if (o.empty())
                    o = {conjuntoCualquiera(entradas.variable(i), i, r.linea)};
                else if (o.size() > 1)
                    nota(r.linea, cual + " leaves out input " + comillas(v.nombreVariable()) +
                                      " and becomes " + std::to_string(o.size()) +
                                      " rules over the sets that together span its range");
            }
            if (!Problemas.empty()) break;
            // Counted before any is made, so that a few lines cannot fill the memory.
            std::uint64_t combinaciones = 1;
            for (const auto& o : opciones) combinaciones = productoAcotado(combinaciones, o.size());
            const auto hechas = static_cast<std::uint64_t>(motor.numeroReglas());
            if (combinaciones > static_cast<std::uint64_t>(kMaximoReglas) - hechas) {
                problema(r.linea, cual + " makes the rule base pass " +
                                      std::to_string(kMaximoReglas) + " rules");
                break;
            }
            // Every combination of the chosen sets, the last input fastest.
            std::vector<std::size_t> q(static_cast<std::size_t>(ne), 0);
            for (;;) {
                auto regla = std::make_unique<Regla>(ne, ns);
                for (int i = 0; i < ne; ++i) {
                    const auto& o = opciones[static_cast<std::size_t>(i)];
                    regla->antecedente(i, o[q[static_cast<std::size_t>(i)]]);
                    const bool fuera = antecedentes[static_cast<std::size_t>(i)] < 0;
                    regla->modificador(
                        i, fuera ? 0.0f
                                 : static_cast<float>(
                                       parte.modificadores[static_cast<std::size_t>(i)]));
                    regla->negada(i, !fuera && negada(parte.negaciones, i));
                }
                for (int k = 0; k < ns; ++k) regla->consecuente(k, conclusion(r, k));
                regla->certeza(r.certeza);
                regla->peso(static_cast<float>(r.peso));
                motor.adicionarRegla(std::move(regla));
                int i = ne - 1;
                for (; i >= 0; --i) {
                    auto& qi = q[static_cast<std::size_t>(i)];
                    if (++qi < opciones[static_cast<std::size_t>(i)].size()) break;
                    qi = 0;
                }
                if (i < 0) break;
            }
        }
    }
}

}  // namespace

ResultadoImportacion importarDescripcion(SistemaIntercambio descripcion) {
    return Importacion(descripcion).ejecutar();
}

}  // namespace brumiax
