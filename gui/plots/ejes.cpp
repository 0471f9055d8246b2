#include "plots/ejes.h"

#include <algorithm>
#include <cmath>

namespace ejes {

double pasoRedondo(double ancho, int maximoMarcas) {
    if (!std::isfinite(ancho) || ancho <= 0.0 || maximoMarcas < 1) return 0.0;
    const double bruto = ancho / maximoMarcas;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * potencia >= bruto * (1.0 - 1e-9)) return factor * potencia;
    return 10.0 * potencia;
}

QVector<Marca> marcas(double minimo, double maximo, int maximoMarcas) {
    QVector<Marca> lista;
    const double paso = pasoRedondo(maximo - minimo, maximoMarcas);
    if (paso == 0.0) return lista;
    // A little slack so that ends which are multiples of the step, but not
    // exactly after rounding, still get their tick.
    const double holgura = paso * 1e-6;
    const double primero = std::ceil((minimo - holgura) / paso);
    const double ultimo = std::floor((maximo + holgura) / paso);
    for (double k = primero; k <= ultimo; k += 1.0) {
        double v = k * paso;
        if (std::abs(v) < holgura) v = 0.0;  // no "-0"
        lista.append({v, textoMarca(v, paso)});
    }
    return lista;
}

QString textoMarca(double valor, double paso) {
    const double magnitud = std::max(std::abs(valor), paso);
    if (magnitud >= 1e6 || magnitud < 1e-4) return QString::number(valor, 'g', 3);
    const int decimales = std::max(0, -int(std::floor(std::log10(paso) + 1e-9)));
    return QString::number(valor, 'f', decimales);
}

}  // namespace ejes
