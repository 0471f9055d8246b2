"""Where the tests find the command-line tool and the fixtures (set by ctest)."""

import os
import pathlib

import pytest


@pytest.fixture(scope="session")
def cli() -> str:
    return os.environ["BRUMIAX_CLI"]


@pytest.fixture(scope="session")
def datos() -> pathlib.Path:
    return pathlib.Path(os.environ["BRUMIAX_TEST_DATA"])
