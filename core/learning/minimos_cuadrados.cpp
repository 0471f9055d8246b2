/*
 * Fits the conclusions of a Sugeno network to data, one output at a time, with the rules' firing
 * degrees given. Each row that fires becomes one linear equation in the output's unknowns, and the
 * equations are solved through the normal matrix, with a slower decomposition as the way out. The
 * solution is written straight into the network, and an output that cannot be solved keeps the
 * conclusions it had.
 */
#include "learning/minimos_cuadrados.h"

#include "learning/red_sugeno.h"

#include <Eigen/Dense>

#include <cmath>

namespace brumiax {

namespace {

// Where each conclusion's unknowns start, and how many there are in all.
std::vector<int> columnas(const SalidaRed& s, int n, int& total) {
    // A linear conclusion takes n + 1 columns and a constant one takes 1. With n = 2 and the
    // conclusions linear, constant, linear, the starts are 0, 3 and 4 and the total is 7.
    std::vector<int> inicio;
    total = 0;
    for (const ConclusionRed& z : s.conclusiones) {
        inicio.push_back(total);
        total += z.lineal ? n + 1 : 1;
    }
    return inicio;
}

}  // namespace

// The largest and not the sum, because each output is solved as a problem of its own on the same
// rows.
int numeroIncognitas(const RedSugeno& red) {
    int mayor = 0;
    for (const SalidaRed& s : red.salidasRed()) {
        int total = 0;
        columnas(s, red.numeroEntradas(), total);
        mayor = std::max(mayor, total);
    }
    return mayor;
}

void conclusionesPorMinimosCuadrados(RedSugeno& red, const std::vector<double>& disparo,
                                     const std::vector<double>& x, const std::vector<double>& t,
                                     int filas) {
    const int n = red.numeroEntradas();
    const int m = red.numeroSalidas();
    const std::size_t reglas = red.reglas().size();
    for (int k = 0; k < m; ++k) {
        SalidaRed& s = red.salidasRed()[static_cast<std::size_t>(k)];
        int total = 0;
        const std::vector<int> inicio = columnas(s, n, total);
        if (total == 0) continue;
        Eigen::MatrixXd a = Eigen::MatrixXd::Zero(filas, total);
        Eigen::VectorXd b(filas);
        int usadas = 0;
        for (int r = 0; r < filas; ++r) {
            const double* f = disparo.data() + static_cast<std::size_t>(r) * reglas;
            const double* xr = x.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(n);
            double den = 0.0;
            for (std::size_t q = 0; q < reglas; ++q)
                if (red.reglas()[q].conclusion[static_cast<std::size_t>(k)] >= 0) den += f[q];
            // A row where nothing fires gives the output's own value whatever
            // the conclusions are.
            if (den == 0.0) continue;
            // The weighted average divides by the sum of the degrees: 0.2 and 0.6 become 0.25 and
            // 0.75. The weighted sum uses the degrees as they are.
            const double escala = s.suma ? 1.0 : 1.0 / den;
            for (std::size_t q = 0; q < reglas; ++q) {
                const int c = red.reglas()[q].conclusion[static_cast<std::size_t>(k)];
                if (c < 0 || f[q] == 0.0) continue;
                const double w = f[q] * escala;
                const int col = inicio[static_cast<std::size_t>(c)];
                if (s.conclusiones[static_cast<std::size_t>(c)].lineal) {
                    // Added and not assigned, since several rules can share one conclusion and
                    // their weights then fall on the same columns.
                    for (int i = 0; i < n; ++i) a(usadas, col + i) += w * xr[i];
                    a(usadas, col + n) += w;
                } else {
                    a(usadas, col) += w;
                }
            }
            b(usadas) = t[static_cast<std::size_t>(r) * static_cast<std::size_t>(m) +
                          static_cast<std::size_t>(k)];
            // The rows used are packed at the top of `a` and `b`, so those skipped above leave no
            // zero equations in between.
            ++usadas;
        }
        if (usadas == 0) continue;
        const auto filasUsadas = a.topRows(usadas);
        Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(total, total);
        // Only the lower triangle is computed; the next statement mirrors it, so that the full
        // matrix can be used.
        normal.selfadjointView<Eigen::Lower>().rankUpdate(filasUsadas.transpose());
        normal = normal.selfadjointView<Eigen::Lower>();
        const Eigen::VectorXd lado = filasUsadas.transpose() * b.head(usadas);
        // A rule that hardly fires on the data leaves its unknowns all but
        // free; the smallest of ridges keeps them where the data put them
        // and the others exact.
        const double ridge = 1e-12 * std::max(1e-300, normal.diagonal().maxCoeff());
        normal.diagonal().array() += ridge;
        Eigen::VectorXd theta = normal.ldlt().solve(lado);
        // This works on the equations themselves and not on their normal matrix, whose condition
        // number is the square of theirs.
        if (!theta.allFinite())
            theta = filasUsadas.completeOrthogonalDecomposition().solve(b.head(usadas));
        if (!theta.allFinite()) continue;
        for (std::size_t c = 0; c < s.conclusiones.size(); ++c) {
            ConclusionRed& z = s.conclusiones[c];
            for (std::size_t p = 0; p < z.c.size(); ++p)
                z.c[p] = theta(inicio[c] + static_cast<int>(p));
        }
    }
}

}  // namespace brumiax
