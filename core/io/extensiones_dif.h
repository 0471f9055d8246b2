#pragma once
// The extension records of the system file: what a system holds beyond what
// the original records can say. They follow the block record, only in files
// whose version mark is kVersionExtensiones or later; a system that needs
// none is written without them, byte for byte as before.

#include "inference/maquina_inferencia.h"
#include "io/flujo_dif.h"

#include <cstdint>

namespace brumiax {

// Record types. A later record type comes with a later version mark, so a
// reader never meets a type it does not know in a version it knows.
constexpr std::uint32_t kRegistroPesosReglas = 1;
constexpr std::uint32_t kRegistroConectivas = 2;
constexpr std::uint32_t kRegistroConclusionesVacias = 3;
constexpr std::uint32_t kRegistroGradosSinUmbral = 4;
constexpr std::uint32_t kRegistroNegaciones = 5;
constexpr std::uint32_t kRegistroExpresiones = 6;

// The payload of kRegistroGradosSinUmbral: which universes keep degrees
// below 0.0001.
constexpr std::uint32_t kSinUmbralEntradas = 1;
constexpr std::uint32_t kSinUmbralSalidas = 2;

class BloqueConcrecion;

// The lowest version that holds the system: kVersionEscrita when it uses no
// extension and only the defuzzifiers every version knows, so that its bytes
// stay what they always were.
std::uint32_t versionNecesaria(const Universo& entradas, const Universo& salidas,
                               const MaquinaInferencia& motor, const BloqueConcrecion& concreto);

// The record count and the records, after the block record.
void escribirExtensiones(FlujoSalidaDif& f, const MaquinaInferencia& motor);

// Reads the records of an extended file into `motor`, whose rule base holds
// `reglas` rules from the file's own rule records. On damage the stream
// fails with the reason and false is returned.
bool leerExtensiones(FlujoEntradaDif& f, MaquinaInferencia& motor, std::uint32_t reglas);

// The set record of a shape defined by parameters, after its identifier and
// name: the count of parameters, then the parameters.
void escribirParametrosConjunto(FlujoSalidaDif& f, const ConjuntoDifuso& conjunto);
std::unique_ptr<ConjuntoDifuso> leerConjuntoParametrico(FlujoEntradaDif& f, int identificador,
                                                        const std::string& nombre,
                                                        const std::string& cual);

}  // namespace brumiax
