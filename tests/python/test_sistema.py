"""The Python module against the command-line tool, and its arrays and errors."""

import os
import subprocess
import sys
import threading
import time

import numpy as np
import pytest

import brumiax


def evaluar_con_cli(cli, ruta, x):
    """`brumiax-cli eval` on one vector per line of stdin; "%.9g" reads back as the same float32."""
    entrada = "".join(" ".join(repr(float(v)) for v in fila) + "\n" for fila in x)
    salida = subprocess.run([cli, "eval", str(ruta)], input=entrada, capture_output=True, text=True, check=True)
    return np.array([[float(v) for v in linea.split()] for linea in salida.stdout.splitlines()], dtype=np.float32)


def entradas_al_azar(sistema, filas, azar):
    """Values spread over each input's range and a little beyond it, so clamping shows."""
    columnas = []
    for v in sistema.inputs:
        bajo, alto = v.range
        margen = 0.2 * (alto - bajo)
        columnas.append(azar.uniform(bajo - margen, alto + margen, filas))
    return np.column_stack(columnas).astype(np.float32)


# Systems that `brumiax-cli new` makes: (inputs, outputs, sets, bell-shaped).
FORMAS_NUEVAS = [(1, 1, 3, False), (2, 1, 5, False), (2, 2, 3, True), (3, 1, 2, False), (1, 3, 7, True)]


@pytest.mark.parametrize("entradas,salidas,conjuntos,campana", FORMAS_NUEVAS)
def test_agrees_with_the_cli_on_new_systems(cli, tmp_path, entradas, salidas, conjuntos, campana):
    ruta = tmp_path / "nuevo.dif"
    orden = [cli, "new", "-o", str(ruta), "--inputs", str(entradas), "--outputs", str(salidas),
             "--sets", str(conjuntos)] + (["--bell"] if campana else [])
    subprocess.run(orden, check=True)
    sistema = brumiax.load(ruta)
    x = entradas_al_azar(sistema, 60, np.random.default_rng(entradas * 100 + conjuntos))
    y = sistema.evaluate(x)
    assert y.shape == (60, salidas) and y.dtype == np.float32
    np.testing.assert_array_equal(y, evaluar_con_cli(cli, ruta, x))


@pytest.mark.parametrize("muestra", ["SimpleDimmer.fis", "ObstacleAvoidance.fcl", "shower.fis", "tank2.fis",
                                     "heart_disease_risk.fis"])
def test_agrees_with_the_cli_on_imported_systems_saved_as_dif(cli, datos, tmp_path, muestra):
    sistema = brumiax.load(datos / "interop" / muestra)
    ruta = tmp_path / "importado.dif"
    sistema.save(ruta)
    guardado = brumiax.load(ruta)
    x = entradas_al_azar(sistema, 25, np.random.default_rng(7))
    np.testing.assert_array_equal(guardado.evaluate(x), evaluar_con_cli(cli, ruta, x))
    # An import and its saved file agree to rounding, not to the bit; the file is what the CLI reads.
    np.testing.assert_allclose(guardado.evaluate(x), sistema.evaluate(x), rtol=1e-5, atol=1e-6)


@pytest.fixture
def dimmer(datos):
    return brumiax.load(datos / "interop" / "SimpleDimmer.fis")


@pytest.fixture
def dos_entradas(cli, tmp_path):
    ruta = tmp_path / "dos.dif"
    subprocess.run([cli, "new", "-o", str(ruta), "--inputs", "2", "--outputs", "3"], check=True)
    return brumiax.load(ruta)


