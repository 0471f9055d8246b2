/*
 * Gathers the shape descriptors of the four families into one table indexed by identifier and
 * answers questions about shapes from it. The other lookups go through descriptorForma, so an
 * unknown identifier ends in an empty or null answer, or in a message. Sets defined by parameters
 * are checked by problemaParametros before they are built or changed.
 */
#include "membership/descriptor_forma.h"

#include "membership/conjuntos_parametricos.h"

#include <algorithm>
#include <cmath>

namespace brumiax {

namespace {

// Every family's shapes by identifier.
const std::vector<DescriptorForma>& tabla() {
    static const std::vector<DescriptorForma> formas = [] {
        // Slots that no family fills keep the identifier -1, which is how descriptorForma
        // recognises them. An identifier outside the table makes at() throw, and a repeated one
        // replaces the earlier descriptor.
        std::vector<DescriptorForma> porIdentificador(kNumeroIdentificadoresConjunto);
        for (auto familia : {formasClasicas, formasMatlab, formasFuzzylite, formasTakagiSugeno})
            for (DescriptorForma& d : familia())
                porIdentificador.at(static_cast<std::size_t>(d.identificador)) = std::move(d);
        return porIdentificador;
    }();
    return formas;
}

bool finitos(const std::vector<float>& p) {
    return std::all_of(p.begin(), p.end(), [](float v) { return std::isfinite(v); });
}

}  // namespace

const DescriptorForma* descriptorForma(int identificador) {
    if (identificador < 0 || identificador >= kNumeroIdentificadoresConjunto) return nullptr;
    const DescriptorForma& d = tabla()[static_cast<std::size_t>(identificador)];
    return d.identificador == identificador ? &d : nullptr;
}

float MapaLineal::posicion(float p) const {
    // A frame of zero width is only shifted: with m0 = 3 and a = 7, position 3 becomes 7.
    // Otherwise, with m0 = 0, escala = 2 and a = 100, position 5 becomes 110.
    return static_cast<float>(ancho0 == 0.0 ? p + (a - m0) : (p - m0) * escala + a);
}

// The absolute value keeps a width positive under a mirroring map, while a slope below keeps the
// sign of the scale and so turns round.
float MapaLineal::ancho(float w) const { return static_cast<float>(w * std::fabs(escala)); }

float MapaLineal::pendiente(float s) const { return static_cast<float>(s / escala); }

const char* tipoConjunto(int identificador) {
    const DescriptorForma* d = descriptorForma(identificador);
    return d ? d->tipo : "";
}

int numeroValoresConjunto(int identificador) {
    const DescriptorForma* d = descriptorForma(identificador);
    return d ? d->numeroValores : 0;
}

std::unique_ptr<ConjuntoDifuso> crearConjunto(int identificador, const std::string& nombre,
                                              const float* valores) {
    const DescriptorForma* d = descriptorForma(identificador);
    // Shapes defined by parameters have no crear, so they give nullptr here and are made by
    // crearConjuntoParametrico.
    return d && d->crear ? d->crear(nombre, valores) : nullptr;
}

int numeroParametrosConjunto(int identificador) {
    const DescriptorForma* d = descriptorForma(identificador);
    // A classic shape also gives 0, although its descriptor counts constructor arguments.
    return d && d->formulas ? d->numeroParametros : 0;
}

std::string nombreParametroConjunto(int identificador, int i) {
    const DescriptorForma* d = descriptorForma(identificador);
    if (!d || !d->formulas || i < 0) return "";
    if (d->formulas->nombreParametro) return d->formulas->nombreParametro(i);
    return i < d->numeroParametros ? d->nombresParametros[i] : "";
}

std::string problemaParametros(int id, const std::vector<float>& p) {
    const std::string tipo = tipoConjunto(id);
    const DescriptorForma* d = descriptorForma(id);
    if (!d || !d->formulas) return "the shape " + std::to_string(id) + " is unknown";
    const FormulasParametricas& f = *d->formulas;
    // The count is checked first, then finiteness, so the shape's own check at the end can index p
    // and compare its values.
    if (f.problemaCuenta) {
        const std::string problema = f.problemaCuenta(p);
        if (!problema.empty()) return problema;
    } else if (static_cast<int>(p.size()) != d->numeroParametros) {
        return "a " + tipo + " set needs " + std::to_string(d->numeroParametros) +
               " parameters, not " + std::to_string(p.size());
    }
    if (!finitos(p)) return "a " + tipo + " set needs finite parameters";
    return f.problema(p);
}

std::unique_ptr<ConjuntoDifuso> crearConjuntoParametrico(int id, const std::string& nombre,
                                                         const std::vector<float>& parametros) {
    if (!problemaParametros(id, parametros).empty()) return nullptr;
    return std::make_unique<ConjuntoParametrico>(nombre, id, parametros);
}

bool nuevosParametros(ConjuntoDifuso& conjunto, const std::string& nombre,
                      const std::vector<float>& parametros) {
    const DescriptorForma* d = descriptorForma(conjunto.identificador());
    if (!d || !d->formulas || !problemaParametros(d->identificador, parametros).empty())
        return false;
    // Having formulas is what marks the set as a ConjuntoParametrico and permits the cast. The new
    // value is complete before the assignment, so parametros may refer to the set's own list, and
    // the object keeps its address.
    static_cast<ConjuntoParametrico&>(conjunto) =
        ConjuntoParametrico(nombre, d->identificador, parametros);
    return true;
}

}  // namespace brumiax
