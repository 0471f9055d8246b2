// genfis and System.tune: learning from data in NumPy arrays.

#include "aprendizaje.h"

#include "brumiax/error.hpp"

#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <string>

namespace py = pybind11;
using brumiax::System;

namespace {

using Matriz = py::array_t<double, py::array::c_style | py::array::forcecast>;

// `a` as rows of `columnas` values (a 1-D array is one column when
// `columnas` is 1, as scikit-learn gives one target).
Matriz matrizDe(py::handle a, std::size_t columnas, const char* nombre) {
    // asarray lets lists, tuples and other array-likes in, and gives an array whose dtype can be
    // examined before anything is converted.
    const py::array arr = py::module_::import("numpy").attr("asarray")(a);
    const char tipo = arr.dtype().kind();
    // The forcecast conversion below would accept more than real numbers, so the kind is tested
    // first: floats, signed and unsigned integers pass, while booleans ('b'), complex ('c'), text
    // ('U') and objects ('O') raise TypeError.
    if (tipo != 'f' && tipo != 'i' && tipo != 'u')
        throw py::type_error(std::string(nombre) + " must hold real numbers, not values of dtype " +
                             py::str(arr.dtype()).cast<std::string>());
    // Gives doubles in contiguous row-major order, copying only when the array is not so already.
    // Callers hand data() to the library as a bare pointer, and a transposed or strided array
    // would be read in the wrong order without this step.
    Matriz m = Matriz::ensure(arr);
    if (!m) throw py::error_already_set();
    // A vector of 5 targets for one output counts as 5 rows of one column; its memory is laid out
    // just like a (5, 1) array, so no reshape is needed.
    const bool columna = m.ndim() == 1 && columnas == 1;
    // Any other shape must be 2-D with exactly `columnas` columns. The message picks its last word
    // from the argument's name: "y" and "check_y" contain a y and say "output", "x" and "check_x"
    // say "input".
    if (!columna && !(m.ndim() == 2 && static_cast<std::size_t>(m.shape(1)) == columnas))
        throw py::value_error(
            std::string(nombre) + " must have " + std::to_string(columnas) + " columns, one per " +
            (std::string(nombre).find('y') != std::string::npos ? "output" : "input"));
    return m;
}

std::size_t filas(const Matriz& m) {
    // A 0-D array has no first dimension, and asking pybind11 for shape(0) would throw, so it
    // counts as no rows.
    return m.ndim() == 0 ? 0 : static_cast<std::size_t>(m.shape(0));
}

// The library takes one row count for both pointers. Were y shorter than x, it would read past the
// end of y, so this has to run before the data goes down.
void mismasFilas(const Matriz& x, const Matriz& y, const char* que) {
    if (filas(x) != filas(y))
        throw py::value_error(std::string(que) + ": x has " + std::to_string(filas(x)) +
                              " rows and y " + std::to_string(filas(y)) +
                              "; one row of each is one example");
}

// Builds the dict that tune returns. Its keys are what Python callers read, so renaming one breaks
// them; each epoch becomes a tuple in the same order as the progress arguments.
py::dict resultado(const brumiax::TuneResult& r) {
    py::list historia;
    for (const brumiax::TuneEpoch& e : r.history)
        historia.append(py::make_tuple(e.epoch, e.training, e.checking));
    py::dict d;
    d["history"] = historia;
    d["kept_epoch"] = r.keptEpoch;
    d["stopped"] = r.stopped;
    d["initial_error"] = r.initialError;
    d["training_error"] = r.trainingError;
    d["checking_error"] = r.checkingError;
    d["cross_validation_error"] = r.crossValidationError;
    d["output_errors"] = r.outputErrors;
    return d;
}

}  // namespace

