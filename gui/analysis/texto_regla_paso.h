#pragma once
// The texts of fired rules in the step-by-step view, and their R<n> labels.

#include <QStringList>

namespace brumiax {
class MaquinaInferencia;
}  // namespace brumiax

// The text of a fired rule as the step-by-step view lists it: "R<n>: IF ...
// THEN ...", broken after any part that leaves the line longer than 40
// characters, each continuation starting with ten spaces.
QStringList textoRegla(const brumiax::MaquinaInferencia& motor, int numeroRegla);

// "R<n>:" for rule index r, and the index read back from such a label (-1
// when the text does not start with one).
QString etiquetaRegla(int numeroRegla);
int reglaDeEtiqueta(const QString& etiqueta);
