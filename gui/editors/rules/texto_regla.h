#pragma once
// The texts the rule editors show, and the reading of numbers typed into them.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace brumiax {
class MaquinaInferencia;
class Regla;
class Universo;
}  // namespace brumiax

// The texts the rule editors show, built from the engine and the universes,
// and the reading of the numbers typed into them.
namespace texto_regla {

// The rule as the editor lists it: "IF", one line per input (with its hedge),
// or one line with the rule's expression, "THEN", one line per output; a
// weight other than 1 ends the last line.
QStringList lineasRegla(const brumiax::MaquinaInferencia& motor, int numRegla);
// The lines between "IF" and "THEN".
int lineasCondicion(const brumiax::Regla& regla);
// The rule's condition on one line, as the text box edits it.
QString textoCondicion(const brumiax::MaquinaInferencia& motor, int numRegla);

// The antecedent lines of the go-to dialog: "IF", then one line per input
// with the label of `antecedentes` and no hedge.
QStringList lineasAntecedentes(const brumiax::Universo& entradas,
                               const std::vector<int>& antecedentes);

// The names of the labels of one variable, in order.
QStringList etiquetas(const brumiax::Universo& universo, int variable);

// A decimal number typed in a box: the first `maximoCaracteres` characters,
// blanks around it allowed. Empty text, anything that is not a number,
// infinities and NaN give nothing.
std::optional<double> leerDecimal(const QString& texto, int maximoCaracteres);

}  // namespace texto_regla
