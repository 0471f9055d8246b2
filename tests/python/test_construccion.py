"""Systems made in Python: the tipper made in code computes what tipper.fis computes, to the bit;
every bad call raises a clear exception and changes nothing."""

import numpy as np
import pytest

import brumiax


def tipper():
    s = brumiax.System("tipper")
    s.add_input("service", (0, 10))
    s.add_input("food", (0, 10))
    s.add_output("tip", (0, 30))
    for nombre, centro in [("poor", 0), ("good", 5), ("excellent", 10)]:
        s.add_set("service", nombre, "gaussmf", [1.5, centro])
    s.add_set("food", "rancid", "L - Type", [0, 1, 3])
    s.add_set("food", "delicious", "Gamma", [7, 9, 10])
    for nombre, inicio in [("cheap", 0), ("average", 10), ("generous", 20)]:
        s.add_set("tip", nombre, "Triangle", [inicio, inicio + 5, inicio + 10])
    s.add_rule("if service is poor or food is rancid then tip is cheap")
    s.add_rule("if service is good then tip is average")
    s.add_rule("if service is excellent or food is delicious then tip is generous")
    s.set_degree_floor(False)
    for entrada in ("service", "food"):
        s.set_fuzzifier(entrada, "Singleton", [0.01])
    return s


def rejilla(n=41):
    return np.stack(np.meshgrid(np.linspace(-1, 11, n), np.linspace(-1, 11, n)), -1).reshape(-1, 2)


def test_tipper_made_in_code_computes_the_bits_of_the_fis(datos):
    hecho = tipper()
    assert hecho.problems == []
    importado = brumiax.load(datos / "interop" / "tipper.fis")
    assert hecho.evaluate(rejilla()).tobytes() == importado.evaluate(rejilla()).tobytes()


def test_rules_by_text_by_position_and_as_rule_objects():
    s = tipper()
    s.clear_rules()
    s.add_rule("if service is not very poor and food is delicious then tip is generous with 0.5")
    s.add_rule([1, 0], [1], weight=0.25, hedges=[1, 0.5], negated=[False, True])
    s.add_rule(s.rules[1])
    s.set_rule(2, "if (service is good or service is excellent) and food is rancid then tip is average")
    r = s.rules
    assert [x.antecedents for x in r[:2]] == [[0, 1], [1, 0]]
    assert r[0].hedges == [2, 1] and r[0].negated == [True, False] and r[0].weight == 0.5
    assert r[1].hedges == [1, 0.5] and r[1].negated == [False, True]
    assert r[2].expression == "(service is good OR service is excellent) AND food is rancid"
    s.remove_rule(0)
    assert len(s.rules) == 2


CAMBIOS_MALOS = [
    (lambda s: s.add_rule("if service is poor tip is cheap"), ValueError, "has no THEN"),
    (lambda s: s.add_rule("if service is awful then tip is cheap"), ValueError, "'service' has no set of this name"),
    (lambda s: s.add_rule("if service is poor then tip is cheap with 1.5"), ValueError, "from 0 to 1"),
    (lambda s: s.add_rule(3), TypeError, "a rule is a text"),
    (lambda s: s.add_rule([0, 9], [0]), ValueError, "names set 9 of input 'food'"),
    (lambda s: s.add_rule([0], [0]), ValueError, "the rule has 1 antecedents; the system has 2 inputs"),
    (lambda s: s.add_rule(["a", "b"], [0]), TypeError, "sequences of set positions"),
    (lambda s: s.add_set("food", "soggy", "Triangle", [3, 2, 1]), ValueError, "out of increasing order"),
    (lambda s: s.add_set("food", "soggy", "Hexagon", [1, 2]), ValueError, "unknown set shape 'Hexagon'"),
    (lambda s: s.add_set("food", "soggy", "Triangle", "abc"), TypeError, "sequence of real numbers"),
    (lambda s: s.add_set("food", "soggy", "Triangle", [0, float("nan"), 1]), ValueError, "not a finite number"),
    (lambda s: s.add_set("ambience", "x", "Triangle", [0, 1, 2]), ValueError, "no input or output named 'ambience'"),
    (lambda s: s.add_input("food", (0, 1)), ValueError, "already has a variable named 'food'"),
    (lambda s: s.add_input("x", (1, 0)), ValueError, "has the empty range [1, 0]"),
    (lambda s: s.add_input("x", 5), TypeError, "range must be a pair"),
    (lambda s: s.add_input("x", (0, 1), intervals=-3), ValueError, "at least 1 is needed"),
    (lambda s: s.add_output("x", (0, 1)), ValueError, "cannot be added to a system with rules"),
    (lambda s: s.set_conjunction("probor"), ValueError, "'probor' is an s-norm"),
    (lambda s: s.set_conjunction("Frank Family", 0.5), ValueError, "above 1"),
    (lambda s: s.set_defuzzifier("tip", "median"), ValueError, "unknown defuzzifier 'median'"),
    (lambda s: s.set_fuzzifier("service", "Pi - Type", [1, 2]), ValueError, "takes 4 widths, not 2"),
    (lambda s: s.set_no_rule_value("tip", "sometimes"), ValueError, "not 'sometimes'"),
    (lambda s: s.remove_rule(7), ValueError, "there is no rule 7"),
    (lambda s: s.learn_rules([[1, 2]], [[1], [2]]), ValueError, "x has 1 rows and y 2"),
    (lambda s: s.learn_rules([[1, 2]], [3], method="tune"), ValueError, "unknown learning method 'tune'"),
]


@pytest.mark.parametrize("cambio,error,texto", CAMBIOS_MALOS)
def test_bad_calls_raise_and_change_nothing(cambio, error, texto):
    s = tipper()
    antes = s.to_bytes()
    with pytest.raises(error, match=None) as info:
        cambio(s)
    assert texto in str(info.value)
    assert s.to_bytes() == antes


def test_an_unfinished_system_says_what_it_lacks():
    s = brumiax.System()
    assert s.problems == ["the system has no input variable", "the system has no output variable",
                          "the system has no rule"]
    s.add_input("x", (0, 1))
    s.partition("x", 3)
    s.add_output("y", (0, 1))
    with pytest.raises(ValueError, match="cannot be evaluated: output 'y' has no sets; the system has no rule"):
        s.evaluate([0.5])
    with pytest.raises(ValueError, match="cannot be saved"):
        s.to_bytes()
    s.partition("y", 3, curved=True)
    assert s.learn_rules(np.array([[0.0], [0.5], [1.0]]), np.array([1.0, 0.0, 1.0])) == 3
    assert s.problems == [] and s.evaluate([0.0])[0] > 0.5
