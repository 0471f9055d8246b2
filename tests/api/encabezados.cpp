// Every public header, compiled with nothing but the standard and every warning.
#include <brumiax/error.hpp>
#include <brumiax/description.hpp>
#include <brumiax/system.hpp>
#include <brumiax/version.hpp>
#include <brumiax/brumiax.hpp>

int main() { return BRUMIAX_VERSION_MAJOR > 0 ? 0 : 1; }
