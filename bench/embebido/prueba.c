/* Runs the exported tipper on the inputs of entradas.h and prints each
   output as its exact bits (float) or its integer (q15), then the most
   stack the calls used. Built both for the host and for the board. */

#include "entradas.h"
#include "tipper.h"

#ifdef EN_PLACA
void escribir(const char* texto);
extern unsigned int __pila_fondo__;
#define PINTURA 0x5AA5C33Cu
#else
#include <stdio.h>
static void escribir(const char* texto) { fputs(texto, stdout); }
#endif

static void numero(unsigned long v, unsigned base) {
    char t[24];
    int i = 22;
    t[23] = 0;
    do {
        t[i--] = "0123456789abcdef"[v % base];
        v /= base;
    } while (v);
    escribir(t + i + 1);
}

int main(void) {
    int c;
#ifdef EN_PLACA
    /* Paints what is left of the stack below this frame. */
    volatile unsigned int* p = &__pila_fondo__;
    volatile unsigned int marca;
    const unsigned long hasta = (unsigned long)&marca - 32u;
    while ((unsigned long)p < hasta) *p++ = PINTURA;
#endif
    for (c = 0; c < CASOS; ++c) {
#ifdef ARITMETICA_Q15
        int16_t out[TIPPER_OUTPUTS];
        tipper_evaluate(entradas[c], out);
        if (out[0] < 0) {
            escribir("-");
            numero((unsigned long)(-(long)out[0]), 10);
        } else {
            numero((unsigned long)out[0], 10);
        }
#else
        float out[TIPPER_OUTPUTS];
        union {
            float f;
            unsigned long u;
        } bits;
        tipper_evaluate(entradas[c], out);
        bits.u = 0;
        bits.f = out[0];
        numero(bits.u & 0xFFFFFFFFul, 16);
#endif
        escribir("\n");
    }
#ifdef EN_PLACA
    {
        const volatile unsigned int* q = &__pila_fondo__;
        while (*q == PINTURA) ++q;
        escribir("stack ");
        numero((unsigned long)((const char*)&marca - (const char*)q), 10);
        escribir("\n");
    }
#endif
    return 0;
}
