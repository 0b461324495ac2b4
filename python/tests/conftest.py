"""Shared fixtures: velmora-cli from the build (VELMORA_CLI, set by CTest) and the lessons."""

import os
import pathlib
import subprocess
import sys
import threading
import time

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


def runs_beside_other_threads(call, attempts=10000):
    """Whether `call` lets other Python threads run. With a switch interval too long to ever
    pass, a thread gives the GIL up only when it waits or when C++ releases it. The main thread
    waits for the GIL alone, so it can see the worker inside a call only if the call released the
    GIL. `attempts` bounds the failing case; a pass ends at the first sighting."""
    state = {"inside": False, "seen_inside": False}

    def compute():
        for _ in range(attempts):
            if state["seen_inside"]:
                return
            state["inside"] = True
            call()
            state["inside"] = False

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    try:
        worker = threading.Thread(target=compute)
        worker.start()
        while worker.is_alive() and not state["seen_inside"]:
            state["seen_inside"] = state["inside"]
            time.sleep(0)  # gives the GIL up, then waits for it
        worker.join()
    finally:
        sys.setswitchinterval(interval)
    return state["seen_inside"]