// genfis becomes a function of the module and tune a method of the class. Both check shapes and
// types here, because the library sees only pointers and counts.
void registrarAprendizaje(py::module_& m, py::class_<System>& clase) {
    m.def(
        "genfis",
        [](py::handle x, py::handle y, std::vector<int> sets, const std::string& shape,
           const std::string& output, double cluster) {
            const py::array ax = py::module_::import("numpy").attr("asarray")(x);
            // The number of inputs is read from the second dimension, so x must be 2-D even for
            // one input: 5 values of one input need shape (5, 1).
            if (ax.ndim() != 2) throw py::value_error("x must have shape (rows, inputs)");
            const std::size_t n = static_cast<std::size_t>(ax.shape(1));
            const py::array ay = py::module_::import("numpy").attr("asarray")(y);
            // A vector is one output and a matrix has one per column. Any other number of
            // dimensions gives 0, which the next check refuses together with a matrix of no
            // columns.
            const std::size_t k = ay.ndim() == 1   ? 1
                                  : ay.ndim() == 2 ? static_cast<std::size_t>(ay.shape(1))
                                                   : 0;
            if (k == 0) throw py::value_error("y must have shape (rows,) or (rows, outputs)");
            // The column counts were just taken from these arrays, so the shape test holds by
            // construction; what matters here is the dtype test and the conversion to contiguous
            // doubles.
            const Matriz mx = matrizDe(ax, n, "x"), my = matrizDe(ay, k, "y");
            mismasFilas(mx, my, "genfis");
            // Tested by hand because the option below is a plain bool, and a misspelt word would
            // otherwise pass for "constant".
            if (output != "linear" && output != "constant")
                throw py::value_error("output must be 'linear' or 'constant'");
            brumiax::InitialSystemOptions o;
            o.sets = std::move(sets);
            o.shape = shape;
            o.linear = output == "linear";
            o.clusterRadius = cluster;
            // mx and my own the memory behind the pointers and stay alive until the call returns.
            return System::genfis(mx.data(), my.data(), filas(mx), n, k, o);
        },
        py::arg("x"), py::arg("y"), py::kw_only(), py::arg("sets") = std::vector<int>{2},
        py::arg("shape") = "gbellmf", py::arg("output") = "linear", py::arg("cluster") = 0.0,
        R"(A first Sugeno system from data, its conclusions fitted by least squares.

x holds one row of inputs per example, y the outputs (one column per output,
or a vector for one). Without cluster: a grid of `sets` sets per input (one
count, or one per input) of `shape` ("gbellmf", "gaussmf", "gauss2mf", "trimf",
"trapmf", "dsigmf", "psigmf"), one rule per combination. With cluster (a radius
of influence above 0 and at most 1): subtractive clustering, one rule per
cluster. output: "linear" or "constant" conclusions.)");

    clase.def(
        "tune",
        [](System& s, py::handle x, py::handle y, py::handle check_x, py::handle check_y,
           const std::string& method, int epochs, int budget, unsigned seed, int folds, bool rules,
           const std::function<bool(int, double, double)>& progress) {
            // The expected widths come from the system itself, so data made for another number of
            // inputs or outputs stops here.
            const Matriz mx = matrizDe(x, s.inputCount(), "x");
            const Matriz my = matrizDe(y, s.outputCount(), "y");
            mismasFilas(mx, my, "training data");
            // One without the other would leave the checking error with nothing to compare, so a
            // lone argument is an error.
            if (check_x.is_none() != check_y.is_none())
                throw py::value_error("give both check_x and check_y, or neither");
            Matriz cx, cy;
            if (!check_x.is_none()) {
                cx = matrizDe(check_x, s.inputCount(), "check_x");
                cy = matrizDe(check_y, s.outputCount(), "check_y");
                mismasFilas(cx, cy, "checking data");
            }
            brumiax::TuneOptions o;
            o.method = method;
            o.epochs = epochs;
            o.budget = budget;
            o.seed = seed;
            o.folds = folds;
            o.rules = rules;
            // When this is false the call below gets null pointers and 0 rows, which the library
            // takes as no checking data. Checking arrays with 0 rows end up the same way.
            const bool conControl = !check_x.is_none();
            const brumiax::TuneResult r =
                s.tune(mx.data(), my.data(), filas(mx), conControl ? cx.data() : nullptr,
                       conControl ? cy.data() : nullptr, conControl ? filas(cx) : 0, o,
                       [&](const brumiax::TuneEpoch& e) {
                           // progress=None arrives as an empty std::function, which must not be
                           // called, so it is tested first and counts as "go on".
                           return !progress || progress(e.epoch, e.training, e.checking);
                       });
            return resultado(r);
        },
        py::arg("x"), py::arg("y"), py::kw_only(), py::arg("check_x") = py::none(),
        py::arg("check_y") = py::none(), py::arg("method") = "hybrid", py::arg("epochs") = 10,
        py::arg("budget") = 2000, py::arg("seed") = 1, py::arg("folds") = 0,
        py::arg("rules") = false, py::arg("progress") = py::none(),
        R"(Learns the system's parameters from data, in place; returns the history.

method "hybrid" (least squares and gradient descent; Sugeno systems with the
product AND and the weighted average or sum) runs `epochs` epochs; "cobyla" and
"isres" tune any system without derivatives within `budget` evaluations
(`seed` for isres, `folds` for k-fold cross-validation, `rules` for the rules'
weights and linear coefficients too). progress(epoch, training, checking) is
called after every epoch; returning False stops, keeping the best system so
far. Returns a dict: history (a list of (epoch, training, checking) root mean
square errors, checking NaN without checking data), kept_epoch, stopped,
initial_error, training_error, checking_error, cross_validation_error and
output_errors, the last ones computed by the engine on the kept system.)");
}
