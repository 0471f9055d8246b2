#include "membership/conjuntos_parametricos.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brumiax {

namespace {

constexpr double kInfinito = std::numeric_limits<double>::infinity();
const double kPi = 4.0 * std::atan(1.0);
// Where a sigmoid crosses 0.0001 and 0.9999: c -+ kLnSigmoide / a.
const double kLnSigmoide = std::log(9999.0);
// Half-width of a Gaussian above 0.0001, per unit of sigma.
const double kAnchoGaussiano = std::sqrt(2.0 * std::log(10000.0));

struct Intervalo {
    double minimo;
    double maximo;
};

double sigmoide(double a, double c, double x) { return 1.0 / (1.0 + std::exp(-a * (x - c))); }

double gaussiana(double media, double sigma, double x) {
    return std::exp((-(x - media) * (x - media)) / (2.0 * sigma * sigma));
}

double listaPuntos(const std::vector<float>& p, double x) {
    const std::size_t n = p.size() / 2;
    if (n == 1 || x <= p[0]) return p[1];
    if (x >= p[2 * (n - 1)]) return p[2 * n - 1];
    // The first point right of x; the tests above keep it in [1, n - 1].
    std::size_t bajo = 1, alto = n - 1;
    while (bajo < alto) {
        const std::size_t medio = (bajo + alto) / 2;
        if (x < p[2 * medio])
            alto = medio;
        else
            bajo = medio + 1;
    }
    const double x0 = p[2 * (bajo - 1)], y0 = p[2 * bajo - 1];
    const double x1 = p[2 * bajo], y1 = p[2 * bajo + 1];
    return (y1 - y0) / (x1 - x0) * (x - x0) + y0;
}

// Where a sigmoid of slope a stays at or above 0.0001.
Intervalo soporteSigmoide(double a, double c) {
    if (a > 0) return {c - kLnSigmoide / a, kInfinito};
    if (a < 0) return {-kInfinito, c - kLnSigmoide / a};
    return {-kInfinito, kInfinito};
}

// Between its 0.0001 and 0.9999 points; a flat sigmoid has no such width.
Intervalo transicionSigmoide(double a, double c) {
    if (a == 0) return {c, c};
    const double d = kLnSigmoide / std::fabs(a);
    return {c - d, c + d};
}

Intervalo unir(Intervalo u, Intervalo v) {
    return {std::min(u.minimo, v.minimo), std::max(u.maximo, v.maximo)};
}

std::size_t numeroPuntos(const std::vector<float>& p) { return p.size() / 2; }

Intervalo soporteLista(const std::vector<float>& p) {
    const std::size_t n = numeroPuntos(p);
    std::size_t primero = n, ultimo = n;
    for (std::size_t k = 0; k < n; ++k)
        if (p[2 * k + 1] >= kUmbralPertenencia) {
            if (primero == n) primero = k;
            ultimo = k;
        }
    if (primero == n) return {p[0], p[2 * (n - 1)]};
    return {primero == 0 ? -kInfinito : p[2 * (primero - 1)],
            ultimo == n - 1 ? kInfinito : p[2 * (ultimo + 1)]};
}

// The nonzero support of a shape, before rounding.
Intervalo soporte(int id, const std::vector<float>& p) {
    switch (id) {
        case kConjuntoGaussiano: {
            const double d = std::fabs(static_cast<double>(p[0])) * kAnchoGaussiano;
            return {p[1] - d, p[1] + d};
        }
        case kConjuntoCampanaGeneralizada: {
            if (!(p[1] > 0)) return {-kInfinito, kInfinito};
            const double d = std::fabs(static_cast<double>(p[0])) * std::pow(9999.0, 0.5 / p[1]);
            return {p[2] - d, p[2] + d};
        }
        case kConjuntoSigmoide: return soporteSigmoide(p[0], p[1]);
        case kConjuntoDiferenciaSigmoides: {
            // Two sigmoids of the same direction are both below 0.0001, or both
            // above 0.9999, outside their transitions; their difference is
            // then below 0.0001.
            const bool mismaDireccion = (p[0] > 0 && p[2] > 0) || (p[0] < 0 && p[2] < 0);
            if (!mismaDireccion) return {-kInfinito, kInfinito};
            return unir(transicionSigmoide(p[0], p[1]), transicionSigmoide(p[2], p[3]));
        }
        case kConjuntoProductoSigmoides: {
            const Intervalo u = soporteSigmoide(p[0], p[1]), v = soporteSigmoide(p[2], p[3]);
            const Intervalo r{std::max(u.minimo, v.minimo), std::min(u.maximo, v.maximo)};
            if (r.minimo <= r.maximo) return r;
            const double medio = (r.minimo + r.maximo) * 0.5;
            return {medio, medio};
        }
        case kConjuntoGaussianoDoble:
            return {p[1] - std::fabs(static_cast<double>(p[0])) * kAnchoGaussiano,
                    p[3] + std::fabs(static_cast<double>(p[2])) * kAnchoGaussiano};
        case kConjuntoCoseno: {
            const double d = p[1] * std::acos(-0.9998) / (2.0 * kPi);
            return {p[0] - d, p[0] + d};
        }
        case kConjuntoConcavo: {
            const double i = p[0], e = p[1];
            if (i <= e) return {2.0 * e - i - 10000.0 * (e - i), kInfinito};
            return {-kInfinito, 10000.0 * (i - e) - i + 2.0 * e};
        }
        case kConjuntoPico: {
            const double d = std::fabs(static_cast<double>(p[1])) * std::log(10000.0) / 10.0;
            return {p[0] - d, p[0] + d};
        }
        case kConjuntoRectangulo: return {p[0], p[1]};
        case kConjuntoListaPuntos: return soporteLista(p);
        default: return {0, 0};
    }
}

// The finite interval that ajustar maps; infinite ends are replaced by the
// points where the shape reaches its top.
Intervalo marco(int id, const std::vector<float>& p, Intervalo s) {
    switch (id) {
        case kConjuntoCampanaGeneralizada:
            if (std::isinf(s.minimo)) return {p[2] - std::fabs(p[0]), p[2] + std::fabs(p[0])};
            return s;
        case kConjuntoSigmoide: return transicionSigmoide(p[0], p[1]);
        case kConjuntoDiferenciaSigmoides:
        case kConjuntoProductoSigmoides:
            return unir(transicionSigmoide(p[0], p[1]), transicionSigmoide(p[2], p[3]));
        case kConjuntoConcavo: return p[0] <= p[1] ? Intervalo{s.minimo, p[1]} : Intervalo{p[1], s.maximo};
        case kConjuntoCoseno: return {p[0] - 0.5 * p[1], p[0] + 0.5 * p[1]};
        case kConjuntoListaPuntos: return {p[0], p[p.size() - 2]};
        default: return s;
    }
}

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

int numeroClaves(int id, const std::vector<float>& p) {
    switch (id) {
        case kConjuntoSigmoide: return 1;
        case kConjuntoGaussianoDoble: return 4;
        case kConjuntoListaPuntos: return static_cast<int>(numeroPuntos(p));
        default: return 2;
    }
}

std::vector<double> claves(int id, const std::vector<float>& pf) {
    const std::vector<double> p(pf.begin(), pf.end());
    switch (id) {
        case kConjuntoGaussiano: return {p[1], p[1] + p[0]};
        case kConjuntoCampanaGeneralizada: return {p[2], p[2] + p[0]};
        case kConjuntoSigmoide: return {p[1]};
        case kConjuntoDiferenciaSigmoides:
        case kConjuntoProductoSigmoides: return {p[1], p[3]};
        case kConjuntoGaussianoDoble: return {p[1] - p[0], p[1], p[3], p[3] + p[2]};
        case kConjuntoCoseno:
        case kConjuntoPico: return {p[0] - p[1] * 0.5, p[0] + p[1] * 0.5};
        case kConjuntoListaPuntos: {
            std::vector<double> x;
            for (std::size_t k = 0; k < numeroPuntos(pf); ++k) x.push_back(p[2 * k]);
            return x;
        }
        default: return {p[0], p[1]};
    }
}

// The position parameters from key points k; the others are left as they are.
void desdeClaves(int id, std::vector<float>& p, const std::vector<double>& k) {
    auto f = [](double v) { return static_cast<float>(v); };
    switch (id) {
        case kConjuntoGaussiano:
            p[1] = f(k[0]);
            p[0] = f(k[1] - k[0]);
            break;
        case kConjuntoCampanaGeneralizada:
            p[2] = f(k[0]);
            p[0] = f(k[1] - k[0]);
            break;
        case kConjuntoSigmoide: p[1] = f(k[0]); break;
        case kConjuntoDiferenciaSigmoides:
        case kConjuntoProductoSigmoides:
            p[1] = f(k[0]);
            p[3] = f(k[1]);
            break;
        case kConjuntoGaussianoDoble:
            p[0] = f(k[1] - k[0]);
            p[1] = f(k[1]);
            p[2] = f(k[3] - k[2]);
            p[3] = f(k[2]);
            break;
        case kConjuntoCoseno:
        case kConjuntoPico:
            p[0] = f((k[0] + k[1]) * 0.5);
            p[1] = f(k[1] - k[0]);
            break;
        case kConjuntoListaPuntos:
            for (std::size_t j = 0; j < k.size(); ++j) p[2 * j] = f(k[j]);
            break;
        default:
            p[0] = f(k[0]);
            p[1] = f(k[1]);
    }
}

bool finitos(const std::vector<float>& p) {
    return std::all_of(p.begin(), p.end(), [](float v) { return std::isfinite(v); });
}

}  // namespace

