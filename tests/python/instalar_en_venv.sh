#!/usr/bin/env bash
# The README's install in a fresh venv of the Python the module is built for
# (with the system's packages, for its NumPy), then the package's tests run
# against the installed package, away from the build tree.
#   instalar_en_venv.sh PYTHON SOURCE_DIR WORK_DIR
set -euo pipefail
python=$1
fuente=$2
carpeta=$3
mkdir -p "$carpeta"
rm -rf "$carpeta/venv"
"$python" -m venv --system-site-packages "$carpeta/venv"
# The CMake build stays in the work folder, so that a second run rebuilds only what changed.
"$carpeta/venv/bin/python" -m pip install --no-build-isolation --no-index --quiet \
  --config-settings build-dir="$carpeta/construccion" "$fuente/python"
cd "$carpeta"
unset PYTHONPATH
"$carpeta/venv/bin/python" -c "import brumiax, sys; assert brumiax.__file__.startswith(sys.prefix), brumiax.__file__"
"$carpeta/venv/bin/python" -m pytest -q -p no:cacheprovider \
  "$fuente/tests/python/test_construccion.py" "$fuente/tests/python/test_serializacion.py" \
  "$fuente/tests/python/test_pandas.py" "$fuente/tests/python/test_sklearn.py" \
  "$fuente/tests/python/test_dask.py" "$fuente/tests/python/test_paquete.py" \
  "$fuente/tests/python/test_aprendizaje.py"
