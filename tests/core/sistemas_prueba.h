#pragma once
// Systems that use every kind of object the file can hold, for round trips
// and as fuzzing seeds.

#include "document/documento_sistema.h"

#include <memory>
#include <string>
#include <vector>

namespace brumiax::prueba {

inline std::unique_ptr<ConjuntoDifuso> conjunto(int id, const std::string& nombre,
                                                std::vector<float> valores) {
    return crearConjunto(id, nombre, valores.data());
}

inline std::unique_ptr<Difusor> difusor(int id, std::vector<float> argumentos, int puntos) {
    auto d = crearDifusor(id, argumentos.data());
    d->numeroPuntos(puntos);
    d->recalcularIntervalo();
    return d;
}

// Fuzzifier arguments with unequal flanks, for every fuzzifier shape.
inline std::vector<float> argumentosAsimetricos(int id, float centro) {
    switch (numeroArgumentosDifusor(id)) {
        case 2: return {centro, 0.03f};
        case 3: return {centro, 0.1f, 0.25f};
        default: return {centro, 0.3f, 0.1f, 0.05f, 0.2f};
    }
}

// Variant v (0 .. 12) differs in operators, fuzzifiers and defuzzifiers, so
// that the variants together use every identifier of every table.
inline void enriquecer(DocumentoSistema& d, int v) {
    d.AutodefinirEntradaRecta(3, 4);
    d.AutodefinirSalidaCurva(2, 3);
    d.reconstruirMotor();
    d.descripcion(u8"Caf\u00e9 \u20ac " + std::to_string(v));

    Variable& todas = d.entradas().variable(0);
    todas.nombreVariable(u8"Temperatura \u00c1");
    todas.limpiarListaConjuntos();
    const char* nombres[kNumeroFormasConjunto] = {u8"Muy fr\u00eda", u8"Fr\u00eda", "Templada",
                                                  u8"C\u00e1lida",   "Baja",        "Media",
                                                  "Meseta",          "Alta",        "Exacta"};
    for (int id = 0; id < kNumeroFormasConjunto; ++id) {
        const float a = -1.0f + 0.2f * id;
        std::vector<float> valores = {a, a + 0.1f, a + 0.25f, a + 0.375f};
        valores.resize(static_cast<std::size_t>(numeroValoresConjunto(id)));
        todas.adicionarConjuntos(conjunto(id, nombres[id], valores));
    }
    d.entradas().variable(2).rangoMinimo(-10.0f);
    d.entradas().variable(2).rangoMaximo(35.5f);
    d.entradas().variable(2).numeroIntervalos(91);
    d.entradas().variable(2).intervalo(0.5f);

    for (int i = 0; i < d.entradas().numeroVariables(); ++i) {
        const int id = kIdentificadoresDifusor[(v + i) % 5];
        d.entradas().variable(i).difusorEntrada(
            difusor(id, argumentosAsimetricos(id, 0.125f * i), 1 + (v + i) % 4));
    }
    d.reconstruirMotor();

    MaquinaInferencia& m = d.motor();
    const int conjuntos[3] = {kNumeroFormasConjunto, 4, 4};
    for (int r = 0; r < 5; ++r) {
        auto regla = std::make_unique<Regla>(3, 2);
        for (int i = 0; i < 3; ++i) {
            regla->antecedente(i, (r + v + i) % conjuntos[i]);
            regla->modificador(i, i == 1 ? 0.0f : 0.5f * (r + 1));
        }
        for (int k = 0; k < 2; ++k) regla->consecuente(k, (r + k) % 3);
        regla->certeza(1.0f / (r + 1));
        // Half of the variants weigh their rules, so files of both versions occur.
        if (v % 2 == 1) regla->peso(r % 2 == 1 ? 0.5f : 1.0f - 0.125f * r);
        m.adicionarRegla(std::move(regla));
    }
    m.eliminarRegla(0);
    m.implicacion(crearImplicacion(v % kNumeroImplicaciones));
    m.composicion(crearNorma(v % kNumeroNormas, 0.5f + v));
    m.and (crearNorma((v + 4) % kNumeroNormas, 2.25f));
    d.instalarConjuncion(crearNorma((v + 7) % kNumeroNormas, 3.5f));

    BloqueConcrecion& b = d.concreto();
    b.limpiarListaConcresores();
    for (int k = 0; k < d.salidas().numeroVariables(); ++k)
        b.adicionarConcresor(crearConcresor((v + k) % kNumeroConcresores, &m, k, &d.conj()));
    d.definicionReglas(1);
}

inline constexpr int kVariantes = 13;

inline std::string bytesDocumento(const DocumentoSistema& d) {
    return bytesSistemaDif(d.descripcion(), d.entradas(), d.salidas(), d.motor(), d.concreto(),
                           d.conj());
}

}  // namespace brumiax::prueba
