/* The least a Cortex-M needs to run the exported tipper under qemu: a vector
   table, a reset handler that zeroes .bss (and enables the FPU where there
   is one), and output through semihosting. No vendor files. */

#include <stdint.h>

extern uint32_t __bss_start__, __bss_end__, __pila_tope__;
int main(void);

static void semihosting(uint32_t operacion, const void* argumento) {
    register uint32_t r0 __asm__("r0") = operacion;
    register const void* r1 __asm__("r1") = argumento;
    __asm__ volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
}

void escribir(const char* texto) { semihosting(0x04u, texto); }

void terminar(int estado) {
    /* On 32-bit ARM the reason is the argument itself: the application's
       exit (status 0), or a run-time error (status 1). */
    semihosting(0x18u, (const void*)(estado == 0 ? 0x20026u : 0x20023u));
    for (;;) {
    }
}

void reinicio(void) {
    uint32_t* p;
    for (p = &__bss_start__; p < &__bss_end__; ++p) *p = 0;
#if defined(__ARM_FP)
    *(volatile uint32_t*)0xE000ED88u |= 0xFu << 20; /* CPACR: CP10 and CP11 */
    __asm__ volatile("dsb\n isb");
#endif
    terminar(main());
}

static void detenido(void) { terminar(99); }

__attribute__((section(".vectores"), used)) static const void* const vectores[16] = {
    &__pila_tope__,
    (const void*)reinicio,
    (const void*)detenido,
    (const void*)detenido,
    (const void*)detenido,
    (const void*)detenido,
    (const void*)detenido,
    0,
    0,
    0,
    0,
    (const void*)detenido,
    (const void*)detenido,
    0,
    (const void*)detenido,
    (const void*)detenido};
