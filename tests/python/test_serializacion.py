"""pickle, copy and the .dif bytes carry a system whole: it computes the same bits afterwards."""

import copy
import pickle

import numpy as np
import pytest

import brumiax
from test_construccion import rejilla, tipper


@pytest.mark.parametrize("pasar", [
    lambda s: pickle.loads(pickle.dumps(s)),
    copy.deepcopy,
    copy.copy,
    lambda s: brumiax.System.from_bytes(s.to_bytes()),
])
def test_the_copy_computes_the_same_bits(pasar):
    s = tipper()
    s.set_fuzzifier("food", "Pi-Bell", [1, 0.5, 0.5, 1], points=3)
    otro = pasar(s)
    assert otro is not s
    assert otro.evaluate(rejilla(21)).tobytes() == s.evaluate(rejilla(21)).tobytes()
    otro.remove_rule(0)
    assert len(s.rules) == 3


def test_the_bytes_are_the_dif_file(tmp_path):
    s = tipper()
    s.save(tmp_path / "t.dif")
    assert (tmp_path / "t.dif").read_bytes() == s.to_bytes()


@pytest.mark.parametrize("datos,error", [(b"", brumiax.DamagedFileError), (b"BRUMIAX 1.0" * 3, brumiax.DamagedFileError),
                                         ("text", TypeError), (None, TypeError)])
def test_bytes_that_hold_no_system_are_refused(datos, error):
    with pytest.raises(error):
        brumiax.System.from_bytes(datos)
