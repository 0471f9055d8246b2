// Writing of the system file.

#include "io/archivo_dif.h"
#include "io/extensiones_dif.h"
#include "io/flujo_dif.h"
#include "io/texto_1252.h"

#include <algorithm>

namespace brumiax {

namespace {

// A name longer than the reader accepts would make the whole file unreadable.
std::string textoArchivo(const std::string& utf8, std::size_t limite) {
    return utf8ACp1252(utf8).substr(0, limite);
}

void escribirConjunto(FlujoSalidaDif& f, const ConjuntoDifuso& c) {
    f.entero(c.identificador());
    f.texto(textoArchivo(c.nombre(), kLimiteNombre));
    const int id = c.identificador();
    if (esConjuntoParametrico(id)) {
        escribirParametrosConjunto(f, c);
        return;
    }
    if (id == kConjuntoL || id == kConjuntoZ) f.real(c.minimo());
    float puntos[kMaximoPuntosClaves];
    c.puntosClaves(puntos);
    for (int k = 0; k < c.numeroPuntosClaves(); ++k) f.real(puntos[k]);
    if (id == kConjuntoGamma || id == kConjuntoS) f.real(c.maximo());
}

void escribirDifusor(FlujoSalidaDif& f, const Difusor& d) {
    f.entero(d.identificador());
    float argumentos[5];
    argumentosDifusor(d, argumentos);
    for (int k = 0; k < numeroArgumentosDifusor(d.identificador()); ++k) f.real(argumentos[k]);
    f.entero(d.numeroPuntos());
}

void escribirVariable(FlujoSalidaDif& f, const Variable& v) {
    f.texto(textoArchivo(v.nombreVariable(), kLimiteNombre));
    f.real(v.rangoMinimo());
    f.real(v.rangoMaximo());
    f.entero(v.numeroIntervalos());
    f.real(v.intervalo());
    f.palabra(static_cast<std::uint32_t>(v.numeroConjuntos()));
    for (int c = 0; c < v.numeroConjuntos(); ++c) escribirConjunto(f, *v.conjunto(c));
    escribirDifusor(f, v.difusorEntrada());
}

void escribirUniverso(FlujoSalidaDif& f, const Universo& u) {
    f.palabra(static_cast<std::uint32_t>(u.numeroVariables()));
    for (int i = 0; i < u.numeroVariables(); ++i) escribirVariable(f, u.variable(i));
}

// Every rule takes exactly the engine's counts of fields, so the record
// stays in step even for a rule of another size.
void escribirRegla(FlujoSalidaDif& f, const Regla& r, int n, int s) {
    for (int i = 0; i < n; ++i) f.entero(i < r.numeroEntradas() ? r.antecedente(i) : 0);
    for (int k = 0; k < s; ++k) f.entero(k < r.numeroSalidas() ? r.consecuente(k) : 0);
    for (int i = 0; i < n; ++i) f.real(i < r.numeroEntradas() ? r.modificador(i) : 1.0f);
    f.real(r.certeza());
}

void escribirNorma(FlujoSalidaDif& f, const Norma& n) {
    f.entero(n.identificador());
    f.real(n.parametro());
}

void escribirMotor(FlujoSalidaDif& f, const MaquinaInferencia& m) {
    const int n = m.numeroEntradas(), s = m.numeroSalidas();
    f.palabra(static_cast<std::uint32_t>(m.numeroReglas()));
    f.entero(n);
    f.entero(s);
    for (int r = 0; r < m.numeroReglas(); ++r) escribirRegla(f, m.regla(r), n, s);
    f.entero(m.implicacion().identificador());
    escribirNorma(f, m.composicion());
    escribirNorma(f, m.and ());
}

// One identifier per output variable: the reader counts them by the outputs.
void escribirBloque(FlujoSalidaDif& f, const BloqueConcrecion& b, const Universo& salidas,
                    const Norma& conj) {
    for (int i = 0; i < salidas.numeroVariables(); ++i)
        f.entero(i < b.numeroConcresores() ? b.concresor(i).identificador() : kCentroDeGravedad);
    escribirNorma(f, b.conjuncion() ? *b.conjuncion() : conj);
}

}  // namespace

std::string bytesSistemaDif(const std::string& descripcion, const Universo& entradas,
                            const Universo& salidas, const MaquinaInferencia& motor,
                            const BloqueConcrecion& concreto, const Norma& conj) {
    const Norma& union_ = concreto.conjuncion() ? *concreto.conjuncion() : conj;
    // The union norm lives in the block record; an exchange operator there
    // asks for the version that knows it.
    const std::uint32_t necesaria = versionNecesaria(entradas, salidas, motor, concreto);
    const std::uint32_t version = union_.identificador() >= kPrimeraNormaIntercambio
                                      ? std::max(necesaria, kVersionExpresiones)
                                      : necesaria;
    const bool extendido = version >= kVersionExtensiones;
    FlujoSalidaDif f(version);
    f.texto(kCabeceraDif);
    f.texto(textoArchivo(descripcion, kLimiteDescripcionArchivo));
    escribirUniverso(f, entradas);
    escribirUniverso(f, salidas);
    escribirMotor(f, motor);
    escribirBloque(f, concreto, salidas, conj);
    if (extendido) escribirExtensiones(f, motor);
    return f.bytes();
}

}  // namespace brumiax
