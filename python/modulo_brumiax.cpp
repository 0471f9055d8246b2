// The `brumiax._brumiax` Python module, which the package `brumiax` gives
// out: the public library with NumPy arrays (or pandas tables) in and out.
// Evaluation runs without the interpreter lock, so other Python threads go
// on meanwhile.

#include "aprendizaje.h"
#include "conversiones.h"

#include <brumiax/brumiax.hpp>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>

namespace py = pybind11;
using brumiax::System;

namespace {

// Handles a table or an array. A table goes to the Python helper with the options unchanged, and
// that helper's result is returned as it is; anything else is checked, given a result array of
// matching form and evaluated in one batch call.
py::object evaluar(const System& s, py::handle x, bool clamp, int threads) {
    const py::module_ tablas = py::module_::import("brumiax._tablas");
    // The reference policy passes the helper this same System rather than a copy of it. The
    // reference owns nothing, which holds because the caller's object outlives the call.
    if (tablas.attr("es_tabla")(x).cast<bool>())
        return tablas.attr("evaluar_tabla")(py::cast(s, py::return_value_policy::reference), x,
                                            clamp, threads);
    const Entradas e = entradasDe(x, s.inputCount(), "x");
    const std::size_t salidas = s.outputCount();
    // The result keeps the form of the input: with two inputs and three outputs, (4, 2) gives (4,
    // 3) and (2,) gives (3,). The memory starts uninitialised and evaluateBatch has to fill it.
    py::array_t<float> y =
        e.unaFila ? py::array_t<float>(std::vector<py::ssize_t>{static_cast<py::ssize_t>(salidas)})
                  : py::array_t<float>(std::vector<py::ssize_t>{static_cast<py::ssize_t>(e.filas),
                                                                static_cast<py::ssize_t>(salidas)});
    // Both pointers are taken while the lock is still held, since data() and mutable_data() read
    // Python objects. The arrays e and y stay in scope until the evaluation is over and keep the
    // memory alive.
    const float* datos = e.valores.data();
    float* destino = y.mutable_data();
    {
        // The inner braces set how long the lock is released. Its destructor takes the lock back
        // before y is returned, and also when evaluateBatch throws, so that the error is
        // translated with the lock held. No Python object may be touched inside.
        py::gil_scoped_release sinBloqueo;
        s.evaluateBatch(datos, e.filas, destino, brumiax::EvaluationOptions{clamp, threads});
    }
    return y;
}

// Gives the input of the methods that look at a single vector. The values are copied because the
// array held by e may be freed on return.
std::vector<float> unVector(const System& s, py::handle x) {
    const Entradas e = entradasDe(x, s.inputCount(), "x");
    // The test is on the number of dimensions, not of rows: [1, 2] is accepted for two inputs,
    // while [[1, 2]] is refused although it holds one row.
    if (!e.unaFila)
        throw py::value_error("x must be one vector of " + std::to_string(s.inputCount()) +
                              " inputs");
    return std::vector<float>(e.valores.data(), e.valores.data() + s.inputCount());
}

// Keeps just the degree of each RuleFiring, at the position the library returned it.
py::array_t<float> disparos(const System& s, py::handle x, bool clamp) {
    const std::vector<float> v = unVector(s, x);
    std::vector<brumiax::RuleFiring> f;
    {
        // f is a plain C++ vector, so it can be filled without the lock; the NumPy array is made
        // after this block, when the lock is back.
        py::gil_scoped_release sinBloqueo;
        f = s.ruleFirings(v, brumiax::EvaluationOptions{clamp, 1});
    }
    py::array_t<float> grados(static_cast<py::ssize_t>(f.size()));
    for (std::size_t j = 0; j < f.size(); ++j)
        grados.mutable_at(static_cast<py::ssize_t>(j)) = f[j].degree;
    return grados;
}

// The output index is 0-based and unsigned: pybind11 refuses -1 with a TypeError, so it cannot
// stand for the last output. An index past the end is passed on to the library as it is.
py::tuple agregada(const System& s, py::handle x, std::size_t output, bool clamp) {
    const std::vector<float> v = unVector(s, x);
    brumiax::AggregatedOutput a;
    {
        py::gil_scoped_release sinBloqueo;
        a = s.aggregatedOutput(output, v, brumiax::EvaluationOptions{clamp, 1});
    }
    // Given a count and a pointer without an owner, array_t copies the values, so the two arrays
    // stay valid after a is destroyed.
    return py::make_tuple(
        py::array_t<float>(static_cast<py::ssize_t>(a.points.size()), a.points.data()),
        py::array_t<float>(static_cast<py::ssize_t>(a.degrees.size()), a.degrees.data()));
}

}  // namespace

