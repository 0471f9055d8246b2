/*
 * Turns what Python hands over into what the library takes, and the library's errors and
 * descriptions into Python objects. An evaluation's input goes through entradasDe, which settles
 * the element type first, then the shape, and converts to float32 last; paths go through rutaDe.
 * The two registration functions are called with the module being built: registrarErrores installs
 * a translator that turns a thrown brumiax::Error into a pending Python exception by way of
 * lanzar, and registrarDescripciones binds the description structs as classes without constructors
 * or setters. The code works on Python objects throughout, so the caller must hold the interpreter
 * lock.
 */
#include "conversiones.h"

#include <brumiax/brumiax.hpp>

#include <pybind11/stl.h>

#include <cstring>
#include <exception>
#include <sstream>

namespace py = pybind11;

namespace {

// A message may quote a path whose bytes are not UTF-8: they show as \\xNN
// instead of losing the whole message.
void lanzar(PyObject* tipo, const char* mensaje) {
    PyObject* texto = PyUnicode_DecodeUTF8(mensaje, static_cast<Py_ssize_t>(std::strlen(mensaje)),
                                           "backslashreplace");
    if (!texto) return;  // the decoding's own error stands
    // PyErr_SetObject takes its own reference to the text, so the one made by the decoding is
    // released right after; without that release each error raised would leak a string.
    PyErr_SetObject(tipo, texto);
    Py_DECREF(texto);
}

// Writes a shape as Python prints a tuple, so that the error message matches what the user sees in
// NumPy: "(5, 3)" for two dimensions, "(3,)" with its trailing comma for one, "()" for a scalar.
std::string forma(const py::array& a) {
    std::string texto = "(";
    for (py::ssize_t i = 0; i < a.ndim(); ++i)
        texto += (i ? ", " : "") + std::to_string(a.shape(i));
    return texto + (a.ndim() == 1 ? ",)" : ")");
}

// Streams the number with the default six significant digits and no padding zeros: 10 gives "10"
// and 0.5 gives "0.5", where std::to_string would give "10.000000" and "0.500000".
std::string numero(float v) {
    std::ostringstream texto;
    texto << v;
    return texto.str();
}

}  // namespace

Entradas entradasDe(py::handle x, std::size_t columnas, const char* nombre) {
    // asarray lets lists, tuples and scalars in as well, and hands back an existing array as it
    // is. A scalar becomes an array of zero dimensions, which the shape test below refuses.
    const py::array a = py::module_::import("numpy").attr("asarray")(x);
    // The kind is a one-letter class of dtypes: 'f' floating, 'i' signed and 'u' unsigned
    // integers, of any width. Booleans, complex numbers, strings and objects are refused here,
    // before the forced cast below, which would turn True into 1 or drop an imaginary part.
    const char tipo = a.dtype().kind();
    if (tipo != 'f' && tipo != 'i' && tipo != 'u')
        throw py::type_error(std::string(nombre) + " must hold real numbers, not values of dtype " +
                             py::str(a.dtype()).cast<std::string>());
    const std::string esperada =
        "(n, " + std::to_string(columnas) + ") or (" + std::to_string(columnas) + ",)";
    Entradas e;
    // One dimension always means a single row, never a column. With columnas 3, shape (3,) is one
    // row of three inputs; with columnas 1, shape (5,) is refused and five rows must come as (5,
    // 1).
    if (a.ndim() == 1 && static_cast<std::size_t>(a.shape(0)) == columnas) {
        e.unaFila = true;
        e.filas = 1;
    } else if (a.ndim() == 2 && static_cast<std::size_t>(a.shape(1)) == columnas) {
        // The row count may be zero: an array of shape (0, 3) passes for three columns and gives
        // an empty block.
        e.filas = static_cast<std::size_t>(a.shape(0));
    } else {
        throw py::value_error(std::string(nombre) + " must have shape " + esperada +
                              ", one value per input, not " + forma(a));
    }
    // Makes the elements contiguous, row after row, so that row i begins at i * columnas. An array
    // that is already C-ordered float32 is not copied: valores then refers to the caller's own
    // memory and its reference keeps that memory alive. Other types are rounded or narrowed to
    // float32.
    e.valores = py::array_t<float, py::array::c_style | py::array::forcecast>::ensure(a);
    if (!e.valores) throw py::error_already_set();
    return e;
}

