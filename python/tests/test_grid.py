"""velmora.sweep(...): the sweep of velmora-cli computed in this process, as a table with stable
column types; and the name velmora.sweep, which is also the module of python3 -m velmora.sweep."""

import csv
import importlib.machinery
import io
import math
import subprocess
import sys
import types

import numpy
import pytest
import velmora
from conftest import EXAMPLES, run_cli

METRICS = ["PreferredRadius", "PeakResponse", "SummationRadius", "LargestRadiusResponse",
           "SuppressionIndex"]

# (velmora-cli options, velmora.sweep arguments): ranges as text and as numbers, an integer key,
# sets the model refuses (speed 0), sets without metrics, and a lesson with settings on top.
GRIDS = {
    "range, list and a refused set": (
        ["--vary", "DistanceToSoma=10:30:10", "--vary", "Parameter1=0,11",
         "--params", EXAMPLES / "area-summation.txt", "--set", "TimeScale=0.4"],
        ({"DistanceToSoma": "10:30:10", "Parameter1": [0, 11.0]},
         dict(velmora.load_params(str(EXAMPLES / "area-summation.txt")), TimeScale=0.4), {})),
    "integer key and no metrics": (
        ["--vary", "StimulusType=1,2", "--vary", "ExponentialDecay=0.05,1000",
         "--set", "RadiusOfStimulus=8"],
        ({"StimulusType": [1, 2], "ExponentialDecay": numpy.array([0.05, 1000.0])}, None,
         {"RadiusOfStimulus": 8.0})),
    "command-line texts": (
        ["--vary", "TimeScale=0.1:1:0.3", "--vary", "InvertedStimulus=0,1"],
        (["TimeScale=0.1:1:0.3", "InvertedStimulus=0,1"], None, {})),
}


def cli_rows(options):
    return list(csv.DictReader(io.StringIO(run_cli("sweep", *options).stdout)))


@pytest.mark.parametrize("case", GRIDS)
@pytest.mark.parametrize("jobs", [1, 2, None])
def test_the_table_holds_the_values_of_velmora_cli(case, jobs):
    options, (vary, params, keywords) = GRIDS[case]
    table = velmora.sweep(vary, params, jobs=jobs, **keywords)
    rows = cli_rows(options)
    columns = list(rows[0])
    assert list(table) == columns
    for name in columns:
        assert len(table[name]) == len(rows), name
    for index, row in enumerate(rows):
        for name in columns:
            value, text = table[name][index], row[name]
            if name == "message":
                assert value == text
            elif text == "":
                assert math.isnan(value), name
            else:
                assert value == float(text), name  # the shortest text that reads back: bits


def test_stable_column_types():
    table = velmora.sweep({"StimulusType": [1, 2], "DistanceToSoma": [10, 20]}, jobs=1,
                          Parameter1=11.0)
    dtypes = {name: column.dtype for name, column in dict(table).items()}
    assert dtypes == {"StimulusType": numpy.int64, "DistanceToSoma": numpy.float64,
                      **dict.fromkeys(METRICS, numpy.float64), "message": object}
    assert all(isinstance(message, str) for message in table["message"])


def test_a_dataframe_when_pandas_is_installed(monkeypatch):
    """With pandas, the table is a DataFrame made from the same columns; here a stand-in pandas
    records what it was given where the real one is missing."""
    try:
        import pandas
    except ImportError:
        pandas = types.ModuleType("pandas")
        pandas.__spec__ = importlib.machinery.ModuleSpec("pandas", None)
        pandas.DataFrame = lambda data: ("DataFrame", data)
        monkeypatch.setitem(sys.modules, "pandas", pandas)
    table = velmora.sweep({"StimulusType": [1, 2]}, jobs=1)
    if isinstance(table, tuple):
        kind, data = table
        assert kind == "DataFrame" and list(data) == ["StimulusType", *METRICS, "message"]
        assert data["StimulusType"].dtype == numpy.int64 and data["message"].dtype == object
    else:
        assert isinstance(table, pandas.DataFrame)
        assert str(table["StimulusType"].dtype) == "int64"
        assert all(str(table[name].dtype) == "float64" for name in METRICS)


BAD_INPUT = {
    "unknown key": (({"Speed": [1, 2]},), {}, ValueError, 'unknown key "Speed"'),
    "a value the model replaces": (({"TimeScale": [0.0]},), {}, ValueError, "TimeScale"),
    "text for a value": (({"TimeScale": ["fast"]},), {}, ValueError, "must be a number"),
    "no value": (({"TimeScale": []},), {}, ValueError, "no value"),
    "a bad parameter": (({"TimeScale": [0.5]}, {"Speed": 3.0}), {}, ValueError,
                        'unknown parameter "Speed"'),
    "no jobs": (({"TimeScale": [0.5]},), {"jobs": 0}, ValueError, "jobs"),
}


@pytest.mark.parametrize("case", BAD_INPUT)
def test_bad_input_is_named(case):
    args, options, error, message = BAD_INPUT[case]
    with pytest.raises(error, match=message):
        velmora.sweep(*args, **options)


SWEEP_NAME_USES = {
    "called first": "import velmora\nvelmora.sweep({'TimeScale': [0.5]}, jobs=1)\n",
    "from the package": "from velmora import sweep\nsweep.main\n",
    "as a module": "import velmora.sweep\nfrom velmora.sweep import sweep_csv\n",
}


@pytest.mark.parametrize("first", SWEEP_NAME_USES)
def test_velmora_sweep_is_the_module_and_calls_the_grid(first):
    """Whatever a program does first, velmora.sweep is the module of python3 -m velmora.sweep,
    and calling it gives the table."""
    script = (
        SWEEP_NAME_USES[first] +
        "import sys, velmora\n"
        "from velmora import sweep\n"
        "assert velmora.sweep is sweep is sys.modules['velmora.sweep']\n"
        "assert callable(sweep.main) and callable(sweep.sweep_csv)\n"
        "table = velmora.sweep({'TimeScale': [0.5]}, jobs=1)\n"
        "print(list(table))\n")
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                            timeout=600)
    assert result.returncode == 0, result.stderr
    assert result.stdout == str(["TimeScale", *METRICS, "message"]) + "\n"


def test_the_command_is_still_the_dask_sweep_and_says_nothing_more():
    result = subprocess.run([sys.executable, "-m", "velmora.sweep", "--vary", "TimeScale=0.5",
                             "--workers", "1"], capture_output=True, text=True, timeout=600)
    assert result.returncode == 0 and result.stderr == "", result.stderr
    assert result.stdout == run_cli("sweep", "--vary", "TimeScale=0.5").stdout
