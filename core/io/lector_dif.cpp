// Reading of the system file. Every record is read into fresh objects; the
// first damage stops the reading and names what is wrong, so nothing of a
// damaged file ever reaches a document.

#include "defuzzification/descriptor_concresor.h"
#include "inference/limites_sistema.h"
#include "io/archivo_dif.h"
#include "io/extensiones_dif.h"
#include "io/flujo_dif.h"
#include "io/lectura_archivo.h"
#include "io/texto_1252.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <utility>

namespace brumiax {

namespace {

const std::string kDanado = "The file is damaged: ";
const std::string kDemasiadoGrande = "The system is too large: ";

std::string numero(long long n) { return std::to_string(n); }

// "1 set", "3 sets".
std::string cantidad(long long n, const std::string& singular) {
    return numero(n) + " " + singular + (n == 1 ? "" : "s");
}

std::string nombreLado(bool entrada) { return entrada ? "input" : "output"; }

class LectorDif {
public:
    explicit LectorDif(FlujoEntradaDif& flujo) : F(flujo) {}

    bool leerCabecera();
    bool leerDescripcion(std::string& descripcion);
    std::unique_ptr<Universo> leerUniverso(bool entrada);
    bool leerMotor(MaquinaInferencia& motor);
    bool leerBloque(MaquinaInferencia& motor, BloqueConcrecion& bloque,
                    std::unique_ptr<Norma>& conj);

private:
    void danar(const std::string& problema) { F.fallar(kDanado + problema); }
    // Whether `cuenta` is within `limite`; else the system is refused, naming
    // what `que` has too many of.
    bool dentroDe(long long cuenta, long long limite, const std::string& que,
                  const std::string& item);
    bool leerTexto(std::string& utf8, std::size_t limite, const std::string& que);
    // Whether `cuenta` items of at least `minimo` bytes each fit in what is left.
    bool cabe(std::uint64_t cuenta, std::uint64_t minimo, const std::string& que,
              const std::string& item);
    std::unique_ptr<Variable> leerVariable(const std::string& nombre, bool entrada);
    std::unique_ptr<ConjuntoDifuso> leerConjunto(const std::string& nombre);
    std::unique_ptr<Difusor> leerDifusor(const std::string& variable, bool entrada);
    // Whether one calculation of the system with `reglas` rules stays within bounds.
    bool calculoAcotado(const MaquinaInferencia& motor, std::uint32_t reglas);
    bool leerRegla(MaquinaInferencia& motor, int numero);
    bool posicionValida(const Universo& universo, int variable, int posicion, int regla,
                        bool entrada);
    std::unique_ptr<Norma> leerNorma(const std::string& cual);

