#pragma once
// Everything of the BRUMIAX library: #include <brumiax/brumiax.hpp>.

#include "brumiax/description.hpp"
#include "brumiax/error.hpp"
#include "brumiax/system.hpp"
#include "brumiax/version.hpp"
