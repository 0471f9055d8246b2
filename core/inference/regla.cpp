#include "inference/regla.h"

#include <algorithm>

namespace brumiax {

Regla::Regla(int n, int m)
    : Antecedente(static_cast<std::size_t>(std::max(n, 0)), 0),
      Consecuente(static_cast<std::size_t>(std::max(m, 0)), 0),
      Modificadores(static_cast<std::size_t>(std::max(n, 0)), 1.0f),
      Negaciones(static_cast<std::size_t>(std::max(n, 0)), 0) {}

}  // namespace brumiax
