#include "io/extensiones_dif.h"

#include "defuzzification/bloque_concrecion.h"
#include "defuzzification/descriptor_concresor.h"
#include "membership/conjuntos_parametricos.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace brumiax {

namespace {

const std::string kDanado = "The file is damaged: ";

std::string numero(long long n) { return std::to_string(n); }

// Every record: its type, the length of what follows, then that many bytes.
constexpr std::uint64_t kCabeceraRegistro = 8;

bool leerPesos(FlujoEntradaDif& f, MaquinaInferencia& motor, std::uint32_t reglas,
               std::uint32_t longitud) {
    if (longitud != 4ull * reglas) {
        f.fallar(kDanado + "the rule weights take " + numero(longitud) + " bytes, but " +
                 numero(reglas) + (reglas == 1 ? " rule needs " : " rules need ") +
                 numero(4ll * reglas));
        return false;
    }
    for (std::uint32_t r = 0; r < reglas; ++r) {
        const float peso = f.real();
        if (f.fallo()) return false;
        // A NaN fails both comparisons.
        if (!(peso >= 0.0f && peso <= 1.0f)) {
            f.fallar(kDanado + "rule " + numero(r + 1) + " has a weight outside 0 to 1");
            return false;
        }
        if (static_cast<int>(r) < motor.numeroReglas()) motor.peso(static_cast<int>(r), peso);
    }
    return true;
}

bool leerConectivas(FlujoEntradaDif& f, MaquinaInferencia& motor, std::uint32_t reglas,
                    std::uint32_t longitud) {
    if (longitud != 8ull + 4ull * reglas) {
        f.fallar(kDanado + "the rule connectives take " + numero(longitud) + " bytes, but " +
                 numero(reglas) + (reglas == 1 ? " rule needs " : " rules need ") +
                 numero(8ll + 4ll * reglas));
        return false;
    }
    const std::int32_t id = f.entero();
    const float parametro = f.real();
    if (f.fallo()) return false;
    auto norma = id >= kPrimeraNormaIntercambio && f.version() < kVersionExpresiones
                     ? nullptr
                     : crearNorma(id, parametro);
    if (!norma) {
        f.fallar(kDanado + "the OR norm has the unknown identifier " + numero(id));
        return false;
    }
    if (esFamiliaNorma(id) && !std::isfinite(parametro)) {
        f.fallar(kDanado + "the OR norm has a parameter that is not a finite number");
        return false;
    }
    motor.disyuncion(std::move(norma));
    for (std::uint32_t r = 0; r < reglas; ++r) {
        const std::uint32_t conectiva = f.palabra();
        if (f.fallo()) return false;
        if (conectiva > 1) {
            f.fallar(kDanado + "rule " + numero(r + 1) + " has the unknown connective " +
                     numero(conectiva));
            return false;
        }
        if (static_cast<int>(r) < motor.numeroReglas())
            motor.disyuntiva(static_cast<int>(r), conectiva == 1);
    }
    return true;
}

bool conConclusionesVacias(const Universo& salidas) {
    for (int k = 0; k < salidas.numeroVariables(); ++k)
        if (salidas.variable(k).conclusionVacia().definida()) return true;
    return false;
}

// Per output: the mode, then the number (0 unless the mode is a number).
bool leerConclusionesVacias(FlujoEntradaDif& f, Universo& salidas, std::uint32_t longitud) {
    const auto n = static_cast<std::uint32_t>(salidas.numeroVariables());
    if (longitud != 8ull * n) {
        f.fallar(kDanado + "the values when no rule fires take " + numero(longitud) +
                 " bytes, but " + numero(n) + (n == 1 ? " output needs " : " outputs need ") +
                 numero(8ll * n));
        return false;
    }
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t modo = f.palabra();
        const float valor = f.real();
        if (f.fallo()) return false;
        const std::string cual = "output " + numero(k + 1);
        if (modo > ConclusionVacia::NoNumero) {
            f.fallar(kDanado + cual + " has the unknown kind " + numero(modo) +
                     " of value when no rule fires");
            return false;
        }
        if (modo == ConclusionVacia::Numero && !std::isfinite(valor)) {
            f.fallar(kDanado + cual + " has a value when no rule fires that is not a number");
            return false;
        }
        ConclusionVacia c;
        c.modo = static_cast<ConclusionVacia::Modo>(modo);
        c.numero = modo == ConclusionVacia::Numero ? valor : 0.0f;
        salidas.variable(static_cast<int>(k)).conclusionVacia(c);
    }
    return true;
}

