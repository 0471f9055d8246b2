#pragma once
// The sampling grid of an output and the walk that finds its maxima, in
// plain numbers: the arithmetic that must round to single precision at every
// step, however the code is compiled.

namespace brumiax {

// The product of two floats, rounded to float however the code is compiled.
// A compiler allowed to contract (GCC's default -ffp-contract=fast on FMA
// hardware, or a user's flags) would fuse it with the add that follows into
// one multiply-add that skips this rounding; and it sees through any
// arithmetic that only restates the product, such as taking it in double
// and converting it back. The empty statement hands the product over as a
// stored float, which nothing can fuse across.
inline float productoRedondeado(float a, float b) {
    float producto = a * b;
#if defined(__GNUC__)
    asm("" : "+m"(producto));
#endif
    return producto;
}

// Grid point i: R0 + float(i) * h with single-precision steps, as the
// generated programs compute them. In double precision, or fused, a point
// such as -1 + 14 * 0.1 lands just past 0.4 and misses the end of a plateau
// placed on the grid.
inline float puntoMalla(float minimo, float intervalo, int i) {
    return minimo + productoRedondeado(static_cast<float>(i), intervalo);
}

struct Maximos {
    float primero;       // first grid point that strictly raises the maximum
    float ultimo;        // last grid point that reaches it
    float grado = 0.0f;  // the maximum; 0 when no point rises above 0
};

// One walk over the intervalos + 1 grid points; `mu(i, y)` is the aggregated
// degree at point i.
template <typename Mu>
Maximos maximosEnMalla(float minimo, float intervalo, int intervalos, Mu&& mu) {
    float mejorPrimero = 0.0f, mejorUltimo = 0.0f;
    Maximos m{minimo, minimo};
    // A wider counter, so that the last point of the widest grid ends the walk.
    for (long long j = 0; j <= intervalos; ++j) {
        const int i = static_cast<int>(j);
        const float y = puntoMalla(minimo, intervalo, i);
        const float grado = mu(i, y);
        if (mejorPrimero < grado) {
            mejorPrimero = grado;
            m.primero = y;
        }
        if (mejorUltimo <= grado) {
            mejorUltimo = grado;
            m.ultimo = y;
        }
    }
    m.grado = mejorPrimero;
    return m;
}

inline float mediaDeMaximos(const Maximos& m) {
    return static_cast<float>((static_cast<double>(m.primero) + m.ultimo) * 0.5);
}

}  // namespace brumiax
