#!/usr/bin/env python3
"""Runs the benchmark program path by path and prints one summary line per
workload: evaluations per second of each path (medians of five repetitions),
the ratios, allocations per evaluation and the peak memory of a process that
runs that path alone; then the W4 table threads, and the cost-growth table
(from one run of the program), which it also writes as CSV for the plot.

Usage: resumen.py PROGRAM [CSV]"""

import json
import subprocess
import sys
import tempfile

PROGRAMA = sys.argv[1]
CSV = sys.argv[2] if len(sys.argv) > 2 else None
REPETICIONES = ["--benchmark_repetitions=5", "--benchmark_min_time=0.5",
                "--benchmark_report_aggregates_only=true"]
CARGAS = ["W1", "W2", "W3", "W5", "W6", "W7"]
CAMINOS = ["reference", "fast", "fuzzylite"]


def medir(filtro):
    """Medians of the benchmarks matching `filtro`, and the process's peak
    resident memory in kB."""
    with tempfile.NamedTemporaryFile(suffix=".json") as salida:
        orden = ["/usr/bin/time", "-f", "%M", PROGRAMA, "--benchmark_filter=" + filtro,
                 "--benchmark_out=" + salida.name, "--benchmark_out_format=json"] + REPETICIONES
        hecho = subprocess.run(orden, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if hecho.returncode != 0:
            sys.exit(hecho.stderr)
        pico = int(hecho.stderr.strip().splitlines()[-1])
        medianas = {}
        for b in json.load(open(salida.name))["benchmarks"]:
            if b.get("aggregate_name") == "median":
                medianas[b["run_name"]] = b
        return medianas, pico


def registrados():
    lista = subprocess.run([PROGRAMA, "--benchmark_list_tests=true"], capture_output=True, text=True, check=True)
    return set(lista.stdout.split())


def resumenCargas():
    existentes = registrados()
    for carga in CARGAS:
        velocidad, memoria, asignaciones = {}, {}, {}
        for camino in CAMINOS:
            nombre = f"{carga}/{camino}"
            if nombre not in existentes:
                continue
            medianas, pico = medir("^" + nombre + "$")
            b = medianas[nombre]
            velocidad[camino] = b["items_per_second"]
            asignaciones[camino] = b.get("allocations/evaluation", 0.0)
            memoria[camino] = pico / 1024.0
        partes = [f"{c} {velocidad[c]:,.0f}/s" for c in CAMINOS if c in velocidad]
        linea = f"{carga}: " + ", ".join(partes)
        if "reference" in velocidad:
            linea += f"; fast/reference {velocidad['fast'] / velocidad['reference']:,.1f}x"
        if "fuzzylite" in velocidad:
            linea += f"; fast/fuzzylite {velocidad['fast'] / velocidad['fuzzylite']:,.1f}x"
        linea += f"; fast allocations/evaluation {asignaciones['fast']:.2f}"
        linea += "; peak memory " + ", ".join(f"{c} {memoria[c]:.1f} MB" for c in CAMINOS if c in memoria)
        print(linea, flush=True)
        if carga == "W1":
            w1 = 1.0 / velocidad["fast"]
        if carga == "W5":
            print(f"W5: fast time per evaluation {1e6 / velocidad['fast']:.2f} us, "
                  f"{(1.0 / velocidad['fast']) / w1:.1f}x W1's", flush=True)


def resumenHilos():
    medianas, _ = medir("^W4/threads")
    uno = medianas["W4/threads/1/real_time"]["items_per_second"]
    dos = medianas["W4/threads/2/real_time"]["items_per_second"]
    print(f"W4: 1 thread {uno:,.0f} rows/s, 2 threads {dos:,.0f} rows/s; 2 threads/1 thread {dos / uno:.2f}x")


def tablaCrecimiento():
    medianas, _ = medir("^(Rules|Grid)")
    filas = []
    for serie, nombreSerie in (("Rules", "rules"), ("Grid", "output grid intervals")):
        tamanos = sorted({int(n.split("/")[0][len(serie):]) for n in medianas if n.startswith(serie)})
        for t in tamanos:
            rapido = medianas[f"{serie}{t}/fast"]["items_per_second"]
            fuzzylite = medianas[f"{serie}{t}/fuzzylite"]["items_per_second"]
            filas.append((nombreSerie, t, rapido, fuzzylite))
    print()
    print("| series | size | fast evaluations/s | fuzzylite evaluations/s | fast/fuzzylite |")
    print("|---|---:|---:|---:|---:|")
    for serie, t, rapido, fuzzylite in filas:
        print(f"| {serie} | {t:,} | {rapido:,.0f} | {fuzzylite:,.1f} | {rapido / fuzzylite:,.1f}x |")
    if CSV:
        with open(CSV, "w") as f:
            f.write("series,size,fast,fuzzylite\n")
            for serie, t, rapido, fuzzylite in filas:
                f.write(f"{serie},{t},{rapido:.6g},{fuzzylite:.6g}\n")


subprocess.run([PROGRAMA, "--differences"], check=True)
resumenCargas()
resumenHilos()
tablaCrecimiento()
