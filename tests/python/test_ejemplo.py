"""The example script draws a surface to a PNG, as its docstring says."""

import os
import pathlib
import subprocess
import sys


def test_surface_example_writes_a_png(cli, tmp_path):
    sistema = tmp_path / "system.dif"
    subprocess.run([cli, "new", "-o", str(sistema), "--inputs", "2", "--sets", "5"], check=True)
    ejemplo = pathlib.Path(os.environ["BRUMIAX_EXAMPLES"]) / "python" / "surface.py"
    salida = subprocess.run([sys.executable, str(ejemplo), str(sistema), str(tmp_path / "surface.png")],
                            capture_output=True, text=True, cwd=tmp_path)
    assert salida.returncode == 0, salida.stderr
    assert "wrote" in salida.stdout
    assert (tmp_path / "surface.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_tipper_example_builds_evaluates_and_saves(tmp_path):
    ejemplo = pathlib.Path(os.environ["BRUMIAX_EXAMPLES"]) / "python" / "tipper.py"
    salida = subprocess.run([sys.executable, str(ejemplo), str(tmp_path / "tipper.dif")],
                            capture_output=True, text=True, cwd=tmp_path)
    assert salida.returncode == 0, salida.stderr
    assert "tip" in salida.stdout and (tmp_path / "tipper.dif").read_bytes()[:4]


def test_learning_example_learns_and_saves_an_ordinary_system(cli, tmp_path):
    ejemplo = pathlib.Path(os.environ["BRUMIAX_EXAMPLES"]) / "python" / "learning.py"
    salida = subprocess.run([sys.executable, str(ejemplo), str(tmp_path / "learned.dif")],
                            capture_output=True, text=True, cwd=tmp_path)
    assert salida.returncode == 0, salida.stderr
    assert "kept epoch" in salida.stdout
    evaluado = subprocess.run([cli, "eval", str(tmp_path / "learned.dif"), "0.5", "0.5"],
                              capture_output=True, text=True, check=True)
    valor = float(evaluado.stdout)
    assert abs(valor - (0.997494986604 + 0.25)) < 0.05