// Per rule, per input of the rule base: 1 where the condition is negated.
bool leerNegaciones(FlujoEntradaDif& f, MaquinaInferencia& motor, std::uint32_t reglas,
                    std::uint32_t longitud) {
    const auto n = static_cast<std::uint64_t>(motor.numeroEntradas());
    if (longitud != 4ull * reglas * n) {
        f.fallar(kDanado + "the negated conditions take " + numero(longitud) + " bytes, but " +
                 numero(reglas) + (reglas == 1 ? " rule" : " rules") + " of " + numero(n) +
                 (n == 1 ? " input need " : " inputs need ") +
                 numero(static_cast<long long>(4ull * reglas * n)));
        return false;
    }
    for (std::uint32_t r = 0; r < reglas; ++r)
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint32_t negada = f.palabra();
            if (f.fallo()) return false;
            if (negada > 1) {
                f.fallar(kDanado + "rule " + numero(r + 1) + " marks input " +
                         numero(static_cast<long long>(i + 1)) + " with the unknown value " +
                         numero(negada));
                return false;
            }
            const auto j = static_cast<int>(r);
            if (j < motor.numeroReglas() && static_cast<int>(i) < motor.regla(j).numeroEntradas())
                motor.negada(j, static_cast<int>(i), negada == 1);
        }
    return true;
}

// Every node is four words: its kind, then for a condition the input, the
// set and the hedge, for AND and OR the count of parts that follow.
constexpr std::uint32_t kPalabrasNodo = 4;

// A condition under a hedge that is no power is a kind of its own.
constexpr std::uint32_t kNodoExtremadamente = 4;
constexpr std::uint32_t kNodoRaramente = 5;

void escribirNodo(FlujoSalidaDif& f, const NodoExpresion& n) {
    f.palabra(n.cerco == Cerco::Extremadamente ? kNodoExtremadamente
              : n.cerco == Cerco::Raramente    ? kNodoRaramente
                                               : static_cast<std::uint32_t>(n.tipo));
    if (n.tipo == NodoExpresion::Condicion) {
        f.palabra(static_cast<std::uint32_t>(n.entrada));
        f.palabra(static_cast<std::uint32_t>(n.conjunto));
        f.real(n.modificador);
    } else {
        f.palabra(n.tipo == NodoExpresion::No ? 0u : static_cast<std::uint32_t>(n.hijos.size()));
        f.palabra(0u);
        f.palabra(0u);
    }
    for (const NodoExpresion& h : n.hijos) escribirNodo(f, h);
}

// Reads one node and its parts; `quedan` counts the nodes the rule's header
// announced and not yet read.
bool leerNodo(FlujoEntradaDif& f, NodoExpresion& n, std::uint32_t& quedan, int nivel,
              const std::string& cual) {
    if (quedan == 0) {
        f.fallar(kDanado + cual + " has more parts than its count");
        return false;
    }
    if (nivel >= kProfundidadMaximaExpresion) {
        f.fallar(kDanado + cual + " nests deeper than " + numero(kProfundidadMaximaExpresion) +
                 " levels");
        return false;
    }
    --quedan;
    const std::uint32_t tipo = f.palabra();
    const std::uint32_t a = f.palabra();
    const std::uint32_t b = f.palabra();
    const float c = f.real();
    if (f.fallo()) return false;
    if (tipo > kNodoRaramente) {
        f.fallar(kDanado + cual + " has a part of the unknown kind " + numero(tipo));
        return false;
    }
    n.cerco = tipo == kNodoExtremadamente ? Cerco::Extremadamente
              : tipo == kNodoRaramente    ? Cerco::Raramente
                                          : Cerco::Ninguno;
    n.tipo = n.cerco != Cerco::Ninguno ? NodoExpresion::Condicion
                                       : static_cast<NodoExpresion::Tipo>(tipo);
    if (n.tipo == NodoExpresion::Condicion) {
        n.entrada = static_cast<int>(std::min<std::uint32_t>(a, 0x7FFFFFFF));
        n.conjunto = static_cast<int>(std::min<std::uint32_t>(b, 0x7FFFFFFF));
        n.modificador = c;
        return true;
    }
    const std::uint32_t hijos = n.tipo == NodoExpresion::No ? 1u : a;
    if ((n.tipo != NodoExpresion::No && hijos < 2) || hijos > quedan) {
        f.fallar(kDanado + cual + " has a part joining " + numero(hijos) + " conditions");
        return false;
    }
    n.hijos.resize(hijos);
    for (NodoExpresion& h : n.hijos)
        if (!leerNodo(f, h, quedan, nivel + 1, cual)) return false;
    return true;
}

