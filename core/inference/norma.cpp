#include "inference/norma.h"

#include "inference/descriptores_operadores.h"

#include <cmath>

namespace brumiax {

namespace {

float f(double v) { return static_cast<float>(v); }

}  // namespace

const char* tipoNorma(int id) {
    const DescriptorNorma* d = descriptorNorma(id);
    return d ? d->tipo : "";
}

bool esFamiliaNorma(int id) {
    const DescriptorNorma* d = descriptorNorma(id);
    return d && d->familia;
}

bool esT_Norma(int id) {
    const DescriptorNorma* d = descriptorNorma(id);
    return d && d->tNorma;
}

float parametroPropuesto(int id) {
    const DescriptorNorma* d = descriptorNorma(id);
    return d ? d->parametroPropuesto : 1.0f;
}

Norma::Norma(int identificador) : Tipo(tipoNorma(identificador)), Identificador(identificador) {}

Producto::Producto() : T_Norma(kProducto) {}
float Producto::opera(float x, float y) const { return operacion::producto(x, y); }

Minimo::Minimo() : T_Norma(kMinimo) {}
float Minimo::opera(float x, float y) const { return operacion::minimo(x, y); }

ProductoAcotado::ProductoAcotado() : T_Norma(kProductoAcotado) {}
float ProductoAcotado::opera(float x, float y) const {
    const double z = static_cast<double>(x) + y - 1.0;
    return z < 0.0 ? 0.0f : f(z);
}

ProductoDrastico::ProductoDrastico() : T_Norma(kProductoDrastico) {}
float ProductoDrastico::opera(float x, float y) const {
    float r = 0.0f;
    if (y == 1.0f) r = x;
    if (x == 1.0f) r = y;
    if (x < 1.0f && y < 1.0f) r = 0.0f;
    return r;
}

FamiliaTp::FamiliaTp(float parametro) : T_Norma(kFamiliaTp), p(parametro) {}
float FamiliaTp::opera(float x, float y) const {
    const double a = std::pow(1.0 - x, static_cast<double>(p));
    const double b = std::pow(1.0 - y, static_cast<double>(p));
    return f(1.0 - std::pow(a + b - a * b, 1.0 / p));
}

FamiliaHp::FamiliaHp(float parametro) : T_Norma(kFamiliaHp), p(parametro) {}
float FamiliaHp::opera(float x, float y) const {
    const double dx = x, dy = y, dp = p;
    return f(dx * dy / (dp + (1.0 - dp) * (dx + dy - dx * dy)));
}

FamiliaSp::FamiliaSp(float parametro) : S_Norma(kFamiliaSp), p(parametro) {}
float FamiliaSp::opera(float x, float y) const {
    const double z = static_cast<double>(x) + y + static_cast<double>(p) * x * y;
    return z > 1.0 ? 1.0f : f(z);
}

FamiliaFp::FamiliaFp(float parametro) : T_Norma(kFamiliaFp), p(parametro) {}
float FamiliaFp::opera(float x, float y) const {
    const double dp = p;
    const double z = 1.0 + (std::pow(dp, static_cast<double>(x)) - 1.0) *
                               (std::pow(dp, static_cast<double>(y)) - 1.0) / (dp - 1.0);
    return f(std::log(z) / std::log(dp));
}

FamiliaYp::FamiliaYp(float parametro) : T_Norma(kFamiliaYp), p(parametro) {}
float FamiliaYp::opera(float x, float y) const {
    const double dp = p;
    double z = std::pow(std::pow(1.0 - x, dp) + std::pow(1.0 - y, dp), 1.0 / dp);
    if (z > 1.0) z = 1.0;
    return f(1.0 - z);
}

FamiliaAp::FamiliaAp(float parametro) : T_Norma(kFamiliaAp), p(parametro) {}
float FamiliaAp::opera(float x, float y) const {
    float m = x;
    if (y > m) m = y;
    if (p > m) m = p;
    return f(static_cast<double>(x) * y / m);
}

Maximo::Maximo() : S_Norma(kMaximo) {}
float Maximo::opera(float x, float y) const { return operacion::maximo(x, y); }

SumaAcotada::SumaAcotada() : S_Norma(kSumaAcotada) {}
float SumaAcotada::opera(float x, float y) const {
    const double z = static_cast<double>(x) + y;
    return z > 1.0 ? 1.0f : f(z);
}

SumaDrastica::SumaDrastica() : S_Norma(kSumaDrastica) {}
float SumaDrastica::opera(float x, float y) const {
    float r = 1.0f;
    if (y == 0.0f) r = x;
    if (x == 0.0f) r = y;
    if (x > 0.0f && y > 0.0f) r = 1.0f;
    return r;
}

// In double, as fuzzylite computes them; its guards and thresholds take two
// values within kTolerancia as equal, so a sum of degrees that ought to be 1
// falls on the same side whatever its last bit.
namespace {
constexpr double kTolerancia = 1e-6;
}  // namespace

ProductoHamacher::ProductoHamacher() : T_Norma(kProductoHamacher) {}
float ProductoHamacher::opera(float x, float y) const {
    const double dx = x, dy = y;
    if (std::fabs(dx + dy) < kTolerancia) return 0.0f;
    return f(dx * dy / (dx + dy - dx * dy));
}

SumaHamacher::SumaHamacher() : S_Norma(kSumaHamacher) {}
float SumaHamacher::opera(float x, float y) const {
    const double dx = x, dy = y;
    if (std::fabs(dx * dy - 1.0) < kTolerancia) return 1.0f;
    return f((dx + dy - 2.0 * dx * dy) / (1.0 - dx * dy));
}

SumaEinstein::SumaEinstein() : S_Norma(kSumaEinstein) {}
float SumaEinstein::opera(float x, float y) const {
    const double dx = x, dy = y;
    return f((dx + dy) / (1.0 + dx * dy));
}

MinimoNilpotente::MinimoNilpotente() : T_Norma(kMinimoNilpotente) {}
float MinimoNilpotente::opera(float x, float y) const {
    return static_cast<double>(x) + y - 1.0 >= kTolerancia ? operacion::minimo(x, y) : 0.0f;
}

MaximoNilpotente::MaximoNilpotente() : S_Norma(kMaximoNilpotente) {}
float MaximoNilpotente::opera(float x, float y) const {
    return 1.0 - (static_cast<double>(x) + y) >= kTolerancia ? operacion::maximo(x, y) : 1.0f;
}

SumaIlimitada::SumaIlimitada() : S_Norma(kSumaIlimitada) {}
float SumaIlimitada::opera(float x, float y) const { return f(static_cast<double>(x) + y); }

std::unique_ptr<Norma> crearNorma(int id, float p) {
    const DescriptorNorma* d = descriptorNorma(id);
    return d ? d->crear(p) : nullptr;
}

}  // namespace brumiax
