#pragma once
// The example systems of File > Examples, compiled into the program.

#include <QString>
#include <QVector>

namespace brumiax {
struct SistemaDif;
}

struct Ejemplo {
    QString recurso;  // the system file inside the program's resources
    QString titulo;   // what the menu shows: the system's description
};

// The examples are the system files under ":/examples/" (listed in
// gui/resources/brumiax.qrc, made from their sources in examples/systems/),
// so another example is one more file and one more line there.
namespace ejemplos {

// Every example, in the order of their titles.
QVector<Ejemplo> todos();
// Reads an example; false, with the reason in `mensaje`, when it is not a
// sound system.
bool leer(const QString& recurso, brumiax::SistemaDif& sistema, QString& mensaje);

}  // namespace ejemplos
