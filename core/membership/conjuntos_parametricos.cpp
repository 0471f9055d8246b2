#include "membership/conjuntos_parametricos.h"

#include "membership/descriptor_forma.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brumiax {

namespace {

// Rounded outwards, and one step further for the rounding of the degree.
float haciaAbajo(double v) {
    if (std::isnan(v)) return -std::numeric_limits<float>::infinity();
    float f = static_cast<float>(v);
    if (static_cast<double>(f) > v) f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return std::nextafter(f, -std::numeric_limits<float>::infinity());
}

float haciaArriba(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::infinity();
    float f = static_cast<float>(v);
    if (static_cast<double>(f) < v) f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return std::nextafter(f, std::numeric_limits<float>::infinity());
}

}  // namespace

ConjuntoParametrico::ConjuntoParametrico(const std::string& nombre, int identificador,
                                         std::vector<float> parametros)
    : ConjuntoDifuso(nombre, identificador, 0.0f, 0.0f),
      Parametros(std::move(parametros)),
      Formulas(descriptorForma(identificador)->formulas) {
    NumeroPuntosClaves = Formulas->numeroClaves(Parametros);
    recalcularLimites();
}

void ConjuntoParametrico::recalcularLimites() {
    // Every change of the parameters passes here: what was derived from the set is stale.
    renovarSello();
    const Intervalo s = Formulas->soporte(Parametros);
    Minimo = haciaAbajo(s.minimo);
    Maximo = haciaArriba(s.maximo);
    const Intervalo m = Formulas->marco(Parametros, s);
    MarcoMinimo = static_cast<float>(m.minimo);
    MarcoMaximo = static_cast<float>(m.maximo);
    if (!std::isfinite(MarcoMinimo) || !std::isfinite(MarcoMaximo) || MarcoMinimo > MarcoMaximo) {
        const std::vector<float> k = listaPuntosClaves();
        MarcoMinimo = *std::min_element(k.begin(), k.end());
        MarcoMaximo = *std::max_element(k.begin(), k.end());
    }
    CentroAltura = Formulas->centroAltura(*this);
}

double ConjuntoParametrico::grado(double x) const { return Formulas->grado(Parametros, x); }

float ConjuntoParametrico::pertenencia(float x) const {
    const float r = static_cast<float>(grado(x));
    // A NaN fails the comparison and counts as no membership.
    if (!(r >= kUmbralPertenencia)) return 0.0f;
    return r > 1.0f ? 1.0f : r;
}

void ConjuntoParametrico::puntosClaves(float* puntos) const {
    const std::vector<double> k =
        Formulas->claves(std::vector<double>(Parametros.begin(), Parametros.end()));
    for (std::size_t i = 0; i < k.size(); ++i) puntos[i] = static_cast<float>(k[i]);
}

void ConjuntoParametrico::nuevoPuntoClave(int indice, float valor) {
    if (indice < 0 || indice >= NumeroPuntosClaves) return;
    std::vector<float> k = listaPuntosClaves();
    const auto i = static_cast<std::size_t>(indice);
    // A point list's abscissas stay in order, so its degree stays defined.
    if (Formulas->clavesOrdenadas) {
        if (i > 0) valor = std::max(valor, k[i - 1]);
        if (i + 1 < k.size()) valor = std::min(valor, k[i + 1]);
    }
    // Writing back an unchanged point keeps the parameters exactly as given.
    if (k[i] == valor) return;
    k[i] = valor;
    Formulas->desdeClaves(Parametros, std::vector<double>(k.begin(), k.end()));
    recalcularLimites();
}

void ConjuntoParametrico::ajustar(float a, float b) {
    const double m0 = MarcoMinimo, ancho0 = static_cast<double>(MarcoMaximo) - m0;
    const double escala = ancho0 == 0.0 ? 1.0 : (static_cast<double>(b) - a) / ancho0;
    Formulas->ajustar(Parametros, MapaLineal{m0, ancho0, escala, a});
    recalcularLimites();
}

std::unique_ptr<ConjuntoDifuso> ConjuntoParametrico::clonar() const {
    return std::make_unique<ConjuntoParametrico>(*this);
}

}  // namespace brumiax
