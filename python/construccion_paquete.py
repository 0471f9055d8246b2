"""The build backend of `pip install ./python` (PEP 517).

It configures the project's CMake build for the interpreter that runs it,
builds the module `brumiax._brumiax`, and packs the package folder that the
build lays out into a wheel for that interpreter. It imports nothing beyond
the standard library, so it runs in pip's isolated build environment with no
network and no setuptools or wheel.

Settings (pip's --config-settings / -C):
    build-dir=PATH   keep the CMake build there, so that a second install
                     rebuilds only what changed (default: a temporary folder)
    build-type=TYPE  CMake's build type (default: Release)
The build uses Ninja when it is installed and ccache when it is found.
"""

import base64
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import sys
import sysconfig
import tempfile
import zipfile

CARPETA = pathlib.Path(__file__).resolve().parent
RAIZ = CARPETA.parent
NOMBRE = "brumiax"


def _version():
    texto = (RAIZ / "CMakeLists.txt").read_text()
    return re.search(r"project\(brumiax VERSION ([0-9.]+)", texto).group(1)


def _etiqueta():
    """The wheel tag of the running interpreter: cp311-cp311-linux_x86_64."""
    version = f"{sys.version_info.major}{sys.version_info.minor}"
    interprete = ("cp" if sys.implementation.name == "cpython" else sys.implementation.name[:2]) + version
    abi = "cp" + version + getattr(sys, "abiflags", "")
    plataforma = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    return f"{interprete}-{abi}-{plataforma}"


def _ejecutar(orden):
    print("+", " ".join(map(str, orden)), flush=True)
    subprocess.run([str(p) for p in orden], check=True)


def _construir(ajustes):
    if not (RAIZ / "CMakeLists.txt").is_file():
        raise RuntimeError(f"{RAIZ} is not the BRUMIAX source tree; install from it with "
                           "`pip install ./python` (pip 21.3 or later builds in place)")
    if shutil.which("cmake") is None:
        raise RuntimeError("building brumiax needs CMake 3.25 or later (Debian: apt install cmake)")
    carpeta = ajustes.get("build-dir")
    carpeta = pathlib.Path(carpeta).resolve() if carpeta else pathlib.Path(tempfile.mkdtemp(prefix="brumiax-"))
    orden = ["cmake", "-S", RAIZ, "-B", carpeta, f"-DCMAKE_BUILD_TYPE={ajustes.get('build-type', 'Release')}",
             "-DBRUMIAX_GUI=OFF", "-DBRUMIAX_TESTS=OFF", "-DBRUMIAX_PYTHON=ON",
             f"-DPython_EXECUTABLE={sys.executable}"]
    if shutil.which("ninja") and not (carpeta / "CMakeCache.txt").exists():
        orden.append("-GNinja")
    if shutil.which("ccache"):
        orden += ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"]
    _ejecutar(orden)
    _ejecutar(["cmake", "--build", carpeta, "--target", "brumiax_python", "--parallel",
               os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 1))])
    return carpeta / "python" / "modulo" / NOMBRE


def _metadatos(version):
    return (f"Metadata-Version: 2.1\nName: {NOMBRE}\nVersion: {version}\n"
            "Summary: Make, load, evaluate and save BRUMIAX fuzzy logic systems\n"
            "Requires-Python: >=3.9\n")


def _resumen(datos):
    digest = base64.urlsafe_b64encode(hashlib.sha256(datos).digest()).rstrip(b"=").decode()
    return f"sha256={digest}"


def get_requires_for_build_wheel(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    """The metadata alone, so that pip does not build the module twice."""
    informacion = pathlib.Path(metadata_directory) / f"{NOMBRE}-{_version()}.dist-info"
    informacion.mkdir(parents=True, exist_ok=True)
    (informacion / "METADATA").write_text(_metadatos(_version()))
    return informacion.name


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    ajustes = dict(config_settings or {})
    version = _version()
    paquete = _construir(ajustes)
    etiqueta = _etiqueta()
    nombre = f"{NOMBRE}-{version}-{etiqueta}.whl"
    informacion = f"{NOMBRE}-{version}.dist-info"
    archivos = []
    for ruta in sorted(paquete.iterdir()):
        if ruta.is_file() and not ruta.name.endswith(".pyc"):
            archivos.append((f"{NOMBRE}/{ruta.name}", ruta.read_bytes()))
    archivos.append((f"{informacion}/METADATA", _metadatos(version).encode()))
    archivos.append((f"{informacion}/WHEEL", (
        "Wheel-Version: 1.0\nGenerator: brumiax construccion_paquete\nRoot-Is-Purelib: false\n"
        f"Tag: {etiqueta}\n").encode()))
    archivos.append((f"{informacion}/top_level.txt", f"{NOMBRE}\n".encode()))
    registro = "".join(f"{ruta},{_resumen(datos)},{len(datos)}\n" for ruta, datos in archivos)
    registro += f"{informacion}/RECORD,,\n"
    destino = pathlib.Path(wheel_directory) / nombre
    with zipfile.ZipFile(destino, "w", compression=zipfile.ZIP_DEFLATED) as rueda:
        for ruta, datos in archivos:
            entrada = zipfile.ZipInfo(ruta, date_time=(2020, 1, 1, 0, 0, 0))
            entrada.compress_type = zipfile.ZIP_DEFLATED
            entrada.external_attr = (0o755 if ruta.endswith(".so") else 0o644) << 16
            rueda.writestr(entrada, datos)
        rueda.writestr(f"{informacion}/RECORD", registro)
    return nombre
