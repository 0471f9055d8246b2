// Making and changing a System from Python, and carrying one between
// processes: pickle, copy and the .dif bytes.

#include "conversiones.h"

#include <brumiax/brumiax.hpp>

#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <optional>

namespace py = pybind11;
using brumiax::System;

namespace {

// (minimum, maximum) from any pair of real numbers.
std::pair<float, float> rangoDe(py::handle rango) {
    // One text serves the three refusals below: a wrong type or an element that is no number gives
    // TypeError, a wrong length ValueError.
    const char* mensaje = "range must be a pair (minimum, maximum) of real numbers";
    // A str is a sequence in Python too, so it is excluded by name. Lists and tuples pass; a set,
    // which has no order, does not.
    if (!py::isinstance<py::sequence>(rango) || py::isinstance<py::str>(rango))
        throw py::type_error(mensaje);
    const py::sequence s = py::reinterpret_borrow<py::sequence>(rango);
    if (s.size() != 2) throw py::value_error(mensaje);
    try {
        // Each element is converted on its own, so (0, 10.5) mixes int and float freely. The order
        // of the two is not compared here.
        return {s[0].cast<float>(), s[1].cast<float>()};
    } catch (const py::cast_error&) {
        throw py::type_error(mensaje);
    }
}

// A list of real numbers from any sequence or 1-D array.
std::vector<float> realesDe(py::handle valores, const char* nombre) {
    // Text and bytes are themselves sequences, so they are turned away before NumPy gets to
    // interpret them.
    if (py::isinstance<py::str>(valores) || py::isinstance<py::bytes>(valores))
        throw py::type_error(std::string(nombre) + " must be a sequence of real numbers");
    // An empty sequence becomes a float64 array of size 0 and passes the test below, giving an
    // empty vector. The default widths=() of set_fuzzifier goes this way.
    const py::array a = py::module_::import("numpy").attr("asarray")(valores);
    const char tipo = a.dtype().kind();
    // Booleans, complex numbers, text and objects are refused by their kind, and tables by their
    // dimensions. A bare number such as 0.5 is 0-D, so it passes and becomes a list of one value.
    if ((tipo != 'f' && tipo != 'i' && tipo != 'u') || a.ndim() > 1)
        throw py::type_error(std::string(nombre) + " must be a sequence of real numbers");
    // Converts to float in contiguous order; the pointer range copied below is only right for an
    // array without strides.
    const auto f = py::array_t<float, py::array::c_style | py::array::forcecast>::ensure(a);
    if (!f) throw py::error_already_set();
    // Copies the values out, so the result does not depend on the Python array, which may be
    // released when this function ends.
    return std::vector<float>(f.data(), f.data() + f.size());
}

float parametroDe(std::optional<double> p) {
    // Tests whether a value was given, not whether it is zero: parameter=0.0 reaches the operator
    // as 0, while None selects the usual parameter.
    return p ? static_cast<float>(*p) : System::kUsualParameter;
}

brumiax::RuleInfo reglaDePosiciones(py::handle antecedentes, py::handle consecuentes, double peso,
                                    py::handle modificadores, py::handle negadas, bool disyuncion) {
    brumiax::RuleInfo r;
    try {
        // Only integers convert to set positions: [1, 0] is accepted, [1.0, 0] ends in the
        // TypeError below. The lengths and the positions themselves are not compared with the
        // system here.
        r.antecedents = antecedentes.cast<std::vector<int>>();
        r.consequents = consecuentes.cast<std::vector<int>>();
        // An argument left as None keeps the default that RuleInfo gives the field. realesDe
        // throws its own type_error, which is not a cast_error, so its message about hedges passes
        // the catch below unchanged.
        if (!modificadores.is_none()) r.hedges = realesDe(modificadores, "hedges");
        if (!negadas.is_none()) r.negated = negadas.cast<std::vector<bool>>();
    } catch (const py::cast_error&) {
        throw py::type_error(
            "a rule by positions takes antecedents and consequents as sequences of set "
            "positions (int), hedges as real numbers and negated as booleans");
    }
    r.weight = static_cast<float>(peso);
    r.disjunction = disyuncion;
    return r;
}

// A rule as text, as a brumiax.Rule, or by positions.
brumiax::RuleInfo reglaDe(py::handle regla, py::handle consecuentes, double peso,
                          py::handle modificadores, py::handle negadas, bool disyuncion) {
    // Tried first, since a Rule is complete in itself: it is returned as it stands, with the
    // weight, hedges, negations and disjunction of its own fields.
    if (py::isinstance<brumiax::RuleInfo>(regla)) {
        if (!consecuentes.is_none())
            throw py::type_error("a brumiax.Rule carries its own consequents");
        return regla.cast<brumiax::RuleInfo>();
    }
    // Without consequents the value cannot be a rule by positions. Text is handled by add_rule and
    // set_rule before they call this function, so what arrives here is some other type.
    if (consecuentes.is_none())
        throw py::type_error(
            "a rule is a text ('if ... then ...'), a brumiax.Rule, or antecedents and "
            "consequents by position");
    // For example add_rule([1, 0], [2], weight=0.5) gives antecedents {1, 0}, consequents {2} and
    // weight 0.5.
    return reglaDePosiciones(regla, consecuentes, peso, modificadores, negadas, disyuncion);
}

// Returns Python bytes, not str, because the content is binary and must not be decoded as text.
// toBytes throws for a system with problems, so to_bytes and pickling raise for one that is still
// incomplete.
py::bytes bytesDe(const System& s) { return py::bytes(s.toBytes()); }

System desdeBytes(py::handle datos) {
    // The type is checked because Python's bytes() accepts much more: bytes(5) would give five
    // zero bytes and bytes([1, 2]) two bytes, and both would then be read as a damaged system.
    if (!py::isinstance<py::bytes>(datos) && !py::isinstance<py::bytearray>(datos) &&
        !py::isinstance<py::memoryview>(datos))
        throw py::type_error("from_bytes takes bytes, as to_bytes() gives them");
    // Python's own bytes() brings the three accepted types to one, copying a bytearray or a
    // memoryview, so later changes to the caller's buffer do not matter.
    return System::fromBytes(py::bytes(py::module_::import("builtins").attr("bytes")(datos)));
}

}  // namespace

