#include "editors/sets/recibir_datos.h"

#include "editors/sets/dialog_definir_conjuntos.h"
#include "editors/sets/dialog_definir_parametros.h"
#include "platform/servicio_dialogos.h"

#include "document/edicion_variables.h"
#include "membership/descriptor_forma.h"
#include "membership/difusor.h"

#include <algorithm>
#include <vector>

namespace {

// A shape defined by parameters is edited through its parameters, which its
// key points alone do not hold (slopes, degrees), and a point list may have
// more points than the four fields a .. d.
bool recibirParametros(ServicioDialogos& servicio, QWidget* padre,
                       brumiax::ConjuntoDifuso& conjunto, float minimo, float maximo,
                       const QStringList& nombresEntradas) {
    const std::string& nombre = conjunto.nombre();
    DialogDefinirParametros dialogo(servicio, conjunto.identificador(), minimo, maximo,
                                    QString::fromUtf8(nombre.data(), qsizetype(nombre.size())),
                                    conjunto.parametros(), padre, nombresEntradas);
    if (servicio.ejecutar(dialogo) != QDialog::Accepted) return false;
    return brumiax::nuevosParametros(conjunto, dialogo.nombre().toStdString(),
                                     dialogo.parametros());
}

}  // namespace

bool recibirDatos(ServicioDialogos& servicio, QWidget* padre, brumiax::ConjuntoDifuso& conjunto,
                  float minimo, float maximo, const QStringList& nombresEntradas) {
    if (!conjunto.parametros().empty())
        return recibirParametros(servicio, padre, conjunto, minimo, maximo, nombresEntradas);
    // The fields a, b, c, d are exactly the shape's key points in their order.
    float puntos[DialogDefinirConjuntos::kCampos] = {};
    // A point list has more key points than the dialog has fields; it shows its first.
    const std::vector<float> claves = conjunto.listaPuntosClaves();
    std::copy_n(claves.begin(),
                std::min<std::size_t>(claves.size(), DialogDefinirConjuntos::kCampos), puntos);
    const std::string& nombre = conjunto.nombre();
    DialogDefinirConjuntos dialogo(servicio, conjunto.identificador(), minimo, maximo,
                                   QString::fromUtf8(nombre.data(), qsizetype(nombre.size())),
                                   puntos, padre);
    if (servicio.ejecutar(dialogo) != QDialog::Accepted) return false;
    conjunto.nombre(dialogo.nombre().toStdString());
    const int usados =
        std::min(conjunto.numeroPuntosClaves(), int(DialogDefinirConjuntos::kCampos));
    for (int i = 0; i < usados; ++i) brumiax::moverPuntoClave(conjunto, i, dialogo.valor(i));
    return true;
}

bool recibirDatos(ServicioDialogos& servicio, QWidget* padre, brumiax::Difusor& difusor,
                  float minimo, float maximo) {
    const float m0 = difusor.minimo();
    const float M0 = difusor.maximo();
    const bool aceptado = recibirDatos(servicio, padre, difusor.forma(), minimo, maximo);
    const float m1 = difusor.minimo();
    const float M1 = difusor.maximo();
    difusor.ajustar(m0, M0);
    difusor.ajustar(m1, M1);
    return aceptado;
}
