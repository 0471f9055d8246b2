"""Rows per second of 10 million rows of 4 inputs through a Dask LocalCluster of 2 local worker
processes against one process evaluating the whole array (medians of three rounds each).

    python3 dask_python.py [ROWS]
"""

import statistics
import sys
import time

import numpy as np
import pandas as pd
import dask.dataframe as dd
from distributed import Client, LocalCluster

import brumiax

FILAS = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000_000


def sistema():
    """Four inputs with three sets each, the 81 rules of a complete base, the centroid on 100 points."""
    s = brumiax.System("bench dask")
    for i in range(4):
        s.add_input(f"x{i + 1}", (0, 1), intervals=100)
        s.partition(f"x{i + 1}", 3)
    s.add_output("y", (0, 1), intervals=100)
    s.partition("y", 3)
    rejilla = np.stack(np.meshgrid(*[[0.0, 0.5, 1.0]] * 4, indexing="ij"), -1).reshape(-1, 4)
    s.learn_rules(rejilla, rejilla.mean(axis=1))
    return s


def tasa(trabajo):
    inicio = time.perf_counter()
    trabajo()
    return FILAS / (time.perf_counter() - inicio)


if __name__ == "__main__":
    s = sistema()
    azar = np.random.default_rng(0)
    tabla = pd.DataFrame(azar.uniform(0, 1, (FILAS, 4)).astype(np.float32), columns=[v.name for v in s.inputs])
    x = tabla.to_numpy()
    uno = statistics.median(tasa(lambda: s.evaluate(x)) for _ in range(3))
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            Client(cluster) as cliente:
        repartida = dd.from_pandas(tabla, npartitions=16).persist()
        meta = pd.DataFrame({"y": pd.Series(dtype=np.float32)})
        dos = statistics.median(
            tasa(lambda: repartida.map_partitions(s.evaluate, meta=meta).sum().compute()) for _ in range(3))
    print(f"Dask: {FILAS:,} rows x 4 inputs: one process {uno:,.0f} rows/s, LocalCluster of 2 workers "
          f"{dos:,.0f} rows/s; {dos / uno:.2f}x")
