#include "membership/conjuntos_parametricos.h"

#include "membership/descriptor_forma.h"
#include "io/texto_numero.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Beyond this a support without the floor is taken as unbounded: degrees
// that survive so far out come from tails no search could end.
constexpr double kLejos = 1e30;

// Floats in their order as integers, so that a bisection halves the count of
// floats between its ends (both zeros are the same point).
std::int64_t ordenReal(float f) {
    std::int32_t i = 0;
    std::memcpy(&i, &f, sizeof i);
    return i < 0 ? -static_cast<std::int64_t>(i & 0x7fffffff) : i;
}

float realDeOrden(std::int64_t k) {
    const auto u = static_cast<std::uint32_t>(k < 0 ? (-k) | 0x80000000ll : k);
    float f = 0.0f;
    std::memcpy(&f, &u, sizeof f);
    return f;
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
    if (SinUmbral) {
        Minimo = bordeSinUmbral(Minimo, s.minimo, -1);
        Maximo = bordeSinUmbral(Maximo, s.maximo, 1);
    }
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

float ConjuntoParametrico::gradoReal(float x) const { return static_cast<float>(grado(x)); }

float ConjuntoParametrico::pertenencia(float x) const {
    const float r = gradoReal(x);
    // A NaN fails the comparison and counts as no membership.
    if (!(r >= umbral())) return 0.0f;
    return r > 1.0f ? 1.0f : r;
}

// A point inside the floored bound `borde` where the degree reaches
// kUmbralIntercambio: the
// formula's bound, or else the nearest key point inside with a degree (a
// point list that starts at 0 has none at its bound).
float ConjuntoParametrico::puntoDentro(float borde, double soporte, int hacia) const {
    const float formula = static_cast<float>(soporte);
    if (std::isfinite(formula) && gradoReal(formula) >= kUmbralIntercambio) return formula;
    float mejor = borde;
    for (float k : listaPuntosClaves()) {
        const bool dentro = hacia * (static_cast<double>(k) - borde) < 0.0;
        if (dentro && gradoReal(k) >= kUmbralIntercambio &&
            (mejor == borde || std::fabs(k - borde) < std::fabs(mejor - borde)))
            mejor = k;
    }
    return mejor;
}

// The formulas give where the degree crosses 0.0001, not where it falls below
// kUmbralIntercambio, so that end is searched for: outwards by doubling steps
// until the degree is below it, then by bisection over the floats between. The tails are taken to fall
// monotonically to 0, as every shape's do. When the floored bound is already
// outside (a shape that drops to 0 at once, like the rectangle), the search
// is between it and the formula's bound itself.
float ConjuntoParametrico::bordeSinUmbral(float borde, double soporte, int hacia) const {
    if (!std::isfinite(borde)) return borde;
    const auto positivo = [this](float x) { return gradoReal(x) >= kUmbralIntercambio; };
    float dentro = borde, fuera = borde;
    if (positivo(borde)) {
        double paso = std::max(std::fabs(static_cast<double>(borde)) * 1e-7, 1e-30);
        for (;; paso *= 2.0) {
            const double x = static_cast<double>(borde) + hacia * paso;
            if (std::fabs(x) > kLejos) return hacia * std::numeric_limits<float>::infinity();
            fuera = static_cast<float>(x);
            if (!positivo(fuera)) break;
            dentro = fuera;
        }
    } else {
        dentro = puntoDentro(borde, soporte, hacia);
        if (!positivo(dentro)) return borde;
    }
    std::int64_t a = ordenReal(dentro), b = ordenReal(fuera);
    while (a - b > 1 || b - a > 1) {
        const std::int64_t medio = a + (b - a) / 2;
        (positivo(realDeOrden(medio)) ? a : b) = medio;
    }
    return realDeOrden(a);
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

float valorConclusion(const ConjuntoDifuso& conjunto, const float* x, int n) {
    if (conjunto.identificador() != kConjuntoLineal) return conjunto.centroAltura();
    const std::vector<float>& p =
        static_cast<const ConjuntoParametrico&>(conjunto).listaParametros();
    const std::size_t coeficientes = p.size() - 1;
    double z = 0.0;
    for (std::size_t i = 0; i < coeficientes && i < static_cast<std::size_t>(n); ++i)
        z += static_cast<double>(p[i]) * x[i];
    return static_cast<float>(z + p.back());
}

std::string formulaLineal(const ConjuntoDifuso& conjunto,
                          const std::vector<std::string>& entradas) {
    if (conjunto.identificador() != kConjuntoLineal) return std::string();
    const std::vector<float>& p =
        static_cast<const ConjuntoParametrico&>(conjunto).listaParametros();
    std::string t;
    // Each term after the first carries its sign as the operator between.
    const auto termino = [&t](float valor, const std::string& nombre) {
        const bool negativo = valor < 0.0f;
        const double absoluto = std::fabs(static_cast<double>(valor));
        if (!t.empty())
            t += negativo ? " - " : " + ";
        else if (negativo)
            t += "-";
        if (nombre.empty())
            t += textoNumero(absoluto, FormatoNumero::CortoFloat);
        else if (absoluto == 1.0)
            t += nombre;
        else
            t += textoNumero(absoluto, FormatoNumero::CortoFloat) + "*" + nombre;
    };
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        if (p[i] == 0.0f) continue;
        termino(p[i], i < entradas.size() ? entradas[i] : "x" + std::to_string(i + 1));
    }
    if (t.empty() || p.back() != 0.0f) termino(p.back(), "");
    return t;
}

}  // namespace brumiax
