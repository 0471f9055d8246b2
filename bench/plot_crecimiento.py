#!/usr/bin/python3
"""Draws the cost-growth table that bench/run writes as CSV: evaluations per
second of the fast path and of fuzzylite against the size of the rule base
and of the output grid. Run by hand:

    /usr/bin/python3 bench/plot_crecimiento.py build-bench/crecimiento.csv bench/crecimiento.png
"""

import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

entrada, salida = sys.argv[1], sys.argv[2]
series = {}
for fila in csv.DictReader(open(entrada)):
    s = series.setdefault(fila["series"], {"size": [], "fast": [], "fuzzylite": []})
    for clave in s:
        s[clave].append(float(fila[clave]))

figura, ejes = plt.subplots(1, len(series), figsize=(11, 4.2))
for eje, (nombre, s) in zip(ejes, series.items()):
    eje.loglog(s["size"], s["fast"], "o-", label="fast path")
    eje.loglog(s["size"], s["fuzzylite"], "s--", label="fuzzylite 6.0")
    eje.set_xlabel(nombre)
    eje.set_ylabel("evaluations per second")
    eje.grid(True, which="both", alpha=0.3)
    eje.legend()
figura.suptitle("Cost growth: complete rule bases (2-7 inputs, 100 intervals) and output grids (49 rules)")
figura.tight_layout()
figura.savefig(salida, dpi=110)
