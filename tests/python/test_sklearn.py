"""brumiax.sklearn.FuzzyRegressor: every check of scikit-learn's check_estimator, and the usual
places a regressor goes."""

import warnings

import numpy as np
import pandas as pd
import pytest
from sklearn.datasets import make_regression
from sklearn.model_selection import GridSearchCV, cross_val_score
from sklearn.pipeline import make_pipeline
from sklearn.preprocessing import StandardScaler
from sklearn.utils.estimator_checks import check_estimator

import brumiax
from brumiax.sklearn import FuzzyRegressor


@pytest.fixture(scope="module")
def datos():
    return make_regression(300, 3, noise=1.0, random_state=0)


def test_passes_every_estimator_check():
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        check_estimator(FuzzyRegressor())


def test_pipeline_grid_search_and_cross_validation(datos):
    X, y = datos
    puntos = cross_val_score(make_pipeline(StandardScaler(), FuzzyRegressor(sets=7)), X, y, cv=3)
    assert puntos.min() > 0.6
    rejilla = GridSearchCV(FuzzyRegressor(), {"sets": [2, 7], "shape": ["triangle", "bell"]}, cv=3).fit(X, y)
    assert rejilla.best_params_["sets"] == 7


def test_the_fitted_system_names_the_columns_and_predicts_what_it_evaluates(datos):
    X, y = datos
    tabla = pd.DataFrame(X, columns=["speed", "load", "heat"])
    modelo = FuzzyRegressor(sets=4, shape="bell").fit(tabla, np.column_stack([y, -y]))
    s = modelo.system_
    assert isinstance(s, brumiax.System)
    assert [v.name for v in s.inputs] == ["speed", "load", "heat"] and [v.name for v in s.outputs] == ["y1", "y2"]
    assert [v.sets[0].shape for v in s.inputs] == ["Z - Type"] * 3
    assert np.array_equal(modelo.predict(tabla), s.evaluate(X.astype(np.float32)))


@pytest.mark.parametrize("parametros,texto", [
    ({"method": "genfis"}, "method must be one of 'table', 'hybrid'"),
    ({"method": "hybrid", "epochs": 0}, "epochs must be a whole number"),
    ({"sets": 1}, "sets must be a whole number from 2 to 100"),
    ({"shape": "square"}, "shape must be 'triangle' or 'bell'"),
    ({"intervals": 0}, "intervals must be a whole number"),
])
def test_bad_parameters_are_refused_at_fit(datos, parametros, texto):
    with pytest.raises(ValueError, match=texto):
        FuzzyRegressor(**parametros).fit(*datos)


def test_hybrid_learning_fits_closer_than_the_table_and_cross_validates(datos):
    X, y = datos
    tabla = FuzzyRegressor(sets=3, shape="bell").fit(X, y).score(X, y)
    hibrido = FuzzyRegressor(method="hybrid", sets=2, shape="bell", epochs=20).fit(X, y)
    assert hibrido.system_.rules and hibrido.score(X, y) > max(tabla, 0.95)
    puntos = cross_val_score(make_pipeline(StandardScaler(), FuzzyRegressor(method="hybrid", sets=2, epochs=5)),
                             X, y, cv=3)
    assert puntos.min() > 0.9
