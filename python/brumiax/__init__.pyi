"""Make, load, describe, evaluate and save BRUMIAX fuzzy logic systems (.dif, .fis, .fcl)."""

import os
from typing import Any, Callable, Dict, Optional, Sequence, Union, overload

import numpy as np
import numpy.typing as npt

__version__: str

_Path = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
_Inputs = Union[npt.ArrayLike, Sequence[float], Sequence[Sequence[float]]]
_Reals = Union[Sequence[float], npt.ArrayLike]
_Range = tuple[float, float]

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
    @property
    def definition(self) -> list[float]:
        """What System.add_set takes to make this set again."""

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
    def fuzzifier_widths(self) -> list[float]: ...
    @property
    def fuzzifier_points(self) -> int: ...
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
    """A fuzzy logic system: System() to build one, load() to read one."""
    def __init__(self, description: str = "") -> None:
        """An empty system to build: no variables and no rules yet."""
    @property
    def description(self) -> str: ...
    @description.setter
    def description(self, text: str) -> None: ...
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
    @property
    def problems(self) -> list[str]:
        """What keeps the system from being evaluated or saved; [] when nothing does."""
    def validate(self) -> None:
        """Raises ValueError listing the problems, when there are some."""
    @overload
    def evaluate(self, x: "pandas.DataFrame", *, clamp: bool = True, threads: int = 1) -> "pandas.DataFrame": ...
    @overload
    def evaluate(self, x: _Inputs, *, clamp: bool = True, threads: int = 1) -> npt.NDArray[np.float32]:
        """Crisp outputs: (n, inputs) gives (n, outputs); one vector (inputs,) gives (outputs,);
        a DataFrame with a column per input gives one with a column per output."""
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
    # ---- carrying it: pickle, copy.copy and copy.deepcopy go through the .dif bytes
    def to_bytes(self) -> bytes: ...
    @staticmethod
    def from_bytes(data: Union[bytes, bytearray, memoryview]) -> System: ...
    def copy(self) -> System: ...
    def __copy__(self) -> System: ...
    def __deepcopy__(self, memo: Any) -> System: ...
    def __getstate__(self) -> tuple[bytes]: ...
    def __setstate__(self, state: tuple[bytes]) -> None: ...
    # ---- building and changing it
    def add_input(self, name: str, range: _Range, intervals: int = 1000) -> None: ...
    def add_output(self, name: str, range: _Range, intervals: int = 1000) -> None: ...
    def remove_variable(self, name: str) -> None: ...
    def rename_variable(self, name: str, new_name: str) -> None: ...
    def set_range(self, name: str, range: _Range) -> None: ...
    def set_intervals(self, name: str, intervals: int) -> None: ...
    def set_no_rule_value(self, output: str, value: Union[float, str, None]) -> None:
        """A number, 'middle', 'nan', or None for the defuzzifier's own reduction."""
    def add_set(self, variable: str, name: str, shape: str, parameters: _Reals) -> None:
        """A set by shape name ("Triangle", "Gaussian", "gaussmf", "Linear" ...) and parameters."""
    def change_set(self, variable: str, name: str, shape: str, parameters: _Reals) -> None: ...
    def rename_set(self, variable: str, name: str, new_name: str) -> None: ...
    def remove_set(self, variable: str, name: str) -> None: ...
    def partition(self, variable: str, sets: int, curved: bool = False) -> None: ...
    def set_fuzzifier(self, input: str, shape: str, widths: _Reals = (), points: int = 0) -> None: ...
    def set_defuzzifier(self, output: str, method: str) -> None: ...
    def set_implication(self, name: str) -> None: ...
    def set_composition(self, name: str, parameter: Optional[float] = None) -> None: ...
    def set_conjunction(self, name: str, parameter: Optional[float] = None) -> None: ...
    def set_disjunction(self, name: str, parameter: Optional[float] = None) -> None: ...
    def set_aggregation(self, name: str, parameter: Optional[float] = None) -> None: ...
    def set_degree_floor(self, floor: bool) -> None: ...
    def add_rule(
        self, rule: Union[str, Rule, Sequence[int]], consequents: Optional[Sequence[int]] = None, *,
        weight: float = 1.0, hedges: Optional[_Reals] = None, negated: Optional[Sequence[bool]] = None,
        disjunction: bool = False,
    ) -> int:
        """'if service is poor or food is rancid then tip is cheap with 0.5', a Rule, or positions."""
    def set_rule(
        self, position: int, rule: Union[str, Rule, Sequence[int]], consequents: Optional[Sequence[int]] = None, *,
        weight: float = 1.0, hedges: Optional[_Reals] = None, negated: Optional[Sequence[bool]] = None,
        disjunction: bool = False,
    ) -> None: ...
    def remove_rule(self, position: int) -> None: ...
    def clear_rules(self) -> None: ...
    def learn_rules(self, x: _Inputs, y: _Inputs, *, method: str = "table", update: bool = False) -> int:
        """Learns the rules from patterns (the table method); returns the number of rules."""
    def tune(
        self,
        x: _Inputs,
        y: _Inputs,
        *,
        check_x: Optional[_Inputs] = None,
        check_y: Optional[_Inputs] = None,
        method: str = "hybrid",
        epochs: int = 10,
        budget: int = 2000,
        seed: int = 1,
        folds: int = 0,
        rules: bool = False,
        progress: Optional[Callable[[int, float, float], bool]] = None,
    ) -> Dict[str, Any]:
        """Learns the system's parameters from data, in place: "hybrid" (least
        squares and gradient descent) for epochs, or "cobyla"/"isres"
        (derivative-free, any system) within budget evaluations. Returns the
        history of (epoch, training, checking) errors and the final errors."""

def genfis(
    x: _Inputs,
    y: _Inputs,
    *,
    sets: Sequence[int] = (2,),
    shape: str = "gbellmf",
    output: str = "linear",
    cluster: float = 0.0,
) -> System:
    """A first Sugeno system from data: a grid of sets per input (or
    subtractive clustering with radius `cluster`), one rule per combination
    (or cluster), conclusions fitted by least squares."""

def load(path: _Path) -> System:
    """Loads a .dif file, or imports a .fis or .fcl file (by its extension).

    Raises OSError naming the reason when the file cannot be read,
    DamagedFileError when it holds no valid system and ValueError for a path
    with a NUL character."""