def test_shapes_of_the_arrays(dos_entradas):
    s = dos_entradas
    x = np.random.default_rng(1).uniform(-1, 1, (17, 2))
    assert s.evaluate(x).shape == (17, 3)
    assert s.evaluate(x[0]).shape == (3,)
    assert s.evaluate(np.empty((0, 2))).shape == (0, 3)
    # Any real dtype, any memory order, a list: the same float32 inputs, the same results.
    referencia = s.evaluate(x.astype(np.float32))
    np.testing.assert_array_equal(s.evaluate(x), referencia)
    np.testing.assert_array_equal(s.evaluate(np.asfortranarray(x)), referencia)
    np.testing.assert_array_equal(s.evaluate(x.tolist()), referencia)
    np.testing.assert_array_equal(s.evaluate(np.repeat(x, 2, axis=1)[:, ::2]), referencia)
    np.testing.assert_array_equal(s.evaluate(np.array([[0, 1], [1, 0]], dtype=np.int64)),
                                  s.evaluate([[0.0, 1.0], [1.0, 0.0]]))
    assert s.fired(x[0]).shape == (len(s.rules),)
    puntos, grados = s.aggregated(x[0], output=2)
    assert puntos.shape == grados.shape == (s.outputs[2].intervals + 1,)


@pytest.mark.parametrize("x,error,mensaje", [
    ([[0.1, 0.2]], ValueError, r"shape \(n, 1\) or \(1,\).*not \(1, 2\)"),
    (np.zeros((2, 1, 1)), ValueError, r"not \(2, 1, 1\)"),
    (0.5, ValueError, r"not \(\)"),
    ([np.nan], ValueError, "input 1 is not a finite number"),
    ([[0.1], [np.inf]], ValueError, "row 1: input 1 is not a finite number"),
    pytest.param([1e300], ValueError, "not a finite number",
                 marks=pytest.mark.filterwarnings("ignore:overflow encountered in cast")),
    ("abc", TypeError, "real numbers"),
    ([None], TypeError, "real numbers"),
    ([1j], TypeError, "real numbers"),
    ([True], TypeError, "real numbers"),
])
def test_wrong_inputs_raise_clear_errors(dimmer, x, error, mensaje):
    with pytest.raises(error, match=mensaje):
        dimmer.evaluate(x)


def test_wrong_arguments_raise_clear_errors(dimmer):
    with pytest.raises(ValueError, match="threads must be 0"):
        dimmer.evaluate([0.5], threads=-1)
    with pytest.raises(ValueError, match="one vector"):
        dimmer.fired([[0.5], [0.2]])
    with pytest.raises(ValueError, match="output 1 does not exist"):
        dimmer.aggregated([0.5], output=1)
    with pytest.raises(TypeError):
        dimmer.evaluate([0.5], clamp="yes")


def test_damaged_and_missing_files_raise_clear_errors(datos, tmp_path):
    roto = tmp_path / "roto.dif"
    roto.write_bytes(b":\x01\x01\x00\x00garbage")
    with pytest.raises(brumiax.DamagedFileError, match="roto.dif: "):
        brumiax.load(roto)
    assert issubclass(brumiax.DamagedFileError, ValueError)
    # A first-order conclusion with a coefficient more than the system's two inputs.
    lineal = tmp_path / "lineal.fis"
    lineal.write_text((datos / "interop" / "linear_tip_calculator.fis").read_text()
                      .replace("[0.000 0.000 10.000]", "[1 2 3 4]"))
    with pytest.raises(brumiax.DamagedFileError, match="line 34: .* a linear conclusion over 2 inputs takes 3"):
        brumiax.load(lineal)
    with pytest.raises(OSError, match="cannot read"):
        brumiax.load(tmp_path / "missing.dif")
    with pytest.raises(TypeError):
        brumiax.load(42)
    with pytest.raises(OSError, match="cannot write"):
        brumiax.load(datos / "interop" / "SimpleDimmer.fis").save(tmp_path / "no" / "such" / "x.dif")


