#pragma once
// Editing a set's or a fuzzifier's shape in the shape editor. The object is
// written only when the user accepts the dialog.

#include <QStringList>

class QWidget;
class ServicioDialogos;

namespace brumiax {
class ConjuntoDifuso;
class Difusor;
}  // namespace brumiax

// [minimo, maximo] is the variable's range. True when the user accepted.
// `nombresEntradas` names the system's inputs, one coefficient each of a
// linear conclusion; the other shapes ignore it.
bool recibirDatos(ServicioDialogos& servicio, QWidget* padre, brumiax::ConjuntoDifuso& conjunto,
                  float minimo, float maximo, const QStringList& nombresEntradas = {});
// Edits the fuzzifier's shape, then reshapes it (offsets and evaluation
// spacing) from the support it had onto the one it has now.
bool recibirDatos(ServicioDialogos& servicio, QWidget* padre, brumiax::Difusor& difusor,
                  float minimo, float maximo);
