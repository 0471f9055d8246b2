"""evaluate() takes a DataFrame whose columns name the inputs, in any order, and gives one whose
columns name the outputs, with the same index."""

import numpy as np
import pandas as pd
import pytest

from test_construccion import rejilla, tipper


def test_columns_in_any_order_give_the_array_results():
    s = tipper()
    x = rejilla(11)
    tabla = pd.DataFrame({"food": x[:, 1], "service": x[:, 0]}, index=np.arange(len(x)) * 10)
    y = s.evaluate(tabla)
    assert list(y.columns) == ["tip"] and y.index.equals(tabla.index)
    assert y["tip"].to_numpy().tobytes() == s.evaluate(x)[:, 0].tobytes()


@pytest.mark.parametrize("columnas,error,texto", [
    ({"service": [1.0]}, ValueError, "it lacks the input column 'food'"),
    ({"service": [1.0], "food": [2.0], "tips": [3.0]}, ValueError, "its column 'tips' names no input"),
    ({"service": ["good"], "food": [2.0]}, TypeError, "column 'service' must hold real numbers"),
    ({"service": [np.nan], "food": [2.0]}, ValueError, "input 1 is not a finite number"),
])
def test_wrong_columns_are_refused_by_name(columnas, error, texto):
    with pytest.raises(error) as info:
        tipper().evaluate(pd.DataFrame(columnas))
    assert texto in str(info.value)