# (path, exception, message): a path that names no file the library may read.
def caminos_ilegibles(datos, tmp_path):
    dimmer = datos / "interop" / "SimpleDimmer.fis"
    (tmp_path / "carpeta.dif").mkdir()
    return [
        (tmp_path / "missing.dif", OSError, "missing.dif: No such file or directory"),
        (tmp_path / "carpeta.dif", OSError, "carpeta.dif: Is a directory"),
        ("/dev/null", OSError, "/dev/null: it is a device, not a file"),
        # Not the file named by the part before the NUL.
        (str(dimmer) + "\0.fis", ValueError, r"SimpleDimmer\.fis\\0\.fis holds a NUL character"),
        (bytes(dimmer) + b"\0.fis", ValueError, r"SimpleDimmer\.fis\\0\.fis holds a NUL character"),
        # Bytes that are no UTF-8 still name a file, and show in the message.
        (bytes(tmp_path) + b"/\xff.dif", OSError, r"\\xff\.dif: No such file or directory"),
    ]


def test_paths_that_name_no_readable_file_raise_clear_errors(datos, tmp_path):
    dimmer = brumiax.load(datos / "interop" / "SimpleDimmer.fis")
    for ruta, error, mensaje in caminos_ilegibles(datos, tmp_path):
        with pytest.raises(error, match=mensaje) as capturada:
            brumiax.load(ruta)
        assert capturada.type is error, ruta
    with pytest.raises(ValueError, match=r"copia\.dif\\0\.fis holds a NUL character"):
        dimmer.save(str(tmp_path / "copia.dif") + "\0.fis")
    assert not (tmp_path / "copia.dif").exists()


def test_paths_whose_bytes_are_not_utf8_load_and_save(datos, tmp_path):
    nombre = bytes(tmp_path) + b"/\xff\xfe.fis"
    with open(nombre, "wb") as f:
        f.write((datos / "interop" / "SimpleDimmer.fis").read_bytes())
    por_bytes = brumiax.load(nombre)
    por_texto = brumiax.load(os.fsdecode(nombre))
    assert por_bytes.evaluate([0.25]) == por_texto.evaluate([0.25])
    copia = bytes(tmp_path) + b"/copia\xe9.dif"
    por_bytes.save(copia)
    assert brumiax.load(copia).evaluate([0.25]) == por_bytes.evaluate([0.25])


def test_a_named_pipe_with_no_writer_is_refused_without_waiting(tmp_path):
    # In a process of its own: a load that waits would hold the interpreter.
    for nombre in ("tubo.dif", "tubo.fis"):
        tubo = tmp_path / nombre
        os.mkfifo(tubo)
        programa = (
            "import sys, brumiax\n"
            "try:\n    brumiax.load(sys.argv[1])\n"
            "except brumiax.DamagedFileError as e:\n    print('refused:', e)\n"
        )
        try:
            hecho = subprocess.run(
                [sys.executable, "-c", programa, str(tubo)], capture_output=True, text=True, timeout=30
            )
        except subprocess.TimeoutExpired:
            pytest.fail(f"loading {tubo} waits for a writer")
        assert hecho.stdout.startswith(f"refused: {tubo}"), hecho.stdout + hecho.stderr


def test_description_rules_and_notes(dimmer, datos):
    assert [v.name for v in dimmer.inputs] == ["Ambient"]
    assert dimmer.inputs[0].range == (0.0, 1.0)
    assert [s.name for s in dimmer.outputs[0].sets] == ["LOW", "MEDIUM", "HIGH"]
    assert dimmer.outputs[0].sets[1].points == pytest.approx([0.25, 0.5, 0.75])
    assert dimmer.outputs[0].defuzzifier == "Center of Gravity"
    assert [(r.antecedents, r.consequents) for r in dimmer.rules] == [([0], [2]), ([1], [1]), ([2], [0])]
    assert dimmer.import_notes == []
    notas = brumiax.load(datos / "interop" / "tank2.fis").import_notes
    assert notas and "line 42" in notas[0]


