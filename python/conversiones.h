#pragma once
// What crosses between Python and the library: input arrays checked and
// taken as float32, file paths, the library's errors as Python exceptions,
// and the description classes.

#include <brumiax/system.hpp>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>

// The inputs of an evaluation as one C-ordered float32 block, row after row.
struct Entradas {
    pybind11::array_t<float, pybind11::array::c_style | pybind11::array::forcecast> valores;
    std::size_t filas = 0;
    bool unaFila = false;  // x was one vector (1-D)
};

// `x` as (n, columnas) or (columnas,): a TypeError for what is not an array
// of real numbers, a ValueError for a wrong shape. `nombre` names x in messages.
Entradas entradasDe(pybind11::handle x, std::size_t columnas, const char* nombre);

// A str, bytes or os.PathLike path as the file system names it.
std::string rutaDe(pybind11::handle ruta);

// brumiax::Error as ValueError, brumiax.DamagedFileError (a ValueError) or OSError.
void registrarErrores(pybind11::module_& m);

// Variable, Set, Rule and Operators: read-only copies of a system's parts.
void registrarDescripciones(pybind11::module_& m);

// Making and changing a System, pickle, copy and the .dif bytes (construccion.cpp).
void registrarConstruccion(pybind11::class_<brumiax::System>& clase);
