#pragma once
// The Python face of learning from data: brumiax.genfis and System.tune.

#include "brumiax/system.hpp"

#include <pybind11/pybind11.h>

void registrarAprendizaje(pybind11::module_& m, pybind11::class_<brumiax::System>& clase);
