#include "inference/regla.h"

#include <algorithm>
#include <atomic>

namespace brumiax {

namespace {
std::atomic<std::uint64_t> cambiosReglas{0};
}

std::uint64_t revisionReglas() { return cambiosReglas.load(std::memory_order_acquire); }

void reglasModificadas() { cambiosReglas.fetch_add(1, std::memory_order_acq_rel); }

Regla::Regla(int n, int m)
    : Antecedente(static_cast<std::size_t>(std::max(n, 0)), 0),
      Consecuente(static_cast<std::size_t>(std::max(m, 0)), 0),
      Modificadores(static_cast<std::size_t>(std::max(n, 0)), 1.0f) {}

}  // namespace brumiax
