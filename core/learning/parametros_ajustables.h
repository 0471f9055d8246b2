#pragma once
// A system's tunable numbers as one vector, with the bounds and the order
// constraints that keep every set valid, and the way back into the system.

#include <memory>
#include <vector>

namespace brumiax {

class ConjuntoDifuso;
class DocumentoSistema;

// a . x <= 0 over the positions of the vector named by `indices`.
struct RestriccionLineal {
    std::vector<int> indices;
    std::vector<double> coeficientes;
};

class ParametrosAjustables {
public:
    ParametrosAjustables(const DocumentoSistema& documento, bool reglas);

    int tamano() const { return static_cast<int>(Inicial.size()); }
    const std::vector<double>& inicial() const { return Inicial; }
    const std::vector<double>& minimos() const { return Minimos; }
    const std::vector<double>& maximos() const { return Maximos; }
    const std::vector<RestriccionLineal>& restricciones() const { return Restricciones; }

    // Puts x into the document, which must be the system this was made from
    // or a copy of it. Key points out of order are put in order first: an
    // optimiser may try a point that breaks a constraint a little.
    void aplicar(const std::vector<double>& x, DocumentoSistema& documento) const;

private:
    struct Bloque {
        bool salida;
        int variable;
        int posicion;
        int inicio;
        int cuenta;
        bool lineal;  // the parameters of a linear conclusion, not key points
        std::shared_ptr<const ConjuntoDifuso> original;
    };
    std::vector<Bloque> Bloques;
    int InicioPesos = -1;
    std::vector<double> Inicial, Minimos, Maximos;
    std::vector<RestriccionLineal> Restricciones;
};

}  // namespace brumiax