int numeroParametrosConjunto(int id) {
    switch (id) {
        case kConjuntoCampanaGeneralizada: return 3;
        case kConjuntoDiferenciaSigmoides:
        case kConjuntoProductoSigmoides:
        case kConjuntoGaussianoDoble: return 4;
        case kConjuntoListaPuntos: return 0;
        default: return esConjuntoParametrico(id) ? 2 : 0;
    }
}

std::string nombreParametroConjunto(int id, int i) {
    static const char* const nombres[][4] = {
        {"sigma", "c", "", ""},           {"a", "b", "c", ""},
        {"a", "c", "", ""},               {"a1", "c1", "a2", "c2"},
        {"a1", "c1", "a2", "c2"},         {"sigma1", "c1", "sigma2", "c2"},
        {"centre", "width", "", ""},      {"inflection", "end", "", ""},
        {"centre", "width", "", ""},      {"start", "end", "", ""},
    };
    if (id == kConjuntoListaPuntos && i >= 0)
        return (i % 2 == 0 ? "x" : "y") + std::to_string(i / 2 + 1);
    if (!esConjuntoParametrico(id) || i < 0 || i >= numeroParametrosConjunto(id)) return "";
    return nombres[id - kConjuntoGaussiano][i];
}

std::string problemaParametros(int id, const std::vector<float>& p) {
    const std::string tipo = tipoConjunto(id);
    if (!esConjuntoParametrico(id)) return "the shape " + std::to_string(id) + " is unknown";
    const int n = numeroParametrosConjunto(id);
    if (id == kConjuntoListaPuntos) {
        if (p.empty() || p.size() % 2 != 0)
            return "a point list needs pairs of x and degree, at least one";
        if (p.size() > 2u * kMaximoPuntosLista)
            return "a point list has " + std::to_string(p.size() / 2) + " points; at most " +
                   std::to_string(kMaximoPuntosLista) + " are allowed";
    } else if (static_cast<int>(p.size()) != n) {
        return "a " + tipo + " set needs " + std::to_string(n) + " parameters, not " +
               std::to_string(p.size());
    }
    if (!finitos(p)) return "a " + tipo + " set needs finite parameters";
    switch (id) {
        case kConjuntoGaussiano:
            if (p[0] == 0) return "a Gaussian set needs a sigma other than 0";
            break;
        case kConjuntoCampanaGeneralizada:
            if (p[0] == 0) return "a Generalized Bell set needs a width a other than 0";
            break;
        case kConjuntoGaussianoDoble:
            if (p[0] == 0 || p[2] == 0) return "a Two-sided Gaussian set needs sigmas other than 0";
            break;
        case kConjuntoCoseno:
            if (!(p[1] > 0)) return "a Cosine set needs a width above 0";
            break;
        case kConjuntoPico:
            if (p[1] == 0) return "a Spike set needs a width other than 0";
            break;
        case kConjuntoListaPuntos:
            for (std::size_t k = 0; k < p.size(); k += 2) {
                if (k > 0 && p[k] < p[k - 2])
                    return "the points of a point list must be in increasing order of x";
                if (p[k + 1] < 0 || p[k + 1] > 1)
                    return "the degrees of a point list must lie between 0 and 1";
            }
            break;
        default: break;
    }
    return "";
}

