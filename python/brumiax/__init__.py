"""Make, load, describe, evaluate and save BRUMIAX fuzzy logic systems (.dif, .fis, .fcl)."""

try:
    import numpy as _numpy  # noqa: F401
except ImportError as _error:
    raise ImportError(
        "brumiax needs NumPy, which this Python does not have: install it (for example "
        "`python -m pip install numpy`, or the system's package, python3-numpy) and import "
        "brumiax again") from _error

from ._brumiax import (DamagedFileError, Operators, Rule, Set, System, Variable, __version__, genfis,
                       load)

__all__ = [
    "DamagedFileError", "Operators", "Rule", "Set", "System", "Variable", "__version__", "genfis",
    "load"
]
