"""The quick starts of docs/library.md run as written: the shell lines, the CMake
project and the C++ program against the installed package, and the Python
program against the module."""

import os
import pathlib
import re
import subprocess
import sys

import pytest

RAIZ = pathlib.Path(os.environ["BRUMIAX_SOURCE_DIR"])


def bloques(lenguaje):
    texto = (RAIZ / "docs" / "library.md").read_text()
    return re.findall(r"^```" + lenguaje + r"\n(.*?)^```", texto, flags=re.S | re.M)


@pytest.fixture
def carpeta(cli, tmp_path):
    """A folder with the quick start's system, and a HOME whose ~/.local holds the installed library."""
    casa = tmp_path / "home"
    subprocess.run(["cmake", "--install", os.environ["BRUMIAX_BUILD_DIR"], "--prefix", str(casa / ".local"),
                    "--component", "Development"], check=True, capture_output=True)
    entorno = dict(os.environ, HOME=str(casa), PATH=f"{pathlib.Path(cli).parent}{os.pathsep}{os.environ['PATH']}")
    trabajo = tmp_path / "quick"
    trabajo.mkdir()
    crear = bloques("sh")[0]
    assert "brumiax-cli new" in crear
    subprocess.run(["bash", "-euc", crear], cwd=trabajo, env=entorno, check=True)
    return trabajo, entorno


def test_cpp_quick_start(carpeta):
    trabajo, entorno = carpeta
    (cmake,) = bloques("cmake")
    programa = bloques("cpp")[0]
    (trabajo / "CMakeLists.txt").write_text(cmake)
    (trabajo / "quick.cpp").write_text(programa)
    construir = bloques("sh")[1]
    salida = subprocess.run(["bash", "-euc", construir], cwd=trabajo, env=entorno, capture_output=True, text=True)
    assert salida.returncode == 0, salida.stdout + salida.stderr
    assert "2 inputs, 25 rules" in salida.stdout
    assert "3 results" in salida.stdout


def test_python_quick_start(carpeta):
    trabajo, entorno = carpeta
    programa = bloques("python")[0]
    (trabajo / "quick.py").write_text(programa)
    salida = subprocess.run([sys.executable, "quick.py"], cwd=trabajo, env=entorno, capture_output=True, text=True)
    assert salida.returncode == 0, salida.stderr
    assert "(100000, 1) float32" in salida.stdout
    assert "refused: input 2 is not a finite number" in salida.stdout
