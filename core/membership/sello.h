#pragma once
// Stamps that tell states of an object apart. Every change of a stamped object
// takes a stamp no object has had before, so a value derived from the object
// can be kept for as long as the object still carries the stamp it was derived
// from; a copy carries its original's stamp, which is right, since it carries
// its state too.

#include <cstdint>

namespace brumiax {

struct Sello {
    std::uint32_t hilo = 0;    // the thread that took it, numbered from 1
    std::uint64_t cuenta = 0;  // that thread's count, from 1

    bool operator==(const Sello& otro) const { return hilo == otro.hilo && cuenta == otro.cuenta; }
    bool operator!=(const Sello& otro) const { return !(*this == otro); }
};

// A stamp never handed out before. Threads count on their own, so taking one
// costs no synchronisation after a thread's first.
Sello nuevoSello();

}  // namespace brumiax