std::unique_ptr<ConjuntoDifuso> crearConjuntoParametrico(int id, const std::string& nombre,
                                                         const std::vector<float>& parametros) {
    if (!problemaParametros(id, parametros).empty()) return nullptr;
    return std::make_unique<ConjuntoParametrico>(nombre, id, parametros);
}

ConjuntoParametrico::ConjuntoParametrico(const std::string& nombre, int identificador,
                                         std::vector<float> parametros)
    : ConjuntoDifuso(nombre, identificador, 0.0f, 0.0f), Parametros(std::move(parametros)) {
    NumeroPuntosClaves = numeroClaves(Identificador, Parametros);
    recalcularLimites();
}

void ConjuntoParametrico::recalcularLimites() {
    // Every change of the parameters passes here: what was derived from the set is stale.
    renovarSello();
    const Intervalo s = soporte(Identificador, Parametros);
    Minimo = haciaAbajo(s.minimo);
    Maximo = haciaArriba(s.maximo);
    const Intervalo m = marco(Identificador, Parametros, s);
    MarcoMinimo = static_cast<float>(m.minimo);
    MarcoMaximo = static_cast<float>(m.maximo);
    if (!std::isfinite(MarcoMinimo) || !std::isfinite(MarcoMaximo) || MarcoMinimo > MarcoMaximo) {
        const std::vector<float> k = listaPuntosClaves();
        MarcoMinimo = *std::min_element(k.begin(), k.end());
        MarcoMaximo = *std::max_element(k.begin(), k.end());
    }
    CentroAltura = calcularCentroAltura();
}

