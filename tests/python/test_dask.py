"""The dask.dataframe recipe of docs/library.md on a LocalCluster of two worker processes gives
the bytes of the serial evaluation."""

import numpy as np
import pandas as pd
import pytest

from test_construccion import tipper

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")


def test_map_partitions_on_two_worker_processes_gives_the_serial_bytes():
    s = tipper()
    azar = np.random.default_rng(3)
    tabla = pd.DataFrame({"service": azar.uniform(0, 10, 20_000), "food": azar.uniform(0, 10, 20_000)})
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            distributed.Client(cluster):
        repartida = dd.from_pandas(tabla, npartitions=8)
        meta = pd.DataFrame({v.name: pd.Series(dtype=np.float32) for v in s.outputs})
        y = repartida.map_partitions(s.evaluate, meta=meta).compute()
    assert y.index.equals(tabla.index)
    assert y.to_numpy().tobytes() == s.evaluate(tabla).to_numpy().tobytes()
