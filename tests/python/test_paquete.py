"""The package's face: `import brumiax` without NumPy says so, and the stubs name what the module has."""

import ast
import pathlib
import subprocess
import sys

import brumiax


def test_without_numpy_the_import_says_what_is_missing():
    orden = "import sys; sys.modules['numpy'] = None; import brumiax"
    salida = subprocess.run([sys.executable, "-c", orden], capture_output=True, text=True)
    assert salida.returncode != 0
    assert "ImportError: brumiax needs NumPy, which this Python does not have" in salida.stderr


def test_the_stubs_cover_every_public_name():
    stubs = ast.parse((pathlib.Path(brumiax.__file__).parent / "__init__.pyi").read_text())
    clases = {n.name: {m.name for m in n.body if isinstance(m, ast.FunctionDef)}
              for n in stubs.body if isinstance(n, ast.ClassDef)}
    for nombre in ("System", "Variable", "Set", "Rule", "Operators"):
        publicos = {a for a in dir(getattr(brumiax, nombre)) if not a.startswith("_")}
        assert publicos <= clases[nombre], (nombre, publicos - clases[nombre])
