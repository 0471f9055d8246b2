"""A data set evaluated in partitions on a local Dask cluster of two worker processes; the
result is the same as one process gives.

    python3 dask_evaluate.py SYSTEM.dif [ROWS]
"""

import sys

import numpy as np
import pandas as pd
import dask.dataframe as dd
from distributed import Client, LocalCluster

import brumiax

system = brumiax.load(sys.argv[1])
rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
rng = np.random.default_rng(0)
frame = pd.DataFrame({v.name: rng.uniform(*v.range, rows).astype(np.float32) for v in system.inputs})

if __name__ == "__main__":
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True) as cluster, Client(cluster):
        parts = dd.from_pandas(frame, npartitions=8)
        meta = pd.DataFrame({v.name: pd.Series(dtype=np.float32) for v in system.outputs})
        result = parts.map_partitions(system.evaluate, meta=meta).compute()
    print(result.describe())
    print("same as one process:", result.equals(system.evaluate(frame)))