    FlujoEntradaDif& F;
};

bool LectorDif::leerCabecera() {
    if (F.fallo()) return false;
    F.lugar("the header");
    std::string cabecera;
    return F.texto(cabecera, kLimiteCabecera) == FlujoEntradaDif::Texto::Leido &&
           cabecera == kCabeceraDif;
}

bool LectorDif::leerTexto(std::string& utf8, std::size_t limite, const std::string& que) {
    std::string bytes;
    const auto estado = F.texto(bytes, limite);
    if (estado == FlujoEntradaDif::Texto::DemasiadoLargo) {
        danar(que + " is " + numero(F.longitudLeida()) + " characters long, more than the " +
              numero(static_cast<long long>(limite)) + " allowed");
        return false;
    }
    utf8 = cp1252AUtf8(bytes);
    return !F.fallo();
}

bool LectorDif::leerDescripcion(std::string& descripcion) {
    F.lugar("the description");
    return leerTexto(descripcion, kLimiteDescripcionArchivo, "the description");
}

bool LectorDif::cabe(std::uint64_t cuenta, std::uint64_t minimo, const std::string& que,
                     const std::string& item) {
    if (F.fallo()) return false;
    if (cuenta <= static_cast<std::uint64_t>(INT_MAX) && cuenta <= F.restantes() / minimo)
        return true;
    danar(que + " claims " + cantidad(static_cast<long long>(cuenta), item) +
          ", more than the rest of the file can hold");
    return false;
}

bool LectorDif::dentroDe(long long cuenta, long long limite, const std::string& que,
                         const std::string& item) {
    if (cuenta <= limite) return true;
    F.fallar(kDemasiadoGrande + que + " has " + cantidad(cuenta, item) + "; at most " +
             numero(limite) + " are allowed");
    return false;
}

std::unique_ptr<Universo> LectorDif::leerUniverso(bool entrada) {
    const std::string lado = nombreLado(entrada);
    F.lugar("the " + lado + " universe");
    const std::uint32_t cuenta = F.palabra();
    if (F.fallo()) return nullptr;
    if (cuenta == 0) {
        danar("the " + lado + " universe has no variables");
        return nullptr;
    }
    const std::uint64_t minimoVariable = 48 + 2 * F.bytesLongitud();
    if (!cabe(cuenta, minimoVariable, "the " + lado + " universe", "variable")) return nullptr;
    auto universo = std::make_unique<Universo>();
    for (std::uint32_t i = 0; i < cuenta; ++i) {
        auto variable = leerVariable(lado + " variable " + numero(i + 1), entrada);
        if (!variable) return nullptr;
        universo->adicionarVariable(std::move(variable));
    }
    return universo;
}

std::unique_ptr<Variable> LectorDif::leerVariable(const std::string& nombre, bool entrada) {
    F.lugar(nombre);
    auto v = std::make_unique<Variable>(10);
    std::string texto;
    if (!leerTexto(texto, kLimiteNombre, "the name of " + nombre)) return nullptr;
    v->nombreVariable(texto);
    v->rangoMinimo(F.real());
    v->rangoMaximo(F.real());
    const std::int32_t intervalos = F.entero();
    v->intervalo(F.real());
    const std::uint32_t conjuntos = F.palabra();
    if (F.fallo()) return nullptr;
    if (intervalos <= 0) {
        danar(nombre + " has " + cantidad(intervalos, "grid interval") + "; at least 1 is needed");
        return nullptr;
    }
    if (!dentroDe(intervalos, kMaximoIntervalos, nombre, "grid interval")) return nullptr;
    v->numeroIntervalos(intervalos);
    if (conjuntos == 0) {
        danar(nombre + " has no sets");
        return nullptr;
    }
    if (!cabe(conjuntos, 12 + F.bytesLongitud(), nombre, "set") ||
        !dentroDe(conjuntos, kMaximoConjuntos, nombre, "set"))
        return nullptr;
    for (std::uint32_t c = 0; c < conjuntos; ++c) {
        auto conjunto = leerConjunto("set " + numero(c + 1) + " of " + nombre);
        if (!conjunto) return nullptr;
        v->adicionarConjuntos(std::move(conjunto));
    }
    auto difusor = leerDifusor(nombre, entrada);
    if (!difusor) return nullptr;
    v->difusorEntrada(std::move(difusor));
    return v;
}

std::unique_ptr<ConjuntoDifuso> LectorDif::leerConjunto(const std::string& nombre) {
    F.lugar(nombre);
    const std::int32_t id = F.entero();
    if (F.fallo()) return nullptr;
    const int valores = numeroValoresConjunto(id);
    const bool parametrico = esConjuntoParametrico(id) && F.version() >= kVersionFormas &&
                             (id != kConjuntoLineal || F.version() >= kVersionLineal);
    if (valores == 0 && !parametrico) {
        danar(nombre + " has the unknown shape " + numero(id));
        return nullptr;
    }
    std::string texto;
    if (!leerTexto(texto, kLimiteNombre, "the name of " + nombre)) return nullptr;
    if (parametrico) return leerConjuntoParametrico(F, id, texto, nombre);
    float v[kMaximoPuntosClaves] = {};
    for (int k = 0; k < valores; ++k) v[k] = F.real();
    if (F.fallo()) return nullptr;
    return crearConjunto(id, texto, v);
}

std::unique_ptr<Difusor> LectorDif::leerDifusor(const std::string& variable, bool entrada) {
    const std::string nombre = "the fuzzifier of " + variable;
    F.lugar(nombre);
    const std::int32_t id = F.entero();
    if (F.fallo()) return nullptr;
    const int argumentos = numeroArgumentosDifusor(id);
    if (argumentos == 0) {
        danar(nombre + " has the unknown shape " + numero(id));
        return nullptr;
    }
    float a[5] = {};
    for (int k = 0; k < argumentos; ++k) a[k] = F.real();
    const std::int32_t puntos = F.entero();
    if (F.fallo()) return nullptr;
    // Only the inputs' fuzzifiers are sampled; an output's count is kept as it is.
    if (entrada && !dentroDe(puntos, kMaximoPuntosDifusor, nombre, "evaluation point"))
        return nullptr;
    auto difusor = crearDifusor(id, a);
    difusor->numeroPuntos(puntos < 1 ? 1 : puntos);
    difusor->recalcularIntervalo();
    return difusor;
}

bool LectorDif::leerMotor(MaquinaInferencia& motor) {
    F.lugar("the rule base");
    motor.desocuparBaseReglas();
    const std::uint32_t reglas = F.palabra();
    const std::uint32_t entradas = F.palabra();
    const std::uint32_t salidas = F.palabra();
    if (F.fallo()) return false;
    const auto comprobarCuenta = [&](std::uint32_t cuenta, int variables, bool entrada) {
        if (cuenta == static_cast<std::uint32_t>(variables)) return true;
        const std::string lado = nombreLado(entrada);
        danar("the rule base has " + cantidad(cuenta, lado) + ", but the file defines " +
              cantidad(variables, lado + " variable"));
        return false;
    };
    if (!comprobarCuenta(entradas, motor.entradas().numeroVariables(), true) ||
        !comprobarCuenta(salidas, motor.salidas().numeroVariables(), false))
        return false;
    motor.numeroEntradas(static_cast<int>(entradas));
    motor.numeroSalidas(static_cast<int>(salidas));
    const std::uint64_t bytesRegla = (2ull * entradas + salidas + 1) * 4;
    if (!cabe(reglas, bytesRegla, "the rule base", "rule") ||
        !dentroDe(reglas, kMaximoReglas, "the rule base", "rule") || !calculoAcotado(motor, reglas))
        return false;
    for (std::uint32_t r = 0; r < reglas; ++r)
        if (!leerRegla(motor, static_cast<int>(r) + 1)) return false;
    if (reglas > 0) motor.eliminarRegla(0);

    F.lugar("the operators of the rule base");
    const std::int32_t implicacion = F.entero();
    if (F.fallo()) return false;
    auto i = crearImplicacion(implicacion);
    if (!i) {
        danar("the implication has the unknown identifier " + numero(implicacion));
        return false;
    }
    motor.implicacion(std::move(i));
    auto composicion = leerNorma("the composition norm");
    if (!composicion) return false;
    motor.composicion(std::move(composicion));
    auto y = leerNorma("the AND norm");
    if (!y) return false;
    motor.and (std::move(y));
    return true;
}

bool LectorDif::calculoAcotado(const MaquinaInferencia& motor, std::uint32_t reglas) {
    // Decided on the rule count, before any rule is read.
    const std::uint64_t pasos =
        pasosCalculo(dimensionesCalculo(motor.entradas(), motor.salidas(), reglas));
    if (pasos <= kMaximoPasosCalculo) return true;
    F.fallar(kDemasiadoGrande + mensajePasosCalculo(pasos));
    return false;
}

bool LectorDif::leerRegla(MaquinaInferencia& motor, int numeroRegla) {
    F.lugar("rule " + numero(numeroRegla));
    const int n = motor.numeroEntradas(), s = motor.numeroSalidas();
    auto regla = std::make_unique<Regla>(n, s);
    for (int i = 0; i < n; ++i) regla->antecedente(i, F.entero());
    for (int k = 0; k < s; ++k) regla->consecuente(k, F.entero());
    for (int i = 0; i < n; ++i) regla->modificador(i, F.real());
    regla->certeza(F.real());
    if (F.fallo()) return false;
    for (int i = 0; i < n; ++i)
        if (!posicionValida(motor.entradas(), i, regla->antecedente(i), numeroRegla, true))
            return false;
    for (int k = 0; k < s; ++k)
        if (!posicionValida(motor.salidas(), k, regla->consecuente(k), numeroRegla, false))
            return false;
    motor.adicionarRegla(std::move(regla));
    return true;
}

bool LectorDif::posicionValida(const Universo& universo, int variable, int posicion,
                               int numeroRegla, bool entrada) {
    const int conjuntos = universo.numeroConjuntosEnVariable(variable);
    if (posicion >= 0 && posicion < conjuntos) return true;
    danar("rule " + numero(numeroRegla) + " names set " + numero(posicion + 1LL) + " of " +
          nombreLado(entrada) + " " + numero(variable + 1) + ", which has " +
          cantidad(conjuntos, "set"));
    return false;
}

std::unique_ptr<Norma> LectorDif::leerNorma(const std::string& cual) {
    const std::int32_t id = F.entero();
    const float parametro = F.real();
    if (F.fallo()) return nullptr;
    // The exchange operators come with their own version mark.
    auto norma = id >= kPrimeraNormaIntercambio && F.version() < kVersionExpresiones
                     ? nullptr
                     : crearNorma(id, parametro);
    if (!norma) danar(cual + " has the unknown identifier " + numero(id));
    // A family computes nothing sound from an infinite or NaN parameter.
    if (norma && esFamiliaNorma(id) && !std::isfinite(parametro)) {
        danar(cual + " has a parameter that is not a finite number");
        return nullptr;
    }
    return norma;
}

bool LectorDif::leerBloque(MaquinaInferencia& motor, BloqueConcrecion& bloque,
                           std::unique_ptr<Norma>& conj) {
    const int salidas = motor.salidas().numeroVariables();
    for (int i = 0; i < salidas; ++i) {
        const std::string nombre = "the defuzzifier of output variable " + numero(i + 1);
        F.lugar(nombre);
        const std::int32_t id = F.entero();
        if (F.fallo()) return false;
        // A defuzzifier newer than the file's version is no more known there
        // than any other identifier.
        const DescriptorConcresor* d = descriptorConcresor(id);
        auto concresor = d && F.version() >= d->versionArchivo
                             ? crearConcresor(id, &motor, i, nullptr)
                             : nullptr;
        if (!concresor) {
            danar(nombre + " has the unknown identifier " + numero(id));
            return false;
        }
        bloque.insertarConcresor(std::move(concresor), i);
    }
    F.lugar("the conjunction norm");
    conj = leerNorma("the conjunction norm");
    if (!conj) return false;
    bloque.conjuncion(conj.get());
    return true;
}

ResultadoLectura fallo(const std::string& mensaje) {
    return ResultadoLectura{false, mensaje, kTituloFalloLectura};
}

std::string mensajeVersionNueva(std::uint32_t version) {
    char marca[16];
    std::snprintf(marca, sizeof marca, "0x%X", version);
    return std::string("The file was saved by a newer version of BRUMIAX (file version ") + marca +
           "); it needs a newer version to open";
}

}  // namespace

ResultadoLectura leerSistemaDif(const unsigned char* datos, std::size_t tamano,
                                SistemaDif& destino) {
    FlujoEntradaDif flujo(datos, tamano);
    LectorDif lector(flujo);
    if (!lector.leerCabecera()) return fallo(kMensajeNoEsArchivoDif);
    if (flujo.version() > kVersionConocida) return fallo(mensajeVersionNueva(flujo.version()));

    SistemaDif leido;
    bool ok = lector.leerDescripcion(leido.descripcion);
    if (ok) ok = (leido.entradas = lector.leerUniverso(true)) != nullptr;
    if (ok) ok = (leido.salidas = lector.leerUniverso(false)) != nullptr;
    if (ok) {
        leido.motor = std::make_unique<MaquinaInferencia>(*leido.entradas, *leido.salidas, 1);
        ok = lector.leerMotor(*leido.motor);
    }
    if (ok) {
        leido.concreto = std::make_unique<BloqueConcrecion>(leido.motor.get());
        ok = lector.leerBloque(*leido.motor, *leido.concreto, leido.conj);
    }
    if (ok && flujo.version() >= kVersionExtensiones)
        ok = leerExtensiones(flujo, *leido.motor,
                             static_cast<std::uint32_t>(leido.motor->numeroReglas()));
    if (!ok || flujo.fallo()) return fallo(flujo.mensaje());
    destino = std::move(leido);
    return ResultadoLectura{true, "", ""};
}

ResultadoLectura leerArchivoDif(const std::string& ruta, SistemaDif& destino) {
    const LecturaArchivo archivo = leerArchivoCompleto(ruta, kMaximoBytesArchivoDif);
    switch (archivo.estado) {
        case LecturaArchivo::Estado::Leido: break;
        case LecturaArchivo::Estado::NoSeAbre: return fallo(kMensajeNoEsArchivoDif);
        case LecturaArchivo::Estado::NoSeLee:
            return fallo("The file cannot be read" +
                         (archivo.causa.empty() ? std::string() : ": " + archivo.causa));
        case LecturaArchivo::Estado::DemasiadoGrande:
            return fallo("The file is too large: a system file holds at most " +
                         std::to_string(kMaximoBytesArchivoDif) + " bytes");
    }
    const auto* datos = reinterpret_cast<const unsigned char*>(archivo.bytes.data());
    return leerSistemaDif(datos, archivo.bytes.size(), destino);
}

}  // namespace brumiax
