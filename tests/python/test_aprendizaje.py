"""Learning from data in Python: genfis makes a first system from NumPy arrays, System.tune learns
it (hybrid) or tunes any system (cobyla, isres) and returns the history; bad data raise clear
exceptions and leave the system as it was."""

import math

import numpy as np
import pytest

import brumiax


def datos(n=9):
    malla = np.linspace(0.0, 1.0, n)
    x = np.array([[a, b] for a in malla for b in malla])
    y = x[:, 0] * x[:, 1] + x[:, 0]
    return x, y


def test_genfis_then_hybrid_learning_lowers_the_error_and_reports_every_epoch():
    x, y = datos()
    s = brumiax.genfis(x, y, sets=[3, 2], shape="gaussmf")
    assert len(s.rules) == 6
    assert [v.name for v in s.inputs] == ["input1", "input2"]
    vistas = []
    r = s.tune(x, y, check_x=x, check_y=y, epochs=15,
               progress=lambda e, t, c: vistas.append((e, t, c)) is None)
    assert [e for e, _, _ in r["history"]] == list(range(1, 16))
    assert r["history"] == vistas
    assert r["training_error"] < r["initial_error"]
    assert r["checking_error"] == pytest.approx(r["training_error"])
    # The errors reported are the engine's on the kept system.
    predichos = s.evaluate(x)[:, 0]
    rmse = math.sqrt(float(np.mean((predichos.astype(np.float64) - y) ** 2)))
    assert rmse == pytest.approx(r["training_error"], rel=1e-6)


def test_stopping_from_progress_keeps_the_best_so_far():
    x, y = datos()
    s = brumiax.genfis(x, y)
    r = s.tune(x, y, epochs=1000, progress=lambda e, t, c: e < 3)
    assert r["stopped"]
    assert len(r["history"]) == 3
    assert math.isnan(r["history"][0][2])


def test_a_mamdani_system_is_tuned_without_derivatives_reproducibly(datos):
    tipper = str(datos / "learning" / "tipper.fis")
    malla = np.array([[a, b] for a in range(11) for b in range(11)], dtype=float)
    objetivo = 5 + 2 * malla[:, 0]
    resultados = []
    for _ in range(2):
        s = brumiax.load(tipper)
        with pytest.raises(ValueError, match="product AND"):
            s.tune(malla, objetivo)
        r = s.tune(malla, objetivo, method="cobyla", budget=150)
        assert r["training_error"] < r["initial_error"]
        resultados.append(s.to_bytes())
    assert resultados[0] == resultados[1]


@pytest.mark.parametrize("llamada, error, mensaje", [
    (lambda s, x, y: s.tune(x[:, :1], y), ValueError, "2 columns"),
    (lambda s, x, y: s.tune(x, y[:-1]), ValueError, "rows"),
    (lambda s, x, y: s.tune(np.where(x > 0.5, np.nan, x), y), ValueError, "not a finite number"),
    (lambda s, x, y: s.tune(x, y, method="annealing"), ValueError, "unknown tuning method"),
    (lambda s, x, y: s.tune(x, y, epochs=0), ValueError, "epochs"),
    (lambda s, x, y: s.tune(x, y, check_x=x), ValueError, "both check_x and check_y"),
    (lambda s, x, y: s.tune(x[:3], y[:3]), ValueError, "fewer than the"),
    (lambda s, x, y: s.tune(np.array([["a", "b"]]), y[:1]), TypeError, "real numbers"),
])
def test_bad_data_raise_and_change_nothing(llamada, error, mensaje):
    x, y = datos()
    s = brumiax.genfis(x, y)
    antes = s.to_bytes()
    with pytest.raises(error, match=mensaje):
        llamada(s, x, y)
    assert s.to_bytes() == antes


@pytest.mark.parametrize("argumentos, mensaje", [
    (dict(shape="spline"), "no grid can be made"),
    (dict(sets=[0]), "from 1 to 100 sets"),
    (dict(cluster=2.0), "cluster radius"),
    (dict(output="cubic"), "'linear' or 'constant'"),
])
def test_genfis_refuses_bad_options(argumentos, mensaje):
    x, y = datos()
    with pytest.raises(ValueError, match=mensaje):
        brumiax.genfis(x, y, **argumentos)


def test_clustering_makes_one_rule_per_cluster():
    x, y = datos()
    s = brumiax.genfis(x, y, cluster=0.5)
    assert len(s.rules) == len(s.inputs[0].sets) >= 2