double ConjuntoParametrico::grado(double x) const {
    const std::vector<float>& q = Parametros;
    const double p0 = q[0], p1 = q[1];
    switch (Identificador) {
        case kConjuntoGaussiano: return gaussiana(p1, p0, x);
        case kConjuntoCampanaGeneralizada:
            return 1.0 / (1.0 + std::pow(std::fabs((x - q[2]) / p0), 2.0 * p1));
        case kConjuntoSigmoide: return sigmoide(p0, p1, x);
        case kConjuntoDiferenciaSigmoides:
            return std::fabs(sigmoide(p0, p1, x) - sigmoide(q[2], q[3], x));
        case kConjuntoProductoSigmoides: {
            const double a = 1.0 + std::exp(-p0 * (x - p1));
            const double b = 1.0 + std::exp(-static_cast<double>(q[2]) * (x - q[3]));
            return 1.0 / (a * b);
        }
        case kConjuntoGaussianoDoble: {
            const double a = x < p1 ? gaussiana(p1, p0, x) : 1.0;
            const double b = x > q[3] ? gaussiana(q[3], q[2], x) : 1.0;
            return a * b;
        }
        case kConjuntoCoseno:
            if (x < p0 - 0.5 * p1 || x > p0 + 0.5 * p1) return 0.0;
            return 0.5 * (1.0 + std::cos(2.0 / p1 * kPi * (x - p0)));
        case kConjuntoConcavo:
            if (p0 <= p1) {
                if (x < p1) return (p1 - p0) / (2.0 * p1 - p0 - x);
            } else if (x > p1) {
                return (p0 - p1) / (p0 - 2.0 * p1 + x);
            }
            return 1.0;
        case kConjuntoPico: return std::exp(-std::fabs(10.0 / p1 * (x - p0)));
        case kConjuntoRectangulo: return x >= p0 && x <= p1 ? 1.0 : 0.0;
        case kConjuntoListaPuntos: return listaPuntos(q, x);
        default: return 0.0;
    }
}

float ConjuntoParametrico::pertenencia(float x) const {
    const float r = static_cast<float>(grado(x));
    // A NaN fails the comparison and counts as no membership.
    if (!(r >= kUmbralPertenencia)) return 0.0f;
    return r > 1.0f ? 1.0f : r;
}

void ConjuntoParametrico::puntosClaves(float* puntos) const {
    const std::vector<double> k = claves(Identificador, Parametros);
    for (std::size_t i = 0; i < k.size(); ++i) puntos[i] = static_cast<float>(k[i]);
}

void ConjuntoParametrico::nuevoPuntoClave(int indice, float valor) {
    if (indice < 0 || indice >= NumeroPuntosClaves) return;
    std::vector<float> k = listaPuntosClaves();
    const auto i = static_cast<std::size_t>(indice);
    // A point list's abscissas stay in order, so its degree stays defined.
    if (Identificador == kConjuntoListaPuntos) {
        if (i > 0) valor = std::max(valor, k[i - 1]);
        if (i + 1 < k.size()) valor = std::min(valor, k[i + 1]);
    }
    // Writing back an unchanged point keeps the parameters exactly as given.
    if (k[i] == valor) return;
    k[i] = valor;
    desdeClaves(Identificador, Parametros, std::vector<double>(k.begin(), k.end()));
    recalcularLimites();
}

