"""Shared fixtures: velmora-cli from the build (VELMORA_CLI, set by CTest) and the lessons."""

import os
import pathlib
import subprocess
import sys

import pytest

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"


def cli_path():
    path = os.environ.get("VELMORA_CLI")
    if not path or not os.access(path, os.X_OK):
        pytest.fail("VELMORA_CLI must name the velmora-cli to compare with (CTest sets it)")
    return path


def run_cli(*arguments, check=True):
    result = subprocess.run([cli_path(), *map(str, arguments)], capture_output=True, text=True,
                            timeout=600)
    if check and result.returncode != 0:
        raise AssertionError(f"velmora-cli {' '.join(map(str, arguments))}: {result.stderr}")
    return result


def run_dask_sweep(*arguments):
    """python3 -m velmora.sweep with this test's Python and module path."""
    return subprocess.run([sys.executable, "-m", "velmora.sweep", *map(str, arguments)],
                          capture_output=True, text=True, timeout=600)


def set_options(settings):
    """--set options for a dict of parameters, each value in text that reads back exactly."""
    options = []
    for key, value in settings.items():
        options += ["--set", f"{key}={value!r}"]
    return options


@pytest.fixture
def example():
    return lambda name: str(EXAMPLES / name)
