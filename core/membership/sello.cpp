/*
 * One shared atomic numbers each thread on its first call; later calls touch only that thread's
 * own counter.
 */
#include "membership/sello.h"

#include <atomic>

namespace brumiax {

Sello nuevoSello() {
    static std::atomic<std::uint32_t> hilos{0};
    thread_local const std::uint32_t hilo = hilos.fetch_add(1, std::memory_order_relaxed) + 1;
    thread_local std::uint64_t cuenta = 0;
    return Sello{hilo, ++cuenta};
}

}  // namespace brumiax