def test_a_bisector_output_splits_the_area_of_its_conclusion(cli, datos, tmp_path):
    texto = (datos / "interop" / "SimpleDimmer.fis").read_text().replace("'centroid'", "'bisector'")
    (tmp_path / "b.fis").write_text(texto)
    sistema = brumiax.load(tmp_path / "b.fis")
    assert sistema.outputs[0].defuzzifier == "Bisector"
    for x in (0.3, 0.55, 0.8):
        puntos, grados = sistema.aggregated([x])
        p, g = puntos.astype(np.float64), grados.astype(np.float64)
        # The running area of the union, linear between its samples, and where it reaches half.
        acumulada = np.concatenate([[0.0], np.cumsum((g[1:] + g[:-1]) / 2 * np.diff(p))])
        mitad = float(np.interp(acumulada[-1] / 2, acumulada, p))
        assert float(sistema.evaluate([x])[0]) == pytest.approx(mitad, abs=1e-5)
    # Saved, the system file reads back with the same method, and the CLI computes the same bits.
    ruta = tmp_path / "b.dif"
    sistema.save(ruta)
    guardado = brumiax.load(ruta)
    assert guardado.outputs[0].defuzzifier == "Bisector"
    x = entradas_al_azar(guardado, 25, np.random.default_rng(5))
    np.testing.assert_array_equal(guardado.evaluate(x), evaluar_con_cli(cli, ruta, x))


def test_what_imported_systems_carry(datos):
    # negaciones.fis: NOT conditions, an OR rule, the middle of the range where no rule fires.
    sistema = brumiax.load(datos / "interop" / "negaciones.fis")
    # "-1 -2, 2": NOT cold AND NOT wet.
    assert any(r.negated == [True, True] and r.consequents == [1] for r in sistema.rules)
    assert not any(r.disjunction for r in sistema.rules)
    assert sistema.outputs[0].no_rule_value == "middle"
    assert sistema.inputs[0].no_rule_value is None
    assert not sistema.operators.degree_floor
    assert sistema.no_rule_fired([20, 50]) == [False]


def test_rules_whose_conditions_are_expressions(datos):
    sistema = brumiax.load(datos / "interop" / "expresiones.fcl")
    reglas = sistema.rules
    assert reglas[0].expression == "(a is lo OR b is hi) AND a is NOT hi"
    assert reglas[0].hedges == [0.0, 0.0]
    assert reglas[3].expression == ""
    assert sistema.operators.disjunction == "Sugeno Family"
    # fuzzylite 6 gives 3.600 at (2.5, 7.5) on the same file.
    assert sistema.evaluate([2.5, 7.5])[0] == pytest.approx(3.6, abs=0.01)


def test_no_rule_fired_gives_the_outputs_own_value(dimmer):
    # SimpleDimmer.fis: at 0 every triangle starts, so no rule fires, and the
    # output is the middle of its range, as MATLAB gives.
    assert dimmer.outputs[0].no_rule_value == "middle"
    assert dimmer.no_rule_fired([0.0]) == [True]
    assert float(dimmer.evaluate([0.0])[0]) == 0.5
    assert dimmer.no_rule_fired([0.3]) == [False]


def test_step_by_step_quantities(dimmer):
    # At 0.3 the triangles DARK (0, .25, .5) and MEDIUM (.25, .5, .75) hold 0.8 and 0.2.
    np.testing.assert_allclose(dimmer.fired([0.3]), [0.8, 0.2, 0.0], atol=1e-6)
    puntos, grados = dimmer.aggregated([0.3])
    assert puntos[0] == 0.0 and puntos[-1] == pytest.approx(1.0)
    assert grados.max() == pytest.approx(0.8, abs=1e-6)
    centro = float(np.sum(puntos.astype(np.float64) * grados) / np.sum(grados))
    assert centro == pytest.approx(float(dimmer.evaluate([0.3])[0]), abs=1e-5)


def test_threads_share_one_system_safely(dos_entradas):
    x = np.random.default_rng(3).uniform(-1, 1, (400, 2))
    esperado = dos_entradas.evaluate(x)
    resultados = [None] * 4

    def trabajar(i):
        resultados[i] = dos_entradas.evaluate(x)

    hilos = [threading.Thread(target=trabajar, args=(i,)) for i in range(4)]
    for h in hilos:
        h.start()
    for h in hilos:
        h.join()
    for r in resultados:
        np.testing.assert_array_equal(r, esperado)


