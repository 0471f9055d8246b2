/*
 * Writes the bytes of a system file from plain settings, so that tests of the reader do not depend
 * on the program's own writer. A test changes fields of Ajustes, and the constructor of
 * ArchivoAMano then appends the whole file in order: header, input variables, output variable,
 * rules and operators. Counts that the file claims are kept apart from the records really written,
 * which lets a file lie about its size.
 */
#pragma once
// System files assembled field by field, independently of the writer, with
// knobs that damage one field at a time.

#include <cstdint>
#include <cstring>
#include <string>

namespace brumiax::prueba {

// The fields of the default system's file, each replaceable.
struct Ajustes {
    // Without the mark, neither ':' nor the version is written, and texts fall back to one-byte
    // lengths.
    bool marca = true;
    std::uint32_t version = 0x101;  // 0x100 and below: one-byte text lengths
    std::string cabecera = "BRUMIAX 1.0";
    std::string descripcion;
    // The claimed count; registrosEntrada decides how many records follow.
    std::uint32_t variablesEntrada = 1;
    std::string nombreEntrada = "Input 1";
    std::int32_t intervalosEntrada = 20;
    std::uint32_t conjuntosEntrada = 3;
    std::uint32_t conjuntosEscritos = 3;  // set records of the input; 3 or more
    std::int32_t formaPrimerConjunto = 0;
    std::string nombrePrimerConjunto = "Label 1";
    std::int32_t difusorEntrada = 8;
    std::int32_t puntosDifusor = 1;
    // Input variable records written, all alike; the rules name each of them.
    std::uint32_t registrosEntrada = 1;
    std::uint32_t variablesSalida = 1;
    std::int32_t intervalosSalida = 20;
    std::uint32_t reglas = 1;
    std::uint32_t reglasEscritas = 3;  // at most this many rule records follow
    std::uint32_t entradasMotor = 1;
    std::uint32_t salidasMotor = 1;
    // Counts from 0, whereas the reader's messages count from 1: a 3 here is reported as set 4.
    std::int32_t antecedente = 0;
    std::int32_t consecuente = 0;
    std::int32_t implicacion = 1;
    std::int32_t composicion = 1;
    std::int32_t y = 1;
    std::int32_t concresor = 3;
    std::int32_t conjuncion = 10;
};

class ArchivoAMano {
public:
    explicit ArchivoAMano(const Ajustes& a) : A(a) {
        if (A.marca) {
            Bytes += ':';
            palabra(A.version);
        }
        texto(A.cabecera);
        texto(A.descripcion);
        palabra(A.variablesEntrada);
        for (std::uint32_t i = 0; i < A.registrosEntrada; ++i)
            variable(A.nombreEntrada, A.intervalosEntrada, A.conjuntosEntrada, A.conjuntosEscritos,
                     A.formaPrimerConjunto, A.nombrePrimerConjunto, A.difusorEntrada,
                     A.puntosDifusor);
        palabra(A.variablesSalida);
        variable("Output 1", A.intervalosSalida, 3, 3, 0, "Label 1", 8, 1);
        palabra(A.reglas);
        palabra(A.entradasMotor);
        palabra(A.salidasMotor);
        // Stops at the smaller number, so a claim of 100000000 rules still writes three.
        for (std::uint32_t r = 0; r < A.reglas && r < A.reglasEscritas; ++r) {
            for (std::uint32_t i = 0; i < A.registrosEntrada; ++i) entero(A.antecedente);
            entero(A.consecuente);
            for (std::uint32_t i = 0; i < A.registrosEntrada; ++i) real(1.0f);  // modifier
            real(1.0f);                                                         // certainty
        }
        entero(A.implicacion);
        entero(A.composicion);
        real(0.0f);
        entero(A.y);
        real(0.0f);
        entero(A.concresor);
        entero(A.conjuncion);
        real(0.0f);
    }
    const std::string& bytes() const { return Bytes; }

private:
    // Lowest byte first whatever the host's order: 0x101 becomes 01 01 00 00.
    void palabra(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) Bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    void entero(std::int32_t v) { palabra(static_cast<std::uint32_t>(v)); }
    void real(float v) {
        // Copies the bits without converting the value; 1.0f is written as 00 00 80 3F.
        std::uint32_t b;
        std::memcpy(&b, &v, 4);
        palabra(b);
    }
    void texto(const std::string& t) {
        // "Label 1" gets the length 07 00 00 00, or the single byte 07 in the older layout, where
        // a length above 255 would not fit.
        if (A.marca && A.version > 0x100)
            palabra(static_cast<std::uint32_t>(t.size()));
        else
            Bytes += static_cast<char>(t.size());
        Bytes += t;
    }
    // Only the first set takes its shape and name from the caller. conjuntos is merely the number
    // claimed, and three sets are written even when escritos is smaller.
    void variable(const std::string& nombre, std::int32_t intervalos, std::uint32_t conjuntos,
                  std::uint32_t escritos, std::int32_t forma, const std::string& primerNombre,
                  std::int32_t difusor, std::int32_t puntos) {
        texto(nombre);
        real(-1.0f);
        real(1.0f);
        entero(intervalos);
        real(0.1f);
        palabra(conjuntos);
        entero(forma);
        texto(primerNombre);
        real(-1.0f), real(-0.5f), real(0.0f);
        entero(1);
        texto("Label 2");
        real(-0.5f), real(0.0f), real(0.5f);
        entero(3);
        texto("Label 3");
        real(0.0f), real(0.5f), real(1.0f);
        // Extra sets repeat the shape and points of fixed values; c = 3 writes "Label 4".
        for (std::uint32_t c = 3; c < escritos; ++c) {
            entero(1);
            texto("Label " + std::to_string(c + 1));
            real(0.0f), real(0.5f), real(1.0f);
        }
        entero(difusor);
        real(0.0f), real(0.01f);
        entero(puntos);
    }

    // A copy, so later changes to the caller's settings have no effect on the bytes.
    Ajustes A;
    std::string Bytes;
};

}  // namespace brumiax::prueba
