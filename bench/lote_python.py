"""W1 in one batch of 100,000 vectors through the Python module, against the C++
batch through the library and fuzzylite's C++ engine (brumiax_bench_lote), and
against a pure-Python loop over evaluate() of single vectors. Vectors per
second, medians of five rounds; the rounds alternate the C++ and Python runs,
so that a machine busy with other work slows both alike.

    python3 lote_python.py BRUMIAX_BENCH_LOTE FOLDER
"""

import statistics
import subprocess
import sys
import time

import numpy as np

import brumiax

programa, carpeta = sys.argv[1], sys.argv[2]


def cpp():
    salida = subprocess.run([programa, carpeta, "1"], capture_output=True, text=True, check=True).stdout
    return dict((clave, float(valor)) for clave, valor in (linea.split() for linea in salida.splitlines()))


def vectores_por_segundo(vectores, trabajo):
    inicio = time.perf_counter()
    trabajo()
    return vectores / (time.perf_counter() - inicio)


rondas = {"cpp_api": [], "fuzzylite": [], "python_batch": [], "python_loop": []}
for _ in range(5):
    for clave, tasa in cpp().items():
        rondas[clave].append(tasa)
    sistema = brumiax.load(f"{carpeta}/w1.dif")
    x = np.fromfile(f"{carpeta}/w1_vectores.f32", dtype=np.float32).reshape(-1, 2)
    rondas["python_batch"].append(vectores_por_segundo(len(x), lambda: sistema.evaluate(x)))
    # The loop is slow enough that a tenth of the vectors tells its rate.
    filas = list(x[: len(x) // 10])
    rondas["python_loop"].append(vectores_por_segundo(len(filas), lambda: [sistema.evaluate(f) for f in filas]))

m = {clave: statistics.median(tasas) for clave, tasas in rondas.items()}
print(f"W1 batch of {len(x):,} vectors: Python {m['python_batch']:,.0f}/s, C++ library {m['cpp_api']:,.0f}/s, "
      f"fuzzylite C++ {m['fuzzylite']:,.0f}/s, Python loop {m['python_loop']:,.0f}/s; "
      f"Python/C++ {m['python_batch'] / m['cpp_api']:.2f}x")