void ConjuntoParametrico::ajustar(float a, float b) {
    const double m0 = MarcoMinimo, ancho0 = static_cast<double>(MarcoMaximo) - m0;
    const double escala = ancho0 == 0.0 ? 1.0 : (static_cast<double>(b) - a) / ancho0;
    auto posicion = [&](float p) {
        return static_cast<float>(ancho0 == 0.0 ? p + (a - m0) : (p - m0) * escala + a);
    };
    auto ancho = [&](float w) { return static_cast<float>(w * std::fabs(escala)); };
    auto pendiente = [&](float s) { return static_cast<float>(s / escala); };
    std::vector<float>& p = Parametros;
    switch (Identificador) {
        case kConjuntoGaussiano:
            p[0] = ancho(p[0]);
            p[1] = posicion(p[1]);
            break;
        case kConjuntoCampanaGeneralizada:
            p[0] = ancho(p[0]);
            p[2] = posicion(p[2]);
            break;
        case kConjuntoSigmoide:
            p[0] = pendiente(p[0]);
            p[1] = posicion(p[1]);
            break;
        case kConjuntoDiferenciaSigmoides:
        case kConjuntoProductoSigmoides:
            p[0] = pendiente(p[0]);
            p[1] = posicion(p[1]);
            p[2] = pendiente(p[2]);
            p[3] = posicion(p[3]);
            break;
        case kConjuntoGaussianoDoble:
            p[0] = ancho(p[0]);
            p[1] = posicion(p[1]);
            p[2] = ancho(p[2]);
            p[3] = posicion(p[3]);
            break;
        case kConjuntoCoseno:
        case kConjuntoPico:
            p[0] = posicion(p[0]);
            p[1] = ancho(p[1]);
            break;
        case kConjuntoListaPuntos:
            for (std::size_t k = 0; k < p.size(); k += 2) p[k] = posicion(p[k]);
            break;
        default:
            p[0] = posicion(p[0]);
            p[1] = posicion(p[1]);
    }
    recalcularLimites();
}

namespace {

// The middle of the first run of greatest degree on a fine sampling of the
// frame widened by its width on each side.
float centroMuestreado(const ConjuntoParametrico& s) {
    constexpr int kMuestras = 4000;
    const double m = s.marcoMinimo(), ancho = static_cast<double>(s.marcoMaximo()) - m;
    const double desde = m - ancho, paso = 3.0 * ancho / kMuestras;
    float tope = -1.0f;
    int primero = 0, ultimo = 0;
    bool enTope = false;
    for (int k = 0; k <= kMuestras; ++k) {
        const float g = s.pertenencia(static_cast<float>(desde + k * paso));
        if (g > tope) {
            tope = g;
            primero = ultimo = k;
            enTope = true;
        } else if (g == tope && enTope) {
            ultimo = k;
        } else {
            enTope = false;
        }
    }
    return static_cast<float>(desde + (primero + ultimo) * 0.5 * paso);
}

}  // namespace

float ConjuntoParametrico::calcularCentroAltura() const {
    const std::vector<float>& q = Parametros;
    const double p0 = q[0], p1 = q[1];
    switch (Identificador) {
        case kConjuntoGaussiano: return q[1];
        case kConjuntoCampanaGeneralizada: return q[2];
        case kConjuntoSigmoide:
            return p0 == 0 ? q[1] : static_cast<float>(p1 + kLnSigmoide / p0);
        case kConjuntoDiferenciaSigmoides:
        case kConjuntoProductoSigmoides: return centroMuestreado(*this);
        case kConjuntoGaussianoDoble: {
            const double c1 = q[1], c2 = q[3];
            if (c1 <= c2) return static_cast<float>((c1 + c2) * 0.5);
            // Where the two tails' product peaks.
            const double s1 = p0 * p0, s2 = static_cast<double>(q[2]) * q[2];
            return static_cast<float>((c1 * s2 + c2 * s1) / (s1 + s2));
        }
        case kConjuntoCoseno:
        case kConjuntoPico: return q[0];
        case kConjuntoConcavo: return q[1];
        case kConjuntoRectangulo: return static_cast<float>((p0 + p1) * 0.5);
        case kConjuntoListaPuntos: {
            std::size_t primero = 0, ultimo = 0;
            for (std::size_t k = 1; k < numeroPuntos(q); ++k) {
                if (q[2 * k + 1] > q[2 * primero + 1]) primero = ultimo = k;
                else if (q[2 * k + 1] == q[2 * primero + 1]) ultimo = k;
            }
            return static_cast<float>((static_cast<double>(q[2 * primero]) + q[2 * ultimo]) * 0.5);
        }
        default: return 0.0f;
    }
}

std::unique_ptr<ConjuntoDifuso> ConjuntoParametrico::clonar() const {
    return std::make_unique<ConjuntoParametrico>(*this);
}

}  // namespace brumiax
