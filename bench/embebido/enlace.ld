/* Everything in the MPS2 boards' SSRAM at 0: qemu loads the ELF there. */
MEMORY { RAM (rwx) : ORIGIN = 0x00000000, LENGTH = 1M }
ENTRY(reinicio)
SECTIONS
{
    .text : { KEEP(*(.vectores)) *(.text*) } > RAM
    .rodata : { *(.rodata*) } > RAM
    .ARM.exidx : { *(.ARM.exidx*) } > RAM
    .data : { *(.data*) } > RAM
    .bss : { __bss_start__ = .; *(.bss*) *(COMMON) . = ALIGN(4); __bss_end__ = .; } > RAM
    /* The stack, painted before the runs so that its high-water mark shows. */
    .pila (NOLOAD) : { . = ALIGN(8); __pila_fondo__ = .; . += 8192; __pila_tope__ = .; } > RAM
    end = .;
}