// Members whose arguments pybind11 converts by itself are bound directly; a lambda stands where a
// Python value needs its own checks first, such as a range, a list of numbers, an optional
// parameter or a rule. The checks of names, positions and shapes are left to the library calls.
void registrarConstruccion(py::class_<System>& c) {
    // Construction goes through create, the same factory C++ callers use. copy, __copy__ and
    // __deepcopy__ all end in System::copy, so even copy.copy gives an independent system, and the
    // memo of __deepcopy__ is not needed.
    c.def(py::init([](const std::string& description) { return System::create(description); }),
          py::arg("description") = "",
          R"(An empty system to build: no variables and no rules yet.

Its operators are a new system's: minimum implication, composition and AND,
maximum OR and aggregation; degrees below 0.0001 count as 0.)")
        .def_static("from_bytes", &desdeBytes, py::arg("data"),
                    "The system that to_bytes() (a .dif file's bytes) holds.")
        .def("to_bytes", &bytesDe, "The system as a .dif file's bytes.")
        .def("copy", &System::copy, "An independent copy that computes exactly the same.")
        .def("__copy__", &System::copy)
        .def(
            "__deepcopy__", [](const System& s, py::handle) { return s.copy(); }, py::arg("memo"))
        .def(py::pickle([](const System& s) { return py::make_tuple(bytesDe(s)); },
                        [](py::tuple estado) {
                            // The state is the one-element tuple made by the function above,
                            // holding the .dif bytes. The size is tested before estado[0] is read,
                            // and desdeBytes then checks the element's type.
                            if (estado.size() != 1)
                                throw py::value_error("not the pickled state of a brumiax.System");
                            return desdeBytes(estado[0]);
                        }))
        .def(
            "add_input",
            [](System& s, const std::string& nombre, py::handle rango, int intervalos) {
                // rangoDe throws before the library is called, so a malformed range leaves the
                // system untouched. The same holds for add_output and set_range.
                const auto [m, M] = rangoDe(rango);
                s.addInput(nombre, m, M, intervalos);
            },
            py::arg("name"), py::arg("range"), py::arg("intervals") = 1000,
            R"(A new input on range (minimum, maximum), with no sets yet.

intervals: the grid of its plots. The input gets the workbench's singleton
fuzzifier; one added while there are rules takes part in none of them.)")
        .def(
            "add_output",
            [](System& s, const std::string& nombre, py::handle rango, int intervalos) {
                const auto [m, M] = rangoDe(rango);
                s.addOutput(nombre, m, M, intervalos);
            },
            py::arg("name"), py::arg("range"), py::arg("intervals") = 1000,
            R"(A new output on range (minimum, maximum), defuzzified by the centre of
gravity on a grid of `intervals` intervals. Refused while there are rules.)")
        .def("remove_variable", &System::removeVariable, py::arg("name"),
             "Removes an input (and its conditions from the rules) or an output.")
        .def("rename_variable", &System::renameVariable, py::arg("name"), py::arg("new_name"))
        .def(
            "set_range",
            [](System& s, const std::string& nombre, py::handle rango) {
                const auto [m, M] = rangoDe(rango);
                s.setRange(nombre, m, M);
            },
            py::arg("name"), py::arg("range"),
            "A new range; the sets keep their places in it, as the editors move them.")
        .def("set_intervals", &System::setIntervals, py::arg("name"), py::arg("intervals"))
        .def(
            "set_no_rule_value",
            [](System& s, const std::string& salida, py::object valor) {
                // None goes first and has a mode of its own, "defuzzifier". That word given as
                // text is refused below, so None is the one way to ask for it from Python.
                if (valor.is_none()) return s.setNoRuleValue(salida, "defuzzifier");
                // Text is handled before numbers so that a wrong word such as "median" raises a
                // ValueError that quotes it, rather than the TypeError for values that are not
                // numbers.
                if (py::isinstance<py::str>(valor)) {
                    const std::string modo = valor.cast<std::string>();
                    if (modo != "middle" && modo != "nan")
                        throw py::value_error(
                            "the value when no rule fires is a number, "
                            "'middle', 'nan' or None, not '" +
                            modo + "'");
                    return s.setNoRuleValue(salida, modo);
                }
                double v = 0.0;
                try {
                    // The conversion to double accepts ints as well as floats; a list or a dict
                    // fails it and gets the TypeError below.
                    v = valor.cast<double>();
                } catch (const py::cast_error&) {
                    throw py::type_error(
                        "the value when no rule fires is a number, 'middle', "
                        "'nan' or None");
                }
                // Only the mode "value" carries a number; the calls above leave the third argument
                // at its default.
                s.setNoRuleValue(salida, "value", static_cast<float>(v));
            },
            py::arg("output"), py::arg("value"),
            "What the output gives when no rule fires: a number, 'middle', 'nan', or None\n"
            "for the defuzzifier's own reduction of nothing.")
        .def(
            "add_set",
            [](System& s, const std::string& variable, const std::string& nombre,
               const std::string& forma, py::handle parametros) {
                // The parameters are only turned into floats here. How many a shape needs, 3 for a
                // "Triangle" and 4 for a "Pi - Type" for example, is not tested at this level.
                s.addSet(variable, nombre, forma, realesDe(parametros, "parameters"));
            },
            py::arg("variable"), py::arg("name"), py::arg("shape"), py::arg("parameters"),
            R"(A set of `shape` with `parameters`.

Shapes: "Triangle" (a, b, c), "L - Type", "Pi - Type" (a, b, c, d), "Gamma -
Type", "Z - Type", "Bell", "Pi-Bell", "S - Type", "Singleton" (start, end)
take their Set.definition; the shapes defined by parameters take
Set.parameters: "Gaussian" (sigma, c), "Generalized Bell" (a, b, c),
"Sigmoid" (a, c), ..., "Point List" (x1, y1, ...), and an output's "Linear"
one coefficient per input, then the constant. The .fis and .fcl names of
those ("gaussmf", "gbellmf", "Gaussian" ...) are taken too.)")
        .def(
            "change_set",
            [](System& s, const std::string& variable, const std::string& nombre,
               const std::string& forma, py::handle parametros) {
                // Same conversion as add_set, done before the call, so parameters that are not
                // numbers leave the old shape in place.
                s.changeSet(variable, nombre, forma, realesDe(parametros, "parameters"));
            },
            py::arg("variable"), py::arg("name"), py::arg("shape"), py::arg("parameters"),
            "Gives a set a new shape and parameters; the rules keep naming it.")
        .def("rename_set", &System::renameSet, py::arg("variable"), py::arg("name"),
             py::arg("new_name"))
        .def("remove_set", &System::removeSet, py::arg("variable"), py::arg("name"),
             "Removes a set and the rules that name it.")
        .def("partition", &System::partition, py::arg("variable"), py::arg("sets"),
             py::arg("curved") = false,
             "Replaces the variable's sets with an automatic partition of its range:\n"
             "straight-sided (L, triangles, Gamma) or curved (Z, bells, S). Rules that\n"
             "named its sets go.")
        .def(
            "set_fuzzifier",
            [](System& s, const std::string& entrada, const std::string& forma, py::handle anchos,
               int puntos) { s.setFuzzifier(entrada, forma, realesDe(anchos, "widths"), puntos); },
            py::arg("input"), py::arg("shape"), py::arg("widths") = py::tuple(),
            py::arg("points") = 0,
            R"(An input's fuzzifier: "Singleton" (width), "Triangle" and "Bell" (left and
right widths), "Pi - Type" and "Pi-Bell" (outer left, inner left, inner right,
outer right widths). No widths: the editors' defaults for the range;
points 0: the shape's default number of evaluation points.)")
        .def("set_defuzzifier", &System::setDefuzzifier, py::arg("output"), py::arg("method"),
             "\"Center of Gravity\" ('centroid'), \"Bisector\", \"Mean of Maximum\" ('mom'),\n"
             "\"First of Maximum\" ('som'), \"Last of Maximum\" ('lom'), \"Height\"\n"
             "('wtaver'), \"Weighted Sum\" ('wtsum').")
        .def("set_implication", &System::setImplication, py::arg("name"))
        .def(
            "set_composition",
            [](System& s, const std::string& n, std::optional<double> p) {
                // This and the three operators after it take None for the usual parameter, so a
                // caller who names an operator without a parameter need not know its value.
                s.setComposition(n, parametroDe(p));
            },
            py::arg("name"), py::arg("parameter") = py::none())
        .def(
            "set_conjunction",
            [](System& s, const std::string& n, std::optional<double> p) {
                s.setConjunction(n, parametroDe(p));
            },
            py::arg("name"), py::arg("parameter") = py::none(), "The AND operator (a t-norm).")
        .def(
            "set_disjunction",
            [](System& s, const std::string& n, std::optional<double> p) {
                s.setDisjunction(n, parametroDe(p));
            },
            py::arg("name"), py::arg("parameter") = py::none(), "The OR operator (an s-norm).")
        .def(
            "set_aggregation",
            [](System& s, const std::string& n, std::optional<double> p) {
                s.setAggregation(n, parametroDe(p));
            },
            py::arg("name"), py::arg("parameter") = py::none(),
            "The s-norm that joins the rules' conclusions.")
        .def("set_degree_floor", &System::setDegreeFloor, py::arg("floor"),
             "False: degrees count down to 1e-6, as systems from other tools compute.")
        .def(
            "add_rule",
            [](System& s, py::handle regla, py::handle consecuentes, double peso,
               py::handle modificadores, py::handle negadas, bool disyuncion) {
                // Text has to be recognised here, because reglaDe knows only Rule objects and
                // positions and would refuse a str.
                if (py::isinstance<py::str>(regla)) {
                    // With text the conclusion follows "then", so a second one in `consequents`
                    // would contradict it and is refused rather than dropped.
                    if (!consecuentes.is_none())
                        throw py::type_error("a rule as text carries its own conclusion");
                    // The weight, too, is read from the text, after "with"; the keyword arguments
                    // serve rules given by position.
                    return s.addRule(regla.cast<std::string>());
                }
                // Both returns give the new rule's position, which remove_rule and set_rule take
                // later.
                return s.addRule(
                    reglaDe(regla, consecuentes, peso, modificadores, negadas, disyuncion));
            },
            py::arg("rule"), py::arg("consequents") = py::none(), py::kw_only(),
            py::arg("weight") = 1.0, py::arg("hedges") = py::none(),
            py::arg("negated") = py::none(), py::arg("disjunction") = false,
            R"(Adds a rule and returns its position.

rule: a text, "if service is poor or food is rancid then tip is cheap with
0.5" (conditions "input is [not] [very|somewhat] set" joined by AND, OR and
parentheses, NOT before any part; one "output is set" per output joined by
AND or commas; "with" the weight), a brumiax.Rule, or the antecedents by
position (one set per input) with `consequents` (one set per output).)")
        .def(
            "set_rule",
            [](System& s, std::size_t posicion, py::handle regla, py::handle consecuentes,
               double peso, py::handle modificadores, py::handle negadas, bool disyuncion) {
                // The same three forms as add_rule, told apart in the same order, so a change to
                // the forms accepted in one place belongs in the other as well.
                if (py::isinstance<py::str>(regla)) {
                    if (!consecuentes.is_none())
                        throw py::type_error("a rule as text carries its own conclusion");
                    return s.setRule(posicion, regla.cast<std::string>());
                }
                // The rule is fully converted before setRule runs, so a badly typed argument
                // raises while the old rule is still in place.
                s.setRule(posicion,
                          reglaDe(regla, consecuentes, peso, modificadores, negadas, disyuncion));
            },
            py::arg("position"), py::arg("rule"), py::arg("consequents") = py::none(),
            py::kw_only(), py::arg("weight") = 1.0, py::arg("hedges") = py::none(),
            py::arg("negated") = py::none(), py::arg("disjunction") = false,
            "Replaces the rule at `position` (from 0), given as add_rule takes it.")
        .def("remove_rule", &System::removeRule, py::arg("position"))
        .def("clear_rules", &System::clearRules)
        .def(
            "learn_rules",
            [](System& s, py::handle x, py::handle y, const std::string& metodo, bool actualizar) {
                // The width comes from the system, so each pattern must bring one value per input.
                const Entradas e = entradasDe(x, s.inputCount(), "x");
                // One output's targets may come as one vector, as scikit-learn gives them.
                py::object objetivos = py::module_::import("numpy").attr("asarray")(y);
                // Only for a system with one output: a vector of 5 targets becomes shape (5, 1).
                // With two or more outputs a vector says nothing about which value belongs to
                // which, so it goes on as it is.
                if (s.outputCount() == 1 && objetivos.attr("ndim").cast<int>() == 1)
                    objetivos = objetivos.attr("reshape")(-1, 1);
                const Entradas f = entradasDe(objetivos, s.outputCount(), "y");
                // learnRules gets a single row count for both arrays, so unequal lengths would
                // make it read past the shorter one.
                if (e.filas != f.filas)
                    throw py::value_error("x has " + std::to_string(e.filas) + " rows and y " +
                                          std::to_string(f.filas) +
                                          "; one pattern is one row of each");
                brumiax::LearningOptions o;
                o.method = metodo;
                o.update = actualizar;
                // The pointers are taken while the interpreter lock is still held. They point into
                // e and f, which therefore have to outlive the call.
                const float* entradas = e.valores.data();
                const float* salidas = f.valores.data();
                // Lets other Python threads run while the rules are learned, so nothing after this
                // line may touch a Python object. The guard is declared after e, f and objetivos
                // and so is destroyed before them: the lock is back, also when learnRules throws,
                // by the time those are released.
                py::gil_scoped_release sinBloqueo;
                // The number of rules is computed before the guard ends, and pybind11 turns it
                // into a Python int once the lock is held again.
                return s.learnRules(entradas, salidas, e.filas, o);
            },
            py::arg("x"), py::arg("y"), py::kw_only(), py::arg("method") = "table",
            py::arg("update") = false,
            R"(Learns the rules from patterns: x of shape (n, inputs), y of (n, outputs).

method "table": each pattern becomes the rule of the sets where its values
have the highest degree; of two rules with the same conditions the more
certain stays. update: keep the rules and learn on top of them. Values are
clamped to the ranges. Returns the number of rules.)")
        .def_property_readonly("problems", &System::problems,
                               "What keeps the system from being evaluated or saved; [] when "
                               "nothing does.")
        .def("validate", &System::validate,
             "Raises ValueError listing the problems, when there are some.");
}