// The count of expression rules, then per rule its position, its count of
// nodes and the nodes, parts after the part that joins them.
bool leerExpresiones(FlujoEntradaDif& f, MaquinaInferencia& motor, std::uint32_t reglas,
                     std::uint32_t longitud) {
    const std::uint64_t fin = f.restantes() - longitud;
    const std::uint32_t cuenta = f.palabra();
    if (f.fallo()) return false;
    if (cuenta > reglas) {
        f.fallar(kDanado + numero(cuenta) + " rules with an expression among " + numero(reglas));
        return false;
    }
    long long anterior = -1;
    for (std::uint32_t k = 0; k < cuenta; ++k) {
        const std::uint32_t posicion = f.palabra();
        std::uint32_t nodos = f.palabra();
        if (f.fallo()) return false;
        const std::string cual = "the expression of rule " + numero(posicion + 1ll);
        if (posicion >= reglas || static_cast<long long>(posicion) <= anterior) {
            f.fallar(kDanado + "an expression names rule " + numero(posicion + 1ll) +
                     ", out of order or out of the " + numero(reglas) + " rules");
            return false;
        }
        anterior = posicion;
        if (nodos == 0 || nodos > static_cast<std::uint32_t>(kNodosMaximosExpresion) ||
            nodos > f.restantes() / (4 * kPalabrasNodo)) {
            f.fallar(kDanado + cual + " claims " + numero(nodos) + " parts");
            return false;
        }
        auto raiz = std::make_shared<NodoExpresion>();
        if (!leerNodo(f, *raiz, nodos, 0, cual)) return false;
        if (nodos != 0) {
            f.fallar(kDanado + cual + " has fewer parts than its count");
            return false;
        }
        if (!expresionValida(*raiz, motor.entradas())) {
            f.fallar(kDanado + cual +
                     " names an input or a set the system lacks, or a hedge "
                     "that is not above 0");
            return false;
        }
        if (static_cast<int>(posicion) < motor.numeroReglas())
            motor.regla(static_cast<int>(posicion)).expresion(std::move(raiz));
    }
    if (f.restantes() != fin) {
        f.fallar(kDanado + "the rule expressions do not fill their record");
        return false;
    }
    return true;
}

std::uint32_t universosSinUmbral(const MaquinaInferencia& motor) {
    return (motor.entradas().sinUmbral() ? kSinUmbralEntradas : 0u) |
           (motor.salidas().sinUmbral() ? kSinUmbralSalidas : 0u);
}

bool leerGradosSinUmbral(FlujoEntradaDif& f, MaquinaInferencia& motor, std::uint32_t longitud) {
    if (longitud != 4) {
        f.fallar(kDanado + "the degrees without a floor take " + numero(longitud) +
                 " bytes instead of 4");
        return false;
    }
    const std::uint32_t universos = f.palabra();
    if (f.fallo()) return false;
    if (universos == 0 || universos > (kSinUmbralEntradas | kSinUmbralSalidas)) {
        f.fallar(kDanado + "the degrees without a floor name the unknown universes " +
                 numero(universos));
        return false;
    }
    motor.entradas().sinUmbral((universos & kSinUmbralEntradas) != 0);
    motor.salidas().sinUmbral((universos & kSinUmbralSalidas) != 0);
    return true;
}

bool conFormasNuevas(const Universo& u) {
    for (int i = 0; i < u.numeroVariables(); ++i)
        for (int c = 0; c < u.variable(i).numeroConjuntos(); ++c)
            if (esConjuntoParametrico(u.variable(i).conjunto(c)->identificador())) return true;
    return false;
}

// The operators of other tools: Hamacher's and Einstein's, the nilpotent
// ones, the unbounded sum.
bool conNormasIntercambio(const MaquinaInferencia& motor) {
    for (const Norma* n : {&motor.and (), &motor.composicion(), &motor.disyuncion()})
        if (n->identificador() >= kPrimeraNormaIntercambio) return true;
    return false;
}

bool conConclusionesLineales(const Universo& u) {
    for (int i = 0; i < u.numeroVariables(); ++i)
        for (int c = 0; c < u.variable(i).numeroConjuntos(); ++c)
            if (u.variable(i).conjunto(c)->identificador() == kConjuntoLineal) return true;
    return false;
}

