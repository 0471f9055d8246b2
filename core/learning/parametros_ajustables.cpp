/*
 * Flattens a system's movable numbers into one vector for an optimiser and puts such a vector
 * back. The constructor lays the vector out as blocks, one per set, the input sets before the
 * output sets and the rule weights last, and records bounds and order constraints beside them.
 * Applying a vector walks the same blocks, so it depends on the sets and rules keeping the
 * positions they had at construction. Bounds and constraints are chosen so that the starting
 * values satisfy them.
 */
#include "learning/parametros_ajustables.h"

#include "document/documento_sistema.h"
#include "membership/conjunto_difuso.h"
#include "membership/descriptor_forma.h"

#include <algorithm>
#include <cmath>

namespace brumiax {

namespace {

Universo& universo(DocumentoSistema& d, bool salida) { return salida ? d.salidas() : d.entradas(); }
const Universo& universo(const DocumentoSistema& d, bool salida) {
    return salida ? d.salidas() : d.entradas();
}

// a <= b over two positions.
RestriccionLineal menorOIgual(int a, int b) { return {{a, b}, {1.0, -1.0}}; }

}  // namespace

ParametrosAjustables::ParametrosAjustables(const DocumentoSistema& documento, bool reglas) {
    for (bool salida : {false, true}) {
        const Universo& u = universo(documento, salida);
        for (int vi = 0; vi < u.numeroVariables(); ++vi) {
            const Variable& v = u.variable(vi);
            // A range may be given with its ends swapped; the bounds need them in order.
            const double bajo = std::min(v.rangoMinimo(), v.rangoMaximo());
            const double alto = std::max(v.rangoMinimo(), v.rangoMaximo());
            int anterior = -1;  // the previous set's block, for the order of the sets
            for (int pos = 0; pos < v.numeroConjuntos(); ++pos) {
                const ConjuntoDifuso& s = *v.conjunto(pos);
                Bloque b{salida,
                         vi,
                         pos,
                         tamano(),
                         0,
                         s.identificador() == kConjuntoLineal,
                         std::shared_ptr<const ConjuntoDifuso>(s.clonar())};
                if (b.lineal) {
                    // Without `reglas` linear conclusions are left out of the vector, and so
                    // applying it does not touch them.
                    if (!reglas) continue;
                    for (float c : s.parametros()) {
                        // A coefficient has no range of its own, so it gets one around its start:
                        // 2 may move by 30, from -28 to 32, and 0 may still move by 10.
                        const double margen = 10.0 * (std::fabs(c) + 1.0);
                        Inicial.push_back(c);
                        Minimos.push_back(c - margen);
                        Maximos.push_back(c + margen);
                    }
                    b.cuenta = tamano() - b.inicio;
                    Bloques.push_back(b);
                    continue;
                }
                const int n = s.numeroPuntosClaves();
                // A point list of one point has one degree everywhere (the
                // "any" of an imported rule): nothing to move.
                if (n <= 0 || (s.identificador() == kConjuntoListaPuntos && n == 1)) continue;
                std::vector<float> claves(static_cast<std::size_t>(n));
                s.puntosClaves(claves.data());
                for (int i = 0; i < n; ++i) {
                    const double k = claves[static_cast<std::size_t>(i)];
                    Inicial.push_back(k);
                    // A key point outside the variable's range widens its own bound: with a range
                    // of 0 to 10 and a key point at -2, the minimum is -2, and the start stays
                    // within bounds.
                    Minimos.push_back(std::min(bajo, k));
                    Maximos.push_back(std::max(alto, k));
                    // Neighbours that start out of order get no constraint, since the start itself
                    // would break it.
                    if (i > 0 && claves[static_cast<std::size_t>(i) - 1] <=
                                     claves[static_cast<std::size_t>(i)])
                        Restricciones.push_back(menorOIgual(b.inicio + i - 1, b.inicio + i));
                }
                b.cuenta = n;
                if (anterior >= 0) {
                    // The sets keep their order: the mean of their key points.
                    const Bloque& a = Bloques[static_cast<std::size_t>(anterior)];
                    double ma = 0.0, mb = 0.0;
                    RestriccionLineal r;
                    // The constraint says that the mean of the earlier set minus the mean of this
                    // one is at most 0. For key points 0, 1, 2 and then 2, 4 the means are 1 and
                    // 3; the coefficients are 1/3 three times and -1/2 twice.
                    for (int i = 0; i < a.cuenta; ++i) {
                        ma += Inicial[static_cast<std::size_t>(a.inicio + i)] / a.cuenta;
                        r.indices.push_back(a.inicio + i);
                        r.coeficientes.push_back(1.0 / a.cuenta);
                    }
                    for (int i = 0; i < n; ++i) {
                        mb += Inicial[static_cast<std::size_t>(b.inicio + i)] / n;
                        r.indices.push_back(b.inicio + i);
                        r.coeficientes.push_back(-1.0 / n);
                    }
                    // Sets whose means start in the other order are left free against each other.
                    if (ma <= mb) Restricciones.push_back(r);
                }
                // The index this block is about to get. Linear conclusions and skipped sets never
                // come here, so the next set is compared with the last one that has movable key
                // points.
                anterior = static_cast<int>(Bloques.size());
                Bloques.push_back(b);
            }
        }
    }
    if (reglas) {
        InicioPesos = tamano();
        const MaquinaInferencia& motor = documento.motor();
        for (int j = 0; j < motor.numeroReglas(); ++j) {
            const double w = motor.peso(j);
            Inicial.push_back(w);
            Minimos.push_back(0.0);
            // A weight above 1 keeps its own value as the maximum, so that the start is allowed.
            Maximos.push_back(std::max(1.0, w));
        }
    }
}

// Can be called again and again on one document: key point sets are rebuilt from the copies kept
// at construction, so the result does not build on what an earlier vector left there.
void ParametrosAjustables::aplicar(const std::vector<double>& x,
                                   DocumentoSistema& documento) const {
    for (const Bloque& b : Bloques) {
        Variable& v = universo(documento, b.salida).variable(b.variable);
        std::vector<float> valores;
        for (int i = 0; i < b.cuenta; ++i)
            valores.push_back(static_cast<float>(x[static_cast<std::size_t>(b.inicio + i)]));
        if (b.lineal) {
            // The set stays in its place and only its parameters change, under the name it had at
            // construction.
            nuevosParametros(*v.conjunto(b.posicion), b.original->nombre(), valores);
            continue;
        }
        std::sort(valores.begin(), valores.end());
        std::unique_ptr<ConjuntoDifuso> s = b.original->clonar();
        // A key point moves only as far as its neighbours let it: going up
        // and then down twice brings every one where it is asked to be.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            for (int i = b.cuenta - 1; i >= 0; --i)
                s->nuevoPuntoClave(i, valores[static_cast<std::size_t>(i)]);
            for (int i = 0; i < b.cuenta; ++i)
                s->nuevoPuntoClave(i, valores[static_cast<std::size_t>(i)]);
        }
        // The set goes out and its successor comes in at the same position, because rules refer to
        // sets by position.
        v.eliminarConjuntos(b.posicion);
        v.insertarConjuntos(std::move(s), b.posicion);
    }
    // InicioPesos stays at -1 when the vector was made without the rules; the weights are then
    // left alone.
    if (InicioPesos >= 0) {
        MaquinaInferencia& motor = documento.motor();
        for (int j = 0; j < motor.numeroReglas(); ++j)
            motor.peso(j, static_cast<float>(x[static_cast<std::size_t>(InicioPesos + j)]));
    }
}

}  // namespace brumiax
