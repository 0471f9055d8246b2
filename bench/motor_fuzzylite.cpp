/*
 * Turns a plain system description into a fuzzylite engine and evaluates it. The constructor adds
 * inputs and outputs first and the rules last, because rules are written as text and parsed
 * against names the engine must already know. Those names come from positions, so the term indices
 * in the rules must follow the order of the terms. Each evaluation then sets the inputs, runs the
 * engine and reads the outputs from that same engine.
 */
#include "motor_fuzzylite.h"

#include <fl/Headers.h>

#include <string>

namespace brumiax::bench {

namespace {

std::string etiqueta(std::size_t c) { return "L" + std::to_string(c); }

// The caller takes ownership of the new term and hands it on to the variable. A linear term also
// keeps the engine, from which it reads the current inputs.
fl::Term* termino(const TerminoPlano& t, std::size_t posicion, fl::Engine* motor) {
    switch (t.forma) {
        case TerminoPlano::kLineal:
            return new fl::Linear(
                etiqueta(posicion),
                std::vector<fl::scalar>(t.coeficientes.begin(), t.coeficientes.end()), motor);
        case TerminoPlano::kRampaBajada:
            // fuzzylite's ramp falls when its start is greater than its end, so the points are
            // swapped: 0.2 and 0.5 become Ramp(0.5, 0.2), which is 1 up to 0.2 and 0 from 0.5.
            return new fl::Ramp(etiqueta(posicion), t.puntos[1], t.puntos[0]);
        case TerminoPlano::kRampaSubida:
            return new fl::Ramp(etiqueta(posicion), t.puntos[0], t.puntos[1]);
        default: return new fl::Triangle(etiqueta(posicion), t.puntos[0], t.puntos[1], t.puntos[2]);
    }
}

template <typename V>
void definir(V* variable, const VariablePlana& v, const std::string& nombre, fl::Engine* motor) {
    variable->setName(nombre);
    variable->setRange(v.minimo, v.maximo);
    for (std::size_t c = 0; c < v.terminos.size(); ++c)
        variable->addTerm(termino(v.terminos[c], c, motor));
}

}  // namespace

MotorFuzzylite::MotorFuzzylite(const SistemaPlano& s) : motor_(std::make_unique<fl::Engine>()) {
    for (std::size_t i = 0; i < s.entradas.size(); ++i) {
        auto* in = new fl::InputVariable;
        definir(in, s.entradas[i], "in" + std::to_string(i), motor_.get());
        motor_->addInputVariable(in);
    }
    for (std::size_t k = 0; k < s.salidas.size(); ++k) {
        auto* out = new fl::OutputVariable;
        definir(out, s.salidas[k], "out" + std::to_string(k), motor_.get());
        // Matches the maximum union that the workloads use.
        out->setAggregation(new fl::Maximum);
        // The weighted average is checked first, so it wins if both flags are set. The other two
        // sample the range with the number of points counted in variablePlana.
        if (s.salidas[k].mediaPonderada)
            out->setDefuzzifier(new fl::WeightedAverage("TakagiSugeno"));
        else if (s.salidas[k].mediaDeMaximos)
            out->setDefuzzifier(new fl::MeanOfMaximum(s.salidas[k].muestras));
        else
            out->setDefuzzifier(new fl::Centroid(s.salidas[k].muestras));
        // Used when no rule activates the output.
        out->setDefaultValue(0.0);
        motor_->addOutputVariable(out);
    }
    auto* reglas = new fl::RuleBlock;
    reglas->setConjunction(new fl::Minimum);
    reglas->setImplication(new fl::Minimum);
    reglas->setActivation(new fl::General);
    // Antecedents {0, 3} with consequent {2} become "if in0 is L0 and in1 is L3 then out0 is L2".
    for (std::size_t j = 0; j < s.antecedentes.size(); ++j) {
        std::string texto = "if ";
        for (std::size_t i = 0; i < s.antecedentes[j].size(); ++i)
            texto += (i ? " and in" : "in") + std::to_string(i) + " is " +
                     etiqueta(s.antecedentes[j][i]);
        texto += " then ";
        for (std::size_t k = 0; k < s.consecuentes[j].size(); ++k)
            texto += (k ? " and out" : "out") + std::to_string(k) + " is " +
                     etiqueta(s.consecuentes[j][k]);
        reglas->addRule(fl::Rule::parse(texto, motor_.get()));
    }
    motor_->addRuleBlock(reglas);
}

// Defined here, where fl::Engine is a complete type, as unique_ptr needs to delete it.
MotorFuzzylite::~MotorFuzzylite() = default;

void MotorFuzzylite::evaluar(const std::vector<float>& entradas, std::vector<double>& salidas) {
    // Values go in by position, so there must be no more of them than the engine has inputs.
    for (std::size_t i = 0; i < entradas.size(); ++i)
        motor_->getInputVariable(i)->setValue(entradas[i]);
    motor_->process();
    // A vector reused between calls already has this size, so it does not allocate again.
    salidas.resize(motor_->numberOfOutputVariables());
    for (std::size_t k = 0; k < salidas.size(); ++k)
        salidas[k] = motor_->getOutputVariable(k)->getValue();
}

}  // namespace brumiax::bench
