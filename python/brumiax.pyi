"""Load, describe, evaluate and save BRUMIAX fuzzy logic systems (.dif, .fis, .fcl)."""

import os
from typing import Sequence, Union

import numpy as np
import numpy.typing as npt

__version__: str

_Path = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
_Inputs = Union[npt.ArrayLike, Sequence[float], Sequence[Sequence[float]]]

class DamagedFileError(ValueError):
    """A file that is read but holds no valid system."""

class Set:
    """One fuzzy set (label) of a variable."""
    @property
    def name(self) -> str: ...
    @property
    def shape(self) -> str: ...
    @property
    def shape_id(self) -> int: ...
    @property
    def points(self) -> list[float]: ...
    @property
    def minimum(self) -> float: ...
    @property
    def maximum(self) -> float: ...
    @property
    def parameters(self) -> list[float]:
        """A shape defined by parameters: them; a linear conclusion: c1 .. cn, then k."""
    @property
    def formula(self) -> str:
        """A linear conclusion over the inputs' names ('2*service - food + 1'); else ''."""

class Variable:
    """An input or output variable."""
    @property
    def name(self) -> str: ...
    @property
    def range(self) -> tuple[float, float]: ...
    @property
    def intervals(self) -> int: ...
    @property
    def step(self) -> float: ...
    @property
    def sets(self) -> list[Set]: ...
    @property
    def fuzzifier(self) -> str: ...
    @property
    def defuzzifier(self) -> str: ...
    @property
    def no_rule_value(self) -> float | str | None: ...

class Rule:
    """One rule; positions are 0-based indexes into the variables' sets."""
    @property
    def antecedents(self) -> list[int]: ...
    @property
    def hedges(self) -> list[float]: ...
    @property
    def negated(self) -> list[bool]: ...
    @property
    def disjunction(self) -> bool: ...
    @property
    def expression(self) -> str: ...
    @property
    def consequents(self) -> list[int]: ...
    @property
    def weight(self) -> float: ...

class Operators:
    """The inference operators, by name."""
    @property
    def implication(self) -> str: ...
    @property
    def composition(self) -> str: ...
    @property
    def conjunction(self) -> str: ...
    @property
    def aggregation(self) -> str: ...
    @property
    def disjunction(self) -> str: ...
    @property
    def degree_floor(self) -> bool:
        """Whether degrees below 0.0001 count as 0 (False for systems imported from other tools)."""

class System:
    """A fuzzy logic system loaded with brumiax.load()."""
    @property
    def description(self) -> str: ...
    @property
    def inputs(self) -> list[Variable]: ...
    @property
    def outputs(self) -> list[Variable]: ...
    @property
    def rules(self) -> list[Rule]: ...
    @property
    def operators(self) -> Operators: ...
    @property
    def import_notes(self) -> list[str]: ...
    def evaluate(self, x: _Inputs, *, clamp: bool = True, threads: int = 1) -> npt.NDArray[np.float32]:
        """Crisp outputs: (n, inputs) gives (n, outputs); one vector (inputs,) gives (outputs,)."""
    def fired(self, x: _Inputs, *, clamp: bool = True) -> npt.NDArray[np.float32]:
        """Firing degree of every rule for one input vector, shape (rules,)."""
    def no_rule_fired(self, x: _Inputs, *, clamp: bool = True) -> list[bool]:
        """Per output, whether no rule concluded anything for one input vector."""
    def aggregated(
        self, x: _Inputs, output: int = 0, *, clamp: bool = True
    ) -> tuple[npt.NDArray[np.float32], npt.NDArray[np.float32]]:
        """(points, degrees): the union of the rules' conclusions on the output's grid."""
    def save(self, path: _Path) -> None:
        """Writes the system: .fis or .fcl by the extension, the .dif format otherwise."""

def load(path: _Path) -> System:
    """Loads a .dif file, or imports a .fis or .fcl file (by its extension).

    Raises OSError naming the reason when the file cannot be read,
    DamagedFileError when it holds no valid system and ValueError for a path
    with a NUL character."""
