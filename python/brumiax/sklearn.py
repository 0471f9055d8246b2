"""A scikit-learn regressor whose model is a BRUMIAX fuzzy logic system.

    from brumiax.sklearn import FuzzyRegressor
    modelo = FuzzyRegressor(sets=7).fit(X, y)
    modelo.predict(X_nuevas)
    modelo.system_          # the brumiax.System it learned, to save or inspect

It works in Pipeline, GridSearchCV and cross_val_score like any regressor.
"""

import numpy as np
from sklearn.base import BaseEstimator, RegressorMixin
from sklearn.utils.validation import check_is_fitted

from . import System, genfis

# How a fit makes its system from the data.
_METODOS = ("table", "hybrid")
_FORMAS = {"triangle": False, "bell": True}
# The grid shape of hybrid learning for each `shape`.
_FORMAS_REJILLA = {"triangle": "trimf", "bell": "gbellmf"}


class FuzzyRegressor(RegressorMixin, BaseEstimator):
    """Regression by a fuzzy logic system learned from the data.

    fit() gives every input the range of its column in the training data,
    partitions it into `sets` sets of `shape`, does the same for every target
    with `output_sets` sets, and learns the rules by `method`:

    - "table": each training row becomes the rule of the sets where its
      values have the highest degree; of two rows with the same conditions
      the more certain one stays (rule learning with fixed universes).
    - "hybrid": a first-order Sugeno system over a grid of `sets` sets of
      `shape` per input (a generalized bell for "bell"), trained for `epochs`
      epochs of hybrid learning (least squares for the conclusions, gradient
      descent for the input sets). `output_sets`, `intervals`, `defuzzifier`
      and `margin` do not apply.

    Parameters
    ----------
    method : "table" or "hybrid"
    sets : int, sets per input, 2 to 100.
    shape : "triangle" (straight-sided partition) or "bell" (curved one).
    output_sets : int or None, sets per target (None: `sets`).
    intervals : int, points of each output's grid, on which the centre of
        gravity is taken.
    defuzzifier : str, any method System.set_defuzzifier takes.
    margin : float, share of each range added on both sides, so that values a
        little beyond the training data still fall inside it.
    epochs : int, epochs of hybrid learning.

    Attributes
    ----------
    system_ : brumiax.System, the fitted system.
    n_features_in_, feature_names_in_ (when X had column names).
    """

    def __init__(self, method="table", sets=5, shape="triangle", output_sets=None, intervals=200,
                 defuzzifier="Center of Gravity", margin=0.0, epochs=50):
        self.method = method
        self.sets = sets
        self.shape = shape
        self.output_sets = output_sets
        self.intervals = intervals
        self.defuzzifier = defuzzifier
        self.margin = margin
        self.epochs = epochs

    def _comprobar_parametros(self):
        if self.method not in _METODOS:
            raise ValueError(f"method must be one of {', '.join(map(repr, _METODOS))}, not {self.method!r}")
        if self.shape not in _FORMAS:
            raise ValueError(f"shape must be 'triangle' or 'bell', not {self.shape!r}")
        for nombre in ("sets", "output_sets"):
            valor = getattr(self, nombre)
            if nombre == "output_sets" and valor is None:
                continue
            if isinstance(valor, bool) or not isinstance(valor, (int, np.integer)) or not 2 <= valor <= 100:
                raise ValueError(f"{nombre} must be a whole number from 2 to 100, not {valor!r}")
        if isinstance(self.intervals, bool) or not isinstance(self.intervals, (int, np.integer)) \
                or not 1 <= self.intervals <= 1_000_000:
            raise ValueError(f"intervals must be a whole number from 1 to 1000000, not {self.intervals!r}")
        if not isinstance(self.margin, (int, float, np.number)) or not 0 <= self.margin <= 10:
            raise ValueError(f"margin must be a number from 0 to 10, not {self.margin!r}")
        if isinstance(self.epochs, bool) or not isinstance(self.epochs, (int, np.integer)) \
                or not 1 <= self.epochs <= 1_000_000:
            raise ValueError(f"epochs must be a whole number from 1 to 1000000, not {self.epochs!r}")

    def fit(self, X, y):
        self._comprobar_parametros()
        X, y = self._validate_data(X, y, dtype=np.float64, multi_output=True, y_numeric=True)
        objetivos = y.reshape(len(y), -1) if y.ndim == 1 else y
        self._una_salida = y.ndim == 1
        nombres = [str(n) for n in getattr(self, "feature_names_in_", [])]
        if len(set(nombres)) != X.shape[1]:
            nombres = [f"x{i + 1}" for i in range(X.shape[1])]
        salidas = ["y"] if objetivos.shape[1] == 1 else [f"y{k + 1}" for k in range(objetivos.shape[1])]
        salidas = [s if s not in nombres else f"_{s}" for s in salidas]

        if self.method == "hybrid":
            sistema = genfis(X, objetivos, sets=[int(self.sets)], shape=_FORMAS_REJILLA[self.shape])
            sistema.tune(X, objetivos, epochs=int(self.epochs))
            self.system_ = sistema
            return self

        sistema = System("FuzzyRegressor")
        curvos = _FORMAS[self.shape]
        for nombre, columna in zip(nombres, X.T):
            sistema.add_input(nombre, self._rango(columna), intervals=100)
            sistema.partition(nombre, int(self.sets), curved=curvos)
        for nombre, columna in zip(salidas, objetivos.T):
            sistema.add_output(nombre, self._rango(columna), intervals=int(self.intervals))
            sistema.partition(nombre, int(self.output_sets or self.sets), curved=curvos)
            sistema.set_defuzzifier(nombre, self.defuzzifier)
            # Where no learned rule fires the best guess is the targets' mean.
            sistema.set_no_rule_value(nombre, float(np.mean(columna)))
        sistema.learn_rules(X, objetivos, method=self.method)
        self.system_ = sistema
        return self

    def _rango(self, columna):
        bajo, alto = float(np.min(columna)), float(np.max(columna))
        ancho = alto - bajo
        if not np.isfinite(ancho) or not np.isfinite(np.float32(alto)) or not np.isfinite(np.float32(bajo)):
            raise ValueError("the data's values must lie within the single-precision range (about 3.4e38)")
        if np.float32(bajo) >= np.float32(alto):
            # A constant column still needs a range to hold its sets.
            medio = max(abs(bajo), 1.0)
            return bajo - 0.5 * medio, alto + 0.5 * medio
        return bajo - self.margin * ancho, alto + self.margin * ancho

    def predict(self, X):
        check_is_fitted(self, "system_")
        X = self._validate_data(X, dtype=np.float64, reset=False)
        if not np.all(np.isfinite(X.astype(np.float32))):
            raise ValueError("X holds values beyond the single-precision range (about 3.4e38)")
        y = self.system_.evaluate(X).astype(np.float64)
        return y[:, 0] if self._una_salida else y

    def _more_tags(self):
        return {"multioutput": True}