// The bytes the system names the file with: a str encoded as Python opens
// files (its surrogate escapes back to the bytes they stand for), bytes as
// they are. A NUL among them is refused by the library.
std::string rutaDe(py::handle ruta) {
    // fsencode also resolves os.PathLike objects and raises TypeError for what is not a path. The
    // bytes become a std::string by their length, not up to the first NUL, so that an embedded NUL
    // reaches the library instead of cutting the path short.
    return py::module_::import("os").attr("fsencode")(ruta).cast<py::bytes>();
}

void registrarErrores(py::module_& m) {
    // Static, so that the translator below can name it without capturing: pybind11 takes a plain
    // function there, which a capturing lambda cannot become. The type derives from ValueError, so
    // an "except ValueError" catches it too. This reference is kept for the life of the process.
    static PyObject* danado = PyErr_NewExceptionWithDoc(
        "brumiax.DamagedFileError", "A file that is read but holds no valid system.",
        PyExc_ValueError, nullptr);
    m.attr("DamagedFileError") = py::handle(danado);
    // pybind11 calls this with the exception that left a bound function. Anything other than a
    // brumiax::Error is not caught here and leaves the lambda again, which is how pybind11 knows
    // to try the next translator.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const brumiax::Error& e) {
            switch (e.kind()) {
                case brumiax::Error::Kind::InvalidArgument:
                    lanzar(PyExc_ValueError, e.what());
                    break;
                case brumiax::Error::Kind::DamagedFile: lanzar(danado, e.what()); break;
                // Both file failures share one Python type. The OSError is built from the message
                // alone, so its errno is None and the reason is found in the text.
                case brumiax::Error::Kind::UnreadableFile:
                case brumiax::Error::Kind::NotWritten: lanzar(PyExc_OSError, e.what()); break;
            }
        }
    });
}