// Runs once, when the module is first imported. The description classes are registered before
// System's methods so that the signatures pybind11 writes into the docstrings name Variable or
// Rule instead of the C++ types.
PYBIND11_MODULE(_brumiax, m) {
    m.doc() =
        "Make, load, describe, evaluate and save BRUMIAX fuzzy logic systems (.dif, .fis, .fcl).";
    m.attr("__version__") = BRUMIAX_VERSION_STRING;
    registrarErrores(m);
    registrarDescripciones(m);

    py::class_<System> clase(m, "System",
                             "A fuzzy logic system: brumiax.System() to build one, brumiax.load() "
                             "to read one.");
    // These two calls add further members to the same class object, and the chain below goes on
    // with it. The learning part also receives the module itself.
    registrarConstruccion(clase);
    registrarAprendizaje(m, clase);
    // py::kw_only makes the options after it keyword-only: evaluate(x, threads=0) works and
    // evaluate(x, True, 0) raises TypeError. In aggregated the output index comes before that
    // mark, so aggregated(x, 1) is allowed.
    clase
        .def_property("description", &System::description, &System::setDescription,
                      "The system's description text (up to 29 characters are kept).")
        .def_property_readonly("inputs", &System::inputs, "The input variables, in order.")
        .def_property_readonly("outputs", &System::outputs, "The output variables, in order.")
        .def_property_readonly("rules", &System::rules, "The rules, in order.")
        .def_property_readonly("operators", &System::operators, "The inference operators.")
        .def_property_readonly(
            "import_notes", &System::importNotes,
            "What the import of a .fis or .fcl file noted; empty for a .dif file.")
        .def("evaluate", &evaluar, py::arg("x"), py::kw_only(), py::arg("clamp") = true,
             py::arg("threads") = 1,
             R"(Crisp outputs of the input vectors in x.

x is an array of shape (n, inputs), giving an array of shape (n, outputs),
or one vector of shape (inputs,), giving (outputs,), or a pandas DataFrame
with one column per input, named after it (in any order), giving a
DataFrame with one column per output and x's index. Values are taken as
float32, as the system computes in single precision; the result is float32.
With clamp, each input is first clamped to its variable's range. threads:
1 evaluates on the calling thread, 0 lets the library choose.

Raises ValueError for a wrong shape, missing or unknown columns or a value
that is not a finite number, TypeError for values that are not real numbers.)")
        .def("fired", &disparos, py::arg("x"), py::kw_only(), py::arg("clamp") = true,
             R"(Firing degree of every rule for one input vector, shape (rules,).

The degree is the antecedent's at the crisp inputs, with hedges, the AND
operator and the rule's weight applied; 0 for a rule whose antecedent sets do
not overlap the input fuzzifiers, which concludes nothing.)")
        .def(
            "no_rule_fired",
            [](const System& s, py::handle x, bool clamp) {
                // The same steps as in disparos: the vector is checked and copied under the lock,
                // evaluated without it, and the result converted once the lock is back.
                const std::vector<float> v = unVector(s, x);
                std::vector<bool> vacias;
                {
                    py::gil_scoped_release sinBloqueo;
                    vacias = s.noRuleFired(v, brumiax::EvaluationOptions{clamp, 1});
                }
                py::list lista;
                // Iterating a std::vector<bool> yields proxy objects; naming the type bool turns
                // each into a plain value, which append stores as True or False.
                for (bool b : vacias) lista.append(b);
                return lista;
            },
            py::arg("x"), py::kw_only(), py::arg("clamp") = true,
            R"(Per output, whether no rule concluded anything for one input vector.

There the output gives its value when no rule fires (Variable.no_rule_value).)")
        .def("aggregated", &agregada, py::arg("x"), py::arg("output") = 0, py::kw_only(),
             py::arg("clamp") = true,
             R"(The union of all rules' conclusions for one output and one input vector.

Returns (points, degrees): the output variable's grid and the union's
membership at each point, two float32 arrays of the same length.)")
        .def(
            "save", [](const System& s, py::object path) { s.save(rutaDe(path)); }, py::arg("path"),
            R"(Writes the system: .fis or .fcl by the extension (refused when the format
cannot say the whole system), the .dif format otherwise.)")
        .def("__repr__", [](const System& s) {
            // Uses the counts rather than the full descriptions, giving for example
            // "<brumiax.System 'tip' inputs=2 outputs=1 rules=3>".
            return "<brumiax.System '" + s.description() +
                   "' inputs=" + std::to_string(s.inputCount()) +
                   " outputs=" + std::to_string(s.outputCount()) +
                   " rules=" + std::to_string(s.ruleCount()) + ">";
        });

    // The path is taken as a plain object so that rutaDe can accept str, bytes and os.PathLike
    // alike; a wrong type raises TypeError before any file is opened. Unlike the evaluations,
    // loading and saving keep the interpreter lock.
    m.def(
        "load", [](py::object path) { return System::load(rutaDe(path)); }, py::arg("path"),
        R"(Loads a system from a .dif file, or imports a .fis or .fcl file (by its extension).

Raises OSError naming the reason when the file cannot be read (missing, a
folder, not permitted), brumiax.DamagedFileError (a ValueError) when it holds
no valid system, and ValueError for a path with a NUL character.)");
}
