"""pandas tables in and out of System.evaluate: columns named after the inputs, in any order."""


def es_tabla(x):
    """Whether x is a pandas DataFrame, without importing pandas for those who do not use it."""
    import sys

    pandas = sys.modules.get("pandas")
    return pandas is not None and isinstance(x, pandas.DataFrame)


def evaluar_tabla(sistema, tabla, clamp, threads):
    import numpy as np
    import pandas as pd

    entradas = [v.name for v in sistema.inputs]
    columnas = list(tabla.columns)
    faltan = [n for n in entradas if n not in columnas]
    sobran = [str(c) for c in columnas if c not in entradas]
    repetidas = sorted({str(c) for c in columnas if columnas.count(c) > 1})
    problemas = []
    if faltan:
        problemas.append("it lacks the input column" + ("s " if len(faltan) > 1 else " ") + _lista(faltan))
    if sobran:
        problemas.append("its column" + ("s " if len(sobran) > 1 else " ") + _lista(sobran) +
                         (" name no input" if len(sobran) > 1 else " names no input"))
    if repetidas:
        problemas.append("it repeats the column" + ("s " if len(repetidas) > 1 else " ") + _lista(repetidas))
    if problemas:
        raise ValueError("the DataFrame does not match the system's inputs " + _lista(entradas) + ": " +
                         "; ".join(problemas))
    for n in entradas:
        tipo = tabla[n].dtype
        if not pd.api.types.is_numeric_dtype(tipo) or pd.api.types.is_bool_dtype(tipo):
            raise TypeError(f"column '{n}' must hold real numbers, not values of dtype {tipo}")
    x = tabla[entradas].to_numpy(dtype=np.float32, na_value=np.nan)
    y = sistema.evaluate(x, clamp=clamp, threads=threads)
    return pd.DataFrame(y, columns=[v.name for v in sistema.outputs], index=tabla.index)


def _lista(nombres):
    return ", ".join(f"'{n}'" for n in nombres)