// SetInfo is bound before VariableInfo, whose sets hold it, so that generated signatures can show
// the Python name. Standard containers are converted by pybind11/stl.h into a new list at each
// read: appending to variable.sets changes that list and not the description.
void registrarDescripciones(py::module_& m) {
    using brumiax::OperatorsInfo;
    using brumiax::RuleInfo;
    using brumiax::SetInfo;
    using brumiax::VariableInfo;

    py::class_<SetInfo>(m, "Set", "One fuzzy set (label) of a variable.")
        .def_readonly("name", &SetInfo::name)
        .def_readonly("shape", &SetInfo::shape, "\"Triangle\", \"L - Type\", ... \"Singleton\".")
        .def_readonly("shape_id", &SetInfo::shapeId, "0 to 20, as the .dif file stores it.")
        .def_readonly("points", &SetInfo::points, "The shape's key points, in increasing order.")
        .def_readonly("minimum", &SetInfo::minimum, "Where the set's support begins.")
        .def_readonly("maximum", &SetInfo::maximum, "Where the set's support ends.")
        .def_readonly("parameters", &SetInfo::parameters,
                      "The parameters of a shape defined by them (shape_id 9 to 20), in the\n"
                      "file format's order; empty for the nine classic shapes. A linear\n"
                      "conclusion ('Linear', 20): the coefficients c1 .. cn, one per input,\n"
                      "then the constant k.")
        .def_readonly("formula", &SetInfo::formula,
                      "A linear conclusion over the inputs' names, '2*service - food + 1';\n"
                      "empty for any other set.")
        .def_readonly("definition", &SetInfo::definition,
                      "What System.add_set takes to make this set again: the parameters of\n"
                      "a shape defined by them, else the classic shape's support and\n"
                      "breakpoints in increasing order.")
        .def("__repr__",
             [](const SetInfo& s) { return "<brumiax.Set '" + s.name + "' " + s.shape + ">"; });

    // The floats of range reach Python as doubles, so a minimum of 0.1 reads as
    // 0.10000000149011612 there, while the repr shows 0.1.
    py::class_<VariableInfo>(m, "Variable", "An input or output variable.")
        .def_readonly("name", &VariableInfo::name)
        .def_property_readonly(
            "range", [](const VariableInfo& v) { return py::make_tuple(v.minimum, v.maximum); },
            "(minimum, maximum)")
        .def_readonly("intervals", &VariableInfo::intervals,
                      "The sampling grid has intervals + 1 points.")
        .def_readonly("step", &VariableInfo::step, "Distance between two grid points.")
        .def_readonly("sets", &VariableInfo::sets, "The labels, in order.")
        .def_readonly("fuzzifier", &VariableInfo::fuzzifier,
                      "Inputs: the fuzzifier's shape; empty for outputs.")
        .def_readonly("fuzzifier_widths", &VariableInfo::fuzzifierWidths,
                      "Inputs: the fuzzifier's widths, as System.set_fuzzifier takes them.")
        .def_readonly("fuzzifier_points", &VariableInfo::fuzzifierPoints,
                      "Inputs: the fuzzifier's evaluation points.")
        .def_readonly("defuzzifier", &VariableInfo::defuzzifier,
                      "Outputs: the defuzzification method; empty for inputs.")
        .def_property_readonly(
            "no_rule_value",
            [](const VariableInfo& v) -> py::object {
                // noRuleFires decides and noRuleValue counts only when it says "value". So "value"
                // with 2.5 gives the number 2.5, "middle" gives the string 'middle', and "nan"
                // gives the string 'nan' rather than a float.
                if (v.noRuleFires.empty() || v.noRuleFires == "defuzzifier") return py::none();
                if (v.noRuleFires == "value") return py::float_(v.noRuleValue);
                return py::str(v.noRuleFires);
            },
            "Outputs: the value when no rule fires: a number, 'middle' (of the range),\n"
            "'nan', or None when the defuzzifier's reduction of nothing stands.")
        .def("__repr__", [](const VariableInfo& v) {
            return "<brumiax.Variable '" + v.name + "' [" + numero(v.minimum) + ", " +
                   numero(v.maximum) + "], " + std::to_string(v.sets.size()) + " sets>";
        });

    py::class_<RuleInfo>(m, "Rule",
                         "One rule; positions are 0-based indexes into the variables' sets.")
        .def_readonly("antecedents", &RuleInfo::antecedents, "One set per input.")
        .def_readonly("negated", &RuleInfo::negated,
                      "Per input, NOT on the condition (1 minus its hedged degree).")
        .def_readonly("disjunction", &RuleInfo::disjunction,
                      "Whether the conditions are joined with OR rather than AND.")
        .def_readonly("expression", &RuleInfo::expression,
                      "The conditions as an expression when they are not a plain list, "
                      "else ''.")
        .def_readonly(
            "hedges", &RuleInfo::hedges,
            "One exponent per input: 1 plain, 2 'very', 0.5 'somewhat'; 0 or less leaves it out.")
        .def_readonly("consequents", &RuleInfo::consequents, "One set per output.")
        .def_readonly("weight", &RuleInfo::weight, "Factor in [0, 1] on the antecedent's degree.")
        .def("__repr__", [](const RuleInfo& r) {
            // Shows positions alone, such as "<brumiax.Rule [0, 2] -> [1]>". Negation, hedges,
            // weight and OR are left out, so two rules that differ just in those print alike.
            return "<brumiax.Rule " + py::repr(py::cast(r.antecedents)).cast<std::string>() +
                   " -> " + py::repr(py::cast(r.consequents)).cast<std::string>() + ">";
        });

    py::class_<OperatorsInfo>(m, "Operators", "The inference operators, by name.")
        .def_readonly("implication", &OperatorsInfo::implication)
        .def_readonly("composition", &OperatorsInfo::composition,
                      "T-norm of the sup-star composition.")
        .def_readonly("conjunction", &OperatorsInfo::conjunction,
                      "Norm that combines the antecedents (AND).")
        .def_readonly("aggregation", &OperatorsInfo::aggregation,
                      "Norm that joins the rules' conclusions.")
        .def_readonly("disjunction", &OperatorsInfo::disjunction,
                      "Norm of OR rules and of OR in rule expressions.")
        .def_readonly("degree_floor", &OperatorsInfo::degreeFloor,
                      "Whether degrees below 0.0001 count as 0 (False for systems imported "
                      "from other tools).")
        .def("__repr__", [](const OperatorsInfo& o) {
            return "<brumiax.Operators implication='" + o.implication + "' aggregation='" +
                   o.aggregation + "'>";
        });
}