std::uint32_t versionExtensiones(const Universo& entradas, const Universo& salidas,
                                 const MaquinaInferencia& motor) {
    if (conConclusionesLineales(entradas) || conConclusionesLineales(salidas))
        return kVersionLineal;
    if (motor.conExpresiones() || conNormasIntercambio(motor)) return kVersionExpresiones;
    if (conConclusionesVacias(salidas) || motor.conNegaciones() || entradas.sinUmbral() ||
        salidas.sinUmbral())
        return kVersionIntercambio;
    if (conFormasNuevas(entradas) || conFormasNuevas(salidas) || motor.conDisyunciones())
        return kVersionFormas;
    return motor.conPesos() ? kVersionExtensiones : kVersionEscrita;
}

// Only the defuzzifiers of the outputs go into the file.
std::uint32_t versionConcresores(const BloqueConcrecion& concreto, int salidas) {
    std::uint32_t version = 0;
    for (int k = 0; k < salidas && k < concreto.numeroConcresores(); ++k) {
        const DescriptorConcresor* d = descriptorConcresor(concreto.concresor(k).identificador());
        if (d) version = std::max(version, d->versionArchivo);
    }
    return version;
}

}  // namespace

std::uint32_t versionNecesaria(const Universo& entradas, const Universo& salidas,
                               const MaquinaInferencia& motor, const BloqueConcrecion& concreto) {
    return std::max(versionExtensiones(entradas, salidas, motor),
                    versionConcresores(concreto, salidas.numeroVariables()));
}

void escribirExtensiones(FlujoSalidaDif& f, const MaquinaInferencia& motor) {
    // An expression may join its conditions with OR: the OR norm goes along.
    const bool pesos = motor.conPesos(),
               conectivas = motor.conDisyunciones() || motor.conExpresiones();
    const bool vacias = conConclusionesVacias(motor.salidas());
    const bool negaciones = motor.conNegaciones();
    const std::uint32_t sinUmbral = universosSinUmbral(motor);
    const bool expresiones = motor.conExpresiones();
    f.palabra((pesos ? 1u : 0u) + (conectivas ? 1u : 0u) + (vacias ? 1u : 0u) +
              (negaciones ? 1u : 0u) + (sinUmbral != 0 ? 1u : 0u) + (expresiones ? 1u : 0u));
    if (pesos) {
        f.palabra(kRegistroPesosReglas);
        f.palabra(4u * static_cast<std::uint32_t>(motor.numeroReglas()));
        for (int r = 0; r < motor.numeroReglas(); ++r) f.real(motor.peso(r));
    }
    if (conectivas) {
        f.palabra(kRegistroConectivas);
        f.palabra(8u + 4u * static_cast<std::uint32_t>(motor.numeroReglas()));
        f.entero(motor.disyuncion().identificador());
        f.real(motor.disyuncion().parametro());
        for (int r = 0; r < motor.numeroReglas(); ++r) f.palabra(motor.disyuntiva(r) ? 1u : 0u);
    }
    if (vacias) {
        const Universo& salidas = motor.salidas();
        f.palabra(kRegistroConclusionesVacias);
        f.palabra(8u * static_cast<std::uint32_t>(salidas.numeroVariables()));
        for (int k = 0; k < salidas.numeroVariables(); ++k) {
            const ConclusionVacia& c = salidas.variable(k).conclusionVacia();
            f.palabra(static_cast<std::uint32_t>(c.modo));
            f.real(c.modo == ConclusionVacia::Numero ? c.numero : 0.0f);
        }
    }
    if (sinUmbral != 0) {
        f.palabra(kRegistroGradosSinUmbral);
        f.palabra(4u);
        f.palabra(sinUmbral);
    }
    if (negaciones) {
        const auto n = static_cast<std::uint32_t>(motor.numeroEntradas());
        f.palabra(kRegistroNegaciones);
        f.palabra(4u * static_cast<std::uint32_t>(motor.numeroReglas()) * n);
        for (int r = 0; r < motor.numeroReglas(); ++r)
            for (int i = 0; i < static_cast<int>(n); ++i)
                f.palabra(i < motor.regla(r).numeroEntradas() && motor.negada(r, i) ? 1u : 0u);
    }
    if (expresiones) {
        std::uint32_t longitud = 4, cuenta = 0;
        for (int r = 0; r < motor.numeroReglas(); ++r)
            if (const ExpresionRegla& e = motor.regla(r).expresion()) {
                ++cuenta;
                longitud += 8u + 4u * kPalabrasNodo * static_cast<std::uint32_t>(cuentaNodos(*e));
            }
        f.palabra(kRegistroExpresiones);
        f.palabra(longitud);
        f.palabra(cuenta);
        for (int r = 0; r < motor.numeroReglas(); ++r)
            if (const ExpresionRegla& e = motor.regla(r).expresion()) {
                f.palabra(static_cast<std::uint32_t>(r));
                f.palabra(static_cast<std::uint32_t>(cuentaNodos(*e)));
                escribirNodo(f, *e);
            }
    }
}

