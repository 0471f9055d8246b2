// Learning from data through the public library: genfis and System::tune.

#include <brumiax/brumiax.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Samples stored row by row: `x` holds two inputs per row, so row f starts at `x[2 * f]`, and `y`
// holds one output.
struct Datos {
    std::vector<double> x, y;
    std::size_t filas = 0;
};

// z = x * y + x on a 9 x 9 grid of [0, 1]^2.
Datos producto() {
    // Yields 81 rows. For i = 4 and j = 8 the inputs are 0.5 and 1, and the output is 0.5 + 0.5 =
    // 1.
    Datos d;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            const double a = i / 8.0, b = j / 8.0;
            d.x.insert(d.x.end(), {a, b});
            d.y.push_back(a * b + a);
            ++d.filas;
        }
    return d;
}

}  // namespace

TEST(BibliotecaAprendizaje, GenfisThenTuneLearnsAndReportsTheHistory) {
    const Datos d = producto();
    brumiax::InitialSystemOptions o;
    o.sets = {3, 2};
    brumiax::System s = brumiax::System::genfis(d.x.data(), d.y.data(), d.filas, 2, 1, o);
    // One rule per combination of sets: 3 * 2 = 6.
    EXPECT_EQ(s.rules().size(), 6u);
    brumiax::TuneOptions t;
    t.epochs = 12;
    int vistas = 0;
    // The training data double as checking data, which is what makes a checking error available.
    // The callback also proves that epochs are numbered from 1 without gaps.
    const brumiax::TuneResult r = s.tune(d.x.data(), d.y.data(), d.filas, d.x.data(), d.y.data(),
                                         d.filas, t, [&](const brumiax::TuneEpoch& e) {
                                             EXPECT_EQ(e.epoch, ++vistas);
                                             return true;
                                         });
    EXPECT_EQ(r.history.size(), 12u);
    EXPECT_LT(r.trainingError, r.initialError);
    EXPECT_FALSE(std::isnan(r.checkingError));
    // The kept system evaluates to the reported error.
    double suma = 0.0;
    // Recomputes the root mean square error from the tuned system itself, so a result that
    // described some other epoch's parameters would fail the comparison.
    for (std::size_t f = 0; f < d.filas; ++f) {
        const double e = s.evaluate({float(d.x[2 * f]), float(d.x[2 * f + 1])})[0] - d.y[f];
        suma += e * e;
    }
    EXPECT_NEAR(std::sqrt(suma / d.filas), r.trainingError, 1e-6 * r.trainingError);
}

TEST(BibliotecaAprendizaje, BadCallsThrowAndChangeNothing) {
    const Datos d = producto();
    brumiax::System s = brumiax::System::genfis(d.x.data(), d.y.data(), d.filas, 2, 1);
    // Serialised before any bad call, so the final comparison can detect even a partial change.
    const std::string antes = s.toBytes();
    std::vector<double> conNan = d.x;
    // With two inputs per row, index 7 is 2 * 3 + 1: row 3 counting from 0, second input, matching
    // the expected message.
    conNan[7] = NAN;
    brumiax::TuneOptions desconocido;
    desconocido.method = "annealing";
    struct Caso {
        std::function<void()> llamada;
        const char* mensaje;
    };
    const Caso casos[] = {
        {[&] { s.tune(conNan.data(), d.y.data(), d.filas, nullptr, nullptr, 0); },
         "training row 3: input 2 is not a finite number"},
        {[&] { s.tune(nullptr, nullptr, 5, nullptr, nullptr, 0); },
         "the training arrays must not be null"},
        {[&] { s.tune(d.x.data(), d.y.data(), d.filas, nullptr, nullptr, 0, desconocido); },
         "unknown tuning method 'annealing'"},
        {[&] { s.tune(d.x.data(), d.y.data(), 3, nullptr, nullptr, 0); },
         "the training data have 3 rows, fewer than the 12 parameters to learn from them"},
        {[&] { brumiax::System::genfis(d.x.data(), d.y.data(), d.filas, 2, 0); },
         "genfis needs at least one input and one output"},
    };
    // Reaching the line after the call means nothing was thrown, which is recorded as a failure
    // without stopping the remaining cases.
    for (const Caso& c : casos) {
        try {
            c.llamada();
            ADD_FAILURE() << "no error for " << c.mensaje;
        } catch (const brumiax::Error& e) {
            EXPECT_EQ(e.kind(), brumiax::Error::Kind::InvalidArgument);
            EXPECT_STREQ(e.what(), c.mensaje);
        }
    }
    EXPECT_EQ(s.toBytes(), antes);
}
