#include "document/documento_sistema.h"

#include "document/edicion_variables.h"
#include "io/texto_1252.h"

#include <utility>

namespace brumiax {

namespace {

constexpr const char* kMensajeNumerosAutodefinicion =
    "The number of variables and the number of labels per variable must be at least 1";

}  // namespace

DocumentoSistema::DocumentoSistema()
    : Entradas(std::make_unique<Universo>()),
      Salidas(std::make_unique<Universo>()),
      Operaciones(operacionesArchivoReales()) {
    Entradas->autodefinirUniversoRecto(1, 3);
    Salidas->autodefinirUniversoRecto(1, 3);
    Entradas->nombreVariable(0, "Input 1");
    Salidas->nombreVariable(0, "Output 1");
    Motor = std::make_unique<MaquinaInferencia>(*Entradas, *Salidas, 1);
    Conj = std::make_unique<Maximo>();
    Concreto = std::make_unique<BloqueConcrecion>(Motor.get());
    Concreto->autodefinirBloqueConcrecion(Motor.get(), Conj.get());
    Concreto->conjuncion(Conj.get());
    Concreto->motor(Motor.get());
}

void DocumentoSistema::descripcion(const std::string& texto) {
    Descripcion = primerosCaracteresUtf8(texto, kLimiteDescripcion);
}

void DocumentoSistema::instalarConjuncion(std::unique_ptr<Norma> norma) {
    if (!norma) return;
    Concreto->conjuncion(norma.get());
    Conj = std::move(norma);
}

// ---- files -----------------------------------------------------------------------------

ResultadoDocumento DocumentoSistema::abrir(const std::string& ruta) {
    SistemaDif leido;
    const ResultadoLectura lectura = leerArchivoDif(ruta, leido);
    NombreArchivo = ruta;
    ArchivoSinCambios = 0;
    if (!lectura.ok) {
        // The file on disk is not what the window shows: saving must not
        // overwrite it without the user choosing the name again.
        ArchivoNuevo = 1;
        return ResultadoDocumento{false, lectura.mensaje, lectura.titulo, false, ""};
    }
    adoptar(leido);
    ArchivoNuevo = 0;
    return ResultadoDocumento{};
}

void DocumentoSistema::adoptarSistema(SistemaDif& sistema) {
    adoptar(sistema);
    NombreArchivo.clear();
    ArchivoNuevo = 1;
    ArchivoSinCambios = 1;
}

void DocumentoSistema::restaurarSistema(SistemaDif& sistema) {
    const int entradas = DefinicionEntradas, salidas = DefinicionSalidas, reglas = DefinicionReglas;
    adoptar(sistema);
    DefinicionEntradas = entradas;
    DefinicionSalidas = salidas;
    DefinicionReglas = reglas;
}

void DocumentoSistema::adoptar(SistemaDif& sistema) {
    // The old block and engine go together with the universes they point to.
    Concreto = std::move(sistema.concreto);
    Motor = std::move(sistema.motor);
    Conj = std::move(sistema.conj);
    Entradas = std::move(sistema.entradas);
    Salidas = std::move(sistema.salidas);
    Descripcion = primerosCaracteresUtf8(sistema.descripcion, kLimiteDescripcion);
    DefinicionEntradas = DefinicionSalidas = DefinicionReglas = 1;
}

ResultadoDocumento DocumentoSistema::guardar() {
    if (ArchivoNuevo == 1) {
        ResultadoDocumento r;
        r.pideNombre = true;
        return r;
    }
    return escribir(NombreArchivo);
}

ResultadoDocumento DocumentoSistema::guardarComo(const std::string& ruta) {
    ResultadoDocumento r = escribir(ruta);
    if (r.ok) {
        NombreArchivo = ruta;
        ArchivoNuevo = 0;
    }
    return r;
}

ResultadoDocumento DocumentoSistema::escribir(const std::string& ruta) {
    const std::string bytes =
        bytesSistemaDif(Descripcion, *Entradas, *Salidas, *Motor, *Concreto, *Conj);
    const ResultadoEscritura escritura = escribirArchivoAtomico(ruta, bytes, Operaciones);
    if (!escritura.ok)
        return ResultadoDocumento{false, kMensajeErrorGuardar, kTituloAviso, false,
                                  escritura.detalle};
    ArchivoSinCambios = 0;
    return ResultadoDocumento{};
}

// ---- commands --------------------------------------------------------------------------

ResultadoDocumento DocumentoSistema::AutodefinirEntradaRecta(int nv, int ns) {
    return autodefinir(true, false, nv, ns);
}

ResultadoDocumento DocumentoSistema::AutodefinirEntradaCurva(int nv, int ns) {
    return autodefinir(true, true, nv, ns);
}

ResultadoDocumento DocumentoSistema::AutodefinirSalidaRecta(int nv, int ns) {
    return autodefinir(false, false, nv, ns);
}

ResultadoDocumento DocumentoSistema::AutodefinirSalidaCurva(int nv, int ns) {
    return autodefinir(false, true, nv, ns);
}

int DocumentoSistema::numeroConjuntosPrimeraVariable(const Universo& universo) {
    return universo.numeroVariables() > 0 ? universo.numeroConjuntosEnVariable(0) : 0;
}

ResultadoDocumento DocumentoSistema::autodefinir(bool entradas, bool curvos, int nv, int ns) {
    // A universe without variables, or a variable without sets, leaves
    // nothing to write rules over and cannot be stored.
    if (nv < 1 || ns < 1)
        return ResultadoDocumento{false, kMensajeNumerosAutodefinicion, kTituloError, false, ""};
    Universo& universo = entradas ? *Entradas : *Salidas;
    if (curvos)
        universo.autodefinirUniversoCurvo(nv, ns);
    else
        universo.autodefinirUniversoRecto(nv, ns);
    if (entradas) {
        // The outputs' linear conclusions take one coefficient per new input.
        ajustarCoeficientes(*Salidas, Entradas->numeroVariables());
        DefinicionEntradas = 1;
    } else {
        Concreto->autodefinirBloqueConcrecion(Motor.get(), Conj.get());
        DefinicionSalidas = 1;
    }
    DefinicionReglas = 0;
    ArchivoSinCambios = 1;
    return ResultadoDocumento{true, kMensajeRedefinirReglas, kTituloAviso, false, ""};
}

void DocumentoSistema::reconstruirMotor() {
    auto motor = std::make_unique<MaquinaInferencia>(*Entradas, *Salidas, 1);
    auto conj = std::make_unique<Maximo>();
    Concreto->motor(motor.get());
    Concreto->conjuncion(conj.get());
    Motor = std::move(motor);
    Conj = std::move(conj);
}

bool DocumentoSistema::prepararReglas() {
    if (DefinicionReglas != 0) return false;
    // The operators chosen in the options are not part of the rules, so they
    // carry over to the new engine.
    auto implicacion = Motor->implicacion().clonar();
    auto composicion = Motor->composicion().clonar();
    auto conjuncionAnd = Motor->and ().clonar();
    auto disyuncion = Motor->disyuncion().clonar();
    auto conjuncion = Conj->clonar();
    reconstruirMotor();
    Motor->implicacion(std::move(implicacion));
    Motor->composicion(std::move(composicion));
    Motor->and (std::move(conjuncionAnd));
    Motor->disyuncion(std::move(disyuncion));
    instalarConjuncion(std::move(conjuncion));
    return true;
}

}  // namespace brumiax