void escribirParametrosConjunto(FlujoSalidaDif& f, const ConjuntoDifuso& conjunto) {
    const std::vector<float> p = conjunto.parametros();
    f.palabra(static_cast<std::uint32_t>(p.size()));
    for (float v : p) f.real(v);
}

std::unique_ptr<ConjuntoDifuso> leerConjuntoParametrico(FlujoEntradaDif& f, int id,
                                                        const std::string& nombre,
                                                        const std::string& cual) {
    const std::uint32_t cuenta = f.palabra();
    if (f.fallo()) return nullptr;
    if (cuenta > 2u * kMaximoPuntosLista || cuenta > f.restantes() / 4) {
        f.fallar(kDanado + cual + " claims " + numero(cuenta) +
                 " parameters, more than a set can have or the rest of the file can hold");
        return nullptr;
    }
    std::vector<float> p(cuenta);
    for (float& v : p) v = f.real();
    if (f.fallo()) return nullptr;
    const std::string problema = problemaParametros(id, p);
    if (!problema.empty()) {
        f.fallar(kDanado + cual + " cannot be made: " + problema);
        return nullptr;
    }
    return crearConjuntoParametrico(id, nombre, p);
}

namespace {

// Each record type: the version that brings it, what it holds (for
// messages) and its reader.
struct TipoRegistro {
    std::uint32_t tipo;
    std::uint32_t version;
    const char* que;
    bool (*leer)(FlujoEntradaDif& f, MaquinaInferencia& motor, std::uint32_t reglas,
                 std::uint32_t longitud);
};

const TipoRegistro kTiposRegistro[] = {
    {kRegistroPesosReglas, kVersionExtensiones, "the rule weights", leerPesos},
    {kRegistroConectivas, kVersionFormas, "the rule connectives", leerConectivas},
    {kRegistroConclusionesVacias, kVersionIntercambio, "the values when no rule fires",
     [](FlujoEntradaDif& f, MaquinaInferencia& motor, std::uint32_t, std::uint32_t longitud) {
         return leerConclusionesVacias(f, motor.salidas(), longitud);
     }},
    {kRegistroGradosSinUmbral, kVersionIntercambio, "the degrees without a floor",
     [](FlujoEntradaDif& f, MaquinaInferencia& motor, std::uint32_t, std::uint32_t longitud) {
         return leerGradosSinUmbral(f, motor, longitud);
     }},
    {kRegistroNegaciones, kVersionIntercambio, "the negated conditions", leerNegaciones},
    {kRegistroExpresiones, kVersionExpresiones, "the rule expressions", leerExpresiones},
};

}  // namespace

bool leerExtensiones(FlujoEntradaDif& f, MaquinaInferencia& motor, std::uint32_t reglas) {
    f.lugar("the extension records");
    const std::uint32_t cuenta = f.palabra();
    if (f.fallo()) return false;
    if (cuenta > f.restantes() / kCabeceraRegistro) {
        f.fallar(kDanado + "it claims " + numero(cuenta) +
                 " extension records, more than the rest of the file can hold");
        return false;
    }
    std::vector<std::uint32_t> vistos;
    for (std::uint32_t k = 0; k < cuenta; ++k) {
        const std::uint32_t tipo = f.palabra();
        const std::uint32_t longitud = f.palabra();
        if (f.fallo()) return false;
        const std::string cual = "extension record " + numero(k + 1);
        if (longitud > f.restantes()) {
            f.fallar(kDanado + cual + " claims " + numero(longitud) +
                     " bytes, more than the rest of the file can hold");
            return false;
        }
        const TipoRegistro* registro = nullptr;
        for (const TipoRegistro& t : kTiposRegistro)
            if (t.tipo == tipo && f.version() >= t.version) registro = &t;
        if (!registro) {
            f.fallar(kDanado + cual + " has the unknown type " + numero(tipo));
            return false;
        }
        if (std::find(vistos.begin(), vistos.end(), tipo) != vistos.end()) {
            f.fallar(kDanado + registro->que + " are stored twice");
            return false;
        }
        vistos.push_back(tipo);
        f.lugar(registro->que);
        if (!registro->leer(f, motor, reglas, longitud)) return false;
    }
    if (f.restantes() > 0) {
        f.fallar(kDanado + numero(static_cast<long long>(f.restantes())) +
                 " bytes follow its last record");
        return false;
    }
    return true;
}

}  // namespace brumiax