def test_evaluation_lets_other_python_threads_run(dos_entradas):
    """While a long batch runs in one thread, another keeps running Python: the
    batch does not hold the interpreter lock. Without the release the other
    thread would stand still for the whole batch."""
    muestra = np.random.default_rng(4).uniform(-1, 1, (5000, 2))
    inicio = time.perf_counter()
    dos_entradas.evaluate(muestra)
    por_fila = (time.perf_counter() - inicio) / len(muestra)
    filas = int(1.0 / por_fila)
    x = np.random.default_rng(4).uniform(-1, 1, (filas, 2))
    empezado = threading.Event()
    duracion = []

    def evaluar():
        empezado.set()
        t = time.perf_counter()
        dos_entradas.evaluate(x)
        duracion.append(time.perf_counter() - t)

    hilo = threading.Thread(target=evaluar)
    hilo.start()
    empezado.wait()
    marcas = [time.perf_counter()]
    while hilo.is_alive():
        time.sleep(0.001)
        marcas.append(time.perf_counter())
    hilo.join()
    mayor_pausa = max(b - a for a, b in zip(marcas, marcas[1:]))
    assert duracion[0] > 0.2, "the batch was too short to tell"
    assert mayor_pausa < duracion[0] / 2, (mayor_pausa, duracion[0])


def cubic_con_suma(datos, tmp_path):
    """The cubic approximator under the weighted sum, the rule of the tangent at 2 weighted 0.5."""
    texto = (datos / "interop" / "cubic_approximator.fis").read_text()
    texto = texto.replace("'wtaver'", "'wtsum'").replace("8.000 , 8.000 (1.000)", "8.000 , 8.000 (0.500)")
    ruta = tmp_path / "suma.fis"
    ruta.write_text(texto)
    return ruta


# At 2.25 the rules of the tangents at 2 (degree 0.75, value 12*2.25 - 16) and 3 (0.25, 27*2.25 - 54) fire.
@pytest.mark.parametrize("suma,metodo,en_225", [(False, "Height", 0.75 * 11 + 0.25 * 6.75),
                                                (True, "Weighted Sum", 0.375 * 11 + 0.25 * 6.75)])
def test_first_order_conclusions_are_described_and_agree_with_the_cli(cli, datos, tmp_path, suma, metodo, en_225):
    fuente = cubic_con_suma(datos, tmp_path) if suma else datos / "interop" / "cubic_approximator.fis"
    sistema = brumiax.load(fuente)
    (salida,) = sistema.outputs
    assert salida.defuzzifier == metodo
    conclusiones = {c.name: c for c in salida.sets}
    for nombre, parametros, formula in [("TangentatNegFive", [75, 250], "75*X + 250"),
                                        ("TangentatZero", [0, 0], "0"),
                                        ("TangentatOne", [3, -2], "3*X - 2")]:
        c = conclusiones[nombre]
        assert (c.shape, c.shape_id, c.parameters, c.formula) == ("Linear", 20, parametros, formula)
    assert all(c.formula == "" and c.parameters == [] for c in sistema.inputs[0].sets)
    assert sistema.evaluate([2.25])[0] == pytest.approx(en_225, abs=1e-5)
    assert sistema.evaluate([-4.5])[0] == pytest.approx(-87.75, abs=1e-4)
    # Saved as a system file, the CLI computes what the module does, to the bit.
    ruta = tmp_path / "lineal.dif"
    sistema.save(ruta)
    guardado = brumiax.load(ruta)
    assert guardado.outputs[0].sets[6].formula == "3*X - 2"
    x = entradas_al_azar(sistema, 40, np.random.default_rng(20))
    np.testing.assert_array_equal(guardado.evaluate(x), evaluar_con_cli(cli, ruta, x))
    np.testing.assert_allclose(guardado.evaluate(x), sistema.evaluate(x), rtol=1e-5, atol=1e-5)
